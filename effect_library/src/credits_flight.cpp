// Credits star flight (export 14, DisplayCreditsQuessa): one frame of the
// star field behind the scrolling credits. Each star flies toward the viewer,
// drifts in a slowly turning wind, grows as it comes near and is reborn far
// away when it passes the viewer or at random. All state is the caller's: the
// stars, their colour indexes, the hue accumulator and the wind angle.
#include <math.h>

#include "keldra.h"
#include "keldra_internal.h"

namespace keldra {
namespace {

constexpr float kHueStepF = 16.0f;  // 1/64 hue steps per frame
constexpr float kHueWrapF = 65536.0f;
constexpr float kWindTurnF = 0.0031415927f;  // radians per frame
constexpr float kBirthSpeedF = 0.005f;
constexpr float kWindF = 0.000025f;
constexpr double kBirthDepth = 0.1;
constexpr double kFarDepth = 0.9;
constexpr double kNearestDepth = 0.01;
constexpr int32_t kRandomRebirth = 32701;  // a draw above it restarts the star
constexpr int32_t kCreditStarFloats = 8;

}  // namespace
}  // namespace keldra

using namespace keldra;

extern "C" void KELDRA_CALL DisplayCreditsQuessa(int32_t halfWidth, int32_t halfHeight, int32_t frameWidth,
                                                 int32_t pitch, int32_t plotMaxY, int32_t* frame,
                                                 const int32_t* colourTable, int32_t starCount, float* stars,
                                                 int32_t* colourIndexes, float speed, float* hueAccumulator,
                                                 float* windAngle) {
  // 1. Plot set-up.
  PlotLimitX = PlotBound(frameWidth, 2);
  PlotLimitY = PlotBound(plotMaxY, 2);
  PlotStride = pitch;
  PlotColourTable = colourTable;
  PlotCursor = PlotList;
  int32_t* const origin = frame + PlotOriginOffset(1, pitch);

  // 2. The hue band turns a quarter hue step per frame.
  float hue = static_cast<float>(static_cast<double>(*hueAccumulator) + kHueStepF);
  if (hue >= kHueWrapF) hue = static_cast<float>(static_cast<double>(hue) - kHueWrapF);
  *hueAccumulator = hue;

  // 3. The wind turns once every 2,000 frames.
  const float angle = static_cast<float>(static_cast<double>(*windAngle) + kWindTurnF);
  *windAngle = angle;
  const double c = cos(static_cast<double>(angle)), s = sin(static_cast<double>(angle));
  const float birthX = static_cast<float>(kBirthSpeedF * c), birthY = static_cast<float>(kBirthSpeedF * s);

  // 4. Every star drifts, comes nearer, is reborn when due, and is drawn.
  for (int32_t k = 0; k < starCount; ++k) {
    float* star = stars + kCreditStarFloats * static_cast<intptr_t>(k);
    star[3] = static_cast<float>(star[3] - kWindF * c);
    star[4] = static_cast<float>(star[4] - kWindF * s);
    star[0] = static_cast<float>(static_cast<double>(star[0]) + star[3]);
    star[1] = static_cast<float>(static_cast<double>(star[1]) + star[4]);
    star[2] = static_cast<float>(static_cast<double>(star[2]) - speed);
    if (NextParticleRandom() > kRandomRebirth || star[2] < kNearestDepth) {
      star[0] = static_cast<float>(2.0 * NextParticleRandomUnit() - 1.0);
      star[1] = static_cast<float>(2.0 * NextParticleRandomUnit() - 1.0);
      star[2] = static_cast<float>(static_cast<double>(NextParticleRandomUnit()) * kBirthDepth + kFarDepth);
      star[3] = birthX;
      star[4] = birthY;
      // A hue up to 63 steps above the band's.
      colourIndexes[k] = TruncInt((NextParticleRandom() & 63) * 64.0 + hue);
    }
    const double q = 1.0 / star[2];
    PlotSizedStar(TruncInt((q * star[0] + 1.0) * halfWidth), TruncInt((q * star[1] + 1.0) * halfHeight), star[2],
                  colourIndexes[k]);
  }

  // 5. Flush.
  FlushPlotList(origin, PlotCursor);
}
