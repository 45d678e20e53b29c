// The diagnostics window on real windows and the real registry: the facts of
// this machine, the two readings of "1.25" on a point and a comma locale,
// the registry write test with a writable and a read-only key, the mailed
// report handed to the shell, the help topic, and the system-information
// tool found under a key a normal user may only read and started by its
// quoted path (never a program planted where the blanks of the path would
// lead an unquoted command line); a screenshot.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/screen_metrics.h"
#include "forms/forms.h"
#include "info/diagnostics.h"
#include "info/frm_system_diag.h"
#include "info/help_commands.h"
#include "info/mail_links.h"
#include "info/text_code_page.h"
#include "info/web_page.h"
#include "runtime/startup.h"
#include "support/forms_support.h"
#include "support/info_windows_support.h"
#include "support/wine_support.h"

using namespace qz::forms;
using qz::info::frmSystemDiag;

namespace {

// Machine key holding the tool's full path. Tests write it, and TearDown deletes its PATH value.
constexpr const char* kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

// Returns "<missing>" when the value cannot be read, so an absent value and an empty one differ in
// the assertions.
std::string Stored(const char* section, const char* name) {
  std::string v;
  return qz::test::ReadQorvValue("Zavad", section, name, v) ? v : "<missing>";
}

// Opens with KEY_SET_VALUE alone, so it silently does nothing while writing is denied. TearDown
// therefore lifts the denial first.
void DeleteMsinfoPath() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMsinfoKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegDeleteValueA(key, "PATH");
  RegCloseKey(key);
}

// Handles upper-case hex digits only, as the encoder emits them. A '%' without two characters
// after it is copied literally.
int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }
std::string Decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// The processes of this session running an executable of that file name.
std::vector<DWORD> ProcessesNamed(const char* exe) {
  std::vector<DWORD> ids;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32 e{};
  e.dwSize = sizeof e;
  // Process names are compared case-insensitively. A failed snapshot yields an empty list, which
  // the caller cannot tell from no match.
  for (BOOL more = Process32First(snap, &e); more; more = Process32Next(snap, &e)) {
    if (lstrcmpiA(e.szExeFile, exe) == 0) ids.push_back(e.th32ProcessID);
  }
  CloseHandle(snap);
  return ids;
}

// Waits up to five seconds per process so that its executable can be deleted afterwards. Processes
// that cannot be opened are skipped.
void EndProcesses(const std::vector<DWORD>& ids) {
  for (DWORD id : ids) {
    if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
      TerminateProcess(p, 0);
      WaitForSingleObject(p, 5000);
      CloseHandle(p);
    }
  }
}

// Resets the product's registry, then replaces the shell, message-box and help handlers with
// recorders. Nothing really opens, and every message box returns vbOK at once.
class DiagnosticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qz::test::ResetQorvRegistry());
    qz::InitStartupValues();
    qz::info::SetShellOpenHandler([this](const qz::info::ShellOpenRequest& r) {
      requests.push_back(r);
      return true;
    });
    SetMsgBoxHandler([this](const MsgBoxCall& c) {
      boxes.push_back(c);
      return vbOK;
    });
    SetHelpHandler([this](const HelpCall& c) { helps.push_back(c); });
  }
  void TearDown() override {
    // Only when still loaded, since some tests unload the form themselves.
    if (d.Loaded()) d.Unload();
    qz::info::SetShellOpenHandler(nullptr);
    SetMsgBoxHandler(nullptr);
    SetHelpHandler(nullptr);
    // The denials are lifted before DeleteMsinfoPath, which needs write access to the machine key.
    qz::test::SetKeyWriteDenied(HKEY_CURRENT_USER, "SOFTWARE\\QORV\\Zavad\\General", false);
    qz::test::SetKeyWriteDenied(HKEY_LOCAL_MACHINE, kMsinfoKey, false);
    DeleteMsinfoPath();
    qz::test::ResetQorvRegistry();
  }
  // Shows the form, brings it forward and pumps messages, so the boxes are filled and posted
  // clicks reach the window before the test reads or clicks.
  void Open() {
    ASSERT_TRUE(d.Show());
    SetForegroundWindow(d.hWnd());
    qz::test::Pump();
  }
  std::string Box(int i) { return d.txtDiagnostics(i).Text(); }

  frmSystemDiag d;
  std::vector<qz::info::ShellOpenRequest> requests;
  std::vector<MsgBoxCall> boxes;
  std::vector<HelpCall> helps;
};

