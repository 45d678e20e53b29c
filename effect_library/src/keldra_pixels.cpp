// Per-frame pixel loops: the glow blur with its filter and desktop-blend
// variants, the copy into a 24-bit video frame, desktop darkening and the
// message plot.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "keldra.h"
#include "keldra_internal.h"

namespace keldra {
namespace {

// Low byte of ((t * k) >> 12) for every five-byte sum t (0..1275), with the
// signed 32-bit product and arithmetic shift of the blur.
struct BlurTable {
  uint8_t v[1276];
  explicit BlurTable(int32_t k) {
    for (uint32_t t = 0; t < 1276; ++t) {
      v[t] = static_cast<uint8_t>(static_cast<int32_t>(t * static_cast<uint32_t>(k)) >> 12);
    }
  }
};

// Blurs row y in place (columns 1..w-2): each byte from its blurred left
// neighbour and the blurred row above, its old right neighbour and the old
// row below.
void BlurRow(uint8_t* row, intptr_t up, intptr_t down, uint32_t w, const BlurTable& table) {
  uint32_t left0 = row[0], left1 = row[1], left2 = row[2];
  for (uint32_t x = 1; x + 1 < w; ++x) {
    uint8_t* p = row + 4 * x;
    const uint8_t* a = p + up;
    const uint8_t* b = p + down;
    left0 = table.v[left0 + a[0] + p[0] + p[4] + b[0]];
    p[0] = static_cast<uint8_t>(left0);
    left1 = table.v[left1 + a[1] + p[1] + p[5] + b[1]];
    p[1] = static_cast<uint8_t>(left1);
    left2 = table.v[left2 + a[2] + p[2] + p[6] + b[2]];
    p[2] = static_cast<uint8_t>(left2);
  }
}

// The blur over rows 1..h-2; after each row y, emit(y - 1) may read the final
// row y - 1.
template <class Emit>
void GlowBlur(int32_t* frame, int32_t w, int32_t h, int32_t k, int32_t up, int32_t down, Emit emit) {
  const uint32_t width = static_cast<uint32_t>(w);
  const uint32_t height = static_cast<uint32_t>(h);
  if (height <= 2) return;
  if (width <= 2) return;
  const BlurTable table(k);
  for (uint32_t y = 1; y + 1 < height; ++y) {
    BlurRow(reinterpret_cast<uint8_t*>(frame + static_cast<size_t>(y) * width), up, down, width, table);
    emit(y - 1);
  }
}

inline uint32_t ApplyMode(uint32_t v, int32_t mode, uint32_t mask) {
  if (mode == 1) return v & mask;
  if (mode == 2) return v ^ mask;
  return v;
}

}  // namespace
}  // namespace keldra

using namespace keldra;

extern "C" void KELDRA_CALL BlendPixelRGB32(int32_t* frame, int32_t w, int32_t h, int32_t k, int32_t up,
                                            int32_t down) {
  GlowBlur(frame, w, h, k, up, down, [](uint32_t) {});
}

extern "C" void KELDRA_CALL BlendPixel32Filter(int32_t* frame, int32_t* output, int32_t w, int32_t h, int32_t k,
                                               int32_t up, int32_t down, int32_t mode, int32_t mask) {
  const uint32_t width = static_cast<uint32_t>(w);
  const uint32_t m = static_cast<uint32_t>(mask);
  GlowBlur(frame, w, h, k, up, down, [&](uint32_t y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(frame) + static_cast<size_t>(y) * width;
    uint32_t* dst = reinterpret_cast<uint32_t*>(output) + static_cast<size_t>(y) * width;
    if (mode == 1) {
      for (uint32_t x = 1; x + 1 < width; ++x) dst[x] = src[x] & m;
    } else {
      for (uint32_t x = 1; x + 1 < width; ++x) dst[x] = src[x] ^ m;
    }
  });
}

extern "C" void KELDRA_CALL BlendPixelDeskRGB32Mask(int32_t* frame, const uint8_t* desktop, int32_t* output,
                                                    int32_t w, int32_t h, int32_t k, int32_t gain, int32_t up,
                                                    int32_t down, int32_t mode, int32_t mask) {
  const uint32_t width = static_cast<uint32_t>(w);
  const uint32_t m = static_cast<uint32_t>(mask);
  const uint32_t g = static_cast<uint32_t>(gain);
  GlowBlur(frame, w, h, k, up, down, [&](uint32_t y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(frame) + static_cast<size_t>(y) * width;
    uint32_t* dst = reinterpret_cast<uint32_t*>(output) + static_cast<size_t>(y) * width;
    // Picture row y counted from the top: rows above the top row lie lower in memory.
    const uint8_t* desk = desktop - static_cast<ptrdiff_t>(y) * 3 * static_cast<ptrdiff_t>(width);
    for (uint32_t x = 1; x + 1 < width; ++x) {
      const uint32_t s = ApplyMode(src[x], mode, m);
      const uint8_t* d = desk + 3 * x;
      const uint32_t dv = d[0] | (d[1] << 8) | (static_cast<uint32_t>(d[2]) << 16);
      dst[x] = (dv * 256u + ((s & 0xFFu) * g & 0xFF00u) + ((s & 0xFF00u) * g & 0xFF0000u) +
                ((s & 0xFF0000u) * g & 0xFF000000u)) >>
               8;
    }
  });
}

extern "C" void KELDRA_CALL CopyRGBtoBMP(const int32_t* frame, uint8_t* video, int32_t w, int32_t stride, int32_t h,
                                         int32_t mode, int32_t mask, int32_t depth) {
  const uint32_t m = static_cast<uint32_t>(mask);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(frame) + static_cast<ptrdiff_t>(y) * stride;
    uint8_t* dst = video + static_cast<ptrdiff_t>(h - 1 - y) * 3 * w;
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t v = ApplyMode(src[x], mode, m);
      const uint8_t b = static_cast<uint8_t>(v), g = static_cast<uint8_t>(v >> 8), r = static_cast<uint8_t>(v >> 16);
      if (depth == 32) {
        dst[0] = b;
        dst[2] = r;
      } else {
        dst[0] = r;
        dst[2] = b;
      }
      dst[1] = g;
      dst += 3;
    }
  }
}

extern "C" void KELDRA_CALL MultDesktopIntensity(uint8_t* buffer, int32_t length, int32_t k) {
  // Bits 8..15 of b * k depend only on the low 16 bits of k.
  const uint16_t k16 = static_cast<uint16_t>(k);
  for (int32_t i = 0; i < length; ++i) {
    buffer[i] = static_cast<uint8_t>(static_cast<uint16_t>(buffer[i] * k16) >> 8);
  }
}

extern "C" void KELDRA_CALL PlotMessage(int32_t* firstPixel, int32_t stride, int32_t count, int32_t colour,
                                        const int32_t* xs, const int32_t* ys) {
  for (int32_t i = 0; i < count; ++i) {
    firstPixel[static_cast<ptrdiff_t>(ys[i]) * stride + xs[i]] = colour;
  }
}
