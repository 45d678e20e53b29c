// Light-orb engine: per-orb emitter state, the engine constants that the
// emitters read, and the four emitters. The state lives for the process;
// SetBrightDidor sets the constants at the start of every call.
#pragma once

#include <cstdint>

namespace keldra {

constexpr int kMaxOrbs = 1024;
constexpr int kClusterPoints = 64;

struct ClusterPoint {
  float x, y, z;
  float spread;  // spread radius
  int32_t hue;
};

struct OrbEmitterState {
  float inverseRadius;  // 1 / orb radius, set at a re-seed
  int32_t armCount;     // 1..8
  float armSpacing;     // pi / arm count
  float armTwist;       // 2 pi / arm count
  float armPhase;       // 1.0 at a re-seed, then falling every call
  ClusterPoint clusters[kClusterPoints];
  int32_t spiralCounter;  // 0 = start a new spiral
  float spiralRadius;
  float spiralX, spiralY, spiralZ;
  int32_t chaosCount;  // vertex count N, 0 = not set up
  float chaosStep;     // step fraction F
  float chaosVX[7], chaosVY[7], chaosVZ[7];
  float chaosX, chaosY, chaosZ;
};

// Constants derived from the engine's arguments; the emitters read them.
struct OrbEngineConstants {
  int32_t ctrlCount;        // control points C of the spline emitter
  float segmentScale;       // C / segments
  float biasScale;          // segments / 32768
  float splinePhase;
  int32_t arcCount;
  float inverseCtrlCount;   // 1 / C
  float arcStep;            // 2 pi / C
  float halfWedge;
  float coreAddend;
  const float* orbRadius;
  const int32_t* orbHue;
  const float* orbRate;
  const float* coreRadiusTable;  // 4096 entries
  float shrinkFactor;
  int64_t restartLimit;  // C * 8 - 24, exact for every C
  float spiralCos, spiralSin;
};

// (t + orb hue) AND 0x3FF with 32-bit wrap-around: only the low bits count,
// and a step count near the 32-bit limit must not overflow.
inline int32_t WrapHue(int32_t t, int32_t orbHue) {
  return static_cast<int32_t>((static_cast<uint32_t>(t) + static_cast<uint32_t>(orbHue)) & 0x3FFu);
}

extern OrbEmitterState OrbStateBlock[kMaxOrbs];
extern OrbEngineConstants OrbConstants;

// Sets OrbConstants (and the spline arrays of EvalSplinePoint) from the
// engine's arguments; SetBrightDidor does this first in every call.
void SetOrbEngineConstants(const float* orbRadius, const int32_t* orbHue, const float* orbRate,
                           const float* coreRadiusTable, float coreAddend, float hueWedge, int32_t ctrlPts,
                           int32_t biasPts, float phase, int32_t arcs, const float* splineX, const float* splineY,
                           const float* splineZ);

// The light-orb engine's constants that the Mellix effect sets from its own
// arguments (the orb arrays and the spline loop); SetOrbEngineConstants sets
// these and the rest.
void SetOrbSharedConstants(const float* orbRadius, const int32_t* orbHue, const float* orbRate,
                           const float* coreRadiusTable, float hueWedge, int32_t ctrlPts, int32_t biasPts,
                           float phase, const float* splineX, const float* splineY, const float* splineZ);

// A point of the spline loop: draws a segment and a place inside it from the
// falloff table, writes the loop's point there to p[0..2] and the place along
// the loop in control points (m + frac, m below C) to *position. A place off
// the loop goes round it; when the loop gives no point (no control points, a
// place that is not a number or lies beyond the 32-bit range) it returns
// false and writes nothing.
bool SplineLoopPoint(float* p, double* position);
// The hue that swings up to the full wedge and back once around the loop:
// (trunc(w/2 - w/2 cos(position x arc step)) + orb hue) AND 0x3FF.
int32_t WedgeHue(double position, int32_t orbHue);

// Added to a spline point's length before the spline emitters divide by it.
constexpr double kNormaliseEps = 1e-9;

// Spline emitter (flag 32): a point of SplineLoopPoint; when the loop gives no
// point nothing is written.
void EmitOnSplinePath(float* x, float* y, float* z, int32_t* hue, int32_t* level, float orbRadius,
                      int32_t orbHue, int32_t normalise);
// Cluster emitter (flag 64): mode 1 a point on a spiral arm (also writes the
// spread radius), mode 0 a star around one of the 64 cluster points.
void EmitFromClusters(float* x, float* y, float* z, float* spread, int32_t* hue, int32_t* level,
                      int32_t orb, int32_t mode);
// Inward spiral (flag 128). Its counter wraps at the 32-bit limit.
void EmitOnInwardSpiral(float* x, float* y, float* z, int32_t* hue, int32_t* level, int32_t orb);
// Chaos game (flag 256).
void EmitChaosGame(float* x, float* y, float* z, int32_t* hue, int32_t* level, int32_t orb);

}  // namespace keldra
