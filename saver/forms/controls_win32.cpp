// The controls of the form toolkit over Win32.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "forms/forms_internal_win32.h"

namespace qz::forms {

namespace {
HWND H(void* p) { return static_cast<HWND>(p); }
bool Fits16(int32_t v) { return v >= -32768 && v <= 32767; }
}  // namespace

// ---------------------------------------------------------------------------
// Control

Control::Control() = default;
Control::~Control() {
  if (hwnd_ && IsWindow(H(hwnd_))) {
    RemovePropA(H(hwnd_), "QzCtl");
    if (oldProc_) SetWindowLongPtrA(H(hwnd_), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc_));
  }
}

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

void Control::Invalidate() {
  // Windowless: repaint the area in the container.
  HWND parent = nullptr;
  if (container_) parent = H(container_->hwnd_);
  else if (form_) parent = H(form_->hWnd());
  if (parent) InvalidateRect(parent, nullptr, TRUE);
}

void Control::ApplyGeometry() {
  if (Windowed()) {
    if (!hwnd_) return;
    int ux = Internals::UnitX(this), uy = Internals::UnitY(this);
    int x = Internals::ToPx(left_, ux), y = Internals::ToPx(top_, uy);
    int w = Internals::ToPx(width_, ux), h = Internals::ToPx(height_, uy);
    if (Type() == ControlType::ComboBox) {
      // The window's height includes the drop-down list; the field's
      // height is set through the item height.
      SendMessageA(H(hwnd_), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(1, h - 6));
      h += 200;
    }
    SetWindowPos(H(hwnd_), nullptr, x, y, std::max(0, w), std::max(0, h), SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    Invalidate();
  }
}

bool Control::SetLeft(float v) { return Move(v, top_, width_, height_); }
bool Control::SetTop(float v) { return Move(left_, v, width_, height_); }
bool Control::SetWidth(float v) { return Move(left_, top_, v, height_); }
bool Control::SetHeight(float v) { return Move(left_, top_, width_, v); }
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

bool Control::SetVisible(bool v) {
  if (missing_) return false;
  visible_ = v;
  if (Windowed()) {
    if (hwnd_) ShowWindow(H(hwnd_), v ? SW_SHOWNA : SW_HIDE);
  } else {
    Invalidate();
  }
  return true;
}

bool Control::SetEnabled(bool v) {
  if (missing_) return false;
  enabled_ = v;
  if (Windowed()) {
    if (hwnd_) EnableWindow(H(hwnd_), v ? TRUE : FALSE);
  } else {
    Invalidate();
  }
  return true;
}

bool Control::SetBackColor(int32_t c) {
  if (missing_) return false;
  backColor_ = c;
  if (hwnd_) InvalidateRect(H(hwnd_), nullptr, TRUE);
  else if (!Windowed()) Invalidate();
  return true;
}
bool Control::SetForeColor(int32_t c) {
  if (missing_) return false;
  foreColor_ = c;
  if (hwnd_) InvalidateRect(H(hwnd_), nullptr, TRUE);
  else if (!Windowed()) Invalidate();
  return true;
}

void Control::ApplyFont() {
  if (hwnd_) {
    SendMessageA(H(hwnd_), WM_SETFONT, reinterpret_cast<WPARAM>(Internals::FontFor(font_)), TRUE);
    if (Type() == ControlType::ComboBox) ApplyGeometry();
  } else if (!Windowed()) {
    Invalidate();
  }
}
bool Control::SetFont(const FontSpec& f) {
  if (missing_) return false;
  font_ = f;
  ApplyFont();
  return true;
}
bool Control::SetFontBold(bool b) {
  FontSpec f = font_;
  f.bold = b;
  return SetFont(f);
}
bool Control::SetFontUnderline(bool u) {
  FontSpec f = font_;
  f.underline = u;
  return SetFont(f);
}
bool Control::SetFontName(const std::string& n) {
  FontSpec f = font_;
  f.name = n;
  return SetFont(f);
}
bool Control::SetFontSize(float s) {
  if (!(s > 0)) return false;
  FontSpec f = font_;
  f.size = s;
  return SetFont(f);
}

bool Control::SetFocus() {
  if (!hwnd_ || !IsWindowVisible(H(hwnd_)) || !IsWindowEnabled(H(hwnd_))) return false;
  ::SetFocus(H(hwnd_));
  return GetFocus() == H(hwnd_);
}

bool Control::ZOrder(int position) {
  if (missing_) return false;
  if (Windowed()) {
    if (!hwnd_) return false;
    SetWindowPos(H(hwnd_), position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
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

bool Control::Refresh() {
  if (hwnd_) {
    InvalidateRect(H(hwnd_), nullptr, TRUE);
    UpdateWindow(H(hwnd_));
    return true;
  }
  Invalidate();
  return true;
}

void* Control::CreateChild(void* parent, const char* cls, const char* text, uint32_t style, uint32_t exStyle) {
  int ux = Internals::UnitX(this), uy = Internals::UnitY(this);
  int x = Internals::ToPx(left_, ux), y = Internals::ToPx(top_, uy);
  int w = Internals::ToPx(width_, ux), h = Internals::ToPx(height_, uy);
  style |= WS_CHILD | WS_CLIPSIBLINGS;
  if (visible_) style |= WS_VISIBLE;
  if (!enabled_) style |= WS_DISABLED;
  HWND hw = CreateWindowExA(exStyle, cls, text, style, x, y, std::max(0, w), std::max(0, h), H(parent), nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!hw) return nullptr;
  Internals::Attach(this, hw);
  SendMessageA(hw, WM_SETFONT, reinterpret_cast<WPARAM>(Internals::FontFor(font_)), FALSE);
  return hw;
}

// ---------------------------------------------------------------------------
// TextBox

TextBox::TextBox() {
  backColor_ = vbWindowBackground;
  foreColor_ = vbWindowText;
}

void TextBox::CreateNative(void* parent) {
  uint32_t style = (tabStop_ ? WS_TABSTOP : 0) | (locked_ ? ES_READONLY : 0);
  if (MultiLine) {
    // Without a horizontal scroll bar the lines wrap.
    style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (ScrollBars & 1) style |= WS_HSCROLL | ES_AUTOHSCROLL;
    if (ScrollBars & 2) style |= WS_VSCROLL;
  } else {
    style |= ES_AUTOHSCROLL;
  }
  if (Alignment == 1) style |= ES_RIGHT;
  else if (Alignment == 2) style |= ES_CENTER;
  settingText_ = true;
  CreateChild(parent, "EDIT", text_.c_str(), style, BorderStyle ? WS_EX_CLIENTEDGE : 0);
  settingText_ = false;
  if (hwnd_) {
    SendMessageA(H(hwnd_), EM_LIMITTEXT, maxLength_ > 0 ? maxLength_ : 0x7FFFFFFE, 0);
    SendMessageA(H(hwnd_), EM_SETSEL, selStart_, selStart_ + selLength_);
  }
}

void TextBox::CaptureNative() {
  if (!hwnd_) return;
  text_ = Text();
  selStart_ = SelStart();
  selLength_ = SelLength();
}

void TextBox::OnCommand(int code) {
  if (code == EN_CHANGE && !settingText_) Raise(on_->Change);
}

std::string TextBox::Text() const {
  if (!hwnd_) return text_;
  int n = GetWindowTextLengthA(H(hwnd_));
  std::string s(static_cast<size_t>(n) + 1, '\0');
  int got = GetWindowTextA(H(hwnd_), &s[0], n + 1);
  s.resize(static_cast<size_t>(std::max(0, got)));
  return s;
}

bool TextBox::SetText(const std::string& text) {
  if (missing_) return false;
  text_ = text;
  selStart_ = selLength_ = 0;
  if (hwnd_) {
    settingText_ = true;
    SetWindowTextA(H(hwnd_), text.c_str());
    settingText_ = false;
  }
  Raise(on_->Change);
  return true;
}

int32_t TextBox::SelStart() const {
  if (!hwnd_) return selStart_;
  DWORD s = 0, e = 0;
  SendMessageA(H(hwnd_), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  return static_cast<int32_t>(s);
}
int32_t TextBox::SelLength() const {
  if (!hwnd_) return selLength_;
  DWORD s = 0, e = 0;
  SendMessageA(H(hwnd_), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  return static_cast<int32_t>(e - s);
}
bool TextBox::SetSelStart(int32_t v) {
  if (missing_ || v < 0) return false;
  int32_t len = static_cast<int32_t>(Text().size());
  if (v > len) v = len;
  selStart_ = v;
  selLength_ = 0;
  if (hwnd_) SendMessageA(H(hwnd_), EM_SETSEL, v, v);
  return true;
}
bool TextBox::SetSelLength(int32_t v) {
  if (missing_ || v < 0) return false;
  int32_t start = SelStart();
  int32_t len = static_cast<int32_t>(Text().size());
  if (start + v > len) v = len - start;
  selStart_ = start;
  selLength_ = v;
  if (hwnd_) SendMessageA(H(hwnd_), EM_SETSEL, start, start + v);
  return true;
}
std::string TextBox::SelText() const {
  std::string t = Text();
  int32_t s = SelStart(), n = SelLength();
  if (s < 0 || s > static_cast<int32_t>(t.size())) return std::string();
  return t.substr(static_cast<size_t>(s), static_cast<size_t>(std::max(0, n)));
}
bool TextBox::SetSelText(const std::string& text) {
  if (missing_) return false;
  if (hwnd_) {
    SendMessageA(H(hwnd_), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return true;  // EN_CHANGE raises Change
  }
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
  if (hwnd_) SendMessageA(H(hwnd_), EM_LIMITTEXT, n > 0 ? n : 0x7FFFFFFE, 0);
  return true;
}
bool TextBox::SetLocked(bool on) {
  if (missing_) return false;
  locked_ = on;
  if (hwnd_) SendMessageA(H(hwnd_), EM_SETREADONLY, on ? TRUE : FALSE, 0);
  return true;
}

// ---------------------------------------------------------------------------
// Lists

bool ListControl::AddItem(const std::string& item, int32_t index) {
  if (missing_) return false;
  int32_t n = ListCount();
  if (index < 0) index = n;
  if (index > n) return false;
  items_.insert(items_.begin() + index, item);
  itemData_.insert(itemData_.begin() + index, 0);
  if (listIndex_ >= index) ++listIndex_;
  ModelInsert(index);
  NativeAdd(index, item);
  return true;
}
bool ListControl::RemoveItem(int32_t index) {
  if (missing_ || index < 0 || index >= ListCount()) return false;
  items_.erase(items_.begin() + index);
  itemData_.erase(itemData_.begin() + index);
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
  ModelErase(index);
  NativeRemove(index);
  return true;
}
bool ListControl::Clear() {
  if (missing_) return false;
  items_.clear();
  itemData_.clear();
  listIndex_ = -1;
  ModelClear();
  NativeClear();
  return true;
}
std::string ListControl::List(int32_t index) const {
  if (index < 0 || index >= ListCount()) return std::string();
  return items_[static_cast<size_t>(index)];
}
bool ListControl::SetList(int32_t index, const std::string& text) {
  if (missing_ || index < 0 || index >= ListCount()) return false;
  items_[static_cast<size_t>(index)] = text;
  int32_t keep = listIndex_;
  NativeRemove(index);
  NativeAdd(index, text);
  NativeSelect(keep);
  if (auto* lb = dynamic_cast<ListBox*>(this)) {
    if (lb->MultiSelect && lb->Selected(index) && hwnd_)
      SendMessageA(H(hwnd_), LB_SETSEL, TRUE, index);
  }
  return true;
}
int32_t ListControl::ItemData(int32_t index) const {
  if (index < 0 || index >= ListCount()) return 0;
  return itemData_[static_cast<size_t>(index)];
}
bool ListControl::SetItemData(int32_t index, int32_t value) {
  if (missing_ || index < 0 || index >= ListCount()) return false;
  itemData_[static_cast<size_t>(index)] = value;
  return true;
}
bool ListControl::SetListIndex(int32_t index) {
  if (missing_ || index < -1 || index >= ListCount()) return false;
  if (index == listIndex_) return true;
  listIndex_ = index;
  NativeSelect(index);
  Raise(on_->Click);
  return true;
}
std::string ListControl::Text() const { return List(listIndex_); }
void ListControl::FillNative() {
  for (int32_t i = 0; i < ListCount(); ++i) NativeAdd(i, items_[static_cast<size_t>(i)]);
  NativeSelect(listIndex_);
}

ComboBox::ComboBox() {
  backColor_ = vbWindowBackground;
  foreColor_ = vbWindowText;
}
void ComboBox::CreateNative(void* parent) {
  CreateChild(parent, "COMBOBOX", "",
              (tabStop_ ? WS_TABSTOP : 0) | CBS_DROPDOWNLIST | WS_VSCROLL | CBS_HASSTRINGS, 0);
  if (!hwnd_) return;
  ApplyGeometry();
  FillNative();
}
void ComboBox::OnCommand(int code) {
  if (code == CBN_SELCHANGE) {
    int32_t i = static_cast<int32_t>(SendMessageA(H(hwnd_), CB_GETCURSEL, 0, 0));
    if (i != listIndex_) {
      listIndex_ = i;
      Raise(on_->Click);
    }
  }
}
void ComboBox::NativeAdd(int32_t at, const std::string& item) {
  if (hwnd_) SendMessageA(H(hwnd_), CB_INSERTSTRING, at, reinterpret_cast<LPARAM>(item.c_str()));
}
void ComboBox::NativeRemove(int32_t at) {
  if (hwnd_) SendMessageA(H(hwnd_), CB_DELETESTRING, at, 0);
}
void ComboBox::NativeClear() {
  if (hwnd_) SendMessageA(H(hwnd_), CB_RESETCONTENT, 0, 0);
}
void ComboBox::NativeSelect(int32_t index) {
  if (hwnd_) SendMessageA(H(hwnd_), CB_SETCURSEL, index, 0);
}

ListBox::ListBox() {
  backColor_ = vbWindowBackground;
  foreColor_ = vbWindowText;
}
void ListBox::CreateNative(void* parent) {
  uint32_t style = (tabStop_ ? WS_TABSTOP : 0) | LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
  if (MultiSelect == 1) style |= LBS_MULTIPLESEL;
  else if (MultiSelect == 2) style |= LBS_EXTENDEDSEL;
  CreateChild(parent, "LISTBOX", "", style, WS_EX_CLIENTEDGE);
  if (!hwnd_) return;
  for (int32_t i = 0; i < ListCount(); ++i) NativeAdd(i, items_[static_cast<size_t>(i)]);
  if (MultiSelect) {
    for (size_t i = 0; i < selected_.size() && i < items_.size(); ++i)
      if (selected_[i]) SendMessageA(H(hwnd_), LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    if (listIndex_ >= 0) SendMessageA(H(hwnd_), LB_SETCARETINDEX, listIndex_, FALSE);
  } else {
    NativeSelect(listIndex_);
  }
}
void ListBox::CaptureNative() {
  if (!hwnd_ || !MultiSelect) return;
  selected_.assign(items_.size(), false);
  for (size_t i = 0; i < items_.size(); ++i)
    selected_[i] = SendMessageA(H(hwnd_), LB_GETSEL, i, 0) > 0;
}
void ListBox::OnCommand(int code) {
  if (code == LBN_SELCHANGE) {
    if (MultiSelect) {
      CaptureNative();
      listIndex_ = static_cast<int32_t>(SendMessageA(H(hwnd_), LB_GETCARETINDEX, 0, 0));
      Raise(on_->Click);
      return;
    }
    int32_t i = static_cast<int32_t>(SendMessageA(H(hwnd_), LB_GETCURSEL, 0, 0));
    if (i != listIndex_) {
      listIndex_ = i;
      Raise(on_->Click);
    }
  } else if (code == LBN_DBLCLK) {
    Raise(on_->DblClick);
  }
}
void ListBox::ModelInsert(int32_t at) {
  if (static_cast<size_t>(at) <= selected_.size()) selected_.insert(selected_.begin() + at, false);
}
void ListBox::ModelErase(int32_t at) {
  if (static_cast<size_t>(at) < selected_.size()) selected_.erase(selected_.begin() + at);
}
void ListBox::NativeAdd(int32_t at, const std::string& item) {
  if (hwnd_) SendMessageA(H(hwnd_), LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(item.c_str()));
}
void ListBox::NativeRemove(int32_t at) {
  if (hwnd_) SendMessageA(H(hwnd_), LB_DELETESTRING, at, 0);
}
void ListBox::NativeClear() {
  if (hwnd_) SendMessageA(H(hwnd_), LB_RESETCONTENT, 0, 0);
}
void ListBox::NativeSelect(int32_t index) {
  if (!hwnd_) return;
  if (MultiSelect) SendMessageA(H(hwnd_), LB_SETCARETINDEX, index, FALSE);
  else SendMessageA(H(hwnd_), LB_SETCURSEL, index, 0);
}
bool ListBox::Selected(int32_t index) const {
  if (index < 0 || index >= ListCount()) return false;
  if (!MultiSelect) return index == listIndex_;
  if (hwnd_) return SendMessageA(H(hwnd_), LB_GETSEL, index, 0) > 0;
  return static_cast<size_t>(index) < selected_.size() && selected_[static_cast<size_t>(index)];
}
bool ListBox::SetSelected(int32_t index, bool on) {
  if (missing_ || index < 0 || index >= ListCount()) return false;
  if (!MultiSelect) {
    if (on) return SetListIndex(index);
    if (index == listIndex_) return SetListIndex(-1);
    return true;
  }
  if (selected_.size() < items_.size()) selected_.resize(items_.size(), false);
  bool was = selected_[static_cast<size_t>(index)];
  selected_[static_cast<size_t>(index)] = on;
  if (hwnd_) SendMessageA(H(hwnd_), LB_SETSEL, on ? TRUE : FALSE, index);
  if (was != on) Raise(on_->Click);
  return true;
}
int32_t ListBox::SelCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i < ListCount(); ++i) n += Selected(i) ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------------------
// CheckBox

CheckBox::CheckBox() = default;
void CheckBox::CreateNative(void* parent) {
  CreateChild(parent, "BUTTON", caption_.c_str(), (tabStop_ ? WS_TABSTOP : 0) | BS_3STATE, 0);
  if (hwnd_) SendMessageA(H(hwnd_), BM_SETCHECK, value_, 0);
}
bool CheckBox::SetCaption(const std::string& c) {
  if (missing_) return false;
  caption_ = c;
  if (hwnd_) SetWindowTextA(H(hwnd_), c.c_str());
  return true;
}
bool CheckBox::SetValue(int32_t v) {
  if (missing_ || v < 0 || v > 2) return false;
  if (v == value_) return true;
  value_ = static_cast<int16_t>(v);
  if (hwnd_) SendMessageA(H(hwnd_), BM_SETCHECK, v, 0);
  Raise(on_->Click);
  return true;
}
void CheckBox::OnCommand(int code) {
  if (code == BN_CLICKED) SetValue(value_ == 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------
// CommandButton

CommandButton::CommandButton() = default;
void CommandButton::CreateNative(void* parent) {
  CreateChild(parent, "BUTTON", caption_.c_str(),
              (tabStop_ ? WS_TABSTOP : 0) | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0);
}
bool CommandButton::SetCaption(const std::string& c) {
  if (missing_) return false;
  caption_ = c;
  if (hwnd_) SetWindowTextA(H(hwnd_), c.c_str());
  return true;
}
bool CommandButton::SetDefault(bool on) {
  if (missing_) return false;
  if (on && form_) {
    // One default button per form.
    for (Control* c : Internals::AllControls(form_)) {
      if (c != this && c->Type() == ControlType::CommandButton) {
        auto* b = static_cast<CommandButton*>(c);
        if (b->default_) {
          b->default_ = false;
          if (b->hwnd_) SendMessageA(H(b->hwnd_), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
      }
    }
  }
  default_ = on;
  if (hwnd_) SendMessageA(H(hwnd_), BM_SETSTYLE, on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  return true;
}
bool CommandButton::SetCancel(bool on) {
  if (missing_) return false;
  if (on && form_) {
    for (Control* c : Internals::AllControls(form_))
      if (c != this && c->Type() == ControlType::CommandButton) static_cast<CommandButton*>(c)->cancel_ = false;
  }
  cancel_ = on;
  return true;
}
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
  Invalidate();
  return true;
}

Frame::Frame() { tabStop_ = false; }
void Frame::CreateNative(void* parent) {
  CreateChild(parent, kFrameClass, caption_.c_str(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}
bool Frame::SetCaption(const std::string& c) {
  if (missing_) return false;
  caption_ = c;
  if (hwnd_) {
    SetWindowTextA(H(hwnd_), c.c_str());
    InvalidateRect(H(hwnd_), nullptr, TRUE);
  }
  return true;
}

Image::Image() { tabStop_ = false; }
Image::~Image() {
  if (bitmap_) DeleteObject(static_cast<HBITMAP>(bitmap_));
}
bool Image::SetPicture(void* hbitmap) {
  if (missing_) return false;
  if (bitmap_) DeleteObject(static_cast<HBITMAP>(bitmap_));
  bitmap_ = nullptr;
  if (hbitmap) bitmap_ = CopyImage(static_cast<HBITMAP>(hbitmap), IMAGE_BITMAP, 0, 0, 0);
  Invalidate();
  return hbitmap == nullptr || bitmap_ != nullptr;
}

LineShape::LineShape() { tabStop_ = false; }
bool LineShape::SetPoints(float x1, float y1, float x2, float y2) {
  if (missing_) return false;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  left_ = std::min(x1, x2);
  top_ = std::min(y1, y2);
  width_ = std::fabs(x2 - x1);
  height_ = std::fabs(y2 - y1);
  Invalidate();
  return true;
}

// ---------------------------------------------------------------------------
// PictureBox

PictureBox::PictureBox() {
  tabStop_ = false;
  scaleMode_ = vbTwips;
}
void PictureBox::CreateNative(void* parent) {
  CreateChild(parent, kPictureClass, "", WS_CLIPCHILDREN, BorderStyle ? WS_EX_CLIENTEDGE : 0);
}
void PictureBox::CaptureNative() { Internals::Canvas_Drop(this); }
float PictureBox::ScaleWidth() const {
  int unit = TwipsPerUnitX();
  if (!hwnd_) {
    int px = Internals::ToPx(width_, Internals::UnitX(this)) - (BorderStyle ? 4 : 0);
    return static_cast<float>(std::max(0, px) * unit);
  }
  RECT r;
  GetClientRect(H(hwnd_), &r);
  return static_cast<float>(r.right * unit);
}
float PictureBox::ScaleHeight() const {
  int unit = TwipsPerUnitY();
  if (!hwnd_) {
    int px = Internals::ToPx(height_, Internals::UnitY(this)) - (BorderStyle ? 4 : 0);
    return static_cast<float>(std::max(0, px) * unit);
  }
  RECT r;
  GetClientRect(H(hwnd_), &r);
  return static_cast<float>(r.bottom * unit);
}

// ---------------------------------------------------------------------------
// VScrollBar

VScrollBar::VScrollBar() { tabStop_ = true; }
void VScrollBar::CreateNative(void* parent) {
  CreateChild(parent, "SCROLLBAR", "", SBS_VERT, 0);
  SyncNative();
}
void VScrollBar::SyncNative() {
  if (!hwnd_) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = std::abs(max_ - min_);
  si.nPage = 0;
  si.nPos = std::abs(value_ - min_);
  SetScrollInfo(H(hwnd_), SB_CTL, &si, TRUE);
}
bool VScrollBar::SetMin(int32_t v) {
  if (missing_ || !Fits16(v)) return false;
  min_ = v;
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
      GetScrollInfo(H(hwnd_), SB_CTL, &si);
      int32_t pos = code == SB_THUMBTRACK ? si.nTrackPos : si.nPos;
      if (code == SB_THUMBPOSITION) pos = si.nTrackPos;
      int32_t v = clampTo(static_cast<int64_t>(min_) + static_cast<int64_t>(pos) * dir);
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

// ---------------------------------------------------------------------------
// Menu

bool Menu::SetCaption(const std::string& c) {
  if (missing_) return false;
  caption_ = c;
  if (form_ && form_->hwnd_) form_->RebuildMenus();
  return true;
}
bool Menu::SetEnabled(bool on) {
  if (missing_) return false;
  enabled_ = on;
  if (form_ && form_->hwnd_) form_->RebuildMenus();
  return true;
}
bool Menu::SetChecked(bool on) {
  if (missing_) return false;
  checked_ = on;
  if (form_ && form_->hwnd_) form_->RebuildMenus();
  return true;
}
bool Menu::SetVisible(bool on) {
  if (missing_) return false;
  visible_ = on;
  if (form_ && form_->hwnd_) form_->RebuildMenus();
  return true;
}

}  // namespace qz::forms
