// Glow blur and its filter / desktop variants, the video copy, desktop
// darkening and the message plot.
#include <gtest/gtest.h>
#include <string.h>

#include <random>
#include <vector>

#include "keldra.h"
#include "simd_paths.h"

namespace {

using Frame = std::vector<int32_t>;

// Plain statement of the blur: in place, rows 1..h-2, columns 1..w-2, bytes
// B, G, R; signed 32-bit product, arithmetic shift, low 8 bits kept.
void ReferenceBlur(int32_t* frame, int32_t w, int32_t h, int32_t k) {
  // B, G and R sit at byte offsets 0, 1 and 2 of each pixel; the fourth byte is never read or
  // written.
  uint8_t* b = reinterpret_cast<uint8_t*>(frame);
  const int32_t row = 4 * w;
  for (int32_t y = 1; y < h - 1; ++y)
    for (int32_t x = 1; x < w - 1; ++x)
      for (int32_t c = 0; c < 3; ++c) {
        uint8_t* p = b + y * row + 4 * x + c;
        // p[-4] and p[-row] were already rewritten, since the pass runs left to right and top to
        // bottom in place; this is why a lit byte spreads right and down only.
        const uint32_t sum = p[0] + p[-4] + p[4] + p[-row] + p[row];
        // The product wraps as unsigned and is shifted as signed: 1275 * 823 = 1049325, >> 12 =
        // 256, whose low byte is 0; a negative k gives an arithmetic shift.
        p[0] = static_cast<uint8_t>(static_cast<int32_t>(sum * static_cast<uint32_t>(k)) >> 12);
      }
}

uint8_t Byte(const Frame& f, int32_t w, int32_t x, int32_t y, int32_t c) {
  // c selects the byte of pixel (x, y): 0 blue, 1 green, 2 red, 3 the fourth byte.
  return reinterpret_cast<const uint8_t*>(f.data())[(y * w + x) * 4 + c];
}

using simdtest::ScopedSimdPath;
using simdtest::SimdPaths;

Frame RandomFrame(int32_t w, int32_t h, uint32_t seed) {
  std::mt19937 rng(seed);
  Frame f(static_cast<size_t>(w) * h);
  for (int32_t& p : f) p = static_cast<int32_t>(rng());
  return f;
}

TEST(KeldraBlur, SingleLitByteSpreadsRightAndDown) {
  const int32_t w = 7, h = 7;
  // Every pixel carries 0xAB in its fourth byte, so the check below shows that byte and green and
  // red are never changed.
  Frame f(w * h, static_cast<int32_t>(0xAB000000u));  // fourth byte set everywhere
  reinterpret_cast<uint8_t*>(f.data())[(3 * w + 3) * 4] = 255;
  // 819 / 4096 is just under a fifth, so a byte amid equal neighbours keeps nearly its value.
  BlendPixelRGB32(f.data(), w, h, 819, -4 * w, 4 * w);
  EXPECT_EQ(Byte(f, w, 2, 3, 0), 50);  // left
  EXPECT_EQ(Byte(f, w, 3, 2, 0), 50);  // above
  EXPECT_EQ(Byte(f, w, 3, 3, 0), 70);  // itself: (50 + 50 + 255) * 819 >> 12
  EXPECT_EQ(Byte(f, w, 4, 3, 0), 15);  // right: (70 + 9) * 819 >> 12
  EXPECT_EQ(Byte(f, w, 3, 4, 0), 15);  // below
  EXPECT_EQ(Byte(f, w, 4, 2, 0), 9);   // above right: 50 * 819 >> 12
  EXPECT_EQ(Byte(f, w, 2, 2, 0), 0);   // above left sees nothing yet
  for (int32_t i = 0; i < w * h; ++i) {
    // Shifting out blue leaves green, red and the fourth byte, which must still be 0xAB0000.
    EXPECT_EQ(static_cast<uint32_t>(f[i]) >> 8, 0xAB0000u) << i;  // green, red and the fourth byte
  }
}

TEST(KeldraBlur, UniformFrameUnderSeveralGains) {
  struct Case {
    int32_t value, k, first;  // first: the top-left inner byte after the pass
  } cases[] = {{200, 819, 199}, {255, 822, 255}, {255, 823, 0},  // 1275 * 823 >> 12 = 256 wraps to 0
               {100, 720, 87},  {255, 4096, 251}, {10, -819, 246}};
  const int32_t w = 9, h = 6;
  for (const Case& c : cases) {
    // Each case repeats value in B, G and R with 0x55 in the fourth byte; the border loops below
    // check that the outer rows and columns keep px.
    const uint32_t px = c.value * 0x010101u | 0x55000000u;
    Frame f(w * h, static_cast<int32_t>(px));
    Frame ref = f;
    BlendPixelRGB32(f.data(), w, h, c.k, -4 * w, 4 * w);
    ReferenceBlur(ref.data(), w, h, c.k);
    EXPECT_EQ(f, ref) << c.value << " k " << c.k;
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(Byte(f, w, 1, 1, ch), c.first) << c.k;
    for (int32_t x = 0; x < w; ++x) {
      EXPECT_EQ(static_cast<uint32_t>(f[x]), px);
      EXPECT_EQ(static_cast<uint32_t>(f[(h - 1) * w + x]), px);
    }
    for (int32_t y = 0; y < h; ++y) {
      EXPECT_EQ(static_cast<uint32_t>(f[y * w]), px);
      EXPECT_EQ(static_cast<uint32_t>(f[y * w + w - 1]), px);
    }
  }
  // k = 819 on 200: every inner byte becomes 199.
  Frame f(w * h, 200 * 0x010101);
  BlendPixelRGB32(f.data(), w, h, 819, -4 * w, 4 * w);
  for (int32_t y = 1; y < h - 1; ++y)
    for (int32_t x = 1; x < w - 1; ++x) EXPECT_EQ(f[y * w + x], 199 * 0x010101);
}

TEST(KeldraBlur, MatchesThePlainStatementOnRandomFrames) {
  struct Size {
    int32_t w, h;
  } sizes[] = {{3, 3},   {4, 3},   {5, 4},    {9, 20},   {10, 10}, {11, 10}, {12, 18},  {16, 12},
               {17, 9},  {25, 27}, {64, 5},   {333, 7},  {1030, 4}, {640, 48}, {101, 19}, {23, 18},
               {24, 18}, {26, 19}, {27, 34},  {200, 59}, {77, 42}};
  // Each path from SimdPaths is selected for this scope by ScopedSimdPath, so every path must
  // reproduce the plain byte loop.
  for (keldra::SimdPath path : SimdPaths()) {
    SCOPED_TRACE(static_cast<int>(path));
    const ScopedSimdPath scoped(path);
    uint32_t seed = 1;
    for (const Size& s : sizes) {
      // The gains include 0, negatives and 0x7FFFFFFF, whose products wrap in 32 bits, as well as
      // both sides of 822 / 823.
      for (int32_t k : {0, 1, 720, 777, 820, 822, 823, 3000, 4095, 4096, -5, 0x7FFFFFFF}) {
        // Fourth bytes: random, all 0 (as the program's frames have), or all 0
        // but one.
        for (int alpha = 0; alpha < 3; ++alpha) {
          Frame f = RandomFrame(s.w, s.h, seed++);
          if (alpha > 0) {
            for (int32_t& p : f) p &= 0x00FFFFFF;
          }
          // One pixel, chosen from the seed, gets a fourth byte of 1.
          if (alpha == 2) f[(seed * 7919u) % f.size()] |= 0x01000000;
          Frame ref = f;
          BlendPixelRGB32(f.data(), s.w, s.h, k, -4 * s.w, 4 * s.w);
          ReferenceBlur(ref.data(), s.w, s.h, k);
          ASSERT_EQ(f, ref) << s.w << "x" << s.h << " k " << k << " alpha " << alpha;
        }
      }
    }
  }
}

TEST(KeldraBlur, SmallFramesAreLeftAlone) {
  // A width or height below 3 leaves no inner pixel; the frame stays 10 x 10 so nothing outside it
  // can be touched.
  for (auto [w, h] : {std::pair{2, 10}, std::pair{10, 2}, std::pair{1, 1}, std::pair{10, 0}}) {
    Frame f = RandomFrame(10, 10, 7);
    const Frame before = f;
    Frame out(100, 0x11111111);
    BlendPixelRGB32(f.data(), w, h, 819, -4 * w, 4 * w);
    BlendPixel32Filter(f.data(), out.data(), w, h, 819, -4 * w, 4 * w, 1, -1);
    std::vector<uint8_t> desk(3 * 100, 9);
    // desk + 3 * 90 is the last 30 bytes of the 300-byte picture, passed as the top row.
    BlendPixelDeskRGB32Mask(f.data(), desk.data() + 3 * 90, out.data(), w, h, 819, 128, -4 * w, 4 * w, 0, 0);
    EXPECT_EQ(f, before) << w << "x" << h;
    EXPECT_EQ(out, Frame(100, 0x11111111)) << w << "x" << h;
  }
}

TEST(KeldraBlur, NegativeSizesAreLeftAlone) {
  // Like the other exports, a blur does nothing for a negative width or
  // height (read as unsigned they would run over memory).
  const std::pair<int32_t, int32_t> sizes[] = {{-5, 10}, {10, -5}, {-5, -5}, {INT32_MIN, 10}, {10, INT32_MIN},
                                               {-1, 3},  {3, -1}};
  for (auto [w, h] : sizes) {
    Frame f = RandomFrame(10, 10, 8);
    const Frame before = f;
    Frame out(100, 0x11111111);
    std::vector<uint8_t> desk(3 * 100, 9);
    // Offsets stay at -40 and 40, since -4 * w would follow the negative width.
    BlendPixelRGB32(f.data(), w, h, 819, -40, 40);
    BlendPixel32Filter(f.data(), out.data(), w, h, 819, -40, 40, 1, -1);
    BlendPixelDeskRGB32Mask(f.data(), desk.data() + 3 * 90, out.data(), w, h, 819, 128, -40, 40, 0, 0);
    EXPECT_EQ(f, before) << w << "x" << h;
    EXPECT_EQ(out, Frame(100, 0x11111111)) << w << "x" << h;
  }
}

// Rows 0..h-3 and columns 1..w-2 of out hold want(x, y) of the blurred frame;
// everything else still holds the sentinel.
template <class Want>
void ExpectOutputRegion(const Frame& out, int32_t w, int32_t h, int32_t sentinel, Want want) {
  // Row 0 of the output compares against the frame's unblurred top row; output rows h - 2 and h -
  // 1 and both edge columns stay untouched.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const bool written = y <= h - 3 && x >= 1 && x <= w - 2;
      if (written) {
        ASSERT_EQ(static_cast<uint32_t>(out[y * w + x]), want(x, y)) << x << "," << y;
      } else {
        ASSERT_EQ(out[y * w + x], sentinel) << x << "," << y;
      }
    }
}

