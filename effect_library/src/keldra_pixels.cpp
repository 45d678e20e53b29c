// Per-frame pixel loops: the glow blur with its filter and desktop-blend
// variants, the copy into a 24-bit video frame, desktop darkening and the
// message plot.
#include <stddef.h>
#include <stdint.h>
#include <emmintrin.h>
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

// Eight rows at a time: the blur of row y + 1 at column x needs row y only up
// to column x, so eight rows run together as a wavefront, row i of the band
// one column behind row i - 1. Each 16-bit lane holds one byte of one pixel:
// register j carries the B, G, R, A lanes of rows j and j + 4. A step
// computes one pixel in each of the eight rows:
//   t = left + above + S, v = (t * 16k) >> 16 = (t * k) >> 12,
// where S = pixel + right + below (+ above for the band's first row, which is
// final before the band starts) is summed beforehand from old values only.
// The A lanes multiply by 0; a chunk whose pixels have fourth bytes other
// than 0 takes them back from S.
constexpr uint32_t kBandRows = 8;
// Steps per chunk: the sums of a chunk are made just before its steps, so
// that they and the band's pixels stay in the first-level cache.
constexpr uint32_t kChunkSteps = 128;
// Per register: S of its two rows for the steps of one chunk, skewed so
// that entry kSumLead + s - s0 holds what step s needs (the entries around
// them take sums that no step reads). Scratch only: nothing in it survives a
// call.
constexpr uint32_t kSumLead = 8;
alignas(16) __m128i BandSums[kBandRows / 2][kSumLead + kChunkSteps + 10];

inline __m128i Widen(const uint8_t* p) {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
inline __m128i WidenPixel(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}
typedef uint32_t __attribute__((may_alias, aligned(1))) PixelBytes;
inline void StorePixel(uint8_t* p, __m128i packed) {
  *reinterpret_cast<PixelBytes*>(p) = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
}

// S of every band row for the columns that steps s0..s1-1 reach (row i is at
// column s - i + 1 in step s), into BandSums[i % 4][kSumLead + x + i - 1 - s0],
// half i / 4, with the fourth byte of the pixel itself in the A lane instead
// of a sum. Four or two columns at a time: up to three spare columns may be
// summed; their entries belong to no step of the row.
void SumChunkKeepingFourth(const uint8_t* base, uint32_t pitch, uint32_t last, uint32_t s0, uint32_t s1) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
  for (uint32_t i = 0; i < kBandRows; ++i) {
    const uint32_t first = s0 + 1 > i + 1 ? s0 + 1 - i : 1;
    const uint32_t end = s1 - i < last ? s1 - i : last;  // inclusive
    if (s1 < i + 1 || first > end) continue;
    const uint8_t* row = base + i * pitch;
    const uint8_t* below = row + pitch;
    const uint8_t* above = row - pitch;
    char* dst = reinterpret_cast<char*>(BandSums[i % 4]) + 8 * (i / 4);
    const uint32_t skew = kSumLead + i - 1 - s0;  // entry = x + skew (mod 2^32; never below 0)
    uint32_t x = first;
    // Four columns while the row below has pixels x..x + 3.
    for (; x <= end && x + 2 <= last; x += 4) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
      __m128i nb = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x + 4)), colourBytes);
      const __m128i c = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(below + 4 * x)), colourBytes);
      __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(nb, zero)),
                                 _mm_unpacklo_epi8(c, zero));
      __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(nb, zero)),
                                 _mm_unpackhi_epi8(c, zero));
      if (i == 0) {
        nb = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(above + 4 * x)), colourBytes);
        lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(nb, zero));
        hi = _mm_add_epi16(hi, _mm_unpackhi_epi8(nb, zero));
      }
      char* at = dst + 16 * static_cast<size_t>(x + skew);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at), lo);
      _mm_storeh_pd(reinterpret_cast<double*>(at + 16), _mm_castsi128_pd(lo));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 32), hi);
      _mm_storeh_pd(reinterpret_cast<double*>(at + 48), _mm_castsi128_pd(hi));
    }
    // Two columns near the right border.
    for (; x <= end; x += 2) {
      const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * x));
      const __m128i nb = _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * x + 4)), colourBytes);
      const __m128i c = _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(below + 4 * x)), colourBytes);
      __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(nb, zero)),
                                  _mm_unpacklo_epi8(c, zero));
      if (i == 0) {
        const __m128i up = _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(above + 4 * x)), colourBytes);
        sum = _mm_add_epi16(sum, _mm_unpacklo_epi8(up, zero));
      }
      char* at = dst + 16 * static_cast<size_t>(x + skew);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at), sum);
      _mm_storeh_pd(reinterpret_cast<double*>(at + 16), _mm_castsi128_pd(sum));
    }
  }
}

