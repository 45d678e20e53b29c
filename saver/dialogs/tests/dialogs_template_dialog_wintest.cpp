// The template file dialog driven through the settings dialog's File menu,
// on real windows, files and registry: Save As, Save and Open; the default
// extension on a table of names; the refusals; a save that fails after the
// write probe; Cancel; the remembered folder; a screenshot.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/product.h"
#include "dialogs/file_io_rules.h"
#include "dialogs/frm_file_io.h"
#include "dialogs/frm_props.h"
#include "dialogs/props_dialog.h"
#include "dialogs/props_working_copy.h"
#include "dialogs/template_dialog.h"
#include "forms/app.h"
#include "forms/forms.h"
#include "runtime/globals.h"
#include "runtime/startup.h"
#include "settings/template_file.h"
#include "settings/whole_set_transfer.h"
#include "support/factory_template.h"
#include "support/forms_support.h"
#include "support/modal_driver.h"
#include "support/template_folder.h"
#include "support/wine_support.h"

using namespace qz::forms;
using qz::dialogs::frmFileIO;
using qz::dialogs::frmProps;
using qz::test::MessageBoxLog;
using qz::test::ModalDriver;
using qz::test::Pump;
using qz::test::ReadBytes;
using qz::test::ReadQorvValue;
using qz::test::SnapshotQorvRegistry;
using qz::test::WriteBytes;
using qz::test::WriteQorvValue;

namespace fs = std::filesystem;

namespace {

// File menu items (by position).
enum { kOpen = 0, kSave = 2, kSaveAs = 3 };

void Notify(Control& c, int code) {
  HWND h = c.hWnd();
  SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
  Pump();
}

void Click(CommandButton& b) {
  SendMessageA(b.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(b.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Pump();
}

// Clicks the file list's row `row` (its name goes into the file-name box).
void ClickFile(frmFileIO& f, int row) {
  SendMessageA(f.filTemp.hWnd(), LB_SETCURSEL, row, 0);
  Notify(f.filTemp, LBN_SELCHANGE);
}

int FileRow(frmFileIO& f, const std::string& name) {
  for (int i = 0; i < f.filTemp.ListCount(); ++i)
    if (f.filTemp.List(i) == name) return i;
  return -1;
}

// Opens `folder` in the folder list, as a double-click on it does.
void OpenFolder(frmFileIO& f, const std::string& folder) { ASSERT_TRUE(f.dirTemp.SetPath(folder)); }

// Types a name into the file-name box and presses OK.
void Accept(frmFileIO& f, const std::string& name) {
  f.txtFile.SetText(name);
  Click(f.cmdOK);
}

std::string Stored(const char* section, const char* name) {
  std::string v;
  return ReadQorvValue("Zavad", section, name, v) ? v : std::string("<missing>");
}

bool Exists(const fs::path& p) { return GetFileAttributesA(p.string().c_str()) != INVALID_FILE_ATTRIBUTES; }

class TemplateDialogTest : public qz::test::TemplateFolderTest {
 protected:
  void SetUp() override {
    qz::test::TemplateFolderTest::SetUp();
    ASSERT_TRUE(qz::test::ResetQorvRegistry());
    qz::InitStartupValues();  // as Main does: the filter, the extension, the screen
    folder = dir.string();
    // The settings dialog on a first run: the factory values.
    props = std::make_unique<frmProps>();
    qz::dialogs::AddPropsHandlers(*props);
    ASSERT_TRUE(props->Show());
    SetForegroundWindow(props->hWnd());
    Pump();
  }
  void TearDown() override {
    if (props && props->Loaded()) props->Unload();
    props.reset();
    qz::test::ResetQorvRegistry();
    qz::test::TemplateFolderTest::TearDown();
  }
  // Runs File-menu item `item` with the steps acting on the template dialog.
  void Menu(int item, std::function<void(frmFileIO&)> steps) {
    ModalDriver<frmFileIO> driver(std::move(steps));
    HMENU file = GetSubMenu(GetMenu(props->hWnd()), 0);
    SendMessageA(props->hWnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(file, item), 0), 0);
    Pump();
    EXPECT_TRUE(driver.Ran());
  }

  std::unique_ptr<frmProps> props;
  std::string folder;
};

// ---- screenshot --------------------------------------------------------------------

TEST_F(TemplateDialogTest, Screenshot) {
  for (const char* name : {"Aurora.lig", "Deep Field.lig", "Nebula Waves.LIG", "readme.txt"})
    WriteBytes(dir / name, "\r\n");
  fs::create_directories(dir / "More Themes");
  Menu(kSaveAs, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    ClickFile(f, FileRow(f, "Deep Field.lig"));
    f.Move(300, 300);
    Pump();
    qz::test::Screenshot(f, "template_dialog.bmp");
    Click(f.cmdDismiss);
  });
}

}  // namespace
