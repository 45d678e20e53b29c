// The colour filters: the 16 presets against their table, and
// SetFilterEffect with every mask source (dialog boxes in memory, in-memory
// registry).
#include <gtest/gtest.h>

#include <string>

#include "runtime/colour_filters.h"
#include "runtime/tests/fake_fields.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"

namespace qz {
namespace {

class ColourFilters : public ::testing::Test {
 protected:
  void SetUp() override { FilterMode = FilterMask = DesktopPercent = DesktopFrames = -7; }
  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

TEST_F(ColourFilters, SixteenPresetsAsTheTableLists) {
  struct Row {
    const char* name;
    int32_t mode, mask;
  };
  // Transcribed from the product's filter table.
  const Row table[16] = {
      {"Normal (Default)", 0, 0x000000},       {"Fire Red", 1, 0xFF0000},
      {"Alien Green", 1, 0x00FF00},            {"Pure Blue", 1, 0x0000FF},
      {"Red & Green", 1, 0xFFFF00},            {"Green & Blue", 1, 0x00FFFF},
      {"Contours / Few Shades", 1, 0xE0E0E0},  {"Contours / Many Shades", 1, 0xF0F0F0},
      {"Film Negative", 2, 0xFFFFFF},          {"Reverse All Red", 2, 0xFF0000},
      {"Reverse All Blue", 2, 0x0000FF},       {"Reverse Dark Blue", 2, 0x00001F},
      {"Reverse Zavad Blue", 2, 0x0F0F0F},     {"Reverse Bright Colors", 2, 0xF0F0F0},
      {"High Contrast Shells", 2, 0x1F0F07},   {"Green Sea Paint", 2, 0x0F3F03},
  };
  for (int32_t i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(kFilterPresets[i].name, table[i].name);
    EXPECT_EQ(kFilterPresets[i].mode, table[i].mode);
    EXPECT_EQ(kFilterPresets[i].mask, table[i].mask);
    // The dialog's start-up fills its list with the names, mode 0.
    test::FakeFields rgb;
    EXPECT_EQ(SetFilterEffect(i, kMaskShowInFields, &rgb), table[i].name);
    EXPECT_EQ(FilterMode, table[i].mode);
    EXPECT_EQ(FilterMask, table[i].mask);
    EXPECT_EQ(rgb.texts[0], std::to_string(table[i].mask >> 16));
    EXPECT_EQ(rgb.texts[1], std::to_string((table[i].mask >> 8) & 0xFF));
    EXPECT_EQ(rgb.texts[2], std::to_string(table[i].mask & 0xFF));
  }
}

TEST_F(ColourFilters, AnyOtherIndexIsNormal) {
  for (int32_t index : {16, -1, 1000}) {
    EXPECT_EQ(SetFilterEffect(index, 3), "Normal (Default)");
    EXPECT_EQ(FilterMode, 0);
    EXPECT_EQ(FilterMask, 0);
  }
}

TEST_F(ColourFilters, FireRedShowsItsMaskInTheBoxes) {
  test::FakeFields rgb;
  SetFilterEffect(1, kMaskShowInFields, &rgb);
  EXPECT_EQ(rgb.texts, (std::map<int, std::string>{{0, "255"}, {1, "0"}, {2, "0"}}));
  // Without the boxes the preset is still made current.
  EXPECT_EQ(SetFilterEffect(8, kMaskShowInFields, nullptr), "Film Negative");
  EXPECT_EQ(FilterMask, 0xFFFFFF);
}

TEST_F(ColourFilters, MaskFromTheDialogsBoxes) {
  struct Case {
    int32_t preset;
    const char *r, *g, *b;
    int32_t mode, mask;
  };
  const Case cases[] = {
      {6, "255", "0", "0", 1, 0xFF0000},      // the preset's mode, the boxes' mask
      {0, "1", "2", "3", 0, 0x010203},        // mode 0: the mask is kept but has no effect
      {8, "300", "-5", "abc", 2, 0xFF0000},   // clamped; not a number reads 0
      {8, "12.5", "13.5", " 7 ", 2, 0x0C0E07},  // halves to even
  };
  for (const Case& c : cases) {
    test::FakeFields rgb{{0, c.r}, {1, c.g}, {2, c.b}};
    SetFilterEffect(c.preset, kMaskFromFields, &rgb);
    EXPECT_EQ(FilterMode, c.mode);
    EXPECT_EQ(FilterMask, c.mask) << c.r << " " << c.g << " " << c.b;
    EXPECT_EQ(rgb.sets, 0);
  }
  // A box that cannot be read leaves the preset's own mask.
  test::FakeFields partial{{0, "1"}, {1, "2"}};
  SetFilterEffect(2, kMaskFromFields, &partial);
  EXPECT_EQ(FilterMask, 0x00FF00);
  SetFilterEffect(3, kMaskFromFields, nullptr);
  EXPECT_EQ(FilterMask, 0x0000FF);
  // A number no Long can hold fails the statement too.
  test::FakeFields huge{{0, "1E300"}, {1, "0"}, {2, "0"}};
  SetFilterEffect(1, kMaskFromFields, &huge);
  EXPECT_EQ(FilterMask, 0xFF0000);
}

TEST_F(ColourFilters, MaskAndDesktopBlendFromTheRegistry) {
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_FilterMaskR", "255"));
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_FilterMaskG", "255"));
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_FilterMaskB", "255"));
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_DesktopPercent", "50"));
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_DesktopFrames", "1200"));  // taken as stored
  test::FakeFields rgb;
  EXPECT_EQ(SetFilterEffect(8, kMaskFromRegistry, &rgb), "Film Negative");
  EXPECT_EQ(FilterMode, 2);
  EXPECT_EQ(FilterMask, 0xFFFFFF);
  EXPECT_EQ(DesktopPercent, 50);
  EXPECT_EQ(DesktopFrames, 1200);
  EXPECT_EQ(rgb.sets, 0);

  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_FilterMaskR", "999"));
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_FilterMaskG", "-1"));
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_FilterMaskB", "16"));
  SetFilterEffect(16, kMaskFromRegistry);  // out of range: Normal, the registry mask still loaded
  EXPECT_EQ(FilterMode, 0);
  EXPECT_EQ(FilterMask, 0xFF0010);

  reg.Clear();
  SetFilterEffect(0, kMaskFromRegistry);
  EXPECT_EQ(FilterMode, 0);
  EXPECT_EQ(FilterMask, 0);
  EXPECT_EQ(DesktopPercent, 0);
  EXPECT_EQ(DesktopFrames, 0);
}

TEST_F(ColourFilters, AnyOtherSourceTakesThePresetOnly) {
  test::FakeFields rgb{{0, "1"}, {1, "2"}, {2, "3"}};
  SetFilterEffect(14, 3, &rgb);
  EXPECT_EQ(FilterMode, 2);
  EXPECT_EQ(FilterMask, 0x1F0F07);
  EXPECT_EQ(DesktopPercent, -7);  // untouched
  EXPECT_EQ(rgb.sets, 0);
}

}  // namespace
}  // namespace qz
