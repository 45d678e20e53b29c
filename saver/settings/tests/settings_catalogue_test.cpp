// The settings catalogue as data: every value once, with its default, clamp,
// control and preset field; and the text side of the window placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/vb.h"
#include "settings/catalogue.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "settings/window_placement_text.h"

namespace qz {
namespace {

const SettingGroup* const kGroups[] = {&kGeneralGroup, &kAdvancedGroup, &kDirectXGroup, &kGenColorGroup,
                                       &kZavadGroup};

// Pins each group's size and the names at both ends of its order, so an inserted, dropped or
// reordered value fails here. Advanced holds one value beyond its template count: Adv_CycleStyle
// at index 24, right after the last template value Adv_HWB_Speed at 23, is kept out of templates.
TEST(Catalogue, GroupSizesAndTemplateOrderEnds) {
  EXPECT_EQ(kGeneralGroup.count, 1u);
  EXPECT_EQ(kAdvancedGroup.count, kAdvancedTemplateCount + 1);
  EXPECT_EQ(kDirectXGroup.count, 8u);
  EXPECT_EQ(kGenColorGroup.count, 9u);
  EXPECT_EQ(kZavadGroup.count, 34u);
  EXPECT_STREQ(kAdvancedGroup.values[0].name, "FocalLength");
  EXPECT_STREQ(kAdvancedGroup.values[23].name, "Adv_HWB_Speed");
  EXPECT_STREQ(kAdvancedGroup.values[24].name, "Adv_CycleStyle");
  EXPECT_FALSE(kAdvancedGroup.values[24].inTemplate);
  EXPECT_STREQ(kGenColorGroup.values[0].name, "HWC_ConeBright");
  EXPECT_STREQ(kGenColorGroup.values[8].name, "HWC_StartAng");
  EXPECT_STREQ(kZavadGroup.values[0].name, "OrbTotal");
  EXPECT_STREQ(kZavadGroup.values[33].name, "BlendMul");
  EXPECT_STREQ(kDirectXGroup.values[0].name, "DX_WinWidth");
  EXPECT_STREQ(kDirectXGroup.values[7].name, "DX_DesktopFrames");
}

// Checks every row of all five groups on its own terms: its name unique across the whole
// catalogue, Find returning that very row, clamp bounds in order, numeric text defaults plain
// decimal within their clamp, and a reset text equal to the default.
TEST(Catalogue, EveryValueOnceWithAConsistentRow) {
  std::set<std::string> names;
  for (const SettingGroup* g : kGroups) {
    size_t inTemplate = 0;
    for (const SettingDef& d : *g) {
      // insert's second member is false when the name was already seen, in this group or any
      // earlier one, so a duplicate fails with its name.
      EXPECT_TRUE(names.insert(d.name).second) << "twice: " << d.name;
      EXPECT_EQ(g->Find(d.name), &d);
      if (d.inTemplate) ++inTemplate;
      if (d.clamped) {
        EXPECT_LE(d.clampLow, d.clampHigh) << d.name;
      }
      // Rows whose default is computed rather than written as text (DX_WinWidth takes the screen
      // width) have no text to check, so the rest of the loop skips them.
      if (d.defaultFrom != DefaultFrom::Text) continue;
      // Numeric defaults are plain decimal text within the run-copy range.
      if (d.storedAs != StoredAs::Text) {
        ASSERT_NE(std::string(d.defaultText), "") << d.name;
        // Only a minus sign and digits may appear, so a numeric default such as "1.5", "+5" or
        // "1e3" fails here.
        EXPECT_EQ(std::string(d.defaultText).find_first_not_of("-0123456789"), std::string::npos) << d.name;
        const double v = vb::Val(d.defaultText);
        // The parsed default must lie within the row's own clamp, so a factory value is never one
        // the clamp would change.
        if (d.clamped) {
          EXPECT_GE(v, d.clampLow) << d.name;
          EXPECT_LE(v, d.clampHigh) << d.name;
        }
      }
      if (d.resetText) {
        EXPECT_STREQ(d.resetText, d.defaultText) << d.name;
      }
    }
    // Every value of a group goes into templates, except in Advanced, where exactly
    // kAdvancedTemplateCount do; with the size check above, that leaves exactly one Advanced value
    // out.
    EXPECT_EQ(inTemplate, g == &kAdvancedGroup ? kAdvancedTemplateCount : g->count) << g->section;
  }
  // 77 names in all; together with the uniqueness check, this means no name is shared between
  // groups.
  EXPECT_EQ(names.size(), 1u + 25u + 8u + 9u + 34u);
  EXPECT_EQ(kZavadGroup.Find("NoSuchValue"), nullptr);
}

// Spot checks against fixed numbers. FocalLength's bounds 0.01 and 10.0 are compared with
// EXPECT_EQ, so the catalogue must hold exactly those double values.
TEST(Catalogue, DefaultsAndClampsByName) {
  struct Case {
    const SettingGroup* group;
    const char* name;
    const char* def;
    double lo, hi;
  } cases[] = {
      {&kZavadGroup, "OrbTotal", "750", 10, 999},       {&kZavadGroup, "OrbStars", "6000", 10, 9999},
      {&kZavadGroup, "StarPattern", "19", 0, 22},       {&kZavadGroup, "SplineBiasExp", "8800", 0, 9999},
      {&kZavadGroup, "BlendMul", "96", 0, 100},         {&kGenColorGroup, "HWC_ConeTwist", "45", -999, 999},
      {&kGenColorGroup, "HWC_StartFra", "30000", 1, 99999}, {&kAdvancedGroup, "FocalLength", "1", 0.01, 10.0},
      {&kAdvancedGroup, "Adv_FontHueV", "180", 0, 359}, {&kAdvancedGroup, "Adv_EffectFPC", "10", 1, 500},
      {&kDirectXGroup, "DX_FilterMaskG", "0", 0, 255},  {&kDirectXGroup, "DX_DesktopPercent", "0", 0, 99},
      {&kDirectXGroup, "DX_DesktopFrames", "0", 0, 999},
  };
  for (const auto& c : cases) {
    const SettingDef* d = c.group->Find(c.name);
    ASSERT_NE(d, nullptr) << c.name;
    EXPECT_STREQ(d->defaultText, c.def) << c.name;
    EXPECT_TRUE(d->clamped) << c.name;
    EXPECT_EQ(d->clampLow, c.lo) << c.name;
    EXPECT_EQ(d->clampHigh, c.hi) << c.name;
  }
  EXPECT_STREQ(kAdvancedGroup.Find("Adv_ThemeFlags")->defaultText, "132671441");
  EXPECT_STREQ(kAdvancedGroup.Find("Adv_FontName")->defaultText, "Arial");
  // A row's app can differ from its neighbours': Adv_CycleProduct and Adv_FontName sit in the same
  // Advanced group but under different apps.
  EXPECT_STREQ(kAdvancedGroup.Find("Adv_CycleProduct")->app, "QORV_ALL");
  EXPECT_STREQ(kAdvancedGroup.Find("Adv_FontName")->app, "Zavad");
  EXPECT_EQ(kAdvancedGroup.Find("Adv_PerfMult")->storedAs, StoredAs::Single);
  EXPECT_EQ(kAdvancedGroup.Find("Adv_MouseMove")->storedAs, StoredAs::OnFlag);
  EXPECT_FALSE(kZavadGroup.Find("DidorCycleProps")->clamped);
  EXPECT_EQ(kDirectXGroup.Find("DX_WinWidth")->defaultFrom, DefaultFrom::ScreenWidthPx);
  EXPECT_EQ(kDirectXGroup.Find("DX_WinHeight")->defaultFrom, DefaultFrom::ScreenHeightPx);
  EXPECT_STREQ(kDirectXGroup.Find("DX_FilterIndex")->defaultText, "0");
  EXPECT_STREQ(kGeneralGroup.Find("AnimationType")->defaultText, "0");
}

// Only the GenColor and Zavad rows are walked. Each is bound either to one slot of the TxtStars or
// TxtColorProps arrays, by controlIndex, or to a single control with controlIndex -1.
TEST(Catalogue, ControlsAndPresetFields) {
  std::vector<int> stars, colors, presets;
  std::map<WorkingCopy, int> singles;
  for (const SettingGroup* g : {&kGenColorGroup, &kZavadGroup}) {
    for (const SettingDef& d : *g) {
      presets.push_back(d.presetField);
      if (d.control == WorkingCopy::TxtStars) stars.push_back(d.controlIndex);
      else if (d.control == WorkingCopy::TxtColorProps) colors.push_back(d.controlIndex);
      else {
        EXPECT_EQ(d.controlIndex, -1) << d.name;
        ++singles[d.control];
      }
    }
  }
  // Slot lists are compared in catalogue order, so reordering rows fails too; the gaps (9, 14 to
  // 19, 26 to 29, ...) are slots that no row uses.
  EXPECT_EQ(stars, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33,
                                     34, 35, 40, 41, 42, 43}));
  EXPECT_EQ(colors, (std::vector<int>{0, 1, 2, 3, 10, 11, 12, 13, 14}));
  // Each of these single controls is bound by exactly one row.
  for (WorkingCopy w : {WorkingCopy::CboEmitPattern, WorkingCopy::CboColorScheme, WorkingCopy::CboOrbStarDist,
                        WorkingCopy::ChkCycleProps, WorkingCopy::TxtBlendMult}) {
    EXPECT_EQ(singles[w], 1);
  }
  // Sorted before comparing, so only the set of 43 preset fields counts, and any repeat; their
  // order in the catalogue does not.
  std::sort(presets.begin(), presets.end());
  EXPECT_EQ(presets, (std::vector<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 15, 20, 21, 22, 23, 30, 31, 32, 33,
                                       34, 35, 40, 41, 42, 43, 44, 45, 50, 51, 52, 53, 60, 61, 62, 63, 65, 66, 67, 68, 69,
                                       70}));
  // Every preset carries a value for each of these fields.
  const std::string preset = GetThemePreset(1);
  // Theme 1 alone is checked here; the preset test checks these fields, field by field, in every
  // theme.
  for (int f : presets) EXPECT_NE(GetListField(preset, f), "") << f;
  EXPECT_EQ(kAdvancedGroup.Find("Adv_ZaviCycle")->control, WorkingCopy::ChkCycleThemes);
}

