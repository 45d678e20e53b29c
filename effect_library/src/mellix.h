// Sibling effect Mellix (export 10): a field of star systems seen through a
// camera. The effect's own state lives in MellixState; it shares the orb
// constants, inverse radii and falloff table of the light-orb engine.
#pragma once

#include <cstdint>

#include "orb_render.h"
#include "orb_state.h"

namespace keldra {

constexpr int32_t kMellixRingPoints = 1000;  // capacity of the rotated ring points

struct MellixState {
  // Kept between calls (recomputed in every call): each orb's tilt matrix,
  // 9 floats row by row.
  float tilt[kMaxOrbs][9];
  // Working data of one call.
  float camX[kMaxOrbs], camY[kMaxOrbs], camZ[kMaxOrbs];  // camera-space orb centres
  int32_t weight[kMaxOrbs];
  float lifeScale[kMaxOrbs];
  uint16_t pick[kOrbPickSlots];
  float ringX[kMellixRingPoints], ringY[kMellixRingPoints], ringZ[kMellixRingPoints];  // tilted ring points
};

extern MellixState Mellix;

// Orb kinds of the star systems.
enum MellixKind : int32_t {
  kSpiralDisk = 0,
  kPlainDisk = 1,
  kBulge = 2,
  kBulgeWithJets = 3,
  kFadingShell = 4,
  kRingScatter = 5,
  kSplineLoop = 6,
  kSpiralArms = 7,
};

// A star on the spline loop (kind 6): direction from the loop, distance from
// the core radius table; hue from the wedge, level from the table index.
// When the loop gives no point (see SplineLoopPoint) the star sits at the
// centre with the orb's hue.
void EmitMellixOnSpline(float* x, float* y, float* z, float orbRadius, int32_t* hue, int32_t* level,
                        int32_t orbHue);
// A star on one of armCount spiral arms of 10 control points each (kind 7),
// scaled by scale. Without arms (armCount below 1) the star sits at the centre.
void PlaceOnSpiralArm(int32_t armCount, float* x, float* y, float* z, float scale, int32_t* hue, int32_t* level,
                      int32_t orbHue);

// Tests only: the effect's state back to its load-time zeros.
void ResetMellixStateForTests();

}  // namespace keldra
