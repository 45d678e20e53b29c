// A built-in theme copied into the settings dialog's working copy: every
// theme against the settings store's preset lines, read through the
// catalogue's preset fields; the cycling switch and the cycle ranges; the
// fields a theme line does not hold.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/props_theme.h"
#include "settings/catalogue.h"
#include "settings/cycle_ranges.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "support/fake_working_copy.h"

namespace qz::dialogs {
namespace {

using test::FakeDialog;

struct ThemeTest : ::testing::Test {
  void SetUp() override {
    for (int s = 0; s < kCycleSlotCount; ++s) {
      PropCycleMin[s] = -1;
      PropCycleMax[s] = -2;
      PropCycleFra[s] = -3;
    }
  }
  // Applies a line, counting the hue-panel refreshes and noting where in
  // the log they came.
  void Apply(const std::string& line) {
    ApplyThemeString(dialog, line, [this] {
      ++refreshes;
      refreshAt = dialog.log.size();
    });
  }
  FakeDialog dialog;
  int refreshes = 0;
  size_t refreshAt = 0;
};

// The control a catalogue row names, as the fake dialog shows it.
std::string Shown(const FakeDialog& d, const SettingDef& row) {
  return IsTextControl(row.control) ? d.Text(row.control, row.controlIndex) : std::to_string(d.Number(row.control));
}

TEST_F(ThemeTest, EveryThemeLoadsExactlyItsPresetFields) {
  for (int theme = 1; theme <= kThemePresetCount; ++theme) {
    SCOPED_TRACE(theme);
    dialog = FakeDialog();
    refreshes = 0;
    const std::string line = GetThemePreset(theme);
    Apply(line);
    for (const SettingGroup* g : {&kZavadGroup, &kGenColorGroup}) {
      for (const SettingDef& row : *g) {
        std::string want = GetListField(line, row.presetField);
        if (row.control == WorkingCopy::ChkCycleProps) want = want == "0" ? "0" : "1";
        EXPECT_EQ(Shown(dialog, row), want) << row.name;
      }
    }
    // 29 boxes, 9 hue boxes and the trail box: each written once; no hue box 4.
    size_t texts = 0;
    for (const auto& entry : dialog.log) texts += entry.find('=') != std::string::npos && entry[0] == 't';
    EXPECT_EQ(texts, 29u + 9u + 1u);
    EXPECT_FALSE(dialog.Logged("txtColorProps(4)=" + GetListField(line, 64)));
    EXPECT_EQ(refreshes, 1);
    // Cycling on: the twelve ranges from fields 71.., and slot 0 shown afresh.
    if (dialog.Number(WorkingCopy::ChkCycleProps) != 0) {
      for (int s = 0; s < kCycleSlotCount; ++s) {
        EXPECT_EQ(PropCycleMin[s], std::stof(GetListField(line, 71 + 3 * s))) << s;
        EXPECT_EQ(PropCycleMax[s], std::stof(GetListField(line, 72 + 3 * s))) << s;
        EXPECT_EQ(PropCycleFra[s], std::stol(GetListField(line, 73 + 3 * s))) << s;
      }
      EXPECT_LT(dialog.LogIndex("cboCycleProp=-1"), dialog.LogIndex("cboCycleProp=0"));
    }
  }
}

TEST_F(ThemeTest, FieldsGoInInFieldOrderWithTheHuePanelRedrawnBeforeTheCyclingSwitch) {
  Apply(GetThemePreset(1));
  EXPECT_EQ(dialog.log.front(), "txtStars(0)=750");
  EXPECT_LT(dialog.LogIndex("cboOrbStarDist=0"), dialog.LogIndex("txtBlendMult=96"));
  EXPECT_LT(dialog.LogIndex("txtBlendMult=96"), dialog.LogIndex("txtStars(10)=400"));
  EXPECT_LT(dialog.LogIndex("txtStars(43)=15"), dialog.LogIndex("txtColorProps(0)=100"));
  EXPECT_EQ(dialog.log[refreshAt - 1], "txtColorProps(14)=235");
  EXPECT_EQ(dialog.log[refreshAt], "chkCycleProps=1");
}

// Theme 5 does not cycle: the box is unchecked, the ranges and the panel
// stay as they were.
TEST_F(ThemeTest, AThemeWithoutCyclingKeepsTheCycleRanges) {
  ASSERT_EQ(GetListField(GetThemePreset(5), 70), "0");
  dialog.numbers[WorkingCopy::ChkCycleProps] = 1;
  Apply(GetThemePreset(5));
  EXPECT_EQ(dialog.Number(WorkingCopy::ChkCycleProps), 0);
  EXPECT_EQ(PropCycleMin[0], -1);
  EXPECT_EQ(PropCycleFra[11], -3);
  EXPECT_FALSE(dialog.Logged("cboCycleProp=0"));
}

// Already checked: the box does not change, the ranges still load and slot 0
// is shown afresh.
TEST_F(ThemeTest, AThemeWithCyclingReloadsTheRangesWhenAlreadyChecked) {
  dialog.numbers[WorkingCopy::ChkCycleProps] = 1;
  dialog.numbers[WorkingCopy::CboCycleProp] = 0;
  Apply(GetThemePreset(2));
  EXPECT_EQ(PropCycleMin[0], 3000);
  EXPECT_EQ(PropCycleFra[0], 4500);
  EXPECT_TRUE(dialog.Logged("cboCycleProp=-1"));
  EXPECT_TRUE(dialog.Logged("cboCycleProp=0"));
}

// A line with odd fields: texts go in untouched; a list field that is no
// number, or a position the list does not have, leaves the list; a cycling
// field of 2 (greyed) counts as checked; the hue fields can start elsewhere.
TEST_F(ThemeTest, OddFieldsAreCopiedOrSkippedOneByOne) {
  dialog.numbers[WorkingCopy::CboEmitPattern] = 4;
  dialog.numbers[WorkingCopy::CboColorScheme] = 1;
  std::string line;
  for (int i = 0; i < kPresetFieldCount; ++i) {
    std::string field;
    if (i == 0) field = " 99999999999999999999 ";
    else if (i == 1) field = "abc";
    else if (i == 10) field = "x5";
    else if (i == 11) field = "7";  // three schemes only
    else if (i == 12) field = "2.5";
    else if (i == 70) field = "2";
    else if (i > 70) field = std::to_string(i);
    line += field + ",";
  }
  Apply(line);
  EXPECT_EQ(dialog.Text(WorkingCopy::TxtStars, 0), "99999999999999999999");
  EXPECT_EQ(dialog.Text(WorkingCopy::TxtStars, 1), "abc");
  EXPECT_EQ(dialog.Text(WorkingCopy::TxtColorProps, 0), "");
  EXPECT_EQ(dialog.Number(WorkingCopy::CboEmitPattern), 4);
  EXPECT_EQ(dialog.Number(WorkingCopy::CboColorScheme), 1);
  EXPECT_EQ(dialog.Number(WorkingCopy::CboOrbStarDist), 2);  // halves to even
  EXPECT_EQ(dialog.Number(WorkingCopy::ChkCycleProps), 2);
  EXPECT_EQ(PropCycleMin[1], 74);
  EXPECT_EQ(PropCycleFra[11], 106);

  FakeDialog other;
  ApplyThemeColorProps(other, "1,2,3,4,5,6,7,8,9,10,0,", 0, 10, nullptr);
  EXPECT_EQ(other.Text(WorkingCopy::TxtColorProps, 3), "4");
  EXPECT_EQ(other.Text(WorkingCopy::TxtColorProps, 10), "6");  // field 4 skipped
  EXPECT_EQ(other.Text(WorkingCopy::TxtColorProps, 14), "10");
  EXPECT_EQ(other.Number(WorkingCopy::ChkCycleProps), 0);
}

}  // namespace
}  // namespace qz::dialogs
