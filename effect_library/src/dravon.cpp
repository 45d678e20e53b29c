// Sibling effect Dravon (export 11, SetBrightDravonC): one frame of a
// particle stream along a closed spline path. Every particle is offset from
// the path by the tube radius at its own angle in the camera's x-y plane;
// most run in spinning arms whose spread pulses, a few drift slowly back.
// Each particle fades and is born again.
#include "dravon.h"

#include <math.h>
#include <string.h>

#include "keldra.h"

namespace keldra {

DravonState Dravon;

namespace {

constexpr double kTwoPi = 6.28318530717958;
constexpr double kDrifterSpeed = -0.000125;
constexpr float kTwelfthF = 0.041666668f;
constexpr float kThirdF = 0.33333334f;
constexpr double kStreamSpeed = 0.01;
constexpr int32_t kFullBrightness = 4095;

// phase + step, less a turn once when the sum reaches a turn.
inline float TurnPhase(float phase, float step) {
  double sum = static_cast<double>(phase) + step;
  if (sum >= kTwoPi) sum -= kTwoPiF;
  return static_cast<float>(sum);
}

}  // namespace

void ResetDravonStateForTests() { memset(&Dravon, 0, sizeof Dravon); }

}  // namespace keldra

using namespace keldra;

extern "C" void KELDRA_CALL SetBrightDravonC(
    int32_t centerX, int32_t centerY, int32_t plotWidth, int32_t pitch, int32_t plotHeight, int32_t* frameBuffer,
    const int32_t* colourTable, int32_t pointCount, const float* pointX, const float* pointY, const float* pointZ,
    float projectionScale, float cameraX, float cameraY, float cameraZ, const float* cameraMatrix, int32_t reset,
    int32_t particleCount, int32_t armCount, int32_t drifterChance, float tubeRadius, float streamSpeed,
    float armSpin, float spreadExponent, float spreadPulse, int32_t* brightness, int32_t* fadeStep, float* pathPos,
    float* pathSpeed, float* offsetX, float* offsetY, float* offsetZ, int32_t, int32_t, int32_t, int32_t, int32_t,
    int32_t, int32_t, int32_t, int32_t) {
  DravonState& st = Dravon;

  // 1. Reset: phases from 0, a new table of birth places.
  if (reset == 1) {
    st.spinPhase = 0.0f;
    st.pulsePhase = 0.0f;
    for (int32_t i = 0; i < kDravonPowerCount; ++i) {
      st.powerTable[i] = static_cast<float>(3.0 * pow(LcgRandom() * 0.000030517578125, 6.0));
    }
  }

  // 2. The path in camera space, its first four points repeated after the
  // last. The static path holds 999 points: more are cut to that; without
  // points there is no path and nothing is drawn.
  const int32_t n = ClampInt(pointCount, 0, kDravonMaxPoints);
  for (int32_t i = 0; i < n; ++i) {
    ToCameraSpace(cameraMatrix, cameraX, cameraY, cameraZ, pointX[i], pointY[i], pointZ[i], &DravonPathX[i],
                  &DravonPathY[i], &DravonPathZ[i]);
  }
  if (n >= 1) {
    for (int32_t i = 0; i < 4; ++i) {
      DravonPathX[n + i] = DravonPathX[i];
      DravonPathY[n + i] = DravonPathY[i];
      DravonPathZ[n + i] = DravonPathZ[i];
    }
  }

  // 3. Phases.
  st.spinPhase = TurnPhase(st.spinPhase, armSpin);
  st.pulsePhase = TurnPhase(st.pulsePhase, spreadPulse);

  // 4. Arms (at least one: no arms would divide the turn by zero), hue scale
  // and the spread exponent of this frame.
  const int32_t arms = armCount < 1 ? 1 : armCount;
  const double armStep = kTwoPi / arms;
  const double hueScale = 1024.0 / n;
  const double spread = (cos(static_cast<double>(st.pulsePhase)) + 1.0) * spreadExponent * 0.5 + 1.0;

  // 5. Plot frame.
  int32_t* const origin = frameBuffer + PlotOriginOffset(1, pitch);
  const uint32_t limitX = static_cast<uint32_t>(PlotBound(plotWidth, 1));
  const uint32_t limitY = static_cast<uint32_t>(PlotBound(plotHeight, 2));
  PlotRecord* cursor = PlotList;

  // 6. Every particle.
  for (int32_t i = 0; i < particleCount; ++i) {
    if (brightness[i] <= 0) {
      // Born again: a drifter near the start of the path, or a stream
      // particle in an arm.
      brightness[i] = kFullBrightness;
      const int32_t s = (NextParticleRandom() & 15) + 1;
      fadeStep[i] = 16 * s;
      double place, theta;
      if (NextParticleRandom() < drifterChance) {
        pathSpeed[i] = static_cast<float>(kDrifterSpeed);
        place = TruncInt(pow(NextParticleRandomUnit(), 5.0) * 24.0) * static_cast<double>(kTwelfthF) * 2.0;
        theta = static_cast<double>(kTwoPiF) * NextParticleRandomUnit();
      } else {
        pathSpeed[i] = static_cast<float>((s + 4) * static_cast<double>(streamSpeed) * kStreamSpeed);
        place = st.powerTable[NextParticleRandom()];
        const int32_t k = TruncInt(static_cast<double>(NextParticleRandomUnit()) * arms);
        const double w = pow(NextParticleRandomUnit(), spread);
        theta = k * armStep + w * ((i & 1) - 0.5) * armStep + st.spinPhase;
      }
      // A particle born further along starts dimmer.
      brightness[i] += TruncInt(place * kThirdF * -4096.0);
      pathPos[i] = static_cast<float>(place);
      offsetX[i] = static_cast<float>(cos(theta) * tubeRadius);
      offsetY[i] = static_cast<float>(sin(theta) * tubeRadius);
      offsetZ[i] = 0.0f;
    }

    // Along the path, wrapped from above only. (The remainder equals taking
    // n off again and again, without looping on a position far beyond n.)
    float position = static_cast<float>(static_cast<double>(pathPos[i]) + pathSpeed[i]);
    if (n >= 1 && position >= n) position = static_cast<float>(fmod(position, static_cast<double>(n)));
    pathPos[i] = position;

    if (n >= 1 && position > 0.0f) {
      const int32_t p = TruncInt(position);
      const float frac = static_cast<float>(static_cast<double>(position) - p);
      float x, y, z;
      EvalDravonSpline(&x, &y, &z, frac, p, p + 1, p + 2, p + 3);
      const double depth = static_cast<double>(z) + offsetZ[i];
      if (depth > 0.0) {
        const double q = projectionScale / depth;
        const int32_t sx = TruncInt((static_cast<double>(x) + offsetX[i]) * q + centerX);
        const int32_t sy = TruncInt(centerY - (static_cast<double>(y) + offsetY[i]) * q);
        // The plot list holds 200,000 records: more particles drop their points.
        if (static_cast<uint32_t>(sx) < limitX && static_cast<uint32_t>(sy) < limitY && cursor != PlotListEnd) {
          const int32_t hue = TruncInt(position * hueScale) & 1023;
          // The brightness comes from the caller's array: its level is kept in the row.
          const int32_t colour = colourTable[hue * 64 + ClampInt(brightness[i] >> 6, 0, 63)];
          cursor = PutPlotRecord(cursor, sx, sy, pitch, colour);
        }
      }
    }
    brightness[i] = static_cast<int32_t>(static_cast<uint32_t>(brightness[i]) - static_cast<uint32_t>(fadeStep[i]));
  }

  // 7. Flush.
  FlushPlotList(origin, cursor);
}
