// Shared internals of the toolkit over Win32: units, the objects behind
// windows, fonts and brushes, painting of windowless controls and frames,
// and the messages every container handles.
#include <windows.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "forms/app.h"
#include "forms/forms_internal_win32.h"

namespace qz::forms {

const char kFormClass[] = "QzForm";
const char kFrameClass[] = "QzFrame";
const char kPictureClass[] = "QzPicture";
const char kCtlProp[] = "QzCtl";
const char kFormProp[] = "QzForm";

// Holds the forms that are currently loaded. It is built on first use and kept for the life of the
// process.
std::vector<Form*>& Internals::LoadedForms() {
  static std::vector<Form*> v;
  return v;
}
Form*& Internals::ActiveFormSlot() {
  static Form* f = nullptr;
  return f;
}

// ---------------------------------------------------------------------------
// Internals

int Internals::TppX() {
  // Cached after the first call. std::max makes the value at least 1, so a zero from Screen is
  // never stored and never used as a unit.
  static int v = 0;
  if (!v) v = std::max(1, Screen::TwipsPerPixelX());
  return v;
}
int Internals::TppY() {
  static int v = 0;
  if (!v) v = std::max(1, Screen::TwipsPerPixelY());
  return v;
}
// Twips per coordinate unit for c. The nearest enclosing PictureBox's scale wins. Otherwise a form
// in vbPixels gives 1, and anything else gives twips per pixel.
int Internals::UnitX(const Control* c) {
  for (const Control* k = c->container_; k; k = k->container_) {
    if (k->Type() == ControlType::PictureBox)
      return static_cast<const PictureBox*>(k)->TwipsPerUnitX();
  }
  if (c->form_ && c->form_->ScaleMode() == vbPixels) return 1;
  return TppX();
}
int Internals::UnitY(const Control* c) {
  for (const Control* k = c->container_; k; k = k->container_) {
    if (k->Type() == ControlType::PictureBox)
      return static_cast<const PictureBox*>(k)->TwipsPerUnitY();
  }
  if (c->form_ && c->form_->ScaleMode() == vbPixels) return 1;
  return TppY();
}

Control* Internals::FromHwnd(HWND h) {
  if (!h) return nullptr;
  return static_cast<Control*>(GetPropA(h, kCtlProp));
}
Form* Internals::FormFromHwnd(HWND h) {
  if (!h) return nullptr;
  return static_cast<Form*>(GetPropA(h, kFormProp));
}

// Records c on the window and subclasses it with ControlProc, keeping the previous procedure in
// oldProc_. Frame and picture windows already run toolkit procedures, so they are left as they are
// and oldProc_ is null.
void Internals::Attach(Control* c, HWND h) {
  c->hwnd_ = h;
  SetPropA(h, kCtlProp, c);
  WNDPROC cur = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
  if (cur == &Internals::FrameProc || cur == &Internals::PictureProc) {
    c->oldProc_ = nullptr;
    return;
  }
  c->oldProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Internals::ControlProc)));
}

// Fonts are cached for the process by name, pixel height and style, and are never deleted. The
// negative height asks for character height, so 8 pt at 96 dpi gives 8*96/72 = 10.67, which rounds
// to 11, giving -11. If creation fails, the stock GUI font is cached under that key.
HFONT Internals::FontFor(const FontSpec& f) {
  static std::map<std::tuple<std::string, int, bool, bool, bool>, HFONT> cache;
  HDC dc = GetDC(nullptr);
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(nullptr, dc);
  int height = -static_cast<int>(std::lround(f.size * dpi / 72.0));
  auto key = std::make_tuple(f.name, height, f.bold, f.italic, f.underline);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  HFONT font = CreateFontA(height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, f.italic, f.underline, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, f.name.c_str());
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  cache[key] = font;
  return font;
}

// With the high bit set, the low byte is a system color index, so 0x80000005 gives GetSysColor(5).
// Otherwise the low 24 bits pass through as a COLORREF.
COLORREF Internals::Color(int32_t c) {
  uint32_t u = static_cast<uint32_t>(c);
  if (u & 0x80000000u) return GetSysColor(static_cast<int>(u & 0xFF));
  return static_cast<COLORREF>(u & 0xFFFFFF);
}

// Keyed by the resolved COLORREF, so a system color and an equal RGB value share one brush.
// Brushes are kept for the process, so callers must not delete them.
HBRUSH Internals::BrushFor(int32_t c) {
  static std::map<COLORREF, HBRUSH> cache;
  COLORREF col = Color(c);
  auto it = cache.find(col);
  if (it != cache.end()) return it->second;
  HBRUSH b = CreateSolidBrush(col);
  cache[col] = b;
  return b;
}

