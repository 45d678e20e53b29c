// The drawing surface of forms and picture boxes (persistent image, the
// graphics methods), the picture box, the clipboard and bitmap files.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "forms/forms_internal_win32.h"

namespace qz::forms {

// Releases the persistent image and the canvas' own copy of the background picture.
Canvas::~Canvas() {
  DropImage();
  if (picture_) DeleteObject(picture_);
}

// vbPixels gives a factor of 1; every other scale mode gets Internals::TppX, the factor that
// TextWidth and Print also multiply pixel sizes by.
int32_t Canvas::TwipsPerUnitX() const { return scaleMode_ == vbPixels ? 1 : Internals::TppX(); }
int32_t Canvas::TwipsPerUnitY() const { return scaleMode_ == vbPixels ? 1 : Internals::TppY(); }
int Canvas::ToPxX(float v) const { return Internals::ToPx(v, TwipsPerUnitX()); }
int Canvas::ToPxY(float v) const { return Internals::ToPx(v, TwipsPerUnitY()); }

// Selects the original bitmap back before deleting the DC, so the image bitmap is no longer
// selected when it is deleted. Zeroing the fields makes the next EnsureImage build a fresh image;
// a call with no image does nothing.
void Canvas::DropImage() {
  if (memDC_) {
    SelectObject(memDC_, oldBmp_);
    DeleteDC(memDC_);
  }
  if (memBmp_) DeleteObject(memBmp_);
  memDC_ = nullptr;
  memBmp_ = nullptr;
  oldBmp_ = nullptr;
  memW_ = memH_ = 0;
}

// The picture is drawn at its own size from the top-left, not stretched; the area it leaves
// uncovered keeps the back colour.
static void FillBack(HDC dc, int w, int h, int32_t back, HBITMAP picture) {
  RECT r{0, 0, w, h};
  FillRect(dc, &r, Internals::BrushFor(back));
  if (picture) {
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(src, picture);
    BITMAP bm{};
    GetObjectA(picture, sizeof bm, &bm);
    BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
    SelectObject(src, old);
    DeleteDC(src);
  }
}

// Creates the persistent image at the client size, or brings it to a new
// client size keeping what was drawn where it still fits: the image always
// has the box's size, so a copy of it never carries an old, larger frame.
void Canvas::EnsureImage() {
  HWND h = CanvasHwnd();
  if (!h) return;
  RECT r;
  GetClientRect(h, &r);
  // An empty client area still gets a 1 x 1 image, so the bitmap is always created with a positive
  // size.
  int w = std::max<int>(1, r.right), hh = std::max<int>(1, r.bottom);
  if (memDC_ && w == memW_ && hh == memH_) return;
  HDC wdc = GetDC(h);
  HDC dc = CreateCompatibleDC(wdc);
  HBITMAP bmp = CreateCompatibleBitmap(wdc, w, hh);
  ReleaseDC(h, wdc);
  HGDIOBJ old = SelectObject(dc, bmp);
  // The new image gets the background first and then the old drawing on top. Example: growing from
  // 100 x 50 to 120 x 60 keeps the drawn 100 x 50 part, and the added strip shows the background.
  FillBack(dc, w, hh, CanvasBack(), picture_);
  if (memDC_) BitBlt(dc, 0, 0, std::min(w, memW_), std::min(hh, memH_), memDC_, 0, 0, SRCCOPY);
  // Only after the copy, because the BitBlt above reads from the old memDC_.
  DropImage();
  memDC_ = dc;
  memBmp_ = bmp;
  oldBmp_ = old;
  memW_ = w;
  memH_ = hh;
}

bool Canvas::SetAutoRedraw(bool on) {
  autoRedraw_ = on;
  // Turning AutoRedraw off throws away everything drawn into the image.
  if (on) EnsureImage();
  else DropImage();
  return true;
}

void Canvas::PaintCanvas(HDC hdc) {
  HWND h = CanvasHwnd();
  RECT r;
  GetClientRect(h, &r);
  // With an image, painting shows what was drawn; without one, only the background and picture.
  if (memDC_) {
    BitBlt(hdc, 0, 0, r.right, r.bottom, memDC_, 0, 0, SRCCOPY);
  } else {
    FillBack(hdc, r.right, r.bottom, CanvasBack(), picture_);
  }
}

// Each call must be paired with EndDraw. With AutoRedraw the canvas owns the returned memory DC;
// otherwise it is a window DC that EndDraw releases.
HDC Canvas::BeginDraw() {
  if (!CanvasHwnd()) return nullptr;
  if (autoRedraw_) {
    EnsureImage();
    return memDC_;
  }
  return GetDC(CanvasHwnd());
}

void Canvas::EndDraw(HDC dc) {
  if (!dc) return;
  // Invalidating without erasing lets the next WM_PAINT blit the updated image without flicker.
  if (autoRedraw_) InvalidateRect(CanvasHwnd(), nullptr, FALSE);
  else ReleaseDC(CanvasHwnd(), dc);
}

// Hands out whatever BeginDraw returns; with AutoRedraw that is the memory DC the canvas owns.
HDC Canvas::hDC() { return BeginDraw(); }
HBITMAP Canvas::Image() {
  if (!autoRedraw_) return nullptr;
  EnsureImage();
  return memBmp_;
}

bool Canvas::Cls() {
  CurrentX = CurrentY = 0;
  HDC dc = BeginDraw();
  if (!dc) return false;
  RECT r;
  GetClientRect(CanvasHwnd(), &r);
  // Fills the image's size with AutoRedraw and the client size otherwise.
  FillBack(dc, autoRedraw_ ? memW_ : r.right, autoRedraw_ ? memH_ : r.bottom, CanvasBack(), picture_);
  EndDraw(dc);
  // Without AutoRedraw the window is also invalidated, so a following paint covers the whole
  // client area with the background as well.
  if (!autoRedraw_) InvalidateRect(CanvasHwnd(), nullptr, FALSE);
  return true;
}

bool Canvas::Line(float x1, float y1, float x2, float y2, int32_t color, bool box, bool boxFill) {
  HDC dc = BeginDraw();
  if (!dc) return false;
  COLORREF col = Internals::Color(color < 0 ? CanvasFore() : color);
  int ax = ToPxX(x1), ay = ToPxY(y1), bx = ToPxX(x2), by = ToPxY(y2);
  // DrawMode is used as the ROP2 code, and R2_COPYPEN is restored afterwards because with
  // AutoRedraw the same memory DC serves every later call.
  SetROP2(dc, DrawMode);
  if (box) {
    // FillRect and Rectangle leave out the right and bottom edge, hence the +1. Example:
    // (10,10)-(20,20) becomes 10..21 and covers pixels 10 through 20.
    RECT r{std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1};
    // "BF" fills with the line colour and ignores FillStyle and DrawWidth.
    if (boxFill) {
      HBRUSH b = CreateSolidBrush(col);
      FillRect(dc, &r, b);
      DeleteObject(b);
    } else {
      HPEN pen = CreatePen(PS_SOLID, std::max<int>(1, DrawWidth), col);
      HGDIOBJ op = SelectObject(dc, pen);
      // A plain box fills its inside with FillColor only when FillStyle is 0; otherwise the null
      // brush leaves it see-through.
      HBRUSH fill = FillStyle == 0 ? CreateSolidBrush(Internals::Color(FillColor)) : nullptr;
      HGDIOBJ ob = SelectObject(dc, fill ? static_cast<HGDIOBJ>(fill) : GetStockObject(NULL_BRUSH));
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      SelectObject(dc, ob);
      SelectObject(dc, op);
      DeleteObject(pen);
      if (fill) DeleteObject(fill);
    }
  } else {
    HPEN pen = CreatePen(PS_SOLID, std::max<int>(1, DrawWidth), col);
    HGDIOBJ op = SelectObject(dc, pen);
    MoveToEx(dc, ax, ay, nullptr);
    LineTo(dc, bx, by);
    SelectObject(dc, op);
    DeleteObject(pen);
  }
  SetROP2(dc, R2_COPYPEN);
  // The pen position moves to the end point, as it does for PSet and Circle.
  CurrentX = x2;
  CurrentY = y2;
  EndDraw(dc);
  return true;
}

bool Canvas::Circle(float x, float y, float radius, int32_t color) {
  HDC dc = BeginDraw();
  if (!dc) return false;
  COLORREF col = Internals::Color(color < 0 ? CanvasFore() : color);
  // The radius is converted with the horizontal factor only, so the circle comes out round in
  // pixels.
  int cx = ToPxX(x), cy = ToPxY(y), r = ToPxX(radius);
  SetROP2(dc, DrawMode);
  HPEN pen = CreatePen(PS_SOLID, std::max<int>(1, DrawWidth), col);
  HGDIOBJ op = SelectObject(dc, pen);
  HBRUSH fill = FillStyle == 0 ? CreateSolidBrush(Internals::Color(FillColor)) : nullptr;
  HGDIOBJ ob = SelectObject(dc, fill ? static_cast<HGDIOBJ>(fill) : GetStockObject(NULL_BRUSH));
  // Same +1 as a box: radius 5 at x 50 spans 45..56, that is pixels 45 through 55.
  Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
  SelectObject(dc, ob);
  SelectObject(dc, op);
  DeleteObject(pen);
  if (fill) DeleteObject(fill);
  SetROP2(dc, R2_COPYPEN);
  CurrentX = x;
  CurrentY = y;
  EndDraw(dc);
  return true;
}

bool Canvas::PSet(float x, float y, int32_t color) {
  HDC dc = BeginDraw();
  if (!dc) return false;
  SetPixelV(dc, ToPxX(x), ToPxY(y), Internals::Color(color < 0 ? CanvasFore() : color));
  CurrentX = x;
  CurrentY = y;
  EndDraw(dc);
  return true;
}

int32_t Canvas::Point(float x, float y) {
  HDC dc = BeginDraw();
  if (!dc) return -1;
  COLORREF c = GetPixel(dc, ToPxX(x), ToPxY(y));
  // Releases the window DC itself instead of calling EndDraw, because nothing was drawn that needs
  // invalidating.
  if (!autoRedraw_) ReleaseDC(CanvasHwnd(), dc);
  // A point outside the surface gives CLR_INVALID and is reported as -1, as when there is no
  // window.
  return c == CLR_INVALID ? -1 : static_cast<int32_t>(c);
}

bool Canvas::Print(const std::string& text) {
  HDC dc = BeginDraw();
  if (!dc) return false;
  HGDIOBJ of = SelectObject(dc, Internals::FontFor(CanvasFont()));
  SetTextColor(dc, Internals::Color(CanvasFore()));
  // With FontTransparent off, the back colour fills the cell behind each glyph.
  SetBkMode(dc, FontTransparent ? TRANSPARENT : OPAQUE);
  SetBkColor(dc, Internals::Color(CanvasBack()));
  TextOutA(dc, ToPxX(CurrentX), ToPxY(CurrentY), text.c_str(), static_cast<int>(text.size()));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, of);
  // Like a new line: CurrentX goes back to 0 and CurrentY moves down one text height, converted
  // from pixels with the vertical factor.
  CurrentX = 0;
  CurrentY += static_cast<float>(tm.tmHeight * TwipsPerUnitY());
  EndDraw(dc);
  return true;
}

