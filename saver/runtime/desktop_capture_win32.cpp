// The desktop picture straight from the screen into memory: the primary
// screen stretched into a bitmap of the frame's size, read back as 24-bit
// bottom-up rows. No file is written.
#include <windows.h>

#include <cstring>
#include <vector>

#include "runtime/desktop_capture.h"

namespace qz::desk {

bool CaptureScreen(int32_t width, int32_t height, std::vector<uint8_t>& bytes) {
  if (width <= 0 || height <= 0) return false;
  HWND desk = GetDesktopWindow();
  RECT r{};
  if (!GetWindowRect(desk, &r)) return false;
  HDC deskDc = GetWindowDC(desk);
  if (deskDc == nullptr) return false;
  HDC mem = CreateCompatibleDC(deskDc);
  HBITMAP bitmap = CreateCompatibleBitmap(deskDc, width, height);
  bool ok = mem != nullptr && bitmap != nullptr;
  if (ok) {
    HGDIOBJ old = SelectObject(mem, bitmap);
    ok = StretchBlt(mem, 0, 0, width, height, deskDc, 0, 0, r.right - r.left, r.bottom - r.top, SRCCOPY) != 0;
    SelectObject(mem, old);
  }
  ReleaseDC(desk, deskDc);

  if (ok) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // The system pads rows to 4 bytes; the picture keeps 3 x width per row.
    const std::size_t row = 3 * static_cast<std::size_t>(width);
    const std::size_t stride = (row + 3) & ~static_cast<std::size_t>(3);
    std::vector<uint8_t> padded(stride * static_cast<std::size_t>(height));
    ok = GetDIBits(mem, bitmap, 0, static_cast<UINT>(height), padded.data(), &info, DIB_RGB_COLORS) == height;
    if (ok) {
      bytes.assign(row * static_cast<std::size_t>(height), 0);
      for (int32_t y = 0; y < height; ++y) std::memcpy(&bytes[y * row], &padded[y * stride], row);
    }
  }
  if (mem) DeleteDC(mem);
  if (bitmap) DeleteObject(bitmap);
  return ok;
}

}  // namespace qz::desk