// GetKeyState is negative while the key is held down.
int16_t Internals::ShiftState() {
  int16_t s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= vbShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) s |= vbCtrlMask;
  if (GetKeyState(VK_MENU) < 0) s |= vbAltMask;
  return s;
}

// Right and middle double-clicks count as Down. Only a left double-click gives DblClick.
Internals::MouseStep Internals::StepOf(UINT msg) {
  switch (msg) {
    case WM_MOUSEMOVE: return MouseStep::Move;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: return MouseStep::Down;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: return MouseStep::Up;
    case WM_LBUTTONDBLCLK: return MouseStep::DblClick;
    default: return MouseStep::None;
  }
}

// Returns true for a left release that should raise Click. The release that ends a double-click on
// the same window returns false: down, up (true), dblclk, up (false).
bool Internals::ReleaseClicks(HWND hwnd, UINT msg) {
  // The window whose next left release ends a double-click.
  static HWND endsDoubleClick = nullptr;
  switch (msg) {
    case WM_LBUTTONDOWN: endsDoubleClick = nullptr; return false;
    case WM_LBUTTONDBLCLK: endsDoubleClick = hwnd; return false;
    case WM_LBUTTONUP:
      if (endsDoubleClick == hwnd) {
        endsDoubleClick = nullptr;
        return false;
      }
      return true;
    default: return false;
  }
}

// Button messages give their own button. Other messages, such as a move, combine every button held
// in wp. Pixel coordinates are scaled by the units, so px 10 with ux 15 reports 150.
void Internals::RaiseMouse(const std::function<void(int, int16_t, int16_t, float, float)>& h, int index, UINT msg,
                           WPARAM wp, int px, int py, int ux, int uy) {
  if (!h) return;
  int16_t button = 0;
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: button = vbLeftButton; break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: button = vbRightButton; break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: button = vbMiddleButton; break;
    default:
      if (wp & MK_LBUTTON) button |= vbLeftButton;
      if (wp & MK_RBUTTON) button |= vbRightButton;
      if (wp & MK_MBUTTON) button |= vbMiddleButton;
  }
  h(index, button, ShiftState(), static_cast<float>(px * ux), static_cast<float>(py * uy));
}

void Internals::PaintWindowless(HDC dc, const std::vector<Control*>& children) {
  // Images first, then labels, then lines (lines lie above images).
  for (int pass = 0; pass < 3; ++pass) {
    for (Control* c : children) {
      // Windowed controls paint themselves, and hidden ones are skipped. Each rectangle is
      // converted from control units to pixels.
      if (c->Windowed() || !c->visible_) continue;
      int ux = UnitX(c), uy = UnitY(c);
      RECT r{ToPx(c->left_, ux), ToPx(c->top_, uy), 0, 0};
      r.right = r.left + ToPx(c->width_, ux);
      r.bottom = r.top + ToPx(c->height_, uy);
      if (pass == 0 && c->Type() == ControlType::Image) {
        auto* im = static_cast<Image*>(c);
        // An Image without a bitmap draws nothing.
        if (!im->bitmap_) continue;
        HDC src = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(src, im->bitmap_);
        BITMAP bm{};
        GetObjectA(im->bitmap_, sizeof bm, &bm);
        SetStretchBltMode(dc, COLORONCOLOR);
        // With Stretch, the bitmap fills the control rectangle. Without it, the bitmap is drawn at
        // natural size from the top-left corner and is not clipped to the rectangle.
        if (im->Stretch) StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, src, 0, 0, bm.bmWidth,
                                    bm.bmHeight, SRCCOPY);
        else BitBlt(dc, r.left, r.top, bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
        SelectObject(src, old);
        DeleteDC(src);
      } else if (pass == 1 && c->Type() == ControlType::Label) {
        auto* lb = static_cast<Label*>(c);
        // A nonzero BackStyle fills the background first. Otherwise the text is drawn over
        // whatever lies beneath.
        if (lb->BackStyle) FillRect(dc, &r, BrushFor(lb->backColor_));
        HGDIOBJ oldFont = SelectObject(dc, FontFor(lb->Font()));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, lb->enabled_ ? Color(lb->foreColor_) : GetSysColor(COLOR_GRAYTEXT));
        UINT fmt = DT_NOPREFIX | (lb->WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
        if (lb->Alignment == 1) fmt |= DT_RIGHT;
        else if (lb->Alignment == 2) fmt |= DT_CENTER;
        // "&" marks an access key as in VB captions.
        fmt &= ~static_cast<UINT>(DT_NOPREFIX);
        DrawTextA(dc, lb->caption_.c_str(), -1, &r, fmt);
        SelectObject(dc, oldFont);
      } else if (pass == 2 && c->Type() == ControlType::Line) {
        auto* ln = static_cast<LineShape*>(c);
        // A pen is made for each line and deleted after it is drawn. The width is at least 1
        // pixel.
        HPEN pen = CreatePen(PS_SOLID, std::max<int>(1, ln->BorderWidth), Color(ln->BorderColor));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, ToPx(ln->x1_, ux), ToPx(ln->y1_, uy), nullptr);
        LineTo(dc, ToPx(ln->x2_, ux), ToPx(ln->y2_, uy));
        SelectObject(dc, old);
        DeleteObject(pen);
      }
    }
  }
}

