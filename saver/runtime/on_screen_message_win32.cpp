// The message text printed with a system font (not bold) in a memory
// device context, black behind it, and every pixel read back.
#include <windows.h>

#include <cstring>
#include <string>

#include "runtime/on_screen_message.h"

namespace qz::msg {

bool RasteriseText(const std::string& text, const std::string& fontName, int32_t fontSize, int32_t colour,
                   MessageRaster& raster) {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return false;
  LOGFONTA lf{};
  lf.lfHeight = -MulDiv(fontSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, fontName.c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectA(&lf);
  HDC dc = CreateCompatibleDC(screen);
  bool ok = font != nullptr && dc != nullptr;
  HGDIOBJ oldFont = ok ? SelectObject(dc, font) : nullptr;

  SIZE size{};
  TEXTMETRICA tm{};
  const int length = static_cast<int>(text.size());
  ok = ok && GetTextMetricsA(dc, &tm) && (length == 0 || GetTextExtentPoint32A(dc, text.c_str(), length, &size));
  HBITMAP bitmap = nullptr;
  if (ok) {
    raster.width = length == 0 ? 0 : size.cx;
    raster.height = tm.tmHeight;
    raster.pixels.assign(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height), 0);
  }
  if (ok && raster.width > 0 && raster.height > 0) {
    bitmap = CreateCompatibleBitmap(screen, raster.width, raster.height);
    ok = bitmap != nullptr;
  }
  if (ok && bitmap != nullptr) {
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, raster.width, raster.height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(colour) & 0xFFFFFFu);
    TextOutA(dc, 0, 0, text.c_str(), length);
    SelectObject(dc, oldBitmap);

    // All pixels in one read (top row first), as the colours GetPixel gives.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = raster.width;
    info.bmiHeader.biHeight = -raster.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ok = GetDIBits(dc, bitmap, 0, static_cast<UINT>(raster.height), raster.pixels.data(), &info, DIB_RGB_COLORS) ==
         raster.height;
    // Memory order B, G, R, 0 reads as 0x00RRGGBB; GetPixel's order is 0x00BBGGRR.
    for (uint32_t& p : raster.pixels) p = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }

  if (oldFont) SelectObject(dc, oldFont);
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  if (font) DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace qz::msg
