// The performance statistics on a fake clock: the three timed parts of a
// present, the intervals, the statistics line with its time fields, and the
// eight-line record appended to "QORVPerf.log".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/blend_present.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/perf_stats.h"

namespace qz {
namespace {

// A fake clock shared by every test in the fixture: `now` is the tick count in milliseconds and
// `date` is the wall time that the statistics line prints as month/day/year hour:minute.
struct FakeClock {
  int32_t now = 0;
  PerfDateTime date{2026, 6, 15, 14, 5};
};
FakeClock fake;

// Installed as the present clock, so time moves only when a test adds to `fake.now`.
int32_t FakeTicks() { return fake.now; }

// Supplies the fixed date and a fixed title string to the statistics code in place of the real
// clock and name.
const PerfClock kFake = {
    [] { return fake.date; },
    [] { return std::string("QORV Zavad"); },
};

class PerfStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake is reset before the clocks are installed, so each test starts at tick 0 with no
    // state left by an earlier test.
    fake = FakeClock{};
    SetPerfClock(&kFake);
    SetPresentClock(&FakeTicks);
    ClearPerfStats();
    PerfSummary.clear();
    // An interval of 100 presents; tests that need other sizes or the statistics switched off
    // overwrite this value.
    PerfLogInterval = 100;
  }
  void TearDown() override {
    // The real clocks are restored and the interval is set to 0, which switches the statistics off
    // for any later test outside this fixture.
    SetPerfClock(nullptr);
    SetPresentClock(nullptr);
    ClearPerfStats();
    PerfSummary.clear();
    PerfLogInterval = 0;
  }

  // One present as the present step times it: the frame's simulation, then
  // the blend step, then the stretch to the window.
  static void Present(int32_t mathMs, int32_t blendMs, int32_t bltMs) {
    // Math time is added before the present starts, so it is measured from the end of the previous
    // present; the first present has no previous one and adds no math time.
    fake.now += mathMs;
    // Each step's returned mark is passed to the next step, so the three timed parts follow each
    // other with no gap.
    int32_t mark = PerfPresentStarted();
    fake.now += blendMs;
    mark = PerfBlendEnded(mark);
    fake.now += bltMs;
    UpdatePerfStats(mark);
  }
  static void Run(int frames, int32_t math, int32_t blend, int32_t blt) {
    for (int i = 0; i < frames; ++i) Present(math, blend, blt);
  }
};

TEST_F(PerfStatsTest, OffWhenTheIntervalIsNotPositive) {
  // Zero and negative intervals both count as off: no time, tick or frame is recorded and no
  // summary is made.
  for (int32_t interval : {0, -5}) {
    PerfLogInterval = interval;
    fake.now = 1000;
    Run(250, 30, 6, 4);
    EXPECT_EQ(PerfMathMs + PerfBlendMs + PerfBltMs, 0) << interval;
    EXPECT_EQ(PerfLastTick, 0);
    EXPECT_EQ(PerfFrameCounter, 0);
    EXPECT_EQ(PerfSummary, "");
    EXPECT_EQ(PerfPresentStarted(), 0);  // the marks are 0 as well
    EXPECT_FALSE(AppendPerfRecord());
  }
}

// Worked numbers: the first interval spans presents 2 to 100 (99 × 40 ms) and the second spans 101
// to 200 (100 × 40 ms), leaving 50 in the counter. The rate is 200 frames / 7.96 s = 25.13 fps,
// and 7.96 s rounds to 8 s in the T field.
TEST_F(PerfStatsTest, TwoHundredFiftyFramesOfFortyMilliseconds) {
  fake.now = 1000;
  Run(250, 30, 6, 4);
  // The first interval runs from the end of the first present: 99 frame
  // times; the second 100.
  EXPECT_EQ(PerfIntervalCount, 2);
  EXPECT_EQ(PerfElapsedMs, 99 * 40 + 100 * 40);
  EXPECT_EQ(PerfFrameCounter, 50);
  EXPECT_EQ(PerfMathMs, 249 * 30);  // the first present has no previous one
  EXPECT_EQ(PerfBlendMs, 250 * 6);
  EXPECT_EQ(PerfBltMs, 250 * 4);
  EXPECT_EQ(PerfSummary, "fps: 25.13  F: 200  T: 00:00:00:08  06/15/2026 14:05");
}

TEST_F(PerfStatsTest, AnIntervalOfNoTimeKeepsItsStart) {
  fake.now = 5000;
  PerfLogInterval = 3;
  // Three updates at the same tick give an interval of no time, which is not closed and keeps its
  // start tick.
  for (int i = 0; i < 3; ++i) UpdatePerfStats(fake.now);  // three frames in one tick
  EXPECT_EQ(PerfIntervalCount, 0);
  EXPECT_EQ(PerfIntervalStart, 5000);
  EXPECT_EQ(PerfSummary, "");
  fake.now = 5600;
  for (int i = 0; i < 3; ++i) UpdatePerfStats(fake.now);
  EXPECT_EQ(PerfIntervalCount, 1);
  // The later tick closes the interval against the original start of 5000, so 600 ms are measured.
  EXPECT_EQ(PerfElapsedMs, 600);  // measured from the first start
}

