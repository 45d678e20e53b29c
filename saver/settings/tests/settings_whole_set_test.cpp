// The whole-set transfers, the display transfer and the first-run set-up
// over the in-memory registry, template files and a stand-in for the
// settings dialog's controls that refuses what the real controls refuse.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/screen_metrics.h"
#include "settings/cycle_ranges.h"
#include "settings/display_transfer.h"
#include "settings/first_run.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "settings/template_file.h"
#include "settings/template_road.h"
#include "settings/whole_set_transfer.h"
#include "support/factory_settings.h"
#include "support/fake_working_copy.h"
#include "support/template_folder.h"

namespace qz {
namespace {

using test::FakeDialog;

// Fills every control with a value of its own (boxes: a distinct number,
// lists and check boxes: a valid position other than the default).
void FillDistinct(FakeDialog& d) {
  int n = 1;
  for (const SettingGroup* g : {&kDirectXGroup, &kGenColorGroup, &kZavadGroup}) {
    for (const SettingDef& row : *g) {
      if (IsTextControl(row.control)) d.SetText(row.control, row.controlIndex, std::to_string(100 + n++));
    }
  }
  d.SetNumber(WorkingCopy::CboEmitPattern, 7);
  d.SetNumber(WorkingCopy::CboColorScheme, 1);
  d.SetNumber(WorkingCopy::CboOrbStarDist, 13);
  d.SetNumber(WorkingCopy::ChkCycleProps, 1);
  d.SetNumber(WorkingCopy::ChkCycleThemes, 0);
  d.SetNumber(WorkingCopy::CboFilterEffect, 9);
  d.SetNumber(WorkingCopy::CboCycleProp, 0);  // where every load leaves it
  d.resolution = 2;  // 1024 * 768
  for (int s = 0; s < 12; ++s) {
    PropCycleMin[s] = 1.5f + s;
    PropCycleMax[s] = 20.25f + s;
    PropCycleFra[s] = 300 + s;
  }
}

class WholeSetTest : public test::TemplateFolderTest {
 protected:
  void SetUp() override {
    TemplateFolderTest::SetUp();
    SetScreenMetrics(15, 15, 1280 * 15, 1024 * 15);
    for (int s = 0; s < 12; ++s) {
      PropCycleMin[s] = PropCycleMax[s] = -7;
      PropCycleFra[s] = -7;
    }
  }
  std::string Stored(const std::string& section, const std::string& name, const std::string& app = "Zavad") {
    return GetRegString(section, name, "<none>", kHiveCurrentUser, app);
  }
  void Put(const char* section, const char* name, const std::string& value, const char* app = "Zavad") {
    SaveRegSetting(section, name, value, kHiveCurrentUser, app);
  }
  // Every stored value as app\section\name = text.
  std::map<std::string, std::string> StoredValues() {
    std::map<std::string, std::string> out;
    for (const auto& v : test::FactoryValues()) {
      for (const char* app : {"Zavad", "QORV_ALL"}) {
        MemoryRegistry::Value raw;
        if (reg.Find(RootKey::CurrentUser, SettingsKeyPath(app, v.section), v.name, raw))
          out[std::string(app) + "\\" + v.section + "\\" + v.name] = raw.data.substr(0, raw.data.size() - 1);
      }
    }
    return out;
  }

  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

// ---- factory values -------------------------------------------------------

TEST_F(WholeSetTest, FactoryResetShowsTheFactoryTable) {
  FakeDialog d;
  FillDistinct(d);
  d.log.clear();
  CyclePropsResetToFactory(d);
  const auto state = d.State();
  for (const auto& c : test::FactoryDialog()) {
    ASSERT_TRUE(state.count(c.control)) << c.control;
    EXPECT_EQ(state.at(c.control), c.value) << c.control;
  }
  EXPECT_EQ(state.at("cboResolution"), "1280 * 1024");  // the screen's size
  // The cycle list is set to -1 first, so its click runs even on slot 0.
  EXPECT_LT(d.LogIndex("cboCycleProp=-1"), d.LogIndex("cboCycleProp=0"));
  // The arrays hold the factory ranges, loaded back from the registry.
  EXPECT_EQ(PropCycleMin[0], 2000);
  EXPECT_EQ(PropCycleMax[0], 3600);
  EXPECT_EQ(PropCycleFra[0], 4500);
  EXPECT_EQ(PropCycleMin[11], 94);
  EXPECT_EQ(PropCycleFra[10], 12000);
}

TEST_F(WholeSetTest, FactoryResetStoresExactlyItsGroups) {
  Put("DirectX", "DX_DesktopPercent", "40");
  Put("Zavad", "OrbTotal", "123");
  Put("GenColor", "HWC_ConeBright", "7");
  Put("Advanced", "Adv_ZaviCycle", "0");
  Put("Advanced", "Adv_HWB_Level", "55");
  FakeDialog d;
  CyclePropsResetToFactory(d);
  for (const auto& v : test::FactoryValues()) {
    const std::string got = Stored(v.section, v.name, v.app);
    if (v.byReset) {
      EXPECT_EQ(got, v.value) << v.name;
    }
  }
  // Left alone: the values Accept stores, and the advanced values the reset keeps.
  EXPECT_EQ(Stored("DirectX", "DX_DesktopPercent"), "40");
  EXPECT_EQ(d.Text(WorkingCopy::TxtDesktopBlend, 0), "0");
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), "123");
  EXPECT_EQ(Stored("GenColor", "HWC_ConeBright"), "7");
  EXPECT_EQ(Stored("Advanced", "Adv_ZaviCycle"), "0");
  EXPECT_EQ(Stored("Advanced", "Adv_HWB_Level"), "55");
  EXPECT_EQ(Stored("General", "AnimationType"), "<none>");
  EXPECT_EQ(Stored("Advanced", "Adv_CycleProduct"), "<none>");  // only under the family's name
}

TEST_F(WholeSetTest, EmptyRegistryLoadsWhatTheFactoryResetShows) {
  FakeDialog reset, loaded;
  CyclePropsResetToFactory(reset);
  reg.Clear();
  CyclePropsRegToArrays(loaded);
  EXPECT_EQ(loaded.State(), reset.State());
  EXPECT_EQ(reg.ValueCount(), 0u);  // a load stores nothing
}

// ---- registry ---------------------------------------------------------------

TEST_F(WholeSetTest, SaveThenLoadGivesBackEveryControl) {
  FakeDialog source;
  FillDistinct(source);
  ASSERT_TRUE(CyclePropsArraysToReg(source));
  EXPECT_EQ(Stored("General", "AnimationType"), "0");
  EXPECT_EQ(Stored("Advanced", "Adv_ZaviCycle"), "0");
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "1024");
  EXPECT_EQ(Stored("DirectX", "DX_WinHeight"), "768");
  EXPECT_EQ(Stored("DirectX", "DX_FilterIndex"), "9");
  EXPECT_EQ(Stored("CycleProps", "PropCycle_03_Min"), "4.5");
  // Exactly the values Accept stores, and the write test's marker.
  std::set<std::string> expected = {"Zavad\\General\\TestRegWrite"};
  for (const auto& v : test::FactoryValues())
    if (v.byAccept) expected.insert(v.app + "\\" + v.section + "\\" + v.name);
  std::set<std::string> stored;
  for (auto& [k, v] : StoredValues()) stored.insert(k);
  stored.insert("Zavad\\General\\TestRegWrite");
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(reg.ValueCount(), expected.size());

