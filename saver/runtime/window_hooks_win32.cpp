#include "runtime/window_hooks.h"

#include "runtime/globals.h"
#include "runtime/stop_messages.h"

namespace qz {

HWND PreviewBoxHwnd = nullptr;
WNDPROC PreviewBoxOldProc = nullptr;
HWND PreviewFormHwnd = nullptr;
HWND HookedFormHwnd = nullptr;
WNDPROC HookedFormOldProc = nullptr;

namespace {

constexpr const char* kMessageLog = "QORV_Log.txt";

// A hook that could not be installed left no previous procedure: the
// system's default one stands in for it.
LRESULT PassOn(WNDPROC previous, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (previous == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  return CallWindowProcA(previous, hwnd, msg, wParam, lParam);
}

WNDPROC ReplaceProc(HWND window, WNDPROC proc) {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

}  // namespace

LRESULT CALLBACK PreviewWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == PreviewBoxHwnd) {
    WriteDebugLog("PreviewWndProc", false, kMessageLog);
    if (IsStopMessage(msg, wParam)) {
      G_bCancel = -1;
      // The box leaves the host window before the host can take it along.
      SetParent(PreviewBoxHwnd, PreviewFormHwnd);
      return 0;
    }
  }
  return PassOn(PreviewBoxOldProc, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK FormWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HookedFormHwnd) {
    WriteDebugLog("FormWndProc", false, kMessageLog);
    if (IsStopMessage(msg, wParam)) {
      G_bCancel = -1;
      return 0;
    }
  }
  return PassOn(HookedFormOldProc, hwnd, msg, wParam, lParam);
}

void SubclassFormWindow(forms::Form& form, bool install) {
  if (install) SubclassFormWindow(form.hWnd(), true);
  else SubclassFormWindow(static_cast<HWND>(nullptr), false);
}

void SubclassFormWindow(HWND window, bool install) {
  if (install) {
    // A window already hooked keeps its first previous procedure (hooking
    // twice would make FormWndProc its own previous one).
    if (window == nullptr || reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) == FormWndProc)
      return;
    HookedFormHwnd = window;
    HookedFormOldProc = ReplaceProc(window, FormWndProc);
    return;
  }
  // Without a previous procedure there is nothing to give back.
  if (HookedFormHwnd == nullptr || HookedFormOldProc == nullptr || !IsWindow(HookedFormHwnd)) return;
  ReplaceProc(HookedFormHwnd, HookedFormOldProc);
}

}  // namespace qz
