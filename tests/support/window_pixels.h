// Window read-back for the Wine tests: a window's client area copied into
// a bitmap, read as pixels, or saved beside the test programs.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/canvas.h"
#include "support/wine_support.h"

namespace qz::test {

// A copy of w x h pixels of a device context from (x, y).
inline HBITMAP CopyPixels(HDC dc, int x, int y, int w, int h) {
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, dc, x, y, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  return bmp;
}

// A copy of the client area of a window (w x h pixels from its top left).
inline HBITMAP CopyWindow(HWND window, int w, int h) {
  HDC dc = GetDC(window);
  HBITMAP bmp = CopyPixels(dc, 0, 0, w, h);
  ReleaseDC(window, dc);
  return bmp;
}

// A bitmap's w x h pixels as 0x00RRGGBB, top row first; the bitmap is deleted.
inline std::vector<int32_t> TakePixels(HBITMAP bmp, int w, int h) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<int32_t> px(static_cast<size_t>(w) * h);
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bmp, 0, h, px.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  for (int32_t& p : px) p &= 0xFFFFFF;
  DeleteObject(bmp);
  return px;
}

// The client area of a window as 0x00RRGGBB pixels, top row first.
inline std::vector<int32_t> ReadWindow(HWND window, int w, int h) { return TakePixels(CopyWindow(window, w, h), w, h); }

// What the screen shows in a rectangle (screen coordinates), as above.
inline std::vector<int32_t> ReadScreen(const RECT& r) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HBITMAP bmp = CopyPixels(screen, r.left, r.top, w, h);
  ReleaseDC(nullptr, screen);
  return TakePixels(bmp, w, h);
}

// Saves the client area of a window as a bitmap file beside the tests.
inline void SaveWindow(HWND window, int w, int h, const std::string& name) {
  HBITMAP bmp = CopyWindow(window, w, h);
  EXPECT_TRUE(forms::SaveBitmapFile(bmp, test::BinDir() + name));
  DeleteObject(bmp);
}

}  // namespace qz::test
