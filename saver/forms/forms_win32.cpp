// Forms, window procedures, keyboard interface and modal loops of the form
// toolkit over Win32.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "forms/app.h"
#include "forms/forms_internal_win32.h"
#include "forms/pump_win32.h"

namespace qz::forms {

// Class names registered by RegisterClasses: forms use FormProc, frames FrameProc and picture
// boxes PictureProc, so each window reaches its own procedure from its first message.
const char kFormClass[] = "QzForm";
const char kFrameClass[] = "QzFrame";
const char kPictureClass[] = "QzPicture";

namespace {
// Converts the void* handles that the form and control objects keep into HWND for the API calls.
HWND H(void* p) { return static_cast<HWND>(p); }
// Forms in load order, kept in a function-local static. Load appends, Unload and the destructor
// remove, and RunMessageLoop keeps pumping while it is non-empty.
std::vector<Form*>& LoadedForms() {
  static std::vector<Form*> v;
  return v;
}
// Set when a form window receives WM_ACTIVATE and cleared when that form unloads or is destroyed.
// ActiveForm returns it, and a modal Show uses it as the default owner.
Form* g_activeForm = nullptr;
// Path stored by SetHelpFile. While it is empty, F1 is consumed and nothing opens.
std::string g_helpFile;
// Property under which Attach stores the Control pointer on its window. FromHwnd reads it, and
// WM_NCDESTROY removes it.
const char kCtlProp[] = "QzCtl";
void AddToolTips(HWND form, const std::vector<Control*>& controls);
// Property under which FormProc stores the Form pointer at WM_NCCREATE. The destructor and
// WM_NCDESTROY remove it.
const char kFormProp[] = "QzForm";

}  // namespace

// ---------------------------------------------------------------------------
// Internals

int Internals::TppX() {
  // Read once from the screen and then kept. The floor of 1 keeps every ToPx divisor nonzero, even
  // if the screen reports 0.
  static int v = 0;
  if (!v) v = std::max(1, Screen::TwipsPerPixelX());
  return v;
}
int Internals::TppY() {
  static int v = 0;
  if (!v) v = std::max(1, Screen::TwipsPerPixelY());
  return v;
}
// The nearest enclosing picture box sets the unit, and frames pass straight through. Otherwise a
// pixel-scale form gives 1 and any other form gives screen twips per pixel. Example at 15 twips
// per pixel: a label in a frame on a twip form gets 15, so its Left of 1500 becomes 100 px.
int Internals::UnitX(const Control* c) {
  for (const Control* k = c->container_; k; k = k->container_) {
    if (k->Type() == ControlType::PictureBox)
      return static_cast<const PictureBox*>(k)->TwipsPerUnitX();
  }
  // form_ is tested because a control that was never registered has no form.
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

// Returns null for a null handle and for any window that carries no control property, i.e. one
// that Attach never saw.
Control* Internals::FromHwnd(HWND h) {
  if (!h) return nullptr;
  return static_cast<Control*>(GetPropA(h, kCtlProp));
}
Form* Internals::FormFromHwnd(HWND h) {
  if (!h) return nullptr;
  return static_cast<Form*>(GetPropA(h, kFormProp));
}

// Records the window and the object on each other. Windows of the toolkit's frame and picture
// classes already run FrameProc or PictureProc, so they are not subclassed and keep a null
// oldProc_. Every other window is routed through ControlProc, which forwards to the procedure
// saved here.
void Internals::Attach(Control* c, HWND h) {
  c->hwnd_ = h;
  SetPropA(h, kCtlProp, c);
  WNDPROC cur = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
  if (cur == &Internals::FrameProc || cur == &Internals::PictureProc) {
    c->oldProc_ = nullptr;
    return;
  }
  c->oldProc_ = reinterpret_cast<void*>(
      SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Internals::ControlProc)));
}

// Converts points to a negative pixel height (a character height) at the screen's vertical DPI.
// Example: 8 pt at 96 dpi gives -lround(10.67) = -11. The cache key holds that height, so a DPI
// change yields a new font. Cached fonts are never deleted, so callers must not delete them.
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
  // If creation fails, the stock GUI font is used instead and cached under the same key, so the
  // failing creation is not retried.
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  cache[key] = font;
  return font;
}

// With the high bit set, the low byte is a system colour index, so 0x8000000F reads
// GetSysColor(15). Otherwise the low 24 bits are taken as a COLORREF (0x00BBGGRR).
COLORREF Internals::Color(int32_t c) {
  uint32_t u = static_cast<uint32_t>(c);
  if (u & 0x80000000u) return GetSysColor(static_cast<int>(u & 0xFF));
  return static_cast<COLORREF>(u & 0xFFFFFF);
}

// Brushes are cached by the resolved colour, so a system code and an RGB value that resolve alike
// share one brush. They are never freed, which lets WM_CTLCOLOR* handlers return them without the
// brush dying after the message.
HBRUSH Internals::BrushFor(int32_t c) {
  static std::map<COLORREF, HBRUSH> cache;
  COLORREF col = Color(c);
  auto it = cache.find(col);
  if (it != cache.end()) return it->second;
  HBRUSH b = CreateSolidBrush(col);
  cache[col] = b;
  return b;
}

// GetKeyState is negative when the key was down as the current message was generated. The bits
// combine, so Shift+Ctrl gives vbShiftMask | vbCtrlMask.
int16_t Internals::ShiftState() {
  int16_t s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= vbShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) s |= vbCtrlMask;
  if (GetKeyState(VK_MENU) < 0) s |= vbAltMask;
  return s;
}

// For press, release and double-click messages the button comes from the message itself, so
// exactly one is set. For moves it is built from the MK_ flags in wp, so held buttons combine.
void Internals::RaiseMouse(const std::function<void(int, int16_t, int16_t, float, float)>& h, int index, UINT msg,
                           WPARAM wp, int px, int py, int ux, int uy) {
  if (!h) return;
  int16_t button = 0;
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK) button = vbLeftButton;
  else if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP) button = vbRightButton;
  else if (msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP) button = vbMiddleButton;
  else {
    if (wp & MK_LBUTTON) button |= vbLeftButton;
    if (wp & MK_RBUTTON) button |= vbRightButton;
    if (wp & MK_MBUTTON) button |= vbMiddleButton;
  }
  // Pixels times the unit factor give the handler's coordinates, e.g. 10 px × 15 = 150 twips. The
  // handler may destroy the window, which is why the callers check IsWindow afterwards.
  h(index, button, ShiftState(), static_cast<float>(px * ux), static_cast<float>(py * uy));
}

