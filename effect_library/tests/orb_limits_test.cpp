// Light-orb engine called with arguments outside the program's ranges, as
// any caller of the library may pass them: a full plot list, orb counts
// outside 1..1024, star orb indexes that name no orb, integer extremes in the
// plot frame, and spline and spiral settings that leave the control points.
// Every array is exactly as large as the call says, so a stray access shows
// under the sanitizers; the results are those of the closest in-range rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orb_scene.h"

using namespace orbtest;
using keldra::OrbConstants;
using keldra::OrbStateBlock;

namespace {

class OrbLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One orb 100 ahead of the camera: its centre lands on frame pixel (21, 17)
// and an offset of dx pixels on (21 + dx, 17).
TEST_F(OrbLimitsTest, PlotListStopsAtItsCapacity) {
  // 100,001 stars, all alive and inside the frame, make 200,002 records; the
  // list holds 200,000, so the last star (offset 2) is not drawn while the
  // one before it (offset 1) is.
  const int32_t stars = keldra::kPlotListCapacity / 2 + 1;
  OrbScene s(1, stars);
  s.firstFrameFlag = 0;
  const int32_t dim = 0x00010101, bright = 0x00202020;
  for (int32_t j = 0; j < stars - 2; ++j) s.SetStar(j, 5, 0, dim, 0, 0, 0);
  s.SetStar(stars - 2, 5, 0, bright, 1, 0, 0);
  s.SetStar(stars - 1, 5, 0, bright, 2, 0, 0);
  s.Render();
  EXPECT_EQ(s.Pixel(21, 17), dim);
  EXPECT_EQ(s.Pixel(22, 17), bright);
  EXPECT_EQ(s.Pixel(20, 17), bright);
  EXPECT_EQ(s.Pixel(23, 17), 0);
  EXPECT_EQ(s.Pixel(19, 17), 0);
  EXPECT_EQ(s.LitPixels(), 3);
  EXPECT_EQ(s.Life(stars - 1), 4) << "the last star still moves and ages";
}

TEST_F(OrbLimitsTest, OrbCountBelowOneDoesNothing) {
  for (int32_t n : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(n);
    ResetLibrary();
    OrbScene s(1, 5);
    s.SetStar(3, 7, 0, 0x00010101, 0, 0, 0);
    const std::vector<int32_t> ints = s.starInts;
    s.RenderWith(n, s.width - 1, s.width, s.height - 2);
    EXPECT_EQ(s.LitPixels(), 0);
    EXPECT_EQ(s.starInts, ints);
    EXPECT_EQ(s.firstFrameFlag, 1);
    EXPECT_EQ(s.rebuildCounter, 0);
  }
}

TEST_F(OrbLimitsTest, OrbCountAbove1024UsesTheFirst1024Orbs) {
  // Orb 1024 sits just ahead of the camera and would take nearly every
  // respawn; the others are far away.
  OrbScene s(1025, 3000);
  for (int32_t i = 0; i < 1024; ++i) s.orbZ[i] = 1.0e6f;
  s.orbZ[1024] = 2.0f;
  s.orbRadius[1024] = 100.0f;
  InitRandomArray();
  for (int32_t frame = 0; frame < 3; ++frame) {
    s.Render();
    for (int32_t j = 0; j < s.Stars(); ++j) ASSERT_LT(s.OrbOf(j), 1024) << j;
  }
  EXPECT_GE(OrbStateBlock[1023].armCount, 1) << "orb 1023 was re-seeded";
}

TEST_F(OrbLimitsTest, StarWhoseOrbIndexNamesNoOrbMovesAndAgesButIsNotDrawn) {
  for (int32_t orb : {1, 1024, -1, 1000000000, INT32_MIN}) {
    SCOPED_TRACE(orb);
    ResetLibrary();
    {
      OrbScene two(2, 0);  // a call that leaves orb 1's centre 100 ahead
      two.Render();
    }
    OrbScene s(1, 1);
    s.firstFrameFlag = 0;
    s.SetStar(0, 5, orb, 0x00404040, 0, 0, 50);
    s.starFloats[3] = 1.0f;  // velocity x
    s.Render();
    EXPECT_EQ(s.LitPixels(), 0);
    EXPECT_EQ(s.Life(0), 4);
    EXPECT_EQ(s.Floats(0)[0], 1.0f);
    EXPECT_EQ(s.OrbOf(0), orb);
  }
}

TEST_F(OrbLimitsTest, PlotLimitsAtTheIntegerExtremesKeepNothing) {
  struct Case {
    int32_t maxX, maxY;
  } cases[] = {{INT32_MIN, 46}, {63, INT32_MIN}, {INT32_MIN, INT32_MIN}, {0, 46}, {63, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxX << " " << c.maxY);
    ResetLibrary();
    OrbScene s(1, 1);
    s.RenderWith(1, c.maxX, s.width, c.maxY);
    EXPECT_EQ(s.LitPixels(), 0);
    EXPECT_EQ(s.Life(0), 3);
  }
}

// The plot offsets y * pitch + x, and the origin two rows and one pixel into
// the frame, are 32-bit numbers that wrap as the 32-bit build's addresses do.
TEST_F(OrbLimitsTest, PitchAtTheIntegerExtremesWrapsThePixelOffsets) {
  struct Case {
    int32_t pitch;
    int32_t pixel;  // frame index lit by a star at screen (10, 2)
  } cases[] = {
      {64, (2 + 2) * 64 + 10 + 1},
      {INT32_MAX, 7},   // origin 2P + 1 = -1, offset 2P + 10 = 8
      {INT32_MIN, 11},  // origin 2P + 1 = 1, offset 2P + 10 = 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    ResetLibrary();
    OrbScene s(1, 1);
    s.orbX[0] = -10.0f;  // x = trunc(-10 + 20)
    s.orbY[0] = 13.0f;   // y = trunc(15 - 13)
    s.RenderWith(1, s.width - 1, c.pitch, s.height - 2);
    EXPECT_NE(s.frame[c.pixel], 0);
    EXPECT_EQ(s.LitPixels(), 1);
  }
  // Nothing drawn: only the origin is computed.
  for (int32_t pitch : {INT32_MAX, INT32_MIN, INT32_MIN / 2 - 1}) {
    OrbScene s(1, 1);
    s.orbZ[0] = -100.0f;
    s.RenderWith(1, s.width - 1, pitch, s.height - 2);
    EXPECT_EQ(s.LitPixels(), 0);
  }
}

TEST_F(OrbLimitsTest, FalloffCounterAtTheIntegerExtremesWraps) {
  struct Case {
    int32_t counter, after;
  } cases[] = {{INT32_MAX, 0}, {INT32_MIN, 1}, {-1, 0}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    OrbScene s(1, 1);
    s.rebuildCounter = c.counter;
    s.Render();
    EXPECT_EQ(s.rebuildCounter, c.after);
  }
}

// Spline emitter: a call that names no control points (bias count 0 or
// below, a position that is not a number) draws every spline star at its old
// offset; a finite position off the loop goes round the closed loop. Every
// array holds its C + 3 points and no more.
TEST_F(OrbLimitsTest, SplineSettingsOutsideTheirRangesStayOnTheControlPoints) {
  struct Case {
    const char* name;
    int32_t ctrl, bias;
    float exponent, phase;
  } cases[] = {
      {"bias 0", 4, 0, 1.0f, 0.5f},
      {"bias -3", 4, -3, 1.0f, 0.5f},
      {"bias INT32_MIN", 4, INT32_MIN, 1.0f, 0.5f},
      {"phase NaN", 4, 1, 1.0f, kNaN},
      {"phase +inf", 4, 1, 1.0f, kInf},
      {"phase -inf", 4, 1, 1.0f, -kInf},
      {"phase -0.75", 4, 1, 1.0f, -0.75f},
      {"phase 7.5", 9, 2, 1.0f, 7.5f},
      {"phase 1e30", 4, 1, 1.0f, 1e30f},
      {"exponent -2", 4, 3, -2.0f, 0.5f},
      {"exponent NaN", 4, 3, kNaN, 0.5f},
      {"ctrl 0", 0, 1, 1.0f, 0.5f},
      {"ctrl -5", -5, 1, 1.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLibrary();
    InitRandomArray();
    OrbScene s(1, 2000);
    s.orbPattern[0] = 32;
    s.orbRadius[0] = 5.0f;
    s.coreTable.assign(4096, 1.0f);
    s.lifeExponent = 0.0f;  // every star lives 2 to 3 frames
    s.biasPts = c.bias;
    s.biasExp = c.exponent;
    s.phase = c.phase;
    s.SetSpline(c.ctrl < 0 ? 0 : c.ctrl);
    s.ctrlPts = c.ctrl;
    for (size_t i = 0; i < s.splineX.size(); ++i) {
      s.splineX[i] = std::cos(i * 0.9f);
      s.splineY[i] = std::sin(i * 0.9f);
    }
    for (int32_t frame = 0; frame < 4; ++frame) s.Render();
    for (int32_t j = 0; j < s.Stars(); ++j) {
      const float* f = s.Floats(j);
      const double d = std::sqrt(double(f[0]) * f[0] + double(f[1]) * f[1] + double(f[2]) * f[2]);
      ASSERT_LE(d, 5.0 * 1.0001) << "star " << j << " lies on or inside the orb";
    }
  }
}

TEST_F(OrbLimitsTest, InwardSpiralRestartLimitOfAHugeControlPointCount) {
  std::vector<float> radius(2, 1.0f), rate(2, 0.0f), core(4096, 1.0f), sx(8, 0.0f);
  std::vector<int32_t> hue(2, 0);
  struct Case {
    int32_t ctrl;
    int64_t limit;
  } cases[] = {{4, 8}, {INT32_MAX, int64_t{INT32_MAX} * 8 - 24}, {INT32_MIN, int64_t{INT32_MIN} * 8 - 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ctrl);
    keldra::SetOrbEngineConstants(radius.data(), hue.data(), rate.data(), core.data(), 0.0f, 0.0f, c.ctrl, 1, 0.0f,
                                  0, sx.data(), sx.data(), sx.data());
    EXPECT_EQ(OrbConstants.restartLimit, c.limit);
  }
  // With the largest limit a spiral outlasts the 32-bit counter: it counts on
  // through the wrap instead of restarting.
  keldra::SetOrbEngineConstants(radius.data(), hue.data(), rate.data(), core.data(), 0.0f, 0.0f, INT32_MAX, 1, 0.0f,
                                0, sx.data(), sx.data(), sx.data());
  OrbStateBlock[1].spiralCounter = INT32_MAX;
  OrbStateBlock[1].spiralRadius = 0.5f;
  float p[3];
  int32_t h, l;
  keldra::EmitOnInwardSpiral(&p[0], &p[1], &p[2], &h, &l, 1);
  EXPECT_EQ(OrbStateBlock[1].spiralCounter, INT32_MIN);
  EXPECT_LT(OrbStateBlock[1].spiralRadius, 0.5f) << "a shrinking step, not a restart";
  // With a negative limit every emission starts a new spiral.
  keldra::SetOrbEngineConstants(radius.data(), hue.data(), rate.data(), core.data(), 0.0f, 0.0f, INT32_MIN, 1, 0.0f,
                                0, sx.data(), sx.data(), sx.data());
  OrbStateBlock[1].spiralCounter = 0;
  for (int32_t k = 0; k < 3; ++k) {
    keldra::EmitOnInwardSpiral(&p[0], &p[1], &p[2], &h, &l, 1);
    EXPECT_EQ(OrbStateBlock[1].spiralCounter, 0);
    EXPECT_EQ(OrbStateBlock[1].spiralRadius, 1.0f);
  }
}

}  // namespace
