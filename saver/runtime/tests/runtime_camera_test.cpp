// Camera flight and travel paths: the curve and rotation helpers, the
// starting position, the approach and swing control points, the degenerate
// directions that must not poison the matrix, and a property test over many
// random scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "runtime/camera.h"
#include "runtime/effect_settings.h"
#include "runtime/orb_scene.h"
#include "runtime/random_table.h"
#include "runtime/uniform_random.h"

namespace qz {
namespace {

constexpr double kPi = 3.14159265358979;

TEST(SceneCamera, RotateAboutAxisExamples) {
  double x = 1, y = 0, z = 0;
  RotateAboutAxis(x, y, z, 0, 0, 1, kPi / 2);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  EXPECT_NEAR(z, 0, 1e-12);
  x = 0, y = 0, z = 1;
  RotateAboutAxis(x, y, z, 1, 0, 1, kPi);  // the axis is normalised inside
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_NEAR(z, 0, 1e-12);
  x = 3, y = 0, z = 0;
  RotateAboutAxis(x, y, z, 0, 1, 0, 0);  // the result is normalised
  EXPECT_DOUBLE_EQ(x, 1);
}

TEST(SceneCamera, RotateAboutAxisWithoutAxisLeavesTheVector) {
  double x = 0.6, y = 0.8, z = 0;
  RotateAboutAxis(x, y, z, 0, 0, 0, 1.0);
  EXPECT_EQ(x, 0.6);
  EXPECT_EQ(y, 0.8);
  EXPECT_EQ(z, 0);
  x = 0, y = 0, z = 0;
  RotateAboutAxis(x, y, z, 0, 0, 1, 1.0);  // nothing to normalise
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(std::isnan(y));
}

TEST(SceneCamera, AngleBetweenVectorsExamples) {
  EXPECT_DOUBLE_EQ(AngleBetweenVectors(1, 0, 0, 0, 1, 0), 1.570796326794895);
  EXPECT_EQ(AngleBetweenVectors(1, 0, 0, 2, 0, 0), 0);
  EXPECT_NEAR(AngleBetweenVectors(1, 0, 0, -1, 0, 0), kPi - 0.000001, 1e-9);
  // Without a length there is no angle (and no invalid number).
  EXPECT_EQ(AngleBetweenVectors(0, 0, 0, 1, 0, 0), 0);
  EXPECT_EQ(AngleBetweenVectors(1, 2, 3, 0, 0, 0), 0);
}

TEST(SceneCamera, CurveFormulas) {
  const float z[4] = {-1500, -1000, -500, -166.66667f};
  const float zero[4] = {0, 0, 0, 0};
  double x, y, zz;
  EvaluateBSpline(x, y, zz, 0, 0, zero, zero, z);
  EXPECT_NEAR(zz, -1000, 1e-9);
  EvaluateBSpline(x, y, zz, 1, 0, zero, zero, z);
  EXPECT_NEAR(zz, (-1000 + 4 * -500 + -166.66667) / 6, 1e-4);
  const float b[4] = {0, 1, 2, 3};
  float bx, by, bz;
  EvaluateBezier(bx, by, bz, 0.5, b, zero, zero);
  EXPECT_FLOAT_EQ(bx, 1.5f);
  EvaluateBezier(bx, by, bz, 1, b, zero, zero);
  EXPECT_FLOAT_EQ(bx, 3);
}

// A run of small settings, clamped and sized, with the scene created.
void StartScene(int32_t orbs, int32_t cv, int32_t co, int32_t frames, int32_t roll) {
  EffectUser = EffectSettings{};
  EffectUser.OrbTotal = orbs;
  EffectUser.StarCount = 10;
  EffectUser.OrbRadiusMax = 400;
  EffectUser.OrbRadiusExp = 30;
  EffectUser.BurstFrames = 400;
  EffectUser.BurstSpeed = 250;
  EffectUser.BurstBiasCore = 50;
  EffectUser.VisitUniOrbs = 15;
  EffectUser.HaloRadExp = 140;
  EffectUser.SplineCtrlPts = 16;
  EffectUser.SplineCtrlStp = 400;
  EffectUser.SplineBiasPts = 12;
  EffectUser.SplineBiasSpd = 10;
  EffectUser.ControlVector = cv;
  EffectUser.ControlOrbs = co;
  EffectUser.ControlFrames = frames;
  EffectUser.TravelZRotAng = roll;
  ClampEffectSettings();
  FinishEffectClamps(false);
  SizeEffectArrays();
  InitRandomTableFromSeed(99);
  SeedRnd(99);
  CreateOrbScene();
}

TEST(SceneCamera, StartsOnTheZAxisLookingForward) {
  StartScene(10, 3, 4, 400, 0);
  float x, y, z;
  MoveCamera(x, y, z);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_NEAR(z, -1000, 1e-3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(CameraMatrix[r][c], r == c ? 1.0 : 0.0);
  EXPECT_EQ(CameraForward[2], 1);
}

TEST(SceneCamera, ApproachAndSwingControlPoints) {
  StartScene(10, 3, 4, 1, 0);  // one frame per control point
  for (int i = 0; i < 10; ++i) OrbX[i] = OrbY[i] = OrbZ[i] = 0;
  OrbX[0] = 100;                // target T
  OrbY[1] = 100;                // the orb after it, N
  // Approach: s = 0.14645, 0.5, 0.85355 of the way from R = origin to T.
  const double approach[] = {0.1464466, 0.5, 0.8535534};
  for (double s : approach) {
    AdvanceCameraPath();
    EXPECT_NEAR(CamCtrlX[3], 100 * s, 1e-4);
    EXPECT_NEAR(CamCtrlY[3], 0, 1e-4);
  }
  // Swing: the Bezier points at t = 0.2, 0.4, 0.6, 0.8 of B0..B3.
  const double s = 0.8535534, s2 = s + (1 - s) * 0.75;
  const float bx[4] = {float(100 * s), float(100 * s2), float(100 * s2), float(100 * s)};
  const float by[4] = {0, 0, float(100 + (0 - 100) * s2), float(100 + (0 - 100) * s)};
  const float bz[4] = {0, 0, 0, 0};
  for (int k = 1; k <= 4; ++k) {
    AdvanceCameraPath();
    float ex, ey, ez;
    EvaluateBezier(ex, ey, ez, k / 5.0, bx, by, bz);
    EXPECT_NEAR(CamCtrlX[3], ex, 1e-3) << k;
    EXPECT_NEAR(CamCtrlY[3], ey, 1e-3) << k;
  }
  // After CV + CO points the camera heads for the next orb.
  EXPECT_EQ(CameraTargetOrb, 1);
  EXPECT_EQ(CameraCtrlCount, 0);
  EXPECT_EQ(CameraPrevOrb[0], 100);
  EXPECT_EQ(SceneFrameIndex, 7);
}

TEST(SceneCamera, SegmentsChangeEveryControlFramesFrames) {
  StartScene(10, 3, 4, 5, 0);
  const float before = CamCtrlZ[3];
  for (int i = 0; i < 4; ++i) AdvanceCameraPath();
  EXPECT_EQ(CamCtrlZ[3], before);
  EXPECT_DOUBLE_EQ(CameraSegT, 4 * 0.2);
  AdvanceCameraPath();
  EXPECT_EQ(CamCtrlZ[2], before);  // shifted down
  EXPECT_EQ(CameraSegT, 0);
  EXPECT_EQ(CameraSegFrame, 0);
}

TEST(SceneCamera, TravelPathsStepAndPhaseWraps) {
  StartScene(10, 3, 4, 400, 0);
  EffectRun.SplineCtrlStp = 5;  // a new control point every 5 frames
  const float p1 = PathCtrlX[0][1], p3 = PathCtrlX[0][3];
  for (int i = 0; i < 4; ++i) AdvanceCameraPath();
  EXPECT_NE(PathCtrlX[0][0], p1);
  AdvanceCameraPath();
  EXPECT_EQ(PathCtrlX[0][0], p1);
  EXPECT_EQ(PathCtrlX[0][2], p3);
  EXPECT_EQ(TravelPathT, 0);
  // Every path point is its B-spline at t; the last three repeat the first.
  float x, y, z;
  EvaluateBSplineRow(x, y, z, TravelPathT, 7, PathCtrlX, PathCtrlY, PathCtrlZ);
  EXPECT_EQ(SplineX[7], x);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SplineX[16 + i], SplineX[i]);
  // SplineCtrlStp 0: the paths stand still.
  EffectRun.SplineCtrlStp = 0;
  const float still = SplineZ[3];
  for (int i = 0; i < 10; ++i) AdvanceCameraPath();
  EXPECT_EQ(SplineZ[3], still);
  // SplineBiasSpd 0.001: the phase wraps back below 1 about every 1,000
  // frames (the Single sum of 0.001 steps).
  SplinePhase = 0;
  int firstWrap = 0;
  for (int i = 1; i <= 1100 && firstWrap == 0; ++i) {
    const float before = SplinePhase;
    AdvanceCameraPath();
    ASSERT_LT(SplinePhase, 1);
    if (SplinePhase < before) firstWrap = i;
  }
  EXPECT_GE(firstWrap, 999);
  EXPECT_LE(firstWrap, 1002);
}

TEST(SceneCamera, StandingCameraKeepsItsOrientation) {
  StartScene(10, 3, 4, 400, 0);
  for (int j = 0; j < 4; ++j) CamCtrlX[j] = CamCtrlY[j] = CamCtrlZ[j] = 5;
  CameraForward[0] = 0.6, CameraForward[1] = 0, CameraForward[2] = 0.8;
  float x, y, z;
  MoveCamera(x, y, z);
  EXPECT_EQ(CameraForward[0], 0.6);
  EXPECT_EQ(CameraForward[2], 0.8);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(CameraMatrix[r][c], r == c ? 1.0 : 0.0);
  EXPECT_EQ(x, 5);
}

TEST(SceneCamera, ExactReversalTurnsAboutTheUpAxis) {
  StartScene(10, 3, 4, 400, 0);
  const float z[4] = {1500, 1000, 500, 0};  // travelling towards -z
  for (int j = 0; j < 4; ++j) CamCtrlX[j] = CamCtrlY[j] = 0, CamCtrlZ[j] = z[j];
  float px, py, pz;
  MoveCamera(px, py, pz);
  EXPECT_EQ(CameraForward[2], -1);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(std::isfinite(CameraMatrix[r][c]));
  EXPECT_NEAR(CameraMatrix[2][2], -1, 1e-9);  // now looking along -z
  EXPECT_NEAR(CameraMatrix[1][1], 1, 1e-9);   // up unchanged
  EXPECT_NEAR(CameraMatrix[0][0], -1, 1e-9);  // right flipped
}

TEST(SceneCamera, SmallTurnsAccumulate) {
  StartScene(10, 3, 4, 400, 0);
  // A direction 1e-6 radians off +z: the camera does not turn yet.
  const double e = 1e-6;
  for (int j = 0; j < 4; ++j) CamCtrlX[j] = static_cast<float>(j * 1000 * e), CamCtrlY[j] = 0, CamCtrlZ[j] = j * 1000.0f;
  float x, y, z;
  MoveCamera(x, y, z);
  EXPECT_EQ(CameraForward[2], 1);
  EXPECT_EQ(CameraMatrix[2][2], 1);
}

TEST(SceneCamera, RollTurnsRightAndUpAboutForward) {
  StartScene(10, 3, 4, 400, 9999);  // 9.999 degrees x 0.001 per frame
  float x, y, z;
  MoveCamera(x, y, z);
  const double a = 9999 * 0.001 * 0.017453292519943278;
  EXPECT_NEAR(CameraMatrix[0][0], std::cos(a), 1e-6);
  EXPECT_NEAR(CameraMatrix[0][1], std::sin(a), 1e-6);
  EXPECT_NEAR(CameraMatrix[1][0], -std::sin(a), 1e-6);
  EXPECT_NEAR(CameraMatrix[2][2], 1, 1e-12);
}

double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Many scenes of random settings, flown frame by frame with the orbs
// bursting out and collapsing: the basis stays finite and orthonormal.
TEST(SceneCamera, FlightStaysFiniteAndOrthonormal) {
  std::mt19937 rng(20261216);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int scene = 0; scene < 40; ++scene) {
    EffectUser = EffectSettings{};
    EffectUser.OrbTotal = pick(0, 60);
    EffectUser.StarCount = 10;
    EffectUser.OrbRadiusMax = static_cast<float>(pick(1, 9999));
    EffectUser.OrbRadiusExp = static_cast<float>(pick(0, 100));
    EffectUser.OrbDistType = pick(0, 13);
    EffectUser.StarPattern = pick(0, 22);
    EffectUser.BurstFrames = pick(1, 60);
    EffectUser.BurstSpeed = static_cast<float>(pick(0, 9999));
    EffectUser.BurstBiasCore = static_cast<float>(pick(0, 300));
    EffectUser.VisitUniOrbs = pick(1, 99);
    EffectUser.SplineCtrlPts = pick(4, 99);
    EffectUser.SplineCtrlStp = pick(0, 50);
    EffectUser.SplineBiasSpd = static_cast<float>(pick(0, 9999));
    EffectUser.ControlVector = pick(1, 6);
    EffectUser.ControlOrbs = pick(1, 6);
    EffectUser.ControlFrames = pick(1, 40);
    EffectUser.TravelZRotAng = static_cast<float>(pick(0, 9999));
    ClampEffectSettings();
    FinishEffectClamps(pick(0, 1) == 1);
    SizeEffectArrays();
    InitRandomTableFromSeed(static_cast<uint32_t>(scene + 1));
    SeedRnd(static_cast<uint32_t>(scene + 7));
    CreateOrbScene();

    const int frames = 3000;
    int step = 0;
    for (int f = 0; f < frames; ++f) {
      float x, y, z;
      MoveCamera(x, y, z);
      ASSERT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) << scene << " " << f;
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) ASSERT_TRUE(std::isfinite(CameraMatrix[r][c])) << scene << " " << f;
        ASSERT_NEAR(Dot(CameraMatrix[r], CameraMatrix[r]), 1, 1e-6) << scene << " " << f;
      }
      ASSERT_NEAR(Dot(CameraMatrix[0], CameraMatrix[1]), 0, 1e-6) << scene << " " << f;
      ASSERT_NEAR(Dot(CameraMatrix[1], CameraMatrix[2]), 0, 1e-6) << scene << " " << f;
      ASSERT_NEAR(Dot(CameraMatrix[0], CameraMatrix[2]), 0, 1e-6) << scene << " " << f;
      ASSERT_NEAR(Dot(CameraForward, CameraForward), 1, 1e-9);
      AdvanceCameraPath();
      // Burst out, hold, collapse, as the frame loop moves the orbs.
      const bool out = f < EffectRun.BurstFrames;
      const bool back = f >= frames - EffectRun.BurstFrames;
      if (out || back) {
        if (back) --step;
        const float c = static_cast<float>(std::cos(step * 1.570796326794895 / EffectRun.BurstFrames));
        for (int i = 0; i < EffectRun.OrbTotal; ++i) {
          const float sgn = out ? 1.0f : -1.0f;
          OrbX[i] += sgn * c * OrbVelX[i];
          OrbY[i] += sgn * c * OrbVelY[i];
          OrbZ[i] += sgn * c * OrbVelZ[i];
        }
        if (out) ++step;
      }
      for (size_t i = 0; i < SplineX.size(); ++i) ASSERT_TRUE(std::isfinite(SplineX[i]));
    }
  }
}

}  // namespace
}  // namespace qz
