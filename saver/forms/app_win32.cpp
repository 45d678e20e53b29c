// Application services over Win32.
#include <windows.h>

#include <algorithm>

#include "forms/app.h"
#include "forms/platform.h"
#include "forms/pump_win32.h"
#include "forms/units.h"

namespace qz::forms {

namespace {
// A null hook means every message is translated and dispatched.
PreTranslateFn g_preTranslate = nullptr;
}

void SetPreTranslateHook(PreTranslateFn fn) { g_preTranslate = fn; }

void DispatchOne(MSG& msg) {
  // A hook that returns true consumes the message: it is neither translated nor dispatched.
  if (g_preTranslate && g_preTranslate(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

namespace platform {

void PumpMessages() {
  MSG msg;
  // Drains the queue, including messages that the dispatched handlers post meanwhile, and returns
  // once it is empty.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Leave it for the outermost loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      // Messages still queued behind WM_QUIT stay there for whoever pumps next.
      return;
    }
    DispatchOne(msg);
  }
}

int32_t ShowMessageBox(const std::string& prompt, int32_t flags, const std::string& title) {
  HWND owner = GetActiveWindow();
  int r = MessageBoxA(owner, prompt.c_str(), title.c_str(), static_cast<UINT>(flags));
  // MessageBoxA returns 0 when no box could be shown; that reads as vbCancel, so the caller sees a
  // dismissal.
  return r == 0 ? vbCancel : r;
}

void SystemBeep() { MessageBeep(MB_OK); }

// Falls back to 96 dpi when no screen DC is available or the reading is not positive.
static int32_t Dpi(int index) {
  HDC dc = GetDC(nullptr);
  int dpi = dc ? GetDeviceCaps(dc, index) : 96;
  if (dc) ReleaseDC(nullptr, dc);
  if (dpi <= 0) dpi = 96;
  return dpi;
}
int32_t TwipsPerPixelX() { return TwipsPerPixelForDpi(Dpi(LOGPIXELSX)); }
int32_t TwipsPerPixelY() { return TwipsPerPixelForDpi(Dpi(LOGPIXELSY)); }
int32_t ScreenWidthPx() { return GetSystemMetrics(SM_CXSCREEN); }
int32_t ScreenHeightPx() { return GetSystemMetrics(SM_CYSCREEN); }

static int CALLBACK FontProc(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM lp) {
  auto* names = reinterpret_cast<std::vector<std::string>*>(lp);
  std::string n = lf->lfFaceName;
  // Skips vertical faces (names starting with "@") and repeats, since one family is reported once
  // per character set it supports.
  if (!n.empty() && n[0] != '@' && std::find(names->begin(), names->end(), n) == names->end()) names->push_back(n);
  return 1;
}
std::vector<std::string> FontNames() {
  std::vector<std::string> names;
  HDC dc = GetDC(nullptr);
  if (!dc) return names;
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &lf, FontProc, reinterpret_cast<LPARAM>(&names), 0);
  ReleaseDC(nullptr, dc);
  return names;
}

std::string ProgramFolder() {
  char buf[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  std::string p(buf, n);
  size_t slash = p.find_last_of("\\/");
  // A name with no separator is returned whole.
  if (slash == std::string::npos) return p;
  return p.substr(0, slash);
}

int32_t StartProgram(const std::string& commandLine, int16_t windowStyle) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(windowStyle);
  PROCESS_INFORMATION pi{};
  std::string cmd = commandLine;
  // CreateProcessA may write into the command-line buffer, so it gets a writable copy. Both
  // handles are closed at once; the started program keeps running and only its id is returned.
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 0;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int32_t>(pi.dwProcessId);
}

}  // namespace platform
}  // namespace qz::forms
