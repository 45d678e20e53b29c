// Helpers for Wine tests that drive the program's forms.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "forms/app.h"
#include "forms/forms.h"
#include "support/wine_support.h"

namespace qz::test {

// Pumps the queue a few rounds (for messages that post more).
inline void Pump() {
  for (int i = 0; i < 5; ++i) {
    forms::DoEvents();
    Sleep(5);
  }
}

// A key pressed and released on a window, as the keyboard posts it.
inline void PostKey(HWND target, WPARAM vk) {
  PostMessageA(target, WM_KEYDOWN, vk, 1);
  PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
  Pump();
}

// The same with Ctrl held down while the loop handles it (Ctrl+Enter
// becomes a line feed character).
inline void PostCtrlKey(HWND target, WPARAM vk) {
  BYTE keys[256];
  GetKeyboardState(keys);
  const BYTE was = keys[VK_CONTROL];
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostKey(target, vk);
  keys[VK_CONTROL] = was;
  SetKeyboardState(keys);
}

// Writes what the screen shows of a window (frame included) into a .bmp
// file beside the test programs, for looking at. Returns the file's path
// ("" when it could not be written). Without redraw the window is taken as
// it is, for a window whose animation draws outside its paint handler.
inline std::string SaveWindowShot(HWND h, const std::string& name, bool redraw = true) {
  if (redraw) {
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Pump();
  }
  RECT r;
  GetWindowRect(h, &r);
  const int w = r.right - r.left, hh = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, hh);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, w, hh, screen, r.left, r.top, SRCCOPY);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  const std::string path = BinDir() + name;
  const bool ok = forms::SaveBitmapFile(bmp, path);
  DeleteObject(bmp);
  return ok ? path : std::string();
}

// A fixture whose form is shown, in front and idle when a test starts (its
// event log emptied), and unloaded afterwards.
template <class FormT>
class ShownFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f.Show());
    SetForegroundWindow(f.hWnd());
    Pump();
    f.log.clear();
  }
  void TearDown() override {
    if (f.Loaded()) f.Unload();
  }
  FormT f;
};

}  // namespace qz::test