static SIZE Measure(const FontSpec& f, const std::string& text) {
  // Measures on the screen DC, so text can be measured before the canvas has a window.
  HDC dc = GetDC(nullptr);
  HGDIOBJ of = SelectObject(dc, Internals::FontFor(f));
  SIZE sz{0, 0};
  // Several lines: the widest line, the heights added.
  size_t start = 0;
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  int lines = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Each line's trailing CR is dropped, so "ab\r\ncd" measures as "ab" and "cd".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    SIZE s{};
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &s);
    sz.cx = std::max(sz.cx, s.cx);
    ++lines;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  // Every piece counts as a line, the empty ones too: "a\n" is two lines high.
  sz.cy = tm.tmHeight * lines;
  SelectObject(dc, of);
  ReleaseDC(nullptr, dc);
  return sz;
}

float Canvas::TextWidth(const std::string& text) {
  return static_cast<float>(Measure(CanvasFont(), text).cx * TwipsPerUnitX());
}
float Canvas::TextHeight(const std::string& text) {
  return static_cast<float>(Measure(CanvasFont(), text).cy * TwipsPerUnitY());
}

bool Canvas::SetPicture(HBITMAP hbitmap) {
  if (picture_) DeleteObject(picture_);
  // The canvas keeps its own copy and deletes it on replace or destruction, so the caller keeps
  // its bitmap. Returns false only when a given bitmap could not be copied; the old picture is
  // gone either way.
  picture_ = hbitmap ? static_cast<HBITMAP>(CopyImage(hbitmap, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
  // An existing image is refilled, so whatever was drawn on it is erased.
  if (memDC_) FillBack(memDC_, memW_, memH_, CanvasBack(), picture_);
  if (CanvasHwnd()) InvalidateRect(CanvasHwnd(), nullptr, FALSE);
  return hbitmap == nullptr || picture_ != nullptr;
}

namespace {
// A copy of the client-size part of a canvas' persistent image as a DIB.
HBITMAP CopyOf(HDC src, int w, int h) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The copy matches the screen's format, not src's.
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, w, h, src, 0, 0, SRCCOPY);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bmp;
}
}  // namespace

