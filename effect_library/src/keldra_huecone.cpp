// The 1024 x 64 hue-cone colour table: every hue row runs from dark through
// the pure hue to white, optionally drifting in hue from level to level.
#include <emmintrin.h>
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
  int32_t drift[kHueLevels];  // L * t, wrapping like the running sum
  for (int32_t level = 0; level < kHueLevels; ++level) {
    drift[level] = static_cast<int32_t>(static_cast<uint32_t>(level) * static_cast<uint32_t>(t));
  }
  // Four levels at a time, one 16-bit lane per channel. The clamped settings
  // keep every factor within 0..254 (dark ones below 255 * n / (n + 1), light
  // ones below g <= 255), so each channel product fits 16 bits and (c * p) >> 8
  // per lane is the masked multiply. Dark levels scale the colour; light levels scale its
  // complement and add the colour back (keeping its fourth byte).
  __m128i scale[kHueLevels / 2], invert[kHueLevels / 4], keep[kHueLevels / 4];
  for (int32_t level = 0; level < kHueLevels; level += 2) {
    const int16_t f0 = static_cast<int16_t>(factor[level]), f1 = static_cast<int16_t>(factor[level + 1]);
    scale[level / 2] = _mm_set_epi16(f1, f1, f1, f1, f0, f0, f0, f0);
  }
  for (int32_t level = 0; level < kHueLevels; level += 4) {
    int32_t inv[4], add[4];
    for (int32_t i = 0; i < 4; ++i) {
      const bool light = level + i >= n;
      inv[i] = light ? 0x00FFFFFF : 0;
      add[i] = light ? -1 : 0;
    }
    invert[level / 4] = _mm_set_epi32(inv[3], inv[2], inv[1], inv[0]);
    keep[level / 4] = _mm_set_epi32(add[3], add[2], add[1], add[0]);
  }
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i zero = _mm_setzero_si128();
  for (int32_t h = 0; h < kHueCount; ++h) {
    const uint32_t a = static_cast<uint32_t>(h) * 256u;
    int32_t* row = dest + h * kHueLevels;
    for (int32_t level = 0; level < kHueLevels; level += 4) {
      int32_t c[4];
      for (int32_t i = 0; i < 4; ++i) {
        c[i] = source[(static_cast<int32_t>(a + static_cast<uint32_t>(drift[level + i])) >> 8) & 0x3FF];
      }
      const __m128i cv = _mm_set_epi32(c[3], c[2], c[1], c[0]);
      const __m128i base = _mm_and_si128(_mm_xor_si128(cv, invert[level / 4]), colour);
      const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(base, zero), scale[level / 2]), 8);
      const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(base, zero), scale[level / 2 + 1]), 8);
      const __m128i v = _mm_add_epi32(_mm_packus_epi16(lo, hi), _mm_and_si128(cv, keep[level / 4]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + level), v);
    }
  }
}
