// Sibling effect Dravon (export 11): particles streaming along a closed
// spline path in spinning, pulsing arms. Its statics live in DravonState
// (the camera-space path itself is the library's DravonPathX/Y/Z, the
// control points of EvalDravonSpline).
#pragma once

#include <cstdint>

#include "keldra_internal.h"

namespace keldra {

constexpr int32_t kDravonMaxPoints = kDravonPathSize - 4;  // 999: the path repeats its first four points
constexpr int32_t kDravonPowerCount = 32768;

struct DravonState {
  float spinPhase;   // arm phase, radians in [0, 2 pi)
  float pulsePhase;  // phase of the arm spread's pulse
  float powerTable[kDravonPowerCount];  // birth places of stream particles, crowded near 0, below 3
};

extern DravonState Dravon;

// Tests only: the effect's statics back to their load-time zeros.
void ResetDravonStateForTests();

}  // namespace keldra