// The same sums with any value in the A lanes, all eight rows together over
// the columns that any row reaches in steps s0..s1-1 (entries of columns that
// a row does not reach fall outside the steps' entries), so that each row is
// widened once for itself and once as the row below. Returns whether any
// pixel of the band's rows in those columns has a fourth byte other than 0;
// only then are the A lanes needed (SumChunkKeepingFourth).
bool SumChunk(const uint8_t* base, uint32_t pitch, uint32_t last, uint32_t s0, uint32_t s1) {
  const __m128i zero = _mm_setzero_si128();
  __m128i fourth = zero;
  const uint32_t xa = s0 + 1 > kBandRows - 1 ? s0 + 2 - kBandRows : 1;
  const uint32_t xb = s1 < last ? s1 : last;
  char* const sums = reinterpret_cast<char*>(BandSums);
  constexpr size_t kRowPairBytes = sizeof BandSums[0];
  uint32_t x = xa;
  for (; x <= xb && x + 2 <= last; x += 4) {
    const uint8_t* col = base + 4 * static_cast<size_t>(x);
    const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col - pitch));
    __m128i cur = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col));
    fourth = _mm_or_si128(fourth, cur);
    __m128i curLo = _mm_add_epi16(_mm_unpacklo_epi8(cur, zero), _mm_unpacklo_epi8(up, zero));
    __m128i curHi = _mm_add_epi16(_mm_unpackhi_epi8(cur, zero), _mm_unpackhi_epi8(up, zero));
    char* at = sums + 16 * static_cast<size_t>(kSumLead + x - 1 - s0);
    for (uint32_t i = 0; i < kBandRows; ++i, col += pitch, at += 16) {
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + pitch));
      if (i + 1 < kBandRows) fourth = _mm_or_si128(fourth, next);
      const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + 4));
      const __m128i nextLo = _mm_unpacklo_epi8(next, zero), nextHi = _mm_unpackhi_epi8(next, zero);
      const __m128i lo = _mm_add_epi16(_mm_add_epi16(curLo, _mm_unpacklo_epi8(right, zero)), nextLo);
      const __m128i hi = _mm_add_epi16(_mm_add_epi16(curHi, _mm_unpackhi_epi8(right, zero)), nextHi);
      char* dst = at + kRowPairBytes * (i % 4) + 8 * (i / 4);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), lo);
      _mm_storeh_pd(reinterpret_cast<double*>(dst + 16), _mm_castsi128_pd(lo));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 32), hi);
      _mm_storeh_pd(reinterpret_cast<double*>(dst + 48), _mm_castsi128_pd(hi));
      curLo = nextLo;
      curHi = nextHi;
    }
  }
  // Two columns near the right border.
  for (; x <= xb; x += 2) {
    const uint8_t* col = base + 4 * static_cast<size_t>(x);
    __m128i cur = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(col));
    fourth = _mm_or_si128(fourth, cur);
    cur = _mm_add_epi16(_mm_unpacklo_epi8(cur, zero), Widen(col - pitch));
    char* at = sums + 16 * static_cast<size_t>(kSumLead + x - 1 - s0);
    for (uint32_t i = 0; i < kBandRows; ++i, col += pitch, at += 16) {
      const __m128i raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(col + pitch));
      if (i + 1 < kBandRows) fourth = _mm_or_si128(fourth, raw);
      const __m128i next = _mm_unpacklo_epi8(raw, zero);
      const __m128i sum = _mm_add_epi16(_mm_add_epi16(cur, Widen(col + 4)), next);
      char* dst = at + kRowPairBytes * (i % 4) + 8 * (i / 4);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), sum);
      _mm_storeh_pd(reinterpret_cast<double*>(dst + 16), _mm_castsi128_pd(sum));
      cur = next;
    }
  }
  const __m128i fourthBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(fourth, fourthBytes), zero)) != 0xFFFF;
}

