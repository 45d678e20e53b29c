/*
 * Drives the real program from outside it. The program is started with CreateProcessA, its
 * top-level and child windows are found through EnumWindows callbacks filling small search
 * structs, and input goes through SendInput. Registry reads and writes cover the system
 * screen-saver value, the screen is read back into pixels or bitmap files, and temporary folders
 * hold copies of the program. Waits pump the test thread's own messages so that windows of the
 * test keep answering what the program sends them. ProgramTest's SetUp and TearDown reset the
 * settings store and that value around each test.
 */
#include "support/saver_process.h"

#include <algorithm>
#include <cstdio>

#include "support/window_pixels.h"
#include "support/wine_support.h"

namespace qz::test {

namespace {

struct Search {
  DWORD pid;
  const std::string* caption;
  HWND found;
};

// Matches the first window of the process whose whole caption, as read into 256 characters, equals
// the wanted one; FALSE stops the enumeration there.
BOOL CALLBACK FindCaptionOf(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid) return TRUE;
  char text[256] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  if (*s->caption != text) return TRUE;
  s->found = hwnd;
  return FALSE;
}

void SendOne(INPUT in) { SendInput(1, &in, sizeof in); }

// Each row is padded to a multiple of four bytes; a 5-pixel row is 15 bytes, padded to 16. px must
// hold w * h values, with the top row first.
void WriteBitmap24(const std::string& path, const std::vector<int32_t>& px, int w, int h) {
  const int row = (w * 3 + 3) & ~3;
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih;
  ih.biWidth = w;
  ih.biHeight = h;  // bottom row first
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  ih.biSizeImage = static_cast<DWORD>(row) * h;
  // The bitmap file signature. The pixel data begins right after the two headers.
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + ih.biSizeImage;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(&fh, sizeof fh, 1, f);
  std::fwrite(&ih, sizeof ih, 1, f);
  std::vector<unsigned char> line(static_cast<size_t>(row), 0);
  // A positive biHeight makes the file bottom-up, so rows are written from the last one back to
  // the first. Each pixel is stored as blue, green, red bytes taken from its 0x00RRGGBB value.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const int32_t p = px[static_cast<size_t>(y) * w + x];
      line[3 * x] = static_cast<unsigned char>(p & 0xFF);
      line[3 * x + 1] = static_cast<unsigned char>((p >> 8) & 0xFF);
      line[3 * x + 2] = static_cast<unsigned char>((p >> 16) & 0xFF);
    }
    std::fwrite(line.data(), 1, line.size(), f);
  }
  std::fclose(f);
}

}  // namespace

SaverProcess::SaverProcess(const std::string& folder, const std::string& args) {
  const std::string exe = folder + "QORV Zavad.scr";
  // The path is quoted because the file name contains a space. CreateProcessA needs a writable
  // command line, hence &cmd[0].
  std::string cmd = "\"" + exe + "\" " + args;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) return;
  // Only the process handle is kept; the thread handle is closed at once.
  CloseHandle(pi.hThread);
  process_ = pi.hProcess;
  id_ = pi.dwProcessId;
}

