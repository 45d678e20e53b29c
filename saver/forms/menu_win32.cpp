// The toolkit's menus over Win32: a form's menu bar rebuilt from its menus.
#include <windows.h>

#include "forms/forms_internal_win32.h"

namespace qz::forms {

Menu& Form::AddMenu(Menu& menu, const std::string& caption) {
  // Top-level menus keep commandId_ 0, since only their popup goes into the bar. menus_ holds a
  // pointer, so the caller's Menu must stay alive. Before the form has a window, the bar is built
  // later from these lists.
  menu.form_ = this;
  menu.caption_ = caption;
  menus_.push_back(&menu);
  if (hwnd_) RebuildMenus();
  return menu;
}

Menu& Form::AddMenuItem(ControlArray<Menu>& items, int index, Menu& parent, const std::string& caption) {
  Menu& m = items.Create(index);
  m.form_ = this;
  m.parent_ = &parent;
  m.caption_ = caption;
  // Each item gets the next id from nextMenuId_. WM_COMMAND carries this id, and HelpForMenuItem
  // matches on it.
  m.commandId_ = nextMenuId_++;
  parent.items_.push_back(&m);
  menuItems_.push_back(&m);
  if (hwnd_) RebuildMenus();
  return m;
}

// A whole new bar is built on each call from menus_ and their items. Hidden menus and items are
// skipped, and a "-" caption becomes a separator. A greyed top-level menu leaves its items' own
// states unchanged.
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
  // The new bar is set before the old one is destroyed, so the window never holds a destroyed
  // menu.
  HMENU old = GetMenu(hwnd_);
  SetMenu(hwnd_, bar);
  if (old) DestroyMenu(old);
  menuBar_ = bar;
  DrawMenuBar(hwnd_);
}

// ---------------------------------------------------------------------------
// Menu

bool Menu::SetCaption(const std::string& c) {
  // A missing array element fails. Otherwise the field changes and the bar is rebuilt only when
  // the form has a window.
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