TEST(KeldraFilter, OutputIsTheBlurredFrameThroughTheMask) {
  const int32_t sentinel = 0x5A5A5A5A;
  struct Case {
    int32_t mode;
    uint32_t mask;
  } cases[] = {{1, 0x00FF0000}, {2, 0x00FFFFFF}, {0, 0x00FFFFFF}, {9, 0x00123456}};
  struct Size {
    int32_t w, h;
  } sizes[] = {{11, 7}, {16, 10}, {37, 19}, {130, 27}};  // short frames and frames of several row bands
  for (keldra::SimdPath path : SimdPaths()) {
    SCOPED_TRACE(static_cast<int>(path));
    const ScopedSimdPath scoped(path);
    for (const Size& z : sizes) {
      const int32_t w = z.w, h = z.h;
      for (const Case& c : cases) {
        Frame f = RandomFrame(w, h, 40 + c.mode + w);
        Frame ref = f;
        // The reference is blurred with the same gain 800 the filter is given, so both frame and
        // output can be predicted from it.
        ReferenceBlur(ref.data(), w, h, 800);
        Frame out(w * h, sentinel);
        BlendPixel32Filter(f.data(), out.data(), w, h, 800, -4 * w, 4 * w, c.mode, static_cast<int32_t>(c.mask));
        EXPECT_EQ(f, ref) << w << "x" << h;
        ExpectOutputRegion(out, w, h, sentinel, [&](int32_t x, int32_t y) {
          const uint32_t v = static_cast<uint32_t>(ref[y * w + x]);
          return c.mode == 1 ? v & c.mask : v ^ c.mask;  // every mode but 1 is XOR
        });
      }
    }
  }
}

