// Orb emitter shapes: spline loop indexes and values, cluster modes, the
// inward spiral's restart, the chaos-game set-up per seed, and the emitter
// state that outlives a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orb_scene.h"

using namespace orbtest;
using keldra::OrbConstants;
using keldra::OrbStateBlock;
using keldra::ParticleRandomTable;

namespace {

class OrbEmitterTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }

  // Draws of NextParticleRandom from a zero table with entries 1, 2, ... set:
  // the k-th draw returns entry k.
  static void SetDraws(std::initializer_list<int32_t> draws) {
    int32_t i = 1;
    for (int32_t d : draws) ParticleRandomTable[i++] = d;
  }

  std::vector<float> radius = std::vector<float>(8, 1.0f);
  std::vector<int32_t> hue = std::vector<int32_t>(8, 5);
  std::vector<float> rate = std::vector<float>(8, 0.0f);
  std::vector<float> core = std::vector<float>(4096, 1.0f);

  void Constants(int32_t ctrl, int32_t bias, float phase, int32_t arcs, const std::vector<float>& sx,
                 const std::vector<float>& sy, const std::vector<float>& sz, float wedge = 0.0f,
                 float addend = 0.0f) {
    keldra::SetOrbEngineConstants(radius.data(), hue.data(), rate.data(), core.data(), addend, wedge, ctrl, bias,
                                  phase, arcs, sx.data(), sy.data(), sz.data());
  }
};

TEST_F(OrbEmitterTest, SplineIndexesStayWithinCtrlPlusThreeEntries) {
  // Spline arrays of C + 3 points followed by NaN guards: any read past them
  // makes the offset NaN.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float phases[] = {0.0f, 0.5f, 0.99999994f};
  const int32_t ctrls[] = {4, 5, 17, 99};
  const int32_t biases[] = {1, 2, 12, 99};
  InitRandomArray();
  for (int32_t c : ctrls) {
    std::vector<float> sx(c + 7, nan), sy(c + 7, nan), sz(c + 7, nan);
    for (int32_t i = 0; i < c + 3; ++i) {
      sx[i] = std::cos(i * 0.7f);
      sy[i] = std::sin(i * 0.7f);
      sz[i] = 0.5f;
    }
    for (int32_t b : biases) {
      for (float ph : phases) {
        for (float exponent : {1.0f, 500.0f}) {  // 500: the first pair of the falloff table is (1, 0)
          SCOPED_TRACE(testing::Message() << "C " << c << " bias " << b << " phase " << ph << " exp " << exponent);
          Constants(c, b, ph, 3, sx, sy, sz);
          int32_t counter = 0;
          keldra::BuildFalloffTable(keldra::FalloffTable, &counter, exponent);
          float x, y, z;
          int32_t h, l;
          // The largest position: last segment (draw 32767), T of entry 0.
          keldra::ParticleRandomCursorA = 0;
          const int32_t saved1 = ParticleRandomTable[1], saved2 = ParticleRandomTable[2];
          SetDraws({32767, 0x7800});
          keldra::EmitOnSplinePath(&x, &y, &z, &h, &l, 1.0f, 0, 1);
          ParticleRandomTable[1] = saved1;
          ParticleRandomTable[2] = saved2;
          ASSERT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
          for (int32_t k = 0; k < 2000; ++k) {
            keldra::EmitOnSplinePath(&x, &y, &z, &h, &l, 1.0f, 0, 1);
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
            ASSERT_GE(l, 0);
            ASSERT_LE(l, 63);
            ASSERT_GE(h, 0);
            ASSERT_LE(h, 1023);
          }
        }
      }
    }
  }
}

