// The template file dialog driven through the settings dialog's File menu,
// on real windows, files and registry: Save As, Save and Open; the default
// extension on a table of names; the refusals; a save that fails after the
// write probe; Cancel; the remembered folder; a screenshot.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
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
#include "settings/catalogue.h"
#include "settings/cycle_ranges.h"
#include "settings/template_file.h"
#include "settings/whole_set_transfer.h"
#include "support/factory_template.h"
#include "support/form_driving.h"
#include "support/forms_support.h"
#include "support/info_windows_support.h"
#include "support/modal_driver.h"
#include "support/template_folder.h"
#include "support/wine_support.h"

using namespace qz::forms;
using qz::dialogs::frmFileIO;
using qz::dialogs::frmProps;
using qz::test::Click;
using qz::test::MessageBoxLog;
using qz::test::Notify;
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
  // Runs File-menu item `item`.
  void FileCommand(int item) {
    HMENU file = GetSubMenu(GetMenu(props->hWnd()), 0);
    SendMessageA(props->hWnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(file, item), 0), 0);
    Pump();
  }
  // Runs File-menu item `item` with the steps acting on the template dialog.
  void Menu(int item, std::function<void(frmFileIO&)> steps) {
    ModalDriver<frmFileIO> driver(std::move(steps));
    FileCommand(item);
    EXPECT_TRUE(driver.Ran());
  }

  std::unique_ptr<frmProps> props;
  std::string folder;
  // A first opening shows the welcome window modally: it is closed at once.
  qz::test::WelcomeCloser welcome;
};

