// The Control base of the toolkit over Win32: geometry, visibility,
// colours, font, focus, z-order and the creation of its window.
#include <windows.h>

#include <algorithm>

#include "forms/forms_internal_win32.h"

namespace qz::forms {

Control::Control() = default;
// When the window still exists, the destructor removes the kCtlProp property and, if oldProc_ was
// recorded, restores that window procedure, so the window no longer carries this object's property
// or procedure once the object is gone.
Control::~Control() {
  if (hwnd_ && IsWindow(hwnd_)) {
    RemovePropA(hwnd_, kCtlProp);
    if (oldProc_) SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc_));
  }
}

// The closing empty string is reached only for a value outside the listed ControlType members.
const char* Control::TypeName() const {
  switch (Type()) {
    case ControlType::TextBox: return "TextBox";
    case ControlType::ComboBox: return "ComboBox";
    case ControlType::ListBox: return "ListBox";
    case ControlType::CheckBox: return "CheckBox";
    case ControlType::CommandButton: return "CommandButton";
    case ControlType::Label: return "Label";
    case ControlType::Frame: return "Frame";
    case ControlType::PictureBox: return "PictureBox";
    case ControlType::Image: return "Image";
    case ControlType::VScrollBar: return "VScrollBar";
    case ControlType::Line: return "Line";
    case ControlType::DriveListBox: return "DriveListBox";
    case ControlType::DirListBox: return "DirListBox";
    case ControlType::FileListBox: return "FileListBox";
  }
  return "";
}

// The whole client area of the container's window (or the form's, without a container) is erased
// and repainted; nothing happens when neither has a window yet.
void Control::Invalidate() {
  // Windowless: repaint the area in the container.
  HWND parent = nullptr;
  if (container_) parent = container_->hwnd_;
  else if (form_) parent = form_->hWnd();
  if (parent) InvalidateRect(parent, nullptr, TRUE);
}

// Stored positions convert to pixels per axis through UnitX/UnitY and ToPx; before the window
// exists the values simply wait for CreateChild.
void Control::ApplyGeometry() {
  if (Windowed()) {
    if (!hwnd_) return;
    int ux = Internals::UnitX(this), uy = Internals::UnitY(this);
    int x = Internals::ToPx(left_, ux), y = Internals::ToPx(top_, uy);
    int w = Internals::ToPx(width_, ux), h = Internals::ToPx(height_, uy);
    if (Type() == ControlType::ComboBox) {
      // The window's height includes the drop-down list; the field's
      // height is set through the item height.
      SendMessageA(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(1, h - 6));
      // Example: a field 21 pixels high gets item height 15 and a 221-pixel window.
      h += 200;
    }
    SetWindowPos(hwnd_, nullptr, x, y, std::max(0, w), std::max(0, h), SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    Invalidate();
  }
}

// Each single setter passes the other three current values to Move, so every geometry change is
// checked and applied in one place.
bool Control::SetLeft(float v) { return Move(v, top_, width_, height_); }
bool Control::SetTop(float v) { return Move(left_, v, width_, height_); }
bool Control::SetWidth(float v) { return Move(left_, top_, v, height_); }
bool Control::SetHeight(float v) { return Move(left_, top_, width_, v); }
// A non-finite left or top rejects the whole call unchanged; a negative or non-finite size only
// keeps that size, so Move(10, 20, -1, NaN) moves without resizing.
bool Control::Move(float left, float top, float width, float height) {
  if (missing_) return false;
  if (!std::isfinite(left) || !std::isfinite(top)) return false;
  left_ = left;
  top_ = top;
  if (width >= 0 && std::isfinite(width)) width_ = width;
  if (height >= 0 && std::isfinite(height)) height_ = height;
  ApplyGeometry();
  if (Type() == ControlType::PictureBox) Internals::Canvas_Resize(static_cast<PictureBox*>(this));
  return true;
}

// The value is kept even before the window exists, since CreateChild reads visible_ for
// WS_VISIBLE; SW_SHOWNA shows without activating.
bool Control::SetVisible(bool v) {
  if (missing_) return false;
  visible_ = v;
  if (Windowed()) {
    if (hwnd_) ShowWindow(hwnd_, v ? SW_SHOWNA : SW_HIDE);
  } else {
    Invalidate();
  }
  return true;
}

bool Control::SetEnabled(bool v) {
  if (missing_) return false;
  enabled_ = v;
  if (Windowed()) {
    if (hwnd_) EnableWindow(hwnd_, v ? TRUE : FALSE);
  } else {
    Invalidate();
  }
  return true;
}

// A windowed control without a window yet only stores the colour; windowless ones repaint their
// area in the container.
bool Control::SetBackColor(int32_t c) {
  if (missing_) return false;
  backColor_ = c;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
  else if (!Windowed()) Invalidate();
  return true;
}
bool Control::SetForeColor(int32_t c) {
  if (missing_) return false;
  foreColor_ = c;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
  else if (!Windowed()) Invalidate();
  return true;
}

// With no font of its own and no form, the control's font_ (the FontSpec default unless set) is
// used.
const FontSpec& Control::Font() const { return ownFont_ || !form_ ? font_ : form_->Font(); }

// The copy must come before ownFont_ is set, since Font() reads the form's font only while
// ownFont_ is false.
void Control::AdoptFormFont() {
  if (ownFont_) return;
  font_ = Font();
  ownFont_ = true;
}

void Control::ApplyFont() {
  if (hwnd_) {
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Internals::FontFor(Font())), TRUE);
    // Combo boxes get their field and window heights set again after the font changes.
    if (Type() == ControlType::ComboBox) ApplyGeometry();
  } else if (!Windowed()) {
    Invalidate();
  }
}
bool Control::SetFont(const FontSpec& f) {
  if (missing_) return false;
  font_ = f;
  ownFont_ = true;
  ApplyFont();
  return true;
}
// Each single-attribute setter copies the effective font (perhaps the form's), changes one field
// and stores it through SetFont, which refuses placeholders.
bool Control::SetFontBold(bool b) {
  FontSpec f = Font();
  f.bold = b;
  return SetFont(f);
}
bool Control::SetFontUnderline(bool u) {
  FontSpec f = Font();
  f.underline = u;
  return SetFont(f);
}
bool Control::SetFontName(const std::string& n) {
  FontSpec f = Font();
  f.name = n;
  return SetFont(f);
}
bool Control::SetFontSize(float s) {
  // The negated test also rejects NaN, not only zero and negatives.
  if (!(s > 0)) return false;
  FontSpec f = Font();
  f.size = s;
  return SetFont(f);
}

