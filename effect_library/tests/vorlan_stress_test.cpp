// Vorlan shell effect under the sanitizers: the argument values that used to
// divide by zero, index past a table or a block, or read outside the colour
// table, each run for many frames; then random settings within what a caller
// may pass, many runs of many frames. Every caller array has guard words, the
// frame outside the plot area must stay as it was, and no pixel may take a
// colour that is not in the colour table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "vorlan_scene.h"

using namespace vorlantest;

namespace {

constexpr int32_t kBackdrop = 0x00010203;

// Runs the scene for the given frames and checks, after each, that nothing
// was written outside the caller's arrays or the plot area, and that every
// lit pixel is a colour of the table or the white of a trail.
::testing::AssertionResult RunChecked(VorlanScene& s, int32_t frames) {
  const int32_t left = 1, right = s.props.plotWidth - 1;  // columns the plot can reach
  const int32_t top = s.props.plotTop + 1, bottom = s.props.plotHeight - 1;
  for (int32_t f = 0; f < frames; ++f) {
    s.frame.Fill(kBackdrop);
    s.Frame();
    if (!s.GuardsIntact()) return ::testing::AssertionFailure() << "guard words overwritten, frame " << f;
    for (int32_t y = 0; y < s.frameRows; ++y) {
      for (int32_t x = 0; x < s.props.plotPitch; ++x) {
        const int32_t p = s.Pixel(x, y);
        if (p == kBackdrop) continue;
        if (x < left || x > right || y < top || y > bottom) {
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") outside the plot area, frame " << f;
        }
        // Test colours and white have a clear top byte; a guard word would not.
        if ((p >> 24) != 0) return ::testing::AssertionFailure() << "pixel not from the colour table, frame " << f;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Every kind of burst in turn is made certain by its chance.
enum Kind { kPlain, kGlitter, kSplit, kComets, kPoints, kRings, kPinwheels, kGlints };
void Only(VorlanScene& s, Kind k) {
  VorlanProps& p = s.props;
  p.glitterChance = k == kGlitter ? 32768 : 0;
  p.splitChance = k == kSplit ? 32768 : 0;
  p.cometChance = k == kComets ? 32768 : 0;
  p.pointsChance = k == kPoints ? 32768 : 0;
  p.ringsChance = k == kRings ? 32768 : 0;
  p.pinwheelChance = k == kPinwheels ? 32768 : 0;
  p.glintChance = k == kGlints ? 32768 : 0;
}

// Every star on the first or the last hue row: a level outside 0..63 there
// reads outside the colour table.
void HueZero(VorlanScene& s) { s.args.hueBase = 0, s.args.hueRange = 0, s.args.hueJitter = 0; }
void TopHue(VorlanScene& s) { s.args.hueBase = 1023, s.args.hueRange = 0, s.args.hueJitter = 0; }

struct MendCase {
  const char* name;
  void (*configure)(VorlanScene&);
};

const MendCase kMendCases[] = {
    // A group count of 0 divided the star count by zero.
    {"SplitGroups 0", [](VorlanScene& s) { Only(s, kSplit), s.props.splitGroups = 0, s.props.splitFrame = 6; }},
    {"CometGroups 0", [](VorlanScene& s) { Only(s, kComets), s.props.cometGroups = 0; }},
    {"PinwheelGroups 0", [](VorlanScene& s) { Only(s, kPinwheels), s.props.pinwheelGroups = 0; }},
    {"GlintGroups 0", [](VorlanScene& s) { Only(s, kGlints), s.props.glintGroups = 0; }},
    {"PointsGroup 0", [](VorlanScene& s) { Only(s, kPoints), s.props.pointsGroup = 0; }},
    {"trailStars 0", [](VorlanScene& s) { s.args.launchChance = 32768, s.args.trailStars = 0; }},
    // A group count above the star count made a group size of 0 (then a
    // division by it, or a leader loop that never moves on).
    {"SplitGroups above n", [](VorlanScene& s) { Only(s, kSplit), s.props.splitGroups = 1000, s.props.splitFrame = 6; }},
    {"CometGroups above n", [](VorlanScene& s) { Only(s, kComets), s.props.cometGroups = 65; }},
    {"PinwheelGroups above n", [](VorlanScene& s) { Only(s, kPinwheels), s.props.pinwheelGroups = INT32_MAX; }},
    {"GlintGroups below 0", [](VorlanScene& s) { Only(s, kGlints), s.props.glintGroups = -8; }},
    {"PointsGroup below 0", [](VorlanScene& s) { Only(s, kPoints), s.props.pointsGroup = -3; }},
    {"trailStars above n", [](VorlanScene& s) { s.args.launchChance = 32768, s.args.trailStars = 5000; }},
    {"trailStars below 0", [](VorlanScene& s) { s.args.launchChance = 32768, s.args.trailStars = -7; }},
    // A glitter class range below 0 gave a negative group size; a huge one
    // overflowed the group size.
    {"GlitterClassRange below 0", [](VorlanScene& s) { Only(s, kGlitter), s.props.glitterClassRange = -100; }},
    {"GlitterClassRange huge", [](VorlanScene& s) { Only(s, kGlitter), s.props.glitterClassRange = INT32_MAX; }},
    // The ring orientations have room for 99 rings; ring 0 must exist.
    {"RingCount 0", [](VorlanScene& s) { Only(s, kRings), s.props.ringCount = 0; }},
    {"RingCount 100", [](VorlanScene& s) { Only(s, kRings), s.props.ringCount = 100; }},
    {"RingCount 100000", [](VorlanScene& s) { Only(s, kRings), s.props.ringCount = 100000; }},
    {"RingCount below 0", [](VorlanScene& s) { Only(s, kRings), s.props.ringCount = -3; }},
    // One star per shell: ln N = 0 in the secondary burst's size.
    {"one star per shell, secondary bursts",
     [](VorlanScene& s) { Only(s, kSplit), s.args.starsPerShell = 1, s.props.splitGroups = 1, s.props.splitFrame = 3; }},
    // Path points below 3 wrote before the path arrays.
    {"PathPoints 0", [](VorlanScene& s) { Only(s, kRings), s.props.pathShapeChance = 32768, s.props.pathPoints = 0; }},
    {"PathPoints 1", [](VorlanScene& s) { s.props.pathShapeChance = 32768, s.props.pathPoints = 1; }},
    {"PathPoints 2", [](VorlanScene& s) { Only(s, kComets), s.props.pathShapeChance = 32768, s.props.pathPoints = 2; }},
    // Levels and hues the caller controls, looked up in the colour table.
    {"GlitterLevel 1000", [](VorlanScene& s) { Only(s, kGlitter), s.props.glitterLevel = 1000, TopHue(s); }},
    {"SplitLevel -7", [](VorlanScene& s) { Only(s, kSplit), s.props.splitLevel = -7, HueZero(s); }},
    {"PointsLevel 64", [](VorlanScene& s) { Only(s, kPoints), s.props.pointsLevel = 64, TopHue(s); }},
    {"GlintLevel -1", [](VorlanScene& s) { Only(s, kGlints), s.props.glintLevel = -1, HueZero(s); }},
    {"CometSparkLevel 5000", [](VorlanScene& s) { Only(s, kComets), s.props.cometSparkLevel = 5000, TopHue(s); }},
    {"FadeFloor -50: plain stars fade below level 0",
     [](VorlanScene& s) { s.props.fadeFloor = -50, HueZero(s); }},
    {"pinwheel sparks fade from 1 to -1 (FadeFloor 0)",
     [](VorlanScene& s) { Only(s, kPinwheels), s.props.fadeFloor = 0, s.props.pinwheelSparkKeep = 32767, HueZero(s); }},
    {"hues at the 32-bit limits",
     [](VorlanScene& s) { s.args.hueBase = INT32_MAX, s.args.hueRange = INT32_MAX, s.args.hueJitter = INT32_MIN; }},
    // Plot limits below 0 passed every point of the unsigned test.
    {"PlotWidth 0", [](VorlanScene& s) { s.props.plotWidth = 0; }},
    {"PlotHeight above PlotTop by less than 1", [](VorlanScene& s) { s.props.plotHeight = s.props.plotTop; }},
    // Negative counts process nothing.
    {"starsPerShell below 0", [](VorlanScene& s) { s.args.starsPerShell = -64; }},
    {"shellCount below 0", [](VorlanScene& s) { s.args.shellCount = -2; }},
    // Caller records that were never set up: a leader state with group 0.
    {"records with group size 0",
     [](VorlanScene& s) {
       for (int32_t i = 0; i < s.args.shellCount; ++i) {
         s.Shell(i)[keldra::kShellState] = 2 + i % 7;
         s.Shell(i)[keldra::kShellGroup] = i % 2 ? 0 : -5;
         s.Shell(i)[keldra::kShellLive] = 1;
       }
     }},
};

class VorlanMendTest : public ::testing::TestWithParam<MendCase> {
 protected:
  void SetUp() override {
    ResetLibrary();
    InitRandomArray();
  }
};

TEST_P(VorlanMendTest, RunsWithoutWritingOutsideTheCallerArrays) {
  VorlanScene s;
  s.args.shellCount = 5;
  s.args.starsPerShell = 64;
  s.args.launchChance = 4000;
  s.props.cometSparkKeep = 20000;
  s.props.pinwheelSparkKeep = 20000;
  // The settings first, then the arrays they call for, then any record the
  // case sets up in them.
  GetParam().configure(s);
  s.Allocate();
  GetParam().configure(s);
  s.ApplyProps();
  EXPECT_TRUE(RunChecked(s, 150));
  EXPECT_TRUE(std::isfinite(keldra::VorlanStateBlock.settings.burstRadiusScale));
}

INSTANTIATE_TEST_SUITE_P(Faults, VorlanMendTest, ::testing::ValuesIn(kMendCases),
                         [](const ::testing::TestParamInfo<MendCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) name += isalnum(*c) ? *c : '_';
                           return name;
                         });

TEST(VorlanMend, PlotListTakesNoRecordPastItsCapacity) {
  ResetLibrary();
  InitRandomArray();
  VorlanScene s;
  // 250,000 plain stars on one pixel: more single-star records than the
  // plot list holds.
  s.args.shellCount = 1;
  s.args.starsPerShell = 250000;
  s.args.shellRadius = 0.0f;
  s.args.starKeep = 32767;
  s.args.launchChance = 0;
  s.args.fallAccel = 0.0f;
  s.Allocate();
  s.ApplyProps();
  s.Frame();  // the burst is set up
  s.Frame();  // every star is plotted
  EXPECT_EQ(keldra::PlotCursor, keldra::PlotListEnd);
  EXPECT_TRUE(s.GuardsIntact());
  int32_t lit = 0;
  for (size_t i = 0; i < s.frame.size(); ++i) lit += s.frame[i] != 0;
  EXPECT_EQ(lit, 1);
}

TEST(VorlanMend, RingCountPastTheTableLeavesTheRestOfTheStateAlone) {
  ResetLibrary();
  InitRandomArray();
  VorlanScene s;
  Only(s, kRings);
  s.props.ringCount = 5000;
  s.args.shellCount = 1;
  s.Allocate();
  s.ApplyProps();
  keldra::VorlanState before = keldra::VorlanStateBlock;
  s.Frame();
  const keldra::VorlanState& after = keldra::VorlanStateBlock;
  EXPECT_EQ(memcmp(&before.settings, &after.settings, sizeof before.settings), 0);
  EXPECT_EQ(memcmp(&before.burst.leaders, &after.burst.leaders, sizeof before.burst.leaders), 0);
  EXPECT_EQ(s.Shell(0)[keldra::kShellKind], 6);
  EXPECT_EQ(s.Shell(0)[keldra::kShellState], keldra::kShellPlain);
  EXPECT_NE(after.burst.rings[98].angleA, 0.0f);  // all 99 orientations drawn
}

// Random settings within what a caller may pass, as a sibling saver's
// settings dialog would give them: many runs, each of many frames, with a
// new settings call now and then.
struct Rng {
  std::mt19937 gen{4242};
  double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen); }
  int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(gen); }
  float Real(double lo, double hi) { return static_cast<float>(lo + (hi - lo) * Unit()); }
};

void RandomProps(Rng& r, VorlanScene& s) {
  VorlanProps& p = s.props;
  const int32_t n = s.args.starsPerShell;
  p.plotPitch = r.Int(4, 96) * 4;
  p.plotWidth = r.Int(2, p.plotPitch);
  p.plotTop = r.Int(0, 20);
  p.plotHeight = r.Int(p.plotTop + 2, p.plotTop + 300);
  p.plotCenterX = r.Int(1, p.plotWidth);
  p.plotCenterY = r.Int(1, p.plotHeight - p.plotTop);
  p.projectionScale = r.Real(50, 1200);
  p.depthSparkleGain = r.Real(0, 4);
  p.riseFrames = r.Int(1, 120);
  p.trailKeepStart = r.Real(0, 1);
  p.trailKeepEnd = r.Real(0, 1);
  p.riseDrag = r.Real(0.7, 1.0);
  p.pathShapeChance = r.Int(0, 12000);
  p.pathPoints = r.Int(3, 40);
  p.boxShapeChance = r.Int(0, 12000);
  p.sphereShape = r.Int(0, 13);
  p.fadeFloor = r.Int(0, 63);
  p.splitChance = r.Int(0, 6000);
  p.splitFrame = r.Int(1, 80);
  p.splitGroups = r.Int(1, n);
  p.splitSparkleSize = r.Real(0, 12);
  p.splitLevel = r.Int(0, 63);
  p.burstInheritVelocity = r.Int(0, 1);
  p.cometChance = r.Int(0, 6000);
  p.leaderMinAge = r.Int(0, 60);
  p.cometGroups = r.Int(1, n);
  p.cometSparkSpeed = r.Real(0, 0.01);
  p.cometSparkKeep = r.Int(0, 32767);
  p.cometSparkLevel = r.Int(0, 63);
  p.cometEndBurst = r.Int(0, 1);
  p.glitterChance = r.Int(0, 6000);
  p.glitterClassRange = r.Int(0, 9);
  p.glitterSparkleSize = r.Real(0, 12);
  p.glitterLevel = r.Int(0, 63);
  p.pointsChance = r.Int(0, 6000);
  p.pointsTwinkleFrame = r.Int(1, 80);
  p.pointsGroup = r.Int(1, n);
  p.twinkleSparkleSize = r.Real(0, 12);
  p.pointsLevel = r.Int(0, 63);
  p.ringsChance = r.Int(0, 6000);
  p.ringCount = r.Int(1, 99);
  p.ringWidthDeg = r.Int(0, 360);
  p.pinwheelChance = r.Int(0, 6000);
  p.pinwheelGroups = r.Int(1, n);
  p.pinwheelSpinDeg = r.Int(-90, 90);
  p.pinwheelSparkSpeed = r.Real(0, 0.01);
  p.pinwheelArmSize = r.Real(0, 0.2);
  p.pinwheelSparkKeep = r.Int(0, 32767);
  p.pinwheelRingMode = r.Int(0, 1);
  p.glintChance = r.Int(0, 6000);
  p.glintGroups = r.Int(1, n);
  p.depthSparkleSize = r.Real(0, 2000);
  p.glintLifeRange = r.Int(1, 100);
  p.glintLevel = r.Int(0, 63);
  s.frameRows = p.plotHeight + r.Int(0, 3);
}

void RandomFrameArgs(Rng& r, VorlanFrameArgs& a) {
  a.minStarAge = r.Int(0, 60);
  a.sizeSpread = r.Int(1, 10);
  a.hueJitter = r.Int(0, 1023);
  a.shellInner = r.Real(0, 1);
  a.shellRadius = r.Real(0, 12);
  a.starKeep = r.Int(28000, 32767);
  a.fallAccel = r.Real(-0.0005, 0.001);
  a.drag = r.Real(0.85, 1.0);
  a.finishMode = r.Int(0, 5) == 0 ? 1 : 0;
  a.hueBase = r.Int(0, 1023);
  a.hueRange = r.Int(0, 1023);
  a.launchChance = r.Int(0, 32768);
  a.trailStars = r.Int(1, a.starsPerShell);
  a.trailSpeed = r.Real(0, 0.01);
}

TEST(VorlanStress, RandomCallerSettingsStayInsideEveryBuffer) {
  ResetLibrary();
  InitRandomArray();
  Rng r;
  int64_t lit = 0;
  for (int32_t run = 0; run < 40; ++run) {
    VorlanScene s;
    s.args.shellCount = r.Int(1, 24);
    s.args.starsPerShell = r.Int(1, run % 5 == 0 ? 2000 : 300);
    RandomFrameArgs(r, s.args);
    RandomProps(r, s);
    s.Allocate();
    s.ApplyProps();
    for (int32_t chunk = 0; chunk < 4; ++chunk) {
      SCOPED_TRACE(testing::Message() << "run " << run << " chunk " << chunk);
      ASSERT_TRUE(RunChecked(s, 60));
      for (size_t i = 0; i < s.frame.size(); ++i) lit += s.frame[i] != kBackdrop;
      // Frame values may change from call to call; settings now and then.
      const int32_t n = s.args.starsPerShell;
      RandomFrameArgs(r, s.args);
      s.args.starsPerShell = n;
      if (chunk == 1) {
        const int32_t pitch = s.props.plotPitch, rows = s.frameRows, points = s.props.pathPoints;
        RandomProps(r, s);
        // The caller keeps its arrays: the new plot area and path fit them.
        s.props.plotPitch = pitch;
        s.props.plotWidth = std::min(s.props.plotWidth, pitch);
        s.frameRows = rows;
        s.props.plotHeight = std::min(s.props.plotHeight, rows);
        s.props.plotTop = std::min(s.props.plotTop, s.props.plotHeight - 2);
        s.props.pathPoints = points;
        s.ApplyProps();
      }
    }
    EXPECT_GE(s.activeShells[0], 0);
  }
  EXPECT_GT(lit, 10000);
}

}  // namespace
