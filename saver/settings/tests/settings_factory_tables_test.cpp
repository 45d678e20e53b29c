// Theme presets, theme names and the cycle-range table.
#include "settings/factory_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "settings/cycle_ranges.h"
#include "settings/helpers.h"

namespace qz {
namespace {

// Fields that carry a value in every preset line; all others are empty.
std::set<int> UsedFields() {
  // 43 fields in 0..70 plus 36 in 71..106 (twelve slots times three), 79 in all.
  std::set<int> used;
  const int groups[][2] = {{0, 8},   {10, 12}, {15, 15}, {20, 23}, {30, 35}, {40, 45},
                           {50, 53}, {60, 63}, {65, 69}, {70, 70}, {71, 106}};
  for (const auto& g : groups) {
    for (int i = g[0]; i <= g[1]; ++i) used.insert(i);
  }
  return used;
}

// Accepts an optional leading minus followed by at least one digit: "" and "-" fail, as do "+5", "
// 5" and "1.0".
bool IsPlainInteger(const std::string& s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

// Any theme outside 1..kThemePresetCount gives "", the int32 extremes included.
TEST(ThemePreset, OnlyThemesOneToTwentyEight) {
  for (int32_t t : {0, 29, -1, 30, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(GetThemePreset(t), "") << t;
  }
  for (int32_t t = 1; t <= kThemePresetCount; ++t) EXPECT_FALSE(GetThemePreset(t).empty()) << t;
}

TEST(ThemePreset, EveryPresetHasItsFieldsInTheirGroups) {
  const std::set<int> used = UsedFields();
  ASSERT_EQ(used.size(), 43u + 36u);
  for (int32_t t = 1; t <= kThemePresetCount; ++t) {
    const std::string line = GetThemePreset(t);
    SCOPED_TRACE("theme " + std::to_string(t));
    // 107 fields, each followed by a comma.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), kPresetFieldCount);
    EXPECT_EQ(line.back(), ',');
    for (int i = 0; i < kPresetFieldCount; ++i) {
      const std::string f = GetListField(line, i);
      if (used.count(i)) {
        EXPECT_TRUE(IsPlainInteger(f)) << "field " << i << " = \"" << f << '"';
      } else {
        EXPECT_EQ(f, "") << "field " << i;
      }
    }
    EXPECT_EQ(GetListField(line, 107), "");
    EXPECT_EQ(GetListField(line, 200), "");
  }
}

TEST(ThemePreset, ValuesStandInTheirFields) {
  // Sum of the values and sum of value x (field number + 1) of each theme:
  // catches a changed value and a value moved to another field.
  struct Sums { int32_t theme; int64_t sum, weighted; };
  const Sums sums[] = {
      {1, 201042, 15828968},  {2, 123239, 9485126},   {3, 116161, 8980838},   {4, 134121, 10256833},
      {5, 130293, 9936274},   {6, 113428, 8972900},   {7, 122493, 9732512},   {8, 158432, 12038435},
      {9, 140448, 10655056},  {10, 191869, 14341469}, {11, 158801, 12241136}, {12, 129533, 9748079},
      {13, 182856, 14253224}, {14, 170575, 13463872}, {15, 138405, 10268720}, {16, 130244, 9569250},
      {17, 141402, 10782623}, {18, 141458, 10736813}, {19, 128919, 9832470},  {20, 146341, 11101591},
      {21, 162211, 12394375}, {22, 118785, 8950174},  {23, 263732, 19547744}, {24, 191047, 14867670},
      {25, 185452, 14430730}, {26, 138422, 10575331}, {27, 141909, 10053296}, {28, 152589, 10489283},
  };
  for (const Sums& s : sums) {
    const std::string line = GetThemePreset(s.theme);
    int64_t sum = 0, weighted = 0;
    for (int i = 0; i < kPresetFieldCount; ++i) {
      const std::string f = GetListField(line, i);
      // An empty field adds 0; std::stoll would throw on "".
      const int64_t v = f.empty() ? 0 : std::stoll(f);
      sum += v;
      weighted += v * (i + 1);
    }
    EXPECT_EQ(sum, s.sum) << "theme " << s.theme;
    EXPECT_EQ(weighted, s.weighted) << "theme " << s.theme;
  }
}

TEST(ThemePreset, SpotValues) {
  struct Case { int32_t theme, field; const char* want; };
  const Case cases[] = {
      {1, 0, "750"},    {1, 9, ""},        {1, 70, "1"},     {1, 106, "6000"}, {1, 107, ""},
      {1, 71, "3000"},  {1, 10, "19"},     {1, 15, "96"},    {1, 69, "235"},   {5, 70, "0"},
      {16, 70, "0"},    {18, 63, "-30"},   {24, 63, "-75"},  {24, 12, "9"},    {28, 5, "9999"},
      {28, 0, "300"},   {23, 68, "99999"}, {15, 12, "13"},   {27, 43, "0"},    {2, 85, "2410"},
      {13, 104, "94"},  {19, 45, "5"},     {28, 106, "6000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetListField(GetThemePreset(c.theme), c.field), c.want) << c.theme << " #" << c.field;
  }
  for (int32_t t = 1; t <= kThemePresetCount; ++t) {
    // Field 70 is "0" only for themes 5 and 16, the two with cycling off.
    EXPECT_EQ(GetListField(GetThemePreset(t), 70), (t == 5 || t == 16) ? "0" : "1") << t;
  }
}

// The ranges are taken as they stand, with no reordering: theme 1's slot 3 has min 200 above max
// 25, and theme 16's slot 9 has 40 above 8.
TEST(ThemePreset, CycleRangesLoadFromField71) {
  // Themes 5 and 16 have cycling off but still carry their ranges.
  LoadCycleRangesFromList(GetThemePreset(1), kPresetCycleFirstField);
  EXPECT_EQ(PropCycleMin[3], 200.0f);
  EXPECT_EQ(PropCycleMax[3], 25.0f);
  EXPECT_EQ(PropCycleFra[3], 17500);
  EXPECT_EQ(PropCycleMax[8], 9999.0f);
  EXPECT_EQ(PropCycleFra[11], 6000);
  LoadCycleRangesFromList(GetThemePreset(16), kPresetCycleFirstField);
  EXPECT_EQ(PropCycleMin[2], 4000.0f);
  EXPECT_EQ(PropCycleMax[2], 6000.0f);
  EXPECT_EQ(PropCycleFra[8], 1860);
  EXPECT_EQ(PropCycleMin[9], 40.0f);
  EXPECT_EQ(PropCycleMax[9], 8.0f);
  LoadCycleRangesFromList(GetThemePreset(5), kPresetCycleFirstField);
  EXPECT_EQ(PropCycleMin[0], 2750.0f);
  EXPECT_EQ(PropCycleMin[1], 85.0f);
}

// Splits at every tab; a trailing tab yields a final empty piece, so n tab-terminated names give n
// + 1 pieces.
std::vector<std::string> SplitTabs(std::string_view s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t tab = s.find('\t', start);
    if (tab == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, tab - start));
    start = tab + 1;
  }
}

// The names as data: 29 distinct names, each followed by a tab. (The
// dialog's theme list is checked against this list in the dialogs' tests.)
TEST(ThemeNames, TwentyNineDistinctNamesAndEmptyTail) {
  // 29 names plus the empty piece after the last tab.
  const std::vector<std::string> pieces = SplitTabs(ThemeNameList);
  ASSERT_EQ(pieces.size(), 30u);
  EXPECT_EQ(pieces[29], "");
  const std::set<std::string> distinct(pieces.begin(), pieces.begin() + kThemeNameCount);
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kThemeNameCount));
  EXPECT_EQ(distinct.count(""), 0u);
  EXPECT_EQ(pieces[0], "< NONE >");
  EXPECT_EQ(pieces[1], "Zavad");
  EXPECT_EQ(pieces[20], "Nebula Spiral Vastrels");
  EXPECT_EQ(pieces[28], "Matrix Space:  3 Axes");
}

TEST(CycleRangeTable, ReadsBackEveryCell) {
  // Column 0 is the low bound (kCycleColMin), 1 the high bound (kCycleColMax), 3 and 4 the default
  // min and max, and 5 the default period (kCycleColDefPeriod).
  const int32_t rows[12][6] = {
      {1, 9999, 4, 2000, 3600, 4500}, {0, 100, 3, 75, 90, 3600},   {0, 9999, 4, 200, 500, 6000},
      {0, 9999, 4, 0, 0, 6000},       {0, 100, 3, 20, 0, 4800},    {0, 100, 3, 50, 25, 3000},
      {0, 360, 3, 20, 60, 4200},      {0, 9999, 4, 750, 150, 4800}, {0, 9999, 4, 500, 1500, 6000},
      {0, 9999, 4, 0, 50, 9600},      {0, 9999, 4, 10, 50, 12000}, {0, 100, 3, 94, 97, 9600},
  };
  // 12 slots times 6 cells times 10 characters.
  ASSERT_EQ(CyclePropRangeTable.size(), 720u);
  for (int s = 0; s < 12; ++s) {
    for (int c = 0; c < 6; ++c) {
      EXPECT_EQ(GetCyclePropRange(s, c), static_cast<float>(rows[s][c])) << "slot " << s << " column " << c;
      // Each cell: 10 characters, right-aligned, blank-padded.
      const std::string cell(CyclePropRangeTable.substr(60 * s + 10 * c, 10));
      EXPECT_EQ(cell, std::string(10 - std::to_string(rows[s][c]).size(), ' ') + std::to_string(rows[s][c]));
    }
  }
  EXPECT_EQ(GetCyclePropRange(0, kCycleColMin), 1.0f);
  EXPECT_EQ(GetCyclePropRange(11, kCycleColDefPeriod), 9600.0f);
  EXPECT_EQ(GetCyclePropRange(6, kCycleColMax), 360.0f);
  // A slot or column out of range reads 0, negative and INT32_MAX indexes included.
  EXPECT_EQ(GetCyclePropRange(12, 0), 0.0f);
  EXPECT_EQ(GetCyclePropRange(100, 3), 0.0f);
  EXPECT_EQ(GetCyclePropRange(-1, 0), 0.0f);
  EXPECT_EQ(GetCyclePropRange(INT32_MAX, INT32_MAX), 0.0f);
}

}  // namespace
}  // namespace qz
