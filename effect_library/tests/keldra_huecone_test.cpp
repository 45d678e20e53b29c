// The hue-cone colour table: ramps, twist and the rebuild rule.
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "keldra.h"
#include "keldra_internal.h"

using namespace keldra;

namespace {

using Table = std::vector<int32_t>;

class KeldraHueCone : public ::testing::Test {
 protected:
  // The cache key is library state; resetting it on both sides keeps a key left by one test from
  // skipping a build in another.
  void SetUp() override { ResetStaticsForTests(); }
  void TearDown() override { ResetStaticsForTests(); }
  // The -1 fill lets a test tell an untouched table from a rebuilt one.
  Table dest = Table(kHueConeTableSize, -1);
  // Forced build with a linear light ramp and no twist.
  void Build(const Table& src, int32_t bright, int32_t black, int32_t bias = 100, int32_t twist = 0) {
    // The flag 1 makes the build run whatever the last key was; level, span and start are passed
    // as 0.
    CalcHueConeBrightness(src.data(), dest.data(), 1, bright, black, bias, twist, 0, 0, 0);
  }
};

// With red already 0xFF, 0xFF0000 | Grey(v) is the red hue whitened to v in green and blue, e.g.
// Grey(246) = 0x00F6F6.
int32_t Grey(int32_t v) { return v * 0x000101; }  // green and blue

TEST(KeldraColourRamps, ScaleAndWhitenPerChannel) {
  // Each channel becomes c * f >> 8: 0xFF * 128 >> 8 = 0x7F, 0x80 gives 0x40, 0x40 gives 0x20.
  EXPECT_EQ(ScaleColour(0x00FF8040, 128), 0x007F4020);
  EXPECT_EQ(ScaleColour(0x00FFFFFF, 256), 0x00FFFFFF);
  EXPECT_EQ(ScaleColour(0x00FFFFFF, 0), 0);
  // Each channel gains (255 - c) * f >> 8: red stays 0xFF, green and blue get 255 * 128 >> 8 =
  // 0x7F; at f = 255 black becomes 255 * 255 >> 8 = 0xFE.
  EXPECT_EQ(WhitenColour(0x00FF0000, 128), 0x00FF7F7F);
  EXPECT_EQ(WhitenColour(0x00000000, 255), 0x00FEFEFE);
  EXPECT_EQ(WhitenColour(0x00123456, 0), 0x00123456);
}

TEST_F(KeldraHueCone, RedWheelWithHalfTheLevelsDark) {
  const Table red(kHueCount, 0x00FF0000);
  Build(red, 100, 50);  // n = trunc(50 * 0.64f) = 31, not 32
  for (int32_t h : {0, 517, 1023}) {
    // Hue h owns the 64 entries starting at h * 64: dark levels first, then the pure hue at level
    // n, then ever whiter levels.
    const int32_t* row = dest.data() + h * 64;
    EXPECT_EQ(row[0], 0x060000);   // dark factor 255 / 32 = 7
    EXPECT_EQ(row[30], 0xF60000);  // 31 * 255 / 32 = 247
    EXPECT_EQ(row[31], 0xFF0000);  // the pure hue
    EXPECT_EQ(row[63], 0xFF0000 | Grey(246));  // light 32/33 * 255 = 247
    for (int32_t L = 1; L < 64; ++L) EXPECT_GE(row[L], row[L - 1]) << L;
  }
}

TEST_F(KeldraHueCone, RedWheelAllDarkAndNoDark) {
  const Table red(kHueCount, 0x00FF0000);
  Build(red, 100, 100);  // n = 63, not 64: one light level
  EXPECT_EQ(dest[0], 0x020000);   // 255 / 64 = 3
  EXPECT_EQ(dest[62], 0xFA0000);  // 63 * 255 / 64 = 251
  EXPECT_EQ(dest[63], 0xFF0000);
  // black 0 gives n = 0 and m = 64: no dark levels, level 0 is the pure hue.
  Build(red, 100, 0);
  EXPECT_EQ(dest[0], 0xFF0000);
  EXPECT_EQ(dest[32], 0xFF0000 | Grey(126));  // light 32/64 * 255 = 127; 255 * 127 >> 8
  EXPECT_EQ(dest[63], 0xFF0000 | Grey(250));   // 63/64 * 255 = 251
  Build(red, 0, 0);  // no white share: every level the pure hue
  for (int32_t L = 0; L < 64; ++L) EXPECT_EQ(dest[L], 0xFF0000);
}

TEST_F(KeldraHueCone, LightRampCurveAndZeroBias) {
  const Table black(kHueCount, 0);
  Build(black, 100, 0, 50);  // e = 2: light[j] = (j/64)^2 * 255
  EXPECT_EQ(dest[32], 0x3E3E3E);  // light 0.25 * 255 = 63; 255 * 63 >> 8 = 62
  Build(black, 100, 0, 0);  // bias 0: every light factor 0
  for (int32_t L = 0; L < 64; ++L) EXPECT_EQ(dest[L], 0);
}

TEST_F(KeldraHueCone, TwistWalksTheWheel) {
  Table wheel(kHueCount);
  // Each wheel entry holds its own index, so a table entry shows which wheel entry the build read.
  for (int32_t h = 0; h < kHueCount; ++h) wheel[h] = h;
  Build(wheel, 0, 0, 100, 90);  // t = 1019, not 1020
  EXPECT_EQ(dest[0], 0);
  // Level 1 of hue 0 reads entry 1019 >> 8 = 3.
  EXPECT_EQ(dest[1], 3);
  EXPECT_EQ(dest[52], 206);  // 52 * 1019 >> 8 (1020 would give 207)
  EXPECT_EQ(dest[63], 250);
  // Level 63 of hue 1000 reads (1000 * 256 + 63 * 1019) >> 8 = 1250, masked to 10 bits.
  EXPECT_EQ(dest[1000 * 64 + 63], (1000 + 250) & 0x3FF);  // wraps
  Build(wheel, 0, 0, 100, -90);  // a negative twist walks down the wheel
  EXPECT_EQ(dest[1], 1020);      // -1019 >> 8 = -4
  EXPECT_EQ(dest[5 * 64 + 63], (5 - 251) & 0x3FF);
  Build(wheel, 0, 0, 100, 45);  // t = 509
  // Level 2 reads 2 * 509 >> 8 = 3.
  EXPECT_EQ(dest[2], 3);
  Build(wheel, 0, 0, 100, 0);
  // With no twist every level of a hue reads that hue's own entry.
  for (int32_t h = 0; h < kHueCount; ++h) ASSERT_EQ(dest[h * 64 + 37], h);
}

TEST_F(KeldraHueCone, UnforcedCallsRebuildOnlyWhenTheBubbleMovesAWholeStep) {
  const Table red(kHueCount, 0x00FF0000);
  auto call = [&](float level, float span, float start) {
    dest.assign(kHueConeTableSize, -1);
    CalcHueConeBrightness(red.data(), dest.data(), 0, 100, 50, 100, 0, level, span, start);
    // Level 31 is the pure hue only after a build with black 50, so this tells a rebuild from the
    // -1 fill.
    return dest[31] == 0xFF0000;  // rebuilt?
  };
  EXPECT_TRUE(call(1.0f, 1.0f, 12.2f));
  // The key is the start position truncated: 12.2 gives 12, and 12.9 then matches it.
  EXPECT_EQ(HueConeCacheKey, 12);
  EXPECT_FALSE(call(1.0f, 1.0f, 12.9f));
  EXPECT_TRUE(call(1.0f, 1.0f, 13.0f));
  // A level of 0 or below, or a width of 0, builds nothing and leaves the key at 13, as checked
  // below.
  EXPECT_FALSE(call(0.0f, 1.0f, 40.0f));   // no bubble level
  EXPECT_FALSE(call(-1.0f, 1.0f, 41.0f));
  EXPECT_FALSE(call(1.0f, 0.0f, 42.0f));   // no bubble width
  EXPECT_EQ(HueConeCacheKey, 13);
  EXPECT_TRUE(call(1.0f, 1.0f, -13.5f));   // trunc toward zero: -13
  // -13.9 truncates to the same -13.
  EXPECT_FALSE(call(1.0f, 1.0f, -13.9f));
  // A forced build always runs and takes the key, so an unforced call with
  // the same position then does nothing.
  dest.assign(kHueConeTableSize, -1);
  // A forced build at 30.5 stores key 30.
  CalcHueConeBrightness(red.data(), dest.data(), 1, 100, 50, 100, 0, 0, 0, 30.5f);
  EXPECT_EQ(dest[31], 0xFF0000);
  EXPECT_EQ(HueConeCacheKey, 30);
  EXPECT_FALSE(call(1.0f, 1.0f, 30.1f));
  // Only 1 forces.
  dest.assign(kHueConeTableSize, -1);
  // Flag 2 is treated as unforced, and with a level of 0 the call builds nothing.
  CalcHueConeBrightness(red.data(), dest.data(), 2, 100, 50, 100, 0, 0, 0, 30.5f);
  EXPECT_EQ(dest[31], -1);
}

// Plain statement of the build (forced), with the library's colour ramps.
Table ReferenceCone(const Table& src, int32_t bright, int32_t black, int32_t bias, int32_t twist) {
  // 0.64f widened to double is just under 0.64, so black 50 gives 31.99... and n = 31.
  const int32_t n = static_cast<int32_t>(black * static_cast<double>(0.64f));
  const int32_t m = 64 - n;
  // With bias 0 the exponent is infinite and every ratio below 1 raised to it is 0; L - n < m
  // always holds, so every light factor is 0.
  const float e = bias == 0 ? INFINITY : 100.0f / static_cast<float>(bias);
  const float g = static_cast<float>(bright * static_cast<double>(2.55f));
  // t is the per-level step in 1/256 of a wheel entry: twist 90 gives 90 * 725.3333f / 64 =
  // 1019.99..., truncated to 1019.
  const int32_t t = static_cast<int32_t>(twist * static_cast<double>(725.3333f) * 0.015625);
  Table out(kHueConeTableSize);
  for (int32_t h = 0; h < 1024; ++h) {
    int32_t a = h * 256;
    for (int32_t L = 0; L < 64; ++L, a += t) {
      // The mask wraps both ways: a negative a shifted right stays negative and its low ten bits
      // name an entry near the top of the wheel.
      const int32_t c = src[(a >> 8) & 0x3FF];
      if (L < n) {
        // Dark levels are scaled by (L + 1) * 255 / (n + 1) in integers, so level 0 of n = 31 gets
        // 255 / 32 = 7.
        out[h * 64 + L] = ScaleColour(c, (L + 1) * 255 / (n + 1));
      } else {
        // The light factor is ((L - n) / m) ^ e * g, truncated; float ratio, double power.
        const double f = pow(static_cast<double>(static_cast<float>(L - n) / static_cast<float>(m)), e) * g;
        out[h * 64 + L] = WhitenColour(c, static_cast<int32_t>(f));
      }
    }
  }
  return out;
}

TEST_F(KeldraHueCone, MatchesThePlainStatementOnRandomWheels) {
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 40; ++round) {
    Table wheel(kHueCount);
    for (int32_t& c : wheel) c = static_cast<int32_t>(next());  // fourth bytes too
    // bias up to 999 gives exponents down to about 0.1.
    const int32_t bright = next() % 101, black = next() % 101, bias = next() % 1000;
    const int32_t twist = static_cast<int32_t>(next() % 1999) - 999;
    Build(wheel, bright, black, bias, twist);
    const Table want = ReferenceCone(wheel, bright, black, bias, twist);
    ASSERT_EQ(dest, want) << bright << " " << black << " " << bias << " " << twist;
  }
}

