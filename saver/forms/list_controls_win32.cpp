// The list model and the combo and list boxes of the toolkit over Win32.
#include <windows.h>

#include <algorithm>

#include "forms/forms_internal_win32.h"

namespace qz::forms {

// A negative index appends, and so does index == ListCount; a larger index fails. The model is
// updated first, then the derived list's hook, then the native control, so per-item state exists
// before the window shows the item.
bool ListControl::AddItem(const std::string& item, int32_t index) {
  if (missing_) return false;
  int32_t n = ListCount();
  if (index < 0) index = n;
  if (index > n) return false;
  items_.insert(items_.begin() + index, item);
  itemData_.insert(itemData_.begin() + index, 0);
  // This keeps the selection on the same item. With listIndex_ 2, inserting at 0, 1 or 2 moves it
  // to 3. An insert after it, or no selection (-1), leaves it alone, because index is never
  // negative here.
  if (listIndex_ >= index) ++listIndex_;
  ModelInsert(index);
  NativeAdd(index, item);
  return true;
}
bool ListControl::RemoveItem(int32_t index) {
  if (missing_ || index < 0 || index >= ListCount()) return false;
  items_.erase(items_.begin() + index);
  itemData_.erase(itemData_.begin() + index);
  // Removing the selected item clears the selection without raising Click. Removing an earlier
  // item shifts it down: 3 becomes 2 after removing index 1.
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
  // The native string is replaced by a delete and an insert at the same place, then the remembered
  // selection is applied again.
  int32_t keep = listIndex_;
  NativeRemove(index);
  NativeAdd(index, text);
  NativeSelect(keep);
  if (auto* lb = dynamic_cast<ListBox*>(this)) {
    if (lb->MultiSelect && lb->Selected(index) && hwnd_)
      SendMessageA(hwnd_, LB_SETSEL, TRUE, index);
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
// Index -1 clears the selection. Setting the current value succeeds without Click. Click is raised
// only after the native control is updated.
bool ListControl::SetListIndex(int32_t index) {
  if (missing_ || index < -1 || index >= ListCount()) return false;
  if (index == listIndex_) return true;
  listIndex_ = index;
  NativeSelect(index);
  Raise(on_->Click);
  return true;
}
std::string ListControl::Text() const { return List(listIndex_); }
// Every Native* call does nothing while hwnd_ is null, so items can be added before the window
// exists. FillNative then copies the whole model into the new control.
void ListControl::FillNative() {
  for (int32_t i = 0; i < ListCount(); ++i) NativeAdd(i, items_[static_cast<size_t>(i)]);
  NativeSelect(listIndex_);
}

ComboBox::ComboBox() {
  backColor_ = vbWindowBackground;
  foreColor_ = vbWindowText;
}
void ComboBox::CreateNative(HWND parent) {
  // CBS_DROPDOWNLIST allows no typing, so Text() is always an item's text or "".
  CreateChild(parent, "COMBOBOX", "",
              (tabStop_ ? WS_TABSTOP : 0) | CBS_DROPDOWNLIST | WS_VSCROLL | CBS_HASSTRINGS, 0);
  if (!hwnd_) return;
  ApplyGeometry();
  FillNative();
}
void ComboBox::OnCommand(int code) {
  // This syncs listIndex_ from the user's choice. Click is raised only when it differs, so a
  // selection already stored by SetListIndex raises nothing twice.
  if (code == CBN_SELCHANGE) {
    int32_t i = static_cast<int32_t>(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0));
    if (i != listIndex_) {
      listIndex_ = i;
      Raise(on_->Click);
    }
  }
}
void ComboBox::NativeAdd(int32_t at, const std::string& item) {
  if (hwnd_) SendMessageA(hwnd_, CB_INSERTSTRING, at, reinterpret_cast<LPARAM>(item.c_str()));
}
void ComboBox::NativeRemove(int32_t at) {
  if (hwnd_) SendMessageA(hwnd_, CB_DELETESTRING, at, 0);
}
void ComboBox::NativeClear() {
  if (hwnd_) SendMessageA(hwnd_, CB_RESETCONTENT, 0, 0);
}
void ComboBox::NativeSelect(int32_t index) {
  if (hwnd_) SendMessageA(hwnd_, CB_SETCURSEL, index, 0);
}

ListBox::ListBox() {
  backColor_ = vbWindowBackground;
  foreColor_ = vbWindowText;
}
void ListBox::CreateNative(HWND parent) {
  uint32_t style = (tabStop_ ? WS_TABSTOP : 0) | LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
  // MultiSelect 1 gives simple and 2 gives extended selection; any other value gives a
  // single-selection list.
  if (MultiSelect == 1) style |= LBS_MULTIPLESEL;
  else if (MultiSelect == 2) style |= LBS_EXTENDEDSEL;
  CreateChild(parent, "LISTBOX", "", style, WS_EX_CLIENTEDGE);
  if (!hwnd_) return;
  for (int32_t i = 0; i < ListCount(); ++i) NativeAdd(i, items_[static_cast<size_t>(i)]);
  // In multi-select mode the highlights are restored from selected_, which may be shorter than
  // items_. listIndex_ only places the caret there.
  if (MultiSelect) {
    for (size_t i = 0; i < selected_.size() && i < items_.size(); ++i)
      if (selected_[i]) SendMessageA(hwnd_, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    if (listIndex_ >= 0) SendMessageA(hwnd_, LB_SETCARETINDEX, listIndex_, FALSE);
  } else {
    NativeSelect(listIndex_);
  }
}
// Copies the native highlights into selected_, sized to items_. Selected() reads this copy
// whenever there is no window.
void ListBox::CaptureNative() {
  if (!hwnd_ || !MultiSelect) return;
  selected_.assign(items_.size(), false);
  for (size_t i = 0; i < items_.size(); ++i)
    selected_[i] = SendMessageA(hwnd_, LB_GETSEL, i, 0) > 0;
}
void ListBox::OnCommand(int code) {
  if (code == LBN_SELCHANGE) {
    // In multi-select mode every change raises Click, and listIndex_ follows the caret (the item
    // last clicked) rather than a single selection.
    if (MultiSelect) {
      CaptureNative();
      listIndex_ = static_cast<int32_t>(SendMessageA(hwnd_, LB_GETCARETINDEX, 0, 0));
      Raise(on_->Click);
      return;
    }
    int32_t i = static_cast<int32_t>(SendMessageA(hwnd_, LB_GETCURSEL, 0, 0));
    if (i != listIndex_) {
      listIndex_ = i;
      Raise(on_->Click);
    }
  } else if (code == LBN_DBLCLK) {
    Raise(on_->DblClick);
  }
}
void ListBox::ModelInsert(int32_t at) {
  // selected_ is kept aligned only while it is long enough to hold the position. A shorter vector
  // is grown later by SetSelected.
  if (static_cast<size_t>(at) <= selected_.size()) selected_.insert(selected_.begin() + at, false);
}
void ListBox::ModelErase(int32_t at) {
  if (static_cast<size_t>(at) < selected_.size()) selected_.erase(selected_.begin() + at);
}
void ListBox::NativeAdd(int32_t at, const std::string& item) {
  if (hwnd_) SendMessageA(hwnd_, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(item.c_str()));
}
void ListBox::NativeRemove(int32_t at) {
  if (hwnd_) SendMessageA(hwnd_, LB_DELETESTRING, at, 0);
}
void ListBox::NativeClear() {
  if (hwnd_) SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
}
void ListBox::NativeSelect(int32_t index) {
  if (!hwnd_) return;
  // In multi-select mode NativeSelect moves only the caret and highlights nothing.
  if (MultiSelect) SendMessageA(hwnd_, LB_SETCARETINDEX, index, FALSE);
  else SendMessageA(hwnd_, LB_SETCURSEL, index, 0);
}
bool ListBox::Selected(int32_t index) const {
  if (index < 0 || index >= ListCount()) return false;
  // In single mode the only selected item is the ListIndex one.
  if (!MultiSelect) return index == listIndex_;
  if (hwnd_) return SendMessageA(hwnd_, LB_GETSEL, index, 0) > 0;
  return static_cast<size_t>(index) < selected_.size() && selected_[static_cast<size_t>(index)];
}
bool ListBox::SetSelected(int32_t index, bool on) {
  if (missing_ || index < 0 || index >= ListCount()) return false;
  // In single mode, selecting goes through SetListIndex. Deselecting clears the selection only for
  // the current item, and for any other item it succeeds with no change.
  if (!MultiSelect) {
    if (on) return SetListIndex(index);
    if (index == listIndex_) return SetListIndex(-1);
    return true;
  }
  if (selected_.size() < items_.size()) selected_.resize(items_.size(), false);
  bool was = selected_[static_cast<size_t>(index)];
  selected_[static_cast<size_t>(index)] = on;
  if (hwnd_) SendMessageA(hwnd_, LB_SETSEL, on ? TRUE : FALSE, index);
  // Click is raised only when the stored flag changes; selecting an already selected item is
  // silent.
  if (was != on) Raise(on_->Click);
  return true;
}
int32_t ListBox::SelCount() const {
  int32_t n = 0;
  // Counts through Selected(), so single mode gives 0 or 1.
  for (int32_t i = 0; i < ListCount(); ++i) n += Selected(i) ? 1 : 0;
  return n;
}

}  // namespace qz::forms
