// Sibling effect Quessa (export 8, SetBrightQuessa): one frame of a star
// flight. Stars are born on a closed spline path, in one of a number of bands
// that divide the path, with a small random velocity; they drift, fall, come
// toward the viewer and fade, and after a random number of frames are born
// again. The lifetimes, their cursor, the density they were drawn for and the
// falloff table persist in QuessaState.
#include "quessa.h"

#include <math.h>
#include <string.h>

#include "keldra.h"

namespace keldra {

QuessaState Quessa = {{}, 0, -64, {}, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

namespace {

constexpr double kTwoPi = 6.28318530717958;
constexpr int32_t kLongLife = 1000000;
constexpr int32_t kMaxDraws = 4096;

// One lifetime for the density m (of 32768): about geometric with mean
// 1 / (1 - m / 32768).
int32_t DrawLifetime(int32_t m) {
  if (m >= 32767) return kLongLife;
  if (m >= 32735) return (NextParticleRandom() & 0xFFF) + 1024;
  if (m == 0) return 1;
  int32_t n = 1;  // draws up to the first one not below m
  while (NextParticleRandom() < m && n < kMaxDraws) ++n;
  return n;
}

}  // namespace

void RespawnQuessaStar(float* position, float* velocity, float* pathParameter, int32_t* level, int32_t shapeType,
                       int32_t advanceFrames) {
  const QuessaState& q = Quessa;
  const double v = q.falloffTable[NextParticleRandom() >> 4];
  const int32_t band = TruncInt(NextParticleRandom() * static_cast<double>(q.windowScale));
  const double g = (band + v) * q.bandLength + q.pathOffset;
  int32_t l = TruncInt(g);
  const double frac = g - l;
  // An offset outside the path (or no path at all) would read outside the
  // path arrays: the place is kept on the path, and without a path the star
  // starts at the origin.
  if (q.pathPoints >= 1) {
    if (l >= q.pathPoints) l -= q.pathPoints;
    l = ClampInt(l, 0, q.pathPoints - 1);
    EvalSplinePoint(&position[0], &position[1], &position[2], static_cast<float>(frac), l, l + 1, l + 2, l + 3);
  } else {
    position[0] = position[1] = position[2] = 0.0f;
  }
  *pathParameter = static_cast<float>((l + frac) * q.inversePathPoints);
  *level = TruncInt(v * 63.0) & 63;

  ParticleShapePoint(&velocity[0], &velocity[1], &velocity[2], q.spreadRadius, shapeType);
  if (q.expansion > 0.0f) {
    const double away[3] = {position[0], position[1], static_cast<double>(position[2]) - 1.0};
    for (int32_t i = 0; i < 3; ++i) velocity[i] = static_cast<float>(velocity[i] + q.expansion * away[i]);
  }
  if (advanceFrames > 0) {
    for (int32_t i = 0; i < 3; ++i) {
      position[i] = static_cast<float>(position[i] + static_cast<double>(advanceFrames) * velocity[i]);
    }
  }
}

void ResetQuessaStateForTests() {
  memset(&Quessa, 0, sizeof Quessa);
  Quessa.densityCache = -64;
}

}  // namespace keldra

using namespace keldra;

extern "C" void KELDRA_CALL SetBrightQuessa(int32_t halfWidth, int32_t halfHeight, int32_t plotWidth, int32_t pitch,
                                            int32_t plotTop, int32_t plotHeight, int32_t* frameBuffer,
                                            const int32_t* colourTable, int32_t starCount, int32_t* starInts,
                                            float* starFloats, const float* pathX, const float* pathY,
                                            const float* pathZ, float forwardSpeed, float respawnDensity,
                                            float hueBase, float fallAccel, int32_t hueSwing, int32_t shapeType,
                                            int32_t advanceFrames, int32_t fadeStep, int32_t falloffRebuild,
                                            int32_t pathPoints, int32_t respawnWindow, float falloffExponent,
                                            float pathOffset, float spreadRadius, float expansion, float) {
  QuessaState& q = Quessa;

  // 1. The path, the birth values and the hue band.
  SplinePointX = pathX;
  SplinePointY = pathY;
  SplinePointZ = pathZ;
  // No band count (0 or less) would divide the path by zero: one band.
  const int32_t window = respawnWindow < 1 ? 1 : respawnWindow;
  q.pathPoints = pathPoints;
  q.respawnWindow = window;
  q.pathOffset = pathOffset;
  q.spreadRadius = spreadRadius;
  q.expansion = expansion;
  q.inversePathPoints = static_cast<float>(1.0 / pathPoints);
  q.windowScale = static_cast<float>(window / 32768.0);
  q.bandLength = static_cast<float>(pathPoints) / static_cast<float>(window);
  const double hueRowBase = static_cast<float>(hueBase * 64.0);
  const double swing = static_cast<double>(hueSwing & ~1) * 32.0;

  // 2. Lifetimes, drawn again when the density has moved by 32 / 32768.
  const int32_t m = TruncInt(respawnDensity * 32768.0);
  const int64_t change = static_cast<int64_t>(m) - q.densityCache;
  if (change >= 32 || change <= -32) {
    q.densityCache = m;
    for (int32_t i = 0; i < kQuessaLifeCount; ++i) q.lifeTable[i] = DrawLifetime(m);
  }

  // 3. Falloff table, rebuilt when asked (the counter's step is not kept).
  int32_t rebuild = falloffRebuild;
  BuildFalloffTable(q.falloffTable, &rebuild, falloffExponent);

  // 4. Plot frame below plotTop rows.
  int32_t* const origin = frameBuffer + PlotOriginOffset(plotTop, pitch);
  const uint32_t limitX = static_cast<uint32_t>(PlotBound(plotWidth, 1));
  const uint32_t limitY = static_cast<uint32_t>(PlotBound(plotHeight, static_cast<int64_t>(plotTop) + 1));
  PlotRecord* cursor = PlotList;

  // 5. Every star: born again, or moved, faded and drawn.
  for (int32_t j = 0; j < starCount; ++j) {
    int32_t* si = starInts + 4 * static_cast<intptr_t>(j);
    float* sf = starFloats + 8 * static_cast<intptr_t>(j);
    if (si[0] == 0) {
      si[0] = q.lifeTable[q.lifeCursor];
      q.lifeCursor = (q.lifeCursor + 1) & (kQuessaLifeCount - 1);
      float p = 0.0f;
      int32_t level = 0;
      RespawnQuessaStar(sf, sf + 3, &p, &level, shapeType, advanceFrames);
      si[1] = TruncInt(sin(kTwoPi * p) * swing + hueRowBase) & 0xFFC0;
      si[3] = level * 64;
      continue;
    }
    sf[4] = static_cast<float>(static_cast<double>(sf[4]) + fallAccel);
    sf[0] = static_cast<float>(static_cast<double>(sf[0]) + sf[3]);
    sf[1] = static_cast<float>(static_cast<double>(sf[1]) + sf[4]);
    sf[2] = static_cast<float>(static_cast<double>(sf[2]) + sf[5] - forwardSpeed);
    si[0] = static_cast<int32_t>(static_cast<uint32_t>(si[0]) - 1u);
    if (si[3] > 64) si[3] = static_cast<int32_t>(static_cast<uint32_t>(si[3]) - static_cast<uint32_t>(fadeStep));
    if (!(sf[2] > 0.0f)) continue;
    const double inv = 1.0 / sf[2];
    const int32_t sx = TruncInt((sf[0] * inv + 1.0) * halfWidth);
    const int32_t sy = TruncInt((sf[1] * inv + 1.0) * halfHeight);
    // The plot list holds 200,000 records: more stars drop their points.
    if (static_cast<uint32_t>(sx) >= limitX || static_cast<uint32_t>(sy) >= limitY || cursor == PlotListEnd) continue;
    // The hue row comes from the caller's array: masked to a row of the table.
    const int32_t colour = colourTable[(si[1] & 0xFFC0) + ((si[3] >> 6) & 63)];
    cursor = PutPlotRecord(cursor, sx, sy, pitch, colour);
  }

  // 6. Flush.
  FlushPlotList(origin, cursor);
}