// The factory template with some values changed (each "name=old" line of
// the golden file replaced).
std::string Changed(std::vector<std::pair<std::string, std::string>> lines) {
  std::string text = qz::test::FactoryTemplateText();
  for (const auto& [from, to] : lines) {
    const auto at = text.find("\r\n" + from + "\r\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at + 2, from.size(), to);
  }
  return text;
}

// ---- save, save as and open ---------------------------------------------------------

TEST_F(TemplateDialogTest, SaveAsAndSaveWriteWhatTheTemplateWriterWrites) {
  std::string drive;
  Menu(kSaveAs, [&](frmFileIO& f) {
    char caption[128];
    GetWindowTextA(f.hWnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Enter or Select Template to Save");
    EXPECT_EQ(f.cboTypes.ListCount(), 2);
    EXPECT_EQ(f.cboTypes.List(0), "Zavad Templates (*.lig)");
    EXPECT_EQ(f.cboTypes.List(1), "All Files (*.*)");
    EXPECT_EQ(f.cboTypes.ListIndex(), 0);
    EXPECT_EQ(f.filTemp.Pattern(), "*.lig");
    EXPECT_FALSE(f.cboFilter.Visible());
    EXPECT_FLOAT_EQ(f.ScaleHeight(), f.txtFile.Top() + f.txtFile.Height() + 75);
    OpenFolder(f, folder);
    drive = f.drvTemp.Drive();
    Accept(f, "MyTheme");
  });
  const fs::path saved = dir / "MyTheme.LIG";
  EXPECT_EQ(qz::test::LineDifferences(ReadBytes(saved), qz::test::FactoryTemplateText()), "");
  EXPECT_EQ(qz::TemplatePath, (dir / "MyTheme.LIG").string());
  EXPECT_EQ(Stored("Template", "Path_Drive"), drive);
  EXPECT_EQ(Stored("Template", "Path_Dir"), folder);
  // Nothing else in the folder: the probe's scratch file is gone.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"MyTheme.LIG"});

  // File > Save writes the current template again, without a dialog.
  props->txtStars(0).SetText("420");
  {
    ModalDriver<frmFileIO> none([](frmFileIO& f) {
      ADD_FAILURE() << "Save opened the dialog";
      Click(f.cmdDismiss);
    });
    FileCommand(kSave);
  }
  EXPECT_EQ(qz::test::LineDifferences(ReadBytes(saved), Changed({{"OrbTotal=750", "OrbTotal=420"}})), "");
}

TEST_F(TemplateDialogTest, SaveWithoutACurrentTemplateAsksForAName) {
  ASSERT_EQ(qz::TemplatePath, "");
  Menu(kSave, [&](frmFileIO& f) {
    char caption[128];
    GetWindowTextA(f.hWnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Enter or Select Template to Save");
    OpenFolder(f, folder);
    Accept(f, "First");
  });
  EXPECT_EQ(qz::test::LineDifferences(ReadBytes(dir / "First.LIG"), qz::test::FactoryTemplateText()), "");
}

TEST_F(TemplateDialogTest, OpenLoadsTheTemplateIntoTheSettingsDialog) {
  WriteBytes(dir / "Mine.lig", Changed({{"OrbTotal=750", "OrbTotal=420"},
                                        {"HWC_ConeBright=100", "HWC_ConeBright=60"},
                                        {"BlendMul=96", "BlendMul=50"},
                                        {"Adv_FontName=Arial", "Adv_FontName=Courier"}}));
  WriteBytes(dir / "Other.lig", Changed({{"OrbTotal=750", "OrbTotal=333"}}));
  WriteBytes(dir / "readme.txt", "not a template");
  Menu(kOpen, [&](frmFileIO& f) {
    char caption[128];
    GetWindowTextA(f.hWnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Select Template to Open");
    OpenFolder(f, folder);
    std::vector<std::string> listed;
    for (int i = 0; i < f.filTemp.ListCount(); ++i) listed.push_back(f.filTemp.List(i));
    EXPECT_EQ(listed, (std::vector<std::string>{"Mine.lig", "Other.lig"}));
    // "All Files" lists the text file too.
    SendMessageA(f.cboTypes.hWnd(), CB_SETCURSEL, 1, 0);
    Notify(f.cboTypes, CBN_SELCHANGE);
    EXPECT_EQ(f.filTemp.ListCount(), 3);
    ClickFile(f, FileRow(f, "Mine.lig"));
    EXPECT_EQ(f.txtFile.Text(), "Mine.lig");
    Click(f.cmdOK);
  });
  EXPECT_EQ(props->txtStars(0).Text(), "420");
  EXPECT_EQ(props->txtColorProps(0).Text(), "60");
  EXPECT_EQ(props->txtBlendMult.Text(), "50");
  // Its [Advanced] values go straight to the registry.
  std::string font;
  ASSERT_TRUE(ReadQorvValue("Zavad", "Advanced", "Adv_FontName", font));
  EXPECT_EQ(font, "Courier");
  EXPECT_EQ(qz::TemplatePath, (dir / "Mine.lig").string());
  // A double-click on a file opens it in one step.
  Menu(kOpen, [&](frmFileIO& f) {
    EXPECT_EQ(f.dirTemp.Path(), folder);  // the folder last used
    ClickFile(f, FileRow(f, "Other.lig"));
    Notify(f.filTemp, LBN_DBLCLK);
    EXPECT_FALSE(f.Loaded());
  });
  EXPECT_EQ(props->txtStars(0).Text(), "333");
  EXPECT_EQ(qz::TemplatePath, (dir / "Other.lig").string());
}

// A message typed over several lines, one of them a header and one a value
// line: Save As and Open give back every stored [Advanced] value, the
// message on one line; the stored message keeps its lines until the Open.
TEST_F(TemplateDialogTest, AMessageOverSeveralLinesKeepsEveryAdvancedValue) {
  const std::string message = "Hello\r\n[x]\r\nAdv_FontSize=60";
  // Each value its own text, none of them its default.
  std::vector<std::pair<const qz::SettingDef*, std::string>> values;
  for (const qz::SettingDef& row : qz::kAdvancedGroup) {
    if (!row.inTemplate) continue;
    const std::string text = std::string(row.name) == "LockMessage" ? message : std::to_string(11 + values.size());
    values.emplace_back(&row, text);
    ASSERT_TRUE(WriteQorvValue(row.app, "Advanced", row.name, text));
  }
  ASSERT_EQ(values.size(), qz::kAdvancedTemplateCount);
  Menu(kSaveAs, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    Accept(f, "Lines");
  });
  const std::string saved = ReadBytes(dir / "Lines.LIG");
  EXPECT_NE(saved.find("\r\nLockMessage=Hello [x] Adv_FontSize=60\r\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("\r\n[x]"), std::string::npos);
  std::string stored;
  ASSERT_TRUE(ReadQorvValue("Zavad", "Advanced", "LockMessage", stored));
  EXPECT_EQ(stored, message);

  for (const auto& [row, text] : values) ASSERT_TRUE(WriteQorvValue(row->app, "Advanced", row->name, "changed"));
  Menu(kOpen, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    Accept(f, "Lines.LIG");
    EXPECT_FALSE(f.Loaded());
  });
  for (const auto& [row, text] : values) {
    const std::string expected = text == message ? "Hello [x] Adv_FontSize=60" : text;
    std::string back;
    EXPECT_TRUE(ReadQorvValue(row->app, "Advanced", row->name, back)) << row->name;
    EXPECT_EQ(back, expected) << row->name;
  }
}

TEST_F(TemplateDialogTest, TheDefaultExtensionRule) {
  fs::create_directories(dir / "Themes.v2");
  struct Case {
    const char* subfolder;
    const char* typed;
    const char* path;    // TemplatePath, relative to the test folder
    const char* onDisk;  // the file written
  } cases[] = {
      {"", "MyTheme", "MyTheme.LIG", "MyTheme.LIG"},
      {"", "Other.lig", "Other.lig", "Other.lig"},
      {"", "My.Theme", "My.Theme", "My.Theme"},
      // A dot in the folder's name does not count: the name gets its extension.
      {"Themes.v2", "MyTheme", "Themes.v2\\MyTheme.LIG", "Themes.v2\\MyTheme.LIG"},
      {"Themes.v2", "My.Theme", "Themes.v2\\My.Theme", "Themes.v2\\My.Theme"},
      // A trailing dot is a dot: no extension; the file system drops the dot.
      {"", "Dotted.", "Dotted.", "Dotted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Menu(kSaveAs, [&](frmFileIO& f) {
      OpenFolder(f, *c.subfolder ? (dir / c.subfolder).string() : folder);
      Accept(f, c.typed);
      EXPECT_FALSE(f.Loaded());
    });
    EXPECT_EQ(qz::TemplatePath, folder + "\\" + c.path);
    EXPECT_EQ(qz::test::LineDifferences(ReadBytes(dir / c.onDisk), qz::test::FactoryTemplateText()), "");
  }
}

// A template saved as MyTheme in a folder with a dot in its name is listed
// under "*.lig" when the dialog opens there again, and opens.
TEST_F(TemplateDialogTest, ATemplateSavedInADottedFolderIsListed) {
  const fs::path themes = dir / "My.Themes";
  fs::create_directories(themes);
  Menu(kSaveAs, [&](frmFileIO& f) {
    OpenFolder(f, themes.string());
    Accept(f, "MyTheme");
  });
  EXPECT_TRUE(fs::exists(themes / "MyTheme.LIG"));
  Menu(kOpen, [&](frmFileIO& f) {
    EXPECT_EQ(f.dirTemp.Path(), themes.string());  // the folder last used
    EXPECT_EQ(f.filTemp.Pattern(), "*.lig");
    ASSERT_EQ(f.filTemp.ListCount(), 1);
    ClickFile(f, FileRow(f, "MyTheme.LIG"));
    EXPECT_EQ(f.txtFile.Text(), "MyTheme.LIG");
    f.Move(300, 300);
    EXPECT_NE(qz::test::SaveWindowShot(f.hWnd(), "template_dialog_dotted_folder.bmp"), "");
    Click(f.cmdOK);
    EXPECT_FALSE(f.Loaded());
  });
  EXPECT_EQ(qz::TemplatePath, (themes / "MyTheme.LIG").string());
}

// ---- refusals ---------------------------------------------------------------------------

// A folder this process cannot create files in, or "" when there is none.
std::string UnwritableFolder() {
  for (const char* candidate : {"Z:\\sys\\kernel", "Z:\\sys", "Z:\\proc"}) {
    const std::string probe = std::string(candidate) + "\\qz_probe";
    HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      DeleteFileA(probe.c_str());
      continue;
    }
    if (GetFileAttributesA(candidate) != INVALID_FILE_ATTRIBUTES) return candidate;
  }
  return "";
}

TEST_F(TemplateDialogTest, RefusalsKeepTheDialogOpen) {
  WriteBytes(dir / "Mine.lig", qz::test::FactoryTemplateText());
  fs::create_directories(dir / "Sub");
  const std::string unwritable = UnwritableFolder();
  MessageBoxLog boxes;
  auto expectRefused = [&](frmFileIO& f, const char* text) {
    ASSERT_FALSE(boxes.calls.empty());
    EXPECT_EQ(boxes.calls.back().prompt, text);
    EXPECT_EQ(boxes.calls.back().title, "QORV Zavad");
    EXPECT_EQ(boxes.calls.back().flags, vbOKOnly + vbInformation);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(GetFocus(), f.txtFile.hWnd());
    boxes.calls.clear();
  };
  Menu(kOpen, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    for (const char* name : {"", "   ", "nothere.lig", "Sub", "*.lig", "Mine?.lig"}) {
      SCOPED_TRACE(name);
      Accept(f, name);
      expectRefused(f, qz::dialogs::kSelectExistingFileText);
    }
    Click(f.cmdDismiss);
  });
  EXPECT_EQ(qz::TemplatePath, "");
  WriteBytes(dir / "Keep.LIG0", "someone's file");
  Menu(kSaveAs, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    for (const char* name : {"", "   "}) {
      Accept(f, name);
      expectRefused(f, qz::dialogs::kEnterFileNameText);
    }
    Accept(f, "Bad|Name");
    expectRefused(f, qz::dialogs::kEnterValidPathText);
    if (!unwritable.empty()) {
      OpenFolder(f, unwritable);
      Accept(f, "MyTheme");
      expectRefused(f, qz::dialogs::kEnterValidPathText);
      EXPECT_EQ(GetFileAttributesA((unwritable + "\\MyTheme0").c_str()), INVALID_FILE_ATTRIBUTES);
      OpenFolder(f, folder);
    } else {
      ADD_FAILURE() << "no folder here refuses new files";
    }
    // The scratch name of Keep.LIG is taken: that file is left alone.
    Accept(f, "Keep.LIG");
    EXPECT_FALSE(f.Loaded());
  });
  EXPECT_TRUE(boxes.calls.empty());
  EXPECT_EQ(ReadBytes(dir / "Keep.LIG0"), "someone's file");
  EXPECT_EQ(qz::test::LineDifferences(ReadBytes(dir / "Keep.LIG"), qz::test::FactoryTemplateText()), "");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Keep.LIG", "Keep.LIG0", "Mine.lig", "Sub"}));
}