TEST_F(OrbEmitterTest, SplineDesignedEmission) {
  // C 4, two segments, phase 0.25, falloff exponent 1; every control point at
  // (0, 0, 1), so the loop gives the direction +z and the radius table the
  // distance.
  std::vector<float> sx(7, 0.0f), sy(7, 0.0f), sz(7, 1.0f);
  core[64] = 0.5f;
  radius[0] = 2.0f;
  struct Case {
    int32_t arcs;
    int32_t r;  // radius-table draw (arc count 0) or the arc position
  };
  // Draws: segment 20000 -> trunc(20000 * 2 / 32768) = 1; falloff entry 5 =
  // f / 2 of i = 3, 1.5 / 1024; s = (1 + 1.5/1024 + 0.25) * 2; m 2.
  const double s = (1 + 1.5 / 1024 + 0.25) * 2;
  for (int32_t arcs : {0, 3}) {
    SCOPED_TRACE(arcs);
    ResetLibrary();
    Constants(4, 2, 0.25f, arcs, sx, sy, sz, 100.0f, 0.25f);
    int32_t counter = 0;
    keldra::BuildFalloffTable(keldra::FalloffTable, &counter, 1.0f);
    SetDraws({20000, 5, 4160});
    float x, y, z;
    int32_t h, l;
    keldra::EmitOnSplinePath(&x, &y, &z, &h, &l, 2.0f, 1000, 1);
    const int32_t r = arcs == 0 ? 4160 : static_cast<int32_t>(s * double(0.25f) * arcs * 4095.0);
    EXPECT_EQ(keldra::ParticleRandomCursorA, arcs == 0 ? 3 : 2);
    EXPECT_EQ(l, 63 - ((r & 0xFFF) >> 6));
    const double rho = (0.25 + double(core[r & 0xFFF])) * 2.0 / (1.0 + 1e-9);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(z, static_cast<float>(rho));
    const int32_t want = (static_cast<int32_t>(50.0 - 50.0 * std::cos(s * double(1.5707964f))) + 1000) & 0x3FF;
    EXPECT_EQ(h, want);
  }
}

TEST_F(OrbEmitterTest, ClusterScatterOnAnOrbNeverReseededSitsAtTheCentre) {
  InitRandomArray();
  for (int32_t k = 0; k < 200; ++k) {
    float x = 1, y = 1, z = 1, spread = 42.0f;
    int32_t h = -1, l = -1;
    keldra::EmitFromClusters(&x, &y, &z, &spread, &h, &l, 7, 0);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);
    EXPECT_EQ(h, 0);
    EXPECT_GE(l, 0);
    EXPECT_LE(l, 63);
    EXPECT_EQ(spread, 42.0f) << "mode 0 leaves the spread output alone";
  }
}

TEST_F(OrbEmitterTest, ClusterArmPointWithATinyCoreReachesLevel64) {
  // R 3: the stored inverse radius (a float above 1/3) makes e just above 1
  // at the centre, so g is 64 and a small unit draw leaves level 64.
  std::vector<float> sx(7, 0.0f);
  core.assign(4096, 1e-12f);
  radius[2] = 3.0f;
  Constants(4, 1, 0.0f, 0, sx, sx, sx);
  OrbStateBlock[2].inverseRadius = 1.0f / 3.0f;
  OrbStateBlock[2].armCount = 2;
  InitRandomArray();
  int32_t seen64 = 0;
  for (int32_t k = 0; k < 5000; ++k) {
    float x, y, z, spread;
    int32_t h, l;
    keldra::EmitFromClusters(&x, &y, &z, &spread, &h, &l, 2, 1);
    ASSERT_GE(l, 0);
    ASSERT_LE(l, 64);
    seen64 += l == 64;
  }
  EXPECT_GT(seen64, 0);
}

TEST_F(OrbEmitterTest, InwardSpiralRestartsAfterLimitPlusTwoEmissions) {
  std::vector<float> sx(7, 0.0f);
  radius[3] = 2.0f;
  // C 4: restart limit 8; 10 segments: shrink 1 - 10 * 0.001; 900 tenths of a
  // degree: a quarter turn per step.
  Constants(4, 10, 0.0f, 900, sx, sx, sx);
  EXPECT_EQ(OrbConstants.restartLimit, 8);
  EXPECT_EQ(OrbConstants.shrinkFactor, static_cast<float>(1.0 - 10 * double(0.001f)));
  OrbStateBlock[3].inverseRadius = 0.5f;
  InitRandomArray();
  float prev[3] = {0, 0, 0};
  float prevS = 0;
  for (int32_t k = 0; k < 25; ++k) {
    SCOPED_TRACE(k);
    float p[3];
    int32_t h, l;
    keldra::EmitOnInwardSpiral(&p[0], &p[1], &p[2], &h, &l, 3);
    const keldra::OrbEmitterState& st = OrbStateBlock[3];
    EXPECT_EQ(st.spiralCounter, (k % 10) == 9 ? 0 : k % 10 + 1);
    if (k % 10 == 0) {
      EXPECT_EQ(st.spiralRadius, 2.0f);  // R x core[4095]: a new spiral on the surface
      EXPECT_EQ(l, 0);
    } else {
      const double f = OrbConstants.shrinkFactor;
      EXPECT_EQ(st.spiralRadius, static_cast<float>(prevS * f));
      // A quarter turn about y: x' = -z, z' = x (scaled), y only scaled.
      EXPECT_NEAR(p[0], -prev[2] * f, 1e-5);
      EXPECT_EQ(p[1], static_cast<float>(prev[1] * f));
      EXPECT_NEAR(p[2], prev[0] * f, 1e-5);
      EXPECT_EQ(l, static_cast<int32_t>((2.0 - st.spiralRadius) * 0.5 * 64.0));
    }
    EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), st.spiralRadius, 1e-4);
    prev[0] = p[0];
    prev[1] = p[1];
    prev[2] = p[2];
    prevS = st.spiralRadius;
  }
}

