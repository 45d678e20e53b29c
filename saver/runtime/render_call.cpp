/*
 * Works out a scene's length in frames from the camera and visit counts. The counts come either
 * from dialog texts or from the loaded settings, each clamped to its run range before the product
 * is taken. RenderOrbFrame hands the whole light-effect state to the library once per frame. It
 * first checks every array against the count sent with it, and an empty GlowBuffer (no surface set
 * up yet) skips the frame.
 */
#include "runtime/render_call.h"

#include <algorithm>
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
  // The product is taken in 64 bits so the range test below sees its true value. For example,
  // controlFrames 10, visits 2, vector 3 and orbs 4 give 10 × (2 × 7 + 3) = 170. The run ranges
  // top out at 9999 × (500 × 198 + 3) = 989,930,997, under the Long limit.
  const int64_t frames =
      static_cast<int64_t>(controlFrames) *
      (static_cast<int64_t>(visits) * (static_cast<int64_t>(controlVector) + controlOrbs) + 3);
  if (frames < std::numeric_limits<int32_t>::min() || frames > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(frames);
  return true;
}

int32_t CalcSceneFrames(int32_t controlFrames, int32_t controlVector, int32_t controlOrbs, int32_t visits) {
  int32_t frames = 0;
  // The success flag is dropped, so frames keeps its 0 when the product does not fit.
  TryCalcSceneFrames(controlFrames, controlVector, controlOrbs, visits, frames);
  return frames;
}

bool CalcThemeFramesFromTexts(const std::string& visits, const std::string& controlVector,
                              const std::string& controlOrbs, const std::string& controlFrames, int32_t& frames) {
  int32_t v, cv, co, cf;
  // A text whose number no Long can hold ends the calculation before any clamping. The clamped
  // values are passed in TryCalcSceneFrames' order, not in this function's parameter order.
  if (!vb::CLng(vb::Val(visits), v) || !vb::CLng(vb::Val(controlVector), cv) ||
      !vb::CLng(vb::Val(controlOrbs), co) || !vb::CLng(vb::Val(controlFrames), cf))
    return false;
  return TryCalcSceneFrames(ClampToRunRange(kZavadGroup, "ControlFrames", cf),
                            ClampToRunRange(kZavadGroup, "ControlVector", cv),
                            ClampToRunRange(kZavadGroup, "ControlOrbs", co),
                            ClampToRunRange(kZavadGroup, "VisitUniOrbs", v), frames);
}

int32_t CalcThemeFramesFromSettings() {
  // The visit count is read from the registry (default 10), while the other three counts come from
  // EffectUser.
  const int32_t visits = ClampToRunRange(kAdvancedGroup, "Adv_EffectFPC", GetZavadLong("Advanced", "Adv_EffectFPC", 10));
  return CalcSceneFrames(ClampToRunRange(kZavadGroup, "ControlFrames", EffectUser.ControlFrames),
                         ClampToRunRange(kZavadGroup, "ControlVector", EffectUser.ControlVector),
                         ClampToRunRange(kZavadGroup, "ControlOrbs", EffectUser.ControlOrbs), visits);
}

namespace {

// Whether every array handed to the library holds what the counts passed
// with it make the library read and write: OrbTotal orbs, four ints and
// eight floats per star of StarCount, and SplineCtrlPts + 3 control points
// (the emitter reads four points from each start below SplineCtrlPts). A
// caller that changes a count without resizing the arrays is skipped
// rather than handing the library short arrays.
bool ArraysReady() {
  const int64_t orbs = EffectRun.OrbTotal, stars = EffectRun.StarCount, points = EffectRun.SplineCtrlPts;
  if (orbs < 0 || stars < 0 || points < 0 || GlowBuffer.empty()) return false;
  auto holds = [](const auto& v, int64_t n) { return n <= static_cast<int64_t>(v.size()); };
  // Even a count of 0 requires one element, so every data() pointer passed below points into real
  // storage.
  const int64_t orbNeed = std::max<int64_t>(orbs, 1);
  return holds(OrbX, orbNeed) && holds(OrbY, orbNeed) && holds(OrbZ, orbNeed) && holds(OrbRadius, orbNeed) &&
         holds(OrbPattern, orbNeed) && holds(OrbColor, orbNeed) && holds(OrbHue, orbNeed) &&
         holds(OrbRate, orbNeed) && holds(StarInts, std::max<int64_t>(4 * stars, 1)) &&
         holds(StarFloats, std::max<int64_t>(8 * stars, 1)) && holds(SplineX, points + 3) &&
         holds(SplineY, points + 3) && holds(SplineZ, points + 3);
}

}  // namespace

void RenderOrbFrame(float x, float y, float z) {
  float rotation[9];
  // CameraMatrix is copied row by row into the flat 3 × 3 array the library takes.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) rotation[r * 3 + c] = static_cast<float>(CameraMatrix[r][c]);

  if (!ArraysReady()) return;
  // SplineRebuildCounter and FirstFrameFlag go by address, so the library can change them from
  // frame to frame. The halo velocity is passed negated.
  lib::SetBrightDidor(CenterX, CenterY, PlotMaxX, FramePitch, PlotMaxY, GlowBuffer.data(), HueConeTable, EffectRun.OrbTotal,
                      OrbX.data(), OrbY.data(), OrbZ.data(), OrbRadius.data(), OrbPattern.data(), OrbColor.data(),
                      OrbHue.data(), OrbRate.data(), CoreRadiusTable, HaloRadiusTable, EffectRun.StarCount, StarInts.data(),
                      StarFloats.data(), ProjScale, EffectRun.OrbStarLife, EffectRun.OrbStarVeloc, -EffectRun.HaloVelocity, HaloLevel,
                      EffectRun.OrbRadCoreMul, EffectRun.OrbHueWedge, x, y, z, rotation, EffectRun.SplineCtrlPts, EffectRun.SplineBiasPts, EffectRun.SplineBiasExp,
                      SplinePhase, EffectRun.SplineNebArcs, &SplineRebuildCounter, SplineX.data(), SplineY.data(),
                      SplineZ.data(), &FirstFrameFlag);
}

}  // namespace qz
