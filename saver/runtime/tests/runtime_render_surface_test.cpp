// The render-surface set-up: frame geometry of a table of boxes (tiny and
// odd sizes included), the box widened to the rounded width, the bitmap
// header, buffers sized from the frame, and the run-time settings with
// their clamps (in-memory registry).
#include <gtest/gtest.h>

#include <string>

#include "base/screen_metrics.h"
#include "runtime/display_modes.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/on_screen_message.h"
#include "runtime/render_surface.h"
#include "runtime/tests/fake_targets.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"

namespace qz {
namespace {

// Each test runs against an in-memory registry, on a 1280 x 1024 screen with 15 twips per pixel
// and the display modes of that screen, starting in run mode 0.
class RenderSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreenMetrics(15, 15, 1280 * 15, 1024 * 15);
    DisplayModes = DisplayModesForScreen(1280, 1024);
    RunMode = 0;
  }
  void TearDown() override { RunMode = 0; }
  static void Store(const char* section, const char* name, const std::string& value) {
    ASSERT_TRUE(SaveZavadSetting(section, name, value));
  }
  // Declared before `use`, so it is built first and outlives the scope that sends settings to it.
  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

TEST_F(RenderSurface, GeometryOfATableOfBoxes) {
  struct Row {
    float boxW, boxH;
    int32_t w, h, centerX, centerY, plotMaxX, plotMaxY;
  };
  // Widths round up to a multiple of 4, with a minimum of 16. Heights keep their value, with a
  // minimum of 12. Each centre is half its size with halves rounded to even, so 113 gives 56 and
  // 483 gives 242. PlotMaxX is width - 1 and PlotMaxY is height - 2.
  const Row rows[] = {
      {151, 113, 152, 113, 76, 56, 151, 111},  // odd box: one pixel wider, the half height to even
      {10, 5, 16, 12, 8, 6, 15, 10},           // below the minimum
      {16, 12, 16, 12, 8, 6, 15, 10},          // the minimum itself
      {17, 13, 20, 13, 10, 6, 19, 11},         // 6.5 rounds to 6
      {640, 481, 640, 481, 320, 240, 639, 479},
      {640, 483, 640, 483, 320, 242, 639, 481},
      {1918, 1080, 1920, 1080, 960, 540, 1919, 1078},
      {1600, 1200, 1600, 1200, 800, 600, 1599, 1198},
      {110.5f, 80.5f, 112, 80, 56, 40, 111, 78},  // inner sizes round halves to even
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.boxW) + " x " + std::to_string(r.boxH));
    test::FakeBox box(r.boxW, r.boxH, true);
    InitRenderSurface(box, false, 1.0f);
    EXPECT_EQ(FrameWidth, r.w);
    EXPECT_EQ(FrameHeight, r.h);
    EXPECT_EQ(CenterX, r.centerX);
    EXPECT_EQ(CenterY, r.centerY);
    EXPECT_EQ(PlotMaxX, r.plotMaxX);
    EXPECT_EQ(PlotMaxY, r.plotMaxY);
    // With no focal length stored, the scale is the mean of the centres: (76 + 56) / 2 = 66 for
    // the first row.
    EXPECT_FLOAT_EQ(ProjScale, (r.centerX + r.centerY) * 0.5f);
    // Buffers sized from what they hold: the frame and one pixel more.
    EXPECT_EQ(GlowBuffer.size(), static_cast<size_t>(r.w) * r.h + 1);
    EXPECT_EQ(OutputBuffer.size(), GlowBuffer.size());
    EXPECT_EQ(FrameBitmapInfo.biWidth, r.w);
    // The negative height makes the bitmap top-down.
    EXPECT_EQ(FrameBitmapInfo.biHeight, -r.h);
    EXPECT_EQ(FrameBitmapInfo.biSizeImage, 4u * r.w * r.h);
    EXPECT_EQ(RenderTargetBox, &box);
  }
}

TEST_F(RenderSurface, TheBoxGrowsToTheRoundedWidthInItsContainersUnits) {
  // The box gains exactly the width that rounding added, in its container's units: inner 151
  // becomes 152, so the outer width gains one pixel.
  test::FakeBox inPixels(151, 113, true);
  InitRenderSurface(inPixels, false, 1.0f);
  EXPECT_FLOAT_EQ(inPixels.ScaleWidth(), 152);
  EXPECT_FLOAT_EQ(inPixels.Width(), 154);  // grew by one pixel
  EXPECT_FLOAT_EQ(inPixels.ScaleHeight(), 113);  // the height is never adjusted

  test::FakeBox inTwips(151, 113, false);
  InitRenderSurface(inTwips, false, 1.0f);
  EXPECT_FLOAT_EQ(inTwips.Width(), 153 * 15 + 15);  // one pixel in twips
  EXPECT_FLOAT_EQ(inTwips.ScaleWidth(), 152);
  // Set-up cleared the box once.
  EXPECT_EQ(inTwips.clears, 1);
}