// Draws the windowless children of one container in three passes by kind rather than in
// registration order. Each rectangle is converted from the child's own container units.
void Internals::PaintWindowless(HDC dc, const std::vector<Control*>& children) {
  // Images first, then labels, then lines (lines lie above images).
  for (int pass = 0; pass < 3; ++pass) {
    for (Control* c : children) {
      if (c->Windowed() || !c->visible_) continue;
      int ux = UnitX(c), uy = UnitY(c);
      RECT r{ToPx(c->left_, ux), ToPx(c->top_, uy), 0, 0};
      r.right = r.left + ToPx(c->width_, ux);
      r.bottom = r.top + ToPx(c->height_, uy);
      if (pass == 0 && c->Type() == ControlType::Image) {
        auto* im = static_cast<Image*>(c);
        // An image without a bitmap draws nothing.
        if (!im->bitmap_) continue;
        HDC src = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(src, im->bitmap_);
        BITMAP bm{};
        GetObjectA(im->bitmap_, sizeof bm, &bm);
        SetStretchBltMode(dc, COLORONCOLOR);
        // With Stretch the bitmap fills the control's rectangle. Without it the bitmap is drawn at
        // its natural size from the control's top-left corner, whatever the control's size.
        if (im->Stretch) StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, src, 0, 0, bm.bmWidth,
                                    bm.bmHeight, SRCCOPY);
        else BitBlt(dc, r.left, r.top, bm.bmWidth, bm.bmHeight, src, 0, 0, SRCCOPY);
        SelectObject(src, old);
        DeleteDC(src);
      } else if (pass == 1 && c->Type() == ControlType::Label) {
        auto* lb = static_cast<Label*>(c);
        // A nonzero BackStyle fills the label's rectangle with its back colour; zero leaves what
        // is already drawn underneath.
        if (lb->BackStyle) FillRect(dc, &r, BrushFor(lb->backColor_));
        HGDIOBJ oldFont = SelectObject(dc, FontFor(lb->font_));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, lb->enabled_ ? Color(lb->foreColor_) : GetSysColor(COLOR_GRAYTEXT));
        UINT fmt = DT_NOPREFIX | (lb->WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
        // Alignment 1 is right and 2 is centre; any other value keeps DrawText's default of left.
        if (lb->Alignment == 1) fmt |= DT_RIGHT;
        else if (lb->Alignment == 2) fmt |= DT_CENTER;
        // "&" marks an access key as in VB captions.
        fmt &= ~static_cast<UINT>(DT_NOPREFIX);
        DrawTextA(dc, lb->caption_.c_str(), -1, &r, fmt);
        SelectObject(dc, oldFont);
      } else if (pass == 2 && c->Type() == ControlType::Line) {
        auto* ln = static_cast<LineShape*>(c);
        // A pen is made and deleted for each line on every paint. BorderWidth is used directly as
        // pixels, with a floor of 1.
        HPEN pen = CreatePen(PS_SOLID, std::max<int>(1, ln->BorderWidth), Color(ln->BorderColor));
        HGDIOBJ old = SelectObject(dc, pen);
        // Endpoints are in container units and converted like the rectangles above.
        MoveToEx(dc, ToPx(ln->x1_, ux), ToPx(ln->y1_, uy), nullptr);
        LineTo(dc, ToPx(ln->x2_, ux), ToPx(ln->y2_, uy));
        SelectObject(dc, old);
        DeleteObject(pen);
      }
    }
  }
}

// Searched from the last child back, so a later-registered control wins where two overlap.
// Windowed, hidden, disabled controls and lines are skipped, so a line never takes the mouse.
Control* Internals::HitWindowless(const std::vector<Control*>& children, int x, int y) {
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Control* c = *it;
    if (c->Windowed() || !c->visible_ || !c->enabled_ || c->Type() == ControlType::Line) continue;
    int ux = UnitX(c), uy = UnitY(c);
    int l = ToPx(c->left_, ux), t = ToPx(c->top_, uy);
    // The test is half-open, including left/top and excluding right/bottom. Example at 15 twips
    // per pixel: Left 1500 and Width 300 cover pixels 100 to 119.
    if (x >= l && y >= t && x < l + ToPx(c->width_, ux) && y < t + ToPx(c->height_, uy)) return c;
  }
  return nullptr;
}

// Fills the whole client area, so the class can skip erasing the background.
void Internals::PaintFrame(Frame* f, HDC dc) {
  RECT r;
  GetClientRect(H(f->hwnd_), &r);
  FillRect(dc, &r, BrushFor(f->backColor_));
  HGDIOBJ oldFont = SelectObject(dc, FontFor(f->font_));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  if (f->BorderStyle) {
    RECT b = r;
    // With a caption, the etched border starts half a text line down, so its top edge runs through
    // the caption's middle.
    if (!f->caption_.empty()) b.top += tm.tmHeight / 2;
    DrawEdge(dc, &b, EDGE_ETCHED, BF_RECT);
  }
  if (!f->caption_.empty()) {
    RECT tr{8, 0, r.right - 8, tm.tmHeight};
    SIZE sz{};
    GetTextExtentPoint32A(dc, f->caption_.c_str(), static_cast<int>(f->caption_.size()), &sz);
    // Clears a gap behind the caption from x=6 to 2 px past the text, capped at 6 px from the
    // right edge, so the border line does not show through the text.
    RECT bg{6, 0, std::min<LONG>(r.right - 6, 8 + sz.cx + 2), tm.tmHeight};
    FillRect(dc, &bg, BrushFor(f->backColor_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, f->enabled_ ? Color(f->foreColor_) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, f->caption_.c_str(), -1, &tr, DT_SINGLELINE | DT_LEFT | DT_TOP);
  }
  SelectObject(dc, oldFont);
}

// Routes notifications and colour requests from child windows to their Control objects. It returns
// false for anything else, including messages from windows that carry no control, so the caller's
// own handling runs.
bool Internals::ContainerMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    // A zero lp is a menu or accelerator command, and FormMessage handles it.
    case WM_COMMAND:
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
          // For scroll messages the low word of wp is the scroll code, and the control's OnScroll
          // interprets it.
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
    // Here lp is the child window asking and wp its device context. The brush returned must stay
    // valid after the message, which the cached brushes ensure.
    case WM_CTLCOLORSCROLLBAR: {
      Control* c = FromHwnd(reinterpret_cast<HWND>(lp));
      if (!c) return false;
      HDC dc = reinterpret_cast<HDC>(wp);
      // Vertical scroll bars keep the default colours; returning false sends the message to the
      // caller's default processing.
      if (c->Type() == ControlType::VScrollBar) return false;
      SetTextColor(dc, c->enabled_ ? Color(c->foreColor_) : GetSysColor(COLOR_GRAYTEXT));
      SetBkColor(dc, Color(c->backColor_));
      result = reinterpret_cast<LRESULT>(BrushFor(c->backColor_));
      return true;
    }
    default: return false;
  }
  (void)hwnd;
}

// ---------------------------------------------------------------------------
// Window procedures

namespace {
// RegisterClasses guards itself with a static flag, so calling this before each Load is cheap.
void RegisterOnce() { Internals::RegisterClasses(); }
}  // namespace