  FakeDialog loaded;
  for (int s = 0; s < 12; ++s) PropCycleMin[s] = PropCycleMax[s] = PropCycleFra[s] = 0;
  CyclePropsRegToArrays(loaded);
  EXPECT_EQ(loaded.State(), source.State());
  EXPECT_EQ(PropCycleMin[3], 4.5f);
  EXPECT_EQ(PropCycleMax[11], 31.25f);
  EXPECT_EQ(PropCycleFra[7], 307);
}

TEST_F(WholeSetTest, ReadOnlyRegistryStoresNothing) {
  FakeDialog d;
  FillDistinct(d);
  reg.readOnly = true;
  EXPECT_FALSE(CyclePropsArraysToReg(d));
  EXPECT_EQ(reg.ValueCount(), 0u);
}

TEST_F(WholeSetTest, LoadTakesTextsUnchangedAndRefusedNumbersKeepTheControl) {
  Put("Zavad", "OrbTotal", "5000");        // out of range: the box shows it as stored
  Put("Zavad", "OrbStars", "lots");        // text: stored text shown unchanged
  Put("Zavad", "StarPattern", "30");       // past the list: the list keeps its position
  Put("Zavad", "ColorScheme", "x");        // not numeric: the default
  Put("Zavad", "DidorCycleProps", "2.5");  // halves to even
  Put("GenColor", "HWC_StartFra", "2.5");
  Put("Advanced", "Adv_ZaviCycle", "0");
  FakeDialog d;
  d.numbers[WorkingCopy::CboEmitPattern] = 4;
  CyclePropsRegToArrays(d);
  EXPECT_EQ(d.Text(WorkingCopy::TxtStars, 0), "5000");
  EXPECT_EQ(d.Text(WorkingCopy::TxtStars, 1), "lots");
  EXPECT_EQ(d.Number(WorkingCopy::CboEmitPattern), 4);
  EXPECT_TRUE(d.Logged("cboEmitPattern refused 30"));
  EXPECT_EQ(d.Number(WorkingCopy::CboColorScheme), 2);
  EXPECT_EQ(d.Number(WorkingCopy::ChkCycleProps), 2);
  EXPECT_EQ(d.Text(WorkingCopy::TxtColorProps, 13), "2.5");
  EXPECT_EQ(d.Number(WorkingCopy::ChkCycleThemes), 0);
  // The trail box is loaded before the effect boxes.
  EXPECT_LT(d.LogIndex("txtBlendMult=96"), d.LogIndex("txtStars(0)=5000"));
}

