// The 1024 x 64 hue-cone colour table: every hue row runs from dark through
// the pure hue to white, optionally drifting in hue from level to level.
#include <math.h>
#include <stdint.h>

#include "keldra.h"
#include "keldra_internal.h"

namespace keldra {

int32_t HueConeCacheKey;

int32_t ScaleColour(int32_t colour, int32_t p) {
  const uint32_t c = static_cast<uint32_t>(colour);
  const uint32_t f = static_cast<uint32_t>(p);
  return static_cast<int32_t>((((c & 0xFF0000u) * f & 0xFF000000u) + ((c & 0xFFu) * f & 0xFF00u) +
                               ((c & 0xFF00u) * f & 0xFF0000u)) >>
                              8);
}

int32_t WhitenColour(int32_t colour, int32_t p) {
  return static_cast<int32_t>(static_cast<uint32_t>(ScaleColour(~colour, p)) + static_cast<uint32_t>(colour));
}

int32_t LookupHueLevel(int32_t hue, int32_t level) { return PlotColourTable[(hue & 0x3FF) * 64 + level]; }

}  // namespace keldra

extern "C" void KELDRA_CALL CalcHueConeBrightness(const int32_t* source, int32_t* dest, int32_t force,
                                                  int32_t coneBright, int32_t coneBlack, int32_t coneBBias,
                                                  int32_t coneTwist, float bubbleLevel, float bubbleSpan,
                                                  float bubbleStart) {
  using namespace keldra;
  const int32_t key = TruncInt(bubbleStart);
  if (force != 1 && (bubbleLevel <= 0.0f || bubbleSpan <= 0.0f || key == HueConeCacheKey)) return;
  HueConeCacheKey = key;

  // Out-of-range settings would overrun the 64-entry ramps or raise 0 to a
  // negative power: keep them inside the ranges the settings allow.
  coneBright = ClampInt(coneBright, 0, 100);
  coneBlack = ClampInt(coneBlack, 0, 100);
  if (coneBBias < 0) coneBBias = 0;

  // Factor of every level: dark ramp below n, light ramp from n up.
  const int32_t n = TruncInt(coneBlack * static_cast<double>(0.64f));
  int32_t factor[kHueLevels];
  for (int32_t i = 0; i < n; ++i) factor[i] = (i + 1) * 255 / (n + 1);
  const int32_t m = kHueLevels - n;
  // A bias of 0 makes the exponent infinite: every light factor is then 0.
  const float e = coneBBias == 0 ? INFINITY : 100.0f / static_cast<float>(coneBBias);
  const float g = static_cast<float>(coneBright * static_cast<double>(2.55f));
  for (int32_t j = 0; j < m; ++j) {
    const float ratio = static_cast<float>(j) / static_cast<float>(m);
    factor[n + j] = TruncInt(pow(static_cast<double>(ratio), static_cast<double>(e)) * g);
  }

  // Twist in 1/256 hue step per level.
  const int32_t t = TruncInt(coneTwist * static_cast<double>(725.3333f) * 0.015625);
  for (int32_t h = 0; h < kHueCount; ++h) {
    uint32_t a = static_cast<uint32_t>(h) * 256u;
    int32_t* row = dest + h * kHueLevels;
    int32_t level = 0;
    for (; level < n; ++level, a += static_cast<uint32_t>(t)) {
      row[level] = ScaleColour(source[(static_cast<int32_t>(a) >> 8) & 0x3FF], factor[level]);
    }
    for (; level < kHueLevels; ++level, a += static_cast<uint32_t>(t)) {
      row[level] = WhitenColour(source[(static_cast<int32_t>(a) >> 8) & 0x3FF], factor[level]);
    }
  }
}