// Subclass procedure of every attached native control. It raises the control's events and then
// forwards to the saved procedure, or to DefWindowProcA when none was saved.
LRESULT CALLBACK Internals::ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Control* c = Internals::FromHwnd(hwnd);
  if (!c) return DefWindowProcA(hwnd, msg, wp, lp);
  WNDPROC old = reinterpret_cast<WNDPROC>(c->oldProc_);
  if (!old) old = DefWindowProcA;
  ControlEvents& on = c->On();
  int index = c->Index();
  switch (msg) {
    // The native procedure runs first, so GotFocus and LostFocus see the focus change already
    // made.
    case WM_SETFOCUS: {
      LRESULT r = CallWindowProcA(old, hwnd, msg, wp, lp);
      if (on.GotFocus) on.GotFocus(index);
      return r;
    }
    case WM_KILLFOCUS: {
      LRESULT r = CallWindowProcA(old, hwnd, msg, wp, lp);
      if (on.LostFocus) on.LostFocus(index);
      return r;
    }
    // The handler may change the key code through its reference. A code of 0 swallows the key; any
    // other value is passed on in place of wp. Example: setting KeyCode to 0 on Delete means the
    // native box never sees it. The IsWindow check covers a handler that unloads the form.
    case WM_KEYDOWN:
    case WM_KEYUP: {
      auto& h = msg == WM_KEYDOWN ? on.KeyDown : on.KeyUp;
      if (h) {
        int16_t code = static_cast<int16_t>(wp);
        h(index, code, Internals::ShiftState());
        if (!IsWindow(hwnd)) return 0;
        if (code == 0) return 0;
        // Going through uint16_t keeps a negative int16_t from sign-extending into WPARAM.
        wp = static_cast<WPARAM>(static_cast<uint16_t>(code));
      }
      break;
    }
    case WM_CHAR:
      if (on.KeyPress) {
        // Only the low byte of the character is passed. As with keys, 0 swallows it and a changed
        // value replaces it.
        int16_t key = static_cast<int16_t>(wp & 0xFF);
        on.KeyPress(index, key);
        if (!IsWindow(hwnd)) return 0;
        if (key == 0) return 0;
        wp = static_cast<WPARAM>(static_cast<uint8_t>(key));
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    // Mouse events are raised before native processing. Coordinates come from lp through short, so
    // positions left of or above the control stay negative while the mouse is captured.
    case WM_MOUSEMOVE: {
      auto& h = (msg == WM_MOUSEMOVE) ? on.MouseMove
                : (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP) ? on.MouseUp
                                                                                       : on.MouseDown;
      if (h) {
        int ux = 1, uy = 1;
        // A picture box's own client area is in its own scale; every other control reports in its
        // container's units.
        if (c->Type() == ControlType::PictureBox) {
          auto* p = static_cast<PictureBox*>(c);
          ux = p->TwipsPerUnitX();
          uy = p->TwipsPerUnitY();
        } else {
          ux = Internals::UnitX(c);
          uy = Internals::UnitY(c);
        }
        Internals::RaiseMouse(h, index, msg, wp, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)),
                              ux, uy);
        if (!IsWindow(hwnd)) return 0;
      }
      break;
    }
    // A double-click raises DblClick after native processing, and only if the window survived.
    // List boxes are excluded here, and a control without a DblClick handler just gets native
    // processing.
    case WM_LBUTTONDBLCLK:
      if (c->Type() != ControlType::ListBox && on.DblClick) {
        LRESULT r = CallWindowProcA(old, hwnd, msg, wp, lp);
        if (IsWindow(hwnd)) on.DblClick(index);
        return r;
      }
      break;
    // Takes the native state into the object while the window still exists, so the object keeps
    // the last values after the window goes.
    case WM_DESTROY:
      c->CaptureNative();
      break;
    // The last message a window gets. The property goes and the original procedure is put back
    // before forwarding, so later lookups find no object. Clearing hwnd_ tells the object its
    // window is gone.
    case WM_NCDESTROY: {
      RemovePropA(hwnd, kCtlProp);
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      c->hwnd_ = nullptr;
      c->oldProc_ = nullptr;
      return CallWindowProcA(old, hwnd, msg, wp, lp);
    }
    default: break;
  }
  return CallWindowProcA(old, hwnd, msg, wp, lp);
}

// Mouse on a container: the windowless control under the pointer gets the
// event, else the container itself.
bool Internals::ContainerMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const std::vector<Control*>& children,
                    ControlEvents* own, int ownIndex, int ux, int uy) {
  // Coordinates come through short so negative values survive. A hit control's units and position
  // take the place of the container's, and the pointer is made relative to that control. Example:
  // pointer at 110 px over a label with Left 1500 twips at 15 gives 10 px, reported as 150.
  int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
  Control* hit = Internals::HitWindowless(children, x, y);
  ControlEvents* ev = hit ? &hit->On() : own;
  int index = hit ? hit->Index() : ownIndex;
  // False only when nothing is hit and the container passed no events of its own.
  if (!ev) return false;
  int hx = hit ? Internals::UnitX(hit) : ux, hy = hit ? Internals::UnitY(hit) : uy;
  int lx = x, ly = y;
  if (hit) {
    lx -= Internals::ToPx(hit->Left(), hx);
    ly -= Internals::ToPx(hit->Top(), hy);
  }
  switch (msg) {
    case WM_MOUSEMOVE: Internals::RaiseMouse(ev->MouseMove, index, msg, wp, lx, ly, hx, hy); break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: Internals::RaiseMouse(ev->MouseDown, index, msg, wp, lx, ly, hx, hy); break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      Internals::RaiseMouse(ev->MouseUp, index, msg, wp, lx, ly, hx, hy);
      // Click follows MouseUp on every left release, and only if the container window still exists
      // after the MouseUp handler.
      if (msg == WM_LBUTTONUP && IsWindow(hwnd) && ev->Click) ev->Click(index);
      break;
    case WM_LBUTTONDBLCLK:
      // A double-click raises DblClick alone here, with no MouseDown.
      if (ev->DblClick) ev->DblClick(index);
      break;
    // Other messages, middle-button ones included, return false and are left to the caller.
    default: return false;
  }
  return true;
}

