/*
 * Builds each scene of the orb effect. SizeEffectArrays sizes the orb, star and travel-path arrays
 * from the run copy, and CreateOrbScene then resets the camera, seeds the travel paths and works
 * out the scene length. It then starts every orb at the origin with a random burst velocity, a
 * pattern drawn from StarPattern, a radius that shrinks with its index, a hue rate and a hue
 * position. The orb loop only reaches entries the arrays hold, so orbs are set up only after
 * SizeEffectArrays has run.
 */
#include "runtime/orb_scene.h"

#include <cmath>

#include "base/vb.h"
#include "runtime/angles.h"
#include "runtime/camera.h"
#include "runtime/effect_settings.h"
#include "runtime/random_table.h"
#include "runtime/render_call.h"
#include "runtime/uniform_random.h"

namespace qz {

std::vector<float> OrbX, OrbY, OrbZ;
std::vector<float> OrbVelX, OrbVelY, OrbVelZ;
std::vector<float> OrbRadius, OrbHuePos, OrbRate;
std::vector<int32_t> OrbPattern, OrbColor, OrbHue;
std::vector<int32_t> StarInts;
std::vector<float> StarFloats;
float CoreRadiusTable[kRadiusTableSize] = {};
float HaloRadiusTable[kRadiusTableSize] = {};
int32_t HaloLevel = 0;
int32_t FirstFrameFlag = 0;
int32_t SplineRebuildCounter = 0;
int32_t SceneFrames = 0;
int32_t SceneFrameIndex = 0;

namespace {

constexpr float kOneThird = 0.3333333f;
constexpr float kTwoFifths = 0.4f;

template <typename T>
void Resize(std::vector<T>& v, size_t n) {
  v.assign(n, T{});
}

// Turns a highest index into an entry count: last 3 gives 4 entries, and any negative gives none.
size_t Count(int32_t last) { return last < 0 ? 0 : static_cast<size_t>(last) + 1; }

// Int(u * n) for a Single u.
int32_t Floor(float u, float n) { return static_cast<int32_t>(std::floor(u * n)); }

// a, b, c drawn in this order: a star-lines code from b when a is below the
// threshold, otherwise a globe-arcs code from c.
int32_t LinesOrArcs(float threshold) {
  // All three numbers are drawn on every call, whichever branch is taken, so each pattern draw
  // advances the random sequence by the same three steps.
  const float a = Rnd();
  const float b = Rnd();
  const float c = Rnd();
  return a < threshold ? Floor(b, 3) + 3 : Floor(c, 3) + 8;
}

// For codes 19 and 17, k picks the mix. With 19, k 0..2 (3 in 8) gives shape 0, k 3..5 (3 in 8)
// gives a spline, and k 6..7 goes to lines or arcs. With 17, k 0 or 2 gives shape 0.
int32_t DrawPattern(int32_t starPattern) {
  switch (starPattern) {
    case 14:
      return Floor(Rnd(), 3) + 3;
    case 15:
      return Floor(Rnd(), 3) + 8;
    case 16:
      return LinesOrArcs(kOneThird);
    case 17: {
      const int32_t k = Floor(Rnd(), 4);
      return (k == 0 || k == 2) ? 0 : LinesOrArcs(kTwoFifths);
    }
    case 18:
      return kPatternSpline;
    case 19: {
      const int32_t k = Floor(Rnd(), 8);
      if (k <= 2) return 0;
      if (k <= 5) return kPatternSpline;
      return LinesOrArcs(kTwoFifths);
    }
    case 20:
      return kPatternCluster;
    case 21:
      return kPatternSpiral;
    case 22:
      return kPatternChaos;
    default:
      return starPattern;  // 0..13: the shape itself
  }
}

// Checks only OrbX. The other orb arrays are safe to index because SizeEffectArrays gives them all
// the same count.
bool HasOrb(int32_t i) { return i >= 0 && static_cast<size_t>(i) < OrbX.size(); }

}  // namespace

void SizeEffectArrays() {
  const size_t orbs = Count(EffectRun.OrbTotal);
  // Count(OrbTotal) makes OrbTotal + 1 entries, one more than the orbs in use.
  for (auto* v : {&OrbX, &OrbY, &OrbZ, &OrbVelX, &OrbVelY, &OrbVelZ, &OrbRadius, &OrbHuePos, &OrbRate}) Resize(*v, orbs);
  for (auto* v : {&OrbPattern, &OrbColor, &OrbHue}) Resize(*v, orbs);
  Resize(StarInts, Count(EffectRun.StarCount * 4));
  Resize(StarFloats, Count(EffectRun.StarCount * 8));
  const size_t paths = Count(EffectRun.SplineCtrlPts + 2);
  for (auto* v : {&PathCtrlX, &PathCtrlY, &PathCtrlZ}) Resize(*v, paths);
  for (auto* v : {&SplineX, &SplineY, &SplineZ}) Resize(*v, paths);
}

float CalcOrbHuePosition(int32_t i) {
  if (!HasOrb(i)) return 0;
  const double vx = OrbVelX[i], vy = OrbVelY[i], vz = OrbVelZ[i];
  switch (EffectRun.ColorScheme) {
    case 0:
      // The added 0.00025 keeps the divisor above zero when OrbRadiusMax is 0.
      return static_cast<float>(OrbRadius[i] / (static_cast<double>(EffectRun.OrbRadiusMax) + 0.00025));
    case 1:
      return static_cast<float>(std::sqrt(vx * vx + vy * vy + vz * vz) / EffectRun.BurstSpeed);
    case 2:
      return static_cast<float>((vx + vy + vz) / EffectRun.BurstSpeed);
    default:
      return 0;
  }
}

void CreateOrbScene() {
  CameraTargetOrb = 0;
  CameraCtrlCount = 0;
  CameraSegFrame = 0;
  CameraSegT = 0;
  // A ControlFrames of 0 gives a step of 0 rather than a division by zero.
  CameraSegStep = EffectRun.ControlFrames == 0 ? 0.0 : 1.0 / EffectRun.ControlFrames;
  SplineRebuildCounter = 0;

  InitTravelPaths(EffectRun.SplineCtrlPts, TravelPathT, SplinePhase, 2.0f, 0.0f, SplineX, SplineY, SplineZ, PathCtrlX,
                  PathCtrlY, PathCtrlZ);

  int32_t frames;
  // When the calculation fails, SceneFrames keeps the length of the previous scene.
  if (TryCalcSceneFrames(EffectRun.ControlFrames, EffectRun.ControlVector, EffectRun.ControlOrbs, EffectRun.VisitUniOrbs, frames)) SceneFrames = frames;
  SceneFrameIndex = 0;

  CameraForward[0] = 0;
  CameraForward[1] = 0;
  CameraForward[2] = 1;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) CameraMatrix[r][c] = r == c ? 1.0 : 0.0;