TEST(KeldraFilter, KeepOnlyRedAndInvert) {
  const int32_t w = 3, h = 3;
  Frame f = {0x00112233, 0x00445566, 0x00778899, 0, 0, 0, 0, 0, 0};  // inner pixel blurs to 0
  Frame out(9, 0);
  BlendPixel32Filter(f.data(), out.data(), w, h, 819, -4 * w, 4 * w, 1, 0x00FF0000);
  EXPECT_EQ(out[1], 0x00440000);  // row 0 is used unblurred
  Frame inv(9, 0);
  BlendPixel32Filter(f.data(), inv.data(), w, h, 819, -4 * w, 4 * w, 2, 0x00FFFFFF);
  // Pixel (1, 0) is 0x445566, and XOR with 0xFFFFFF gives 0xBBAA99.
  EXPECT_EQ(inv[1], 0x00BBAA99);
  // Column 0 and row h - 2 are outside the written region.
  EXPECT_EQ(inv[0], 0);
  EXPECT_EQ(inv[4], 0);  // row h - 2 is not written
}

// Bottom-up 24-bit picture of w x h pixels whose bytes name their picture row
// (counted from the top) and column.
std::vector<uint8_t> Desktop(int32_t w, int32_t h) {
  // Rows are packed 3 * w bytes with no padding.
  std::vector<uint8_t> d(3 * w * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Picture row y, counted from the top, is stored in memory row h - 1 - y.
      uint8_t* p = d.data() + (h - 1 - y) * 3 * w + 3 * x;
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 0x40;
    }
  return d;
}

