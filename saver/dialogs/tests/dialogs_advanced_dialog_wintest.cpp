// The advanced dialog driven as a user drives it, on real windows and the
// real registry: what OK stores on an empty registry, after Defaults and
// from values outside their ranges; Cancel and the close box; the theme and
// template lists; the field rules and previews; the mirror of the settings
// dialog's "Cycle Themes" box; screenshots.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/advanced_dialog.h"
#include "dialogs/frm_advanced.h"
#include "dialogs/frm_props.h"
#include "dialogs/props_dialog.h"
#include "forms/app.h"
#include "forms/forms.h"
#include "runtime/globals.h"
#include "runtime/hue_wheel.h"
#include "runtime/startup.h"
#include "support/form_driving.h"
#include "support/forms_support.h"
#include "support/info_windows_support.h"
#include "support/modal_driver.h"
#include "support/template_folder.h"
#include "support/wine_support.h"

using namespace qz::forms;
using qz::dialogs::frmAdvanced;
using qz::dialogs::frmProps;
using qz::test::Click;
using qz::test::Focus;
using qz::test::Key;
using qz::test::ModalDriver;
using qz::test::Pick;
using qz::test::Pump;
using qz::test::SelectedRows;
using qz::test::SelectRows;
using qz::test::Type;
using qz::test::ReadQorvValue;
using qz::test::SnapshotQorvRegistry;
using qz::test::WriteQorvValue;

namespace {

// ---- the registry ------------------------------------------------------------------

std::string Stored(const std::string& name, const char* app = "Zavad") {
  std::string v;
  return ReadQorvValue(app, "Advanced", name, v) ? v : std::string("<missing>");
}

void Store(const std::string& name, const std::string& value, const char* app = "Zavad") {
  ASSERT_TRUE(WriteQorvValue(app, "Advanced", name, value)) << name;
}

// The font the dialog falls back to when Arial is not installed.
std::string ExpectedFont() {
  const auto fonts = Screen::Fonts();
  for (const auto& f : fonts)
    if (f == "Arial") return f;
  return fonts.empty() ? std::string() : fonts.front();
}

// Writes the dialog's window as it is on the screen beside the test programs.
void Shot(Form& f, const std::string& name) { EXPECT_NE(qz::test::SaveWindowShot(f.hWnd(), name), "") << name; }

class AdvancedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qz::test::ResetQorvRegistry());
    qz::InitStartupValues();  // as Main does before any dialog opens
  }
  void TearDown() override {
    if (props && props->Loaded()) props->Unload();
    props.reset();
    qz::test::ResetQorvRegistry();
  }
  // Opens the advanced dialog as the program does and runs the steps on it.
  void Open(std::function<void(frmAdvanced&)> steps) {
    ModalDriver<frmAdvanced> driver(std::move(steps));
    qz::dialogs::ShowAdvancedSettings();
    EXPECT_TRUE(driver.Ran());
  }
  // The settings dialog, loaded and shown as Main shows it.
  void OpenSettingsDialog() {
    props = std::make_unique<frmProps>();
    qz::dialogs::AddPropsHandlers(*props);
    ASSERT_TRUE(props->Show());
    SetForegroundWindow(props->hWnd());
    Pump();
  }

  std::unique_ptr<frmProps> props;
  // A first opening shows the welcome window modally: it is closed at once.
  qz::test::WelcomeCloser welcome;
};

// ---- the value table ------------------------------------------------------------

// Every value of section "Advanced" the dialog stores: its default when
// missing and what Defaults followed by OK stores (nullptr: left as it was).
// "<font>", "<drive>" and "<folder>" stand for the fallback font and what
// the template lists show.
struct Value {
  const char* name;
  const char* def;
  const char* afterDefaults;
  const char* app = "Zavad";
};
const Value kValues[] = {
    {"Adv_TimeDelay", "10", "10"},
    {"FocalLength", "1", "1"},
    {"Adv_FontName", "<font>", "<font>"},
    {"Adv_FontSize", "12", "12"},
    {"Adv_FontTOff", "2", "2"},
    {"Adv_FontHueV", "180", "180"},
    {"Adv_FontHInc", "10", "10"},
    {"LockMessage", "", ""},
    {"Adv_CMinutes", "0", "0"},
    {"Adv_TimeText", "", ""},
    {"Adv_ZeroText", "", ""},
    {"Adv_EffectFPC", "10", "10"},
    {"Adv_PerfMult", "1", "1"},
    {"Adv_ThemeFlags", "132671441", "132671441"},
    {"Adv_CycleStyle", "1", "1"},
    {"Adv_MouseMove", "0", "0"},
    {"Adv_ScreenCapt", "0", nullptr},
    {"Adv_DispTempName", "0", "0"},
    {"Adv_MultiMonitor", "0", "0"},
    {"Adv_CycleProduct", "0", "0", "QORV_ALL"},
    {"Adv_ImageBufferMax", "100", "10"},
    {"Adv_TempDrive", "<drive>", nullptr},
    {"Adv_TempDirectory", "<folder>", nullptr},
    {"Adv_TempFileCount", "0", nullptr},
    {"Adv_HueWheel0", "100", "100"},
    {"Adv_HueWheel1", "150", "150"},
    {"Adv_HueWheel2", "180", "180"},
    {"Adv_HueWheel3", "255", "255"},
    {"Adv_HueWheel4", "315", "315"},
    {"Adv_HWB_Start", "0", "0"},
    {"Adv_HWB_Level", "0", "0"},
    {"Adv_HWB_BSpan", "0", "0"},
    {"Adv_HWB_Speed", "0", "0"},
};