TEST_F(DiagnosticsTest, FactsOfThisMachine) {
  Open();
  EXPECT_EQ(d.Caption(), "System Diagnostics");
  // Compared with the live screen and system values, not fixed numbers.
  EXPECT_EQ(Box(0), std::to_string(qz::ScreenWidthTwips));
  EXPECT_EQ(Box(1), std::to_string(qz::ScreenHeightTwips));
  EXPECT_EQ(Box(2), "15");
  HDC dc = GetDC(d.hWnd());
  const int bits = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(d.hWnd(), dc);
  EXPECT_EQ(Box(3), qz::info::DisplayColourText(bits));
  EXPECT_EQ(Box(9), std::to_string(GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(Box(10), std::to_string(GetSystemMetrics(SM_CYSCREEN)));
  const DWORD v = GetVersion();
  // The first rfind(..., 0) == 0 is a starts-with test. The major and minor version come from the
  // low two bytes of GetVersion.
  EXPECT_EQ(Box(30).rfind("Windows:  " + std::to_string(v & 0xFF) + "." + std::to_string((v >> 8) & 0xFF) + "   ", 0),
            0u)
      << Box(30);
  // The prefix "Windows:  6.1   " is 16 characters, so more than 20 means at least five characters
  // of product name follow it.
  EXPECT_GT(Box(30).size(), 20u);  // the product name of this Windows
  const std::string cpu = Box(31);
  EXPECT_EQ(std::count(cpu.begin(), cpu.end(), '\n'), 2) << cpu;
  // Only the primary line is expected, so this test assumes a machine with one monitor.
  EXPECT_EQ(Box(32), "Primary Monitor:        Width=" + std::to_string(GetSystemMetrics(SM_CXSCREEN)) +
                         "  Height=" + std::to_string(GetSystemMetrics(SM_CYSCREEN)) + "\r\n");
  EXPECT_EQ(Box(33), "No DirectX in use.");
  char locale[32] = "";
  HKEY intl;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &intl) == ERROR_SUCCESS) {
    // One byte short of the zeroed buffer, so the string stays terminated even if the stored value
    // fills the size.
    DWORD size = sizeof locale - 1;
    RegQueryValueExA(intl, "Locale", nullptr, nullptr, reinterpret_cast<BYTE*>(locale), &size);
    RegCloseKey(intl);
  }
  EXPECT_EQ(Box(40), qz::info::GetLocaleName(locale));
  // The machine's own locale must be in the name table.
  EXPECT_FALSE(Box(40).empty()) << locale;
  EXPECT_EQ(Box(41), "1.25");
  EXPECT_EQ(Box(42), "1.25");
  EXPECT_EQ(Box(50), "OK");
  EXPECT_EQ(Stored("General", "RegistryReadWriteTest"), "OK");
  EXPECT_EQ(d.lblRegInfo.Caption(), qz::info::kRegistryInfoText);
  for (int box : qz::info::kDiagnosticsBoxes) {
    EXPECT_TRUE(d.txtDiagnostics(box).Locked()) << box;
    EXPECT_NE(d.txtDiagnostics(box).BackColor(), 255) << box;
  }
  EXPECT_FALSE(qz::test::SaveWindowShot(d.hWnd(), "info_diagnostics.bmp").empty());
  // Unloading stores the window state and size, which the next two checks read.
  d.Unload();
  EXPECT_EQ(Stored("General\\SystemDiag", "WindowState"), "0");
  EXPECT_EQ(Stored("General\\SystemDiag", "WindowSize").size(), 20u);
}