TEST(KeldraDesktopBlend, DesktopPixelPlusGlowTimesGain) {
  const int32_t w = 4, h = 4;
  Frame f(w * h, 0);
  // Pixel (1, 0) sits in row 0, which the blur leaves alone, so the output of row 0 sees blue 40.
  f[1] = 40;  // row 0 is not blurred: glow blue 40
  std::vector<uint8_t> desk(3 * w * h, 0);
  // The last memory row is the picture's top row.
  uint8_t* top = desk.data() + 3 * w * (h - 1);
  top[3] = 240;  // desktop pixel (1, 0): blue 240
  Frame out(w * h, 0);
  BlendPixelDeskRGB32Mask(f.data(), top, out.data(), w, h, 819, 128, -4 * w, 4 * w, 0, 0);
  // 40 * 128 >> 8 = 20 is added to the desktop's 240.
  EXPECT_EQ(out[1], 0x000104);  // 240 + 20 = 260: blue 4, carry into green

  // Carry out of red is lost; each channel is gain-scaled on its own.
  f[2] = 0x00FF80FF;
  // Bytes 6, 7 and 8 are blue, green and red of desktop pixel (2, 0).
  top[6] = 0x10;
  top[7] = 0x20;
  top[8] = 0xF0;
  BlendPixelDeskRGB32Mask(f.data(), top, out.data(), w, h, 819, 64, -4 * w, 4 * w, 0, 0);
  // blue 0x10 + 63 = 0x4F, green 0x20 + 32 = 0x40, red 0xF0 + 63 = 0x12F -> 0x2F
  EXPECT_EQ(out[2], 0x002F404F);
}

