// Light-orb renderer: helpers of SetBrightDidor that tests check on their own.
#pragma once

#include <cstdint>

namespace keldra {

constexpr int32_t kOrbPickSlots = 32768;

// Fills pick[0..32767] from the orb weights: orb i gets trunc(w[i] * s)
// consecutive slots, s = 32768 / (sum of weights) as a float; the slots left
// over go to the last orb. Returns the weight sum.
int32_t FillOrbPickTable(uint16_t* pick, const int32_t* weights, int32_t n);

// Weight of an orb of the given radius at camera-space distance squared d2:
// trunc(radius^2 * 32768 / d2) clamped to 1..16384 (infinite or huge gives
// 16384).
int32_t OrbWeight(float radius, double d2);

// Colour of a core star: the hue-cone entry of (hue & 0x3FF, level clamped to
// 0..63).
inline int32_t CoreStarColour(const int32_t* hueCone, int32_t hue, int32_t level) {
  if (level < 0) level = 0;
  if (level > 63) level = 63;
  return hueCone[(hue & 0x3FF) * 64 + level];
}

// Tests only: the orb emitter state back to its load-time zeros.
void ResetOrbStateForTests();

}  // namespace keldra