bool Canvas::SavePicture(const std::string& path) {
  HWND h = CanvasHwnd();
  if (!h) return false;
  RECT r;
  GetClientRect(h, &r);
  HBITMAP copy = nullptr;
  // Saves the persistent image when there is one, otherwise what the window currently shows.
  if (memDC_) {
    copy = CopyOf(memDC_, r.right, r.bottom);
  } else {
    HDC wdc = GetDC(h);
    copy = CopyOf(wdc, r.right, r.bottom);
    ReleaseDC(h, wdc);
  }
  bool ok = SaveBitmapFile(copy, path);
  // The temporary copy is deleted whether or not saving worked.
  DeleteObject(copy);
  return ok;
}

namespace {
// The clipboard's owner: a hidden message-only window of the toolkit.
// Windows refuses SetClipboardData after EmptyClipboard when the clipboard
// was opened without a window.
HWND ClipboardOwner() {
  // Created on the first call and kept for the life of the program; HWND_MESSAGE makes it a
  // message-only window that is never shown.
  static HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  return owner;
}

constexpr DWORD kClipboardPatienceMs = 1000;

// The waiting left to the open ClipboardWaitScopes (depth > 0) of the
// toolkit's thread.
struct SharedClipboardWait {
  int depth = 0;
  DWORD leftMs = 0;
};
SharedClipboardWait& SharedWait() {
  static SharedClipboardWait wait;
  return wait;
}

// Opens the clipboard for the toolkit's owner window. Another program that
// reads each new clipboard content keeps it open for a moment after every
// change, so a refusal is retried for up to a second (inside a scope, for
// what is left of its second) before giving up.
bool OpenToolkitClipboard() {
  constexpr DWORD kStepMs = 10;
  SharedClipboardWait& shared = SharedWait();
  // Outside any scope each open may wait the full second; inside one, only what the scope has
  // left.
  const DWORD patience = shared.depth > 0 ? shared.leftMs : kClipboardPatienceMs;
  const DWORD start = GetTickCount();
  bool open = OpenClipboard(ClipboardOwner()) != 0;
  // GetTickCount differences are unsigned, so the elapsed time stays right across a counter wrap.
  // A refusal is retried every 10 ms.
  while (!open && GetTickCount() - start < patience) {
    Sleep(kStepMs);
    open = OpenClipboard(ClipboardOwner()) != 0;
  }
  // The spent time is clamped so leftMs never wraps below 0. Example: 1000 left and 300 spent
  // leaves 700; once 0 is left, a refused open fails after a single try.
  if (shared.depth > 0) shared.leftMs -= std::min<DWORD>(shared.leftMs, GetTickCount() - start);
  return open;
}
}  // namespace