SaverProcess::~SaverProcess() {
  if (!process_) return;
  // A program still running is ended with exit code 1, and its end is awaited for up to five
  // seconds before the handle is closed.
  if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

bool SaverProcess::Running() {
  // With 0 ms, PumpFor empties the queue once without sleeping.
  PumpFor(0);
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

HWND SaverProcess::WaitForWindow(const std::string& caption, DWORD ms) {
  const DWORD start = GetTickCount();
  // The search runs at least once, even for 0 ms, and gives up early once the program has ended.
  do {
    Search s{id_, &caption, nullptr};
    EnumWindows(FindCaptionOf, reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
    PumpFor(20);
  } while (GetTickCount() - start < ms && Running());
  return nullptr;
}

int SaverProcess::WaitForExit(DWORD ms) {
  // Returns -1 when the program never started.
  if (!process_) return -1;
  const DWORD start = GetTickCount();
  while (Running()) {
    if (GetTickCount() - start >= ms) return -2;
    // Wakes when the process ends, when input arrives, or after 10 ms; the next Running call then
    // pumps what came.
    MsgWaitForMultipleObjects(1, &process_, FALSE, 10, QS_ALLINPUT);
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return static_cast<int>(code);
}

bool SaverProcess::RunsFor(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    if (!Running()) return false;
    MsgWaitForMultipleObjects(1, &process_, FALSE, 10, QS_ALLINPUT);
  }
  return Running();
}

void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // A pass with 0 ms does not sleep, so the loop runs exactly once.
    if (ms) Sleep(5);
  } while (GetTickCount() - start < ms);
}

void PressKey(WORD virtualKey) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = virtualKey;
  // Map type 0 turns the virtual key into its scan code, so the program sees both codes as a real
  // keyboard gives them.
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, 0));
  SendOne(in);
  in.ki.dwFlags = KEYEVENTF_KEYUP;
  SendOne(in);
}

void MovePointerTo(int x, int y) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute moves are normalized to 0..65535 across the primary screen; x = 512 on a
  // 1024-pixel-wide screen becomes 32768.
  in.mi.dx = MulDiv(x, 65536, GetSystemMetrics(SM_CXSCREEN));
  in.mi.dy = MulDiv(y, 65536, GetSystemMetrics(SM_CYSCREEN));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendOne(in);
}

void ClickLeft() {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendOne(in);
  in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendOne(in);
}

void DeleteSaverSetting() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegDeleteValueA(key, "SCRNSAVE.EXE");
  RegCloseKey(key);
}

std::string SaverSetting() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return "<missing>";
  char buf[MAX_PATH * 2] = {};
  // One byte is held back so that a value filling the buffer still ends in the zero the buffer
  // starts with.
  DWORD size = sizeof buf - 1, type = 0;
  const LONG rc = RegQueryValueExA(key, "SCRNSAVE.EXE", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? std::string(buf) : std::string("<missing>");
}

std::vector<int32_t> ReadScreen(int& width, int& height) {
  width = GetSystemMetrics(SM_CXSCREEN);
  height = GetSystemMetrics(SM_CYSCREEN);
  return ReadWindow(nullptr, width, height);  // the screen's device context
}

int LitPixels(const std::vector<int32_t>& pixels) {
  int lit = 0;
  // Only an all-zero value counts as black here.
  for (int32_t p : pixels) lit += p != 0;
  return lit;
}

void SaveScreen(const std::string& name) {
  int w = 0, h = 0;
  const std::vector<int32_t> px = ReadScreen(w, h);
  WriteBitmap24(BinDir() + name, px, w, h);
}

HWND MakePreviewHost(int x, int y) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "QzPreviewHost";
  // Registering again fails once the class exists. The window is then created from the class that
  // is already registered.
  RegisterClassA(&wc);
  // WS_CLIPCHILDREN keeps the white background from being painted over a child window placed in
  // the host.
  return CreateWindowExA(0, wc.lpszClassName, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, 152, 112,
                         nullptr, nullptr, wc.hInstance, nullptr);
}

