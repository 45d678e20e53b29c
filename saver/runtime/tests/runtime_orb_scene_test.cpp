// Scene length and scene creation: radii, pattern codes, burst velocities
// from a known random table, the forced velocities of orb 0 and orb V, the
// camera's starting control points.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "runtime/camera.h"
#include "runtime/effect_settings.h"
#include "runtime/orb_scene.h"
#include "runtime/random_table.h"
#include "runtime/render_call.h"
#include "runtime/uniform_random.h"
#include "settings/registry_memory.h"

namespace qz {
namespace {

struct FramesCase {
  int32_t cf, cv, co, visits, expected;
};

TEST(SceneFrames, FormulaOnATable) {
  const FramesCase cases[] = {
      {400, 3, 4, 15, 43200},      {1, 1, 1, 1, 5},     {9999, 99, 99, 500, 989930997},
      {1, 2, 2, 1, 7},             {400, 3, 4, 300, 400 * (300 * 7 + 3)},
      {10, 1, 1, 99, 10 * (99 * 2 + 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcSceneFrames(c.cf, c.cv, c.co, c.visits), c.expected) << c.cf << "," << c.cv << "," << c.co;
  }
  int32_t out = -7;
  EXPECT_FALSE(TryCalcSceneFrames(99999, 999, 999, 999, out));  // beyond a Long: a failed statement
  EXPECT_EQ(out, -7);
}

struct TextsCase {
  const char *visits, *cv, *co, *cf;
  bool ok;
  int32_t expected;
};

TEST(SceneFrames, FromTheDialogTexts) {
  const TextsCase cases[] = {
      {"15", "3", "4", "400", true, 43200},
      {"0", "", "0", "", true, 5},             // 0 and empty count as 1
      {"99", "3", "4", "400", true, 400 * (99 * 7 + 3)},  // not narrowed to the orbs there are
      {"500", "200", "200", "20000", true, 9999 * (99 * 198 + 3)},
      {" 2.5", "3x", "4", "10", true, 10 * (2 * 7 + 3)},  // leading numbers, halves to even
      {"1e12", "3", "4", "400", false, -1},    // no Long holds it
  };
  for (const auto& c : cases) {
    int32_t frames = -1;
    EXPECT_EQ(CalcThemeFramesFromTexts(c.visits, c.cv, c.co, c.cf, frames), c.ok) << c.visits;
    EXPECT_EQ(frames, c.expected) << c.visits << " " << c.cv;
  }
}

TEST(SceneFrames, FromTheLoadedSettingsWithTheStoredVisitCount) {
  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
  EffectUser = EffectSettings{};
  EffectUser.ControlFrames = 400;
  EffectUser.ControlVector = 3;
  EffectUser.ControlOrbs = 4;
  EXPECT_EQ(CalcThemeFramesFromSettings(), 400 * (10 * 7 + 3));  // Adv_EffectFPC default 10
  reg.Put(RootKey::CurrentUser, "SOFTWARE\\QORV\\Zavad\\Advanced", "Adv_EffectFPC", kRegTypeSz, std::string("300") + '\0');
  EXPECT_EQ(CalcThemeFramesFromSettings(), 400 * (300 * 7 + 3));
  reg.Put(RootKey::CurrentUser, "SOFTWARE\\QORV\\Zavad\\Advanced", "Adv_EffectFPC", kRegTypeSz, std::string("0") + '\0');
  EffectUser.ControlFrames = 0;  // clamped to 1
  EXPECT_EQ(CalcThemeFramesFromSettings(), 1 * (1 * 7 + 3));
}

// Small settings in user units, clamped and arrays sized, as a run does.
void PrepareRun(int32_t orbs, int32_t pattern, int32_t distType, int32_t visits) {
  EffectUser = EffectSettings{};
  EffectUser.OrbTotal = orbs;
  EffectUser.StarCount = 10;
  EffectUser.OrbBiasCore = 100;
  EffectUser.OrbStarLife = 3000;
  EffectUser.OrbHueWedge = 30;
  EffectUser.OrbRadCoreMul = 100;
  EffectUser.OrbRadiusMax = 400;
  EffectUser.OrbRadiusExp = 30;  // exponent 3
  EffectUser.StarPattern = pattern;
  EffectUser.ColorScheme = 1;
  EffectUser.OrbDistType = distType;
  EffectUser.BurstFrames = 400;
  EffectUser.BurstSpeed = 250;  // 25
  EffectUser.BurstBiasCore = 0;  // r ^ 0 = 1: every orb at the full speed
  EffectUser.VisitUniOrbs = visits;
  EffectUser.HaloRadExp = 140;
  EffectUser.SplineCtrlPts = 4;
  EffectUser.SplineCtrlStp = 400;
  EffectUser.SplineBiasPts = 12;
  EffectUser.ControlVector = 3;
  EffectUser.ControlOrbs = 4;
  EffectUser.ControlFrames = 400;
  ClampEffectSettings();
  FinishEffectClamps(false);
  SizeEffectArrays();
}

// A table whose sequential draws on cursor A give the wanted values: draw k
// returns entry k Xor entry k + 1 of the fresh table.
void LoadDraws(const std::vector<int32_t>& draws) {
  std::vector<int32_t> table(draws.size() + 1, 0);
  for (size_t k = draws.size(); k-- > 0;) table[k] = draws[k] ^ table[k + 1];
  LoadRandomTable(table.data(), table.size());
}

TEST(SceneCreate, RadiiFallWithTheIndex) {
  PrepareRun(10, 0, 0, 3);
  SeedRnd(1);
  CreateOrbScene();
  const double expected[] = {400, 291.6, 204.8, 137.2, 86.4, 50, 25.6, 10.8, 3.2, 0.4};
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(OrbRadius[i], expected[i] + 0.00025, 1e-4) << i;
    EXPECT_EQ(OrbPattern[i], 0);
    EXPECT_FLOAT_EQ(OrbRate[i], static_cast<float>(EffectRun.OrbHueWedge / (1.1 * OrbRadius[i])));
  }
}

TEST(SceneCreate, ClusterOrbsAreTwiceAsLarge) {
  PrepareRun(10, 20, 0, 3);
  EffectUser.ColorScheme = 0;
  ClampEffectSettings();
  FinishEffectClamps(false);
  CreateOrbScene();
  EXPECT_EQ(OrbPattern[0], 64);
  EXPECT_FLOAT_EQ(OrbRadius[0], 800.00025f);
  EXPECT_NEAR(OrbHuePos[0], 2.0, 1e-5);
}

TEST(SceneCreate, VelocitiesFromAKnownTableAndTheForcedOrbs) {
  PrepareRun(10, 0, 11, 3);  // disks in the x-z plane, 3 visits
  // 4 travel paths x 4 control points x 2 draws come first, then per orb:
  // r, u (radius share), u2 (angle).
  std::vector<int32_t> draws(32, 100);
  const int32_t half = 16384, quarter = 8192, threeQuarters = 24576;
  for (int i = 0; i < 10; ++i) {
    draws.push_back(1000);           // r (unused: bias 0)
    draws.push_back(half);           // rho = 0.5 x 25
    draws.push_back(i == 0 ? threeQuarters : (i == 2 ? 0 : quarter));
  }
  LoadDraws(draws);
  CreateOrbScene();

  // Orb 0 was drawn at theta = 3 pi / 2 (z = -12.5) and is turned to +z.
  EXPECT_NEAR(OrbVelX[0], 0, 1e-5);
  EXPECT_FLOAT_EQ(OrbVelZ[0], 12.5f);
  // Orb 1 at theta = pi / 2.
  EXPECT_NEAR(OrbVelX[1], 0, 1e-5);
  EXPECT_FLOAT_EQ(OrbVelZ[1], 12.5f);
  // Orb 2 at theta = 0; orb 3 (= VisitUniOrbs) flies exactly opposite.
  EXPECT_FLOAT_EQ(OrbVelX[2], 12.5f);
  EXPECT_EQ(OrbVelX[3], -OrbVelX[2]);
  EXPECT_EQ(OrbVelY[3], -OrbVelY[2]);
  EXPECT_EQ(OrbVelZ[3], -OrbVelZ[2]);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(OrbVelY[i], 0) << i;  // x-z plane
    EXPECT_NEAR(OrbHuePos[i], 0.5, 1e-6) << i;  // scheme 1: speed / burst speed
    EXPECT_EQ(OrbX[i], 0);
    EXPECT_EQ(OrbZ[i], 0);
  }
  // Every draw was used in order: the cursor stands after the last one.
  EXPECT_EQ(RandomCursorA, 62);
}

TEST(SceneCreate, VisitOneMakesOrbOneFlyOppositeOrbZero) {
  PrepareRun(12, 0, 0, 1);
  SeedRnd(3);
  std::vector<int32_t> draws;
  for (int i = 0; i < 80; ++i) draws.push_back((i * 7919) & 32767);
  LoadDraws(draws);
  CreateOrbScene();
  EXPECT_GE(OrbVelZ[0], 0);
  EXPECT_EQ(OrbVelX[1], -OrbVelX[0]);
  EXPECT_EQ(OrbVelY[1], -OrbVelY[0]);
  EXPECT_EQ(OrbVelZ[1], -OrbVelZ[0]);
}

TEST(SceneCreate, CameraAndSceneStart) {
  PrepareRun(10, 0, 0, 3);
  CameraTargetOrb = 5;
  CameraCtrlCount = 2;
  CameraSegT = 0.7;
  SplineRebuildCounter = 3;
  SceneFrameIndex = 99;
  CameraMatrix[0][1] = 0.5;
  CreateOrbScene();
  EXPECT_EQ(CamCtrlZ[0], -1500);
  EXPECT_EQ(CamCtrlZ[1], -1000);
  EXPECT_EQ(CamCtrlZ[2], -500);
  EXPECT_NEAR(CamCtrlZ[3], -166.667, 1e-3);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(CamCtrlX[j], 0);
    EXPECT_EQ(CamCtrlY[j], 0);
  }
  EXPECT_EQ(CameraTargetOrb, 0);
  EXPECT_EQ(CameraCtrlCount, 0);
  EXPECT_EQ(CameraSegT, 0);
  EXPECT_DOUBLE_EQ(CameraSegStep, 1.0 / 400);
  EXPECT_EQ(SplineRebuildCounter, 0);
  EXPECT_EQ(SceneFrameIndex, 0);
  EXPECT_EQ(SceneFrames, 400 * (7 * 3 + 3));
  EXPECT_EQ(CameraMatrix[0][1], 0);
  EXPECT_EQ(CameraForward[2], 1);
  EXPECT_EQ(TravelPathT, 0);
  EXPECT_EQ(SplinePhase, 0);
  // Travel paths: points on the unit sphere, the last three repeating.
  for (int i = 0; i < EffectRun.SplineCtrlPts; ++i) {
    EXPECT_LE(std::sqrt(SplineX[i] * SplineX[i] + SplineY[i] * SplineY[i] + SplineZ[i] * SplineZ[i]), 1.0001);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SplineX[EffectRun.SplineCtrlPts + i], SplineX[i]);
}

