// Per-frame pixel loops: the glow blur with its filter and desktop-blend
// variants, the copy into a 24-bit video frame, desktop darkening and the
// message plot.
#include <stddef.h>
#include <stdint.h>
#include <immintrin.h>
#include <string.h>

#include "keldra.h"
#include "keldra_internal.h"
#include "keldra_simd.h"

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

// Blurs columns x0..x1 of one row in place, left to right: each byte from
// its blurred left neighbour and the blurred row above, its old right
// neighbour and the old row below. Column x0 - 1 must be final.
void BlurSpan(uint8_t* row, intptr_t up, intptr_t down, uint32_t x0, uint32_t x1, const BlurTable& table) {
  if (x0 > x1) return;
  const uint8_t* l = row + 4 * (static_cast<size_t>(x0) - 1);
  uint32_t left0 = l[0], left1 = l[1], left2 = l[2];
  for (uint32_t x = x0; x <= x1; ++x) {
    uint8_t* p = row + 4 * static_cast<size_t>(x);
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

// Eight rows at a time: the blur of row y + 1 at column x needs row y only up
// to column x, so eight rows run together as a wavefront, row i of the band
// one column behind row i - 1. Each 16-bit lane holds one byte of one pixel:
// register j carries the B, G, R, A lanes of rows j and j + 4. A step
// computes one pixel in each of the eight rows:
//   t = left + above + S, v = (t * 16k) >> 16 = (t * k) >> 12,
// where S = pixel + right + below (+ above for the band's first row, which is
// final before the band starts) holds old values only. The A lanes multiply
// by 0; the fourth bytes are taken back from the frame when storing.
//
// Steps go four at a time. Row i's next four columns c - i .. c - i + 3 are
// one unaligned load, its right neighbours the load one pixel further, and
// those are also the pixels below row i - 1's four columns; all of them are
// still old when the four steps start. The sums are transposed in registers
// into the steps, and each row's four results leave as one store.
constexpr uint32_t kBandRows = 8;

inline __m128i WidenPixel(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}
inline __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Columns x0..x1 of one row pixel by pixel with the wavefront's arithmetic
// (0 <= k < 4096, the rows above and below pitch bytes away); column x0 - 1
// must be final.
template <bool kMask>
void BlurSpanFast(uint8_t* row, uint32_t pitch, uint32_t x0, uint32_t x1, int32_t k) {
  if (x0 > x1) return;
  const int16_t k16 = static_cast<int16_t>(k << 4);
  const __m128i gain = _mm_set_epi16(0, 0, 0, 0, 0, k16, k16, k16);
  const __m128i low8 = _mm_set1_epi16(0xFF);
  const __m128i zero = _mm_setzero_si128();
  __m128i left = WidenPixel(row + 4 * (static_cast<size_t>(x0) - 1));
  for (uint32_t x = x0; x <= x1; ++x) {
    uint8_t* p = row + 4 * static_cast<size_t>(x);
    const __m128i pair = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    const __m128i s = _mm_add_epi16(_mm_add_epi16(pair, _mm_srli_si128(pair, 8)),
                                    _mm_add_epi16(WidenPixel(p - pitch), WidenPixel(p + pitch)));
    left = _mm_mulhi_epu16(_mm_add_epi16(s, left), gain);
    if (kMask) left = _mm_and_si128(left, low8);
    uint32_t v;
    memcpy(&v, p, 4);
    v = (v & 0xFF000000u) | static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(left, left)));
    memcpy(p, &v, 4);
  }
}

