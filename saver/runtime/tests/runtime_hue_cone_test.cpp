// The hue cone: its nine settings from the registry, a preset line and the
// settings dialog's boxes; the disk's pixels for a box (count and centre
// level worked out another way); the disk drawn with the library's cone
// (linked); the marker lines; the panel refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "keldra.h"
#include "runtime/globals.h"
#include "runtime/hue_cone.h"
#include "runtime/hue_wheel.h"
#include "runtime/keldra_binding.h"
#include "runtime/tests/fake_fields.h"
#include "runtime/tests/fake_hue_panel.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "support/keldra_linked.h"

namespace qz {
namespace {

class HueCone : public ::testing::Test {
 protected:
  void SetUp() override {
    HueConeGeometryReady = false;
    LoadHueWheelSettings();
    HueWheelBubbleCentre = 0;
  }
  void TearDown() override {
    SettingsDialogHuePanel = nullptr;
    lib::SetExportResolver(nullptr);
  }
  struct Nine {
    int32_t bright, black, bias, twist, wedgeMin, wedgeMax, wedgeFra;
    float startFra;
    int32_t startAng;
  };
  static void ExpectSettings(const Nine& n) {
    EXPECT_EQ(HWC_ConeBright, n.bright);
    EXPECT_EQ(HWC_ConeBlack, n.black);
    EXPECT_EQ(HWC_ConeBBias, n.bias);
    EXPECT_EQ(HWC_ConeTwist, n.twist);
    EXPECT_EQ(HWC_WedgeMin, n.wedgeMin);
    EXPECT_EQ(HWC_WedgeMax, n.wedgeMax);
    EXPECT_EQ(HWC_WedgeFra, n.wedgeFra);
    EXPECT_FLOAT_EQ(HWC_StartFra, n.startFra);
    EXPECT_EQ(HWC_StartAng, n.startAng);
  }
  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

TEST_F(HueCone, SettingsFromTheRegistry) {
  LoadHueConeProps();
  ExpectSettings({100, 25, 200, 45, 284, 427, 7200, 30000, 668});

  const std::pair<const char*, const char*> stored[] = {
      {"HWC_ConeBright", "150"}, {"HWC_ConeBlack", "-3"},  {"HWC_ConeBBias", "5000"},
      {"HWC_ConeTwist", "-5000"}, {"HWC_WedgeMin", "400"}, {"HWC_WedgeMax", "90"},
      {"HWC_WedgeFra", "0"},     {"HWC_StartFra", "12.5"}, {"HWC_StartAng", "-1"}};
  for (const auto& s : stored) ASSERT_TRUE(SaveZavadSetting("GenColor", s.first, s.second));
  LoadHueConeProps();
  ExpectSettings({100, 0, 999, -999, 1024, 256, 1, 12.5f, 0});
}

TEST_F(HueCone, SettingsFromAPresetLine) {
  // Fields 60..63 the cone, 64 ignored, 65..69 the wedge and wheel values.
  std::string line;
  for (int i = 0; i < 60; ++i) line += "0,";
  line += "90,50,150,-20,77777,120,200,3600,12.5,90.5";
  LoadHueConeProps(line, 60);
  ExpectSettings({90, 50, 150, -20, 341, 569, 3600, 12.5f, 256});  // 90.5 degrees rounds to 90

  // An empty or missing field reads 0 (then clamped).
  LoadHueConeProps("1,2,3", 0);
  ExpectSettings({1, 2, 3, 0, 0, 0, 1, 1, 0});

  // A number too large for a Long leaves the setting as it was.
  HWC_ConeBright = 42;
  LoadHueConeProps("1E300,2,3,4,0,10,10,10,10,10", 0);
  EXPECT_EQ(HWC_ConeBright, 42);
  EXPECT_EQ(HWC_ConeTwist, 4);
}

TEST_F(HueCone, SettingsFromTheSettingsDialogsBoxes) {
  test::FakeFields boxes{{0, "100"},  {1, "25"},   {2, "200"},   {3, "45"},  {10, "100"},
                         {11, "150"}, {12, "12.5"}, {13, "12.5"}, {14, "abc"}};
  LoadHueConeProps(boxes);
  ExpectSettings({100, 25, 200, 45, 284, 427, 12, 12.5f, 0});  // halves to even; not a number reads 0

  test::FakeFields odd{{0, "100"}, {1, "25"}, {2, "200"}, {3, "45"}, {10, "0"}, {11, "0"}, {12, "0"}, {13, "-4"},
                       {14, "400"}};
  LoadHueConeProps(odd);
  EXPECT_EQ(HWC_WedgeFra, 1);
  EXPECT_FLOAT_EQ(HWC_StartFra, 1);
  EXPECT_EQ(HWC_StartAng, 1024);
}

// The disk's pixels counted without the code under test: lattice points
// (dx, dy) with dx^2 + dy^2 < R^2 in the scanned rows and columns.
int LatticeDisk(int cx, int cy) {
  int n = 0;
  for (int y = 0; y <= 2 * cy + 1; ++y)
    for (int x = 0; x <= 2 * cx; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < cx * cx) ++n;
  return n;
}

TEST_F(HueCone, DiskOfA106PixelBox) {
  const HueConeDisk disk = BuildHueConeDisk(106, 106);
  ASSERT_EQ(disk.x.size(), 8797u);
  EXPECT_EQ(LatticeDisk(53, 52), 8797);
  // The centre (53, 52) is drawn one column left, at (52, 52): level 62,
  // since 53 x fl(63 / 53) falls short of 63 in single precision.
  const double s = static_cast<float>(63.0 / 53.0);
  EXPECT_LT(53.0 * s, 63.0);
  int centre = -1;
  for (size_t i = 0; i < disk.x.size(); ++i)
    if (disk.x[i] == 52 && disk.y[i] == 52) centre = static_cast<int>(i);
  ASSERT_GE(centre, 0);
  EXPECT_EQ(disk.index[centre] & 63, 62);
  EXPECT_EQ(disk.index[centre] >> 6, 512);  // the centre's angle comes out as 3 pi
  // The levels fall towards the rim; the hue runs counter-clockwise from the right.
  int right = -1, up = -1;
  for (size_t i = 0; i < disk.x.size(); ++i) {
    if (disk.x[i] == 105 - 1 && disk.y[i] == 52) right = static_cast<int>(i);
    if (disk.x[i] == 53 - 1 && disk.y[i] == 0) up = static_cast<int>(i);
  }
  ASSERT_GE(right, 0);
  ASSERT_GE(up, 0);
  EXPECT_EQ(disk.index[right] & 63, 1);    // (53 - 52) x 63 / 53
  EXPECT_EQ(disk.index[right] >> 6, 0);    // hue step 0 at the right
  EXPECT_EQ(disk.index[up] >> 6, 256);     // a quarter turn up
  for (size_t i = 0; i < disk.index.size(); ++i) ASSERT_LT(disk.index[i], 65536);
}

TEST_F(HueCone, DiskListsGrowWithTheBox) {
  // 1650 twips at 144 dpi (10 twips a pixel): 165 pixels, more than the
  // old fixed 20,001 entries.
  const HueConeDisk disk = BuildHueConeDisk(165, 165);
  EXPECT_EQ(static_cast<int>(disk.x.size()), LatticeDisk(82, 82));
  EXPECT_GT(disk.x.size(), 20001u);
  const HueConeDisk big = BuildHueConeDisk(400, 300);
  EXPECT_EQ(static_cast<int>(big.x.size()), LatticeDisk(200, 149));
  EXPECT_TRUE(BuildHueConeDisk(0, 0).x.empty());
}

TEST_F(HueCone, DrawsTheDiskFromTheLibrarysCone) {
  test::ScopedLinkedKeldra linked;
  test::FakeHuePicture picture(106, 106);
  test::FakeFields boxes{{0, "100"}, {1, "25.9"}, {2, "200"}, {3, "45"}};
  DrawHueCone(picture, &boxes);
  EXPECT_TRUE(HueConeGeometryReady);
  EXPECT_EQ(HueConePixelCount, 8797);
  EXPECT_EQ(picture.clears, 1);
  EXPECT_EQ(picture.copies, 1);

  // The cone made here from the window-order wheel, with 25.9 cut to 25.
  std::vector<int32_t> wheel(1024), cone(65536);
  for (int i = 0; i < 1024; ++i) wheel[i] = HueWheelColor(i);
  ::CalcHueConeBrightness(wheel.data(), cone.data(), 1, 100, 25, 200, 45, 0, 0, 0);
  EXPECT_EQ(picture.At(52, 52), cone[512 * 64 + 62]);  // the centre: angle 3 pi, hue 512
  EXPECT_EQ(picture.At(104, 52), cone[0 * 64 + 1]);  // near the right-hand rim
  EXPECT_EQ(picture.At(0, 0), 0);                    // outside the disk: cleared
  // The geometry is listed once for the process.
  test::FakeHuePicture other(50, 50);
  DrawHueCone(other, &boxes);
  EXPECT_EQ(HueConePixelCount, 8797);
}

// The cone values the library received.
int32_t received[4];
int coneCalls = 0;
void KELDRA_CALL RecordCone(const int32_t*, int32_t*, int32_t, int32_t a, int32_t b, int32_t c, int32_t d, float,
                            float, float) {
  ++coneCalls;
  received[0] = a, received[1] = b, received[2] = c, received[3] = d;
}
lib::AnyFunction RecordResolver(const char*, const char* name) {
  return std::string(name) == "CalcHueConeBrightness" ? reinterpret_cast<lib::AnyFunction>(&RecordCone) : nullptr;
}

TEST_F(HueCone, TheLibraryNeverReceivesAValueOutOfItsRange) {
  lib::SetExportResolver(&RecordResolver);
  test::FakeHuePicture picture(106, 106);
  test::FakeFields boxes{{0, "500"}, {1, "-5"}, {2, "5000"}, {3, "-5000"}};
  coneCalls = 0;
  DrawHueCone(picture, &boxes);
  ASSERT_EQ(coneCalls, 1);
  EXPECT_EQ(received[0], 100);
  EXPECT_EQ(received[1], 0);
  EXPECT_EQ(received[2], 999);
  EXPECT_EQ(received[3], -999);

  // Without the settings dialog's boxes the disk is drawn black.
  DrawHueCone(picture);
  EXPECT_EQ(coneCalls, 1);
  EXPECT_EQ(picture.At(52, 52), 0);
  EXPECT_EQ(picture.paints, 2);
}

TEST_F(HueCone, DrawingMovesAnActiveBubbleAsAFrameWould) {
  lib::SetExportResolver(&RecordResolver);
  test::FakeHuePicture picture(106, 106);
  HWB_Level = 0.5f, HWB_BSpan = 10, HWB_Start = 10, HWB_Speed = 1.5f;
  DrawHueCone(picture, nullptr);
  EXPECT_FLOAT_EQ(HWB_Start, 11.5f);
  EXPECT_EQ(HueWheelBubbleCentre, 11);
}

// The angle (hue steps) of a marker line and its two radii (fractions of W).
struct Polar {
  double steps, r1, r2;
};
Polar PolarOf(const test::FakeMarkers& m, int line) {
  const auto& l = m.lines.at(line);
  const double x0 = m.left + m.width * 0.5, y0 = m.top + m.height * 0.5;
  double a = std::atan2(y0 - l.y2, l.x2 - x0) * 1024 / 6.283185307179586;
  if (a < -0.01) a += 1024;
  return {a, std::hypot(l.x1 - x0, l.y1 - y0) / m.width, std::hypot(l.x2 - x0, l.y2 - y0) / m.width};
}

TEST_F(HueCone, MarkerLines) {
  test::FakeMarkers m;
  m.dynamics = true;
  DrawHueWheelMarkers(m, 90, 20, 40, true, true);
  const struct {
    int line;
    double steps, r1;
  } expected[] = {{0, 256, 0.1}, {1, 228, 0.325}, {2, 284, 0.325}, {3, 199, 0.4}, {4, 313, 0.4}};
  for (const auto& e : expected) {
    const Polar p = PolarOf(m, e.line);
    EXPECT_NEAR(p.steps, e.steps, 1e-3) << e.line;
    EXPECT_NEAR(p.r1, e.r1, 1e-4) << e.line;
    EXPECT_NEAR(p.r2, 0.475, 1e-4) << e.line;
  }
  EXPECT_TRUE(m.lines[3].visible);
  EXPECT_TRUE(m.lines[4].visible);

  // "Hue Cone" panel current: the maximum lines are placed but hidden.
  m.dynamics = false;
  DrawHueWheelMarkers(m, 90, 20, 40, true, true);
  EXPECT_FALSE(m.lines[3].visible);
  // No maximum, or a negative one: hidden and left where they were.
  m.dynamics = true;
  const int placed = m.lines[3].placed;
  DrawHueWheelMarkers(m, 300, 60, -1, false, true);
  EXPECT_FALSE(m.lines[3].visible);
  EXPECT_EQ(m.lines[3].placed, placed);
  EXPECT_NEAR(PolarOf(m, 0).steps, 300, 1e-3);  // hue steps as given
  EXPECT_NEAR(PolarOf(m, 1).steps, 270, 1e-3);
  DrawHueWheelMarkers(m, 300, 60, 100, false, false);
  EXPECT_FALSE(m.lines[4].visible);
  // Wedge edges wrap into the wheel.
  DrawHueWheelMarkers(m, 10, 100, -1, false, false);
  EXPECT_NEAR(PolarOf(m, 1).steps, 984, 1e-3);
}

TEST_F(HueCone, RefreshingThePanel) {
  test::ScopedLinkedKeldra linked;
  ASSERT_TRUE(SaveZavadSetting("Advanced", "Adv_HueWheel0", "60"));
  test::FakeHuePicture picture(106, 106);
  test::FakeMarkers markers;
  markers.dynamics = true;
  test::FakeFields boxes{{0, "100"}, {1, "25"}, {2, "200"}, {3, "45"}, {10, "20"}, {11, "40"}, {14, "90"}};
  HueWheelPanel panel{&picture, &boxes, &markers};
  RefreshHueWheelPanel(panel);
  EXPECT_EQ(HueWheelBound[0], 171);  // reloaded from the registry
  EXPECT_EQ(picture.paints, 1);
  EXPECT_NEAR(PolarOf(markers, 0).steps, 256, 1e-3);
  EXPECT_NEAR(PolarOf(markers, 4).steps, 313, 1e-3);
  EXPECT_TRUE(markers.lines[4].visible);

  // The preview refresh draws with the registered settings dialog's boxes.
  SettingsDialogHuePanel = &panel;
  test::FakeHuePicture advanced(106, 106);
  RefreshHueWheelPreview(advanced);
  EXPECT_EQ(advanced.pixels, picture.pixels);
}

}  // namespace
}  // namespace qz