TEST_F(OrbEmitterTest, ChaosSevenStaysInsideItsBipyramid) {
  std::vector<float> sx(7, 0.0f);
  Constants(4, 1, 0.0f, 0, sx, sx, sx);
  OrbStateBlock[0].inverseRadius = 1.0f;
  SetDraws({3});
  const double a = static_cast<float>(0.63);
  float p[3];
  int32_t h, l;
  keldra::EmitChaosGame(&p[0], &p[1], &p[2], &h, &l, 0);
  ASSERT_EQ(OrbStateBlock[0].chaosCount, 7);
  InitRandomArray();
  for (int32_t k = 0; k < 20000; ++k) {
    keldra::EmitChaosGame(&p[0], &p[1], &p[2], &h, &l, 0);
    ASSERT_LE(std::max(std::fabs(p[0]), std::fabs(p[1])) + std::fabs(p[2]), a * (1 + 1e-6));
    ASSERT_GE(l, 0);
    ASSERT_LE(l, 63);
  }
}

// The engine's colour lookup with emitter state that does not fit the orb:
// the hue of every core star stays the orb's hue (rate 0), so a level outside
// 0..63 that leaked into a neighbouring hue row would show.
TEST_F(OrbEmitterTest, LevelsOutsideTheTableAreClampedAtTheLookup) {
  struct Case {
    const char* name;
    int32_t pattern;
    float firstRadius, secondRadius;
    float coreValue;
  };
  const Case cases[] = {
      {"spiral kept from a larger orb", 128, 40.0f, 1.0f, 1.0f},
      {"chaos figure kept from a larger orb", 256, 40.0f, 1.0f, 1.0f},
      {"cluster arms with a tiny core", 64, 3.0f, 3.0f, 1e-12f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLibrary();
    InitRandomArray();
    OrbScene s(1, 400);
    s.lifeExponent = 0.0f;  // every star lives 2 to 3 frames
    s.orbPattern[0] = c.pattern;
    s.orbRadius[0] = c.firstRadius;
    s.coreTable.assign(4096, c.coreValue);
    s.orbZ[0] = 1000.0f;
    for (int32_t frame = 0; frame < 3; ++frame) s.Render();
    // A new run with a smaller orb at the same index.
    s.SetStars(400);
    s.orbRadius[0] = c.secondRadius;
    s.firstFrameFlag = 1;
    int32_t clamped = 0;
    for (int32_t frame = 0; frame < 6; ++frame) {
      s.Render();
      for (int32_t j = 0; j < s.Stars(); ++j) {
        ASSERT_EQ(s.ColourOf(j) & 0xFF, 5) << "star " << j;
        const int32_t level = ColourLevel(s.ColourOf(j));
        clamped += level == 0 || level == 63;
      }
    }
    EXPECT_GT(clamped, 0);
  }
}

TEST_F(OrbEmitterTest, FirstFlagInOrderChoosesTheEmitter) {
  struct Case {
    int32_t pattern;
    bool spiral, chaos;
  };
  const Case cases[] = {{32 + 64, false, false}, {64 + 256, false, false}, {128 + 256, true, false},
                        {256, false, true}, {32 + 128, false, false}, {256 + 13, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    ResetLibrary();
    InitRandomArray();
    OrbScene s(1, 53);  // a spiral of 10 emissions is then 3 into its next turn
    s.orbPattern[0] = c.pattern;
    s.Render();
    EXPECT_EQ(OrbStateBlock[0].spiralCounter != 0, c.spiral);
    EXPECT_EQ(OrbStateBlock[0].chaosCount != 0, c.chaos);
  }
}

TEST_F(OrbEmitterTest, ClusterRespawnsOfAFrameAlternateScatterAndArm) {
  // Draws per respawn: pick (A) and life (B); then a scatter (mode 0) takes
  // four of A (point, spread, sphere point), an arm point (mode 1) two of B
  // and three of A. Three respawns in each of two frames: 0, 1, 0 each time.
  InitRandomArray();
  OrbScene s(1, 3);
  s.firstFrameFlag = 0;
  s.lifeExponent = -50.0f;  // life 1: every star respawns in every call
  s.orbPattern[0] = 64;
  for (int32_t frame = 0; frame < 2; ++frame) {
    const int32_t a = keldra::ParticleRandomCursorA, b = keldra::ParticleRandomCursorB;
    s.Render();
    EXPECT_EQ(keldra::ParticleRandomCursorA - a, 5 + 4 + 5);
    EXPECT_EQ(keldra::ParticleRandomCursorB - b, 1 + 3 + 1);
    EXPECT_EQ(s.Life(0), 0);
  }
}

TEST_F(OrbEmitterTest, PlainShapeTypesFourteenAndAboveKeepTheOldOffset) {
  OrbScene s(1, 1);
  s.orbPattern[0] = 14;
  s.starFloats[0] = 3.0f;  // offset x of the dead star
  s.Render();
  EXPECT_EQ(s.Floats(0)[0], 3.0f);
  EXPECT_EQ(s.Life(0), 3);
}

// ---------------------------------------------------------------------------
// Points worked out by hand from the emitters' definitions.

constexpr double kPiD = 3.14159265358979;
constexpr float kRightAngleF = 1.5707964f;

// Entries first, first + 1, ... of the random table: a cursor standing at
// first - 1 draws them in order (its mixing only changes entries it has read).
void SetEntries(int32_t first, std::initializer_list<int32_t> values) {
  for (int32_t v : values) ParticleRandomTable[first++] = v;
}

// The sphere point (shape type 0) of radius r from its two draws: height
// rnd * r / 16384 - r (stored as a float), angle rnd * 0.0001917476, ring
// radius from the stored height.
void SpherePointByHand(float r, int32_t heightDraw, int32_t angleDraw, double out[3]) {
  const float y = static_cast<float>(heightDraw * double{r} / 16384.0 - r);
  const double theta = angleDraw * double{0.0001917476f};
  const double ring = std::sqrt(double{r} * r - double{y} * y);
  out[0] = static_cast<float>(ring * std::cos(theta));
  out[1] = y;
  out[2] = static_cast<float>(ring * std::sin(theta));
}

// The cluster emitter's arm point (mode 1) for an orb of radius 2 with three
// arms (inverse radius 0.5, rate 100, hue 7) and the draws: arm unit
// 20000 / 32768 (arm trunc(1.83) = 1), radius-table entry 0.25 (rho 0.5),
// spread unit u = 10000 / 32768, scatter height 8192 and angle 4096.
struct ArmPoint {
  double x, y, z;
  float spread;
  int32_t hue, level;
};
constexpr double kArmU = 10000 / 32768.0;
constexpr double kArmS0 = 1.5 * 0.75 * 0.4;  // q = R - rho = 1.5, e = q / R = 0.75
ArmPoint ArmPointByHand(float phase) {
  const double rho = 0.5;
  const double spacing = static_cast<float>(kPiD / 3), twist = static_cast<float>(2 * kPiD / 3);
  const double theta = twist * 0.5 * rho + phase + 1 * spacing;
  const double b = rho * std::sin(theta);
  const double s = kArmU * kArmS0;
  double d[3];
  SpherePointByHand(static_cast<float>(s), 8192, 4096, d);
  ArmPoint p;
  p.x = static_cast<float>(rho * std::cos(theta) + d[0]);  // the arms lie in the x-z plane
  p.y = static_cast<float>(b * std::cos(double{kRightAngleF}) + d[1]);
  p.z = static_cast<float>(b * std::sin(double{kRightAngleF}) + d[2]);
  p.spread = static_cast<float>(kArmS0 - s);
  p.hue = 50 + 7;      // trunc(0.5 * 100) + 7
  p.level = 48 - 14;   // g = trunc(0.75 * 64); g - trunc(g * u)
  return p;
}

// Orb 2 of radius 2 with three arms at phase `phase`, and the draws above:
// cursor A from entry 1, cursor B from entry 101.
void SetUpArmDraws(std::initializer_list<int32_t> moreA) {
  SetEntries(1, {4100});  // 4100 AND 0xFFF = 4: entry 0.25 of the radius table
  SetEntries(2, {8192, 4096});
  SetEntries(4, moreA);
  SetEntries(101, {20000, 10000});
  keldra::ParticleRandomCursorB = 100;
}

TEST_F(OrbEmitterTest, ClusterArmPointByHand) {
  std::vector<float> sx(7, 0.0f);
  radius[2] = 2.0f;
  rate[2] = 100.0f;
  hue[2] = 7;
  core[4] = 0.25f;
  Constants(4, 1, 0.0f, 0, sx, sx, sx);
  keldra::OrbEmitterState& st = OrbStateBlock[2];
  st.inverseRadius = 0.5f;
  st.armCount = 3;
  st.armSpacing = static_cast<float>(kPiD / 3);
  st.armTwist = static_cast<float>(2 * kPiD / 3);
  st.armPhase = 0.25f;
  SetUpArmDraws({});
  float x, y, z, spread;
  int32_t h, l;
  keldra::EmitFromClusters(&x, &y, &z, &spread, &h, &l, 2, 1);
  const ArmPoint want = ArmPointByHand(0.25f);
  EXPECT_NEAR(x, want.x, 1e-6);
  EXPECT_NEAR(y, want.y, 1e-6);
  EXPECT_NEAR(z, want.z, 1e-6);
  EXPECT_EQ(spread, want.spread);
  const double s0Single = 1.5 * 0.75 * double{0.4f};
  ASSERT_NE(want.spread, static_cast<float>(s0Single - kArmU * s0Single)) << "the case tells 0.4 from its float";
  EXPECT_EQ(h, want.hue);
  EXPECT_EQ(l, want.level);
}

TEST_F(OrbEmitterTest, ReseedMovesEachClusterPointBySpreadAndShrinksItsSpread) {
  OrbScene s(1, 0);
  s.orbRadius[0] = 2.0f;
  s.orbRate[0] = 100.0f;
  s.orbHue[0] = 7;
  s.coreTable.assign(4096, 1.0f);
  s.coreTable[4] = 0.25f;
  // Cursor A: cluster 0's arm point (entries 1..3), then the sphere point of
  // its spread (entries 4, 5); the arm count comes first, from entry 0 after
  // the cursors are moved back one.
  SetUpArmDraws({24576, 12288});
  ParticleRandomTable[0] = 2;  // (2 AND 7) + 1 = 3 arms
  keldra::ParticleRandomCursorA = keldra::kParticleRandomCount - 1;
  s.Render();
  const keldra::OrbEmitterState& st = OrbStateBlock[0];
  ASSERT_EQ(st.armCount, 3);
  const ArmPoint arm = ArmPointByHand(1.0f);  // a re-seed sets the phase to 1
  double d[3];
  SpherePointByHand(arm.spread, 24576, 12288, d);
  const keldra::ClusterPoint& c = st.clusters[0];
  EXPECT_NEAR(c.x, arm.x + d[0], 1e-6);
  EXPECT_NEAR(c.y, arm.y + d[1], 1e-6);
  EXPECT_NEAR(c.z, arm.z + d[2], 1e-6);
  EXPECT_EQ(c.hue, arm.hue);
  EXPECT_EQ(c.spread, static_cast<float>(double{arm.spread} * 0.33));
  ASSERT_NE(c.spread, static_cast<float>(double{arm.spread} * double{0.33f})) << "the case tells 0.33 from its float";
}

TEST_F(OrbEmitterTest, ClusterScatterByHand) {
  keldra::ClusterPoint& c = OrbStateBlock[2].clusters[37];
  c = {0.5f, -0.25f, 1.0f, 0.8f, 333};
  OrbStateBlock[2].clusters[38] = {9.0f, 9.0f, 9.0f, 0.8f, 1};
  // Point 37 + 5 * 64 AND 63; r2 = 20000; scatter height 24576, angle 12288.
  SetEntries(1, {37 + 5 * 64, 20000, 24576, 12288});
  float x, y, z, spread = 42.0f;
  int32_t h, l;
  keldra::EmitFromClusters(&x, &y, &z, &spread, &h, &l, 2, 0);
  double d[3];
  SpherePointByHand(static_cast<float>(20000 / 32768.0 * double{0.8f}), 24576, 12288, d);
  EXPECT_NEAR(x, 0.5 + d[0], 1e-6);
  EXPECT_NEAR(y, -0.25 + d[1], 1e-6);
  EXPECT_NEAR(z, 1.0 + d[2], 1e-6);
  EXPECT_EQ(h, 333);
  EXPECT_EQ(l, 63 - 39);  // 20000 >> 9 = 39
  EXPECT_EQ(spread, 42.0f);
}

TEST_F(OrbEmitterTest, ChaosFiguresVertexByVertexWithTheVertexDrawModN) {
  struct Figure {
    int32_t seed;  // the set-up draw: N = (seed AND 3) + 4
    int32_t n;
    float f;
    float v[7][3];  // vertices in units of a
  };
  const Figure figures[] = {
      {100, 4, 0.5f, {{0, 0, 1}, {0, 1, 0}, {1, -0.5f, 0}, {-1, -0.5f, 0}}},
      {101, 5, 0.55f, {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}},
      {102, 6, 0.6f, {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -0.5f}}},
      {32767, 7, 0.66666f, {{0, 0, 1}, {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {0, 0, -1}, {0, 0, 0}}},
  };
  std::vector<float> sx(7, 0.0f);
  for (const Figure& fig : figures) {
    SCOPED_TRACE(fig.n);
    ResetLibrary();
    radius[1] = 11.0f;
    core[4095] = 0.75f;
    Constants(4, 1, 0.0f, 0, sx, sx, sx);
    OrbStateBlock[1].inverseRadius = static_cast<float>(1 / 11.0);
    const float a = static_cast<float>(11.0 * 0.75 * 0.63);  // R x core[4095] x 0.63
    ASSERT_NE(a, static_cast<float>(11.0 * 0.75 * double{0.63f})) << "the case tells 0.63 from its float";
    // The set-up draw, then one step toward each vertex v in turn with the
    // draw N + v: v = draw mod N, while draw AND 3 names another vertex for N
    // above 4.
    SetEntries(1, {fig.seed});
    for (int32_t v = 0; v < fig.n; ++v) SetEntries(2 + v, {fig.n + v});
    double p[3] = {0, 0, a};  // the chaos point starts at vertex 0
    for (int32_t v = 0; v < fig.n; ++v) {
      SCOPED_TRACE(v);
      float x, y, z;
      int32_t h, l;
      keldra::EmitChaosGame(&x, &y, &z, &h, &l, 1);
      const keldra::OrbEmitterState& st = OrbStateBlock[1];
      ASSERT_EQ(st.chaosCount, fig.n);
      EXPECT_EQ(st.chaosStep, fig.f);
      for (int32_t i = 0; i < fig.n; ++i) {
        EXPECT_EQ(st.chaosVX[i], fig.v[i][0] * a) << "vertex " << i;
        EXPECT_EQ(st.chaosVY[i], fig.v[i][1] * a) << "vertex " << i;
        EXPECT_EQ(st.chaosVZ[i], fig.v[i][2] * a) << "vertex " << i;
      }
      for (int32_t k = 0; k < 3; ++k) p[k] = static_cast<float>(p[k] + (double{fig.v[v][k] * a} - p[k]) * fig.f);
      EXPECT_EQ(x, p[0]);
      EXPECT_EQ(y, p[1]);
      EXPECT_EQ(z, p[2]);
      const double d = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      EXPECT_EQ(l, static_cast<int32_t>((11.0 - d) * double{static_cast<float>(1 / 11.0)} * 64.0));
      EXPECT_EQ(h, 5);  // rate 0: the orb's hue
    }
  }
}

TEST_F(OrbEmitterTest, SplineDirectionOfATinyLoopIsNormalisedWithTheDoubleEpsilon) {
  // Every control point at (0, 0, 1e-10): the loop's point is (0, 0, p) with
  // p = 6e-10 x 0.16666667, small enough for the 1e-9 added to its length to
  // show. Radius 7, radius table 1, no addend: the distance is 7 / (p + 1e-9)
  // times p.
  std::vector<float> sx(7, 0.0f), sz(7, 1e-10f);
  radius[0] = 7.0f;
  Constants(4, 1, 0.0f, 0, sx, sx, sz);
  int32_t counter = 0;
  keldra::BuildFalloffTable(keldra::FalloffTable, &counter, 1.0f);
  InitRandomArray();
  float x, y, z;
  int32_t h, l;
  keldra::EmitOnSplinePath(&x, &y, &z, &h, &l, 7.0f, 0, 1);
  const double p = static_cast<float>(6.0 * double{1e-10f} * double{0.16666667f});
  const float want = static_cast<float>(p * (7.0 / (p + 1e-9)));
  ASSERT_NE(want, static_cast<float>(p * (7.0 / (p + double{1e-9f})))) << "the case tells 1e-9 from its float";
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, want);
}

// ---------------------------------------------------------------------------
// Spline emitter with a position off its loop.

TEST_F(OrbEmitterTest, SplinePositionOffTheLoopGoesRoundIt) {
  struct Case {
    int32_t ctrl, bias, arcs;
    float outside, inside;  // phases a whole number of loops apart
  } cases[] = {{4, 1, 0, 7.5f, 0.5f}, {4, 1, 3, -0.75f, 0.25f}, {9, 2, 5, -3.5f, 0.5f}, {4, 1, 2, 100.25f, 0.25f}};
  InitRandomArray();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "C " << c.ctrl << " phase " << c.outside);
    std::vector<float> sx(c.ctrl + 3), sy(c.ctrl + 3), sz(c.ctrl + 3);
    for (int32_t i = 0; i < c.ctrl + 3; ++i) {
      sx[i] = std::cos(i * 1.3f);
      sy[i] = std::sin(i * 0.7f);
      sz[i] = 0.25f * i;
    }
    int32_t counter = 0;
    keldra::BuildFalloffTable(keldra::FalloffTable, &counter, 1.0f);  // T a multiple of 1/2048
    static RandomState start;
    start.Save();
    float want[200][3];
    int32_t wantHue[200], wantLevel[200];
    Constants(c.ctrl, c.bias, c.inside, c.arcs, sx, sy, sz, 300.0f);
    for (int32_t k = 0; k < 200; ++k) {
      keldra::EmitOnSplinePath(&want[k][0], &want[k][1], &want[k][2], &wantHue[k], &wantLevel[k], 1.0f, 9, 1);
    }
    start.Restore();
    Constants(c.ctrl, c.bias, c.outside, c.arcs, sx, sy, sz, 300.0f);
    for (int32_t k = 0; k < 200; ++k) {
      float x, y, z;
      int32_t h, l;
      keldra::EmitOnSplinePath(&x, &y, &z, &h, &l, 1.0f, 9, 1);
      ASSERT_EQ(x, want[k][0]) << k;
      ASSERT_EQ(y, want[k][1]) << k;
      ASSERT_EQ(z, want[k][2]) << k;
      ASSERT_EQ(h, wantHue[k]) << k;
      ASSERT_EQ(l, wantLevel[k]) << k;
    }
  }
}

