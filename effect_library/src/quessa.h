// Sibling effect Quessa (export 8): stars born on a closed spline path fly
// toward the viewer. Its statics live in QuessaState for the whole process.
#pragma once

#include <cstdint>

#include "keldra_internal.h"

namespace keldra {

constexpr int32_t kQuessaLifeCount = 64;

struct QuessaState {
  int32_t lifeTable[kQuessaLifeCount];  // lifetimes in frames
  int32_t lifeCursor;                   // next entry, 0..63
  int32_t densityCache;                 // density (of 32768) the table was built for; -64 at load
  float falloffTable[kFalloffTableSize];
  // Birth values of the last frame call, read by RespawnQuessaStar.
  int32_t pathPoints;
  int32_t respawnWindow;
  float pathOffset;
  float spreadRadius;
  float expansion;
  float inversePathPoints;  // 1 / pathPoints
  float windowScale;        // respawnWindow / 32768
  float bandLength;         // pathPoints / respawnWindow, in control points
};

extern QuessaState Quessa;

// A new star: position and velocity (3 floats each), its place on the path
// (0..1) and its level 0..63.
void RespawnQuessaStar(float* position, float* velocity, float* pathParameter, int32_t* level, int32_t shapeType,
                       int32_t advanceFrames);

// Tests only: the effect's statics back to their load-time values.
void ResetQuessaStateForTests();

}  // namespace keldra