// The registry names a save of the whole section writes (as DiffNames
// lists them), with the window placement.
std::string SectionNames(bool withPlacement, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> names;
  for (const Value& v : kValues) names.push_back(std::string(v.app) + "\\Advanced\\" + v.name);
  for (const auto& e : extra) names.push_back(e);
  if (withPlacement) {
    names.push_back("Zavad\\General\\Advanced\\WindowSize");
    names.push_back("Zavad\\General\\Advanced\\WindowState");
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

std::string Fill(const char* v, const std::string& drive, const std::string& folder) {
  const std::string s = v;
  if (s == "<font>") return ExpectedFont();
  if (s == "<drive>") return drive;
  if (s == "<folder>") return folder;
  return s;
}

const std::vector<int> kDefaultThemeRows = {0, 4, 6, 7, 8, 9, 10, 13, 14, 19, 21, 22, 23, 24, 25, 26};

TEST_F(AdvancedDialogTest, OkOnAnEmptyRegistryStoresTheDefaults) {
  const auto startup = SnapshotQorvRegistry();  // the render size start-up stores
  std::string drive, folder;
  Open([&](frmAdvanced& f) {
    // What the first opening shows.
    const char* shown[] = {"10", "1", "12", "2", "180", "10", "", "0", "", "", "10", "1",
                           "100", "150", "180", "255", "315", "0", "0", "0", "0"};
    const TextBox* boxes[] = {&f.txtAdv(0), &f.txtAdv(1), &f.txtMessage(0), &f.txtMessage(1), &f.txtMessage(2),
                              &f.txtMessage(3), &f.txtMessage(4), &f.txtMessage(5), &f.txtMessage(6),
                              &f.txtMessage(7), &f.txtAdv(4), &f.txtAdv(5), &f.txtHueWheel(0), &f.txtHueWheel(1),
                              &f.txtHueWheel(2), &f.txtHueWheel(3), &f.txtHueWheel(4), &f.txtHueWheel(5),
                              &f.txtHueWheel(6), &f.txtHueWheel(7), &f.txtHueWheel(8)};
    for (std::size_t i = 0; i < std::size(boxes); ++i) EXPECT_EQ(boxes[i]->Text(), shown[i]) << i;
    EXPECT_EQ(f.cboFont.Text(), ExpectedFont());
    EXPECT_EQ(SelectedRows(f.lstThemes), kDefaultThemeRows);
    EXPECT_EQ(f.lstThemes.ListCount(), 28);
    EXPECT_EQ(f.lstThemes.List(27), "Matrix Space:  3 Axes");
    EXPECT_EQ(f.cboCycleStyle.Text(), "Incremental start between runs");
    EXPECT_EQ(f.cboCaptureImageBuffer.Text(), "100");
    EXPECT_EQ(f.cboMultimonitor.Text(), "Display on Each Monitor");
    EXPECT_EQ(f.drvTemplates.Drive().substr(0, 2), "c:");
    EXPECT_EQ(SelectedRows(f.filTemplates), std::vector<int>{});
    EXPECT_EQ(f.chkMouseM.Value(), 0);
    EXPECT_FALSE(f.cboCaptureImageBuffer.Enabled());
    EXPECT_FALSE(f.txtScreenCapture.Enabled());
    EXPECT_EQ(f.spnAdv(0).Value(), 10);
    EXPECT_EQ(f.spnMessage(2).Value(), 180);
    EXPECT_EQ(f.cmdToggleThemeView.Caption(), "Select Themes for Cycling");
    EXPECT_FALSE(f.ShowingTemplates);
    EXPECT_NE(f.imgHueWheel.Picture(), nullptr);
    // The client area ends five pixels below the hue-wheel frame.
    EXPECT_FLOAT_EQ(f.ScaleHeight(), 7020 + 1980 + 75);
    drive = f.drvTemplates.Drive();
    folder = f.dirTemplates.Path();
    Click(f.cmdOK);
  });
  for (const Value& v : kValues) EXPECT_EQ(Stored(v.name, v.app), Fill(v.def, drive, folder)) << v.name;
  EXPECT_EQ(qz::test::DiffNames(startup, SnapshotQorvRegistry()), SectionNames(true));
}

// Values that differ from every default, all within their ranges.
void StoreNonDefaults(const std::string& templateFolder) {
  const std::pair<const char*, const char*> values[] = {
      {"Adv_TimeDelay", "50"},    {"FocalLength", "2.5"},    {"Adv_FontSize", "20"},
      {"Adv_FontTOff", "5"},      {"Adv_FontHueV", "90"},    {"Adv_FontHInc", "20"},
      {"LockMessage", "Hello"},   {"Adv_CMinutes", "5"},     {"Adv_TimeText", "X"},
      {"Adv_ZeroText", "Zero"},   {"Adv_EffectFPC", "20"},   {"Adv_PerfMult", "2"},
      {"Adv_ThemeFlags", "3"},    {"Adv_CycleStyle", "2"},   {"Adv_MouseMove", "1"},
      {"Adv_ScreenCapt", "1"},    {"Adv_DispTempName", "1"}, {"Adv_MultiMonitor", "2"},
      {"Adv_ImageBufferMax", "50"}, {"Adv_TempDrive", "c:"}, {"Adv_TempFileCount", "1"},
      {"Adv_TempFile0000", "b.lig"}, {"Adv_HueWheel0", "10"}, {"Adv_HueWheel1", "20"},
      {"Adv_HueWheel2", "30"},    {"Adv_HueWheel3", "40"},   {"Adv_HueWheel4", "50"},
      {"Adv_HWB_Start", "5"},     {"Adv_HWB_Level", "6"},    {"Adv_HWB_BSpan", "7"},
      {"Adv_HWB_Speed", "8"},
  };
  for (const auto& [name, value] : values) Store(name, value);
  Store("Adv_TempDirectory", templateFolder);
  Store("Adv_CycleProduct", "1", "QORV_ALL");
  const auto fonts = Screen::Fonts();
  Store("Adv_FontName", fonts.size() > 1 ? fonts[1] : "Arial");
}

// A folder of templates for the template list.
struct TemplateFolder {
  TemplateFolder() {
    path = std::filesystem::temp_directory_path() / "qz_advanced_templates";
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    for (const char* n : {"a.lig", "b.lig", "c.LIG", "d.lig", "e.lig", "f.lig", "notes.txt"})
      qz::test::WriteBytes(path / n, "\r\n");
  }
  ~TemplateFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string Folder() const { return path.string(); }
  std::filesystem::path path;
};

TEST_F(AdvancedDialogTest, DefaultsThenOkStoresTheAfterDefaultsColumn) {
  TemplateFolder templates;
  OpenSettingsDialog();  // a first run: stores the factory values
  props->chkCycleThemes.SetValue(0);
  StoreNonDefaults(templates.Folder());
  const auto before = SnapshotQorvRegistry();
  Open([&](frmAdvanced& f) {
    // The stored values are shown.
    EXPECT_EQ(f.txtAdv(0).Text(), "50");
    EXPECT_EQ(f.txtAdv(1).Text(), "2.5");
    EXPECT_EQ(f.txtMessage(4).Text(), "Hello");
    EXPECT_EQ(f.txtHueWheel(8).Text(), "8");
    EXPECT_EQ(SelectedRows(f.lstThemes), (std::vector<int>{0, 1}));
    EXPECT_EQ(f.cboCycleStyle.ListIndex(), 2);
    EXPECT_EQ(f.cboMultimonitor.ListIndex(), 2);
    EXPECT_EQ(f.cboCaptureImageBuffer.Text(), "50");
    EXPECT_EQ(f.chkScreenCapture.Value(), 1);
    EXPECT_TRUE(f.cboCaptureImageBuffer.Enabled());  // follows the capture switch after loading
    EXPECT_EQ(f.chkCycleProducts.Value(), 1);
    EXPECT_EQ(f.chkThemes.Value(), 0);  // the settings dialog's box
    EXPECT_FALSE(f.txtAdv(4).Enabled());
    EXPECT_EQ(f.dirTemplates.Path(), templates.Folder());
    EXPECT_EQ(SelectedRows(f.filTemplates), std::vector<int>{1});
    Click(f.cmdDefaults);
    EXPECT_EQ(f.chkThemes.Value(), 1);
    EXPECT_TRUE(f.txtAdv(4).Enabled());
    Click(f.cmdOK);
  });
  const auto after = SnapshotQorvRegistry();
  for (const Value& v : kValues) {
    if (v.afterDefaults) {
      EXPECT_EQ(Stored(v.name, v.app), Fill(v.afterDefaults, "", "")) << v.name;
    } else {
      auto it = before.find(std::string(v.app) + "\\Advanced\\" + v.name);
      ASSERT_NE(it, before.end()) << v.name;
      EXPECT_EQ(after.at(it->first), it->second) << v.name;
    }
  }
  EXPECT_EQ(Stored("Adv_TempFile0000"), "b.lig");  // the template selection kept
  EXPECT_EQ(Stored("Adv_TempFileCount"), "1");
  EXPECT_EQ(props->chkCycleThemes.Value(), 1);  // checked by Defaults and OK
  // Stored only when the settings dialog is accepted.
  EXPECT_EQ(qz::test::DiffNames(before, after).find("Adv_ZaviCycle"), std::string::npos);
}

TEST_F(AdvancedDialogTest, CancelAndTheCloseBoxStoreOnlyThePlacement) {
  TemplateFolder templates;
  OpenSettingsDialog();
  StoreNonDefaults(templates.Folder());
  auto edit = [](frmAdvanced& f) {
    Type(f.txtAdv(0), "77");
    Type(f.txtMessage(4), "Changed");
    Pick(f.cboFont, 0);
    SelectRows(f.lstThemes, {5, 6});
    Click(f.chkThemes);
    Click(f.cmdDefaults);
    Type(f.txtHueWheel(2), "33");
    Focus(f.txtAdv(1));
  };
  const auto before = SnapshotQorvRegistry();
  const int16_t cycling = props->chkCycleThemes.Value();
  Open([&](frmAdvanced& f) {
    edit(f);
    Click(f.cmdDismiss);
  });
  EXPECT_EQ(qz::test::DiffNames(before, SnapshotQorvRegistry()),
            "Zavad\\General\\Advanced\\WindowSize Zavad\\General\\Advanced\\WindowState");
  EXPECT_EQ(props->chkCycleThemes.Value(), cycling);
  // Esc, then the close box: the placement as it was.
  const auto placed = SnapshotQorvRegistry();
  Open([&](frmAdvanced& f) {
    edit(f);
    PostMessageA(f.txtAdv(1).hWnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_FALSE(f.Loaded());
  });
  Open([&](frmAdvanced& f) {
    edit(f);
    PostMessageA(f.hWnd(), WM_CLOSE, 0, 0);
    Pump();
  });
  EXPECT_EQ(qz::test::DiffNames(placed, SnapshotQorvRegistry()), "");
  EXPECT_EQ(props->chkCycleThemes.Value(), cycling);
}

TEST_F(AdvancedDialogTest, StoredValuesOutsideTheirRangesAreStoredClampedOnOk) {
  struct Case {
    const char* name;
    const char* stored;
    const char* saved;
  };
  // Two rounds, each value once per round.
  const std::vector<std::vector<Case>> rounds = {
      {
          {"Adv_TimeDelay", "5000", "999"},  {"FocalLength", "0", "0.01"},     {"Adv_FontSize", "7", "8"},
          {"Adv_FontTOff", "150", "99"},     {"Adv_FontHueV", "-5", "0"},      {"Adv_FontHInc", "abc", "0"},
          {"Adv_CMinutes", "61", "60"},      {"Adv_EffectFPC", "0", "1"},      {"Adv_PerfMult", "20", "9.9"},
          // Texts are stored trimmed; blanks inside remain.
          {"LockMessage", "  Good  night  ", "Good  night"},
          // Lists that cannot show the stored position, and a greyed check box.
          {"Adv_CycleStyle", "7", "-1"},     {"Adv_MultiMonitor", "3", "-1"},  {"Adv_ImageBufferMax", "0", "0"},
          {"Adv_MouseMove", "2", "1"},
          // The hue boxes are stored as they stand: only leaving a box clamps it.
          {"Adv_HWB_BSpan", "12345", "12345"},
      },
      {
          {"Adv_TimeDelay", "12abc", "12"},  {"FocalLength", "12", "10"},      {"Adv_FontSize", "100", "80"},
          {"Adv_EffectFPC", "9999", "500"},  {"Adv_PerfMult", "0.01", "0.1"},  {"Adv_ImageBufferMax", "101", "0"},
          {"Adv_ScreenCapt", "-1", "0"},  // no check-box value: the box stays unchecked
      },
  };
  for (const auto& round : rounds) {
    for (const Case& c : round) Store(c.name, c.stored);
    Open([&](frmAdvanced& f) {
      if (round.front().stored == std::string("5000")) {
        EXPECT_EQ(f.txtAdv(0).Text(), "5000");  // shown as stored
        EXPECT_LE(f.spnAdv(0).Value(), 999);    // the spin bar cannot follow
        EXPECT_EQ(f.chkMouseM.Value(), vbGrayed);
        EXPECT_EQ(f.cboCycleStyle.ListIndex(), -1);
      }
      Click(f.cmdOK);
    });
    for (const Case& c : round) EXPECT_EQ(Stored(c.name), c.saved) << c.name << " = " << c.stored;
  }
}

// ---- theme and template lists -------------------------------------------------------------

TEST_F(AdvancedDialogTest, CheckingThemesSetsTheirBits) {
  struct Case {
    const char* stored;
    std::vector<int> shown;
    std::vector<int> chosen;
    const char* saved;
  } cases[] = {
      {"0", {}, {1, 2, 27}, "134217734"},
      {"-1", [] { std::vector<int> v; for (int i = 0; i < 28; ++i) v.push_back(i); return v; }(), {}, "0"},
      {"132671441", kDefaultThemeRows, {0}, "1"},
      {"268435456", {}, {27}, "134217728"},  // bit 28 is no row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Store("Adv_ThemeFlags", c.stored);
    Open([&](frmAdvanced& f) {
      EXPECT_EQ(SelectedRows(f.lstThemes), c.shown);
      Click(f.chkThemes);  // enabled, so the list takes clicks
      SelectRows(f.lstThemes, c.chosen);
      Click(f.cmdOK);
    });
    EXPECT_EQ(Stored("Adv_ThemeFlags"), c.saved);
  }
  // All 28 checked.
  Open([&](frmAdvanced& f) {
    std::vector<int> all;
    for (int i = 0; i < 28; ++i) all.push_back(i);
    SelectRows(f.lstThemes, all);
    Click(f.cmdOK);
  });
  EXPECT_EQ(Stored("Adv_ThemeFlags"), "268435455");
}

TEST_F(AdvancedDialogTest, TheTemplateListIsSavedAsCountAndNames) {
  TemplateFolder templates;
  Store("Adv_TempDrive", "C:");
  Store("Adv_TempDirectory", templates.Folder());
  // An earlier save of five names, one of them in another case and one gone.
  const char* earlier[] = {"a.lig", "B.LIG", "c.LIG", "gone.lig", "e.lig"};
  for (int k = 0; k < 5; ++k) Store("Adv_TempFile000" + std::to_string(k), earlier[k]);
  Store("Adv_TempFileCount", "5");
  Open([&](frmAdvanced& f) {
    Click(f.cmdToggleThemeView);
    EXPECT_TRUE(f.ShowingTemplates);
    EXPECT_EQ(f.cmdToggleThemeView.Caption(), "Select Templates for Cycling:");
    EXPECT_FALSE(f.lstThemes.Visible());
    EXPECT_TRUE(f.filTemplates.Visible());
    std::vector<std::string> files;
    for (int i = 0; i < f.filTemplates.ListCount(); ++i) files.push_back(f.filTemplates.List(i));
    EXPECT_EQ(files, (std::vector<std::string>{"a.lig", "b.lig", "c.LIG", "d.lig", "e.lig", "f.lig"}));
    // Exact names only: "B.LIG" is not "b.lig"; "gone.lig" is skipped.
    EXPECT_EQ(SelectedRows(f.filTemplates), (std::vector<int>{0, 2, 4}));
    Click(f.chkThemes);
    SelectRows(f.filTemplates, {1, 3, 5});
    Click(f.cmdToggleThemeView);  // the theme list again; both selections stay
    EXPECT_EQ(f.cmdToggleThemeView.Caption(), "Select Themes for Cycling:");
    EXPECT_TRUE(f.lstThemes.Visible());
    EXPECT_FALSE(f.filTemplates.Visible());
    Click(f.cmdOK);
  });
  EXPECT_EQ(Stored("Adv_TempFileCount"), "3");
  EXPECT_EQ(Stored("Adv_TempFile0000"), "b.lig");
  EXPECT_EQ(Stored("Adv_TempFile0001"), "d.lig");
  EXPECT_EQ(Stored("Adv_TempFile0002"), "f.lig");
  EXPECT_EQ(Stored("Adv_TempFile0003"), "gone.lig");  // left by the earlier save, never read
  EXPECT_EQ(Stored("Adv_TempFile0004"), "e.lig");
  EXPECT_EQ(Stored("Adv_TempDirectory"), templates.Folder());
  // The next opening starts with the theme list and finds the three.
  Open([&](frmAdvanced& f) {
    EXPECT_FALSE(f.ShowingTemplates);
    EXPECT_TRUE(f.lstThemes.Visible());
    EXPECT_EQ(SelectedRows(f.filTemplates), (std::vector<int>{1, 3, 5}));
    Click(f.cmdDismiss);
  });
}

// ---- the field rules ----------------------------------------------------------------------

std::vector<std::string> Bounds(frmAdvanced& f) {
  std::vector<std::string> v;
  for (int i = 0; i < 5; ++i) v.push_back(f.txtHueWheel(i).Text());
  return v;
}

TEST_F(AdvancedDialogTest, HueWheelBoxesKeepTheirOrderAndRedrawTheWheel) {
  OpenSettingsDialog();
  Open([&](frmAdvanced& f) {
    using V = std::vector<std::string>;
    HBITMAP first = f.imgHueWheel.Picture();
    EXPECT_NE(first, nullptr);
    Type(f.txtHueWheel(1), "200");
    Focus(f.txtHueWheel(2));
    EXPECT_EQ(Bounds(f), (V{"100", "200", "200", "255", "315"}));
    EXPECT_EQ(qz::HueWheelBound[1], qz::HueWheelBound[2]);  // the run-time wheel follows
    EXPECT_EQ(qz::HueWheelBound[1], 569);                   // 200 degrees in hue steps
    Type(f.txtHueWheel(3), "50");
    Focus(f.txtHueWheel(4));
    EXPECT_EQ(Bounds(f), (V{"50", "50", "50", "50", "315"}));
    Type(f.txtHueWheel(0), "999");
    Focus(f.txtHueWheel(1));
    EXPECT_EQ(Bounds(f), (V{"360", "360", "360", "360", "360"}));
    Type(f.txtHueWheel(4), "0");
    Focus(f.txtHueWheel(5));
    EXPECT_EQ(Bounds(f), (V{"0", "0", "0", "0", "0"}));
    // The bubble boxes: 360 stays, 400 becomes 360, a stored 12345 becomes
    // 9999, and a fifth digit cannot be typed.
    Type(f.txtHueWheel(5), "360");
    Focus(f.txtHueWheel(6));
    EXPECT_EQ(f.txtHueWheel(5).Text(), "360");
    Type(f.txtHueWheel(5), "400");
    Type(f.txtHueWheel(6), "250");
    Focus(f.txtHueWheel(7));
    EXPECT_EQ(f.txtHueWheel(5).Text(), "360");
    EXPECT_EQ(f.txtHueWheel(6).Text(), "100");
    Type(f.txtHueWheel(7), "12345");
    EXPECT_EQ(f.txtHueWheel(7).Text(), "1234");
    f.txtHueWheel(8).SetText("12345");
    Focus(f.txtHueWheel(8));
    Focus(f.txtHueWheel(0));
    EXPECT_EQ(f.txtHueWheel(8).Text(), "9999");
    Type(f.txtHueWheel(1), "1x-2");  // digits only
    EXPECT_EQ(f.txtHueWheel(1).Text(), "12");
    Click(f.cmdDismiss);
  });
}

TEST_F(AdvancedDialogTest, FieldsStepFilterClampAndMirrorTheirSpinBars) {
  Open([&](frmAdvanced& f) {
    // Arrow keys.
    Type(f.txtAdv(0), "995");
    Key(f.txtAdv(0), VK_UP);
    EXPECT_EQ(f.txtAdv(0).Text(), "999");
    EXPECT_EQ(f.spnAdv(0).Value(), 999);
    Key(f.txtAdv(0), VK_UP);
    EXPECT_EQ(f.txtAdv(0).Text(), "999");
    Type(f.txtAdv(0), "5");
    Key(f.txtAdv(0), VK_DOWN);
    EXPECT_EQ(f.txtAdv(0).Text(), "0");
    Type(f.txtMessage(2), "359");
    Key(f.txtMessage(2), VK_UP);
    EXPECT_EQ(f.txtMessage(2).Text(), "359");  // no wrap to 0
    Click(f.chkThemes);
    Type(f.txtAdv(4), "500");
    Key(f.txtAdv(4), VK_UP);
    EXPECT_EQ(f.txtAdv(4).Text(), "500");
    Type(f.txtAdv(4), "1");
    Key(f.txtAdv(4), VK_DOWN);
    EXPECT_EQ(f.txtAdv(4).Text(), "1");
    // Key filters.
    Type(f.txtAdv(1), "0.5.5");
    EXPECT_EQ(f.txtAdv(1).Text(), "0.55");
    Type(f.txtAdv(0), "-3a");
    EXPECT_EQ(f.txtAdv(0).Text(), "3");
    Type(f.txtMessage(4), "Back at 5.30 - ok?");
    EXPECT_EQ(f.txtMessage(4).Text(), "Back at 5.30 - ok?");
    Type(f.txtMessage(6), "minutes");  // five characters at most
    EXPECT_EQ(f.txtMessage(6).Text(), "minut");
    // A size the spin bar cannot take: the preview uses it, leaving clamps.
    Type(f.txtMessage(0), "12");
    Type(f.txtMessage(0), "7");
    EXPECT_EQ(f.spnMessage(0).Value(), 12);
    EXPECT_FLOAT_EQ(f.txtMessage(4).Font().size, 7);
    Focus(f.txtMessage(1));
    EXPECT_EQ(f.txtMessage(0).Text(), "8");
    EXPECT_EQ(f.spnMessage(0).Value(), 8);
    EXPECT_FLOAT_EQ(f.txtMessage(4).Font().size, 8);
    // Leaving clamps: decimals with ".", integers whole.
    Type(f.txtAdv(1), "0");
    Type(f.txtAdv(5), "99");
    Focus(f.txtAdv(0));
    EXPECT_EQ(f.txtAdv(1).Text(), "0.01");
    EXPECT_EQ(f.txtAdv(5).Text(), "9.9");
    Type(f.txtMessage(5), "75");
    Focus(f.txtAdv(0));
    EXPECT_EQ(f.txtMessage(5).Text(), "60");
    // The spin bar's up arrow raises the number by its step.
    Type(f.txtMessage(2), "180");
    SendMessageA(GetParent(f.spnMessage(2).hWnd()), WM_VSCROLL, SB_LINEUP,
                 reinterpret_cast<LPARAM>(f.spnMessage(2).hWnd()));
    Pump();
    EXPECT_EQ(f.txtMessage(2).Text(), "185");
    EXPECT_EQ(f.txtMessage(4).ForeColor(), qz::HueColorFromDegrees(185));
    Click(f.cmdDismiss);
  });
}

TEST_F(AdvancedDialogTest, SwitchesEnableTheirControlsAndTheMessagePreviewFollows) {
  Open([&](frmAdvanced& f) {
    EXPECT_EQ(f.chkThemes.Value(), 0);
    for (Control* c : std::vector<Control*>{&f.lblAdv(4), &f.txtAdv(4), &f.spnAdv(4), &f.lstThemes,
                                            &f.cmdToggleThemeView, &f.cboMultimonitor, &f.chkCycleProducts})
      EXPECT_FALSE(c->Enabled());
    Click(f.chkThemes);
    for (Control* c : std::vector<Control*>{&f.fraExtraCycleThemes, &f.lblAdv(4), &f.txtAdv(4), &f.spnAdv(4),
                                            &f.lstThemes, &f.filTemplates, &f.cmdToggleThemeView,
                                            &f.cboMultimonitor, &f.chkCycleProducts})
      EXPECT_TRUE(c->Enabled());
    EXPECT_TRUE(f.chkThemes.Enabled());
    EXPECT_TRUE(f.txtAdv(0).Enabled());  // another frame: untouched
    Click(f.chkThemes);
    EXPECT_FALSE(f.txtAdv(5).Enabled());
    EXPECT_TRUE(f.chkThemes.Enabled());

    Click(f.chkScreenCapture);
    EXPECT_TRUE(f.cboCaptureImageBuffer.Enabled());
    EXPECT_TRUE(f.txtScreenCapture.Enabled());
    EXPECT_NE(f.txtScreenCapture.Text().find("\r\n   " + App::Path() + "\r\n"), std::string::npos);
    Click(f.chkScreenCapture);
    EXPECT_FALSE(f.cboCaptureImageBuffer.Enabled());

    // The preview: the chosen font, no styles, the starting hue's colour.
    ASSERT_GT(f.cboFont.ListCount(), 1);
    Pick(f.cboFont, 1);
    Type(f.txtMessage(2), "0");
    Type(f.txtMessage(0), "30");
    const FontSpec& message = f.txtMessage(4).Font();
    EXPECT_EQ(message.name, f.cboFont.List(1));
    EXPECT_FLOAT_EQ(message.size, 30);
    EXPECT_FALSE(message.bold || message.italic || message.underline);
    EXPECT_EQ(f.txtMessage(4).ForeColor(), 0x3737FF);  // red (255, 55, 55)
    EXPECT_EQ(f.txtMessage(7).Font().name, f.cboFont.List(1));
    EXPECT_NE(f.txtMessage(7).Font().size, 30.0f);  // its size stays
    EXPECT_EQ(f.txtMessage(7).ForeColor(), 0x3737FF);
    EXPECT_EQ(f.txtMessage(4).BackColor(), 0);
    Click(f.cmdDismiss);
  });
}

// ---- the settings dialog's roads and its "Cycle Themes" box -------------------------------

TEST_F(AdvancedDialogTest, OpenedFromTheSettingsDialogAndMirrorsItsCycleThemesBox) {
  OpenSettingsDialog();
  ASSERT_EQ(props->chkCycleThemes.Value(), 1);
  // The "Advanced Settings..." button.
  {
    ModalDriver<frmAdvanced> driver([&](frmAdvanced& f) {
      EXPECT_EQ(f.chkThemes.Value(), 1);
      Click(f.chkThemes);
      Click(f.cmdOK);
    });
    Click(props->cmdSetThemes);
    EXPECT_TRUE(driver.Ran());
  }
  EXPECT_EQ(props->chkCycleThemes.Value(), 0);
  EXPECT_EQ(Stored("Adv_ZaviCycle"), "<missing>");  // the settings dialog stores it on Accept
  // The Edit menu's "Advanced Settings...": Cancel leaves the box.
  {
    ModalDriver<frmAdvanced> driver([&](frmAdvanced& f) {
      EXPECT_EQ(f.chkThemes.Value(), 0);
      Click(f.chkThemes);
      Click(f.cmdDismiss);
    });
    HMENU edit = GetSubMenu(GetMenu(props->hWnd()), 1);
    SendMessageA(props->hWnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(edit, 2), 0), 0);
    Pump();
    EXPECT_TRUE(driver.Ran());
  }
  EXPECT_EQ(props->chkCycleThemes.Value(), 0);
}

TEST_F(AdvancedDialogTest, HelpOpensTheDialogsTopic) {
  std::vector<HelpCall> calls;
  SetHelpHandler([&](const HelpCall& c) { calls.push_back(c); });
  HWND window = nullptr;
  Open([&](frmAdvanced& f) {
    window = f.hWnd();
    Click(f.cmdHelp);
    Focus(f.txtMessage(1));
    PostMessageA(f.txtMessage(1).hWnd(), WM_KEYDOWN, VK_F1, 1);  // F1: the form's topic
    Pump();
    Click(f.cmdDismiss);
  });
  SetHelpHandler(nullptr);
  ASSERT_EQ(calls.size(), 2u);
  for (const HelpCall& c : calls) {
    EXPECT_EQ(c.owner, window);
    EXPECT_EQ(c.command, static_cast<uint32_t>(HELP_CONTEXT));
    EXPECT_EQ(c.data, 8000u);
    EXPECT_EQ(c.file, qz::HelpFilePath);
  }
}

TEST_F(AdvancedDialogTest, ThePlacementIsStoredAndRestored) {
  float left = 0, top = 0;
  Open([&](frmAdvanced& f) {
    f.Move(1200, 900);
    Pump();
    left = f.Left();
    top = f.Top();
    Click(f.cmdDismiss);
  });
  char want[32];
  snprintf(want, sizeof want, "%05d%05d", static_cast<int>(left), static_cast<int>(top));
  std::string size;
  ASSERT_TRUE(ReadQorvValue("Zavad", "General\\Advanced", "WindowSize", size));
  EXPECT_EQ(size.substr(0, 10), want);
  Open([&](frmAdvanced& f) {
    EXPECT_FLOAT_EQ(f.Left(), left);
    EXPECT_FLOAT_EQ(f.Top(), top);
    Click(f.cmdDismiss);
  });
}

// ---- keys ----------------------------------------------------------------------------

// The message box has many lines, yet Enter in it presses OK, the default
// button; Ctrl+Enter starts a new line.
TEST_F(AdvancedDialogTest, EnterInTheMessageBoxPressesOkAndCtrlEnterBreaksTheLine) {
  Open([](frmAdvanced& f) {
    TextBox& box = f.txtMessage(4);
    Type(box, "Hello");
    qz::test::PostCtrlKey(box.hWnd(), VK_RETURN);
    for (char ch : std::string("World")) SendMessageA(box.hWnd(), WM_CHAR, static_cast<unsigned char>(ch), 1);
    EXPECT_EQ(box.Text(), "Hello\r\nWorld");
    EXPECT_TRUE(f.Loaded());
    qz::test::PostKey(box.hWnd(), VK_RETURN);
    EXPECT_FALSE(f.Loaded());
  });
  EXPECT_EQ(Stored("LockMessage"), "Hello\r\nWorld");
  EXPECT_EQ(Stored("Adv_TimeDelay"), "10");  // the whole section, as OK stores it
}

// A box with a spin bar emptied with Backspace and typed again: the digits
// follow the 0 the spin bar writes back.
TEST_F(AdvancedDialogTest, DigitsTypedIntoAnEmptiedBoxFollowTheWrittenBackZero) {
  Open([](frmAdvanced& f) {
    Click(f.chkThemes);  // the cycling fields take input
    const std::pair<const char*, TextBox*> boxes[] = {
        {"txtAdv(0)", &f.txtAdv(0)},         {"txtAdv(4)", &f.txtAdv(4)},         {"txtMessage(0)", &f.txtMessage(0)},
        {"txtMessage(1)", &f.txtMessage(1)}, {"txtMessage(2)", &f.txtMessage(2)}, {"txtMessage(3)", &f.txtMessage(3)},
        {"txtMessage(5)", &f.txtMessage(5)}};
    for (const auto& [name, box] : boxes) {
      SCOPED_TRACE(name);
      Type(*box, "\b33");
      EXPECT_EQ(box->Text(), "33");
      EXPECT_EQ(box->SelStart(), 2);
    }
    Click(f.cmdDismiss);
  });
}

// ---- screenshots ----------------------------------------------------------------------

TEST_F(AdvancedDialogTest, Screenshots) {
  OpenSettingsDialog();  // the cone disk takes its cone values
  Open([](frmAdvanced& f) {
    f.Move(300, 300);
    Pump();
    Shot(f, "advanced_dialog.bmp");
    Click(f.chkScreenCapture);
    Type(f.txtMessage(4), "Class will resume in X.");
    Type(f.txtMessage(6), "X");
    Type(f.txtMessage(7), "Welcome back");
    Type(f.txtHueWheel(7), "300");
    Type(f.txtHueWheel(6), "80");
    Focus(f.txtAdv(0));
    Click(f.cmdToggleThemeView);
    Shot(f, "advanced_dialog_templates.bmp");
    Click(f.cmdDismiss);
  });
}

}  // namespace
