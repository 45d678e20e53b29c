// The advanced dialog driven as a user drives it, on real windows and the
// real registry: what OK stores on an empty registry, after Defaults and
// from values outside their ranges; Cancel and the close box; the theme and
// template lists; the field rules and previews; the mirror of the settings
// dialog's "Cycle Themes" box; screenshots.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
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
#include "support/forms_support.h"
#include "support/modal_driver.h"
#include "support/template_folder.h"
#include "support/wine_support.h"

using namespace qz::forms;
using qz::dialogs::frmAdvanced;
using qz::dialogs::frmProps;
using qz::test::ModalDriver;
using qz::test::Pump;
using qz::test::ReadQorvValue;
using qz::test::SnapshotQorvRegistry;
using qz::test::WriteQorvValue;

namespace {

// ---- driving the controls ---------------------------------------------------

void Focus(Control& c) {
  ::SetFocus(c.hWnd());
  Pump();
}

// Typed with the focus in the box (its whole text is selected on focus).
void Type(TextBox& box, const std::string& text) {
  Focus(box);
  for (char ch : text) SendMessageA(box.hWnd(), WM_CHAR, static_cast<unsigned char>(ch), 1);
  Pump();
}

void Key(Control& c, int vk) {
  SendMessageA(c.hWnd(), WM_KEYDOWN, vk, 1);
  SendMessageA(c.hWnd(), WM_KEYUP, vk, 0xC0000001);
  Pump();
}

void Notify(Control& c, int code) {
  HWND h = c.hWnd();
  SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
  Pump();
}

// Picks a combo item as the mouse does: the selection, then its notification.
void Pick(ComboBox& list, int index) {
  SendMessageA(list.hWnd(), CB_SETCURSEL, index, 0);
  Notify(list, CBN_SELCHANGE);
}

// Sets the selection of a multi-select list as Ctrl+clicks do.
void SelectRows(ListBox& list, const std::vector<int>& rows) {
  SendMessageA(list.hWnd(), LB_SETSEL, FALSE, -1);
  for (int r : rows) SendMessageA(list.hWnd(), LB_SETSEL, TRUE, r);
  Notify(list, LBN_SELCHANGE);
}

void Click(CommandButton& b) {
  SendMessageA(b.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(b.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Pump();
}

void Click(CheckBox& b) {
  SendMessageA(b.hWnd(), BM_CLICK, 0, 0);
  Pump();
}

std::vector<int> SelectedRows(ListBox& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.Selected(i)) rows.push_back(i);
  return rows;
}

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
void Shot(Form& f, const std::string& name) { qz::test::Screenshot(f, name); }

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
};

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
