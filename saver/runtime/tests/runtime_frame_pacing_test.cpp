// Frame pacing on a fake clock: the sleep of a frame, the stop on
// G_bCancel, the preview's host-window check and the warm-up pauses.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/frame_pacing.h"
#include "runtime/globals.h"

namespace qz {
namespace {

struct FakeSystem {
  int32_t now = 0;
  int32_t tickStep = 0;  // added at every clock read
  std::vector<int32_t> sleeps;
  int pumps = 0;
  bool window = true;
  int32_t askedWindow = 0;
  int windowChecks = 0;
  bool cancelInPump = false;
};
FakeSystem fake;

const PacingPlatform kFake = {
    [] {
      fake.now += fake.tickStep;
      return fake.now;
    },
    [](int32_t ms) { fake.sleeps.push_back(ms); },
    [](int32_t hwnd) {
      fake.askedWindow = hwnd;
      ++fake.windowChecks;
      return fake.window;
    },
    [] {
      ++fake.pumps;
      if (fake.cancelInPump) G_bCancel = -1;
    },
};

class FramePacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake = FakeSystem{};
    SetPacingPlatform(&kFake);
    G_bCancel = 0;
    RunMode = 1;
    FrameDelayMs = 20;
    FrameStartTick = 1000;
  }
  void TearDown() override {
    SetPacingPlatform(nullptr);
    G_bCancel = 0;
    RunMode = 0;
    PreviewParentHwnd = 0;
  }
};

struct SleepCase {
  int32_t delay, now, start, expected;
};

TEST(FrameSleep, RemainderOfTheFrame) {
  const SleepCase cases[] = {
      {20, 1007, 1000, 13},  // 7 ms taken
      {20, 1025, 1000, 0},   // longer than the frame
      {20, 995, 1000, 15},   // start 5 ms in the future: absolute difference
      {20, 1020, 1000, 0},   // exactly used up
      {0, 1000, 1000, 0},   {-5, 1000, 1000, 0},
      {1500, 1000, 1000, 0},  // a second or more is not slept
      {1000, 1000, 1000, 0}, {999, 1000, 1000, 999},
      {20, INT32_MAX, INT32_MIN, 0},  // a difference beyond a Long
  };
  for (const auto& c : cases) EXPECT_EQ(FrameSleepMs(c.delay, c.now, c.start), c.expected) << c.delay << " " << c.now;
}

TEST_F(FramePacingTest, PumpsThenSleepsTheRest) {
  fake.now = 1007;
  EXPECT_FALSE(WaitFrameDelay());
  EXPECT_EQ(fake.pumps, 1);
  ASSERT_EQ(fake.sleeps.size(), 1u);
  EXPECT_EQ(fake.sleeps[0], 13);
}

TEST_F(FramePacingTest, CancelInsideThePumpStopsWithoutSleeping) {
  fake.now = 1001;
  fake.cancelInPump = true;
  EXPECT_TRUE(WaitFrameDelay());
  EXPECT_TRUE(fake.sleeps.empty());
}

TEST_F(FramePacingTest, PreviewStopsWhenTheHostWindowIsGone) {
  RunMode = 2;
  PreviewParentHwnd = 0x1234;
  fake.now = 1000;
  EXPECT_FALSE(WaitFrameAndCheckPreview());
  EXPECT_EQ(fake.askedWindow, 0x1234);
  fake.window = false;
  EXPECT_TRUE(WaitFrameAndCheckPreview());
  EXPECT_EQ(G_bCancel, -1);
}

TEST_F(FramePacingTest, OtherModesNeverLookAtTheHost) {
  fake.window = false;
  for (int32_t mode : {0, 1}) {
    RunMode = mode;
    EXPECT_FALSE(WaitFrameAndCheckPreview());
  }
  EXPECT_EQ(fake.windowChecks, 0);
  EXPECT_EQ(G_bCancel, 0);
}

TEST_F(FramePacingTest, SixWarmUpPausesOfTwentyMilliseconds) {
  WarmupPauseCount = 0;
  fake.tickStep = 3;
  for (int i = 0; i < 6; ++i) {
    const int before = fake.pumps;
    const int32_t t0 = fake.now;
    PreviewWarmupPause();
    EXPECT_GE(fake.now - t0, 20);
    EXPECT_GE(fake.pumps - before, 6);  // pumped again and again
  }
  const int before = fake.pumps;
  PreviewWarmupPause();  // the seventh returns at once
  PreviewWarmupPause();
  EXPECT_EQ(fake.pumps, before);
  EXPECT_EQ(WarmupPauseCount, 6);
}

}  // namespace
}  // namespace qz