// Success is judged by where the focus actually ended up.
bool Control::SetFocus() {
  if (!hwnd_ || !IsWindowVisible(hwnd_) || !IsWindowEnabled(hwnd_)) return false;
  ::SetFocus(hwnd_);
  return GetFocus() == hwnd_;
}

// Windowed controls reorder among sibling windows; windowless ones move within their container's
// children_ or the form's top_ list and fail when not found there.
bool Control::ZOrder(int position) {
  if (missing_) return false;
  if (Windowed()) {
    if (!hwnd_) return false;
    SetWindowPos(hwnd_, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
  }
  std::vector<Control*>* list = nullptr;
  if (container_) list = &container_->children_;
  else if (form_) list = &form_->top_;
  if (!list) return false;
  auto it = std::find(list->begin(), list->end(), this);
  if (it == list->end()) return false;
  list->erase(it);
  // Windowless controls paint in list order: the last one is on top.
  if (position == 0) list->push_back(this);
  else list->insert(list->begin(), this);
  Invalidate();
  return true;
}

// A windowed control is repainted at once through UpdateWindow; a windowless one only queues a
// repaint of its container.
bool Control::Refresh() {
  if (hwnd_) {
    InvalidateRect(hwnd_, nullptr, TRUE);
    UpdateWindow(hwnd_);
    return true;
  }
  Invalidate();
  return true;
}

// The window is created at the stored geometry in pixels, with visibility and enabled state from
// the properties; on failure nothing is attached and null returns.
HWND Control::CreateChild(HWND parent, const char* cls, const char* text, uint32_t style, uint32_t exStyle) {
  int ux = Internals::UnitX(this), uy = Internals::UnitY(this);
  int x = Internals::ToPx(left_, ux), y = Internals::ToPx(top_, uy);
  int w = Internals::ToPx(width_, ux), h = Internals::ToPx(height_, uy);
  style |= WS_CHILD | WS_CLIPSIBLINGS;
  if (visible_) style |= WS_VISIBLE;
  if (!enabled_) style |= WS_DISABLED;
  HWND hw = CreateWindowExA(exStyle, cls, text, style, x, y, std::max(0, w), std::max(0, h), parent, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!hw) return nullptr;
  Internals::Attach(this, hw);
  // FALSE skips a redraw the new window has not had yet.
  SendMessageA(hw, WM_SETFONT, reinterpret_cast<WPARAM>(Internals::FontFor(Font())), FALSE);
  return hw;
}

}  // namespace qz::forms