TEST(KeldraDesktopBlend, RegionsRowsFromTheTopAndModes) {
  struct Size {
    int32_t w, h;
  } sizes[] = {{9, 6}, {4, 5}, {23, 12}, {64, 20}, {41, 37}};
  const int32_t sentinel = 0x7E7E7E7E;
  for (keldra::SimdPath path : SimdPaths()) {
    SCOPED_TRACE(static_cast<int>(path));
    const ScopedSimdPath scoped(path);
    uint32_t seed = 90;
    for (const Size& z : sizes) {
      const int32_t w = z.w, h = z.h;
      const std::vector<uint8_t> desk = Desktop(w, h);
      const uint8_t* top = desk.data() + 3 * w * (h - 1);
      for (int32_t mode : {0, 1, 2, 5}) {
        // The gains 300, -77 and 70000 are multiplied as unsigned 32-bit numbers, as in the
        // formula below.
        for (int32_t gain : {255, 128, 0, 300, -77, 70000}) {
          const uint32_t mask = 0x00F0F00F;
          Frame f = RandomFrame(w, h, seed++);
          Frame ref = f;
          ReferenceBlur(ref.data(), w, h, 819);
          Frame out(w * h, sentinel);
          BlendPixelDeskRGB32Mask(f.data(), top, out.data(), w, h, 819, gain, -4 * w, 4 * w, mode,
                                  static_cast<int32_t>(mask));
          EXPECT_EQ(f, ref);
          const uint32_t g = static_cast<uint32_t>(gain);
          ExpectOutputRegion(out, w, h, sentinel, [&](int32_t x, int32_t y) {
            uint32_t s = static_cast<uint32_t>(ref[y * w + x]);
            if (mode == 1) s &= mask;
            if (mode == 2) s ^= mask;
            // Desktop pixel (x, y) as built by Desktop: blue x, green y, red 0x40.
            const uint32_t d = x | (y << 8) | (0x40u << 16);
            // The desktop bytes are lifted 8 bits, each glow channel times the gain keeps the byte
            // just above its own, and after the sum >> 8 a carry out of blue or green lands in the
            // next channel while a carry out of red leaves the 32 bits.
            return (d * 256u + ((s & 0xFFu) * g & 0xFF00u) + ((s & 0xFF00u) * g & 0xFF0000u) +
                    ((s & 0xFF0000u) * g & 0xFF000000u)) >>
                   8;
          });
        }
      }
    }
  }
}

// The filtered and blended pictures land wherever the output starts: every
// pixel alignment of the output within 32 bytes, widths that leave every
// remainder for the loops' ends.
TEST(KeldraDesktopBlend, OutputAtEveryAlignment) {
  const int32_t sentinel = 0x6B6B6B6B;
  const uint32_t mask = 0x00F0F00F;
  for (keldra::SimdPath path : SimdPaths()) {
    SCOPED_TRACE(static_cast<int>(path));
    const ScopedSimdPath scoped(path);
    uint32_t seed = 500;
    for (int32_t w : {3, 9, 18, 37, 70}) {
      const int32_t h = 20;
      const std::vector<uint8_t> desk = Desktop(w, h);
      const uint8_t* top = desk.data() + 3 * w * (h - 1);
      for (int32_t shift = 0; shift < 8; ++shift) {
        const Frame original = RandomFrame(w, h, seed++);
        Frame ref = original;
        ReferenceBlur(ref.data(), w, h, 819);
        for (int32_t blend = 0; blend < 2; ++blend) {
          Frame f = original;
          // Eight spare pixels let the output start 0 to 7 pixels, 0 to 28 bytes, into the buffer.
          Frame buffer(w * h + 8, sentinel);
          int32_t* out = buffer.data() + shift;
          if (blend) {
            BlendPixelDeskRGB32Mask(f.data(), top, out, w, h, 819, 100, -4 * w, 4 * w, 2, static_cast<int32_t>(mask));
          } else {
            BlendPixel32Filter(f.data(), out, w, h, 819, -4 * w, 4 * w, 2, static_cast<int32_t>(mask));
          }
          ASSERT_EQ(f, ref);
          // Nothing before the output's start or after its w * h pixels may be written.
          for (int32_t i = 0; i < shift; ++i) ASSERT_EQ(buffer[i], sentinel);
          for (int32_t i = shift + w * h; i < w * h + 8; ++i) ASSERT_EQ(buffer[i], sentinel);
          const Frame written(out, out + w * h);
          SCOPED_TRACE(testing::Message() << w << " wide, output " << shift << " pixels on, blend " << blend);
          ExpectOutputRegion(written, w, h, sentinel, [&](int32_t x, int32_t y) {
            // Mode 2 is the XOR mask.
            const uint32_t s = static_cast<uint32_t>(ref[y * w + x]) ^ mask;
            if (!blend) return s;
            const uint32_t d = x | (y << 8) | (0x40u << 16);
            return (d * 256u + ((s & 0xFFu) * 100u & 0xFF00u) + ((s & 0xFF00u) * 100u & 0xFF0000u) +
                    ((s & 0xFF0000u) * 100u & 0xFF000000u)) >>
                   8;
          });
        }
      }
    }
  }
}