// ---- the display group -----------------------------------------------------

TEST_F(WholeSetTest, DisplayLoadSetsTheFilterBeforeItsMask) {
  Put("DirectX", "DX_FilterIndex", "8");
  Put("DirectX", "DX_FilterMaskR", "10");
  Put("DirectX", "DX_FilterMaskG", "20");
  Put("DirectX", "DX_FilterMaskB", "30");
  Put("DirectX", "DX_WinWidth", "1600");
  Put("DirectX", "DX_WinHeight", "1200");
  FakeDialog d;
  TransferDisplaySettings(d, DisplayTransfer::RegToDialog);
  EXPECT_EQ(d.Number(WorkingCopy::CboFilterEffect), 8);
  EXPECT_EQ(d.Text(WorkingCopy::TxtFilterRGB, 0), "10");
  EXPECT_EQ(d.Text(WorkingCopy::TxtFilterRGB, 2), "30");
  EXPECT_LT(d.LogIndex("cboFilterEffect=8"), d.LogIndex("txtFilterRGB(0)=10"));
  EXPECT_TRUE(d.Logged("resolution 1600x1200"));
  EXPECT_EQ(d.ResolutionText(), "1280 * 1024");  // no such entry: the screen's size
}

TEST_F(WholeSetTest, DisplaySaveSplitsTheResolution) {
  FakeDialog d;
  d.resolution = 2;
  TransferDisplaySettings(d, DisplayTransfer::DialogToReg);
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "1024");
  EXPECT_EQ(Stored("DirectX", "DX_WinHeight"), "768");
  // No resolution selected: no width, an empty height.
  reg.Clear();
  d.resolution = -1;
  TransferDisplaySettings(d, DisplayTransfer::DialogToReg);
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "<none>");
  EXPECT_EQ(Stored("DirectX", "DX_WinHeight"), "");
}