// One step from the sums s[] of rows j and j + 4: r[] advance.
template <bool kMask>
inline void WaveStep(const __m128i s[4], __m128i r[4], __m128i gain, __m128i low8) {
  // Above rows j and j + 4 are rows j - 1 and j + 3: register j - 1; above
  // row 0 is in its sums, above row 4 is row 3 (low half of register 3).
  __m128i n0 = _mm_add_epi16(_mm_add_epi16(s[0], r[0]), _mm_slli_si128(r[3], 8));
  __m128i n1 = _mm_add_epi16(_mm_add_epi16(s[1], r[1]), r[0]);
  __m128i n2 = _mm_add_epi16(_mm_add_epi16(s[2], r[2]), r[1]);
  __m128i n3 = _mm_add_epi16(_mm_add_epi16(s[3], r[3]), r[2]);
  n0 = _mm_mulhi_epu16(n0, gain);
  n1 = _mm_mulhi_epu16(n1, gain);
  n2 = _mm_mulhi_epu16(n2, gain);
  n3 = _mm_mulhi_epu16(n3, gain);
  if (kMask) {
    n0 = _mm_and_si128(n0, low8);
    n1 = _mm_and_si128(n1, low8);
    n2 = _mm_and_si128(n2, low8);
    n3 = _mm_and_si128(n3, low8);
  }
  r[0] = n0;
  r[1] = n1;
  r[2] = n2;
  r[3] = n3;
}

// Blurs the eight rows starting at base (rows 1..h-2 of the frame, the row
// below the band inside the frame) for columns 1..w-2. Requires w >= 3 and
// 0 <= k < 4096.
template <bool kMask>
void BlurBand(uint8_t* base, uint32_t pitch, uint32_t w, int32_t k) {
  const uint32_t last = w - 2;  // last inner column
  // Head: row i takes columns 1 .. 7 - i one by one, so that the wavefront
  // starts with row i at column 8 - i.
  for (uint32_t i = 0; i + 1 < kBandRows; ++i) {
    BlurSpanFast<kMask>(base + i * pitch, pitch, 1, kBandRows - 1 - i < last ? kBandRows - 1 - i : last, k);
  }
  uint32_t c = kBandRows;  // row i's next column is c - i
  if (c + 3 <= last) {
    const int16_t k16 = static_cast<int16_t>(k << 4);
    const __m128i gain = _mm_set_epi16(0, k16, k16, k16, 0, k16, k16, k16);
    const __m128i low8 = _mm_set1_epi16(0xFF);
    const __m128i zero = _mm_setzero_si128();
    const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const size_t diag = pitch - 4;  // row i at column x -> row i + 1 at column x - 1
    // Each row's left neighbour: its last final pixel.
    __m128i r[4];
    uint8_t* p = base + 4 * static_cast<size_t>(c - 1);
    for (uint32_t j = 0; j < 4; ++j) {
      r[j] = _mm_unpacklo_epi64(WidenPixel(p + j * diag), WidenPixel(p + (j + 4) * diag));
    }
    for (; c + 3 <= last; c += 4) {
      p = base + 4 * static_cast<size_t>(c);  // row i's four columns start at p + i * diag
      // S of each row for its four columns, pixels 0, 1 (lo) and 2, 3 (hi).
      __m128i sLo[kBandRows], sHi[kBandRows];
      __m128i fourths = _mm_setzero_si128();  // any fourth byte among the pixels to store
      const __m128i below = Load(p + kBandRows * diag + 4);  // row 8 under row 7's columns
      __m128i belowLo = _mm_unpacklo_epi8(below, zero), belowHi = _mm_unpackhi_epi8(below, zero);
      for (uint32_t i = kBandRows; i-- > 0;) {
        const __m128i cur = Load(p + i * diag);
        fourths = _mm_or_si128(fourths, cur);
        const __m128i right = Load(p + i * diag + 4);
        const __m128i rightLo = _mm_unpacklo_epi8(right, zero), rightHi = _mm_unpackhi_epi8(right, zero);
        sLo[i] = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(cur, zero), rightLo), belowLo);
        sHi[i] = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(cur, zero), rightHi), belowHi);
        belowLo = rightLo;
        belowHi = rightHi;
      }
      const __m128i above = Load(p - pitch);
      sLo[0] = _mm_add_epi16(sLo[0], _mm_unpacklo_epi8(above, zero));
      sHi[0] = _mm_add_epi16(sHi[0], _mm_unpackhi_epi8(above, zero));
      // Four steps; results packed as rows j, j + 4 of two steps.
      __m128i packed[2][4];
      for (uint32_t half = 0; half < 2; ++half) {
        __m128i s[4], first[4];
        for (uint32_t j = 0; j < 4; ++j) {
          s[j] = half ? _mm_unpacklo_epi64(sHi[j], sHi[j + 4]) : _mm_unpacklo_epi64(sLo[j], sLo[j + 4]);
        }
        WaveStep<kMask>(s, r, gain, low8);
        for (uint32_t j = 0; j < 4; ++j) {
          first[j] = r[j];
          s[j] = half ? _mm_unpackhi_epi64(sHi[j], sHi[j + 4]) : _mm_unpackhi_epi64(sLo[j], sLo[j + 4]);
        }
        WaveStep<kMask>(s, r, gain, low8);
        for (uint32_t j = 0; j < 4; ++j) packed[half][j] = _mm_packus_epi16(first[j], r[j]);
      }
      // packed[half][j] holds, per 32-bit lane, row j, row j + 4, row j,
      // row j + 4 of steps 2 half and 2 half + 1.
      // The blurred pixels' fourth bytes are 0; frames whose fourth bytes
      // are all 0 (the program's) need them not taken back.
      const bool keepFourth =
          _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(fourths, fourth), _mm_setzero_si128())) != 0xFFFF;
      for (uint32_t j = 0; j < 4; ++j) {
        const __m128 a = _mm_castsi128_ps(packed[0][j]), b = _mm_castsi128_ps(packed[1][j]);
        __m128i top = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        __m128i bottom = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
        uint8_t* q = p + j * diag;
        uint8_t* q4 = p + (j + 4) * diag;
        if (keepFourth) {
          top = _mm_or_si128(top, _mm_and_si128(Load(q), fourth));
          bottom = _mm_or_si128(bottom, _mm_and_si128(Load(q4), fourth));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q), top);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q4), bottom);
      }
    }
  }
  // Tail: the rest of each row, one by one, top row first.
  for (uint32_t i = 0; i < kBandRows; ++i) {
    BlurSpanFast<kMask>(base + i * pitch, pitch, c - i, last, k);
  }
}

