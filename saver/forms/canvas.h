// The toolkit's drawing surface (the VB graphics methods) shared by forms
// and picture boxes, the picture box, and the bitmap services (clipboard,
// .bmp files).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "forms/control.h"

namespace qz::forms {

// Drawing surface shared by forms and picture boxes (the VB graphics
// methods). Coordinates in the surface's scale units.
class Canvas {
 public:
  virtual ~Canvas();
  int16_t ScaleMode() const { return scaleMode_; }
  void SetScaleMode(int16_t m) { scaleMode_ = m; }
  bool AutoRedraw() const { return autoRedraw_; }
  bool SetAutoRedraw(bool on);
  float ScaleLeft() const { return 0; }
  float ScaleTop() const { return 0; }
  virtual float ScaleWidth() const = 0;
  virtual float ScaleHeight() const = 0;

  float CurrentX = 0, CurrentY = 0;
  int16_t DrawWidth = 1;
  int16_t DrawMode = 13;
  int16_t DrawStyle = 0;
  int16_t FillStyle = 1;  // 1 transparent, 0 solid
  int32_t FillColor = 0;
  bool FontTransparent = true;

  bool Cls();
  // Line (x1, y1)-(x2, y2), colour; box draws a rectangle, boxFill fills it
  // with the colour ("B" / "BF"). color < 0 uses the fore colour.
  bool Line(float x1, float y1, float x2, float y2, int32_t color = -1, bool box = false, bool boxFill = false);
  bool Circle(float x, float y, float radius, int32_t color = -1);
  bool PSet(float x, float y, int32_t color = -1);
  int32_t Point(float x, float y);
  // Prints the text at CurrentX/CurrentY; CurrentY moves to the next line.
  bool Print(const std::string& text);
  float TextWidth(const std::string& text);
  float TextHeight(const std::string& text);
  // The device context to draw into: the persistent image with AutoRedraw,
  // else the window's own DC. 0 when there is no window.
  HDC hDC();
  // The persistent image, 0 without AutoRedraw.
  HBITMAP Image();
  // Loads a bitmap as the background picture (copied); 0 clears it.
  bool SetPicture(HBITMAP bitmap);
  bool SavePicture(const std::string& path);

 protected:
  virtual HWND CanvasHwnd() const = 0;
  virtual const FontSpec& CanvasFont() const = 0;
  virtual int32_t CanvasBack() const = 0;
  virtual int32_t CanvasFore() const = 0;
  virtual int32_t TwipsPerUnitX() const;
  virtual int32_t TwipsPerUnitY() const;
  void EnsureImage();
  void DropImage();
  void PaintCanvas(HDC dc);  // blits image (or background) during WM_PAINT
  HDC BeginDraw();
  void EndDraw(HDC dc);
  int ToPxX(float v) const;
  int ToPxY(float v) const;
  friend struct Internals;

  int16_t scaleMode_ = vbTwips;
  bool autoRedraw_ = false;
  HDC memDC_ = nullptr;
  HBITMAP memBmp_ = nullptr;
  HGDIOBJ oldBmp_ = nullptr;
  int memW_ = 0, memH_ = 0;
  HBITMAP picture_ = nullptr;
};

class PictureBox : public Control, public Canvas {
 public:
  PictureBox();
  ControlType Type() const override { return ControlType::PictureBox; }
  float ScaleWidth() const override;
  float ScaleHeight() const override;
  int16_t BorderStyle = 1;

 protected:
  bool IsContainer() const override { return true; }
  void CreateNative(HWND parent) override;
  void CaptureNative() override;
  HWND CanvasHwnd() const override { return hwnd_; }
  const FontSpec& CanvasFont() const override { return Font(); }
  int32_t CanvasBack() const override { return backColor_; }
  int32_t CanvasFore() const override { return foreColor_; }
  friend struct Internals;
};

// ---------------------------------------------------------------------------
// Bitmaps.

// The clipboard. Another program having it open is waited for up to a
// second (inside a ClipboardWaitScope, what is left of the scope's second).
bool ClipboardClear();
// Puts a copy of the bitmap on the clipboard (format CF_BITMAP).
bool ClipboardSetBitmap(HBITMAP bitmap);
// While one lives, the toolkit's clipboard opens share one second of waiting
// for another program in all, so a series of opens (a capture's) cannot
// stall its caller for a second each; once it is spent, a refused open gives
// up at once. A scope inside another draws on the outer one's second.
class ClipboardWaitScope {
 public:
  ClipboardWaitScope();
  ~ClipboardWaitScope();
  ClipboardWaitScope(const ClipboardWaitScope&) = delete;
  ClipboardWaitScope& operator=(const ClipboardWaitScope&) = delete;
};
// Saves a bitmap as a 24-bit .bmp file.
bool SaveBitmapFile(HBITMAP bitmap, const std::string& path);

}  // namespace qz::forms
