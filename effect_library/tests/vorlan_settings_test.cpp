// Vorlan shell effect, settings call: the five derived values, the shared plot
// statics and spline arrays it sets, the arguments that change nothing, and a
// frame drawn with the limits another effect left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "vorlan_scene.h"

using namespace vorlantest;
using keldra::VorlanStateBlock;

namespace {

class VorlanSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
};

// A frame call that only stores its values: no shells.
void FrameWithStars(VorlanScene& s, int32_t starsPerShell) {
  VorlanFrameArgs a = s.args;
  a.shellCount = 0;
  a.starsPerShell = starsPerShell;
  std::swap(a, s.args);
  s.Frame();
  std::swap(a, s.args);
}

TEST_F(VorlanSettingsTest, RiseVelocityFactorSumsTheDraggedMoves) {
  struct Case {
    float drag;
    int32_t frames;
  };
  const Case cases[] = {{0.9f, 10}, {0.5f, 3}, {0.97f, 40}, {0.0f, 5}, {0.97f, 1}, {1.2f, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drag << " " << c.frames);
    VorlanScene s;
    s.props.riseDrag = c.drag;
    s.props.riseFrames = c.frames;
    s.ApplyProps();
    double sum = 0, power = 1;
    for (int32_t i = 0; i < c.frames; ++i, power *= c.drag) sum += power;
    const float factor = VorlanStateBlock.settings.riseVelocityFactor;
    EXPECT_NEAR(factor, 1.0 / sum, 1e-6 / sum);
    // A shell given (target - start) * factor and slowed after each move
    // arrives after the last move.
    double position = 0, velocity = 10.0 * factor;
    for (int32_t i = 0; i < c.frames; ++i) {
      position += velocity;
      velocity *= c.drag;
    }
    EXPECT_NEAR(position, 10.0, 1e-4);
  }
  // Drag 1: the guard keeps it finite and the factor is exactly 1.
  VorlanScene s;
  s.props.riseDrag = 1.0f;
  s.props.riseFrames = 7;
  s.ApplyProps();
  EXPECT_EQ(VorlanStateBlock.settings.riseVelocityFactor, 1.0f);
}

TEST_F(VorlanSettingsTest, BurstRadiusScaleFollowsTheLastFrameStarCount) {
  VorlanScene s;
  // Before any frame call N is 0: the quotient is 0, whatever the groups.
  for (int32_t groups : {8, 1, 1000, 0, -5}) {
    s.props.splitGroups = groups;
    s.ApplyProps();
    EXPECT_EQ(VorlanStateBlock.settings.burstRadiusScale, 0.0025f) << groups;
  }
  // (1 - q)^2 x 0.0025, the constant a double: with q = ln 3 / ln 6 the
  // float 0.0025 would round to another float.
  struct Case {
    int32_t stars, groups;
    double quotient;
  };
  const Case cases[] = {
      {64, 8, 0.5},  // (1 - ln 8 / ln 64)^2 = 1/4
      {64, 64, 1.0},
      {100, 10, 0.5},
      {6, 3, std::log(3.0) / std::log(6.0)},
      {10, 5, std::log(5.0) / std::log(10.0)},
      {1, 8, 0.0},   // ln 1 = 0: the quotient 0, as for no stars
      {1, 1, 0.0},
      {64, 0, 0.0},  // no groups count as one: ln 1 = 0
      {-3, 8, 0.0},  // no stars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stars << " stars, " << c.groups << " groups");
    FrameWithStars(s, c.stars);
    s.props.splitGroups = c.groups;
    s.ApplyProps();
    const double d = 1.0 - c.quotient;
    EXPECT_EQ(VorlanStateBlock.settings.burstRadiusScale, static_cast<float>(d * d * 0.0025));
    EXPECT_TRUE(std::isfinite(VorlanStateBlock.settings.burstRadiusScale));
  }
}

TEST_F(VorlanSettingsTest, DerivedRangesScalesAndFloors) {
  VorlanScene s;
  s.props.plotCenterX = 320;
  s.props.plotCenterY = 240;
  s.props.projectionScale = 400.0f;
  s.props.depthSparkleSize = 7.0f;
  s.props.depthSparkleGain = 3.0f;
  s.props.glintLifeRange = 30;
  s.props.fadeFloor = 21;
  s.ApplyProps();
  const keldra::VorlanSettings& v = VorlanStateBlock.settings;
  EXPECT_EQ(v.centerRangeX, 0.8f);
  EXPECT_EQ(v.centerRangeY, 0.6f);
  // 7 x 3 / 30 x 0.001 in double, 0.001 a double: 0.0007 as a float (the
  // float 0.001 would give the float above it).
  EXPECT_EQ(v.depthSparkleScale, static_cast<float>(7.0 * 3.0 / 30 * 0.001));
  EXPECT_EQ(v.sparkFadeFloor, 10);
  s.props.fadeFloor = -5;  // shifted arithmetically
  s.ApplyProps();
  EXPECT_EQ(v.sparkFadeFloor, -3);
}