// Sixteen rows at a time where the processor has AVX2: each 256-bit register
// holds the registers of two eight-row bands, rows 0..7 in its low half and
// rows 8..15 in its high half, with the same arithmetic lane for lane. Row 8
// runs kSeamLag columns further behind row 7 than the one column of the
// wavefront, so that the row above it is already stored when its four steps
// start and comes with its sums from the frame, as for row 0; the two halves
// never exchange a lane.
constexpr uint32_t kSeamLag = 3;
constexpr uint32_t kWideRows = 16;

inline uint32_t WideLag(uint32_t i) { return i < kBandRows ? i : i + kSeamLag; }

__attribute__((target("avx2"))) inline __m256i Load2(const uint8_t* p, size_t half) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(Load(p)), Load(p + half), 1);
}
__attribute__((target("avx2"))) inline void Store2(uint8_t* p, size_t half, __m256i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + half), _mm256_extracti128_si256(v, 1));
}

template <bool kMask>
__attribute__((target("avx2"))) inline void WideStep(const __m256i s[4], __m256i r[4], __m256i gain, __m256i low8) {
  __m256i n0 = _mm256_add_epi16(_mm256_add_epi16(s[0], r[0]), _mm256_slli_si256(r[3], 8));
  __m256i n1 = _mm256_add_epi16(_mm256_add_epi16(s[1], r[1]), r[0]);
  __m256i n2 = _mm256_add_epi16(_mm256_add_epi16(s[2], r[2]), r[1]);
  __m256i n3 = _mm256_add_epi16(_mm256_add_epi16(s[3], r[3]), r[2]);
  n0 = _mm256_mulhi_epu16(n0, gain);
  n1 = _mm256_mulhi_epu16(n1, gain);
  n2 = _mm256_mulhi_epu16(n2, gain);
  n3 = _mm256_mulhi_epu16(n3, gain);
  if (kMask) {
    n0 = _mm256_and_si256(n0, low8);
    n1 = _mm256_and_si256(n1, low8);
    n2 = _mm256_and_si256(n2, low8);
    n3 = _mm256_and_si256(n3, low8);
  }
  r[0] = n0;
  r[1] = n1;
  r[2] = n2;
  r[3] = n3;
}