// The 20 Advanced rows with a reset text must be exactly the names in kAdvancedResetOrder. A set
// comparison ignores order, so the array's own order is pinned only at index 5. Adv_CycleStyle,
// the one value outside templates, is still reset, to "1".
TEST(Catalogue, FactoryResetOrder) {
  std::set<std::string> withReset;
  for (const SettingDef& d : kAdvancedGroup) {
    if (d.resetText) withReset.insert(d.name);
  }
  std::set<std::string> ordered(std::begin(kAdvancedResetOrder), std::end(kAdvancedResetOrder));
  EXPECT_EQ(ordered.size(), 20u);
  EXPECT_EQ(withReset, ordered);
  EXPECT_STREQ(kAdvancedResetOrder[5], "Adv_CycleStyle");
  EXPECT_STREQ(kAdvancedGroup.Find("Adv_CycleStyle")->resetText, "1");
  // These rows keep their value on a factory reset: they have no reset text.
  for (const char* kept : {"Adv_ZaviCycle", "Adv_HWB_Start", "Adv_HWB_Level", "Adv_HWB_BSpan", "Adv_HWB_Speed"}) {
    EXPECT_EQ(kAdvancedGroup.Find(kept)->resetText, nullptr) << kept;
  }
}

TEST(Catalogue, AdminTexts) {
  // The given number follows a fixed "4.2." prefix: 1000 gives "4.2.1000".
  EXPECT_EQ(AdminVersionText(1000), "4.2.1000");
  EXPECT_STREQ(kAdminProduct, "QORV Zavad");
  EXPECT_STREQ(kAdminSection, "Admin");
}