// One step of the wavefront from the sums at entry e: r[] advance, out[]
// receives the pixels to store (blurred B, G, R and the untouched fourth
// byte; kAlpha false when every fourth byte of the stored pixels is 0).
template <bool kMask, bool kAlpha>
inline void WaveStep(uint32_t e, __m128i r[4], __m128i out[4], __m128i gain, __m128i aLanes, __m128i low8) {
  const __m128i s0 = _mm_load_si128(&BandSums[0][kSumLead + e]);
  const __m128i s1 = _mm_load_si128(&BandSums[1][kSumLead + e]);
  const __m128i s2 = _mm_load_si128(&BandSums[2][kSumLead + e]);
  const __m128i s3 = _mm_load_si128(&BandSums[3][kSumLead + e]);
  // Above rows j and j + 4 are rows j - 1 and j + 3: register j - 1; above
  // row 0 is in its sums, above row 4 is row 3 (low half of register 3).
  __m128i n0 = _mm_add_epi16(_mm_add_epi16(r[0], s0), _mm_slli_si128(r[3], 8));
  __m128i n1 = _mm_add_epi16(_mm_add_epi16(r[1], s1), r[0]);
  __m128i n2 = _mm_add_epi16(_mm_add_epi16(r[2], s2), r[1]);
  __m128i n3 = _mm_add_epi16(_mm_add_epi16(r[3], s3), r[2]);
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
  if (kAlpha) {
    out[0] = _mm_or_si128(n0, _mm_and_si128(s0, aLanes));
    out[1] = _mm_or_si128(n1, _mm_and_si128(s1, aLanes));
    out[2] = _mm_or_si128(n2, _mm_and_si128(s2, aLanes));
    out[3] = _mm_or_si128(n3, _mm_and_si128(s3, aLanes));
  } else {
    // Every fourth byte is 0, as the blurred lanes' are.
    out[0] = n0;
    out[1] = n1;
    out[2] = n2;
    out[3] = n3;
  }
}

// Stores the lanes whose row is inside columns 1..last at step s.
inline void StoreActive(uint8_t* base, uint32_t pitch, uint32_t s, uint32_t last, const __m128i out[4]) {
  for (uint32_t i = 0; i < kBandRows; ++i) {
    const uint32_t x = s + 1 - i;  // wraps for rows not yet started
    if (x < 1 || x > last) continue;
    const __m128i packed = _mm_packus_epi16(out[i % 4], out[i % 4]);
    StorePixel(base + i * pitch + 4 * x, i >= 4 ? _mm_srli_si128(packed, 4) : packed);
  }
}

// Steps s..end-1 with all eight rows inside their columns; returns end.
template <bool kMask, bool kAlpha>
uint32_t BandBody(uint8_t* base, uint32_t pitch, uint32_t s, uint32_t end, uint32_t s0, __m128i r[4], __m128i gain,
                  __m128i aLanes, __m128i low8) {
  const size_t diag = pitch - 4;  // row i at column c -> row i + 1 at column c - 1
  uint8_t* p = base + 4 * (static_cast<size_t>(s) + 1);
  uint8_t* q = p + 4 * diag;  // row 4
  __m128i out[4];
  for (; s < end; ++s, p += 4, q += 4) {
    WaveStep<kMask, kAlpha>(s - s0, r, out, gain, aLanes, low8);
    const __m128i lo = _mm_packus_epi16(out[0], out[1]);  // rows 0, 4, 1, 5
    const __m128i hi = _mm_packus_epi16(out[2], out[3]);  // rows 2, 6, 3, 7
    StorePixel(p, lo);
    StorePixel(q, _mm_shuffle_epi32(lo, 1));
    StorePixel(p + diag, _mm_shuffle_epi32(lo, 2));
    StorePixel(q + diag, _mm_shuffle_epi32(lo, 3));
    StorePixel(p + 2 * diag, hi);
    StorePixel(q + 2 * diag, _mm_shuffle_epi32(hi, 1));
    StorePixel(p + 3 * diag, _mm_shuffle_epi32(hi, 2));
    StorePixel(q + 3 * diag, _mm_shuffle_epi32(hi, 3));
  }
  return s;
}