// Blurs the sixteen rows starting at base (the row below them inside the
// frame) for columns 1..w-2. Requires w >= 3 and 0 <= k < 4096.
template <bool kMask>
__attribute__((target("avx2"))) void BlurWideBand(uint8_t* base, uint32_t pitch, uint32_t w, int32_t k) {
  const uint32_t last = w - 2;
  const uint32_t start = WideLag(kWideRows - 1) + 1;  // row i's next column is c - WideLag(i)
  for (uint32_t i = 0; i + 1 < kWideRows; ++i) {
    const uint32_t head = start - 1 - WideLag(i);
    BlurSpanFast<kMask>(base + i * pitch, pitch, 1, head < last ? head : last, k);
  }
  uint32_t c = start;
  if (c + 3 <= last) {
    const int16_t k16 = static_cast<int16_t>(k << 4);
    const __m256i gain = _mm256_set_epi16(0, k16, k16, k16, 0, k16, k16, k16, 0, k16, k16, k16, 0, k16, k16, k16);
    const __m256i low8 = _mm256_set1_epi16(0xFF);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fourth = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const size_t diag = pitch - 4;
    // From row i's pixel to row i + 8's pixel of the same step.
    const size_t half = kBandRows * static_cast<size_t>(pitch) - 4 * (kBandRows + kSeamLag);
    __m256i r[4];
    uint8_t* p = base + 4 * static_cast<size_t>(c - 1);
    for (uint32_t j = 0; j < 4; ++j) {
      const __m128i lo = _mm_unpacklo_epi64(WidenPixel(p + j * diag), WidenPixel(p + (j + 4) * diag));
      const __m128i hi = _mm_unpacklo_epi64(WidenPixel(p + j * diag + half), WidenPixel(p + (j + 4) * diag + half));
      r[j] = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
    }
    for (; c + 3 <= last; c += 4) {
      p = base + 4 * static_cast<size_t>(c);
      __m256i sLo[kBandRows], sHi[kBandRows];
      __m256i fourths = _mm256_setzero_si256();
      const __m256i below = Load2(p + kBandRows * diag + 4, half);
      __m256i belowLo = _mm256_unpacklo_epi8(below, zero), belowHi = _mm256_unpackhi_epi8(below, zero);
      for (uint32_t i = kBandRows; i-- > 0;) {
        const __m256i cur = Load2(p + i * diag, half);
        fourths = _mm256_or_si256(fourths, cur);
        const __m256i right = Load2(p + i * diag + 4, half);
        const __m256i rightLo = _mm256_unpacklo_epi8(right, zero), rightHi = _mm256_unpackhi_epi8(right, zero);
        sLo[i] = _mm256_add_epi16(_mm256_add_epi16(_mm256_unpacklo_epi8(cur, zero), rightLo), belowLo);
        sHi[i] = _mm256_add_epi16(_mm256_add_epi16(_mm256_unpackhi_epi8(cur, zero), rightHi), belowHi);
        belowLo = rightLo;
        belowHi = rightHi;
      }
      const __m256i above = Load2(p - pitch, half);
      sLo[0] = _mm256_add_epi16(sLo[0], _mm256_unpacklo_epi8(above, zero));
      sHi[0] = _mm256_add_epi16(sHi[0], _mm256_unpackhi_epi8(above, zero));
      __m256i packed[2][4];
      for (uint32_t h = 0; h < 2; ++h) {
        __m256i s[4], first[4];
        for (uint32_t j = 0; j < 4; ++j) {
          s[j] = h ? _mm256_unpacklo_epi64(sHi[j], sHi[j + 4]) : _mm256_unpacklo_epi64(sLo[j], sLo[j + 4]);
        }
        WideStep<kMask>(s, r, gain, low8);
        for (uint32_t j = 0; j < 4; ++j) {
          first[j] = r[j];
          s[j] = h ? _mm256_unpackhi_epi64(sHi[j], sHi[j + 4]) : _mm256_unpackhi_epi64(sLo[j], sLo[j + 4]);
        }
        WideStep<kMask>(s, r, gain, low8);
        for (uint32_t j = 0; j < 4; ++j) packed[h][j] = _mm256_packus_epi16(first[j], r[j]);
      }
      const bool keepFourth = !_mm256_testz_si256(fourths, fourth);
      for (uint32_t j = 0; j < 4; ++j) {
        const __m256 a = _mm256_castsi256_ps(packed[0][j]), b = _mm256_castsi256_ps(packed[1][j]);
        __m256i top = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        __m256i bottom = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
        uint8_t* q = p + j * diag;
        uint8_t* q4 = p + (j + 4) * diag;
        if (keepFourth) {
          top = _mm256_or_si256(top, _mm256_and_si256(Load2(q, half), fourth));
          bottom = _mm256_or_si256(bottom, _mm256_and_si256(Load2(q4, half), fourth));
        }
        Store2(q, half, top);
        Store2(q4, half, bottom);
      }
    }
  }
  for (uint32_t i = 0; i < kWideRows; ++i) {
    BlurSpanFast<kMask>(base + i * pitch, pitch, c - WideLag(i), last, k);
  }
}

