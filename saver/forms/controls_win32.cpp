// The simple controls of the toolkit over Win32: text box, check box,
// command button, label, frame, image, line and scroll bar.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "forms/forms_internal_win32.h"

namespace qz::forms {

namespace {
// True when v fits a signed 16-bit integer; the scroll bar's Min, Max, SmallChange and LargeChange
// setters reject anything outside it.
bool Fits16(int32_t v) { return v >= -32768 && v <= 32767; }
}  // namespace

// ---------------------------------------------------------------------------
// TextBox

TextBox::TextBox() {
  // A text box starts with the system window colours instead of the button-face colours other
  // controls default to.
  backColor_ = vbWindowBackground;
  foreColor_ = vbWindowText;
}

void TextBox::CreateNative(HWND parent) {
  // A locked box becomes a read-only edit control; SetLocked later switches the same style with
  // EM_SETREADONLY.
  uint32_t style = (tabStop_ ? WS_TABSTOP : 0) | (locked_ ? ES_READONLY : 0);
  if (MultiLine) {
    // Without a horizontal scroll bar the lines wrap.
    style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    // ScrollBars is read as bits: 1 adds the horizontal bar, 2 the vertical one, so 3 gives both.
    if (ScrollBars & 1) style |= WS_HSCROLL | ES_AUTOHSCROLL;
    if (ScrollBars & 2) style |= WS_VSCROLL;
  } else {
    // A single-line box scrolls sideways, so its text can be longer than the box is wide.
    style |= ES_AUTOHSCROLL;
  }
  if (Alignment == 1) style |= ES_RIGHT;
  else if (Alignment == 2) style |= ES_CENTER;
  // settingText_ stays true while the window is created with the stored text, so OnCommand ignores
  // any EN_CHANGE that creation sends.
  settingText_ = true;
  CreateChild(parent, "EDIT", text_.c_str(), style, BorderStyle ? WS_EX_CLIENTEDGE : 0);
  settingText_ = false;
  if (hwnd_) {
    // A MaxLength of 0 means no limit and is replaced by a near-maximal limit. The selection kept
    // by CaptureNative or the setters is then put back on the new window.
    SendMessageA(hwnd_, EM_LIMITTEXT, maxLength_ > 0 ? maxLength_ : 0x7FFFFFFE, 0);
    SendMessageA(hwnd_, EM_SETSEL, selStart_, selStart_ + selLength_);
  }
}

// Copies the live text and selection into the fields, so a later CreateNative can restore them.
// While there is no window, Text, SelStart and SelLength read these fields.
void TextBox::CaptureNative() {
  if (!hwnd_) return;
  text_ = Text();
  selStart_ = SelStart();
  selLength_ = SelLength();
}

// editing_ marks a Change that comes from typing, which SetText uses to place the caret. The outer
// value is restored afterwards, so a nested Change leaves it as it was.
void TextBox::OnCommand(int code) {
  if (code != EN_CHANGE || settingText_) return;
  const bool outer = editing_;
  editing_ = true;
  Raise(on_->Change);
  editing_ = outer;
}

std::string TextBox::Text() const {
  if (!hwnd_) return text_;
  int n = GetWindowTextLengthA(hwnd_);
  // The buffer has room for the terminator. It is then cut to the count GetWindowTextA actually
  // copied, because the length call can report more than that.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  int got = GetWindowTextA(hwnd_, &s[0], n + 1);
  s.resize(static_cast<size_t>(std::max(0, got)));
  return s;
}

bool TextBox::SetText(const std::string& text) {
  if (missing_) return false;
  // The text it already shows leaves the box as it is: the caret and the
  // selection stay and no Change is raised, so a handler that writes back
  // the number being typed does not move the caret.
  if (text == Text()) return true;
  text_ = text;
  // A text written back while the box is being edited (its own Change, a
  // spin bar's mirror) leaves the caret after it, so the user's next keys
  // follow the written text; any other write puts the caret at the start.
  selStart_ = editing_ ? static_cast<int32_t>(text.size()) : 0;
  selLength_ = 0;
  if (hwnd_) {
    settingText_ = true;
    SetWindowTextA(hwnd_, text.c_str());
    settingText_ = false;
    if (editing_) SendMessageA(hwnd_, EM_SETSEL, selStart_, selStart_);
  }
  // EN_CHANGE from SetWindowTextA was suppressed above, so Change is raised here exactly once,
  // with or without a window.
  Raise(on_->Change);
  return true;
}

int32_t TextBox::SelStart() const {
  if (!hwnd_) return selStart_;
  DWORD s = 0, e = 0;
  // EM_GETSEL writes the start and end character positions of the selection.
  SendMessageA(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  return static_cast<int32_t>(s);
}
int32_t TextBox::SelLength() const {
  if (!hwnd_) return selLength_;
  DWORD s = 0, e = 0;
  SendMessageA(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  return static_cast<int32_t>(e - s);
}
bool TextBox::SetSelStart(int32_t v) {
  if (missing_ || v < 0) return false;
  int32_t len = static_cast<int32_t>(Text().size());
  // A start past the end is clamped: with text "abc", SetSelStart(10) puts the caret at 3. Any
  // selection collapses to the caret.
  if (v > len) v = len;
  selStart_ = v;
  selLength_ = 0;
  if (hwnd_) SendMessageA(hwnd_, EM_SETSEL, v, v);
  return true;
}
bool TextBox::SetSelLength(int32_t v) {
  if (missing_ || v < 0) return false;
  int32_t start = SelStart();
  int32_t len = static_cast<int32_t>(Text().size());
  // The length is cut to what is left after the start: with "hello" and start 2, SetSelLength(10)
  // selects 3 characters.
  if (start + v > len) v = len - start;
  selStart_ = start;
  selLength_ = v;
  if (hwnd_) SendMessageA(hwnd_, EM_SETSEL, start, start + v);
  return true;
}
std::string TextBox::SelText() const {
  std::string t = Text();
  int32_t s = SelStart(), n = SelLength();
  // A start outside the text yields an empty selection rather than a substr exception.
  if (s < 0 || s > static_cast<int32_t>(t.size())) return std::string();
  return t.substr(static_cast<size_t>(s), static_cast<size_t>(std::max(0, n)));
}
bool TextBox::SetSelText(const std::string& text) {
  if (missing_) return false;
  if (hwnd_) {
    // TRUE makes the replacement undoable.
    SendMessageA(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return true;  // EN_CHANGE raises Change
  }
  // Without a window the stored text is edited directly. With "hello", start 1, length 3 and text
  // "X", the result is "hXo" and the caret is at 2.
  std::string t = text_;
  size_t s = std::min<size_t>(static_cast<size_t>(selStart_), t.size());
  size_t n = std::min<size_t>(static_cast<size_t>(selLength_), t.size() - s);
  t.replace(s, n, text);
  text_ = t;
  selStart_ = static_cast<int32_t>(s + text.size());
  selLength_ = 0;
  Raise(on_->Change);
  return true;
}
bool TextBox::SetMaxLength(int32_t n) {
  if (missing_ || n < 0) return false;
  maxLength_ = n;
  // Limits typing only; text already there (or set by code) stays whole.
  if (hwnd_) SendMessageA(hwnd_, EM_LIMITTEXT, n > 0 ? n : 0x7FFFFFFE, 0);
  return true;
}
bool TextBox::SetLocked(bool on) {
  if (missing_) return false;
  locked_ = on;
  if (hwnd_) SendMessageA(hwnd_, EM_SETREADONLY, on ? TRUE : FALSE, 0);
  return true;
}

// ---------------------------------------------------------------------------
// CheckBox

CheckBox::CheckBox() = default;
void CheckBox::CreateNative(HWND parent) {
  // Captions wrap at word breaks when they do not fit on one line.
  CreateChild(parent, "BUTTON", caption_.c_str(), (tabStop_ ? WS_TABSTOP : 0) | BS_3STATE | BS_MULTILINE, 0);
  if (hwnd_) SendMessageA(hwnd_, BM_SETCHECK, value_, 0);
}
bool CheckBox::SetCaption(const std::string& c) {
  if (missing_) return false;
  caption_ = c;
  if (hwnd_) SetWindowTextA(hwnd_, c.c_str());
  return true;
}
bool CheckBox::SetValue(int32_t v) {
  // Only 0, 1 and 2 are accepted. Setting the current value raises no Click.
  if (missing_ || v < 0 || v > 2) return false;
  if (v == value_) return true;
  value_ = static_cast<int16_t>(v);
  if (hwnd_) SendMessageA(hwnd_, BM_SETCHECK, v, 0);
  Raise(on_->Click);
  return true;
}
void CheckBox::OnCommand(int code) {
  // A click on a checked or grayed box (1 or 2) clears it, and a click on a clear box checks it;
  // SetValue raises Click.
  if (code == BN_CLICKED) SetValue(value_ == 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------
// CommandButton

CommandButton::CommandButton() = default;
void CommandButton::CreateNative(HWND parent) {
  CreateChild(parent, "BUTTON", caption_.c_str(),
              (tabStop_ ? WS_TABSTOP : 0) | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_MULTILINE, 0);
}
bool CommandButton::SetCaption(const std::string& c) {
  if (missing_) return false;
  caption_ = c;
  if (hwnd_) SetWindowTextA(hwnd_, c.c_str());
  return true;
}
bool CommandButton::SetDefault(bool on) {
  if (missing_) return false;
  // Makes this the only default button on the form. Every other button loses the flag and its
  // default style; TRUE in BM_SETSTYLE redraws it.
  if (on && form_) {
    // One default button per form.
    for (Control* c : Internals::AllControls(form_)) {
      if (c != this && c->Type() == ControlType::CommandButton) {
        auto* b = static_cast<CommandButton*>(c);
        if (b->default_) {
          b->default_ = false;
          if (b->hwnd_) SendMessageA(b->hwnd_, BM_SETSTYLE, BS_PUSHBUTTON | BS_MULTILINE, TRUE);
        }
      }
    }
  }
  default_ = on;
  if (hwnd_) SendMessageA(hwnd_, BM_SETSTYLE, (on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_MULTILINE, TRUE);
  return true;
}
bool CommandButton::SetCancel(bool on) {
  if (missing_) return false;
  if (on && form_) {
    // Only the cancel flag of the other buttons is cleared; the cancel role has no native style.
    for (Control* c : Internals::AllControls(form_))
      if (c != this && c->Type() == ControlType::CommandButton) static_cast<CommandButton*>(c)->cancel_ = false;
  }
  cancel_ = on;
  return true;
}
// Raises Click as a mouse click would, without going through the native button.
void CommandButton::PressByKey() { Raise(on_->Click); }
void CommandButton::OnCommand(int code) {
  if (code == BN_CLICKED) Raise(on_->Click);
}

// ---------------------------------------------------------------------------
// Label, Frame, Image, Line

Label::Label() { tabStop_ = false; }
bool Label::SetCaption(const std::string& c) {
  if (missing_) return false;
  caption_ = c;
  // A label has no window of its own; Invalidate makes its container repaint it.
  if (AutoSize) FitToCaption();
  Invalidate();
  return true;
}
void Label::FitToCaption() {
  const int ux = Internals::UnitX(this), uy = Internals::UnitY(this);
  HDC dc = GetDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, Internals::FontFor(Font()));
  RECT r{0, 0, WordWrap ? Internals::ToPx(width_, ux) : 0, 0};
  // The caption is measured with the control's font on a screen DC. Without WordWrap the rectangle
  // starts 0 wide, so DT_CALCRECT returns a single line. An empty caption is measured as a space,
  // so the height stays one line.
  DrawTextA(dc, caption_.empty() ? " " : caption_.c_str(), -1, &r, DT_CALCRECT | (WordWrap ? DT_WORDBREAK : 0));
  SelectObject(dc, oldFont);
  ReleaseDC(nullptr, dc);
  // Pixels are converted back by multiplying by the units per pixel, e.g. 60 px at 15 units each
  // gives 900. With WordWrap only the height changes.
  if (!WordWrap) width_ = static_cast<float>(r.right * ux);
  height_ = static_cast<float>(r.bottom * uy);
}

Frame::Frame() { tabStop_ = false; }
void Frame::CreateNative(HWND parent) {
  // WS_EX_CONTROLPARENT lets tabbing move into the frame's children, and WS_CLIPCHILDREN keeps the
  // frame's painting off them.
  CreateChild(parent, kFrameClass, caption_.c_str(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}
bool Frame::SetCaption(const std::string& c) {
  if (missing_) return false;
  caption_ = c;
  if (hwnd_) {
    SetWindowTextA(hwnd_, c.c_str());
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  return true;
}

Image::Image() { tabStop_ = false; }
Image::~Image() {
  if (bitmap_) DeleteObject(bitmap_);
}
bool Image::SetPicture(HBITMAP hbitmap) {
  if (missing_) return false;
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  // The image keeps its own copy, so the caller still owns the handle it passes. The copy is freed
  // on the next SetPicture or in the destructor.
  if (hbitmap) bitmap_ = static_cast<HBITMAP>(CopyImage(hbitmap, IMAGE_BITMAP, 0, 0, 0));
  Invalidate();
  // Fails only when a non-null bitmap could not be copied; clearing with nullptr always succeeds.
  return hbitmap == nullptr || bitmap_ != nullptr;
}

LineShape::LineShape() { tabStop_ = false; }
bool LineShape::SetPoints(float x1, float y1, float x2, float y2) {
  if (missing_) return false;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // The points set the bounding box, e.g. (100,50)-(20,80) gives left 20, top 50, width 80, height
  // 30.
  left_ = std::min(x1, x2);
  top_ = std::min(y1, y2);
  width_ = std::fabs(x2 - x1);
  height_ = std::fabs(y2 - y1);
  Invalidate();
  return true;
}

// ---------------------------------------------------------------------------
// VScrollBar

VScrollBar::VScrollBar() { tabStop_ = true; }
void VScrollBar::CreateNative(HWND parent) {
  CreateChild(parent, "SCROLLBAR", "", SBS_VERT, 0);
  SyncNative();
}
void VScrollBar::SyncNative() {
  if (!hwnd_) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  // The native bar always runs from 0 to |max-min| and sits at |value-min|, so a reversed range
  // works. With Min 10, Max 0 and Value 3, the position is 7. SIF_DISABLENOSCROLL disables the bar
  // instead of hiding it when the range is empty.
  si.nMax = std::abs(max_ - min_);
  si.nPage = 0;
  si.nPos = std::abs(value_ - min_);
  SetScrollInfo(hwnd_, SB_CTL, &si, TRUE);
}
bool VScrollBar::SetMin(int32_t v) {
  if (missing_ || !Fits16(v)) return false;
  min_ = v;
  // Min and Max may be in either order; Value is clamped between them without raising Change.
  // Example: Min 0, Value 50, SetMax(20) makes Value 20.
  int32_t lo = std::min(min_, max_), hi = std::max(min_, max_);
  value_ = std::min(std::max(value_, lo), hi);
  SyncNative();
  return true;
}
bool VScrollBar::SetMax(int32_t v) {
  if (missing_ || !Fits16(v)) return false;
  max_ = v;
  int32_t lo = std::min(min_, max_), hi = std::max(min_, max_);
  value_ = std::min(std::max(value_, lo), hi);
  SyncNative();
  return true;
}
bool VScrollBar::SetValue(int32_t v) {
  if (missing_) return false;
  int32_t lo = std::min(min_, max_), hi = std::max(min_, max_);
  // Values out of range are rejected, not clamped.
  if (v < lo || v > hi) return false;
  if (v == value_) return true;
  value_ = v;
  SyncNative();
  Raise(on_->Change);
  return true;
}
bool VScrollBar::SetSmallChange(int32_t v) {
  if (missing_ || v < 0 || !Fits16(v)) return false;
  small_ = v;
  return true;
}
bool VScrollBar::SetLargeChange(int32_t v) {
  if (missing_ || v < 0 || !Fits16(v)) return false;
  large_ = v;
  return true;
}
void VScrollBar::OnScroll(int code) {
  // dir is -1 for a reversed range, so "down" always moves toward Max. The sums are done in 64
  // bits and clamped, so a large step cannot overflow: with Min 10, Max 0, Value 5 and SmallChange
  // 1, SB_LINEDOWN gives 4.
  int32_t dir = max_ >= min_ ? 1 : -1;
  int32_t lo = std::min(min_, max_), hi = std::max(min_, max_);
  auto clampTo = [&](int64_t t) { return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(t, lo), hi)); };
  switch (code) {
    case SB_LINEUP: SetValue(clampTo(static_cast<int64_t>(value_) - static_cast<int64_t>(small_) * dir)); break;
    case SB_LINEDOWN: SetValue(clampTo(static_cast<int64_t>(value_) + static_cast<int64_t>(small_) * dir)); break;
    case SB_PAGEUP: SetValue(clampTo(static_cast<int64_t>(value_) - static_cast<int64_t>(large_) * dir)); break;
    case SB_PAGEDOWN: SetValue(clampTo(static_cast<int64_t>(value_) + static_cast<int64_t>(large_) * dir)); break;
    case SB_TOP: SetValue(min_); break;
    case SB_BOTTOM: SetValue(max_); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      if (!hwnd_) break;
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_TRACKPOS | SIF_POS;
      GetScrollInfo(hwnd_, SB_CTL, &si);
      int32_t pos = code == SB_THUMBTRACK ? si.nTrackPos : si.nPos;
      if (code == SB_THUMBPOSITION) pos = si.nTrackPos;
      // The thumb position maps back as Min + pos*dir, e.g. Min 10, Max 0, pos 7 gives 3.
      int32_t v = clampTo(static_cast<int64_t>(min_) + static_cast<int64_t>(pos) * dir);
      // The value at the start of a drag is kept. While tracking, only Scroll is raised and the
      // native bar is left alone. On release the bar is synced and Change is raised once, if the
      // value differs from where the drag began.
      if (!dragging_) {
        dragging_ = true;
        dragStart_ = value_;
      }
      value_ = v;
      if (code == SB_THUMBTRACK) {
        Raise(on_->Scroll);
      } else {
        SyncNative();
        dragging_ = false;
        if (value_ != dragStart_) Raise(on_->Change);
      }
      break;
    }
    default: break;
  }
}

}  // namespace qz::forms