// ---- a file that holds no template ---------------------------------------------------------

// The settings dialog's working copy: every field of the display, hue and
// effect groups, the theme-cycling box and the cycle ranges.
std::map<std::string, std::string> Fields(frmProps& f) {
  qz::dialogs::PropsWorkingCopy copy(f);
  std::map<std::string, std::string> out;
  for (const qz::SettingGroup* g : {&qz::kDirectXGroup, &qz::kGenColorGroup, &qz::kZavadGroup}) {
    for (const qz::SettingDef& row : *g)
      out[row.name] = qz::IsTextControl(row.control) ? copy.Text(row.control, row.controlIndex)
                                                     : std::to_string(copy.Number(row.control));
  }
  out["chkCycleThemes"] = std::to_string(copy.Number(qz::WorkingCopy::ChkCycleThemes));
  for (int s = 0; s < 12; ++s)
    out["cycle " + std::to_string(s)] = std::to_string(qz::PropCycleMin[s]) + " " + std::to_string(qz::PropCycleMax[s]) +
                                        " " + std::to_string(qz::PropCycleFra[s]);
  return out;
}

// Stored [Advanced] values other than their defaults, as a user's own.
const std::pair<const char*, const char*> kUsersAdvanced[] = {
    {"FocalLength", "2"},   {"Adv_FontSize", "20"}, {"Adv_TimeDelay", "20"},
    {"LockMessage", "Back at noon"}, {"Adv_ZaviCycle", "0"}, {"Adv_ScreenCapt", "1"},
};