// ---- templates ---------------------------------------------------------------

TEST_F(WholeSetTest, TemplateSaveThenOpenGivesBackTheDialogAndTheAdvancedValues) {
  TemplatePath = (dir / "t.lig").string();
  test::WriteBytes(TemplatePath, "old contents");
  Put("Advanced", "LockMessage", "Hello");
  Put("Advanced", "Adv_FontSize", "33");
  Put("Advanced", "Adv_CycleProduct", "1", "QORV_ALL");
  FakeDialog source;
  FillDistinct(source);
  ASSERT_TRUE(CyclePropsArraysToTemp(source));
  const std::string bytes = test::ReadBytes(TemplatePath);
  EXPECT_EQ(bytes.rfind("\r\n[Admin]\r\nProduct=QORV Zavad\r\nVersion=4.2.", 0), 0u) << bytes.substr(0, 60);
  size_t at = 0;
  for (const char* s : {"[Admin]", "[General]\r\nAnimationType=0\r\n", "[Advanced]\r\nFocalLength=1\r\n", "[DirectX]",
                        "[GenColor]", "[Zavad]", "[CycleProps]"}) {
    const size_t found = bytes.find(s, at);
    ASSERT_NE(found, std::string::npos) << s;
    at = found;
  }
  EXPECT_NE(bytes.find("LockMessage=Hello\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Adv_CycleProduct=1\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("DX_WinWidth=1024\r\nDX_WinHeight=768\r\nDX_FilterIndex=9\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("Adv_CycleStyle"), std::string::npos);

  reg.Clear();
  FakeDialog opened;
  CyclePropsTempToArrays(opened);
  EXPECT_EQ(opened.State(), source.State());
  EXPECT_TRUE(opened.Logged("markers"));
  EXPECT_EQ(Stored("Advanced", "LockMessage"), "Hello");
  EXPECT_EQ(Stored("Advanced", "Adv_FontSize"), "33");
  EXPECT_EQ(Stored("Advanced", "Adv_CycleProduct", "QORV_ALL"), "1");
  EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), "10");  // a default carried by the template
  // Only [Advanced] is stored by the open.
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), "<none>");
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "<none>");
  EXPECT_TRUE(TemplateCache.empty());
}

TEST_F(WholeSetTest, TemplateOpenOfAMissingFileChangesNothing) {
  TemplatePath = (dir / "missing.lig").string();
  FakeDialog d;
  FillDistinct(d);
  const auto before = d.State();
  CyclePropsTempToArrays(d);
  EXPECT_EQ(d.State(), before);
  EXPECT_EQ(reg.ValueCount(), 0u);
}