// The first column from x on, below end, whose pixel in row lies on an
// align-byte boundary (end when none does): the filtered and blended rows
// are written with streaming stores from there. The output goes to the
// present and is not read back here, so its lines need not come into the
// cache first.
inline uint32_t FirstAligned(const uint32_t* row, uint32_t x, uint32_t end, uintptr_t align) {
  while (x < end && (reinterpret_cast<uintptr_t>(row + x) & (align - 1)) != 0) ++x;
  return x;
}

// The blur over rows 1..h-2; after each row y, emit(y - 1) may read the final
// row y - 1 (every row 0..h-3 is emitted once, in order).
template <class Emit>
void GlowBlur(int32_t* frame, int32_t w, int32_t h, int32_t k, int32_t up, int32_t down, Emit emit) {
  // Frames of 2 rows or columns or fewer have no inner pixel; a negative size
  // is no frame at all.
  if (h <= 2 || w <= 2) return;
  const uint32_t width = static_cast<uint32_t>(w);
  const uint32_t height = static_cast<uint32_t>(h);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(frame);
  const size_t pitch = 4 * static_cast<size_t>(width);
  uint32_t y = 1;
  // The wavefront needs the rows above and below at the usual offsets (so a
  // row of fewer than 2^31 bytes) and a gain whose 16k fits 16 bits; anything
  // else goes row by row.
  const bool bands = k >= 0 && k < 4096 && static_cast<int64_t>(up) == -static_cast<int64_t>(pitch) &&
                     static_cast<int64_t>(down) == static_cast<int64_t>(pitch);
  if (bands) {
    // Up to k = 822 no sum of five bytes exceeds 255 after the shift.
    if (UseAvx2()) {
      for (; y + kWideRows <= height - 1; y += kWideRows) {
        uint8_t* base = bytes + static_cast<size_t>(y) * pitch;
        if (k <= 822) {
          BlurWideBand<false>(base, static_cast<uint32_t>(pitch), width, k);
        } else {
          BlurWideBand<true>(base, static_cast<uint32_t>(pitch), width, k);
        }
        for (uint32_t r = y - 1; r < y + kWideRows - 1; ++r) emit(r);
      }
    }
    for (; y + kBandRows <= height - 1; y += kBandRows) {
      uint8_t* base = bytes + static_cast<size_t>(y) * pitch;
      if (k <= 822) {
        BlurBand<false>(base, static_cast<uint32_t>(pitch), width, k);
      } else {
        BlurBand<true>(base, static_cast<uint32_t>(pitch), width, k);
      }
      for (uint32_t r = y - 1; r < y + kBandRows - 1; ++r) emit(r);
    }
  }
  if (bands) {
    for (; y + 1 < height; ++y) {
      uint8_t* row = bytes + static_cast<size_t>(y) * pitch;
      if (k <= 822) {
        BlurSpanFast<false>(row, static_cast<uint32_t>(pitch), 1, width - 2, k);
      } else {
        BlurSpanFast<true>(row, static_cast<uint32_t>(pitch), 1, width - 2, k);
      }
      emit(y - 1);
    }
    return;
  }
  const BlurTable table(k);
  for (; y + 1 < height; ++y) {
    BlurSpan(bytes + static_cast<size_t>(y) * pitch, up, down, 1, width - 2, table);
    emit(y - 1);
  }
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
  // mode 1 ANDs; every other mode XORs.
  const uint32_t andMask = mode == 1 ? m : 0xFFFFFFFFu;
  const uint32_t xorMask = mode == 1 ? 0u : m;
  const __m128i andV = _mm_set1_epi32(static_cast<int>(andMask));
  const __m128i xorV = _mm_set1_epi32(static_cast<int>(xorMask));
  GlowBlur(frame, w, h, k, up, down, [&](uint32_t y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(frame) + static_cast<size_t>(y) * width;
    uint32_t* dst = reinterpret_cast<uint32_t*>(output) + static_cast<size_t>(y) * width;
    const uint32_t start = FirstAligned(dst, 1, width - 1, 16);
    for (uint32_t x = 1; x < start; ++x) dst[x] = (src[x] & andMask) ^ xorMask;
    uint32_t x = start;
    for (; x + 4 < width; x += 4) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + x), _mm_xor_si128(_mm_and_si128(v, andV), xorV));
    }
    for (; x + 1 < width; ++x) dst[x] = (src[x] & andMask) ^ xorMask;
  });
  _mm_sfence();
}