void PrintAdvanced(const std::string& when) {
  std::printf("[Advanced] %s:", when.c_str());
  for (const auto& [name, value] : kUsersAdvanced) std::printf(" %s=\"%s\"", name, Stored("Advanced", name).c_str());
  std::printf("\n");
}

// Once a message box of this process shows: a shot of the screen under
// the name g_boxShotName, then OK. g_boxShot: the shot's path.
std::string g_boxShotName, g_boxShot;
VOID CALLBACK ShootAndCloseTheBox(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = FindWindowA("#32770", "QORV Zavad");
  if (!box || !IsWindowVisible(box)) return;
  KillTimer(nullptr, id);
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  g_boxShot = qz::test::SaveWindowShot(GetDesktopWindow(), g_boxShotName, false);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Runs action with the real message box it shows shot and closed; the
// real boxes stay on after it.
void ShootTheBoxOf(const std::string& name, const std::function<void()>& action) {
  SetMsgBoxHandler(nullptr);
  g_boxShotName = name;
  g_boxShot.clear();
  SetTimer(nullptr, 0, 50, ShootAndCloseTheBox);
  action();
  EXPECT_NE(g_boxShot, "") << name;
}

// Open on an empty file and on a binary file, as "All Files" lists them:
// the message names the file, the dialog stays open with the focus in the
// name box, and nothing has changed: the stored values, the settings
// dialog's fields and cycle ranges, TemplatePath; nor after Cancel in the
// template dialog and then in the settings dialog.
TEST_F(TemplateDialogTest, AFileThatHoldsNoTemplateIsRefusedAndChangesNothing) {
  for (const auto& [name, value] : kUsersAdvanced) ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", name, value));
  props->txtStars(0).SetText("420");
  props->txtColorProps(0).SetText("60");
  props->chkCycleThemes.SetValue(0);
  WriteBytes(dir / "empty.lig", "");
  WriteBytes(dir / "random.bin", qz::test::RandomBytes(4096));
  // A template saved in UTF-16 ("Unicode") with its byte-order mark.
  WriteBytes(dir / "unicode.lig", qz::test::Utf16Le("\r\n[Advanced]\r\nFocalLength=4\r\n\r\n[Zavad]\r\nOrbTotal=900\r\n"));
  qz::TemplatePath = "C:\\earlier.lig";
  const auto stored = SnapshotQorvRegistry();
  const auto fields = Fields(*props);
  PrintAdvanced("before");
  Menu(kOpen, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    SendMessageA(f.cboTypes.hWnd(), CB_SETCURSEL, 1, 0);  // "All Files (*.*)"
    Notify(f.cboTypes, CBN_SELCHANGE);
    {
      MessageBoxLog boxes;
      for (const char* name : {"empty.lig", "random.bin", "unicode.lig"}) {
        SCOPED_TRACE(name);
        ClickFile(f, FileRow(f, name));
        Click(f.cmdOK);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].prompt, "This file is not a QORV Zavad template.\r\n\r\n" + folder + "\\" + name);
        EXPECT_EQ(boxes.calls[0].title, "QORV Zavad");
        EXPECT_EQ(boxes.calls[0].flags, vbOKOnly + vbInformation);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(GetFocus(), f.txtFile.hWnd());
        EXPECT_EQ(qz::TemplatePath, "C:\\earlier.lig");
        EXPECT_EQ(Fields(*props), fields);
        EXPECT_EQ(qz::test::DiffNames(stored, SnapshotQorvRegistry()), "");
        PrintAdvanced("after opening " + std::string(name));
        std::printf("message: %s\n", boxes.calls[0].prompt.c_str());
        boxes.calls.clear();
      }
    }
    // The real box over the template dialog, for looking at.
    f.Move(300, 300);
    ShootTheBoxOf("template_dialog_not_a_template.bmp", [&] { Click(f.cmdOK); });
    EXPECT_TRUE(f.Loaded());
    Click(f.cmdDismiss);
  });
  EXPECT_EQ(qz::TemplatePath, "C:\\earlier.lig");
  EXPECT_EQ(Fields(*props), fields);
  Click(props->cmdDismiss);
  EXPECT_FALSE(props->Loaded());
  PrintAdvanced("after Cancel");
  for (const auto& [name, value] : kUsersAdvanced) EXPECT_EQ(Stored("Advanced", name), value) << name;
  // Only the two windows' placements.
  EXPECT_EQ(qz::test::DiffNames(stored, SnapshotQorvRegistry()),
            "Zavad\\General\\Main\\WindowSize Zavad\\General\\Main\\WindowState "
            "Zavad\\General\\Template\\WindowSize Zavad\\General\\Template\\WindowState");
}

