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

// Writes a form's window as it is on the screen into a .bmp file beside the
// test programs (BinDir() + name).
inline void Screenshot(forms::Form& f, const std::string& name) {
  HWND h = f.hWnd();
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  Pump();
  RECT r;
  GetWindowRect(h, &r);
  int w = r.right - r.left, hh = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, hh);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, w, hh, screen, r.left, r.top, SRCCOPY);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  std::string path = BinDir() + name;
  EXPECT_TRUE(forms::SaveBitmapFile(bmp, path)) << path;
  DeleteObject(bmp);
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