TEST(KeldraVideoCopy, BottomUpRowsInBothByteOrders) {
  // 3 x 2 frame with a stride of 4 pixels: the fourth pixel of a row is never read.
  const int32_t frame[8] = {0x00112233, 0x00445566, 0x00778899, 0x00EEEEEE,
                            0x00AABBCC, 0x00DDEEFF, 0x00010203, 0x00EEEEEE};
  std::vector<uint8_t> v(3 * 3 * 2 + 2, 0xCD);
  // Depth 32 writes the pixel's low byte first; rows go bottom-up.
  CopyRGBtoBMP(frame, v.data(), 3, 4, 2, 0, 0, 32);
  const uint8_t bgr[18] = {0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD, 0x03, 0x02, 0x01,   // frame row 1 first
                           0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77};
  EXPECT_EQ(0, memcmp(v.data(), bgr, 18));
  // Byte 18 lies past the 3 x 2 picture and must keep 0xCD.
  EXPECT_EQ(v[18], 0xCD);
  // Depth 24 writes red first.
  CopyRGBtoBMP(frame, v.data(), 3, 4, 2, 0, 0, 24);
  const uint8_t rgb[18] = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01, 0x02, 0x03,
                           0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99};
  EXPECT_EQ(0, memcmp(v.data(), rgb, 18));
  // AND and XOR masks.
  CopyRGBtoBMP(frame, v.data(), 3, 4, 2, 1, 0x0000FF00, 32);
  EXPECT_EQ(v[0], 0x00);
  EXPECT_EQ(v[1], 0xBB);
  EXPECT_EQ(v[2], 0x00);
  // Pixel (0, 0) = 0x112233 is in the second output row, at byte 9; XOR 0xFFFFFF gives CC, DD, EE.
  CopyRGBtoBMP(frame, v.data(), 3, 4, 2, 2, 0x00FFFFFF, 32);
  EXPECT_EQ(v[9], 0xCC);
  EXPECT_EQ(v[10], 0xDD);
  EXPECT_EQ(v[11], 0xEE);
}

TEST(KeldraVideoCopy, MatchesThePlainStatementOnRandomFrames) {
  uint32_t seed = 300;
  for (int32_t w : {1, 4, 5, 9, 17, 64}) {
    // Stride w + 3 leaves three unread pixels per row.
    const int32_t stride = w + 3, h = 7;
    for (int32_t mode : {0, 1, 2, 3}) {
      for (int32_t depth : {32, 24}) {
        const Frame f = RandomFrame(stride, h, seed++);
        // Eight spare bytes past the picture keep 0xCD in both vectors.
        std::vector<uint8_t> v(3 * w * h + 8, 0xCD), want = v;
        for (int32_t y = 0; y < h; ++y)
          for (int32_t x = 0; x < w; ++x) {
            uint32_t p = static_cast<uint32_t>(f[y * stride + x]);
            // Modes 0 and 3 copy the pixel unmasked here.
            if (mode == 1) p &= 0x00C0FF03u;
            if (mode == 2) p ^= 0x00C0FF03u;
            uint8_t* d = want.data() + (h - 1 - y) * 3 * w + 3 * x;
            d[depth == 32 ? 0 : 2] = static_cast<uint8_t>(p);
            d[1] = static_cast<uint8_t>(p >> 8);
            d[depth == 32 ? 2 : 0] = static_cast<uint8_t>(p >> 16);
          }
        CopyRGBtoBMP(f.data(), v.data(), w, stride, h, mode, 0x00C0FF03, depth);
        ASSERT_EQ(v, want) << w << " mode " << mode << " depth " << depth;
      }
    }
  }
}

