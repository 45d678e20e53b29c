// Light-orb renderer: designed one-orb scenes with exact results, the
// variations at the plot limits and the camera, the halo share, the re-seed
// flag, the pick table and the draw order of the random values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "orb_scene.h"

using namespace orbtest;
using keldra::OrbStateBlock;

namespace {

class OrbRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
};

// One orb 100 ahead of an identity camera at the origin, unit projection
// factor (ProjScale 100), zero radius tables and a zero random table (every
// draw is 0): every star sits at the orb's centre, at level 63.
TEST_F(OrbRenderTest, DesignedSceneLightsOnePixelWithExactColourAndLife) {
  OrbScene s(1, 1);
  s.orbX[0] = 10.0f;
  s.orbY[0] = -5.0f;
  s.orbHue[0] = 5;
  s.Render();

  // x = trunc(10 + 20) = 30, y = trunc(15 + 5) = 20; offsets count from
  // frame pixel (1, 2).
  const int32_t colour = TestColour(5, 63);
  EXPECT_EQ(s.Pixel(31, 22), colour);
  EXPECT_EQ(s.LitPixels(), 1);
  // Weight trunc(32768 / 10125) = 3, life scale 3^1 + 1 = 4, life 4, aged once.
  EXPECT_EQ(s.Life(0), 3);
  EXPECT_EQ(s.OrbOf(0), 0);
  EXPECT_EQ(s.ColourOf(0), colour);
  EXPECT_EQ(s.BrightnessOf(0), 1 + 252 + 5);
  EXPECT_EQ(s.rebuildCounter, 1);
  EXPECT_EQ(s.firstFrameFlag, 0);
  EXPECT_EQ(OrbStateBlock[0].armCount, 1);
  EXPECT_EQ(OrbStateBlock[0].armPhase, 1.0f);
  EXPECT_EQ(OrbStateBlock[0].inverseRadius, 1.0f);
}

TEST_F(OrbRenderTest, StarIsMirroredThroughItsOrbCentre) {
  OrbScene s(1, 1);
  s.orbX[0] = 10.0f;
  s.orbY[0] = -5.0f;
  s.orbRadius[0] = 10.0f;
  s.orbRate[0] = 3.0f;
  s.coreTable.assign(4096, 0.1f);  // r = 0.1 * 10 = 1: the zero draws give (0, -1, 0)
  s.Render();
  const float* f = s.Floats(0);
  EXPECT_EQ(f[0], 0.0f);
  EXPECT_EQ(f[1], -1.0f);
  EXPECT_EQ(f[2], 0.0f);
  const int32_t colour = TestColour(5 + 3, 63);  // hue trunc(1 * 3) + 5
  EXPECT_EQ(s.Pixel(31, 23), colour);            // y = trunc(15 + 6) = 21
  EXPECT_EQ(s.Pixel(31, 21), colour);            // mirror: y = trunc(15 + 4) = 19
  EXPECT_EQ(s.LitPixels(), 2);
  EXPECT_EQ(s.Life(0), 323);  // weight trunc(100 * 32768 / 10125) = 323
}

TEST_F(OrbRenderTest, HueStepCountNearThe32BitLimitWrapsOntoTheWheel) {
  OrbScene s(1, 1);
  s.coreTable.assign(4096, 1.0f);
  s.orbRate[0] = 2147483008.0f;  // r 1: trunc gives 2^31 - 640
  s.orbHue[0] = 1023;
  s.Render();
  EXPECT_EQ(s.ColourOf(0), TestColour((2147483008u + 1023u) & 0x3FF, 63));
}

TEST_F(OrbRenderTest, StarAgesAndIsRespawnedTheCallAfterItReachesZero) {
  OrbScene s(1, 1);
  const int32_t expected[] = {3, 2, 1, 0, 3, 2};
  for (int32_t want : expected) {
    std::fill(s.frame.begin(), s.frame.end(), 0);
    s.Render();
    EXPECT_EQ(s.Life(0), want);
    EXPECT_EQ(s.LitPixels(), 1) << "a star is drawn in every call, also in the one it dies";
  }
}

