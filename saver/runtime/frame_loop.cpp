#include "runtime/frame_loop.h"

#include <cfloat>
#include <cmath>

#include "base/vb.h"
#include "runtime/blend_present.h"
#include "runtime/camera.h"
#include "runtime/effect_settings.h"
#include "runtime/frame_pacing.h"
#include "runtime/globals.h"
#include "runtime/hue_cone.h"
#include "runtime/hue_wheel.h"
#include "runtime/keldra_binding.h"
#include "runtime/orb_scene.h"
#include "runtime/perf_stats.h"
#include "runtime/video_frame.h"
#include "settings/cycle_ranges.h"
#include "settings/helpers.h"
#include "settings/registry.h"

namespace qz {

int16_t VideoCycleThemes = 0;

namespace {

const DidorRunState* g_activeRun = nullptr;
int32_t g_runsOnStack = 0;

// Publishes a run as the innermost one for as long as it plays.
class ActiveRunScope {
 public:
  explicit ActiveRunScope(const DidorRunState& run) : previous_(g_activeRun) {
    g_activeRun = &run;
    ++g_runsOnStack;
  }
  ~ActiveRunScope() {
    g_activeRun = previous_;
    --g_runsOnStack;
  }
  ActiveRunScope(const ActiveRunScope&) = delete;
  ActiveRunScope& operator=(const ActiveRunScope&) = delete;

