// The real "QORV Zavad.scr" started under Wine: what every start stores,
// the single-instance test, the saver roads running the real full-screen
// run, the roads that end at once, and a start without the effect library.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/saver_process.h"
#include "support/wine_support.h"

namespace {

using qz::test::BinDir;
using qz::test::ReadQorvValue;
using qz::test::ResetQorvRegistry;
using qz::test::WriteQorvValue;

const char* const kSaverCaption = "ZAVI:QORV Zavad 4.2";
const char* const kProgramName = "QORV Zavad.scr";

struct RunResult {
  int exitCode = -1;  // -1 not started, -2 still running at the timeout (killed)
  int windowsSeen = 0;  // top-level windows of the started process
};

struct WindowSearch {
  DWORD pid;
  std::set<HWND>* seen;
};

BOOL CALLBACK CollectWindowsOf(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<WindowSearch*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == search->pid) search->seen->insert(hwnd);
  return TRUE;
}

// Starts <folder>\QORV Zavad.scr with the argument text and waits for it,
// watching the top-level windows it opens.
RunResult RunIn(const std::string& folder, const std::string& args, DWORD timeoutMs) {
  RunResult result;
  std::string exe = folder + kProgramName;
  std::string cmd = "\"" + exe + "\" " + args;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
    return result;
  std::set<HWND> seen;
  WindowSearch search{pi.dwProcessId, &seen};
  DWORD start = GetTickCount();
  DWORD wait = WAIT_TIMEOUT;
  while (GetTickCount() - start < timeoutMs) {
    EnumWindows(CollectWindowsOf, reinterpret_cast<LPARAM>(&search));
    // The test's own windows answer what the started process sends them.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    wait = MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 10, QS_ALLINPUT);
    if (wait == WAIT_OBJECT_0) break;
  }
  // What the process sent or posted just before it ended (an activation of
  // one of the test's windows) is taken in before the caller looks.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  if (wait != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 1);
    WaitForSingleObject(pi.hProcess, 5000);
    result.exitCode = -2;
  } else {
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    result.exitCode = static_cast<int>(code);
  }
  result.windowsSeen = static_cast<int>(seen.size());
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return result;
}

RunResult RunHere(const std::string& args, DWORD timeoutMs = 20000) { return RunIn(BinDir(), args, timeoutMs); }

std::string Stored(const char* name) {
  std::string v;
  return ReadQorvValue("Zavad", "DirectX", name, v) ? v : std::string("<missing>");
}

// A top-level window with a caption of the program (hidden unless asked).
class FakeWindow {
 public:
  explicit FakeWindow(const char* caption, bool visible = false, int left = 0) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "StartupTestFakeWindow";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, wc.lpszClassName, caption, WS_POPUP | (visible ? WS_VISIBLE : 0), left, 0, 100,
                            100, nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~FakeWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

class StartupRoads : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ResetQorvRegistry()); }
  void TearDown() override { ResetQorvRegistry(); }
};

TEST_F(StartupRoads, FirstStartStoresTheScreenSize) {
  const std::string width = std::to_string(GetSystemMetrics(SM_CXSCREEN));
  const std::string height = std::to_string(GetSystemMetrics(SM_CYSCREEN));
  for (const char* args : {"/a 5", "/p:1234"}) {
    ASSERT_TRUE(ResetQorvRegistry());
    RunResult r = RunHere(args);
    EXPECT_EQ(r.exitCode, 0) << args;
    EXPECT_EQ(Stored("DX_WinWidth"), width) << args;
    EXPECT_EQ(Stored("DX_WinHeight"), height) << args;
  }
}

TEST_F(StartupRoads, StoredWidthIsLeftAlone) {
  ASSERT_TRUE(WriteQorvValue("Zavad", "DirectX", "DX_WinWidth", "800"));
  RunResult r = RunHere("/a 5");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Stored("DX_WinWidth"), "800");
  EXPECT_EQ(Stored("DX_WinHeight"), "<missing>");
}

TEST_F(StartupRoads, NonNumericWidthCountsAsNone) {
  ASSERT_TRUE(WriteQorvValue("Zavad", "DirectX", "DX_WinWidth", "wide"));
  RunResult r = RunHere("/a 5");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Stored("DX_WinWidth"), std::to_string(GetSystemMetrics(SM_CXSCREEN)));
}

TEST_F(StartupRoads, SecondSaverEndsWithoutAWindow) {
  FakeWindow running(kSaverCaption);
  ASSERT_NE(running.hwnd(), nullptr);
  for (const char* args : {"/S", "/s", "/sfoo"}) {
    RunResult r = RunHere(args);
    EXPECT_EQ(r.exitCode, 0) << args;
    EXPECT_EQ(r.windowsSeen, 0) << args;
  }
  // Start-up ran in full before the test: the render size is stored.
  EXPECT_EQ(Stored("DX_WinWidth"), std::to_string(GetSystemMetrics(SM_CXSCREEN)));
}

