// KELDRA.dll as the program binds it: loaded by name, every export found by
// its undecorated name and called through __stdcall pointers; its results
// must match the library code linked into this test.
#include <gtest/gtest.h>
#include <windows.h>

#include <random>
#include <string>
#include <vector>

#include "keldra.h"
#include "keldra_dll_fixture.h"

namespace {

// Each typedef gives one export's argument list with __stdcall, the convention these exports are
// called through, so a pointer found by name can be called exactly as the linked function with the
// same name is called below.
typedef void(__stdcall* BlendPixelRGB32Fn)(int32_t*, int32_t, int32_t, int32_t, int32_t, int32_t);
typedef void(__stdcall* BlendPixel32FilterFn)(int32_t*, int32_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                              int32_t, int32_t);
typedef void(__stdcall* BlendPixelDeskRGB32MaskFn)(int32_t*, const uint8_t*, int32_t*, int32_t, int32_t, int32_t,
                                                   int32_t, int32_t, int32_t, int32_t, int32_t);
typedef void(__stdcall* CopyRGBtoBMPFn)(const int32_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                        int32_t);
typedef void(__stdcall* MultDesktopIntensityFn)(uint8_t*, int32_t, int32_t);
typedef void(__stdcall* CalcHueConeBrightnessFn)(const int32_t*, int32_t*, int32_t, int32_t, int32_t, int32_t,
                                                 int32_t, float, float, float);
typedef void(__stdcall* InitRandomArrayFn)();
typedef void(__stdcall* PlotMessageFn)(int32_t*, int32_t, int32_t, int32_t, const int32_t*, const int32_t*);

// Empty subclass so the tests below run under the name KeldraDll while sharing the fixture's
// single load of the DLL per suite.
class KeldraDll : public KeldraDllFixture {};

// All four bytes of every pixel are random and fixed by the seed, so the DLL call and the linked
// call in a round start from identical frames.
std::vector<int32_t> RandomFrame(int32_t w, int32_t h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<int32_t> f(static_cast<size_t>(w) * h);
  for (int32_t& p : f) p = static_cast<int32_t>(rng());
  return f;
}

TEST_F(KeldraDll, LoadsByNameAndExportsEveryFunctionOfThisBuild) {
  // Asserted rather than expected: with a null module every later lookup would fail, so the test
  // stops here.
  ASSERT_NE(module, nullptr);
  char path[MAX_PATH] = {};
  GetModuleFileNameA(module, path, MAX_PATH);
  // GetModuleFileNameA reports the file the loader actually mapped, so this checks that the copy
  // in the program's folder was picked. The concatenation needs BinDir to end with a path
  // separator.
  EXPECT_EQ(qz::test::BinDir() + "KELDRA.dll", std::string(path));
  for (const char* name : {"BlendPixelRGB32", "BlendPixel32Filter", "BlendPixelDeskRGB32Mask", "CopyRGBtoBMP",
                           "MultDesktopIntensity", "CalcHueConeBrightness", "InitRandomArray", "PlotMessage"}) {
    EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
  }
  // By ordinal too.
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(1)), GetProcAddress(module, "BlendPixelRGB32"));
  // A caller binding by ordinal gets the same entry point as one binding by name, for the first, a
  // middle and the last number checked.
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(13)), GetProcAddress(module, "CalcHueConeBrightness"));
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(16)), GetProcAddress(module, "PlotMessage"));
}

TEST_F(KeldraDll, GlowBlursMatchTheLibraryCode) {
  auto blur = Find<BlendPixelRGB32Fn>("BlendPixelRGB32");
  auto filter = Find<BlendPixel32FilterFn>("BlendPixel32Filter");
  auto desk = Find<BlendPixelDeskRGB32MaskFn>("BlendPixelDeskRGB32Mask");
  ASSERT_TRUE(blur && filter && desk);
  const int32_t w = 64, h = 40;
  std::vector<uint8_t> desktop(3 * w * h);
  std::mt19937 rng(3);
  for (uint8_t& b : desktop) b = static_cast<uint8_t>(rng());
  // top is the start of the last 3 * w byte row of desktop, the address the desktop blend is given
  // as its picture's top row.
  const uint8_t* top = desktop.data() + 3 * w * (h - 1);
  for (int round = 0; round < 50; ++round) {
    // The gain k runs 720, 722, ... 818 over the 50 rounds.
    const int32_t k = 720 + round * 2;
    std::vector<int32_t> a = RandomFrame(w, h, round), b = a;
    // -4 * w and 4 * w are the byte offsets of the pixel above and below, at 4 bytes a pixel.
    blur(a.data(), w, h, k, -4 * w, 4 * w);
    BlendPixelRGB32(b.data(), w, h, k, -4 * w, 4 * w);
    ASSERT_EQ(a, b) << round;
    std::vector<int32_t> outA(w * h, 1), outB(w * h, 1);
    // The mode alternates 1 and 2, so the AND mask and the XOR mask are both compared; the filter
    // also blurs its input in place, which is why a and b are compared again.
    filter(a.data(), outA.data(), w, h, k, -4 * w, 4 * w, 1 + round % 2, 0x00F0F0F0);
    BlendPixel32Filter(b.data(), outB.data(), w, h, k, -4 * w, 4 * w, 1 + round % 2, 0x00F0F0F0);
    ASSERT_EQ(a, b) << round;
    ASSERT_EQ(outA, outB) << round;
    // Modes 0, 1 and 2 come from round % 3 and the gain falls from 255 to 206; the blend reads the
    // frames the filter already blurred.
    desk(a.data(), top, outA.data(), w, h, k, 255 - round, -4 * w, 4 * w, round % 3, 0x000F0F0F);
    BlendPixelDeskRGB32Mask(b.data(), top, outB.data(), w, h, k, 255 - round, -4 * w, 4 * w, round % 3, 0x000F0F0F);
    ASSERT_EQ(a, b) << round;
    ASSERT_EQ(outA, outB) << round;
  }
}

