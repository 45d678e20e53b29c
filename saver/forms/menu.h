// The toolkit's menus: a top-level menu of a form's menu bar or an element
// of a menu array under one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/control.h"

namespace qz::forms {

class Form;
template <class T, class E>
class IndexedArray;

// A menu item (top-level menu or element of a menu array).
class Menu {
 public:
  std::string Caption() const { return caption_; }
  bool SetCaption(const std::string& c);
  bool Enabled() const { return enabled_; }
  bool SetEnabled(bool on);
  bool Checked() const { return checked_; }
  bool SetChecked(bool on);
  bool Visible() const { return visible_; }
  bool SetVisible(bool on);
  int Index() const { return index_; }
  int32_t HelpContextID = 0;
  ControlEvents& On() { return *on_; }
  bool IsMissing() const { return missing_; }

 private:
  friend class Form;
  friend struct Internals;
  template <class T, class E>
  friend class IndexedArray;
  void JoinArray(int index, ControlEvents* shared) {
    index_ = index;
    on_ = shared;
  }
  void BecomePlaceholder(int index) {
    index_ = index;
    missing_ = true;
  }
  Form* form_ = nullptr;
  Menu* parent_ = nullptr;
  std::vector<Menu*> items_;
  std::string caption_;
  bool enabled_ = true, checked_ = false, visible_ = true;
  int index_ = -1;
  bool missing_ = false;
  int commandId_ = 0;
  ControlEvents ownOn_;
  ControlEvents* on_ = &ownOn_;
};

}  // namespace qz::forms
