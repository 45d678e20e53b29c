#include "runtime/render_call.h"

#include <limits>

#include "base/vb.h"
#include "runtime/camera.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/keldra_binding.h"
#include "runtime/orb_scene.h"
#include "settings/catalogue.h"
#include "settings/helpers.h"
#include "settings/registry.h"

namespace qz {

bool TryCalcSceneFrames(int32_t controlFrames, int32_t controlVector, int32_t controlOrbs, int32_t visits,
                        int32_t& out) {
  const int64_t frames =
      static_cast<int64_t>(controlFrames) *
      (static_cast<int64_t>(visits) * (static_cast<int64_t>(controlVector) + controlOrbs) + 3);
  if (frames < std::numeric_limits<int32_t>::min() || frames > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(frames);
  return true;
}

int32_t CalcSceneFrames(int32_t controlFrames, int32_t controlVector, int32_t controlOrbs, int32_t visits) {
  int32_t frames = 0;
  TryCalcSceneFrames(controlFrames, controlVector, controlOrbs, visits, frames);
  return frames;
}

bool CalcThemeFramesFromTexts(const std::string& visits, const std::string& controlVector,
                              const std::string& controlOrbs, const std::string& controlFrames, int32_t& frames) {
  int32_t v, cv, co, cf;
  if (!vb::CLng(vb::Val(visits), v) || !vb::CLng(vb::Val(controlVector), cv) ||
      !vb::CLng(vb::Val(controlOrbs), co) || !vb::CLng(vb::Val(controlFrames), cf))
    return false;
  return TryCalcSceneFrames(ClampToRunRange(kZavadGroup, "ControlFrames", cf),
                            ClampToRunRange(kZavadGroup, "ControlVector", cv),
                            ClampToRunRange(kZavadGroup, "ControlOrbs", co),
                            ClampToRunRange(kZavadGroup, "VisitUniOrbs", v), frames);
}

int32_t CalcThemeFramesFromSettings() {
  const int32_t visits = ClampToRunRange(kAdvancedGroup, "Adv_EffectFPC", GetZavadLong("Advanced", "Adv_EffectFPC", 10));
  return CalcSceneFrames(ClampToRunRange(kZavadGroup, "ControlFrames", EffectUser.ControlFrames),
                         ClampToRunRange(kZavadGroup, "ControlVector", EffectUser.ControlVector),
                         ClampToRunRange(kZavadGroup, "ControlOrbs", EffectUser.ControlOrbs), visits);
}

namespace {

// Whether every array handed to the library has its element 0 (an array
// that was never sized cannot be passed).
bool ArraysReady() {
  return !GlowBuffer.empty() && !OrbX.empty() && !OrbY.empty() && !OrbZ.empty() && !OrbRadius.empty() &&
         !OrbPattern.empty() && !OrbColor.empty() && !OrbHue.empty() && !OrbRate.empty() && !StarInts.empty() &&
         !StarFloats.empty() && !SplineX.empty() && !SplineY.empty() && !SplineZ.empty();
}

}  // namespace

void RenderOrbFrame(float x, float y, float z) {
  float rotation[9];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) rotation[r * 3 + c] = static_cast<float>(CameraMatrix[r][c]);

  if (!ArraysReady()) return;
  lib::SetBrightDidor(CenterX, CenterY, PlotMaxX, FramePitch, PlotMaxY, GlowBuffer.data(), HueConeTable, EffectRun.OrbTotal,
                      OrbX.data(), OrbY.data(), OrbZ.data(), OrbRadius.data(), OrbPattern.data(), OrbColor.data(),
                      OrbHue.data(), OrbRate.data(), CoreRadiusTable, HaloRadiusTable, EffectRun.StarCount, StarInts.data(),
                      StarFloats.data(), ProjScale, EffectRun.OrbStarLife, EffectRun.OrbStarVeloc, -EffectRun.HaloVelocity, HaloLevel,
                      EffectRun.OrbRadCoreMul, EffectRun.OrbHueWedge, x, y, z, rotation, EffectRun.SplineCtrlPts, EffectRun.SplineBiasPts, EffectRun.SplineBiasExp,
                      SplinePhase, EffectRun.SplineNebArcs, &SplineRebuildCounter, SplineX.data(), SplineY.data(),
                      SplineZ.data(), &FirstFrameFlag);
}

}  // namespace qz