TEST_F(OrbEmitterTest, SplineWithNoPointToTakeLeavesItsOutputsAlone) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    int32_t ctrl, bias;
    float phase;
  } cases[] = {
      {"phase NaN", 4, 1, nan},       {"phase +inf", 4, 1, inf},    {"phase -inf", 4, 1, -inf},
      {"phase 1e30", 4, 1, 1e30f},    {"bias 0", 4, 0, 0.5f},       {"bias 0, phase 0", 4, 0, 0.0f},
      {"ctrl 0", 0, 1, 0.5f},         {"ctrl -4", -4, 1, 0.5f},     {"ctrl INT32_MIN", INT32_MIN, 1, 0.5f},
      {"ctrl INT32_MAX", INT32_MAX, 1, 0.25f},
  };
  std::vector<float> sx(7, 0.5f);
  InitRandomArray();
  int32_t counter = 0;
  keldra::BuildFalloffTable(keldra::FalloffTable, &counter, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Constants(c.ctrl, c.bias, c.phase, 3, sx, sx, sx);
    for (int32_t k = 0; k < 50; ++k) {
      float x = 42.0f, y = 43.0f, z = 44.0f;
      int32_t h = -7, l = -8;
      keldra::EmitOnSplinePath(&x, &y, &z, &h, &l, 1.0f, 0, 1);
      ASSERT_EQ(x, 42.0f);
      ASSERT_EQ(y, 43.0f);
      ASSERT_EQ(z, 44.0f);
      ASSERT_EQ(h, -7);
      ASSERT_EQ(l, -8);
    }
  }
}

}  // namespace
