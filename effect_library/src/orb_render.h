// Light-orb renderer: helpers of SetBrightDidor that tests check on their own.
#pragma once

#include <cstdint>

#include "keldra_internal.h"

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

// Writes a star's record (si: its life, orb, colour, brightness) at rec for
// the camera-space point (px, py) seen with projection factor f, when it
// lands inside the plot limits; returns whether it did. The coordinates are truncated toward zero, and one that
// does not fit a 32-bit integer is outside (TruncInt's INT32_MIN): a
// non-negative result needs the value in (-1, 2^31).
inline bool PlotProjected(double px, double py, double f, double x0, double y0, int32_t limitX, int32_t limitY,
                          int32_t pitch, const int32_t* si, PlotRecord* rec) {
  const double xv = px * f + x0;
  if (!(xv > -1.0 && xv < 2147483648.0)) return false;
  const int32_t x = static_cast<int32_t>(xv);
  if (x >= limitX) return false;
  const double yv = y0 - py * f;
  if (!(yv > -1.0 && yv < 2147483648.0)) return false;
  const int32_t y = static_cast<int32_t>(yv);
  if (y >= limitY) return false;
  rec->offset = PixelOffset(y, pitch, x);
  rec->brightness = si[3];
  rec->colour = si[2];
  return true;
}

// Tests only: the orb emitter state back to its load-time zeros.
void ResetOrbStateForTests();

}  // namespace keldra