// A file that holds no template: the open and the apply store nothing and
// the open shows nothing. A file with one known section is a template
// whose missing values take their defaults.
TEST_F(WholeSetTest, AFileWithoutATemplateChangesNothing) {
  Put("Advanced", "FocalLength", "2");
  Put("Advanced", "Adv_FontSize", "20");
  Put("Advanced", "LockMessage", "Back at noon");
  Put("Zavad", "OrbTotal", "123");
  Put("CycleProps", "PropCycle_00_Min", "5");
  const std::map<std::string, std::string> stored = StoredValues();
  auto arrays = [] {
    return std::vector<float>{PropCycleMin[0], PropCycleMax[5], static_cast<float>(PropCycleFra[11])};
  };
  test::WriteBytes(dir / "empty.lig", "");
  test::WriteBytes(dir / "random.bin", test::RandomBytes(4096));
  test::WriteBytes(dir / "other.ini", "[General]\r\nAnimationType=1\r\n[Settings]\r\nFocalLength=5\r\n");
  for (const char* name : {"empty.lig", "random.bin", "other.ini"}) {
    SCOPED_TRACE(name);
    const std::string path = (dir / name).string();
    TemplatePath = path;
    FakeDialog d;
    FillDistinct(d);
    const auto shown = d.State();
    const auto ranges = arrays();
    EXPECT_EQ(CyclePropsTempToArrays(d), TemplateCheck::NotATemplate);
    EXPECT_EQ(d.State(), shown);
    EXPECT_EQ(arrays(), ranges);
    EXPECT_EQ(StoredValues(), stored);
    TemplatePath = "the dialog's own.lig";
    for (bool includeAll : {false, true}) CyclePropsTempToRegArrays(path, includeAll);
    EXPECT_EQ(StoredValues(), stored);
    EXPECT_EQ(TemplatePath, "the dialog's own.lig");
    EXPECT_TRUE(TemplateCache.empty());
  }

  TemplatePath = (dir / "partial.lig").string();
  test::WriteBytes(TemplatePath, "\r\n[Advanced]\r\nFocalLength=3\r\n");
  FakeDialog d;
  FillDistinct(d);
  EXPECT_EQ(CyclePropsTempToArrays(d), TemplateCheck::Template);
  EXPECT_EQ(Stored("Advanced", "FocalLength"), "3");
  EXPECT_EQ(Stored("Advanced", "Adv_FontSize"), "12");
  EXPECT_EQ(Stored("Advanced", "LockMessage"), "");
  EXPECT_EQ(d.State().at("txtStars(0)"), "750");
  EXPECT_EQ(PropCycleMin[0], 2000);
}

// A template whose line ends were turned to LF alone or CR alone, or
// converted twice (CR CR LF), by an editor, version control or a mail, or
// that an editor saved with a UTF-8 byte-order mark in front, reads as its
// CR LF original, value for value, through the open and through the apply.
TEST_F(WholeSetTest, ATemplateOfOtherToolsReadsAsItsCrLfOriginal) {
  int n = 0;
  for (const SettingDef& row : kAdvancedGroup) {
    if (row.inTemplate) Put(kAdvancedGroup.section, row.name, std::to_string(500 + n++), row.app);
  }
  const std::map<std::string, std::string> advanced = StoredValues();
  FakeDialog source;
  FillDistinct(source);
  const std::string crlf = (dir / "crlf.lig").string();
  TemplatePath = crlf;
  ASSERT_TRUE(CyclePropsArraysToTemp(source));
  const std::string saved = test::ReadBytes(crlf);
  // The writer begins with an empty line.
  const std::string mark = "\xEF\xBB\xBF";
  ASSERT_EQ(saved.substr(0, 3), "\r\n[");
  const struct Conversion {
    const char* name;
    std::string text;
  } conversions[] = {
      {"lf", test::WithLineEnds(saved, "\n")},
      {"cr", test::WithLineEnds(saved, "\r")},
      {"crcrlf", test::WithLineEnds(saved, "\r\r\n")},
      {"mark", mark + saved},
      {"markheader", mark + saved.substr(2)},  // a mark right before the first header
      // ... and before [Advanced], as a template written by hand begins
      // ([Admin] is never read, and [General] holds its default).
      {"markadvanced", mark + saved.substr(saved.find("[Advanced]"))},
  };

  struct Reading {
    std::map<std::string, std::string> shown, stored, applied;
    std::vector<float> ranges;
  };
  auto readThrough = [&](const std::string& path) {
    Reading r;
    reg.Clear();
    for (int s = 0; s < 12; ++s) PropCycleMin[s] = PropCycleMax[s] = PropCycleFra[s] = -7;
    TemplatePath = path;
    FakeDialog opened;
    EXPECT_EQ(CyclePropsTempToArrays(opened), TemplateCheck::Template);
    r.shown = opened.State();
    r.stored = StoredValues();
    for (int s = 0; s < 12; ++s) {
      r.ranges.insert(r.ranges.end(), {PropCycleMin[s], PropCycleMax[s], static_cast<float>(PropCycleFra[s])});
    }
    reg.Clear();
    CyclePropsTempToRegArrays(path, true);
    r.applied = StoredValues();
    return r;
  };
  const Reading original = readThrough(crlf);
  // The original gives back what was saved ...
  EXPECT_EQ(original.shown, source.State());
  EXPECT_EQ(original.stored, advanced);
  EXPECT_EQ(original.ranges[0], 1.5f);
  EXPECT_EQ(original.applied.at("Zavad\\Zavad\\OrbTotal"), source.State().at("txtStars(0)"));
  // ... and so does each of its conversions.
  for (const Conversion& c : conversions) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / (std::string(c.name) + ".lig")).string();
    ASSERT_NE(c.text, saved);
    test::WriteBytes(path, c.text);
    const Reading turned = readThrough(path);
    EXPECT_EQ(turned.shown, original.shown);
    EXPECT_EQ(turned.stored, original.stored);
    EXPECT_EQ(turned.ranges, original.ranges);
    EXPECT_EQ(turned.applied, original.applied);
  }
}