// Procedure of frame windows, which are never subclassed. Child notifications are routed first,
// then the frame paints itself and its windowless children and routes mouse input to them.
LRESULT CALLBACK Internals::FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  if (Internals::ContainerMessage(hwnd, msg, wp, lp, r)) return r;
  Control* c = Internals::FromHwnd(hwnd);
  if (!c) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    // Erasing is skipped because WM_PAINT fills the whole client area, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Internals::PaintFrame(static_cast<Frame*>(c), dc);
      Internals::PaintWindowless(dc, Internals::Children(c));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
      // Middle-button messages are not handled here and fall through to DefWindowProcA.
      ContainerMouse(hwnd, msg, wp, lp, Internals::Children(c), &c->On(), c->Index(), Internals::UnitX(c),
                     Internals::UnitY(c));
      return 0;
    case WM_DESTROY: c->CaptureNative(); break;
    case WM_NCDESTROY:
      RemovePropA(hwnd, kCtlProp);
      c->hwnd_ = nullptr;
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Procedure of picture-box windows: the canvas is drawn, then the windowless children over it. The
// Paint event is raised after EndPaint and only when AutoRedraw is off.
LRESULT CALLBACK Internals::PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  if (Internals::ContainerMessage(hwnd, msg, wp, lp, r)) return r;
  Control* c = Internals::FromHwnd(hwnd);
  if (!c) return DefWindowProcA(hwnd, msg, wp, lp);
  auto* p = static_cast<PictureBox*>(c);
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Internals::Canvas_Paint(p, dc);
      Internals::PaintWindowless(dc, Internals::Children(c));
      EndPaint(hwnd, &ps);
      if (!p->AutoRedraw() && c->On().Paint) c->On().Paint(c->Index());
      return 0;
    }
    // Resizing only re-sizes the persistent image when one is already set up (memDC_).
    case WM_SIZE: Internals::Canvas_Resize(p); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE: {
      int ux = p->TwipsPerUnitX();
      int uy = p->TwipsPerUnitY();
      ContainerMouse(hwnd, msg, wp, lp, Internals::Children(c), &c->On(), c->Index(), ux, uy);
      return 0;
    }
    // Keys on a picture box raise events and nothing else. Because no native procedure follows, a
    // key code changed by the handler has no further effect.
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (auto& h = msg == WM_KEYDOWN ? c->On().KeyDown : c->On().KeyUp) {
        int16_t code = static_cast<int16_t>(wp);
        h(c->Index(), code, Internals::ShiftState());
      }
      return 0;
    case WM_CHAR:
      if (c->On().KeyPress) {
        int16_t key = static_cast<int16_t>(wp & 0xFF);
        c->On().KeyPress(c->Index(), key);
      }
      return 0;
    // Focus events are raised here directly, since no saved procedure exists to forward to.
    case WM_SETFOCUS:
      if (c->On().GotFocus) c->On().GotFocus(c->Index());
      return 0;
    case WM_KILLFOCUS:
      if (c->On().LostFocus) c->On().LostFocus(c->Index());
      return 0;
    case WM_DESTROY: c->CaptureNative(); break;
    case WM_NCDESTROY:
      RemovePropA(hwnd, kCtlProp);
      c->hwnd_ = nullptr;
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// ---------------------------------------------------------------------------
// Form

Form::Form() { scaleMode_ = vbTwips; }

// Re-enables the windows a modal Show disabled. Then it detaches the window from the object (user
// data cleared, property removed) before destroying it, so FormProc no longer reaches this dying
// object during the destroy messages.
Form::~Form() {
  if (hwnd_ && IsWindow(H(hwnd_))) {
    for (void* w : disabled_)
      if (IsWindow(H(w))) EnableWindow(H(w), TRUE);
    disabled_.clear();
    SetWindowLongPtrA(H(hwnd_), GWLP_USERDATA, 0);
    RemovePropA(H(hwnd_), kFormProp);
    HWND h = H(hwnd_);
    DestroyWindow(h);
  }
  // The form also leaves the loaded list and the active slot whether or not it still had a window.
  auto& v = LoadedForms();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (g_activeForm == this) g_activeForm = nullptr;
  DropImage();
}

// Stores the geometry in container units. The control goes into its container's children or the
// form's top-level list, and into all_, which keeps every control in registration order. On an
// already created form the window is made at once under the container's window or the form's.
void Form::Register(Control& c, Control* container, float l, float t, float w, float h) {
  c.form_ = this;
  c.container_ = container;
  c.left_ = l;
  c.top_ = t;
  c.width_ = w;
  c.height_ = h;
  if (container) container->children_.push_back(&c);
  else top_.push_back(&c);
  all_.push_back(&c);
  if (created_ && hwnd_) {
    HWND parent = container ? H(container->hwnd_) : H(hwnd_);
    if (parent) CreateControls({&c}, parent);
  }
}

// Only windowed controls get windows, made in list order. A container's children are made once its
// own window exists, so they have a parent. Windowless controls get no window and are painted by
// their container.
void Form::CreateControls(const std::vector<Control*>& list, void* parent) {
  for (Control* c : list) {
    if (c->Windowed()) {
      c->CreateNative(parent);
      if (c->IsContainer() && c->hwnd_) CreateControls(c->children_, c->hwnd_);
    }
  }
  // Containers stack their windowed children in tab order; windowless ones
  // are painted by the container.
}

// Adds a top-level menu. The bar is rebuilt only when the form has a window; otherwise Load builds
// it.
Menu& Form::AddMenu(Menu& menu, const std::string& caption) {
  menu.form_ = this;
  menu.caption_ = caption;
  menus_.push_back(&menu);
  if (hwnd_) RebuildMenus();
  return menu;
}

// Each item gets the next command id of this form, so ids are unique within the form. FormMessage
// matches WM_COMMAND against them and raises the item array's Click with the item's index.
Menu& Form::AddMenuItem(ControlArray<Menu>& items, int index, Menu& parent, const std::string& caption) {
  Menu& m = items.Create(index);
  m.form_ = this;
  m.parent_ = &parent;
  m.caption_ = caption;
  m.commandId_ = nextMenuId_++;
  parent.items_.push_back(&m);
  menuItems_.push_back(&m);
  if (hwnd_) RebuildMenus();
  return m;
}

// Builds a complete new bar each time, with one level of items under each top menu. Hidden menus
// and items are left out, a caption of "-" becomes a separator, and the old bar is destroyed only
// after the new one is set. With no top menus nothing changes.
void Form::RebuildMenus() {
  if (!hwnd_ || menus_.empty()) return;
  HMENU bar = CreateMenu();
  for (Menu* top : menus_) {
    if (!top->visible_) continue;
    HMENU pop = CreatePopupMenu();
    for (Menu* it : top->items_) {
      if (!it->visible_) continue;
      if (it->caption_ == "-") {
        AppendMenuA(pop, MF_SEPARATOR, 0, nullptr);
      } else {
        UINT f = MF_STRING | (it->enabled_ ? 0 : MF_GRAYED) | (it->checked_ ? MF_CHECKED : 0);
        AppendMenuA(pop, f, static_cast<UINT_PTR>(it->commandId_), it->caption_.c_str());
      }
    }
    AppendMenuA(bar, MF_POPUP | (top->enabled_ ? 0 : MF_GRAYED), reinterpret_cast<UINT_PTR>(pop),
                top->caption_.c_str());
  }
  HMENU old = GetMenu(H(hwnd_));
  SetMenu(H(hwnd_), bar);
  if (old) DestroyMenu(old);
  menuBar_ = bar;
  DrawMenuBar(H(hwnd_));
}