TEST_F(KeldraDll, VideoCopyDesktopScaleAndMessageMatchTheLibraryCode) {
  auto copy = Find<CopyRGBtoBMPFn>("CopyRGBtoBMP");
  auto mult = Find<MultDesktopIntensityFn>("MultDesktopIntensity");
  auto plot = Find<PlotMessageFn>("PlotMessage");
  ASSERT_TRUE(copy && mult && plot);
  // Source rows are 32 pixels apart but only 30 are copied, so the last two pixels of each row are
  // never read; the copies are packed 3 * w bytes a row.
  const int32_t w = 30, stride = 32, h = 20;
  const std::vector<int32_t> frame = RandomFrame(stride, h, 11);
  std::vector<int32_t> xs(100), ys(100);
  for (int i = 0; i < 100; ++i) {
    // Every point lies inside the 30 x 20 picture: for i = 5 the point is (35 % 30, 15 % 20) = (5,
    // 15).
    xs[i] = (i * 7) % w;
    ys[i] = (i * 3) % h;
  }
  for (int round = 0; round < 50; ++round) {
    std::vector<uint8_t> va(3 * w * h, 0), vb(3 * w * h, 0);
    copy(frame.data(), va.data(), w, stride, h, round % 3, 0x00FF00FF, round % 2 ? 24 : 32);
    CopyRGBtoBMP(frame.data(), vb.data(), w, stride, h, round % 3, 0x00FF00FF, round % 2 ? 24 : 32);
    ASSERT_EQ(va, vb) << round;
    // The length given is the picture's byte count, and the scale runs on the copied pictures, so
    // each comparison also builds on the copy's.
    mult(va.data(), static_cast<int32_t>(va.size()), 100 + round);
    MultDesktopIntensity(vb.data(), static_cast<int32_t>(vb.size()), 100 + round);
    ASSERT_EQ(va, vb) << round;
    std::vector<int32_t> pa(stride * h, 0), pb(stride * h, 0);
    // The count 100 - round never exceeds the 100 entries of xs and ys.
    plot(pa.data(), stride, 100 - round, 0x00102030 + round, xs.data(), ys.data());
    PlotMessage(pb.data(), stride, 100 - round, 0x00102030 + round, xs.data(), ys.data());
    ASSERT_EQ(pa, pb) << round;
  }
}

TEST_F(KeldraDll, HueConeAndRandomTableMatchTheLibraryCode) {
  auto cone = Find<CalcHueConeBrightnessFn>("CalcHueConeBrightness");
  auto init = Find<InitRandomArrayFn>("InitRandomArray");
  ASSERT_TRUE(cone && init);
  std::vector<int32_t> wheel(1024);
  // The mask keeps each wheel colour in 24 bits, so fourth bytes are 0.
  for (int32_t h = 0; h < 1024; ++h) wheel[h] = static_cast<int32_t>((h * 0x9E3779B1u) & 0xFFFFFF);
  for (int round = 0; round < 40; ++round) {
    // 65536 entries: 1024 hues of 64 levels each.
    std::vector<int32_t> a(65536, -1), b(65536, -1);
    const int32_t twist = round * 50 - 999;
    // The third argument 1 forces every build, so no round is skipped by the cache key; the twist
    // runs from -999 to 951.
    cone(wheel.data(), a.data(), 1, round * 3, 100 - round * 2, round * 25, twist, 1.0f, 1.0f, round * 1.5f);
    CalcHueConeBrightness(wheel.data(), b.data(), 1, round * 3, 100 - round * 2, round * 25, twist, 1.0f, 1.0f,
                          round * 1.5f);
    ASSERT_EQ(a, b) << round;
  }
  // The library's cache key lives in the library: an unforced call with the
  // key of the last build changes nothing.
  std::vector<int32_t> a(65536, -1);
  // A forced build at 77.5 leaves key 77, the truncated position, inside the DLL.
  cone(wheel.data(), a.data(), 1, 50, 50, 100, 0, 1.0f, 1.0f, 77.5f);
  std::vector<int32_t> untouched(65536, -2);
  // 77.9 truncates to the same key 77, so this unforced call writes nothing.
  cone(wheel.data(), untouched.data(), 0, 50, 50, 100, 0, 1.0f, 1.0f, 77.9f);
  EXPECT_EQ(untouched, std::vector<int32_t>(65536, -2));
  // 78.0 gives key 78, so the table is rebuilt with the same settings as the forced build and must
  // equal it.
  cone(wheel.data(), untouched.data(), 0, 50, 50, 100, 0, 1.0f, 1.0f, 78.0f);
  EXPECT_EQ(untouched, a);
  // No argument, nothing visible: it must at least come back every time.
  for (int i = 0; i < 100; ++i) init();
}

}  // namespace