TEST(KeldraVideoCopy, OneRowGoesToTheStartAndZeroRowsDoNothing) {
  const int32_t frame[2] = {0x00010203, 0x00040506};
  std::vector<uint8_t> v(6, 0xCD);
  // A height of 0 writes nothing.
  CopyRGBtoBMP(frame, v.data(), 2, 2, 0, 0, 0, 32);
  EXPECT_EQ(v, std::vector<uint8_t>(6, 0xCD));
  // With one row the bottom row is the only row and lands at the start.
  CopyRGBtoBMP(frame, v.data(), 2, 2, 1, 0, 0, 32);
  EXPECT_EQ(v, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
}

TEST(KeldraDesktopIntensity, ScalesEveryByte) {
  struct Case {
    int32_t k;
    uint8_t in, out;
  } cases[] = {{128, 255, 127}, {128, 3, 1},   {256, 200, 200}, {0, 200, 0},
               {300, 200, 234}, {300, 255, 42}, {-1, 200, 255},  {-1, 0, 0}};
  for (const Case& c : cases) {
    std::vector<uint8_t> b(37, c.in);
    MultDesktopIntensity(b.data(), 36, c.k);
    for (int i = 0; i < 36; ++i) ASSERT_EQ(b[i], c.out) << c.k << " " << int{c.in};
    // The length counts bytes, so byte 36 is beyond it.
    EXPECT_EQ(b[36], c.in);
  }
  std::vector<uint8_t> b(4, 99);
  // A length of 0 writes nothing.
  MultDesktopIntensity(b.data(), 0, 0);
  EXPECT_EQ(b, std::vector<uint8_t>(4, 99));
}

TEST(KeldraMessage, PlotsOneColourAtEveryPoint) {
  const int32_t w = 8, h = 5;
  Frame f(w * h, 0);
  const int32_t xs[] = {0, 3, 7, 2};
  const int32_t ys[] = {0, 1, 2, -1};  // relative to the first pixel's row
  // The base is row 2 and four points are plotted; the point (2, -1) lands at w + 2.
  PlotMessage(f.data() + 2 * w, w, 4, 0x00ABCDEF, xs, ys);
  for (int32_t i = 0; i < w * h; ++i) {
    const bool lit = i == 2 * w || i == 3 * w + 3 || i == 4 * w + 7 || i == w + 2;
    EXPECT_EQ(f[i], lit ? 0x00ABCDEF : 0) << i;
  }
  Frame g(w * h, 0);
  // A count of 0 or below plots nothing.
  PlotMessage(g.data(), w, 0, 1, xs, ys);
  PlotMessage(g.data(), w, -3, 1, xs, ys);
  EXPECT_EQ(g, Frame(w * h, 0));
}

TEST(KeldraMessage, PixelOffsetIsA32BitNumber) {
  // ys * stride + xs wraps in 32 bits, as the 32-bit build's address
  // arithmetic does: each point below lands on the pixel its wrapped offset
  // names.
  struct Case {
    int32_t stride, x, y, pixel;
  } cases[] = {
      {1 << 30, 5, 4, 5},          // 2^32 + 5
      {INT32_MAX, 3, 2, 1},        // 2^32 - 2 + 3
      {1 << 30, INT32_MIN, 2, 0},  // 2^31 - 2^31
      {INT32_MIN, 6, -2, 6},       // 2^32 + 6
  };
  for (const Case& c : cases) {
    Frame f(16, 0);
    // One point, with the base at pixel 0 of a 16-pixel frame.
    PlotMessage(f.data(), c.stride, 1, 0x00123456, &c.x, &c.y);
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(f[i], i == c.pixel ? 0x00123456 : 0) << c.stride << " pixel " << i;
  }
}

}  // namespace