// Steps s0..s1-1 of a band from the chunk's sums.
template <bool kMask, bool kAlpha>
void ChunkSteps(uint8_t* base, uint32_t pitch, uint32_t last, uint32_t s0, uint32_t s1, __m128i r[4],
                const __m128i border[4], __m128i gain, __m128i aLanes, __m128i low8) {
  __m128i out[4];
  uint32_t s = s0;
  // Head: rows that have not started keep their border pixel.
  for (; s < s1 && s < kBandRows - 1; ++s) {
    WaveStep<kMask, kAlpha>(s - s0, r, out, gain, aLanes, low8);
    for (uint32_t j = 0; j < 4; ++j) {
      if (j > s) {
        r[j] = border[j];
      } else if (j + 4 > s) {
        r[j] = _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(border[j]), _mm_castsi128_pd(r[j])));
      }
    }
    StoreActive(base, pitch, s, last, out);
  }
  // Body: all eight rows inside their columns.
  s = BandBody<kMask, kAlpha>(base, pitch, s, s1 < last ? s1 : last, s0, r, gain, aLanes, low8);
  // Tail: rows that have passed the last column stop storing.
  for (; s < s1; ++s) {
    WaveStep<kMask, kAlpha>(s - s0, r, out, gain, aLanes, low8);
    StoreActive(base, pitch, s, last, out);
  }
}

// Blurs the eight rows starting at base (rows 1..h-2 of the frame) for
// columns 1..w-2. Requires w >= 3 and 0 <= k < 4096.
template <bool kMask>
void BlurBand(uint8_t* base, uint32_t pitch, uint32_t w, int32_t k) {
  const int16_t k16 = static_cast<int16_t>(k << 4);
  const __m128i gain = _mm_set_epi16(0, k16, k16, k16, 0, k16, k16, k16);
  const __m128i aLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i low8 = _mm_set1_epi16(0xFF);
  // Before its first column every row holds its left border pixel.
  __m128i border[4], r[4];
  for (uint32_t j = 0; j < 4; ++j) {
    border[j] = _mm_unpacklo_epi64(WidenPixel(base + j * pitch), WidenPixel(base + (j + 4) * pitch));
    r[j] = border[j];
  }
  const uint32_t last = w - 2;                    // last inner column
  const uint32_t steps = last + kBandRows - 1;   // step s: row i at column s - i + 1
  for (uint32_t s0 = 0; s0 < steps; s0 += kChunkSteps) {
    const uint32_t s1 = s0 + kChunkSteps < steps ? s0 + kChunkSteps : steps;
    if (SumChunk(base, pitch, last, s0, s1)) {
      SumChunkKeepingFourth(base, pitch, last, s0, s1);
      ChunkSteps<kMask, true>(base, pitch, last, s0, s1, r, border, gain, aLanes, low8);
    } else {
      ChunkSteps<kMask, false>(base, pitch, last, s0, s1, r, border, gain, aLanes, low8);
    }
  }
}

