/*
 * Adapts the frame and hue-panel interfaces to the form toolkit on Windows. Frames go through
 * StretchFrameToDc, which reads the frame header as a BITMAPINFO. The window surface and a plain
 * picture box borrow a device context and release it on each call. A box with a persistent image
 * draws into its own context and asks for a repaint. Indexed fields, lines and buttons return
 * false when the control does not exist. The hue cone is painted pixel by pixel into the picture's
 * persistent image, which CopyToImage then hands to the image control.
 */
#include "runtime/form_targets.h"

namespace qz {

bool StretchFrameToDc(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH,
                      const int32_t* bits, const FrameBitmapHeader& header) {
  if (dc == nullptr || bits == nullptr) return false;
  // The frame header is the system's BITMAPINFOHEADER; a 32-bit BI_RGB
  // bitmap has no colour table after it.
  const auto* info = reinterpret_cast<const BITMAPINFO*>(&header);
  return StretchDIBits(dc, x, y, w, h, 0, 0, srcW, srcH, bits, info, DIB_RGB_COLORS, SRCCOPY) != 0;
}

bool WindowSurface::StretchFrame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH,
                                 const int32_t* bits, const FrameBitmapHeader& header) {
  // The context is released on every path after the draw.
  HDC dc = GetDC(window_);
  if (dc == nullptr) return false;
  const bool ok = StretchFrameToDc(dc, x, y, w, h, srcW, srcH, bits, header);
  ReleaseDC(window_, dc);
  return ok;
}

bool PictureBoxTarget::StretchFrame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH,
                                    const int32_t* bits, const FrameBitmapHeader& header) {
  HWND window = box_.hWnd();
  if (window == nullptr) return false;
  // A box with a persistent image keeps the frame in it and repaints.
  if (box_.AutoRedraw()) {
    const bool ok = StretchFrameToDc(box_.hDC(), x, y, w, h, srcW, srcH, bits, header);
    // Erase is FALSE, so the repaint shows the image without clearing it first.
    InvalidateRect(window, nullptr, FALSE);
    return ok;
  }
  HDC dc = GetDC(window);
  const bool ok = StretchFrameToDc(dc, x, y, w, h, srcW, srcH, bits, header);
  ReleaseDC(window, dc);
  return ok;
}

bool PictureBoxTarget::Clear() {
  // Cls and SetPicture both run every time; the result is true only when both succeed.
  const bool cleared = box_.Cls();
  return box_.SetPicture(nullptr) && cleared;
}

bool PictureBoxTarget::TrailFieldText(std::string& text) const {
  if (trail_ == nullptr) return false;
  text = trail_->Text();
  return true;
}

bool TextBoxArrayFields::GetText(int index, std::string& text) const {
  if (!boxes_.Exists(index)) return false;
  text = boxes_(index).Text();
  return true;
}

bool TextBoxArrayFields::SetText(int index, const std::string& text) {
  return boxes_.Exists(index) && boxes_(index).SetText(text);
}

bool PictureBoxHueCone::InnerSize(float& width, float& height) const {
  width = picture_.ScaleWidth();
  height = picture_.ScaleHeight();
  // The size is written even without a window, but success needs one.
  return picture_.hWnd() != nullptr;
}

bool PictureBoxHueCone::Clear() {
  // The disk is drawn into the box's persistent image, which the image
  // control then shows.
  picture_.SetAutoRedraw(true);
  return picture_.Cls();
}

bool PictureBoxHueCone::PaintPixels(int32_t count, const int32_t* xs, const int32_t* ys, const int32_t* colours) {
  picture_.SetAutoRedraw(true);
  HDC dc = picture_.hDC();
  if (dc == nullptr) return false;
  // Only the low 24 bits are kept as the colour value.
  for (int32_t i = 0; i < count; ++i) SetPixelV(dc, xs[i], ys[i], static_cast<COLORREF>(colours[i]) & 0xFFFFFFu);
  // Refresh shows the painted pixels.
  picture_.Refresh();
  return true;
}

bool PictureBoxHueCone::CopyToImage() {
  // Without a persistent image there is nothing to copy, and the call fails.
  HBITMAP image = picture_.Image();
  return image != nullptr && image_.SetPicture(image);
}

bool FormHueMarkerLines::ImageRect(float& left, float& top, float& width, float& height) const {
  left = image_.Left();
  top = image_.Top();
  width = image_.Width();
  height = image_.Height();
  // Always true: reading the image's geometry cannot fail here.
  return true;
}

bool FormHueMarkerLines::DynamicsPanelCurrent() const {
  // The panel counts as current only while button 1 exists and its font is bold.
  return buttons_.Exists(1) && buttons_(1).Font().bold;
}

bool FormHueMarkerLines::SetLine(int index, float x1, float y1, float x2, float y2) {
  return lines_.Exists(index) && lines_(index).SetPoints(x1, y1, x2, y2);
}

bool FormHueMarkerLines::SetLineVisible(int index, bool visible) {
  return lines_.Exists(index) && lines_(index).SetVisible(visible);
}

}  // namespace qz