namespace {

std::string ClassOf(HWND hwnd) {
  char name[128] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

std::string TextOf(HWND hwnd) {
  char text[256] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

struct Foreign {
  DWORD programId;
  std::string found;
};

// Hidden windows, windows of the test process and QzForm windows of the program are skipped. Every
// other window is appended as "class 'caption' (pid)".
BOOL CALLBACK NoteForeign(HWND hwnd, LPARAM lp) {
  auto* f = reinterpret_cast<Foreign*>(lp);
  if (!IsWindowVisible(hwnd)) return TRUE;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == GetCurrentProcessId()) return TRUE;
  const std::string cls = ClassOf(hwnd);
  if (pid == f->programId && cls == "QzForm") return TRUE;
  f->found += (f->found.empty() ? "" : "; ") + cls + " '" + TextOf(hwnd) + "' (" + std::to_string(pid) + ")";
  return TRUE;
}

struct ChildSearch {
  const char* cls;
  const std::string* text;
  HWND found;
};

// EnumChildWindows visits descendants at any depth, and the first window matching both class and
// text ends the search.
BOOL CALLBACK FindChildProc(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<ChildSearch*>(lp);
  if (ClassOf(hwnd) != s->cls || TextOf(hwnd) != *s->text) return TRUE;
  s->found = hwnd;
  return FALSE;
}

struct ProgramForms {
  DWORD pid;
  std::vector<HWND> shown;
};

BOOL CALLBACK ShownFormsOf(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<ProgramForms*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == s->pid && IsWindowVisible(hwnd) && ClassOf(hwnd) == "QzForm") s->shown.push_back(hwnd);
  return TRUE;
}

}  // namespace

std::string ForeignWindows(DWORD programId) {
  Foreign f{programId, {}};
  EnumWindows(NoteForeign, reinterpret_cast<LPARAM>(&f));
  return f.found;
}

HWND FindChild(HWND parent, const char* className, const std::string& text) {
  ChildSearch s{className, &text, nullptr};
  EnumChildWindows(parent, FindChildProc, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

void ClickButton(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

RECT ClientOnScreen(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

HWND WaitForSettingsDialog(SaverProcess& p, DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    ProgramForms forms{p.Id(), {}};
    EnumWindows(ShownFormsOf, reinterpret_cast<LPARAM>(&forms));
    // The dialog is returned as soon as it is shown. Any other shown form with an OK button gets a
    // posted click on every pass until it is gone.
    for (HWND form : forms.shown) {
      if (TextOf(form) == kSettingsDialogCaption) return form;
      // The first run's welcome window, in front of the dialog until it is closed.
      if (HWND ok = FindChild(form, "Button", "OK")) ClickButton(ok);
    }
    PumpFor(50);
  } while (GetTickCount() - start < ms && p.Running());
  return nullptr;
}

int ColouredPixelsIn(const std::vector<int32_t>& screen, int width, const RECT& r) {
  // The height is derived from the pixel count, so width must be the row width ReadScreen gave.
  // The rectangle is clipped to the screen.
  const int height = static_cast<int>(screen.size()) / width;
  int coloured = 0;
  for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height); ++y) {
    for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width); ++x) {
      const int32_t p = screen[static_cast<size_t>(y) * width + x];
      const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
      // A pixel counts when its channels spread by more than 48. Grey (128,128,128) spreads 0 and
      // is not counted; (200,40,40) spreads 160 and is.
      coloured += std::max({red, green, blue}) - std::min({red, green, blue}) > 48;
    }
  }
  return coloured;
}

void ProgramTest::SetUp() {
  ASSERT_TRUE(ResetQorvRegistry());
  DeleteSaverSetting();
  // The short pump gives the pointer move time to be taken in before the test starts the program.
  MovePointerTo(0, 0);
  PumpFor(50);
}

void ProgramTest::TearDown() {
  ResetQorvRegistry();
  DeleteSaverSetting();
}

std::string FolderWithProgram(const std::string& name, bool withLibrary) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The process id in the name keeps test processes that run at once apart. A folder that already
  // exists is simply reused.
  const std::string folder = std::string(temp) + name + "_" + std::to_string(GetCurrentProcessId()) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  // FALSE lets each copy replace a file already there.
  auto copy = [&](const char* file) { CopyFileA((BinDir() + file).c_str(), (folder + file).c_str(), FALSE); };
  copy("QORV Zavad.scr");
  if (withLibrary) copy("KELDRA.dll");
  return folder;
}

// folder must end in a backslash. Each file directly in it is deleted, then the folder itself is
// removed.
void RemoveFolder(const std::string& folder) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      if (name != "." && name != "..") DeleteFileA((folder + name).c_str());
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace qz::test