ClipboardWaitScope::ClipboardWaitScope() {
  SharedClipboardWait& shared = SharedWait();
  // Only the outermost scope sets the budget; nested scopes share it.
  if (shared.depth++ == 0) shared.leftMs = kClipboardPatienceMs;
}

// The budget is not touched here; the next outermost scope refills it.
ClipboardWaitScope::~ClipboardWaitScope() { --SharedWait().depth; }

bool ClipboardClear() {
  if (!OpenToolkitClipboard()) return false;
  BOOL ok = EmptyClipboard();
  CloseClipboard();
  return ok != 0;
}

bool ClipboardSetBitmap(HBITMAP hbitmap) {
  if (!hbitmap) return false;
  // On success the clipboard takes the handle, so it gets a copy and the caller keeps its own
  // bitmap; on failure the copy is deleted here.
  HBITMAP copy = static_cast<HBITMAP>(CopyImage(hbitmap, IMAGE_BITMAP, 0, 0, 0));
  if (!copy) return false;
  if (!OpenToolkitClipboard()) {
    DeleteObject(copy);
    return false;
  }
  EmptyClipboard();
  bool ok = SetClipboardData(CF_BITMAP, copy) != nullptr;
  CloseClipboard();
  if (!ok) DeleteObject(copy);
  return ok;
}