// The state text is "2" only when maximized; minimized is stored like normal. The size text packs
// left, top, width and height as four zero-padded five-digit fields, 20 characters in all. A value
// below 0 becomes 00000 (-300) and one above 99999 becomes 99999 (100000, 123456).
TEST(WindowPlacementText, StateAndSize) {
  EXPECT_EQ(WindowStateText(kWindowMaximized), "2");
  EXPECT_EQ(WindowStateText(kWindowNormal), "0");
  EXPECT_EQ(WindowStateText(kWindowMinimized), "0");
  struct Case {
    int32_t l, t, w, h;
    const char* text;
  } cases[] = {
      {1200, 900, 9015, 6990, "01200009000901506990"},
      {-300, -15, 4800, 3600, "00000000000480003600"},
      {100000, 99999, 123456, 0, "99999999999999900000"},  // fields stay five digits
  };
  for (const auto& c : cases) {
    const std::string text = WindowSizeText(c.l, c.t, c.w, c.h);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.size(), 20u);
  }
}

// The text is read as the same four five-character parts; blanks before and after do not shift
// them. Parts missing from a short text read 0, and "012" gives 12 from its one short part. In
// "00x00" the leading digits "00" stop at x, giving 0. The last check round-trips WindowSizeText.
TEST(WindowPlacementText, Parse) {
  struct Case {
    const char* text;
    double l, t, w, h;
  } cases[] = {
      {"01200009000901506990", 1200, 900, 9015, 6990},
      {"  01200009000901506990 ", 1200, 900, 9015, 6990},
      {"0120000900", 1200, 900, 0, 0},  // missing parts read 0
      {"012", 12, 0, 0, 0},
      {"", 0, 0, 0, 0},
      {"   ", 0, 0, 0, 0},
      {"00x0000100", 0, 100, 0, 0},     // leading number of each part
  };
  for (const auto& c : cases) {
    const WindowSizeFields f = ParseWindowSize(c.text);
    EXPECT_EQ(f.left, c.l) << c.text;
    EXPECT_EQ(f.top, c.t) << c.text;
    EXPECT_EQ(f.width, c.w) << c.text;
    EXPECT_EQ(f.height, c.h) << c.text;
  }
  const WindowSizeFields back = ParseWindowSize(WindowSizeText(15, 30, 45, 60));
  EXPECT_EQ(back.left, 15);
  EXPECT_EQ(back.height, 60);
}

}  // namespace
}  // namespace qz