TEST_F(PerfStatsTest, ClearLeavesTheSummary) {
  fake.now = 1000;
  Run(101, 30, 6, 4);
  ASSERT_NE(PerfSummary, "");
  // The counters are zeroed but the last summary line is kept, so a record can still be written
  // after a clear.
  ClearPerfStats();
  EXPECT_EQ(PerfMathMs + PerfBlendMs + PerfBltMs + PerfLastTick + PerfIntervalStart + PerfFrameCounter +
                PerfElapsedMs + PerfIntervalCount,
            0);
  EXPECT_NE(PerfSummary, "");
}

TEST(PerfStatisticsLine, TimeFieldsAndRate) {
  const PerfDateTime date{2027, 1, 2, 3, 4};
  struct Case {
    int32_t elapsedMs, count, interval;
    const char* line;
  };
  // The F field is count × interval frames, the rate is F divided by elapsed seconds, and T is
  // days:hours:minutes:seconds with the seconds rounded. In the first case, 100 frames over 3723 s
  // gives 0.0269 fps, which prints as ".03".
  const Case cases[] = {
      {3723000, 1, 100, "fps: .03  F: 100  T: 00:01:02:03  01/02/2027 03:04"},     // 1 h 2 min 3 s
      {90061000, 2, 1000, "fps: .02  F: 2000  T: 01:01:01:01  01/02/2027 03:04"},  // a day and more
      {4000, 1, 3, "fps: .75  F: 3  T: 00:00:00:04  01/02/2027 03:04"},            // rate below 1
      {800, 1, 10, "fps: 12.50  F: 10  T: 00:00:00:01  01/02/2027 03:04"},         // 0.8 s rounds to 1
      {400, 1, 40, "fps: 100.00  F: 40  T: 00:00:00:00  01/02/2027 03:04"},
  };
  for (const auto& c : cases) EXPECT_EQ(PerfStatisticsLine(c.elapsedMs, c.count, c.interval, date), c.line);
}

TEST(PerfTwoDecimals, Format) {
  // Values below 1 print without a leading zero; 0.999 rounds up to "1.00".
  EXPECT_EQ(PerfTwoDecimals(0.75), ".75");
  EXPECT_EQ(PerfTwoDecimals(12.5), "12.50");
  EXPECT_EQ(PerfTwoDecimals(100), "100.00");
  EXPECT_EQ(PerfTwoDecimals(0), ".00");
  EXPECT_EQ(PerfTwoDecimals(0.125), ".13");     // halves away from zero
  EXPECT_EQ(PerfTwoDecimals(2.0 / 3 * 100), "66.67");
  EXPECT_EQ(PerfTwoDecimals(0.999), "1.00");
}