// The control: a file holding only [Advanced] with one value is a template,
// and opens as before: that value stored, the other values their defaults.
TEST_F(TemplateDialogTest, AFileWithOneTemplateSectionOpensAsBefore) {
  for (const auto& [name, value] : kUsersAdvanced) ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", name, value));
  props->txtStars(0).SetText("420");
  WriteBytes(dir / "Partial.lig", "\r\n[Advanced]\r\nFocalLength=3\r\n");
  MessageBoxLog boxes;
  Menu(kOpen, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    Accept(f, "Partial.lig");
    EXPECT_FALSE(f.Loaded());
  });
  EXPECT_TRUE(boxes.calls.empty());
  EXPECT_EQ(qz::TemplatePath, (dir / "Partial.lig").string());
  PrintAdvanced("after opening Partial.lig");
  EXPECT_EQ(Stored("Advanced", "FocalLength"), "3");
  for (const char* name : {"Adv_FontSize", "Adv_TimeDelay", "LockMessage", "Adv_ZaviCycle", "Adv_ScreenCapt"})
    EXPECT_EQ(Stored("Advanced", name), qz::kAdvancedGroup.Find(name)->defaultText) << name;
  EXPECT_EQ(props->txtStars(0).Text(), "750");
}

// ---- line ends -------------------------------------------------------------------------------

// Every stored [Advanced] value a template carries, by name.
std::map<std::string, std::string> StoredAdvanced() {
  std::map<std::string, std::string> out;
  for (const qz::SettingDef& row : qz::kAdvancedGroup) {
    std::string v;
    if (row.inTemplate) out[row.name] = ReadQorvValue(row.app, "Advanced", row.name, v) ? v : "<missing>";
  }
  return out;
}

const std::string kUtf8Mark = "\xEF\xBB\xBF";

// A user's own [Advanced] values before an open.
const std::pair<const char*, const char*> kUsersOwn[] = {
    {"FocalLength", "1.5"}, {"Adv_FontSize", "20"}, {"Adv_TimeDelay", "20"}};

