// The input box: a small modal window with a prompt, an edit field, OK and
// Cancel, run by its own message loop.
#include <windows.h>

#include "forms/platform.h"
#include "forms/pump_win32.h"

namespace qz::forms::platform {

namespace {
struct InputState {
  bool done = false;
  bool ok = false;
  HWND edit = nullptr;
  std::string text;
};

// Window procedure for the box. Messages sent while CreateWindowExA runs arrive before
// GWLP_USERDATA holds the state, so st is null and they fall through to DefWindowProcA.
LRESULT CALLBACK InputProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* st = reinterpret_cast<InputState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_COMMAND:
      if (st && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
        st->ok = LOWORD(wp) == IDOK;
        if (st->ok) {
          int n = GetWindowTextLengthA(st->edit);
          // The buffer has room for the terminator that GetWindowTextA writes, and resize then
          // drops it: "abc" gives n=3, a 4-byte buffer, then a length of 3.
          std::string s(static_cast<size_t>(n) + 1, '\0');
          GetWindowTextA(st->edit, &s[0], n + 1);
          s.resize(static_cast<size_t>(n));
          st->text = s;
        }
        st->done = true;
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing from the caption counts as Cancel, since ok stays false. ShowInputBox destroys the
      // window after its loop ends.
      if (st) st->done = true;
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}
}  // namespace

bool ShowInputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                  std::string& out) {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  // Registration is tried once per process. If it fails, registered stays false, so the next call
  // tries again.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = InputProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "QzInputBox";
    registered = RegisterClassA(&wc) != 0;
  }
  // The window that was active becomes the owner and is disabled while the loop runs, so the box
  // acts as a modal dialog.
  HWND owner = GetActiveWindow();
  int w = 380, h = 150;
  int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  HWND wnd = CreateWindowExA(WS_EX_DLGMODALFRAME, "QzInputBox", title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             x, y, w, h, owner, nullptr, inst, nullptr);
  if (!wnd) return false;
  InputState st;
  SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&st));
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HWND lbl = CreateWindowExA(0, "STATIC", prompt.c_str(), WS_CHILD | WS_VISIBLE, 8, 8, 270, 70, wnd, nullptr, inst,
                             nullptr);
  HWND okb = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 290, 8, 75,
                             23, wnd, reinterpret_cast<HMENU>(IDOK), inst, nullptr);
  HWND cnb = CreateWindowExA(0, "BUTTON", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 290, 36, 75, 23, wnd,
                             reinterpret_cast<HMENU>(IDCANCEL), inst, nullptr);
  st.edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", defaultText.c_str(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 8, 84, 357, 22, wnd, nullptr, inst,
                            nullptr);
  for (HWND c : {lbl, okb, cnb, st.edit}) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(wnd, SW_SHOW);
  SetFocus(st.edit);
  SendMessageA(st.edit, EM_SETSEL, 0, -1);
  MSG msg;
  while (!st.done) {
    BOOL r = GetMessageA(&msg, nullptr, 0, 0);
    // A zero return means WM_QUIT was taken off the queue, so it is posted again to let the outer
    // message loop see it and stop too.
    if (r == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (r < 0) break;
    // Enter and Escape aimed at the box or any of its children become OK and Cancel here, before
    // IsDialogMessageA sees them.
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) &&
        (msg.hwnd == wnd || IsChild(wnd, msg.hwnd))) {
      SendMessageA(wnd, WM_COMMAND, msg.wParam == VK_RETURN ? IDOK : IDCANCEL, 0);
      continue;
    }
    if (IsDialogMessageA(wnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The owner is enabled again before the box is destroyed, so activation can go back to it.
  if (owner) EnableWindow(owner, TRUE);
  DestroyWindow(wnd);
  if (owner) SetActiveWindow(owner);
  // On Cancel or close, out keeps its old value.
  if (st.ok) out = st.text;
  return st.ok;
}

}  // namespace qz::forms::platform