// The uniform generator advanced n times from a seed.
float RndAfter(uint32_t seed, int n) {
  SeedRnd(seed);
  for (int i = 0; i < n; ++i) Rnd();
  return Rnd();
}

struct PatternCase {
  int32_t pattern;
  std::set<int32_t> allowed;
};

TEST(SceneCreate, PatternCodesByStarPattern) {
  const PatternCase cases[] = {
      {7, {7}},
      {13, {13}},
      {14, {3, 4, 5}},
      {15, {8, 9, 10}},
      {16, {3, 4, 5, 8, 9, 10}},
      {17, {0, 3, 4, 5, 8, 9, 10}},
      {18, {32}},
      {19, {0, 32, 3, 4, 5, 8, 9, 10}},
      {20, {64}},
      {21, {128}},
      {22, {256}},
  };
  for (const auto& c : cases) {
    PrepareRun(999, c.pattern, 0, 15);
    SeedRnd(777);
    CreateOrbScene();
    std::set<int32_t> seen(OrbPattern.begin(), OrbPattern.begin() + EffectRun.OrbTotal);
    EXPECT_EQ(seen, c.allowed) << c.pattern;
  }
}

// The mixed patterns orb by orb against the rules read off the generator's
// own sequence: u first, then a, b, c in this order (b gives the star
// lines, c the globe arcs).
int32_t ExpectedPattern(int32_t pattern) {
  auto linesOrArcs = [](float threshold) {
    const float a = Rnd(), b = Rnd(), c = Rnd();
    return a < threshold ? static_cast<int32_t>(std::floor(b * 3.0f)) + 3
                         : static_cast<int32_t>(std::floor(c * 3.0f)) + 8;
  };
  if (pattern == 16) return linesOrArcs(0.3333333f);
  if (pattern == 17) {
    const int k = static_cast<int>(std::floor(Rnd() * 4.0f));
    return (k == 0 || k == 2) ? 0 : linesOrArcs(0.4f);
  }
  const int k = static_cast<int>(std::floor(Rnd() * 8.0f));  // 19
  return k <= 2 ? 0 : k <= 5 ? 32 : linesOrArcs(0.4f);
}