// A template the program saved, its line ends turned to LF alone or CR
// alone or converted twice, or with a UTF-8 byte-order mark in front (as
// editors, scripts, version control and mail may leave it), opens as its
// CR LF original does: the same stored [Advanced] values and the same
// fields. A file written by hand in any of those ways applies its own
// values, every section of it.
TEST_F(TemplateDialogTest, ATemplateOfOtherToolsOpensAsItsCrLfOriginal) {
  // Every [Advanced] value stored, none of them its default.
  int n = 0;
  for (const qz::SettingDef& row : qz::kAdvancedGroup) {
    if (row.inTemplate) {
      ASSERT_TRUE(WriteQorvValue(row.app, "Advanced", row.name, std::to_string(11 + n++)));
    }
  }
  for (const auto& [name, value] : kUsersAdvanced) ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", name, value));
  props->txtStars(0).SetText("420");
  props->txtColorProps(0).SetText("60");
  Menu(kSaveAs, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    Accept(f, "Mine");
  });
  const std::string mine = ReadBytes(dir / "Mine.LIG");
  const auto saved = StoredAdvanced();
  const auto fields = Fields(*props);

  // Each open starts over the user's own values (every other [Advanced]
  // value "9"), so that only the file can bring the saved ones back.
  auto open = [&](const char* name) {
    for (const qz::SettingDef& row : qz::kAdvancedGroup) {
      if (row.inTemplate) {
        ASSERT_TRUE(WriteQorvValue(row.app, "Advanced", row.name, "9"));
      }
    }
    for (const auto& [own, value] : kUsersOwn) ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", own, value));
    props->txtStars(0).SetText("100");
    props->txtColorProps(0).SetText("100");
    MessageBoxLog boxes;
    Menu(kOpen, [&](frmFileIO& f) {
      OpenFolder(f, folder);
      Accept(f, name);
      EXPECT_FALSE(f.Loaded());
    });
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(qz::TemplatePath, (dir / name).string());
    PrintAdvanced("after opening " + std::string(name));
  };
  open("Mine.LIG");
  const auto fromCrLf = StoredAdvanced();
  const auto fieldsFromCrLf = Fields(*props);
  EXPECT_EQ(fromCrLf, saved);
  EXPECT_EQ(fieldsFromCrLf, fields);

  const struct {
    const char* name;
    std::string text;
  } conversions[] = {
      {"MineLF.lig", qz::test::WithLineEnds(mine, "\n")},
      {"MineCR.lig", qz::test::WithLineEnds(mine, "\r")},
      {"MineCRCRLF.lig", qz::test::WithLineEnds(mine, "\r\r\n")},
      {"MineMark.lig", kUtf8Mark + mine},
  };
  for (const auto& c : conversions) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir / c.name, c.text);
    open(c.name);
    EXPECT_EQ(StoredAdvanced(), fromCrLf);
    EXPECT_EQ(Fields(*props), fieldsFromCrLf);
  }

  // Written by hand: the values the file holds, the defaults for the rest.
  const struct {
    const char* name;
    std::string text;
    const char *focal, *size, *delay, *stars;  // stars: the orb total shown after
  } hand[] = {
      {"Hand.lig", "[Advanced]\nFocalLength=6\nAdv_FontSize=33\nAdv_TimeDelay=33\n", "6", "33", "33", "750"},
      {"HandCR.lig", "[Advanced]\rFocalLength=6\rAdv_FontSize=33\rAdv_TimeDelay=33\r", "6", "33", "33", "750"},
      {"HandMark.lig", kUtf8Mark + "[Advanced]\r\nFocalLength=4\r\nAdv_FontSize=31\r\nAdv_TimeDelay=31\r\n", "4", "31",
       "31", "750"},
      {"HandMarkZavad.lig",
       kUtf8Mark + "[Advanced]\r\nFocalLength=10\r\nAdv_FontSize=37\r\nAdv_TimeDelay=37\r\n\r\n[Zavad]\r\nOrbTotal=900\r\n",
       "10", "37", "37", "900"},
      {"HandCRCRLF.lig", "[Advanced]\r\r\nFocalLength=8\r\r\nAdv_FontSize=35\r\r\nAdv_TimeDelay=35\r\r\n", "8", "35", "35",
       "750"},
  };
  for (const auto& h : hand) {
    SCOPED_TRACE(h.name);
    WriteBytes(dir / h.name, h.text);
    open(h.name);
    EXPECT_EQ(Stored("Advanced", "FocalLength"), h.focal);
    EXPECT_EQ(Stored("Advanced", "Adv_FontSize"), h.size);
    EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), h.delay);
    EXPECT_EQ(Stored("Advanced", "LockMessage"), qz::kAdvancedGroup.Find("LockMessage")->defaultText);
    EXPECT_EQ(props->txtStars(0).Text(), h.stars);
  }
}

// ---- a save that fails after the probe ---------------------------------------------------