TEST_F(VorlanSettingsTest, SetsTheSharedPlotStaticsAndSplineArrays) {
  VorlanScene s;
  s.props.plotWidth = 121;
  s.props.plotPitch = 128;
  s.props.plotTop = 3;
  s.props.plotHeight = 94;
  s.ApplyProps();
  EXPECT_EQ(keldra::PlotLimitX, 120);
  EXPECT_EQ(keldra::PlotLimitY, 90);
  EXPECT_EQ(keldra::PlotStride, 128);
  EXPECT_EQ(keldra::SplinePointX, s.pathX.data());
  EXPECT_EQ(keldra::SplinePointY, s.pathY.data());
  EXPECT_EQ(keldra::SplinePointZ, s.pathZ.data());
  // Limits below 0 would pass every point of the unsigned test: they are 0.
  s.props.plotWidth = 0;
  s.props.plotTop = 100;
  s.ApplyProps();
  EXPECT_EQ(keldra::PlotLimitX, 0);
  EXPECT_EQ(keldra::PlotLimitY, 0);
  s.props.plotWidth = INT32_MIN;
  s.props.plotTop = INT32_MAX;
  s.props.plotHeight = INT32_MIN;
  s.ApplyProps();
  EXPECT_EQ(keldra::PlotLimitX, 0);
  EXPECT_EQ(keldra::PlotLimitY, 0);
}

TEST_F(VorlanSettingsTest, ArgumentsNineTenAndTwelveChangeNothing) {
  VorlanScene a;
  a.ApplyProps();
  keldra::VorlanState first;
  memcpy(&first, &VorlanStateBlock, sizeof first);
  const int32_t limitX = keldra::PlotLimitX, limitY = keldra::PlotLimitY, stride = keldra::PlotStride;
  a.props.unused9 = 32768;
  a.props.unused10 = -1;
  a.props.unused12 = 123.5f;
  a.ApplyProps();
  EXPECT_EQ(memcmp(&first, &VorlanStateBlock, sizeof first), 0);
  EXPECT_EQ(keldra::PlotLimitX, limitX);
  EXPECT_EQ(keldra::PlotLimitY, limitY);
  EXPECT_EQ(keldra::PlotStride, stride);
}

// Tiny scene: a zero random table makes the shell climb at once; its still
// trail sparks show on the second frame at x 13, y 20 from the plot origin.
struct TrailScene : VorlanScene {
  TrailScene() {
    props.plotCenterX = 20;
    props.plotCenterY = 10;
    props.plotWidth = 41;
    props.plotPitch = 48;
    props.plotTop = 1;
    props.plotHeight = 30;
    props.riseFrames = 5;
    props.trailKeepStart = 1.0f;
    props.trailKeepEnd = 1.0f;
    args.shellCount = 1;
    args.starsPerShell = 4;
    args.launchChance = 1;
    args.trailStars = 2;
    args.trailSpeed = 0.0f;
    args.fallAccel = 0.0f;  // the sparks stay where they are
    frameRows = 40;
    Allocate();
    ApplyProps();
  }
};

TEST_F(VorlanSettingsTest, FrameUsesTheLimitsAndStrideAnotherEffectLeft) {
  {
    TrailScene s;
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.Pixel(14, 22), 0xFFFFFF);
  }
  ResetLibrary();
  TrailScene s;
  s.Frame();
  // Another effect's call sets the shared stride and limits in between.
  keldra::PlotStride = 40;
  keldra::PlotLimitX = 30;
  s.Frame();
  const int32_t at = (1 + 1) * 40 + 1 + 20 * 40 + 13;
  EXPECT_EQ(s.frame[at], 0xFFFFFF);
  // A limit that no longer holds the spark: nothing is drawn.
  std::fill(s.frame.data(), s.frame.data() + s.frame.size(), 0);
  keldra::PlotLimitX = 13;
  s.Frame();
  for (size_t i = 0; i < s.frame.size(); ++i) ASSERT_EQ(s.frame[i], 0) << i;
  // The next settings call takes its own limits back.
  s.ApplyProps();
  s.Frame();
  EXPECT_EQ(s.Pixel(14, 22), 0xFFFFFF);
  EXPECT_TRUE(s.GuardsIntact());
}

}  // namespace
