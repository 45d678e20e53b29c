// Animation loops that never run inside themselves: a start while a run is
// on the stack waits for it to return, the latest start wins, the waiting
// run plays from the call below, and two different loops still nest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/animation_loop.h"

namespace qz {
namespace {

struct Log {
  std::vector<std::string> events;
  int deepest = 0;
  // A run's start, with the loops on the stack then.
  void Enter(const std::string& name) {
    events.push_back(name + "@" + std::to_string(AnimationLoopsRunning()));
    if (AnimationLoopsRunning() > deepest) deepest = AnimationLoopsRunning();
  }
};

TEST(AnimationLoop, AStartWithNothingRunningPlaysAtOnce) {
  AnimationLoop loop;
  Log log;
  bool runningInside = false;
  loop.Start([&] {
    log.Enter("a");
    runningInside = loop.Running();
  });
  EXPECT_EQ(log.events, (std::vector<std::string>{"a@1"}));
  EXPECT_TRUE(runningInside);
  EXPECT_FALSE(loop.Running());
  EXPECT_FALSE(loop.StartWaiting());
  EXPECT_EQ(AnimationLoopsRunning(), 0);
}

// A stop and a start inside the run's own pump: the new run plays after
// the old one has returned, from the same outer call, never inside it.
TEST(AnimationLoop, AStartInsideARunWaitsUntilItHasReturned) {
  AnimationLoop loop;
  Log log;
  bool waitingInside = false;
  loop.Start([&] {
    log.Enter("first");
    loop.Start([&] { log.Enter("second"); });
    waitingInside = loop.StartWaiting();
    log.events.push_back("first returns");
  });
  EXPECT_TRUE(waitingInside);
  EXPECT_EQ(log.events, (std::vector<std::string>{"first@1", "first returns", "second@1"}));
  EXPECT_FALSE(loop.Running());
  EXPECT_FALSE(loop.StartWaiting());
}

TEST(AnimationLoop, TheLatestStartWins) {
  AnimationLoop loop;
  Log log;
  loop.Start([&] {
    log.Enter("first");
    loop.Start([&] { log.Enter("second"); });
    loop.Start([&] { log.Enter("third"); });
  });
  EXPECT_EQ(log.events, (std::vector<std::string>{"first@1", "third@1"}));
}

// Fifty quick stop-and-start cycles, each started from inside the last run:
// fifty runs, one after the other, the depth one throughout.
TEST(AnimationLoop, QuickCyclesNeverNest) {
  AnimationLoop loop;
  Log log;
  int runs = 0;
  std::function<void()> run = [&] {
    log.Enter("run");
    if (++runs < 50) loop.Start(run);
  };
  loop.Start(run);
  EXPECT_EQ(runs, 50);
  EXPECT_EQ(log.deepest, 1);
  EXPECT_EQ(AnimationLoopsRunning(), 0);
}

// The credits inside the About box's animation: a run of another loop plays
// at once; the About box's restart from inside both waits for its own loop.
TEST(AnimationLoop, DifferentLoopsNestAndEachWaitsForItself) {
  AnimationLoop about, credits;
  Log log;
  about.Start([&] {
    log.Enter("about");
    credits.Start([&] {
      log.Enter("credits");
      about.Start([&] { log.Enter("about again"); });
      log.events.push_back("credits returns");
    });
    log.events.push_back("about returns");
  });
  EXPECT_EQ(log.events, (std::vector<std::string>{"about@1", "credits@2", "credits returns", "about returns",
                                                  "about again@1"}));
  EXPECT_EQ(log.deepest, 2);
}

}  // namespace
}  // namespace qz