// Runs the saver with args in folder until its window shows, then ends it
// with a key: true when the window came and the process ended with 0.
bool SaverRunsAndEndsOnAKey(const std::string& folder, const std::string& args) {
  qz::test::SaverProcess p(folder, args);
  if (!p.WaitForWindow(kSaverCaption, 15000) || !p.RunsFor(500)) return false;
  qz::test::PressKey('A');
  return p.WaitForExit(10000) == 0;
}

TEST_F(StartupRoads, SaverRoadsRunTheFullScreenSaver) {
  // "/S" in either case when no saver window is open; a leading blank is the
  // default road, which runs even while one is.
  for (const char* args : {"/S", "/s", "/sfoo"}) EXPECT_TRUE(SaverRunsAndEndsOnAKey(BinDir(), args)) << args;
  FakeWindow running(kSaverCaption);
  EXPECT_TRUE(SaverRunsAndEndsOnAKey(BinDir(), " /s"));
  EXPECT_EQ(Stored("DX_WinWidth"), std::to_string(GetSystemMetrics(SM_CXSCREEN)));
}

TEST_F(StartupRoads, SettingsRoadBringsAnOpenDialogToTheFront) {
  FakeWindow dialog("QORV Zavad Properties", true, 0);
  FakeWindow other("Some other window", true, 200);
  ASSERT_NE(dialog.hwnd(), nullptr);
  SetForegroundWindow(other.hwnd());
  ASSERT_EQ(GetForegroundWindow(), other.hwnd());
  for (const char* args : {"", "   ", "/c:1234"}) {
    SetForegroundWindow(other.hwnd());
    RunResult r = RunHere(args, 10000);
    EXPECT_EQ(r.exitCode, 0) << args;
    EXPECT_EQ(r.windowsSeen, 0) << args;
    EXPECT_EQ(GetForegroundWindow(), dialog.hwnd()) << args;
  }
}

TEST_F(StartupRoads, PasswordChangeEndsQuietlyOnNt) {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  ASSERT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  RunResult r = RunHere("/A 5", 10000);
  EXPECT_EQ(r.exitCode, 0);  // no message box kept it open
  EXPECT_EQ(r.windowsSeen, 0);
}

TEST_F(StartupRoads, PreviewWithoutAHostWindowEndsAtOnce) {
  for (const char* args : {"/p:1234", "/P", "/p 0", "/p 305419896", "/p 99999999999"}) {
    RunResult r = RunHere(args, 10000);
    EXPECT_EQ(r.exitCode, 0) << args;
    EXPECT_EQ(r.windowsSeen, 0) << args;
  }
}

// The program alone in a folder, without KELDRA.dll beside it.
TEST_F(StartupRoads, StartsWithoutTheEffectLibrary) {
  const std::string folder = qz::test::FolderWithProgram("qz_startup_alone", false);
  ASSERT_NE(GetFileAttributesA((folder + kProgramName).c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_EQ(GetFileAttributesA((folder + "KELDRA.dll").c_str()), INVALID_FILE_ATTRIBUTES);

  {
    FakeWindow running(kSaverCaption);
    for (const char* args : {"/a 5", "/p:1234", "/s"}) {
      RunResult r = RunIn(folder, args, 10000);
      EXPECT_EQ(r.exitCode, 0) << args;  // a missing import would fail the load instead
      EXPECT_EQ(r.windowsSeen, 0) << args;
    }
  }
  EXPECT_EQ(Stored("DX_WinWidth"), std::to_string(GetSystemMetrics(SM_CXSCREEN)));
  // With no saver open the run shows its (black) window and paces on.
  EXPECT_TRUE(SaverRunsAndEndsOnAKey(folder, "/S"));

  qz::test::RemoveFolder(folder);
}

// Optional libraries are looked up at run time, never imported.
TEST(StartupImports, NoOptionalLibraryIsALoadTimeImport) {
  std::string exe = BinDir() + kProgramName;
  HMODULE image = LoadLibraryExA(exe.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(image, nullptr);
  auto* base = reinterpret_cast<const BYTE*>(image);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  ASSERT_NE(dir.VirtualAddress, 0u);
  std::vector<std::string> names;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
    std::string name = reinterpret_cast<const char*>(base + d->Name);
    for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    names.push_back(name);
  }
  FreeLibrary(image);
  EXPECT_NE(std::find(names.begin(), names.end(), "user32.dll"), names.end());  // the walk found the table
  for (const std::string& n : names) {
    EXPECT_NE(n, "keldra.dll");
    EXPECT_NE(n, "mpr.dll");
    EXPECT_NE(n, "password.cpl");
  }
}

}  // namespace