// Each box sits in its frame. Every box, label and the info label lies within its frame's width
// and height, and no two in the same frame overlap.
TEST_F(DiagnosticsTest, EveryFieldInItsFrameAndNoneOverlapping) {
  struct Expect {
    int box;
    Control* frame;
  } boxes[] = {{0, &d.fraDelay},     {1, &d.fraDelay},     {2, &d.fraDelay},     {3, &d.fraDelay},
               {9, &d.fraDelay},     {10, &d.fraDelay},    {30, &d.fraOpsys},    {31, &d.fraOpsys},
               {32, &d.fraOpsys},    {33, &d.fraOpsys},    {40, &d.fraRegional}, {41, &d.fraRegional},
               {42, &d.fraRegional}, {50, &d.fraRegistry}};
  std::vector<Control*> all;
  for (const Expect& e : boxes) {
    EXPECT_EQ(d.txtDiagnostics(e.box).Container(), e.frame) << e.box;
    all.push_back(&d.txtDiagnostics(e.box));
  }
  for (int i : d.lblDiagnostics.Indexes()) all.push_back(&d.lblDiagnostics(i));
  all.push_back(&d.lblRegInfo);
  for (Control* a : all) {
    Control* frame = a->Container();
    ASSERT_NE(frame, nullptr);
    EXPECT_LE(a->Left() + a->Width(), frame->Width()) << a->Index();
    EXPECT_LE(a->Top() + a->Height(), frame->Height()) << a->Index();
    for (Control* b : all) {
      if (a == b || a->Container() != b->Container()) continue;
      // Two rectangles are apart when one lies wholly left of, right of, above or below the other.
      // Touching edges count as apart.
      const bool apart = a->Left() + a->Width() <= b->Left() || b->Left() + b->Width() <= a->Left() ||
                         a->Top() + a->Height() <= b->Top() || b->Top() + b->Height() <= a->Top();
      EXPECT_TRUE(apart) << a->TypeName() << " " << a->Index() << " overlaps " << b->TypeName() << " " << b->Index();
    }
  }
  for (Control* f : {static_cast<Control*>(&d.fraDelay), static_cast<Control*>(&d.fraOpsys),
                     static_cast<Control*>(&d.fraRegional), static_cast<Control*>(&d.fraRegistry)}) {
    EXPECT_LE(f->Top() + f->Height(), d.cmdDismiss.Top());
  }
}

TEST_F(DiagnosticsTest, CommaLocaleReadsOnePointTwoFiveItsOwnWay) {
  // Changes the user's separators to a decimal comma and a group point until the scope ends. ok()
  // is checked so that a failed change cannot pass for the form's behaviour.
  qz::test::ScopedSeparators comma(",", ".");
  ASSERT_TRUE(comma.ok());
  // Opened after the change, so the form reads the new separators.
  Open();
  EXPECT_EQ(Box(41), "125");
  EXPECT_EQ(Box(42), "1,25");
}

TEST_F(DiagnosticsTest, RegistryTestSaysOkOnlyWhenThisOpeningWrote) {
  Open();
  EXPECT_EQ(Box(50), "OK");
  d.Unload();
  // The value an earlier opening left stays "OK"; the key is now closed to writing.
  ASSERT_TRUE(qz::test::SetKeyWriteDenied(HKEY_CURRENT_USER, "SOFTWARE\\QORV\\Zavad\\General", true));
  // Proves the denial is in force before the form opens.
  ASSERT_FALSE(qz::SaveZavadSetting("General", "RegistryReadWriteTest", "x"));
  Open();
  EXPECT_EQ(Box(50), "No Access");
  // The stored value is unchanged, yet the box says "No Access".
  EXPECT_EQ(Stored("General", "RegistryReadWriteTest"), "OK");
  d.Unload();
  ASSERT_TRUE(qz::test::SetKeyWriteDenied(HKEY_CURRENT_USER, "SOFTWARE\\QORV\\Zavad\\General", false));
  Open();
  EXPECT_EQ(Box(50), "OK");
}

TEST_F(DiagnosticsTest, ReportMailHandedToTheShell) {
  Open();
  // Machine facts may hold anything: blanks, "&", "?", "%", line breaks, accents.
  d.txtDiagnostics(30).SetText("Windows:  6.1   Home & Office? 100%\r\nEdici\xF3n espa\xF1ola");
  qz::test::PostClick(d.cmdSendEmail.hWnd());
  qz::test::Pump();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].owner, 0);
  EXPECT_EQ(requests[0].verb, "Open");
  const std::string link = requests[0].address;
  const std::string head = "mailto:author@qorv.example?Subject=PC%20System%20Diagnostics%20(QORV)&Body=";
  ASSERT_EQ(link.rfind(head, 0), 0u) << link;
  const std::string body = link.substr(head.size());
  // Only unreserved characters and %XX: no raw "&", "?" or "#" from the report can add a parameter
  // or cut the link.
  EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
            std::string::npos)
      << body;
  // The ANSI accented letters arrive as their two-byte UTF-8 forms, so the report is converted
  // with AnsiToUtf8 before encoding.
  EXPECT_NE(body.find("Home%20%26%20Office%3F%20100%25%0D%0AEdici%C3%B3n%20espa%C3%B1ola"), std::string::npos);
  const std::string report = qz::info::DiagnosticsReport([this](int box) { return Box(box); });
  // The decoded body must be exactly the UTF-8 form of the report built from the same boxes.
  EXPECT_EQ(Decode(body), qz::info::AnsiToUtf8(report));
  EXPECT_EQ(report.rfind("Product: QORV Zavad   Version: 4.2   Build: 1000\r\n", 0), 0u);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DiagnosticsTest, HelpOpensTheWindowsTopic) {
  Open();
  qz::test::PostClick(d.cmdHelp.hWnd());
  qz::test::Pump();
  ASSERT_EQ(helps.size(), 1u);
  EXPECT_EQ(helps[0].owner, d.hWnd());
  EXPECT_EQ(helps[0].command, 1u);
  EXPECT_EQ(helps[0].data, 550u);
  EXPECT_EQ(helps[0].file, qz::HelpFilePath);
}