  for (int32_t i = 0; i < EffectRun.OrbTotal && HasOrb(i); ++i) {
    OrbX[i] = 0;
    OrbY[i] = 0;
    OrbZ[i] = 0;
    const double r = NextRandomUnit();
    // A bias above 1 pulls speeds toward zero: with r 0.5, bias 2 and BurstSpeed 100 the speed is
    // 25. The 1e-12 keeps every speed above zero.
    const double speed = static_cast<double>(EffectRun.BurstSpeed) * std::pow(r, static_cast<double>(EffectRun.BurstBiasCore)) + 1e-12;
    RandomShapePoint(OrbVelX[i], OrbVelY[i], OrbVelZ[i], static_cast<float>(speed), EffectRun.OrbDistType);
    OrbPattern[i] = DrawPattern(EffectRun.StarPattern);
    const double m = OrbPattern[i] == kPatternCluster ? 2.0 : 1.0;
    // The share falls with the index: with OrbTotal 4, orbs 0..3 get 1, 0.75, 0.5 and 0.25.
    const double share = static_cast<double>(EffectRun.OrbTotal - i) / EffectRun.OrbTotal;
    OrbRadius[i] = static_cast<float>(m * EffectRun.OrbRadiusMax * std::pow(share, static_cast<double>(EffectRun.OrbRadiusExp)) + 0.00025);
    // A larger radius gives a slower hue rate.
    OrbRate[i] = static_cast<float>(EffectRun.OrbHueWedge / ((1.0 + EffectRun.OrbRadCoreMul) * static_cast<double>(OrbRadius[i])));
    OrbHuePos[i] = CalcOrbHuePosition(i);
  }

  // The first orb, which the camera visits first, moves away from the
  // camera's starting side.
  if (HasOrb(0)) {
    OrbVelZ[0] = std::fabs(OrbVelZ[0]);
    // The hue position is worked out again because schemes 1 and 2 read the velocity that was just
    // changed.
    OrbHuePos[0] = CalcOrbHuePosition(0);
  }
  // The orb after the last visited one flies opposite to it.
  const int32_t v = EffectRun.VisitUniOrbs;
  // Needs v of at least 1, with v still inside the arrays.
  if (HasOrb(v) && HasOrb(v - 1)) {
    OrbVelX[v] = -OrbVelX[v - 1];
    OrbVelY[v] = -OrbVelY[v - 1];
    OrbVelZ[v] = -OrbVelZ[v - 1];
    OrbHuePos[v] = CalcOrbHuePosition(v);
  }

  static constexpr float kStartZ[3] = {-1500.0f, -1000.0f, -500.0f};
  for (int j = 0; j < 3; ++j) {
    CamCtrlX[j] = 0;
    CamCtrlY[j] = 0;
    CamCtrlZ[j] = kStartZ[j];
  }
  CameraPrevOrb[0] = CameraPrevOrb[1] = CameraPrevOrb[2] = 0;

  // With ControlVector 1, cos(pi/2) is 0, so s is 0.5.
  const double s = (1.0 - std::cos(kPi / (EffectRun.ControlVector + 1))) * 0.5;
  const double ox = HasOrb(0) ? OrbX[0] : 0.0, oy = HasOrb(0) ? OrbY[0] : 0.0, oz = HasOrb(0) ? OrbZ[0] : 0.0;
  // Each orb was reset to the origin, so this averages the previous orb (0) and control point 2.
  // The z value is -500 / 3, about -166.7.
  CamCtrlX[3] = static_cast<float>((CameraPrevOrb[0] + static_cast<double>(CamCtrlX[2]) + s * ox) * 0.3333333333333);
  CamCtrlY[3] = static_cast<float>((CameraPrevOrb[1] + static_cast<double>(CamCtrlY[2]) + s * oy) * 0.3333333333333);
  CamCtrlZ[3] = static_cast<float>((CameraPrevOrb[2] + static_cast<double>(CamCtrlZ[2]) + s * oz) * 0.3333333333333);
}

}  // namespace qz