struct PlacementCase {
  const char* name;
  float orbX, orbY, orbZ;
  bool cameraAtOrb;
  int32_t pixelX, pixelY;  // frame pixel expected lit, -1 for none
  int32_t life;            // life after the call
};

// Frame 64 x 48: PlotMaxX 63 gives x limit 62, PlotMaxY 46 gives y limit 44.
const PlacementCase kPlacements[] = {
    {"ahead", 0, 0, 100, false, 21, 17, 3},
    {"behind the camera", 0, 0, -100, false, -1, -1, 3},
    {"camera at the centre", 5, 5, 5, true, -1, -1, 16384},
    {"x at limit - 1", 41, 0, 100, false, 62, 17, 2},  // weight 2
    {"x at limit", 42, 0, 100, false, -1, -1, 2},
    {"x of -0.5 truncates to 0", -20.5f, 0, 100, false, 1, 17, 3},
    {"x of -1", -21, 0, 100, false, -1, -1, 3},
    {"y of -1", 0, 16, 100, false, -1, -1, 3},
    {"y of 0", 0, 15, 100, false, 21, 2, 3},
    {"y at limit - 1", 0, -28, 100, false, 21, 45, 3},
    {"y at limit", 0, -29, 100, false, -1, -1, 3},
    {"x beyond 32 bits", 3.0e9f, 0, 100, false, -1, -1, 1},
    {"x far below", -3.0e9f, 0, 100, false, -1, -1, 1},
    {"y beyond 32 bits", 0, -3.0e9f, 100, false, -1, -1, 1},
    {"just ahead, projecting far out", 1, 0, 1e-30f, false, -1, -1, 16384},
};

TEST_F(OrbRenderTest, PlacementAtCameraAndPlotLimits) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    ResetLibrary();
    OrbScene s(1, 1);
    s.orbX[0] = c.orbX;
    s.orbY[0] = c.orbY;
    s.orbZ[0] = c.orbZ;
    if (c.cameraAtOrb) {
      s.camX = c.orbX;
      s.camY = c.orbY;
      s.camZ = c.orbZ;
    }
    s.Render();
    if (c.pixelX < 0) {
      EXPECT_EQ(s.LitPixels(), 0);
    } else {
      EXPECT_EQ(s.LitPixels(), 1);
      EXPECT_NE(s.Pixel(c.pixelX, c.pixelY), 0);
    }
    EXPECT_EQ(s.Life(0), c.life) << "the star is respawned whether it shows or not";
  }
}

