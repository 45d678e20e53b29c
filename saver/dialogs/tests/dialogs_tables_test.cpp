// The settings dialog's tables against the tables they must agree with: the
// field captions and boxes against the settings catalogue, the list
// contents against the catalogue's ranges, the theme list against the
// settings store's theme names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/vb.h"
#include "dialogs/props_fields.h"
#include "dialogs/props_lists.h"
#include "settings/catalogue.h"
#include "settings/cycle_ranges.h"
#include "settings/factory_tables.h"

namespace qz::dialogs {
namespace {

// The range a caption shows: the last "(lo - hi)" of the text.
bool CaptionRange(const std::string& caption, double& lo, double& hi) {
  const auto open = caption.rfind('(');
  const auto close = caption.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  const std::string inner = caption.substr(open + 1, close - open - 1);
  // The separator is the first "-" after a digit (a leading "-" is a sign).
  for (std::size_t i = 1; i < inner.size(); ++i) {
    if (inner[i] != '-') continue;
    const auto before = inner.find_last_not_of(' ', i - 1);
    if (before == std::string::npos || !std::isdigit(static_cast<unsigned char>(inner[before]))) continue;
    lo = vb::Val(inner.substr(0, i));
    hi = vb::Val(inner.substr(i + 1));
    return true;
  }
  return false;
}

// Characters the widest number of a range needs.
int WidestText(double lo, double hi) {
  return static_cast<int>(std::max(std::to_string(static_cast<long long>(lo)).size(),
                                   std::to_string(static_cast<long long>(hi)).size()));
}

template <class Field>
void ExpectAgreesWithItsRow(const Field& f) {
  SCOPED_TRACE(f.caption);
  ASSERT_NE(f.setting, nullptr);
  EXPECT_EQ(f.setting->controlIndex, f.index);
  EXPECT_TRUE(f.setting->clamped);
  double lo = 0, hi = 0;
  ASSERT_TRUE(CaptionRange(f.caption, lo, hi));
  EXPECT_EQ(lo, f.Low());
  EXPECT_EQ(hi, f.High());
  EXPECT_LE(WidestText(f.Low(), f.High()), f.chars);
  EXPECT_GE(f.Default(), f.Low());
  EXPECT_LE(f.Default(), f.High());
}

// Every box of the control array has exactly one row of the group.
template <class Fields>
void ExpectOneFieldPerBox(const Fields& fields, const SettingGroup& group, WorkingCopy control) {
  std::vector<int> boxes, indexes;
  for (const SettingDef& d : group) {
    if (d.control == control) boxes.push_back(d.controlIndex);
  }
  for (const auto& f : fields) indexes.push_back(f.index);
  std::sort(boxes.begin(), boxes.end());
  EXPECT_EQ(indexes, boxes);
}

TEST(DialogTables, StarFieldsAgreeWithTheCatalogue) {
  ExpectOneFieldPerBox(StarFields(), kZavadGroup, WorkingCopy::TxtStars);
  for (const StarField& f : StarFields()) ExpectAgreesWithItsRow(f);
  EXPECT_STREQ(FindStarField(0)->Name(), "OrbTotal");
  EXPECT_EQ(FindStarField(43)->Default(), 15);
  EXPECT_EQ(FindStarField(9), nullptr);
}

TEST(DialogTables, HueFieldsAgreeWithTheCatalogue) {
  ExpectOneFieldPerBox(HueFields(), kGenColorGroup, WorkingCopy::TxtColorProps);
  for (const HueField& f : HueFields()) ExpectAgreesWithItsRow(f);
  for (const HueField& f : HueFields()) {
    // Only the Single value takes a decimal point, and its caption says so.
    const bool shownDecimal = std::string(f.caption).find(".0") != std::string::npos;
    EXPECT_EQ(f.Decimal(), shownDecimal) << f.caption;
  }
  EXPECT_EQ(FindHueField(13)->PresetField(), 68);
}

// The frame's boxes: each with its catalogue row and that row's range, the
// box wide enough for it, the Up / Down step 1.
TEST(DialogTables, DisplayFieldsAgreeWithTheCatalogue) {
  struct Case {
    WorkingCopy control;
    int index;
    const char* name;
    double hi;
  } cases[] = {
      {WorkingCopy::TxtBlendMult, -1, "BlendMul", 100},           {WorkingCopy::TxtFilterRGB, 0, "DX_FilterMaskR", 255},
      {WorkingCopy::TxtFilterRGB, 1, "DX_FilterMaskG", 255},      {WorkingCopy::TxtFilterRGB, 2, "DX_FilterMaskB", 255},
      {WorkingCopy::TxtDesktopBlend, 0, "DX_DesktopPercent", 99}, {WorkingCopy::TxtDesktopBlend, 1, "DX_DesktopFrames", 999},
  };
  ASSERT_EQ(DisplayFields().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DisplayField* f = FindDisplayField(c.control, c.index);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->setting, nullptr);
    EXPECT_STREQ(f->Name(), c.name);
    EXPECT_TRUE(f->setting->clamped);
    EXPECT_EQ(f->Low(), 0);
    EXPECT_EQ(f->High(), c.hi);
    EXPECT_EQ(WidestText(f->Low(), f->High()), f->chars);
    EXPECT_EQ(f->arrow, 1);
  }
  EXPECT_EQ(FindDisplayField(WorkingCopy::TxtFilterRGB, 3), nullptr);
}

// The cycled fields are the ones whose values the cycle slots drive.
TEST(DialogTables, CycledFieldsAreTheCycleSlotsProperties) {
  std::set<std::string> cycled;
  for (const StarField& f : StarFields()) {
    if (f.cyclable) cycled.insert(f.Name());
  }
  EXPECT_EQ(cycled, (std::set<std::string>{"OrbStarLife", "OrbStarVeloc", "OrbRadCoreMul", "HaloPercent", "HaloHueOff",
                                           "HaloVelocity", "SplineBiasExp", "SplineBiasSpd", "TravelZRotAng"}));
}

// A list item's position is its value: one item per value of the range.
TEST(DialogTables, ListLengthsMatchTheValueRanges) {
  auto items = [](const char* name) {
    const SettingDef* d = kZavadGroup.Find(name);
    return d ? static_cast<std::size_t>(d->clampHigh - d->clampLow + 1) : 0u;
  };
  EXPECT_EQ(StarPatternNames().size(), items("StarPattern"));
  EXPECT_EQ(OrbDistributionNames().size(), items("OrbDistType"));
  EXPECT_EQ(ColorSchemeNames().size(), items("ColorScheme"));
  EXPECT_EQ(CyclePropNames().size(), static_cast<std::size_t>(kCycleSlotCount));
  // The star patterns begin with the orb distributions, value for value.
  EXPECT_TRUE(std::equal(OrbDistributionNames().begin(), OrbDistributionNames().end(), StarPatternNames().begin()));
  EXPECT_EQ(StarPatternNames()[20], "Vastrels");
}

struct FakeList {
  std::vector<std::string> items;
  void AddItem(const std::string& s) { items.push_back(s); }
};

std::vector<std::string> StoreThemeNames() {
  std::vector<std::string> names;
  std::string_view list = ThemeNameList;
  for (auto tab = list.find('\t'); tab != std::string_view::npos; tab = list.find('\t')) {
    names.emplace_back(list.substr(0, tab));
    list.remove_prefix(tab + 1);
  }
  return names;
}

TEST(DialogTables, ThemeListIsTheStoresThemeNames) {
  const std::vector<std::string> names = StoreThemeNames();
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kThemeNameCount));
  FakeList all, themesOnly;
  FillThemeList(all, false);
  FillThemeList(themesOnly, true);
  EXPECT_EQ(all.items, names);
  EXPECT_EQ(themesOnly.items, std::vector<std::string>(names.begin() + 1, names.end()));
  EXPECT_EQ(all.items[20], "Nebula Spiral Vastrels");
}

}  // namespace
}  // namespace qz::dialogs