// The blur over rows 1..h-2; after each row y, emit(y - 1) may read the final
// row y - 1 (every row 0..h-3 is emitted once, in order).
template <class Emit>
void GlowBlur(int32_t* frame, int32_t w, int32_t h, int32_t k, int32_t up, int32_t down, Emit emit) {
  const uint32_t width = static_cast<uint32_t>(w);
  const uint32_t height = static_cast<uint32_t>(h);
  if (height <= 2) return;
  if (width <= 2) return;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(frame);
  const uint32_t pitch = 4 * width;
  uint32_t y = 1;
  // The wavefront needs the rows above and below at the usual offsets and a
  // gain whose 16k fits 16 bits; anything else goes row by row.
  const bool bands = k >= 0 && k < 4096 && up == -static_cast<int32_t>(pitch) && down == static_cast<int32_t>(pitch);
  if (bands) {
    // Up to k = 822 no sum of five bytes exceeds 255 after the shift.
    for (; y + kBandRows <= height - 1; y += kBandRows) {
      uint8_t* base = bytes + static_cast<size_t>(y) * pitch;
      if (k <= 822) {
        BlurBand<false>(base, pitch, width, k);
      } else {
        BlurBand<true>(base, pitch, width, k);
      }
      for (uint32_t r = y - 1; r < y + kBandRows - 1; ++r) emit(r);
    }
  }
  const BlurTable table(k);
  for (; y + 1 < height; ++y) {
    BlurRow(bytes + static_cast<size_t>(y) * pitch, up, down, width, table);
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
    uint32_t x = 1;
    for (; x + 4 < width; x += 4) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_xor_si128(_mm_and_si128(v, andV), xorV));
    }
    for (; x + 1 < width; ++x) dst[x] = (src[x] & andMask) ^ xorMask;
  });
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
  GlowBlur(frame, w, h, k, up, down, [&](uint32_t y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(frame) + static_cast<size_t>(y) * width;
    uint32_t* dst = reinterpret_cast<uint32_t*>(output) + static_cast<size_t>(y) * width;
    // Picture row y counted from the top: rows above the top row lie lower in memory.
    const uint8_t* desk = desktop - static_cast<ptrdiff_t>(y) * 3 * static_cast<ptrdiff_t>(width);
    uint32_t x = 1;
    // Four pixels at a time while 16 bytes from desk + 3x stay inside the row.
    for (; 3 * x + 16 <= 3 * width && x + 4 < width; x += 4) {
      __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      s = _mm_xor_si128(_mm_and_si128(s, andV), xorV);
      const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), gain16), 8);
      const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), gain16), 8);
      const __m128i glow = _mm_and_si128(_mm_packus_epi16(lo, hi), colour);
      const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(desk + 3 * x));  // 4 x B, G, R
      const __m128i d = _mm_or_si128(_mm_or_si128(_mm_and_si128(raw, px0), _mm_and_si128(_mm_slli_si128(raw, 1), px1)),
                                     _mm_or_si128(_mm_and_si128(_mm_slli_si128(raw, 2), px2),
                                                  _mm_and_si128(_mm_slli_si128(raw, 3), px3)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_and_si128(_mm_add_epi32(d, glow), colour));
    }
    for (; x + 1 < width; ++x) {
      dst[x] = DeskBlend(DesktopPixel(desk + 3 * x), (src[x] & andMask) ^ xorMask, g);
    }
  });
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
    for (; x + 4 < w && 3 * x + 16 <= 3 * w; x += 4) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      v = _mm_xor_si128(_mm_and_si128(v, andV), xorV);
      if (!bgr) {
        v = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, low), 16), _mm_and_si128(v, mid)),
                         _mm_and_si128(_mm_srli_epi32(v, 16), low));
      }
      const __m128i packed =
          _mm_or_si128(_mm_or_si128(_mm_and_si128(v, px0), _mm_srli_si128(_mm_and_si128(v, px1), 1)),
                       _mm_or_si128(_mm_srli_si128(_mm_and_si128(v, px2), 2), _mm_srli_si128(_mm_and_si128(v, px3), 3)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 3 * x), packed);
    }
    for (; x < w; ++x) {
      const uint32_t v = (src[x] & andMask) ^ xorMask;
      const uint8_t b = static_cast<uint8_t>(v), g = static_cast<uint8_t>(v >> 8), r = static_cast<uint8_t>(v >> 16);
      uint8_t* d = dst + 3 * x;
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
  for (int32_t i = 0; i < count; ++i) {
    firstPixel[static_cast<ptrdiff_t>(ys[i]) * stride + xs[i]] = colour;
  }
}
