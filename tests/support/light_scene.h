// A light-effect scene made ready to render without the frame loop, as a
// run prepares it: a theme's settings (counts optionally overridden),
// clamped, arrays sized, radius tables, both random tables, the scene,
// the burst played some frames ahead, the first hue step and the orbs'
// colours. For tests and benchmarks of the frame steps that follow the
// render.
#pragma once

#include <cstdint>

#include "runtime/camera.h"
#include "runtime/effect_settings.h"
#include "runtime/frame_loop.h"
#include "runtime/globals.h"
#include "runtime/hue_cone.h"
#include "runtime/hue_wheel.h"
#include "runtime/keldra_binding.h"
#include "runtime/orb_scene.h"
#include "runtime/random_table.h"
#include "runtime/uniform_random.h"

namespace qz::test {

struct LightScene {
  double wheel = 0, phase = 0;  // the hue step's wheel index and phase
  int32_t wedge = 0;

  // orbs / stars 0 keep the theme's own counts (stars as stored: the run has
  // ten times as many).
  bool Prepare(int32_t theme, int32_t orbs, int32_t stars, int32_t burstFrames, uint32_t seed) {
    PerfMult = 1;
    LoadEffectSettings(theme, 1.0f);
    if (orbs > 0) EffectUser.OrbTotal = orbs;
    if (stars > 0) EffectUser.StarCount = stars;
    ClampEffectSettings();
    FinishEffectClamps(false);
    SizeEffectArrays();
    BuildRadiusTables();
    // The library's own random table, as every run fills it.
    if (!lib::InitRandomArray()) return false;
    InitRandomTableFromSeed(seed);
    SeedRnd(seed);
    CreateOrbScene();
    for (int32_t i = 0; i < EffectRun.OrbTotal; ++i) {
      OrbX[i] += static_cast<float>(burstFrames) * OrbVelX[i];
      OrbY[i] += static_cast<float>(burstFrames) * OrbVelY[i];
      OrbZ[i] += static_cast<float>(burstFrames) * OrbVelZ[i];
    }
    FirstFrameFlag = 1;
    wheel = HWC_StartAng, phase = 0;
    AdvanceHueWheel(wheel, phase, wedge, false, true);
    for (int32_t i = 0; i < EffectRun.OrbTotal; ++i) {
      OrbHue[i] = static_cast<int32_t>(wheel + i * 37) & 1023;
      OrbColor[i] = HueConeTable[OrbHue[i] * 64 + 40];
    }
    HaloLevel = EffectRun.HaloPercent;
    return true;
  }

  // The render of one frame: camera and stars, then the camera moves on.
  void Render() {
    MoveCameraAndRender();
    AdvanceCameraPath();
  }
  // The hue step of the next frame.
  void HueStep() { AdvanceHueWheel(wheel, phase, wedge, false, false); }
};

}  // namespace qz::test
