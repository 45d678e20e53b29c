// The hue wheel: boundaries from the registry and from the advanced
// dialog's boxes, the wheel's colours at its steps (defaults and edge
// boundaries), the fixed six-ramp colours, the colour operations, the
// bubble, and the per-frame hue step with its library call and redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/globals.h"
#include "runtime/hue_cone.h"
#include "runtime/hue_wheel.h"
#include "runtime/keldra_binding.h"
#include "runtime/tests/fake_fields.h"
#include "runtime/tests/fake_hue_panel.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"

namespace qz {
namespace {

int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

class HueWheel : public ::testing::Test {
 protected:
  void SetUp() override {
    BitsPerPixel = 32;
    LoadHueWheelSettings();
    HueWheelBubbleCentre = 0;
  }
  void TearDown() override {
    SettingsDialogHuePanel = nullptr;
    lib::SetExportResolver(nullptr);
  }
  static void Store(const char* name, int value) {
    ASSERT_TRUE(SaveZavadSetting("Advanced", name, std::to_string(value)));
  }
  static void StoreBounds(int b0, int b1, int b2, int b3, int b4) {
    const int b[] = {b0, b1, b2, b3, b4};
    for (int k = 0; k < 5; ++k) Store(("Adv_HueWheel" + std::to_string(k)).c_str(), b[k]);
    LoadHueWheelSettings();
  }
  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

TEST_F(HueWheel, DefaultBoundariesAndSegments) {
  const int32_t bounds[] = {284, 427, 512, 725, 896};
  const int32_t spans[] = {143, 85, 213, 171, 128};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(HueWheelBound[k], bounds[k]);
    EXPECT_EQ(HueWheelSpan[k], spans[k]);
  }
  EXPECT_FLOAT_EQ(HWB_Level, 0);
  EXPECT_FLOAT_EQ(HWB_BSpan, 0);
}

TEST_F(HueWheel, ColoursAlongTheDefaultWheel) {
  // Worked by hand from the six ramps: t = steps into the segment / its length.
  const struct {
    int32_t step;
    int32_t colour;
  } cases[] = {
      {0, Rgb(255, 55, 55)},      {100, Rgb(255, 125, 55)},  // 200 * 100/284 + 55 = 125.4
      {284, Rgb(255, 255, 55)},   {300, Rgb(232, 255, 55)},  // 200 * (1 - 16/143) + 55 = 232.6
      {427, Rgb(55, 255, 55)},    {450, Rgb(55, 255, 109)},  // 200 * 23/85 + 55 = 109.1
      {512, Rgb(55, 255, 255)},   {600, Rgb(55, 172, 255)},  // 200 * (1 - 88/213) + 55 = 172.4
      {725, Rgb(55, 55, 255)},    {800, Rgb(142, 55, 255)},  // 200 * 75/171 + 55 = 142.7
      {896, Rgb(255, 55, 255)},   {1000, Rgb(255, 55, 92)},  // 200 * 0.1875 + 55 = 92.5
      {1023, Rgb(255, 55, 56)},   {1024, Rgb(255, 55, 55)},  // wraps
      {-1, Rgb(255, 55, 56)},
  };
  for (const auto& c : cases) EXPECT_EQ(HueWheelColor(c.step), c.colour) << c.step;
  // No channel below 55, and never above 255.
  for (int32_t i = 0; i < 1024; ++i) {
    const int32_t c = HueWheelColor(i);
    for (int shift : {0, 8, 16}) {
      EXPECT_GE((c >> shift) & 0xFF, 55);
    }
    EXPECT_EQ(c & ~0xFFFFFF, 0);
  }
}

TEST_F(HueWheel, EdgeBoundaries) {
  // The second boundary below the first is raised to it: segment 2 is empty.
  StoreBounds(100, 50, 180, 255, 315);
  EXPECT_EQ(HueWheelBound[0], 284);
  EXPECT_EQ(HueWheelBound[1], 284);
  EXPECT_EQ(HueWheelSpan[0], 0);
  EXPECT_EQ(HueWheelColor(283), Rgb(255, 254, 55));  // almost yellow
  EXPECT_EQ(HueWheelColor(284), Rgb(55, 255, 55));   // straight to green

  StoreBounds(360, 360, 360, 360, 360);  // segment 1 covers the wheel
  EXPECT_EQ(HueWheelBound[4], 1024);
  EXPECT_EQ(HueWheelColor(0), Rgb(255, 55, 55));
  EXPECT_EQ(HueWheelColor(512), Rgb(255, 155, 55));
  EXPECT_EQ(HueWheelColor(1023), Rgb(255, 254, 55));

  StoreBounds(0, 0, 0, 0, 0);  // segment 6 covers it
  EXPECT_EQ(HueWheelColor(0), Rgb(255, 55, 255));
  EXPECT_EQ(HueWheelColor(512), Rgb(255, 55, 155));
  EXPECT_EQ(HueWheelColor(1023), Rgb(255, 55, 55));

  StoreBounds(-20, 400, 10, 500, 90);  // each clamped to the one before .. 360
  EXPECT_EQ(HueWheelBound[0], 0);
  EXPECT_EQ(HueWheelBound[1], 1024);
  EXPECT_EQ(HueWheelBound[2], 1024);
  EXPECT_EQ(HueWheelBound[3], 1024);
  EXPECT_EQ(HueWheelBound[4], 1024);
}

TEST_F(HueWheel, BoundariesAndBubbleFromTheAdvancedDialogsBoxes) {
  test::FakeFields boxes{{0, "90"}, {1, "80"}, {2, "200"}, {3, "240"}, {4, "300.5"},
                         {5, "90"}, {6, "50"}, {7, "1000"}, {8, "2500"}};
  LoadHueWheelSettings(&boxes);
  EXPECT_EQ(HueWheelBound[0], 256);
  EXPECT_EQ(HueWheelBound[1], 256);
  EXPECT_EQ(HueWheelBound[2], 569);
  EXPECT_EQ(HueWheelBound[4], 853);  // 300.5 rounds to 300 (halves to even)
  EXPECT_FLOAT_EQ(HWB_Start, 256.0f);
  EXPECT_FLOAT_EQ(HWB_Level, 0.5f);
  EXPECT_FLOAT_EQ(HWB_BSpan, 102.4f);
  EXPECT_FLOAT_EQ(HWB_Speed, 2.5f);

  // A box that is not a number ends the load there.
  test::FakeFields broken{{0, "100"}, {1, "150"}, {2, ""}, {3, "255"}, {4, "315"}};
  LoadHueWheelSettings(&broken);
  EXPECT_EQ(HueWheelBound[0], 256);  // nothing of this load applied
  test::FakeFields bubbleBroken{{0, "100"}, {1, "150"}, {2, "180"}, {3, "255"}, {4, "315"}, {5, "0"}, {6, "x"}};
  LoadHueWheelSettings(&bubbleBroken);
  EXPECT_EQ(HueWheelBound[0], 284);  // the boundaries came through
  EXPECT_FLOAT_EQ(HWB_Start, 0.0f);
  EXPECT_FLOAT_EQ(HWB_Level, 0.5f);  // left as it was
}

TEST_F(HueWheel, BubbleSettingsFromTheRegistry) {
  Store("Adv_HWB_Start", 400);
  Store("Adv_HWB_Level", 150);
  Store("Adv_HWB_BSpan", 5000);
  Store("Adv_HWB_Speed", 300);
  LoadHueWheelSettings();
  EXPECT_FLOAT_EQ(HWB_Start, 1024.0f);  // 360 degrees, not rounded
  EXPECT_FLOAT_EQ(HWB_Level, 1.0f);
  EXPECT_FLOAT_EQ(HWB_BSpan, 512.0f);
  EXPECT_FLOAT_EQ(HWB_Speed, 0.3f);
}

TEST_F(HueWheel, ColoursOfDegrees) {
  EXPECT_EQ(HueColorFromDegrees(0), Rgb(255, 55, 55));
  EXPECT_EQ(HueColorFromDegrees(60), Rgb(255, 255, 55));
  EXPECT_EQ(HueColorFromDegrees(120), Rgb(55, 255, 55));
  EXPECT_EQ(HueColorFromDegrees(180), Rgb(55, 255, 255));
  EXPECT_EQ(HueColorFromDegrees(240), Rgb(55, 55, 255));
  EXPECT_EQ(HueColorFromDegrees(300), Rgb(255, 55, 255));
  EXPECT_EQ(HueColorFromDegrees(63), Rgb(244, 255, 55));  // just below 245 in single precision
  EXPECT_EQ(HueColorFromDegrees(30), Rgb(255, 155, 55));
  EXPECT_EQ(HueColorFromDegrees(-30), HueColorFromDegrees(330));
  EXPECT_EQ(HueColorFromDegrees(720), HueColorFromDegrees(0));
  EXPECT_EQ(HueColorFromDegrees(-2147483647 - 1), HueColorFromDegrees(-2147483648LL % 360 + 360));
}

TEST_F(HueWheel, ColourOperations) {
  EXPECT_EQ(ColorForDepth(0x112233), 0x332211);
  EXPECT_EQ(ColorForDepth(static_cast<int32_t>(0xFF112233)), 0x332211);  // byte 3 dropped
  BitsPerPixel = 16;
  EXPECT_EQ(ColorForDepth(0x112233), 0x112233);
  BitsPerPixel = 32;
  EXPECT_EQ(LightenColor(0, 1.0f), 0xFFFFFF);
  EXPECT_EQ(LightenColor(0x123456, 0.0f), 0x123456);
  EXPECT_EQ(LightenColor(0, 0.5f), 0x7F7F80);
  EXPECT_EQ(LightenColor(0xFFFFFF, 0.7f), 0xFFFFFF);
}

TEST_F(HueWheel, PaletteWithoutABubbleIsTheBaseInFrameOrder) {
  HWB_Start = 100;
  BuildHuePalette(true, true);
  for (int32_t i = 0; i < 1024; ++i) {
    ASSERT_EQ(HueWheelBaseTable[i], ColorForDepth(HueWheelColor(i)));
    ASSERT_EQ(HueWheelTable[i], HueWheelBaseTable[i]);
  }
  EXPECT_EQ(HueWheelTable[0], 0xFF3737);  // red in frame order
  EXPECT_FLOAT_EQ(HWB_Start, 100);         // no bubble: it does not move
}

TEST_F(HueWheel, BubbleWrapsAndRepaintsOnlyOnAWholeStep) {
  HWB_Level = 0.5f;
  HWB_BSpan = 10;
  HWB_Start = 1023.9f;
  HWB_Speed = 0.2f;
  BuildHuePalette(true, true);
  EXPECT_NEAR(HWB_Start, 0.1f, 1e-3);
  EXPECT_EQ(HueWheelBubbleCentre, 0);
  EXPECT_EQ(HueWheelTable[0], LightenColor(HueWheelBaseTable[0], 0.5f));
  EXPECT_EQ(HueWheelTable[20], HueWheelBaseTable[20]);
  EXPECT_NE(HueWheelTable[1020], HueWheelBaseTable[1020]);

  // At 0.3 steps a frame the bubble is repainted on about three frames in ten.
  HWB_Start = 0.05f;
  HWB_Speed = 0.3f;
  int repaints = 0;
  for (int frame = 0; frame < 100; ++frame) {
    HueWheelTable[500] = 0x12345;  // any repaint restores the base
    ApplyHueWheelBubble(HueWheelTable, HueWheelBaseTable, false, true);
    if (HueWheelTable[500] != 0x12345) ++repaints;
  }
  EXPECT_GE(repaints, 29);
  EXPECT_LE(repaints, 31);
}

TEST_F(HueWheel, AWideBubbleLightensTheOppositeHueTwice) {
  HWB_Level = 0.8f;
  HWB_BSpan = 511.5f;
  HWB_Start = 100;
  HWB_Speed = 0;
  BuildHuePalette(true, false);
  ApplyHueWheelBubble(HueWheelTable, HueWheelBaseTable, true, false);
  // The floor is 0 below 512 steps, so the last step (j = 512) adds cos(pi) = -1: w = 0.
  const int32_t opposite = (100 + 512) & 1023;
  EXPECT_EQ(HueWheelTable[opposite], LightenColor(LightenColor(HueWheelBaseTable[opposite], 0.0f), 0.0f));
  HWB_BSpan = 768;  // floor 0.8 * 256 / 512 = 0.4 everywhere
  ApplyHueWheelBubble(HueWheelTable, HueWheelBaseTable, true, false);
  const float floor = 0.4f;
  EXPECT_EQ(HueWheelTable[opposite], LightenColor(LightenColor(HueWheelBaseTable[opposite], floor), floor));
  EXPECT_EQ(HueWheelTable[100], LightenColor(HueWheelBaseTable[100], 0.8f));
}

// Records the hue-cone call of the per-frame step.
struct ConeCall {
  int calls = 0;
  int32_t force = -1, bright = 0, black = 0, bias = 0, twist = 0;
  float level = 0, span = 0, start = 0;
  const int32_t* source = nullptr;
  int32_t* dest = nullptr;
} cone;
void KELDRA_CALL FakeCone(const int32_t* source, int32_t* dest, int32_t force, int32_t bright, int32_t black,
                          int32_t bias, int32_t twist, float level, float span, float start) {
  cone = {cone.calls + 1, force, bright, black, bias, twist, level, span, start, source, dest};
}
lib::AnyFunction ConeResolver(const char*, const char* name) {
  return std::string(name) == "CalcHueConeBrightness" ? reinterpret_cast<lib::AnyFunction>(&FakeCone) : nullptr;
}

TEST_F(HueWheel, PerFrameStepTurnsTheWheelAndSwingsTheWedge) {
  lib::SetExportResolver(&ConeResolver);
  cone = {};
  HWC_StartFra = 30000;
  HWC_WedgeMin = 284;
  HWC_WedgeMax = 427;
  HWC_WedgeFra = 7200;
  HWC_ConeBright = 100, HWC_ConeBlack = 25, HWC_ConeBBias = 200, HWC_ConeTwist = 45;
  double wheel = 668, phase = 0;
  int32_t wedge = -1;
  AdvanceHueWheel(wheel, phase, wedge, false, true);
  EXPECT_DOUBLE_EQ(phase, 6.28318530717958);
  EXPECT_DOUBLE_EQ(wheel, 668 + static_cast<double>(1024.0f / 30000.0f));
  // The first frame already uses sin(2 pi / 7200).
  EXPECT_EQ(wedge, static_cast<int32_t>(std::lround(355.5 + 71.5 * std::sin(6.28318530717958 / 7200))));
  EXPECT_EQ(cone.calls, 1);
  EXPECT_EQ(cone.force, 1);
  EXPECT_EQ(cone.source, HueWheelTable);
  EXPECT_EQ(cone.dest, HueConeTable);
  EXPECT_EQ(cone.bright, 100);
  EXPECT_EQ(cone.twist, 45);
  AdvanceHueWheel(wheel, phase, wedge, false, false);
  EXPECT_EQ(cone.force, 0);

  // One frame per turn leaves the wheel where it was; equal wedges stay.
  HWC_StartFra = 1;
  HWC_WedgeMin = HWC_WedgeMax = 300;
  wheel = 500;
  for (int f = 0; f < 5; ++f) {
    AdvanceHueWheel(wheel, phase, wedge, false, false);
    EXPECT_DOUBLE_EQ(wheel, 500);
    EXPECT_EQ(wedge, 300);
  }
  // The wheel index wraps once.
  HWC_StartFra = 2;
  wheel = 1000;
  AdvanceHueWheel(wheel, phase, wedge, false, false);
  EXPECT_DOUBLE_EQ(wheel, 488);
}

TEST_F(HueWheel, RedrawFollowsTheSettingsDialogsPanel) {
  lib::SetExportResolver(&ConeResolver);
  test::FakeHuePicture picture(106, 106);
  test::FakeMarkers markers;
  markers.dynamics = true;
  test::FakeFields colorProps{{0, "100"}, {1, "25"}, {2, "200"}, {3, "45"}};
  HueWheelPanel panel{&picture, &colorProps, &markers};
  SettingsDialogHuePanel = &panel;
  HWC_StartFra = 1024;
  HWC_WedgeMin = HWC_WedgeMax = 100;
  double wheel = 255, phase = 0;
  int32_t wedge = 0;

  AdvanceHueWheel(wheel, phase, wedge, true, false);  // no bubble: markers only
  EXPECT_EQ(picture.paints, 0);
  EXPECT_EQ(markers.lines[0].placed, 1);
  EXPECT_FALSE(markers.lines[3].visible);  // no maximum wedge during a run
  EXPECT_FALSE(markers.lines[4].visible);
  EXPECT_NEAR(markers.lines[0].x2, 3270 + 825, 0.5);  // the median points straight up (256 steps)
  EXPECT_NEAR(markers.lines[0].y2, 180 + 825 - 0.475 * 1650, 0.5);

  HWB_Level = 0.5f;
  HWB_BSpan = 20;
  AdvanceHueWheel(wheel, phase, wedge, true, false);  // an active bubble: the disk too
  EXPECT_EQ(picture.paints, 1);
  EXPECT_EQ(picture.copies, 1);
  AdvanceHueWheel(wheel, phase, wedge, false, false);  // no redraw
  EXPECT_EQ(picture.paints, 1);
  EXPECT_EQ(markers.lines[0].placed, 2);
}

}  // namespace
}  // namespace qz