TEST_F(KeldraHueCone, OutOfRangeSettingsAreClamped) {
  Table wheel(kHueCount);
  for (int32_t h = 0; h < kHueCount; ++h) wheel[h] = (h * 0x9E3779B1u) & 0xFFFFFF;
  struct Case {
    int32_t bright, black, bias;  // given
    int32_t cBright, cBlack, cBias;  // behaves as
  } cases[] = {{150, 50, 100, 100, 50, 100}, {-5, 50, 100, 0, 50, 100}, {100, 150, 100, 100, 100, 100},
               {100, -20, 100, 100, 0, 100}, {100, 30, -10, 100, 30, 0}};
  for (const Case& c : cases) {
    Build(wheel, c.cBright, c.cBlack, c.cBias);
    const Table want = dest;
    dest.assign(kHueConeTableSize + 64, -1);  // one spare row: nothing may land there
    Build(wheel, c.bright, c.black, c.bias);
    // Only the first kHueConeTableSize entries are compared; the spare row is checked on its own
    // below.
    EXPECT_TRUE(std::equal(want.begin(), want.end(), dest.begin())) << c.bright << " " << c.black << " " << c.bias;
    for (int32_t i = kHueConeTableSize; i < kHueConeTableSize + 64; ++i) EXPECT_EQ(dest[i], -1);
    // Shrinking back means the next case's want copy is exactly one table long.
    dest.resize(kHueConeTableSize);
  }
}

}  // namespace