TEST_F(RenderSurface, HeaderAndBuffersFollowTheFrameWhenTheBoxCannotGrow) {
  struct StubbornBox : test::FakeBox {
    StubbornBox() : FakeBox(10, 5, true) {}
    // Refuses every width change, yet the frame is still rounded up to 16.
    bool SetWidth(float) override { return false; }
  } box;
  // Seven non-black entries show that the buffer is refilled with 0 at its new size, not just
  // resized.
  GlowBuffer.assign(7, 0x123456);
  InitRenderSurface(box, false, 1.0f);
  EXPECT_EQ(FrameWidth, 16);
  EXPECT_EQ(FrameBitmapInfo.biWidth, 16);
  EXPECT_EQ(GlowBuffer.size(), 16u * 12 + 1);
  for (int32_t p : GlowBuffer) ASSERT_EQ(p, 0);  // every set-up starts black
}

TEST_F(RenderSurface, BitmapHeaderFields) {
  const FrameBitmapHeader h = MakeFrameBitmapInfo(152, 113);
  // 40 is the size of a BITMAPINFOHEADER, and compression 0 is BI_RGB. Pixels are 4 bytes each, so
  // 152 x 113 takes 68704 bytes.
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 32);
  EXPECT_EQ(h.biCompression, 0u);
  EXPECT_EQ(h.biSizeImage, 152u * 4 * 113);
  EXPECT_EQ(h.biXPelsPerMeter, 0);
  EXPECT_EQ(h.biClrUsed, 0u);
}

TEST_F(RenderSurface, FullScreenTakesTheStoredSizeOnlyWhenOffered) {
  // In run mode 1 the frame takes the stored DX_WinWidth and DX_WinHeight only if that pair is one
  // of the screen's display modes; otherwise it takes the screen's own size.
  RunMode = 1;
  struct Case {
    const char* w;
    const char* h;
    int32_t frameW, frameH;
  };
  const Case cases[] = {
      {"800", "600", 800, 600},     // offered
      {"1600", "1200", 1280, 1024},  // no longer offered on this screen
      {"800", "500", 1280, 1024},   // never offered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.w) + " x " + c.h);
    Store("DirectX", "DX_WinWidth", c.w);
    Store("DirectX", "DX_WinHeight", c.h);
    test::FakeBox box(100, 100, true, 0);
    InitRenderSurface(box, false, 1.0f);
    EXPECT_EQ(FrameWidth, c.frameW);
    EXPECT_EQ(FrameHeight, c.frameH);
    EXPECT_FLOAT_EQ(box.Width(), static_cast<float>(c.frameW));  // the box is given the frame size
    EXPECT_FLOAT_EQ(box.ScaleHeight(), static_cast<float>(c.frameH));
    int32_t w, h;
    // FullScreenFrameSize makes the same choice without a box.
    FullScreenFrameSize(w, h);
    EXPECT_EQ(w, c.frameW);
    EXPECT_EQ(h, c.frameH);
  }
  // Nothing stored: the screen's size.
  reg.Clear();
  test::FakeBox box(100, 100, true, 0);
  InitRenderSurface(box, false, 1.0f);
  EXPECT_EQ(FrameWidth, 1280);
}

TEST_F(RenderSurface, AnyOtherRunModeKeepsThePreviousSize) {
  test::FakeBox first(200, 100, true);
  InitRenderSurface(first, false, 1.0f);
  // Run mode 7 is neither 0 nor 1, so set-up keeps the 200 x 100 frame from the previous call.
  RunMode = 7;
  test::FakeBox second(50, 50, true);
  InitRenderSurface(second, false, 1.0f);
  EXPECT_EQ(FrameWidth, 200);
  EXPECT_EQ(FrameHeight, 100);
}

TEST_F(RenderSurface, ThemeCyclingPaceAndItsClamps) {
  struct Case {
    const char* cycle;
    const char* fpc;
    const char* mult;
    int32_t effectFpc;
    float perfMult;
  };
  const Case cases[] = {
      {"0", "600", "0.5", 0, 1.0f},  // themes do not cycle: neither value is read
      {"1", "600", "0.5", 500, 0.5f},
      {"1", "0", "2", 0, 2.0f},  // 0 and negative values stay
      {"1", "-3", "1", -3, 1.0f},
      {nullptr, nullptr, nullptr, 10, 1.0f},  // nothing stored: cycling on, the defaults
  };
  // With Adv_ZaviCycle 0 neither value is read, which leaves EffectFPC 0 and PerfMult 1. When
  // cycling is on, EffectFPC 600 is capped at 500 while 0 and -3 are kept, and PerfMult is taken
  // as stored.
  for (const Case& c : cases) {
    reg.Clear();
    if (c.cycle) {
      Store("Advanced", "Adv_ZaviCycle", c.cycle);
      Store("Advanced", "Adv_EffectFPC", c.fpc);
      Store("Advanced", "Adv_PerfMult", c.mult);
    }
    test::FakeBox box(64, 48, true);
    InitRenderSurface(box, false, 1.0f);
    EXPECT_EQ(EffectFPC, c.effectFpc);
    EXPECT_FLOAT_EQ(PerfMult, c.perfMult);
  }
}