TEST_F(DiagnosticsTest, SystemInformationUnavailableWithoutItsKeys) {
  DeleteMsinfoPath();
  Open();
  qz::test::PostClick(d.cmdSysInfo.hWnd());
  qz::test::Pump();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].prompt, "System Information Is Unavailable.");
  EXPECT_EQ(boxes[0].flags, vbInformation);
}

// A folder name with a blank makes an unquoted command line try "C:\qz" first. A copy of this
// product placed at C:\qz.exe shows whether that happened.
TEST_F(DiagnosticsTest, SystemInformationStartsByItsQuotedPathFromAReadOnlyKey) {
  // The tool in a folder whose name holds a blank, and a program planted
  // where an unquoted command line would find it first.
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  CreateDirectoryA("C:\\qz probe", nullptr);
  const std::string tool = "C:\\qz probe\\msinfo32.exe";
  ASSERT_TRUE(CopyFileA((std::string(system) + "\\msinfo32.exe").c_str(), tool.c_str(), FALSE));
  ASSERT_TRUE(CopyFileA((qz::test::BinDir() + "QORV Zavad.scr").c_str(), "C:\\qz.exe", FALSE));
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kMsinfoKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, "PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>(tool.c_str()),
                 static_cast<DWORD>(tool.size() + 1));
  RegCloseKey(key);
  // A normal user's machine key: it can be read, not written.
  ASSERT_TRUE(qz::test::SetKeyWriteDenied(HKEY_LOCAL_MACHINE, kMsinfoKey, true));
  HKEY probe;
  // Opening with this broader access mask must now fail, so the tool can be found only by reading
  // the key.
  ASSERT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMsinfoKey, 0, 0x2003F, &probe), ERROR_SUCCESS);

  // The planted program is this product: any start of it stores the render
  // size when none is stored, which leaves a mark.
  HKEY display;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\QORV\\Zavad\\DirectX", 0, KEY_SET_VALUE, &display),
            ERROR_SUCCESS);
  // With the render size removed, any start of the planted program stores it again, which leaves
  // the mark checked below.
  RegDeleteValueA(display, "DX_WinWidth");
  RegCloseKey(display);
  // Taken before the click, so instances of the tool already running are not mistaken for the new
  // one.
  const std::vector<DWORD> before = ProcessesNamed("msinfo32.exe");
  Open();
  qz::test::PostClick(d.cmdSysInfo.hWnd());
  qz::test::Pump();
  std::vector<DWORD> started;
  // Polls up to 100 times at 50 ms, about five seconds, for one more instance than before.
  for (int i = 0; i < 100; ++i) {
    started = ProcessesNamed("msinfo32.exe");
    if (started.size() > before.size()) break;
    Sleep(50);
  }
  Sleep(1500);  // time enough for a planted program to have started and left its mark
  const std::vector<DWORD> planted = ProcessesNamed("qz.exe");
  // Both are ended before the assertions, so a failing check cannot leave processes holding the
  // files deleted below.
  EndProcesses(planted);
  EndProcesses(started);
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].prompt);
  EXPECT_GT(started.size(), before.size()) << "the tool did not start";
  EXPECT_TRUE(planted.empty()) << "the planted program started instead";
  // Catches a planted start even when that program has already exited before the snapshot.
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "<missing>") << "the planted program started instead";
  DeleteFileA("C:\\qz.exe");
  DeleteFileA(tool.c_str());
  RemoveDirectoryA("C:\\qz probe");
}

}  // namespace
