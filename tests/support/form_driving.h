// Driving a form's controls as a user does, by the messages their windows
// get: focus, typing, keys, picks from lists and clicks. Each step pumps
// the queue afterwards, so its handlers have run when it returns.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "forms/forms.h"
#include "support/forms_support.h"

namespace qz::test {

inline void Focus(forms::Control& c) {
  ::SetFocus(c.hWnd());
  Pump();
}

// Typed over the box's whole text (selected on focus; selected again when
// the box had the focus already), character by character through the key
// filters.
inline void Type(forms::TextBox& box, const std::string& text) {
  Focus(box);
  SendMessageA(box.hWnd(), EM_SETSEL, 0, -1);
  for (char ch : text) SendMessageA(box.hWnd(), WM_CHAR, static_cast<unsigned char>(ch), 1);
  Pump();
}

inline void Key(forms::Control& c, int vk) {
  SendMessageA(c.hWnd(), WM_KEYDOWN, vk, 1);
  SendMessageA(c.hWnd(), WM_KEYUP, vk, 0xC0000001);
  Pump();
}

// A control's notification to its container (CBN_SELCHANGE, LBN_DBLCLK ...).
inline void Notify(forms::Control& c, int code) {
  HWND h = c.hWnd();
  SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
  Pump();
}

// Picks a combo item as the mouse does: the selection, then its notification.
inline void Pick(forms::ComboBox& list, int index) {
  SendMessageA(list.hWnd(), CB_SETCURSEL, index, 0);
  Notify(list, CBN_SELCHANGE);
}

// Sets the selection of a multi-select list as Ctrl+clicks do.
inline void SelectRows(forms::ListBox& list, const std::vector<int>& rows) {
  SendMessageA(list.hWnd(), LB_SETSEL, FALSE, -1);
  for (int r : rows) SendMessageA(list.hWnd(), LB_SETSEL, TRUE, r);
  Notify(list, LBN_SELCHANGE);
}

inline std::vector<int> SelectedRows(forms::ListBox& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.Selected(i)) rows.push_back(i);
  return rows;
}

inline void Click(forms::CommandButton& b) {
  SendMessageA(b.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(b.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Pump();
}

inline void Click(forms::CheckBox& b) {
  SendMessageA(b.hWnd(), BM_CLICK, 0, 0);
  Pump();
}

}  // namespace qz::test