namespace keldra {
namespace {

// Desktop pixel + glow x gain / 256 per channel, carries into the next
// channel, nothing above red:
//   (d * 256 + (s.B * gain & 0xFF00) + (s.G << 8) * gain & 0xFF0000
//            + (s.R << 16) * gain & 0xFF000000) >> 8.
// Each glow term is bits 8..15 of channel * gain, which depend only on the
// low 16 bits of gain.
inline uint32_t DeskBlend(uint32_t d, uint32_t s, uint32_t g) {
  return (d * 256u + ((s & 0xFFu) * g & 0xFF00u) + ((s & 0xFF00u) * g & 0xFF0000u) +
          ((s & 0xFF0000u) * g & 0xFF000000u)) >>
         8;
}

inline uint32_t DesktopPixel(const uint8_t* d) {
  return d[0] | (d[1] << 8) | (static_cast<uint32_t>(d[2]) << 16);
}

// The desktop blend of one row with AVX2, eight pixels at a time from column
// x (dst + x on a 32-byte boundary) while they lie inside columns 1..w-2 and
// 28 bytes from desk + 3x inside the row; returns the first column left to
// do. Same arithmetic as the SSE2 loop of BlendPixelDeskRGB32Mask.
__attribute__((target("avx2"))) uint32_t DeskRowAvx2(const uint32_t* src, uint32_t* dst, const uint8_t* desk,
                                                     uint32_t width, uint32_t andMask, uint32_t xorMask, uint32_t g,
                                                     uint32_t x) {
  const __m256i andV = _mm256_set1_epi32(static_cast<int>(andMask));
  const __m256i xorV = _mm256_set1_epi32(static_cast<int>(xorMask));
  const __m256i gain16 = _mm256_set1_epi16(static_cast<int16_t>(g));
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i zero = _mm256_setzero_si256();
  // Four B, G, R triples per half into four pixels.
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128,  //
                                          0, 1, 2, -128, 3, 4, 5, -128, 6, 7, 8, -128, 9, 10, 11, -128);
  for (; width - x >= 10; x += 8) {  // 3x + 28 <= 3w and x + 8 < w
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
    s = _mm256_xor_si256(_mm256_and_si256(s, andV), xorV);
    const __m256i lo = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), gain16), 8);
    const __m256i hi = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), gain16), 8);
    const __m256i glow = _mm256_and_si256(_mm256_packus_epi16(lo, hi), colour);
    const __m256i d = _mm256_shuffle_epi8(Load2(desk + 3 * x, 12), spread);
    _mm256_stream_si256(reinterpret_cast<__m256i*>(dst + x), _mm256_and_si256(_mm256_add_epi32(d, glow), colour));
  }
  return x;
}

}  // namespace
}  // namespace keldra

