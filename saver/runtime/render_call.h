// The length of a scene, and the one call per frame that hands the light
// effect's frame to the effect library.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// controlFrames x (visits x (controlVector + controlOrbs) + 3): frames of a
// scene. False (out untouched) when the product does not fit a Long, which
// the callers' ranges (1..9999, 1..99, 1..99, 1..500) never reach.
bool TryCalcSceneFrames(int32_t controlFrames, int32_t controlVector, int32_t controlOrbs, int32_t visits,
                        int32_t& out);
// The same as a value (0 when it does not fit a Long).
int32_t CalcSceneFrames(int32_t controlFrames, int32_t controlVector, int32_t controlOrbs, int32_t visits);

// The scene length from the settings dialog's texts of the visit count and
// the three camera boxes, each read as CLng(Val(text)) and clamped to
// 1..99, 1..99, 1..99 and 1..9999 (so 0 or "" counts as 1); the visit count
// is not narrowed to the orbs there are. False when a text holds a number no
// Long can hold (the failure is the caller's). The dialog's
// CalcThemeFramesFromForm hands its four boxes to this.
bool CalcThemeFramesFromTexts(const std::string& visits, const std::string& controlVector,
                              const std::string& controlOrbs, const std::string& controlFrames, int32_t& frames);

// The scene length of the loaded settings (before the run's clamps), with
// the stored visit count of theme cycling (Adv_EffectFPC, 1..500).
int32_t CalcThemeFramesFromSettings();

// Renders one frame with the camera at (x, y, z): the library draws every
// star into GlowBuffer. Skipped (nothing drawn, nothing reported) when the
// library cannot be bound or an array is shorter than the count passed with
// it (OrbTotal, StarCount, SplineCtrlPts) makes the library use.
void RenderOrbFrame(float x, float y, float z);

}  // namespace qz