TEST_F(OrbRenderTest, CameraMatrixAndPositionMapWorldToCameraSpace) {
  // Camera at (0, 0, -50) turned half a turn about y: the orb at world z -150
  // is 100 ahead; world x 10 appears at camera x -10.
  OrbScene s(1, 1);
  s.orbX[0] = 10.0f;
  s.orbZ[0] = -150.0f;
  s.camZ = -50.0f;
  const float turn[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
  std::memcpy(s.matrix, turn, sizeof turn);
  s.Render();
  EXPECT_EQ(s.LitPixels(), 1);
  EXPECT_NE(s.Pixel(11, 17), 0);  // x = trunc(-10 + 20)
}

TEST_F(OrbRenderTest, CameraMatrixIsReadRowByRow) {
  // World to camera: a turn of 0.9 about z, then 0.5 about x. The orb is
  // placed by undoing the two turns from the camera-space point (7.3, -4.6,
  // 100), which lands on screen (27.3, 19.6); read column by column the
  // matrix would put it at x 126, off the frame.
  const double ca = std::cos(0.5), sa = std::sin(0.5), cb = std::cos(0.9), sb = std::sin(0.9);
  const double c[3] = {7.3, -4.6, 100.0};
  const double d1[3] = {c[0], ca * c[1] + sa * c[2], -sa * c[1] + ca * c[2]};  // back about x
  const double d[3] = {cb * d1[0] + sb * d1[1], -sb * d1[0] + cb * d1[1], d1[2]};  // back about z
  OrbScene s(1, 1);
  s.camX = 3.0f;
  s.camY = -4.0f;
  s.camZ = 5.0f;
  s.orbX[0] = static_cast<float>(3.0 + d[0]);
  s.orbY[0] = static_cast<float>(-4.0 + d[1]);
  s.orbZ[0] = static_cast<float>(5.0 + d[2]);
  const double m[9] = {cb, -sb, 0, ca * sb, ca * cb, -sa, sa * sb, sa * cb, ca};
  for (int i = 0; i < 9; ++i) s.matrix[i] = static_cast<float>(m[i]);
  s.Render();
  EXPECT_EQ(s.LitPixels(), 1);
  EXPECT_NE(s.Pixel(27 + 1, 19 + 2), 0);
}

TEST_F(OrbRenderTest, FirstFrameFlagOnlyOneReseedsAndIsCleared) {
  struct Case {
    int32_t flag, flagAfter;
    float phase;
    int32_t arms;
  };
  const Case cases[] = {{1, 0, 1.0f, 1}, {2, 2, -0.0015707964f, 0}, {0, 0, -0.0015707964f, 0},
                        {-1, -1, -0.0015707964f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    ResetLibrary();
    OrbScene s(2, 0);
    s.firstFrameFlag = c.flag;
    s.Render();
    EXPECT_EQ(s.firstFrameFlag, c.flagAfter);
    EXPECT_EQ(OrbStateBlock[1].armPhase, c.phase);
    EXPECT_EQ(OrbStateBlock[1].armCount, c.arms);
  }
  // After a re-seed, every call turns the arms by one step.
  ResetLibrary();
  OrbScene s(1, 0);
  s.Render();
  s.Render();
  EXPECT_EQ(OrbStateBlock[0].armPhase, static_cast<float>(1.0 - 0.0015707964f));
}

TEST_F(OrbRenderTest, ReseedBuildsArmsAndClusterPoints) {
  InitRandomArray();
  OrbScene s(3, 0);
  s.orbRadius = {4.0f, 2.0f, 0.5f};
  s.coreTable.assign(4096, 0.5f);
  s.orbHue = {100, 200, 1000};
  s.Render();
  for (int32_t i = 0; i < 3; ++i) {
    const keldra::OrbEmitterState& st = OrbStateBlock[i];
    EXPECT_EQ(st.inverseRadius, 1.0f / s.orbRadius[i]);
    ASSERT_GE(st.armCount, 1);
    ASSERT_LE(st.armCount, 8);
    EXPECT_EQ(st.armSpacing, static_cast<float>(3.14159265358979 / st.armCount));
    EXPECT_EQ(st.armTwist, static_cast<float>(6.28318530717958 / st.armCount));
    for (const keldra::ClusterPoint& c : st.clusters) {
      // Arm point at half the radius plus at most two scatters: spread s0 =
      // q * e * 0.4 with q = R / 2 and e = 1 / 2.
      const double s0 = s.orbRadius[i] * 0.5 * 0.5 * 0.4;
      EXPECT_LE(c.spread, s0 * 0.33 * 1.0001);
      const double d = std::sqrt(double(c.x) * c.x + double(c.y) * c.y + double(c.z) * c.z);
      EXPECT_NEAR(d, s.orbRadius[i] * 0.5, 2 * s0 + 1e-5);
      EXPECT_EQ(c.hue, s.orbHue[i]);  // rate 0
    }
  }
}

TEST_F(OrbRenderTest, HaloShareIsSpreadEvenlyOverTheRespawns) {
  struct Case {
    int32_t level;
    const char* pattern;  // 'h' halo, 'c' core, per respawn in order
  };
  const Case cases[] = {{0, "cccccc"}, {32768, "hhhhhh"}, {16384, "chchch"}, {10923, "cchcch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ResetLibrary();
    OrbScene s(1, 6);
    s.haloLevel = c.level;
    s.Render();
    for (int32_t j = 0; j < 6; ++j) {
      EXPECT_EQ(s.ColourOf(j) == 0x00ABCDEF, c.pattern[j] == 'h') << j;
      if (c.pattern[j] == 'h') {
        EXPECT_EQ(s.BrightnessOf(j), 0xAB + 0xCD + 0xEF);
      }
    }
  }
}

// The draw order of one frame, predicted by drawing the same values from a
// copy of the random state: pick, life, then the halo or core draws.
TEST_F(OrbRenderTest, RespawnDrawsInTheGivenOrderAndMovesStarsOnce) {
  InitRandomArray();
  OrbScene s(1, 3);
  s.firstFrameFlag = 0;  // no re-seed draws
  s.haloLevel = 16384;   // core, halo, core
  s.orbRadius[0] = 8.0f;
  s.orbRate[0] = 7.5f;
  s.coreAddend = 0.125f;
  s.coreSpeed = 0.5f;
  s.haloSpeed = -0.25f;
  s.lifeExponent = 0.5f;
  for (int32_t i = 0; i < 4096; ++i) {
    s.coreTable[i] = (i + 1) / 4096.0f;
    s.haloTable[i] = 2.0f - i / 4096.0f;
  }

  // Weight trunc(64 * 32768 / 10000) = 209; life scale sqrt(209) + 1.
  const float scale = static_cast<float>(std::pow(209.0, 0.5) + 1.0);
  struct Expect {
    int32_t life;
    float off[3], vel[3];
    int32_t colour;
  } e[3];
  static RandomState saved;
  saved.Save();
  for (int32_t j = 0; j < 3; ++j) {
    keldra::NextParticleRandom();  // pick (one orb)
    e[j].life = static_cast<int32_t>((keldra::NextParticleRandomUnit() + 1.0) * scale);
    if (j == 1) {
      const double r = double(s.haloTable[keldra::NextParticleRandom() & 0xFFF]) * 8.0;
      const double th = keldra::NextParticleRandom() * double(0.0001917476f);
      e[j].off[0] = float(r * std::cos(th));
      e[j].off[1] = float(r * std::sin(th));
      e[j].off[2] = 0.0f;
      for (int k = 0; k < 3; ++k) e[j].vel[k] = float(double(e[j].off[k]) * -0.25);
      e[j].colour = 0x00ABCDEF;
    } else {
      const int32_t q = keldra::NextParticleRandom() & 0xFFF;
      const float r = float((0.125 + s.coreTable[q]) * 8.0);
      keldra::ParticleShapePoint(&e[j].off[0], &e[j].off[1], &e[j].off[2], r, 0);
      for (int k = 0; k < 3; ++k) e[j].vel[k] = float(double(e[j].off[k]) * 0.5);
      e[j].colour = TestColour((int32_t(double(r) * 7.5) + 5) & 0x3FF, 63 - (q >> 6));
    }
  }
  const int32_t cursorA = keldra::ParticleRandomCursorA;
  const int32_t cursorB = keldra::ParticleRandomCursorB;
  saved.Restore();

  s.Render();
  EXPECT_EQ(keldra::ParticleRandomCursorA, cursorA);
  EXPECT_EQ(keldra::ParticleRandomCursorB, cursorB);
  for (int32_t j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(s.Life(j), e[j].life - 1);
    EXPECT_EQ(s.ColourOf(j), e[j].colour);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(s.Floats(j)[k], float(double(e[j].off[k]) + e[j].vel[k])) << k;
      EXPECT_EQ(s.Floats(j)[3 + k], e[j].vel[k]) << k;
    }
  }
}

TEST_F(OrbRenderTest, NegativeLivesAreNeverRespawnedButStillMoveAndShow) {
  OrbScene s(1, 2);
  s.starInts[0] = -5;
  s.starInts[2] = 0x00010101;
  s.starInts[3] = 3;
  s.starFloats[3] = 1.0f;  // velocity x
  s.Render();
  EXPECT_EQ(s.Life(0), -6);
  EXPECT_EQ(s.Floats(0)[0], 1.0f);
  EXPECT_EQ(s.Life(1), 3);
  EXPECT_NE(s.Pixel(22, 17), 0);  // star 0 at x 21 and its mirror at x 19
  EXPECT_NE(s.Pixel(20, 17), 0);
  EXPECT_NE(s.Pixel(21, 17), 0);  // star 1 at the centre
  EXPECT_EQ(s.LitPixels(), 3);
}

TEST_F(OrbRenderTest, BrighterGlowIsKept) {
  // A frame pixel already brighter than the star keeps its glow.
  OrbScene s(1, 1);
  s.frame[17 * s.width + 21] = 0x00FFFFFF;
  s.Render();
  EXPECT_EQ(s.Pixel(21, 17), 0x00FFFFFF);
}

TEST(OrbPickTable, SlotsFollowTheWeightsAndLeftoversGoToTheLastOrb) {
  struct Case {
    std::vector<int32_t> weights;
    std::vector<int32_t> slots;  // slots of each orb
  };
  const Case cases[] = {
      {{1, 1}, {16384, 16384}},
      {{1, 2}, {10922, 21846}},  // 10922 + 21845 and the one left over
      {{3, 5, 7}, {6553, 10922, 15293}},
      {{16384, 1, 1}, {32764, 1, 3}},
      {{16384}, {32768}},
  };
  static uint16_t pick[keldra::kOrbPickSlots];
  for (const Case& c : cases) {
    const int32_t n = static_cast<int32_t>(c.weights.size());
    int32_t sum = keldra::FillOrbPickTable(pick, c.weights.data(), n);
    int32_t want = 0;
    for (int32_t w : c.weights) want += w;
    EXPECT_EQ(sum, want);
    int32_t slot = 0;
    for (int32_t i = 0; i < n; ++i) {
      for (int32_t k = 0; k < c.slots[i]; ++k, ++slot) ASSERT_EQ(pick[slot], i) << "slot " << slot;
    }
    EXPECT_EQ(slot, keldra::kOrbPickSlots);
  }
}

TEST(OrbPickTable, WeightIsClampedAndInfiniteAtTheCentre) {
  struct Case {
    float radius;
    double d2;
    int32_t w;
  };
  const Case cases[] = {
      {1.0f, 10125.0, 3},  {1.0f, 0.0, 16384},  {1.0f, 2.0, 16384},   {1.0f, 1e-300, 16384},
      {1.0f, 1e30, 1},     {1.0f, 32768.0, 1},  {2.0f, 8.0, 16384},   {2.0f, 9.0, 14563},
      {1e20f, 1.0, 16384}, {0.5f, 1.0, 8192},
  };
  for (const Case& c : cases) EXPECT_EQ(keldra::OrbWeight(c.radius, c.d2), c.w) << c.radius << " " << c.d2;
}

TEST(OrbColourLookup, LevelIsClampedAndHueMaskedAtTheLookup) {
  std::vector<int32_t> table(65536);
  for (int32_t i = 0; i < 65536; ++i) table[i] = i;
  struct Case {
    int32_t hue, level, index;
  };
  const Case cases[] = {{5, 63, 5 * 64 + 63}, {5, 64, 5 * 64 + 63}, {5, -7, 5 * 64},
                        {1030, 10, 6 * 64 + 10}, {-1, 0, 1023 * 64}, {0, INT32_MIN, 0}};
  for (const Case& c : cases) EXPECT_EQ(keldra::CoreStarColour(table.data(), c.hue, c.level), c.index);
}

}  // namespace