extern "C" void KELDRA_CALL BlendPixelDeskRGB32Mask(int32_t* frame, const uint8_t* desktop, int32_t* output,
                                                    int32_t w, int32_t h, int32_t k, int32_t gain, int32_t up,
                                                    int32_t down, int32_t mode, int32_t mask) {
  const uint32_t width = static_cast<uint32_t>(w);
  const uint32_t m = static_cast<uint32_t>(mask);
  const uint32_t g = static_cast<uint32_t>(gain);
  // Modes 1 and 2 AND and XOR; any other leaves the glow as it is.
  const uint32_t andMask = mode == 1 ? m : 0xFFFFFFFFu;
  const uint32_t xorMask = mode == 2 ? m : 0u;
  const __m128i andV = _mm_set1_epi32(static_cast<int>(andMask));
  const __m128i xorV = _mm_set1_epi32(static_cast<int>(xorMask));
  const __m128i gain16 = _mm_set1_epi16(static_cast<int16_t>(g));
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i zero = _mm_setzero_si128();
  const __m128i px0 = _mm_set_epi32(0, 0, 0, 0x00FFFFFF);
  const __m128i px1 = _mm_slli_si128(px0, 4), px2 = _mm_slli_si128(px0, 8), px3 = _mm_slli_si128(px0, 12);
  const bool avx2 = UseAvx2();
  GlowBlur(frame, w, h, k, up, down, [&](uint32_t y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(frame) + static_cast<size_t>(y) * width;
    uint32_t* dst = reinterpret_cast<uint32_t*>(output) + static_cast<size_t>(y) * width;
    // Picture row y counted from the top: rows above the top row lie lower in memory.
    const uint8_t* desk = desktop - static_cast<size_t>(y) * 3 * width;
    // The desktop row of the next band comes in while that band is blurred.
    if (y + kWideRows + 1 < static_cast<uint32_t>(h)) {
      const uint8_t* next = desk - static_cast<size_t>(kWideRows) * 3 * width;
      for (size_t i = 0; i < 3 * static_cast<size_t>(width); i += 64) __builtin_prefetch(next + i, 0, 2);
    }
    const uint32_t start = FirstAligned(dst, 1, width - 1, avx2 ? 32 : 16);
    for (uint32_t x = 1; x < start; ++x) {
      dst[x] = DeskBlend(DesktopPixel(desk + 3 * x), (src[x] & andMask) ^ xorMask, g);
    }
    uint32_t x = avx2 ? DeskRowAvx2(src, dst, desk, width, andMask, xorMask, g, start) : start;
    // Four pixels at a time while 16 bytes from desk + 3x stay inside the row
    // (3x + 16 <= 3w) and x + 4 < w.
    for (; width - x >= 6; x += 4) {
      __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      s = _mm_xor_si128(_mm_and_si128(s, andV), xorV);
      const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), gain16), 8);
      const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), gain16), 8);
      const __m128i glow = _mm_and_si128(_mm_packus_epi16(lo, hi), colour);
      const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(desk + 3 * x));  // 4 x B, G, R
      const __m128i d = _mm_or_si128(_mm_or_si128(_mm_and_si128(raw, px0), _mm_and_si128(_mm_slli_si128(raw, 1), px1)),
                                     _mm_or_si128(_mm_and_si128(_mm_slli_si128(raw, 2), px2),
                                                  _mm_and_si128(_mm_slli_si128(raw, 3), px3)));
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + x), _mm_and_si128(_mm_add_epi32(d, glow), colour));
    }
    for (; x + 1 < width; ++x) {
      dst[x] = DeskBlend(DesktopPixel(desk + 3 * x), (src[x] & andMask) ^ xorMask, g);
    }
  });
  _mm_sfence();
}

