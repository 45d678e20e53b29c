// The advanced dialog's table and rules without windows: the text fields
// against the value table of section "Advanced" as the product states it
// (written down here by hand), theme flags, arrow steps, the ordering of the
// hue-wheel boundaries and the preview's font size.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dialogs/advanced_settings.h"
#include "settings/catalogue.h"

using namespace qz::dialogs;
using qz::kAdvancedGroup;

namespace {

// The text fields of section "Advanced": box, value, default (also after
// Defaults), range, characters, arrow step, spin bar.
struct Expected {
  AdvancedBox box;
  int index;
  const char* name;
  const char* def;
  FieldKind kind;
  double lo, hi;
  int chars, arrow;
  bool spin;
};
constexpr AdvancedBox A = AdvancedBox::TxtAdv, M = AdvancedBox::TxtMessage, H = AdvancedBox::TxtHueWheel;
constexpr FieldKind I = FieldKind::Integer, D = FieldKind::Decimal, T = FieldKind::Text;
const Expected kTable[] = {
    {A, 0, "Adv_TimeDelay", "10", I, 0, 999, 3, 10, true},
    {A, 1, "FocalLength", "1", D, 0.01, 10.0, 6, 0, false},
    {M, 0, "Adv_FontSize", "12", I, 8, 80, 2, 1, true},
    {M, 1, "Adv_FontTOff", "2", I, 0, 99, 2, 1, true},
    {M, 2, "Adv_FontHueV", "180", I, 0, 359, 3, 1, true},
    {M, 3, "Adv_FontHInc", "10", I, 0, 99, 2, 1, true},
    {M, 4, "LockMessage", "", T, 0, 0, 100, 0, false},
    {M, 5, "Adv_CMinutes", "0", I, 0, 60, 2, 1, true},
    {M, 6, "Adv_TimeText", "", T, 0, 0, 5, 0, false},
    {M, 7, "Adv_ZeroText", "", T, 0, 0, 100, 0, false},
    {A, 4, "Adv_EffectFPC", "10", I, 1, 500, 3, 1, true},
    {A, 5, "Adv_PerfMult", "1", D, 0.1, 9.9, 5, 0, false},
    {H, 0, "Adv_HueWheel0", "100", I, 0, 360, 3, 0, false},
    {H, 1, "Adv_HueWheel1", "150", I, 0, 360, 3, 0, false},
    {H, 2, "Adv_HueWheel2", "180", I, 0, 360, 3, 0, false},
    {H, 3, "Adv_HueWheel3", "255", I, 0, 360, 3, 0, false},
    {H, 4, "Adv_HueWheel4", "315", I, 0, 360, 3, 0, false},
    {H, 5, "Adv_HWB_Start", "0", I, 0, 360, 3, 0, false},
    {H, 6, "Adv_HWB_Level", "0", I, 0, 100, 3, 0, false},
    {H, 7, "Adv_HWB_BSpan", "0", I, 0, 9999, 4, 0, false},
    {H, 8, "Adv_HWB_Speed", "0", I, 0, 9999, 4, 0, false},
};

TEST(DialogsAdvancedSettings, TextFieldsAgreeWithTheValueTable) {
  const auto& fields = AdvancedFields();
  ASSERT_EQ(fields.size(), std::size(kTable));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const AdvancedField& f = fields[i];
    const Expected& e = kTable[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(f.box, e.box);
    EXPECT_EQ(f.index, e.index);
    EXPECT_STREQ(f.name, e.name);
    EXPECT_EQ(f.DefaultText(), e.def);
    EXPECT_EQ(f.kind, e.kind);
    if (e.kind != T) {
      EXPECT_DOUBLE_EQ(f.Low(), e.lo);
      EXPECT_DOUBLE_EQ(f.High(), e.hi);
    }
    EXPECT_EQ(f.chars, e.chars);
    EXPECT_EQ(f.arrow, e.arrow);
    EXPECT_EQ(f.spin, e.spin);
    EXPECT_EQ(FindAdvancedField(e.box, e.index), &f);
    // A value the catalogue has takes its default from the catalogue row.
    if (const qz::SettingDef* row = kAdvancedGroup.Find(e.name)) {
      EXPECT_EQ(f.setting, row);
      EXPECT_EQ(FactoryText(*row), e.def);
    }
  }
  EXPECT_EQ(FindAdvancedField(A, 2), nullptr);
  EXPECT_EQ(FindAdvancedField(H, 9), nullptr);
  // Only txtAdv(4) steps as a 32-bit number; its spin bar steps by 1.
  EXPECT_TRUE(FindAdvancedField(A, 4)->arrowLong);
  EXPECT_EQ(FindAdvancedField(A, 4)->spinStep, 1);
  EXPECT_FALSE(FindAdvancedField(A, 0)->arrowLong);
}

TEST(DialogsAdvancedSettings, ListAndSwitchValuesFromTheCatalogue) {
  struct Case {
    const char* name;
    const char* factory;
    const char* app;
  } cases[] = {
      {"Adv_FontName", "Arial", "Zavad"},       {"Adv_ThemeFlags", "132671441", "Zavad"},
      {"Adv_CycleStyle", "1", "Zavad"},         {"Adv_MouseMove", "0", "Zavad"},
      {"Adv_ScreenCapt", "0", "Zavad"},         {"Adv_DispTempName", "0", "Zavad"},
      {"Adv_MultiMonitor", "0", "Zavad"},       {"Adv_CycleProduct", "0", "QORV_ALL"},
      {"Adv_ZaviCycle", "1", "Zavad"},  // chkThemes checked by Defaults
  };
  for (const auto& c : cases) {
    const qz::SettingDef& row = AdvancedRow(c.name);
    EXPECT_STREQ(row.name, c.name);
    EXPECT_EQ(FactoryText(row), c.factory) << c.name;
    EXPECT_STREQ(row.app, c.app) << c.name;
  }
  EXPECT_EQ(FactoryNumber(AdvancedRow("Adv_ThemeFlags")), 132671441);
  EXPECT_EQ(kImageBufferMaxDefault, 100);
  EXPECT_EQ(kImageBufferMaxAfterDefaults, 10);
  EXPECT_STREQ(kTempDriveDefault, "C:");
}

TEST(DialogsAdvancedSettings, TemplateValueNamesAndCheckBoxes) {
  EXPECT_EQ(TempFileValueName(0), "Adv_TempFile0000");
  EXPECT_EQ(TempFileValueName(12), "Adv_TempFile0012");
  EXPECT_EQ(TempFileValueName(9999), "Adv_TempFile9999");
  EXPECT_EQ(TempFileValueName(10000), "Adv_TempFile10000");
  EXPECT_STREQ(CheckBoxText(0), "0");
  EXPECT_STREQ(CheckBoxText(1), "1");
  EXPECT_STREQ(CheckBoxText(2), "1");  // a greyed box is saved as on
}

TEST(DialogsAdvancedSettings, ThemeFlags) {
  std::vector<bool> none(28, false), all(28, true);
  EXPECT_EQ(ThemeFlagsFromSelection(none), 0);
  EXPECT_EQ(ThemeFlagsFromSelection(all), 268435455);
  // The default mask selects rows 0, 4, 6 ... 26 (themes 1, 5, 7 ... 27).
  const std::vector<int> rows = {0, 4, 6, 7, 8, 9, 10, 13, 14, 19, 21, 22, 23, 24, 25, 26};
  std::vector<bool> selected(28, false);
  for (int r : rows) selected[static_cast<std::size_t>(r)] = true;
  EXPECT_EQ(ThemeFlagsFromSelection(selected), 132671441);
  for (int r = 0; r < 28; ++r) {
    EXPECT_EQ(ThemeRowSelected(132671441, r), selected[static_cast<std::size_t>(r)]) << r;
    EXPECT_FALSE(ThemeRowSelected(0, r));
    EXPECT_TRUE(ThemeRowSelected(-1, r));  // a mask of -1 selects every row
  }
  EXPECT_EQ(ThemeFlagsFromSelection({}), 0);
}

TEST(DialogsAdvancedSettings, ArrowSteps) {
  struct Case {
    AdvancedBox box;
    int index;
    const char* text;
    bool up;
    const char* result;  // nullptr: the text stays
  } cases[] = {
      {A, 0, "995", true, "999"},   {A, 0, "5", false, "0"},    {A, 0, "999", true, "999"},
      {A, 0, "500", false, "490"},  {A, 4, "500", true, "500"}, {A, 4, "1", false, "1"},
      {M, 2, "359", true, "359"},   {M, 2, "0", false, "0"},    {M, 0, "12", true, "13"},
      // Only the bound on the side of the step: below the range stays below.
      {M, 0, "3", true, "4"},       {A, 0, "5000", false, "4990"},
      // Unreadable text starts from 0.
      {A, 0, "abc", true, "10"},    {A, 0, "", false, "0"},
      // Beyond a 16-bit number for the 16-bit fields: no change.
      {A, 0, "40000", false, nullptr}, {A, 4, "40000", false, "39999"},
      {A, 4, "1e12", false, nullptr},
      // Fields without arrows.
      {A, 1, "1", true, nullptr},   {H, 0, "100", true, nullptr}, {M, 4, "x", true, nullptr},
  };
  for (const auto& c : cases) {
    std::string out = "<unchanged>";
    const bool changed = ArrowFieldText(*FindAdvancedField(c.box, c.index), c.text, c.up, out);
    EXPECT_EQ(changed, c.result != nullptr) << c.text;
    if (c.result) {
      EXPECT_EQ(out, c.result) << c.text;
    }
  }
}

TEST(DialogsAdvancedSettings, HueWheelBoundariesStayInOrder) {
  using Bounds = std::array<std::string, 5>;
  struct Case {
    int edited;
    Bounds before;  // the edited box already clamped
    Bounds after;
  } cases[] = {
      {1, {"100", "200", "180", "255", "315"}, {"100", "200", "200", "255", "315"}},
      {3, {"100", "150", "180", "50", "315"}, {"50", "50", "50", "50", "315"}},
      {0, {"360", "150", "180", "255", "315"}, {"360", "360", "360", "360", "360"}},
      {4, {"100", "150", "180", "255", "0"}, {"0", "0", "0", "0", "0"}},
      {2, {"100", "150", "180", "255", "315"}, {"100", "150", "180", "255", "315"}},
      // Unreadable neighbours read as 0; every box is written back whole.
      {2, {"abc", "7.6", "90", "", "400"}, {"0", "8", "90", "90", "360"}},
  };
  for (const auto& c : cases) {
    Bounds b = c.before;
    OrderHueBoundaries(b, c.edited);
    EXPECT_EQ(b, c.after) << "edited " << c.edited;
  }
}

TEST(DialogsAdvancedSettings, PreviewFontSize) {
  struct Case {
    const char* text;
    int size;  // 0: unchanged
  } cases[] = {{"12", 12}, {"7", 7}, {"80", 80}, {"", 0}, {"abc", 0}, {"0", 0}, {"99999", 0}, {" 9", 9}};
  for (const auto& c : cases) {
    int16_t size = -1;
    const bool read = PreviewFontSize(c.text, size);
    EXPECT_EQ(read, c.size != 0) << c.text;
    if (c.size) {
      EXPECT_EQ(size, c.size) << c.text;
    }
  }
}

}  // namespace