// Searches from the last child back, so later children win where they overlap. Lines, hidden,
// disabled and windowed controls are never hit, and x and y are client pixels.
Control* Internals::HitWindowless(const std::vector<Control*>& children, int x, int y) {
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Control* c = *it;
    if (c->Windowed() || !c->visible_ || !c->enabled_ || c->Type() == ControlType::Line) continue;
    int ux = UnitX(c), uy = UnitY(c);
    int l = ToPx(c->left_, ux), t = ToPx(c->top_, uy);
    if (x >= l && y >= t && x < l + ToPx(c->width_, ux) && y < t + ToPx(c->height_, uy)) return c;
  }
  return nullptr;
}

void Internals::PaintFrame(Frame* f, HDC dc) {
  RECT r;
  GetClientRect(f->hwnd_, &r);
  FillRect(dc, &r, BrushFor(f->backColor_));
  HGDIOBJ oldFont = SelectObject(dc, FontFor(f->Font()));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // When there is a caption, the border starts half a text height down, so the caption sits on the
  // top edge.
  if (f->BorderStyle) {
    RECT b = r;
    if (!f->caption_.empty()) b.top += tm.tmHeight / 2;
    DrawEdge(dc, &b, EDGE_ETCHED, BF_RECT);
  }
  if (!f->caption_.empty()) {
    RECT tr{8, 0, r.right - 8, tm.tmHeight};
    SIZE sz{};
    GetTextExtentPoint32A(dc, f->caption_.c_str(), static_cast<int>(f->caption_.size()), &sz);
    // Clears the border behind the caption text with a margin of 2 pixels on each side, limited to
    // the client width.
    RECT bg{6, 0, std::min<LONG>(r.right - 6, 8 + sz.cx + 2), tm.tmHeight};
    FillRect(dc, &bg, BrushFor(f->backColor_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, f->enabled_ ? Color(f->foreColor_) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, f->caption_.c_str(), -1, &tr, DT_SINGLELINE | DT_LEFT | DT_TOP);
  }
  SelectObject(dc, oldFont);
}

// Returns true with result set when the message is handled. On false, the caller goes on with its
// own default handling.
bool Internals::ContainerMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      // A zero lp means the command did not come from a child control, so it is not handled here.
      if (lp) {
        if (Control* c = FromHwnd(reinterpret_cast<HWND>(lp))) {
          c->OnCommand(HIWORD(wp));
          result = 0;
          return true;
        }
      }
      return false;
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (lp) {
        if (Control* c = FromHwnd(reinterpret_cast<HWND>(lp))) {
          c->OnScroll(LOWORD(wp));
          result = 0;
          return true;
        }
      }
      return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR: {
      Control* c = FromHwnd(reinterpret_cast<HWND>(lp));
      if (!c) return false;
      HDC dc = reinterpret_cast<HDC>(wp);
      // Vertical scroll bars keep their default colors.
      if (c->Type() == ControlType::VScrollBar) return false;
      SetTextColor(dc, c->enabled_ ? Color(c->foreColor_) : GetSysColor(COLOR_GRAYTEXT));
      SetBkColor(dc, Color(c->backColor_));
      // The brush comes from the shared cache, so it stays valid after this message is handled.
      result = reinterpret_cast<LRESULT>(BrushFor(c->backColor_));
      return true;
    }
    default: return false;
  }
  (void)hwnd;
}

}  // namespace qz::forms