class PerfRecordTest : public PerfStatsTest {
 protected:
  // Each record test runs with a fresh temporary directory as the current directory, because the
  // log file is written under its plain name there.
  void SetUp() override {
    PerfStatsTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / ("qz_perf_" + std::string(info->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    // These values fill the second line of the record.
    PerfBitsPerPixel = 32;
    FrameWidth = 800, FrameHeight = 600, FramePitch = 800;
    EffectRun.BlendMul = 96;
    FrameDelayMs = 10;
    StarCountLogged = 60000;
  }
  void TearDown() override {
    std::filesystem::current_path(saved_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    PerfStatsTest::TearDown();
  }
  std::string LogText() const {
    std::ifstream in(dir_ / "QORVPerf.log", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool LogExists() const { return std::filesystem::exists(dir_ / "QORVPerf.log"); }

  std::filesystem::path dir_, saved_;
};

TEST_F(PerfRecordTest, EightLinesOfTheRun) {
  fake.now = 1000;
  Run(250, 30, 6, 4);
  ASSERT_TRUE(AppendPerfRecord());
  // Lines end in CRLF. Whole seconds are cut toward zero: 7.47 s gives 7, 1.5 s gives 1 and the
  // 9.97 s total gives 9. The shares are 7470 / 9970 = 74.92 % and so on.
  const std::string expected = std::string(120, '-') + "\r\n" +
                               "QORV Zavad 4.2  4.2.1000  32-bpp   Screen: 800*600   Pitch: 800   Blend: 96   "
                               "Delay: 10   Pixels: 60000\r\n"
                               "QORV Zavad\r\n"
                               "fps: 25.13  F: 200  T: 00:00:00:08  06/15/2026 14:05\r\n"
                               "   Math     :        7    74.92 %\r\n"  // 7.47 s of 9.97
                               "   Blending :        1    15.05 %\r\n"
                               "   Blt/Flip :        1    10.03 %\r\n"
                               "   Total    :        9   100.00 %\r\n";
  EXPECT_EQ(LogText(), expected);
}

TEST_F(PerfRecordTest, WholeSecondsAreCutTowardZero) {
  fake.now = 1000;
  Run(101, 30, 6, 4);
  // Overwriting the sums after the run keeps its summary line while the times are set to exact
  // values: 4999 ms prints 4 and the 6000 ms total prints 6.
  PerfMathMs = 4999;
  PerfBlendMs = 1000;
  PerfBltMs = 1;
  const std::string text = PerfRecordText("QORV Zavad");
  EXPECT_NE(text.find("   Math     :        4    83.32 %\r\n"), std::string::npos) << text;  // six blanks and 4
  EXPECT_NE(text.find("   Blending :        1    16.67 %\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("   Blt/Flip :        0      .02 %\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("   Total    :        6   100.00 %\r\n"), std::string::npos) << text;
}

// The share columns of lines 5 to 7 (the text between the seconds and " %").
std::vector<std::string> Shares(const std::string& record) {
  std::vector<std::string> shares;
  for (const char* caption : {"   Math     :  ", "   Blending :  ", "   Blt/Flip :  "}) {
    const size_t at = record.find(caption);
    // The share starts after the 15-character caption, the 7-character seconds column and 3
    // blanks, and is 6 characters wide. A missing caption yields "?", so the comparison fails with
    // the record text shown.
    shares.push_back(at == std::string::npos ? "?" : record.substr(at + 15 + 7 + 3, 6));
  }
  return shares;
}

TEST_F(PerfRecordTest, TheSharesAddUpToTheWholeRun) {
  // The summary is set directly, so the record text can be built without running any frames.
  PerfSummary = "fps: 30.00  F: 30  T: 00:00:00:01  06/15/2026 14:05";
  const struct {
    int32_t math, blend, blt;
    std::vector<std::string> shares;
    const char* total;  // the whole seconds of line 8
  } cases[] = {
      {5000, 400, 310, {" 87.57", "  7.01", "  5.43"}, "      5"},  // 5.71 s: not 100 % for 5 s of math
      {5710, 0, 0, {"100.00", "   .00", "   .00"}, "      5"},
      {600, 250, 100, {" 63.16", " 26.32", " 10.53"}, "      0"},  // under one second
      {1, 1, 1, {" 33.33", " 33.33", " 33.33"}, "      0"},
      {1, 1, 4, {" 16.67", " 16.67", " 66.67"}, "      0"},
      {4999, 1000, 1, {" 83.32", " 16.67", "   .02"}, "      6"},
      {0, 0, 0, {"   .00", "   .00", "   .00"}, "      0"},      // no time at all
      {2000000000, 100000000, 47483647, {" 93.13", "  4.66", "  2.21"}, "2147483"},
  };
  for (const auto& c : cases) {
    PerfMathMs = c.math, PerfBlendMs = c.blend, PerfBltMs = c.blt;
    const std::string text = PerfRecordText("QORV Zavad");
    const std::vector<std::string> shares = Shares(text);
    EXPECT_EQ(shares, c.shares) << text;
    EXPECT_NE(text.find(std::string("   Total    :  ") + c.total + "   100.00 %\r\n"), std::string::npos) << text;
    // With no time at all every share is ".00", so the sum check does not apply.
    if (c.math + c.blend + c.blt == 0) continue;
    double sum = 0;
    for (const std::string& share : shares) sum += std::stod(share);
    // Three shares, each rounded to the hundredth.
    EXPECT_NEAR(sum, 100, 0.015) << text;
  }
}

TEST_F(PerfRecordTest, TwoRunsAppendTwoRecords) {
  fake.now = 1000;
  Run(150, 30, 6, 4);
  ASSERT_TRUE(AppendPerfRecord());
  const std::string first = LogText();
  // Clearing between runs makes the second record reflect only the second run's times.
  ClearPerfStats();  // the second run's display init
  Run(150, 20, 6, 4);
  ASSERT_TRUE(AppendPerfRecord());
  const std::string both = LogText();
  ASSERT_EQ(both.substr(0, first.size()), first);
  EXPECT_EQ(both.substr(first.size()), PerfRecordText("QORV Zavad"));
  // Two records of eight CRLF lines each give 16 newlines.
  EXPECT_EQ(std::count(both.begin(), both.end(), '\n'), 16);
}

TEST_F(PerfRecordTest, NoRecordBeforeAnIntervalCompletes) {
  fake.now = 1000;
  // The interval starts at the end of the first present, so 99 presents leave it open: there is no
  // summary, the append fails and no log file is created.
  Run(99, 30, 6, 4);  // an interval of 100 frames never ends
  EXPECT_EQ(PerfSummary, "");
  EXPECT_FALSE(AppendPerfRecord());
  EXPECT_FALSE(LogExists());
}

}  // namespace
}  // namespace qz