TEST(SceneCreate, MixedPatternsFollowTheDrawsInOrder) {
  for (int32_t pattern : {16, 17, 19}) {
    PrepareRun(999, pattern, 0, 15);
    SeedRnd(2026);
    CreateOrbScene();
    SeedRnd(2026);
    int lines = 0, arcs = 0;
    for (int i = 0; i < EffectRun.OrbTotal; ++i) {
      const int32_t expected = ExpectedPattern(pattern);
      ASSERT_EQ(OrbPattern[i], expected) << pattern << " orb " << i;
      lines += expected >= 3 && expected <= 5;
      arcs += expected >= 8 && expected <= 10;
    }
    EXPECT_GT(lines, 0) << pattern;
    EXPECT_GT(arcs, 0) << pattern;
  }
}

struct BiasCase {
  float storedBias;  // BurstBiasCore as stored (x 0.01)
  int32_t r;         // the draw r, in 1/32768
  double speed;      // BurstSpeed x r ^ bias
};

// The first draw of each orb weights its burst speed: BurstSpeed x r ^ bias;
// the shape's own draws follow it.
TEST(SceneCreate, BurstSpeedWeightedByTheFirstDraw) {
  const BiasCase cases[] = {
      {100, 8192, 25 * 0.25},             // bias 1
      {200, 8192, 25 * 0.0625},           // bias 2: slow orbs more frequent
      {50, 8192, 25 * 0.5},               // bias 0.5
      {0, 0, 25},                         // 0 ^ 0 is 1: the full speed
      {100, 0, 0},                        // r 0: only the 1e-12 is left
  };
  for (const auto& c : cases) {
    PrepareRun(10, 0, 11, 3);  // disks in the x-z plane: r, then rho, theta
    EffectUser.BurstBiasCore = c.storedBias;
    ClampEffectSettings();
    FinishEffectClamps(false);
    std::vector<int32_t> draws(32, 100);  // 4 travel paths x 4 points x 2
    for (int i = 0; i < 10; ++i) {
      draws.push_back(c.r);
      draws.push_back(32767);  // rho: almost the whole radius
      draws.push_back(0);      // theta 0: the point lies on +x
    }
    LoadDraws(draws);
    CreateOrbScene();
    for (int i = 0; i < 10; ++i) {
      if (i == 3) continue;  // orb V flies opposite orb V - 1
      const float radius = static_cast<float>(c.speed + 1e-12);
      EXPECT_EQ(OrbVelX[i], static_cast<float>(32767 / 32768.0 * radius)) << c.storedBias << " orb " << i;
      EXPECT_EQ(OrbVelZ[i], 0) << i;
    }
    EXPECT_EQ(OrbVelX[3], -OrbVelX[2]);
  }
}

TEST(SceneCreate, MixedPatternsDrawAllThreeValues) {
  // Pattern 16 draws a, b, c for every orb; 14 and 15 draw one value.
  const std::pair<int32_t, int> cases[] = {{14, 1}, {15, 1}, {16, 3}, {18, 0}, {5, 0}};
  for (const auto& [pattern, perOrb] : cases) {
    PrepareRun(50, pattern, 0, 15);
    SeedRnd(4242);
    CreateOrbScene();
    const float next = Rnd();
    EXPECT_EQ(next, RndAfter(4242, 50 * perOrb)) << pattern;
  }
}

}  // namespace
}  // namespace qz