extern "C" void KELDRA_CALL CopyRGBtoBMP(const int32_t* frame, uint8_t* video, int32_t w, int32_t stride, int32_t h,
                                         int32_t mode, int32_t mask, int32_t depth) {
  const uint32_t m = static_cast<uint32_t>(mask);
  // Modes 1 and 2 AND and XOR; any other copies the pixel as it is.
  const uint32_t andMask = mode == 1 ? m : 0xFFFFFFFFu;
  const uint32_t xorMask = mode == 2 ? m : 0u;
  const bool bgr = depth == 32;
  const __m128i andV = _mm_set1_epi32(static_cast<int>(andMask));
  const __m128i xorV = _mm_set1_epi32(static_cast<int>(xorMask));
  const __m128i low = _mm_set1_epi32(0xFF), mid = _mm_set1_epi32(0xFF00);
  const __m128i px0 = _mm_set_epi32(0, 0, 0, 0x00FFFFFF);
  const __m128i px1 = _mm_slli_si128(px0, 4), px2 = _mm_slli_si128(px0, 8), px3 = _mm_slli_si128(px0, 12);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(frame) + static_cast<ptrdiff_t>(y) * stride;
    uint8_t* dst = video + static_cast<ptrdiff_t>(h - 1 - y) * 3 * w;
    int32_t x = 0;
    // Four pixels into 12 bytes; the 16-byte store's last 4 bytes are
    // rewritten by the next pixels of the same row.
    for (; w - x >= 6; x += 4) {  // x + 4 < w and 3x + 16 <= 3w
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      v = _mm_xor_si128(_mm_and_si128(v, andV), xorV);
      if (!bgr) {
        v = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, low), 16), _mm_and_si128(v, mid)),
                         _mm_and_si128(_mm_srli_epi32(v, 16), low));
      }
      const __m128i packed =
          _mm_or_si128(_mm_or_si128(_mm_and_si128(v, px0), _mm_srli_si128(_mm_and_si128(v, px1), 1)),
                       _mm_or_si128(_mm_srli_si128(_mm_and_si128(v, px2), 2), _mm_srli_si128(_mm_and_si128(v, px3), 3)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * static_cast<size_t>(x)), packed);
    }
    for (; x < w; ++x) {
      const uint32_t v = (src[x] & andMask) ^ xorMask;
      const uint8_t b = static_cast<uint8_t>(v), g = static_cast<uint8_t>(v >> 8), r = static_cast<uint8_t>(v >> 16);
      uint8_t* d = dst + 3 * static_cast<size_t>(x);
      d[0] = bgr ? b : r;
      d[1] = g;
      d[2] = bgr ? r : b;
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
  for (int32_t i = 0; i < count; ++i) firstPixel[PixelOffset(ys[i], stride, xs[i])] = colour;
}