// Returns at once if the window exists. The style follows BorderStyle, and the outer size is
// computed so that the client area matches the designed size. Example: DesignClientWidth 4800 on a
// twip form at 15 gives a 320 px client width.
bool Form::Load() {
  if (hwnd_) return true;
  RegisterOnce();
  DWORD style = WS_CLIPCHILDREN, ex = WS_EX_CONTROLPARENT;
  switch (BorderStyle) {
    case vbBSNone: style |= WS_POPUP; break;
    case vbFixedSingle: style |= WS_CAPTION | WS_BORDER; break;
    case vbFixedDialog:
      style |= WS_CAPTION | WS_DLGFRAME;
      ex |= WS_EX_DLGMODALFRAME;
      break;
    case vbFixedToolWindow:
      style |= WS_CAPTION;
      ex |= WS_EX_TOOLWINDOW;
      break;
    default: style |= WS_CAPTION | WS_THICKFRAME; break;
  }
  if (BorderStyle != vbBSNone && ControlBox) {
    style |= WS_SYSMENU;
    if (BorderStyle == vbFixedSingle || BorderStyle == vbSizable) {
      if (MinButton) style |= WS_MINIMIZEBOX;
      if (MaxButton) style |= WS_MAXIMIZEBOX;
    }
  }
  if (ShowInTaskbar && BorderStyle != vbFixedToolWindow) ex |= WS_EX_APPWINDOW;
  int ux = TwipsPerUnitX();
  int uy = TwipsPerUnitY();
  RECT r{0, 0, Internals::ToPx(DesignClientWidth, ux), Internals::ToPx(DesignClientHeight, uy)};
  AdjustWindowRectEx(&r, style, menus_.empty() ? FALSE : TRUE, ex);
  // Design positions are always screen twips, not scale units, and negative means default
  // placement.
  int x = DesignLeft >= 0 ? Internals::ToPx(DesignLeft, Internals::TppX()) : CW_USEDEFAULT;
  int y = DesignTop >= 0 ? Internals::ToPx(DesignTop, Internals::TppY()) : CW_USEDEFAULT;
  // When x is CW_USEDEFAULT, Windows does not take y as a position, so it is set to 0.
  if (x == CW_USEDEFAULT) y = 0;
  HWND h = CreateWindowExA(ex, kFormClass, caption_.c_str(), style, x, y, r.right - r.left, r.bottom - r.top,
                           nullptr, nullptr, GetModuleHandleA(nullptr), this);
  if (!h) return false;
  hwnd_ = h;
  RebuildMenus();
  // A wrapped menu bar takes client height: keep the designed client size.
  RECT cr;
  GetClientRect(h, &cr);
  int wantW = Internals::ToPx(DesignClientWidth, ux), wantH = Internals::ToPx(DesignClientHeight, uy);
  // Example: a wanted client height of 320 px against 300 px actually obtained grows the window by
  // 20 px.
  if (cr.right != wantW || cr.bottom != wantH) {
    RECT wr;
    GetWindowRect(h, &wr);
    SetWindowPos(h, nullptr, 0, 0, (wr.right - wr.left) + wantW - cr.right, (wr.bottom - wr.top) + wantH - cr.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Controls are created only after the size is settled. Tool tips need the control windows, so
  // they come next. The Load event comes last, so its handler sees a fully built, listed form.
  CreateControls(top_, hwnd_);
  AddToolTips(h, all_);
  created_ = true;
  loaded_ = true;
  LoadedForms().push_back(this);
  if (On.Load) On.Load();
  // The Load handler may unload the form, so the result is read from hwnd_ again.
  return hwnd_ != nullptr;
}

namespace {
// Tool tips of the controls that have a tip text.
void AddToolTips(HWND form, const std::vector<Control*>& controls) {
  // One tool tip window per form, made only when the first control that has both tip text and a
  // window is found. The common controls are initialised once per process. Tips are added only
  // here, so tip text set after Load is not picked up.
  HWND tip = nullptr;
  for (Control* c : controls) {
    if (c->ToolTipText.empty() || !c->hWnd()) continue;
    if (!tip) {
      static bool init = false;
      if (!init) {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        init = true;
      }
      tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, GetModuleHandleA(nullptr),
                            nullptr);
      if (!tip) return;
    }
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // TTF_IDISHWND makes uId the control's window, and TTF_SUBCLASS lets the tip watch that
    // window's mouse messages itself.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = form;
    ti.uId = reinterpret_cast<UINT_PTR>(c->hWnd());
    ti.lpszText = const_cast<char*>(c->ToolTipText.c_str());
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

// Passes the modal form's window and the output list to DisableProc.
struct DisableCtx {
  HWND self;
  std::vector<void*>* out;
};
// Disables every visible, enabled top-level window of the thread except the modal form, and
// records each one. Windows already disabled or hidden are not recorded, so they stay as they were
// when the modal loop ends.
BOOL CALLBACK DisableProc(HWND w, LPARAM lp) {
  auto* ctx = reinterpret_cast<DisableCtx*>(lp);
  if (w != ctx->self && IsWindowVisible(w) && IsWindowEnabled(w)) {
    EnableWindow(w, FALSE);
    ctx->out->push_back(w);
  }
  return TRUE;
}
}  // namespace

// Loads the form if needed. For a modal show, or one with an owner, the owner is the given form,
// else the active form, else the previously active window. On a top-level window GWLP_HWNDPARENT
// sets that owner.
bool Form::Show(int16_t modal, Form* owner) {
  if (!Load()) return false;
  if (!hwnd_) return false;
  HWND prevActive = GetActiveWindow();
  if (modal == vbModal || owner) {
    HWND own = owner ? H(owner->hwnd_) : (g_activeForm && g_activeForm != this ? H(g_activeForm->hwnd_) : prevActive);
    if (own && own != H(hwnd_)) SetWindowLongPtrA(H(hwnd_), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(own));
  }
  // Resize is raised once per load before the first showing. Its handler may unload the form,
  // hence the check.
  if (!shownOnce_) {
    shownOnce_ = true;
    if (On.Resize) On.Resize();
    if (!hwnd_) return false;
  }
  // Modal: the other top-level windows are disabled before the form shows
  // (its Activate handler may run a loop of its own).
  std::vector<void*> mine;
  if (modal == vbModal) {
    DisableCtx ctx{H(hwnd_), &mine};
    EnumThreadWindows(GetCurrentThreadId(), DisableProc, reinterpret_cast<LPARAM>(&ctx));
    // disabled_ gathers the windows of nested modal shows, while mine holds only this show's, so
    // giveBack returns just those.
    disabled_.insert(disabled_.end(), mine.begin(), mine.end());
  }
  auto giveBack = [&]() {
    for (void* w : mine) {
      if (IsWindow(H(w))) EnableWindow(H(w), TRUE);
      disabled_.erase(std::remove(disabled_.begin(), disabled_.end(), w), disabled_.end());
    }
  };
  // A hidden form is shown in its pending window state; an already visible one is only brought to
  // the foreground.
  if (!IsWindowVisible(H(hwnd_))) {
    int cmd = pendingState_ == vbMaximized ? SW_SHOWMAXIMIZED : pendingState_ == vbMinimized ? SW_SHOWMINIMIZED : SW_SHOW;
    ShowWindow(H(hwnd_), cmd);
  } else {
    SetForegroundWindow(H(hwnd_));
  }
  if (hwnd_) UpdateWindow(H(hwnd_));
  // A modeless show returns here; only a modal show enters the loop below.
  if (modal != vbModal) return hwnd_ != nullptr;

  // Run a nested loop until this form is hidden or unloaded.
  ++modalDepth_;
  // Pumps messages until Hide makes the form invisible or Unload clears hwnd_. WM_QUIT is posted
  // again so the outer loop also sees it and ends; a GetMessage error just leaves the loop.
  while (hwnd_ && IsWindowVisible(H(hwnd_))) {
    MSG m;
    BOOL r = GetMessageA(&m, nullptr, 0, 0);
    if (r == 0) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (r < 0) break;
    DispatchOne(m);
  }
  // Afterwards this show's windows are re-enabled and the previously active window is activated
  // again if it still exists.
  --modalDepth_;
  giveBack();
  if (prevActive && IsWindow(prevActive)) SetActiveWindow(prevActive);
  return true;
}

// Re-enables every window the form disabled but keeps the list; the modal Show removes its entries
// when its loop ends.
bool Form::Hide() {
  if (!hwnd_) return false;
  // Give the other windows back first, so that activation can pass to them.
  for (void* w : disabled_)
    if (IsWindow(H(w))) EnableWindow(H(w), TRUE);
  ShowWindow(H(hwnd_), SW_HIDE);
  return true;
}

// QueryUnload and then Unload may each cancel by setting cancel nonzero. A handler that unloads
// the form itself leaves hwnd_ null, and the call then returns true. unloading_ blocks re-entry
// while the window is destroyed.
bool Form::Unload(int16_t mode) {
  if (!hwnd_ || unloading_) return false;
  int16_t cancel = 0;
  if (On.QueryUnload) On.QueryUnload(cancel, mode);
  if (cancel || !hwnd_) return !hwnd_;
  cancel = 0;
  if (On.Unload) On.Unload(cancel);
  if (cancel || !hwnd_) return !hwnd_;
  unloading_ = true;
  for (void* w : disabled_)
    if (IsWindow(H(w))) EnableWindow(H(w), TRUE);
  HWND h = H(hwnd_);
  DestroyWindow(h);  // WM_NCDESTROY clears hwnd_
  hwnd_ = nullptr;
  created_ = false;
  loaded_ = false;
  // The state resets so a later Load rebuilds everything and the next Show raises Resize again and
  // uses the normal window state.
  shownOnce_ = false;
  pendingState_ = vbNormal;
  unloading_ = false;
  auto& v = LoadedForms();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (g_activeForm == this) g_activeForm = nullptr;
  return true;
}

// The caption is kept in the object and copied to the title bar only while the window exists.
bool Form::SetCaption(const std::string& c) {
  caption_ = c;
  if (hwnd_) SetWindowTextA(H(hwnd_), c.c_str());
  return true;
}
bool Form::Visible() const { return hwnd_ && IsWindowVisible(H(hwnd_)); }
// A form without a window reports enabled; SetEnabled fails without one and stores nothing.
bool Form::Enabled() const { return !hwnd_ || IsWindowEnabled(H(hwnd_)); }
bool Form::SetEnabled(bool on) {
  if (!hwnd_) return false;
  EnableWindow(H(hwnd_), on ? TRUE : FALSE);
  return true;
}
// Repaints the whole client area so the new colour shows. Fore colour and font are only stored.
bool Form::SetBackColor(int32_t c) {
  backColor_ = c;
  if (hwnd_) InvalidateRect(H(hwnd_), nullptr, TRUE);
  return true;
}
bool Form::SetForeColor(int32_t c) {
  foreColor_ = c;
  return true;
}
bool Form::SetFont(const FontSpec& f) {
  font_ = f;
  return true;
}

namespace {
// A minimised window reports its restored rectangle, so Left/Top/Width/Height keep normal values.
// Maximised and normal windows report their actual window rectangle.
RECT OuterRect(HWND h) {
  RECT r{0, 0, 0, 0};
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (IsIconic(h) || IsZoomed(h)) {
    if (IsIconic(h)) {
      GetWindowPlacement(h, &wp);
      return wp.rcNormalPosition;
    }
  }
  GetWindowRect(h, &r);
  return r;
}
}  // namespace

// Position and size are outer-window values in screen twips, whatever the form's scale. Without a
// window they give the design values, and Width/Height give the design client size.
float Form::Left() const {
  if (!hwnd_) return DesignLeft < 0 ? 0 : DesignLeft;
  return static_cast<float>(OuterRect(H(hwnd_)).left * Internals::TppX());
}
float Form::Top() const {
  if (!hwnd_) return DesignTop < 0 ? 0 : DesignTop;
  return static_cast<float>(OuterRect(H(hwnd_)).top * Internals::TppY());
}
float Form::Width() const {
  if (!hwnd_) return DesignClientWidth;
  RECT r = OuterRect(H(hwnd_));
  return static_cast<float>((r.right - r.left) * Internals::TppX());
}
float Form::Height() const {
  if (!hwnd_) return DesignClientHeight;
  RECT r = OuterRect(H(hwnd_));
  return static_cast<float>((r.bottom - r.top) * Internals::TppY());
}
bool Form::SetLeft(float v) { return Move(v, Top()); }
bool Form::SetTop(float v) { return Move(Left(), v); }
// Each setter passes the other current values, so only one property changes.
bool Form::SetWidth(float v) { return Move(Left(), Top(), v, Height()); }
bool Form::SetHeight(float v) { return Move(Left(), Top(), Width(), v); }
// Fails without a window, with a non-finite position, or while minimised or maximised. With both
// sizes negative only the position changes; one negative or non-finite size keeps the current
// pixel size. Example: width 6000 at 15 becomes 400 px.
bool Form::Move(float left, float top, float width, float height) {
  if (!hwnd_) return false;
  if (!std::isfinite(left) || !std::isfinite(top)) return false;
  // A minimised or maximised window is not moved or resized.
  if (IsIconic(H(hwnd_)) || IsZoomed(H(hwnd_))) return false;
  int x = Internals::ToPx(left, Internals::TppX()), y = Internals::ToPx(top, Internals::TppY());
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  int w = 0, h = 0;
  if (width < 0 && height < 0) {
    flags |= SWP_NOSIZE;
  } else {
    RECT r;
    GetWindowRect(H(hwnd_), &r);
    w = width >= 0 && std::isfinite(width) ? Internals::ToPx(width, Internals::TppX()) : r.right - r.left;
    h = height >= 0 && std::isfinite(height) ? Internals::ToPx(height, Internals::TppY()) : r.bottom - r.top;
  }
  return SetWindowPos(H(hwnd_), nullptr, x, y, w, h, flags) != 0;
}
// Client pixels times the form's unit factor: a 320 px client at 15 gives 4800. Without a window
// it gives the design client size.
float Form::ScaleWidth() const {
  int unit = TwipsPerUnitX();
  if (!hwnd_) return DesignClientWidth;
  RECT r;
  GetClientRect(H(hwnd_), &r);
  return static_cast<float>(r.right * unit);
}
float Form::ScaleHeight() const {
  int unit = TwipsPerUnitY();
  if (!hwnd_) return DesignClientHeight;
  RECT r;
  GetClientRect(H(hwnd_), &r);
  return static_cast<float>(r.bottom * unit);
}
// A hidden or unloaded form reports the pending state that its next showing applies.
int16_t Form::WindowState() const {
  if (!hwnd_ || !IsWindowVisible(H(hwnd_))) return pendingState_;
  if (IsIconic(H(hwnd_))) return vbMinimized;
  if (IsZoomed(H(hwnd_))) return vbMaximized;
  return vbNormal;
}
// Only 0 to 2 are accepted. The value is always stored and applied at once only while the form is
// visible.
bool Form::SetWindowState(int16_t s) {
  if (s < 0 || s > 2) return false;
  pendingState_ = s;
  if (!hwnd_ || !IsWindowVisible(H(hwnd_))) return true;
  ShowWindow(H(hwnd_), s == vbMaximized ? SW_MAXIMIZE : s == vbMinimized ? SW_MINIMIZE : SW_RESTORE);
  return true;
}

// The focused window's control, only when it belongs to this form.
Control* Form::ActiveControl() const {
  Control* c = Internals::FromHwnd(GetFocus());
  if (c && c->form_ == this) return c;
  return nullptr;
}
// Position 0 brings the form to the top; any other value sends it to the bottom, without
// activating it.
bool Form::ZOrder(int position) {
  if (!hwnd_) return false;
  SetWindowPos(H(hwnd_), position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}
// Activates the form; WM_ACTIVATE then gives the focus to a control.
bool Form::SetFocus() {
  if (!hwnd_ || !IsWindowVisible(H(hwnd_))) return false;
  SetActiveWindow(H(hwnd_));
  return true;
}
// Invalidates and repaints at once instead of waiting for the queue.
bool Form::Refresh() {
  if (!hwnd_) return false;
  InvalidateRect(H(hwnd_), nullptr, TRUE);
  UpdateWindow(H(hwnd_));
  return true;
}

namespace {
// The first tab stop in dialog order, or null when the form has none.
HWND FirstTabStop(HWND form) { return GetNextDlgTabItem(form, nullptr, FALSE); }
}  // namespace

// The Form pointer arrives as CreateWindowExA's last argument, passed as `this` in Load, and is
// stored at WM_NCCREATE. Messages before it, or after the property is removed, go to
// DefWindowProcA.
LRESULT CALLBACK Internals::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    SetPropA(hwnd, kFormProp, cs->lpCreateParams);
  }
  Form* f = Internals::FormFromHwnd(hwnd);
  if (!f) return DefWindowProcA(hwnd, msg, wp, lp);
  return Internals::FormMessage(f, hwnd, msg, wp, lp);
}

LRESULT Internals::FormMessage(Form* f, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  // Child notifications are routed first, before any form handling.
  if (ContainerMessage(hwnd, msg, wp, lp, r)) return r;
  int ux = f->TwipsPerUnitX();
  int uy = f->TwipsPerUnitY();
  switch (msg) {
    case WM_COMMAND:
      // A zero lp and notification code mean a menu selection. The item is found by a linear
      // search of this form's command ids.
      if (lp == 0 && HIWORD(wp) == 0) {
        int id = LOWORD(wp);
        for (Menu* m : f->menuItems_) {
          if (m->commandId_ == id) {
            if (m->on_->Click) m->on_->Click(m->index_);
            return 0;
          }
        }
      }
      break;
    case WM_ACTIVATE:
      // On activation the last focused control gets the focus back if it is still a usable child;
      // otherwise the first tab stop does, otherwise the form. Returning 0 keeps DefWindowProc
      // from setting focus itself. On deactivation the focused child is remembered.
      if (LOWORD(wp) != WA_INACTIVE) {
        g_activeForm = f;
        HWND want = static_cast<HWND>(f->lastFocus_);
        if (!want || !IsWindow(want) || !IsChild(hwnd, want) || !IsWindowEnabled(want) || !IsWindowVisible(want))
          want = FirstTabStop(hwnd);
        if (want) ::SetFocus(want);
        else ::SetFocus(hwnd);
        if (f->On.Activate) f->On.Activate();
        return 0;
      } else {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) f->lastFocus_ = focus;
        if (f->On.Deactivate) f->On.Deactivate();
        return 0;
      }
    case WM_SIZE:
      // Sizes sent before creation finishes, during CreateWindowEx and Load's size adjustment,
      // raise nothing.
      if (f->created_) {
        Canvas_Resize(f);
        if (f->On.Resize) f->On.Resize();
      }
      return 0;
    case WM_CLOSE:
      // The close button or Alt+F4 asks Unload. Because DefWindowProc is not called, a cancelled
      // unload leaves the window open.
      f->Unload(vbFormControlMenu);
      return 0;
    case WM_QUERYENDSESSION: {
      int16_t cancel = 0;
      // When the session ends only QueryUnload is asked, with vbAppWindows. A nonzero cancel
      // refuses the end of the session, and Unload is not raised.
      if (f->On.QueryUnload) f->On.QueryUnload(cancel, vbAppWindows);
      return cancel ? FALSE : TRUE;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Canvas_Paint(f, dc);
      PaintWindowless(dc, f->top_);
      EndPaint(hwnd, &ps);
      // Paint is raised after EndPaint and only when AutoRedraw is off.
      if (!f->AutoRedraw() && f->On.Paint) f->On.Paint();
      return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
      // These fire only when the form window itself has the keyboard; keys to its controls reach
      // the form through PreTranslate under KeyPreview.
      if (auto& h = msg == WM_KEYDOWN ? f->On.KeyDown : f->On.KeyUp) {
        int16_t code = static_cast<int16_t>(wp);
        h(code, ShiftState());
      }
      return 0;
    case WM_CHAR:
      if (f->On.KeyPress) {
        int16_t key = static_cast<int16_t>(wp & 0xFF);
        f->On.KeyPress(key);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE: {
      int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
      // A windowless control under the pointer takes the event through ContainerMouse. Otherwise
      // the form's own handlers get it; middle-button messages are not handled here.
      Control* hit = HitWindowless(f->top_, x, y);
      if (hit) {
        ContainerMouse(hwnd, msg, wp, lp, f->top_, nullptr, -1, ux, uy);
        return 0;
      }
      // Wraps a form handler, which has no index, so that RaiseMouse can compute the button and
      // scale for it.
      auto call = [&](const std::function<void(int16_t, int16_t, float, float)>& h) {
        if (!h) return;
        RaiseMouse([&h](int, int16_t b, int16_t s, float fx, float fy) { h(b, s, fx, fy); }, -1, msg, wp, x, y, ux,
                   uy);
      };
      if (msg == WM_MOUSEMOVE) call(f->On.MouseMove);
      else if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) call(f->On.MouseDown);
      else if (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP) {
        call(f->On.MouseUp);
        if (msg == WM_LBUTTONUP && f->On.Click && IsWindow(hwnd)) f->On.Click();
      } else if (msg == WM_LBUTTONDBLCLK && f->On.DblClick) {
        f->On.DblClick();
      }
      return 0;
    }
    // Clears everything tied to the window; Unload and Visible rely on hwnd_ being null
    // afterwards.
    case WM_NCDESTROY:
      RemovePropA(hwnd, kFormProp);
      f->hwnd_ = nullptr;
      f->menuBar_ = nullptr;
      f->lastFocus_ = nullptr;
      f->DropImage();
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Registers the three classes once. Forms and picture boxes get their own device context
// (CS_OWNDC), and forms get icon resource 1 of the executable. CS_DBLCLKS is needed for
// double-click messages to arrive at all. It also installs PreTranslate as the pump's
// pre-translate hook.
void Internals::RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  HINSTANCE inst = GetModuleHandleA(nullptr);
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_OWNDC;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpfnWndProc = FormProc;
  wc.lpszClassName = kFormClass;
  wc.hIcon = LoadIcon(inst, MAKEINTRESOURCE(1));
  RegisterClassA(&wc);
  wc.hIcon = nullptr;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = FrameProc;
  wc.lpszClassName = kFrameClass;
  RegisterClassA(&wc);
  wc.style = CS_DBLCLKS | CS_OWNDC;
  wc.lpfnWndProc = PictureProc;
  wc.lpszClassName = kPictureClass;
  RegisterClassA(&wc);
  SetPreTranslateHook(&Internals::PreTranslate);
}

// ---------------------------------------------------------------------------
// Keyboard interface: Tab, Enter (Default), Esc (Cancel), F1, KeyPreview.

namespace {
// Walks up from the window through its parents to the first top-level one, and requires each to be
// visible and enabled. A button in a hidden frame or on a disabled form does not count.
bool EffectivelyUsable(HWND h) {
  for (HWND w = h; w; w = GetParent(w)) {
    if (!IsWindowVisible(w) || !IsWindowEnabled(w)) return false;
    if (!(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) break;
  }
  return true;
}
// The first button in registration order that is Default (or Cancel) and whose window exists and
// is usable; null when none qualifies.
CommandButton* FindButton(Form* f, bool wantDefault) {
  for (Control* c : Internals::AllControls(f)) {
    if (c->Type() != ControlType::CommandButton) continue;
    auto* b = static_cast<CommandButton*>(c);
    if ((wantDefault ? b->Default() : b->Cancel()) && b->hWnd() && EffectivelyUsable(H(b->hWnd()))) return b;
  }
  return nullptr;
}
}  // namespace

// Sees key-down and character messages before dispatch; true means the message is consumed. Under
// KeyPreview, keys aimed at child windows raise the form's events first. A handler setting the
// value to 0 swallows the key; any other value replaces it. Example: KeyPress setting key to 0
// keeps a text box from receiving the character.
bool Internals::PreTranslate(MSG& m) {
  if (m.message != WM_KEYDOWN && m.message != WM_CHAR) return false;
  HWND root = GetAncestor(m.hwnd, GA_ROOT);
  Form* f = FormFromHwnd(root);
  if (!f) return false;
  if (f->KeyPreview && m.hwnd != root) {
    if (m.message == WM_KEYDOWN && f->On.KeyDown) {
      int16_t code = static_cast<int16_t>(m.wParam);
      f->On.KeyDown(code, ShiftState());
      if (code == 0) return true;
      m.wParam = static_cast<uint16_t>(code);
    } else if (m.message == WM_CHAR && f->On.KeyPress) {
      int16_t key = static_cast<int16_t>(m.wParam & 0xFF);
      f->On.KeyPress(key);
      if (key == 0) return true;
      m.wParam = static_cast<uint8_t>(key);
    }
    // A preview handler may unload the form, and then the message is dropped.
    if (!IsWindow(root)) return true;
  }
  if (m.message != WM_KEYDOWN) return false;
  HWND focus = GetFocus();
  Control* fc = FromHwnd(focus);
  // An open combo drop-down keeps Enter and Escape for itself.
  bool comboOpen = fc && fc->Type() == ControlType::ComboBox && SendMessageA(focus, CB_GETDROPPEDSTATE, 0, 0);
  switch (m.wParam) {
    case VK_TAB: {
      // Ctrl+Tab is left to the control. Otherwise Shift reverses the order, and Tab is consumed
      // even when no next control exists.
      if (GetKeyState(VK_CONTROL) < 0) return false;
      HWND next = GetNextDlgTabItem(root, focus && IsChild(root, focus) ? focus : nullptr, GetKeyState(VK_SHIFT) < 0);
      if (next) ::SetFocus(next);
      return true;
    }
    case VK_RETURN: {
      if (comboOpen) return false;
      // Enter presses a focused command button. A multi-line text box keeps Enter; otherwise the
      // Default button is pressed.
      if (fc && fc->Type() == ControlType::CommandButton) {
        static_cast<CommandButton*>(fc)->PressByKey();
        return true;
      }
      if (fc && fc->Type() == ControlType::TextBox && static_cast<TextBox*>(fc)->MultiLine) return false;
      if (CommandButton* b = FindButton(f, true)) {
        b->PressByKey();
        return true;
      }
      return false;
    }
    case VK_ESCAPE: {
      if (comboOpen) return false;
      // Escape presses the first usable Cancel button and is otherwise passed on.
      if (CommandButton* b = FindButton(f, false)) {
        b->PressByKey();
        return true;
      }
      return false;
    }
    case VK_F1:
      // F1 is always consumed, even when no help opens.
      HelpFor(focus);
      return true;
    default: return false;
  }
}

// Does nothing without a help file. Otherwise it takes the first nonzero HelpContextID from the
// focused control and its containers. With none found it opens the help file's finder instead of a
// context.
void Internals::HelpFor(HWND focus) {
  if (g_helpFile.empty()) return;
  int32_t id = 0;
  HWND owner = focus ? GetAncestor(focus, GA_ROOT) : nullptr;
  for (Control* c = FromHwnd(focus); c && !id; c = c->container_) id = c->HelpContextID;
  if (id) WinHelpA(owner, g_helpFile.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(id));
  else WinHelpA(owner, g_helpFile.c_str(), HELP_FINDER, 0);
}

// ---------------------------------------------------------------------------
// Application-wide services

Form* ActiveForm() { return g_activeForm; }
// Any control holding the focus, whichever form it is on.
Control* ActiveControl() { return Internals::FromHwnd(GetFocus()); }
int LoadedFormCount() { return static_cast<int>(LoadedForms().size()); }
// Runs until the last form unloads, WM_QUIT arrives or GetMessage fails.
void RunMessageLoop() {
  while (!LoadedForms().empty()) {
    MSG m;
    BOOL r = GetMessageA(&m, nullptr, 0, 0);
    if (r <= 0) break;
    DispatchOne(m);
  }
}
// The path is stored as given; an empty path turns F1 help off.
void SetHelpFile(const std::string& path) { g_helpFile = path; }
std::string HelpFile() { return g_helpFile; }

}  // namespace qz::forms