// Holds a file open without sharing: it cannot be replaced while it lives.
struct FileLock {
  explicit FileLock(const fs::path& p)
      : h(CreateFileA(p.string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~FileLock() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  HANDLE h;
};

TEST_F(TemplateDialogTest, ASaveThatFailsAfterTheProbeIsReportedAndLeavesTheOldFile) {
  const fs::path target = dir / "Locked.LIG";
  WriteBytes(target, "old template");
  qz::TemplatePath = "C:\\earlier.lig";
  MessageBoxLog boxes;
  std::string returned = "<not returned>";
  {
    FileLock lock(target);
    ASSERT_NE(lock.h, INVALID_HANDLE_VALUE);
    ModalDriver<frmFileIO> driver([&](frmFileIO& f) {
      OpenFolder(f, folder);
      Accept(f, "Locked");  // the probe passes: the folder takes new files
      ASSERT_EQ(boxes.calls.size(), 1u);
      EXPECT_EQ(boxes.calls[0].prompt, qz::dialogs::TemplateNotSavedText(target.string()));
      EXPECT_EQ(boxes.calls[0].title, "QORV Zavad");
      EXPECT_EQ(boxes.calls[0].flags, vbOKOnly + vbExclamation);
      EXPECT_TRUE(f.Loaded());  // the user may choose another name
      EXPECT_EQ(GetFocus(), f.txtFile.hWnd());
      EXPECT_EQ(qz::TemplatePath, "C:\\earlier.lig");
      Click(f.cmdDismiss);
    });
    returned = qz::dialogs::ShowTemplateFileDialog(false, true, "Enter or Select Template to Save",
                                                   qz::TemplateFileFilter, qz::TemplateDefaultExt);
    EXPECT_TRUE(driver.Ran());
  }
  EXPECT_EQ(returned, "");
  EXPECT_EQ(ReadBytes(target), "old template");
  EXPECT_EQ(qz::TemplatePath, "C:\\earlier.lig");
  EXPECT_EQ(Stored("Template", "Path_Dir"), "<missing>");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Locked.LIG"});

  // The new text cannot be written at all (as on a full disk): folders
  // stand at every scratch name where the writer would put the text before
  // it replaces the old file.
  WriteBytes(dir / "Full.LIG", "old template");
  std::vector<fs::path> scratch;
  for (int n = 0; n < qz::kScratchNameCount; ++n)
    scratch.push_back(dir / ("Full.LIG.~tmp" + (n ? "~" + std::to_string(n) : std::string())));
  for (const fs::path& p : scratch) fs::create_directories(p);
  boxes.calls.clear();
  Menu(kSaveAs, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    Accept(f, "Full.LIG");
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt, qz::dialogs::TemplateNotSavedText((dir / "Full.LIG").string()));
    EXPECT_TRUE(f.Loaded());
    Click(f.cmdDismiss);
  });
  EXPECT_EQ(ReadBytes(dir / "Full.LIG"), "old template");
  EXPECT_EQ(qz::TemplatePath, "C:\\earlier.lig");
  for (const fs::path& p : scratch) {
    EXPECT_TRUE(fs::is_empty(p)) << p;
    fs::remove_all(p);
  }
  fs::remove(dir / "Full.LIG");

  // File > Save onto the locked current template: reported the same way.
  boxes.calls.clear();
  qz::TemplatePath = target.string();
  {
    FileLock lock(target);
    FileCommand(kSave);
  }
  ASSERT_EQ(boxes.calls.size(), 1u);
  EXPECT_EQ(boxes.calls[0].prompt, qz::dialogs::TemplateNotSavedText(target.string()));
  EXPECT_EQ(ReadBytes(target), "old template");
  // Unlocked, the same Save goes through.
  FileCommand(kSave);
  EXPECT_EQ(boxes.calls.size(), 1u);
  EXPECT_EQ(qz::test::LineDifferences(ReadBytes(target), qz::test::FactoryTemplateText()), "");
}

// A read-only template is never replaced, whatever the system's move would
// do with it: Save As and File > Save onto it fail with the save's
// message, and the file stays byte for byte as it was, still read-only.
TEST_F(TemplateDialogTest, AReadOnlyTemplateIsNeverReplaced) {
  const fs::path target = dir / "Kept.LIG";
  const std::string path = target.string();
  WriteBytes(target, "old template");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  MessageBoxLog boxes;
  auto expectNotSaved = [&] {
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt, qz::dialogs::TemplateNotSavedText(path));
    EXPECT_EQ(boxes.calls[0].flags, vbOKOnly + vbExclamation);
    std::printf("message: %s\n", boxes.calls[0].prompt.c_str());
    boxes.calls.clear();
  };
  Menu(kSaveAs, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    Accept(f, "Kept.LIG");
    expectNotSaved();
    EXPECT_TRUE(f.Loaded());
    Click(f.cmdDismiss);
  });
  EXPECT_EQ(qz::TemplatePath, "");
  qz::TemplatePath = path;
  FileCommand(kSave);
  expectNotSaved();
  // The real box, for looking at.
  ShootTheBoxOf("template_dialog_read_only.bmp", [&] { FileCommand(kSave); });
  EXPECT_EQ(ReadBytes(target), "old template");
  EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Kept.LIG"});
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

// ---- cancel, close and the remembered folder -----------------------------------------------

TEST_F(TemplateDialogTest, CancelAndTheCloseBoxChangeNothingButThePlacement) {
  WriteBytes(dir / "Mine.lig", Changed({{"OrbTotal=750", "OrbTotal=420"}}));
  qz::TemplatePath = "C:\\earlier.lig";
  const auto before = SnapshotQorvRegistry();
  for (bool closeBox : {false, true}) {
    ModalDriver<frmFileIO> driver([&](frmFileIO& f) {
      OpenFolder(f, folder);
      ClickFile(f, FileRow(f, "Mine.lig"));
      if (closeBox) PostMessageA(f.hWnd(), WM_CLOSE, 0, 0);
      else PostMessageA(f.txtFile.hWnd(), WM_KEYDOWN, VK_ESCAPE, 1);  // Esc: Cancel
      Pump();
      EXPECT_FALSE(f.Loaded());
    });
    EXPECT_EQ(qz::dialogs::ShowTemplateFileDialog(true, true, "Select Template to Open", qz::TemplateFileFilter,
                                                  qz::TemplateDefaultExt),
              "");
    EXPECT_TRUE(driver.Ran());
  }
  EXPECT_EQ(qz::TemplatePath, "C:\\earlier.lig");
  EXPECT_EQ(props->txtStars(0).Text(), "750");
  EXPECT_EQ(qz::test::DiffNames(before, SnapshotQorvRegistry()),
            "Zavad\\General\\Template\\WindowSize Zavad\\General\\Template\\WindowState");
}