bool SaveBitmapFile(HBITMAP hbitmap, const std::string& path) {
  if (!hbitmap) return false;
  BITMAP bm{};
  if (!GetObjectA(hbitmap, sizeof bm, &bm)) return false;
  int w = bm.bmWidth, h = bm.bmHeight;
  // Rows of a 24-bit DIB are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, padded to
  // 16.
  int stride = (w * 3 + 3) & ~3;
  std::vector<unsigned char> bits(static_cast<size_t>(stride) * static_cast<size_t>(h));
  BITMAPINFOHEADER bih{};
  bih.biSize = sizeof bih;
  bih.biWidth = w;
  // A positive height means rows are stored bottom-up, as a .bmp file expects.
  bih.biHeight = h;
  bih.biPlanes = 1;
  bih.biBitCount = 24;
  bih.biCompression = BI_RGB;
  bih.biSizeImage = static_cast<DWORD>(bits.size());
  HDC dc = GetDC(nullptr);
  // GetDIBits converts to 24 bits whatever the bitmap's own colour depth.
  int got = GetDIBits(dc, hbitmap, 0, static_cast<UINT>(h), bits.data(),
                      reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  if (got == 0) return false;
  BITMAPFILEHEADER bfh{};
  // The .bmp signature; the pixels follow both headers directly, since a 24-bit file carries no
  // colour table.
  bfh.bfType = 0x4D42;
  bfh.bfOffBits = sizeof bfh + sizeof bih;
  bfh.bfSize = bfh.bfOffBits + static_cast<DWORD>(bits.size());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(&bfh, sizeof bfh, 1, f) == 1 && std::fwrite(&bih, sizeof bih, 1, f) == 1 &&
            std::fwrite(bits.data(), 1, bits.size(), f) == bits.size();
  // The close result counts as well, because buffered data may fail to write only at close.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

// ---------------------------------------------------------------------------
// PictureBox

PictureBox::PictureBox() {
  // Picture boxes are left out of the tab order by default.
  tabStop_ = false;
  scaleMode_ = vbTwips;
}
void PictureBox::CreateNative(HWND parent) {
  // A non-zero BorderStyle adds the sunken client edge.
  CreateChild(parent, kPictureClass, "", WS_CLIPCHILDREN, BorderStyle ? WS_EX_CLIENTEDGE : 0);
}
void PictureBox::CaptureNative() { Internals::Canvas_Drop(this); }
float PictureBox::ScaleWidth() const {
  int unit = TwipsPerUnitX();
  if (!hwnd_) {
    // Before a window exists, the size is estimated from the control's width in pixels, less 4
    // pixels for a border, clamped at 0.
    int px = Internals::ToPx(width_, Internals::UnitX(this)) - (BorderStyle ? 4 : 0);
    return static_cast<float>(std::max(0, px) * unit);
  }
  RECT r;
  GetClientRect(hwnd_, &r);
  // Once a window exists, the real client width in pixels times the unit factor.
  return static_cast<float>(r.right * unit);
}
float PictureBox::ScaleHeight() const {
  int unit = TwipsPerUnitY();
  if (!hwnd_) {
    int px = Internals::ToPx(height_, Internals::UnitY(this)) - (BorderStyle ? 4 : 0);
    return static_cast<float>(std::max(0, px) * unit);
  }
  RECT r;
  GetClientRect(hwnd_, &r);
  return static_cast<float>(r.bottom * unit);
}

}  // namespace qz::forms