// The command-line road applies a template with everything included.
TEST_F(WholeSetTest, TheTemplateRoadAppliesTheWholeTemplate) {
  const std::string path = (dir / "apply.lig").string();
  test::WriteBytes(path,
                   "\r\n[Advanced]\r\nAdv_FontName=Courier\r\n"
                   "\r\n[DirectX]\r\nDX_WinWidth=800\r\nDX_FilterMaskR=9\r\n"
                   "\r\n[Zavad]\r\nOrbTotal=99\r\n");
  TemplatePath = "the dialog's own.lig";
  ApplyTemplateToRegistry(path);
  EXPECT_EQ(TemplatePath, "the dialog's own.lig");
  EXPECT_EQ(Stored("Advanced", "Adv_FontName"), "Courier");
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "800");
  EXPECT_EQ(Stored("DirectX", "DX_FilterMaskR"), "<none>");
  EXPECT_EQ(Stored("General", "AnimationType"), "0");
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), "99");
  EXPECT_EQ(Stored("Zavad", "BlendMul"), "96");
}

// ---- first run ----------------------------------------------------------------

TEST_F(WholeSetTest, FirstRunOnAnEmptyRegistry) {
  EXPECT_TRUE(FirstRunPending());
  EXPECT_FALSE(WholeSetStored());
  FakeDialog d;
  int welcomes = 0;
  RunFirstTimeSetup(d, [&] {
    ++welcomes;
    EXPECT_EQ(Stored("General", "ResetSettings"), "1");  // marked before the window shows
  });
  EXPECT_EQ(welcomes, 1);
  EXPECT_FALSE(FirstRunPending());
  EXPECT_FALSE(WholeSetStored());
  EXPECT_EQ(d.State().at("txtStars(0)"), "750");
  EXPECT_EQ(Stored("Zavad", "DidorCycleProps"), "0");  // what the reset stores
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), "<none>");
}

TEST_F(WholeSetTest, FirstRunWithStoredSettingsShowsThem) {
  Put("General", "AnimationType", "0");
  Put("Zavad", "OrbTotal", "321");
  Put("Advanced", "FocalLength", "3");
  FakeDialog d;
  int welcomes = 0;
  RunFirstTimeSetup(d, [&] { ++welcomes; });
  EXPECT_EQ(welcomes, 1);
  EXPECT_TRUE(WholeSetStored());
  EXPECT_EQ(d.Text(WorkingCopy::TxtStars, 0), "321");
  EXPECT_EQ(Stored("Advanced", "FocalLength"), "3");  // no factory reset
  // A non-numeric marker counts as missing.
  Put("General", "ResetSettings", "yes");
  EXPECT_TRUE(FirstRunPending());
}

}  // namespace
}  // namespace qz