TEST_F(TemplateDialogTest, AcceptedReturnsTheNameAndAFolderThatIsGoneIsSkipped) {
  const fs::path sub = dir / "Gone Soon";
  fs::create_directories(sub);
  WriteBytes(sub / "Mine.lig", qz::test::FactoryTemplateText());
  ModalDriver<frmFileIO> driver([&](frmFileIO& f) {
    OpenFolder(f, sub.string());
    Accept(f, "Mine.lig");
  });
  // Without acting on acceptance the dialog only chooses.
  EXPECT_EQ(qz::dialogs::ShowTemplateFileDialog(true, false, "Pick", qz::TemplateFileFilter, qz::TemplateDefaultExt),
            (sub / "Mine.lig").string());
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(props->txtStars(0).Text(), "750");  // nothing loaded
  EXPECT_EQ(qz::TemplatePath, (sub / "Mine.lig").string());
  EXPECT_EQ(Stored("Template", "Path_Dir"), sub.string());
  fs::remove_all(sub);
  ModalDriver<frmFileIO> again([&](frmFileIO& f) {
    EXPECT_TRUE(f.dirTemp.Path().size() > 0);
    EXPECT_NE(f.dirTemp.Path(), sub.string());  // the start-up folder instead
    Click(f.cmdDismiss);
  });
  EXPECT_EQ(qz::dialogs::ShowTemplateFileDialog(true, true, "Select Template to Open", qz::TemplateFileFilter,
                                                qz::TemplateDefaultExt),
            "");
  EXPECT_TRUE(again.Ran());
}

// ---- keys ---------------------------------------------------------------------------

// Enter while the drive list is open picks the drive and closes the list;
// it does not press OK. The name box is empty, so that an OK pressed by
// mistake shows as its refusal and writes nothing.
TEST_F(TemplateDialogTest, EnterInTheOpenDriveListChangesTheDriveAndKeepsTheDialogOpen) {
  MessageBoxLog boxes;
  const auto before = SnapshotQorvRegistry();
  Menu(kSaveAs, [&](frmFileIO& f) {
    OpenFolder(f, folder);
    ASSERT_GE(f.drvTemp.ListCount(), 2) << "two drives are needed";
    f.txtFile.SetText("");
    const int32_t start = f.drvTemp.ListIndex();
    const std::string startDrive = f.drvTemp.Drive();
    ::SetFocus(f.drvTemp.hWnd());
    SendMessageA(f.drvTemp.hWnd(), CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    ASSERT_TRUE(SendMessageA(f.drvTemp.hWnd(), CB_GETDROPPEDSTATE, 0, 0));
    qz::test::PostKey(f.drvTemp.hWnd(), start + 1 < f.drvTemp.ListCount() ? VK_DOWN : VK_UP);
    qz::test::PostKey(f.drvTemp.hWnd(), VK_RETURN);
    ASSERT_TRUE(f.Loaded());
    EXPECT_FALSE(SendMessageA(f.drvTemp.hWnd(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_NE(f.drvTemp.Drive(), startDrive);
    // The folder list went over to the chosen drive.
    EXPECT_EQ(std::tolower(static_cast<unsigned char>(f.dirTemp.Path()[0])), f.drvTemp.Drive()[0]);
    EXPECT_FALSE(f.Accepted());
    Click(f.cmdDismiss);
  });
  EXPECT_TRUE(boxes.calls.empty()) << boxes.calls.front().prompt;
  EXPECT_EQ(qz::TemplatePath, "");
  EXPECT_EQ(qz::test::DiffNames(before, SnapshotQorvRegistry()),
            "Zavad\\General\\Template\\WindowSize Zavad\\General\\Template\\WindowState");
}

TEST_F(TemplateDialogTest, HelpOpensTheTemplateTopic) {
  std::vector<HelpCall> calls;
  SetHelpHandler([&](const HelpCall& c) { calls.push_back(c); });
  HWND window = nullptr;
  Menu(kOpen, [&](frmFileIO& f) {
    window = f.hWnd();
    Click(f.cmdHelp);
    Click(f.cmdDismiss);
  });
  SetHelpHandler(nullptr);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].owner, window);
  EXPECT_EQ(calls[0].command, static_cast<uint32_t>(HELP_CONTEXT));
  EXPECT_EQ(calls[0].data, 500u);
}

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
    EXPECT_NE(qz::test::SaveWindowShot(f.hWnd(), "template_dialog.bmp"), "");
    Click(f.cmdDismiss);
  });
}

}  // namespace