TEST_F(RenderSurface, MessageSettingsAndTheirClamps) {
  // Each stored value lies past a bound: size 8 rises to the minimum of 10, hue 400 falls to 359,
  // and an empty font name becomes Arial.
  Store("Advanced", "Adv_FontSize", "8");
  Store("Advanced", "Adv_FontHueV", "400");
  Store("Advanced", "Adv_FontName", "");
  Store("Advanced", "Adv_FontTOff", "-7");  // not clamped
  Store("Advanced", "Adv_CMinutes", "5");
  Store("Advanced", "Adv_TimeText", "X");
  // The message is trimmed before it is cut to 100 characters. Three spaces plus 150 letters give
  // exactly 100 letters; cutting first would leave 97.
  Store("Advanced", "LockMessage", "   " + std::string(150, 'm'));
  test::FakeBox box(64, 48, true);
  InitRenderSurface(box, false, 1.0f);
  EXPECT_EQ(FontSize, 10);
  EXPECT_EQ(FontHueV, 359);
  EXPECT_EQ(FontName, "Arial");
  EXPECT_EQ(FontTOff, -7);
  EXPECT_EQ(CMinutes, 5);
  EXPECT_EQ(TimeText, "X");
  EXPECT_EQ(LockMessage, std::string(100, 'm'));

  // 80 falls to the cap of 60, and trimming keeps the space inside the message.
  Store("Advanced", "Adv_FontSize", "80");
  Store("Advanced", "LockMessage", "  Back soon  ");
  InitRenderSurface(box, false, 1.0f);
  EXPECT_EQ(FontSize, 60);
  EXPECT_EQ(LockMessage, "Back soon");

  // With nothing stored, every value takes its default.
  reg.Clear();
  InitRenderSurface(box, false, 1.0f);
  EXPECT_EQ(FontName, "Arial");
  EXPECT_EQ(FontSize, 12);
  EXPECT_EQ(FontHueV, 180);
  EXPECT_EQ(FontTOff, 2);
  EXPECT_EQ(FontHInc, 10);
  EXPECT_EQ(CMinutes, 0);
  EXPECT_EQ(LockMessage, "");
}

TEST_F(RenderSurface, FocalLengthDelayAndResetView) {
  struct Case {
    const char* focal;
    bool reset;
    float expected;
    int32_t delay;
  };
  const Case cases[] = {
      {"0", false, 0.01f, 33}, {"25", false, 10.0f, 33}, {"2", false, 2.0f, 33}, {"25", true, 1.0f, 20},
  };
  // FocalLength 0 rises to 0.01, 25 falls to 10, and 2 stays. Resetting the view ignores both
  // stored values and uses focal length 1 with a delay of 20.
  for (const Case& c : cases) {
    Store("Advanced", "FocalLength", c.focal);
    Store("Advanced", "Adv_TimeDelay", "33");
    test::FakeBox box(200, 100, true);
    InitRenderSurface(box, c.reset, 1.0f);
    EXPECT_FLOAT_EQ(FocalLength, c.expected);
    EXPECT_EQ(FrameDelayMs, c.delay);
    // The 200 x 100 box centres at 100 and 50, so the scale is 75 times the focal length, for
    // example 750 for 10.
    EXPECT_FLOAT_EQ(ProjScale, static_cast<float>((100 + 50) * 0.5 * c.expected));
  }
  test::FakeBox box(200, 100, true);
  // With the view reset, a third argument of 2 doubles the scale to 150.
  InitRenderSurface(box, true, 2.0f);
  EXPECT_FLOAT_EQ(ProjScale, 150.0f);
}

TEST_F(RenderSurface, TrailFieldOfTheSettingsDialog) {
  // A box without the trail field leaves BlendMul at 96.
  EffectUser.BlendMul = EffectRun.BlendMul = 96;
  test::FakeBox other(64, 48, true);  // not on the settings or video dialog
  InitRenderSurface(other, false, 1.0f);
  EXPECT_EQ(EffectRun.BlendMul, 96);

  test::FakeBox preview(64, 48, true);
  preview.hasTrail = true;
  // The trail text is read as a number, cut to a whole number and held to 0..100: 150 gives 100,
  // -4 gives 0, 92.5 gives 92, and text that is not a number gives 0. Both the run settings and
  // the user settings take the result.
  const std::pair<const char*, int32_t> cases[] = {{"90", 90}, {"150", 100}, {"-4", 0}, {"92.5", 92}, {"abc", 0}};
  for (const auto& c : cases) {
    preview.trail = c.first;
    InitRenderSurface(preview, false, 1.0f);
    EXPECT_EQ(EffectRun.BlendMul, c.second) << c.first;
    EXPECT_EQ(EffectUser.BlendMul, c.second);
  }
}

TEST_F(RenderSurface, ADestroyedTargetIsNoLongerThePresentTarget) {
  {
    test::FakeBox box(64, 48, true);
    InitRenderSurface(box, false, 1.0f);
    EXPECT_EQ(RenderTargetBox, &box);
  }
  // Leaving the block destroys the box, and RenderTargetBox must no longer point at it.
  EXPECT_EQ(RenderTargetBox, nullptr);
}

}  // namespace
}  // namespace qz