 private:
  const DidorRunState* previous_;
};

constexpr double kHalfPi = 1.570796326794895;

// One cycled property: its slot, the member it drives (a Single, or a Long
// set through CLng) and the Single scale from the slot's user unit to the
// engine unit. In the order the slots are evaluated.
struct CycledProperty {
  int32_t slot;
  float EffectSettings::*single;
  int32_t EffectSettings::*whole;
  float scale;
};

constexpr CycledProperty kCycled[] = {
    {0, &EffectSettings::OrbStarLife, nullptr, 0.0001f},
    {2, &EffectSettings::OrbStarVeloc, nullptr, 0.00001f},
    {3, &EffectSettings::OrbRadCoreMul, nullptr, 0.001f},
    {4, nullptr, &EffectSettings::HaloPercent, 327.68f},  // 0.01 x 32768
    {6, nullptr, &EffectSettings::HaloHueOff, 2.8444445f},
    {7, &EffectSettings::HaloVelocity, nullptr, 0.00001f},
    {8, &EffectSettings::SplineBiasExp, nullptr, 0.0001f},
    {9, &EffectSettings::SplineBiasSpd, nullptr, 0.0001f},
    {10, &EffectSettings::TravelZRotAng, nullptr, static_cast<float>(0.001 * kRadiansPerDegree)},
    {11, nullptr, &EffectSettings::BlendMul, 1.0f},
};

// Every used orb that has its array entries.
int32_t OrbsInArrays() {
  const int32_t sized = static_cast<int32_t>(OrbX.size());
  return EffectRun.OrbTotal < sized ? EffectRun.OrbTotal : sized;
}

// position += sign x c x velocity for every orb (Single arithmetic).
void MoveOrbs(float c, float sign) {
  const int32_t n = OrbsInArrays();
  for (int32_t i = 0; i < n; ++i) {
    OrbX[i] += sign * (c * OrbVelX[i]);
    OrbY[i] += sign * (c * OrbVelY[i]);
    OrbZ[i] += sign * (c * OrbVelZ[i]);
  }
}

float BurstFactor(int32_t step, int32_t burstFrames) {
  return static_cast<float>(std::cos(step * kHalfPi / burstFrames));
}

}  // namespace

const DidorRunState* ActiveDidorRun() { return g_activeRun; }

int32_t DidorRunsOnStack() { return g_runsOnStack; }

bool PlaysOneScene() {
  const bool cycling = GetZavadLong("Advanced", "Adv_ZaviCycle", 1) != 0 && (RunMode == 1 || RunMode == 2);
  // The preview host shows none of its forms: no active form, no recording.
  const bool recording = VideoRecorder != nullptr && VideoRecorder->IsActiveForm() && VideoCycleThemes != 0;
  return cycling || recording;
}

void RunDidorEffect(bool redrawHuePictures) {
  DidorRunState run;
  const ActiveRunScope active(run);

  // The run: the loaded settings clamped and scaled afresh, the arrays sized,
  // the library's random table refilled, the last clamps, the radius tables.
  ClampEffectSettings();
  SizeEffectArrays();
  StarCountLogged = EffectRun.StarCount;
  FirstFrameFlag = 1;
  lib::InitRandomArray();
  run.oneScene = PlaysOneScene();
  FinishEffectClamps(run.oneScene);
  BuildRadiusTables();

  while (!G_bCancel) {
    CreateOrbScene();
    int32_t half;
    // The burst and the collapse fit into the scene; the narrowing stays
    // for the later scenes of the run.
    if (vb::CLng(SceneFrames / 2.0, half)) EffectRun.BurstFrames = ClampLong(EffectRun.BurstFrames, 1, half);
    run.wheelIndex = HWC_StartAng;
    run.phase = 0;
    run.burstState = kBurstOut;
    run.burstStep = 0;
    run.firstFrame = true;
    while (PlayDidorFrame(run, redrawHuePictures)) {
    }
    if (!G_bCancel) VideoSceneEnded();
    if (run.oneScene) return;
  }
}

bool PlayDidorFrame(DidorRunState& run, bool redrawHuePictures) {
  FrameStartTick = PacingTickCount();
  if (EffectRun.DidorCycleProps) ApplyCycledProperties(run.phase);
  AdvanceHueWheel(run.wheelIndex, run.phase, run.wedge, redrawHuePictures, run.firstFrame);
  run.firstFrame = false;
  ColourOrbs(run);
  SetHaloLevel(run);
  MoveCameraAndRender();
  zDX8_BlendBlit_Surface(-1, -1);
  // Input, stop buttons and the preview's host run here.
  if (WaitFrameAndCheckPreview()) return false;
  if (RunMode == 2) PreviewWarmupPause();
  AdvanceCameraPath();
  return !AdvanceBurst(run);
}

bool TryCyclePropValue(int32_t slot, double t, float scale, float& out) {
  if (slot < 0 || slot >= kCycleSlotCount || PropCycleFra[slot] == 0) return false;
  const float lo = PropCycleMin[slot];
  const float hi = PropCycleMax[slot];
  // The middle and the half range are Singles; the swing is a double.
  const float middle = (lo + hi) / 2;
  const float half = (hi - lo) / 2;
  const double v = static_cast<double>(scale) * (middle + half * std::sin(t / PropCycleFra[slot]));
  if (!(std::fabs(v) <= FLT_MAX)) return false;
  out = static_cast<float>(v);
  return true;
}

float CyclePropValue(int32_t slot, double t, float scale) {
  float v = 0;
  TryCyclePropValue(slot, t, scale, v);
  return v;
}

void ApplyCycledProperties(double t) {
  for (const CycledProperty& p : kCycled) {
    float v;
    if (!TryCyclePropValue(p.slot, t, p.scale, v)) continue;
    if (p.single) {
      EffectRun.*p.single = v;
    } else {
      int32_t whole;
      if (vb::CLng(v, whole)) EffectRun.*p.whole = whole;
    }
  }
}

void BuildRadiusTables() {
  const double coreExp = EffectRun.OrbBiasCore;
  const double haloExp = 1.0 / EffectRun.HaloRadExp;
  const double haloMul = EffectRun.HaloRadMul;
  double x = 0;
  for (int32_t i = 0; i < kRadiusTableSize; ++i) {
    x += 1.0 / 4096;
    CoreRadiusTable[i] = static_cast<float>(std::pow(x, coreExp) + 1e-12);
    HaloRadiusTable[i] = static_cast<float>(std::pow(1 - x, haloExp) * haloMul + 1e-12);
  }
}

void ColourOrbs(const DidorRunState& run) {
  const int32_t n = OrbsInArrays();
  for (int32_t i = 0; i < n; ++i) {
    int32_t hue;
    if (vb::CLng(vb::Fix(static_cast<double>(OrbHuePos[i]) * run.wedge * 0.5 + run.wheelIndex), hue)) {
      OrbHue[i] = hue & 1023;  // negative hues wrap onto the wheel
    }
    const int64_t at = static_cast<int64_t>((OrbHue[i] + static_cast<int64_t>(EffectRun.HaloHueOff)) & 1023) * 64 +
                       EffectRun.HaloBright;
    if (at >= 0 && at < kHueConeTableSize) OrbColor[i] = HueConeTable[at];
  }
}

void SetHaloLevel(const DidorRunState& run) {
  if (run.burstState == kBurstHold) {
    HaloLevel = EffectRun.HaloPercent;
    return;
  }
  const double share = static_cast<double>(run.burstStep) / EffectRun.BurstFrames;
  int32_t level;
  if (vb::CLng(EffectRun.HaloPercent * share, level)) HaloLevel = level;
}

bool AdvanceBurst(DidorRunState& run) {
  const int32_t bf = EffectRun.BurstFrames;
  switch (run.burstState) {
    case kBurstOut:
      MoveOrbs(BurstFactor(run.burstStep, bf), 1.0f);
      run.burstStep += 1;
      run.burstState = run.burstStep == bf ? kBurstHold : kBurstOut;
      return false;
    case kBurstHold:
      if (static_cast<int64_t>(SceneFrameIndex) >= static_cast<int64_t>(SceneFrames) - bf) run.burstState = kBurstCollapse;
      return false;
    case kBurstCollapse:
      // The displacements of the burst taken back in the reverse order.
      run.burstStep -= 1;
      MoveOrbs(BurstFactor(run.burstStep, bf), -1.0f);
      return run.burstStep == 0;
    default:
      return false;
  }
}

}  // namespace qz
