// The toolkit's menus: a top-level menu of a form's menu bar or an element
// of a menu array under one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/control.h"

namespace qz::forms {

class Form;

// A menu item (top-level menu or element of a menu array).
class Menu : public ArrayElement {
 public:
  std::string Caption() const { return caption_; }
  bool SetCaption(const std::string& c);
  bool Enabled() const { return enabled_; }
  bool SetEnabled(bool on);
  bool Checked() const { return checked_; }
  bool SetChecked(bool on);
  bool Visible() const { return visible_; }
  bool SetVisible(bool on);
  int32_t HelpContextID = 0;

 private:
  friend class Form;
  friend struct Internals;
  Form* form_ = nullptr;
  Menu* parent_ = nullptr;
  std::vector<Menu*> items_;
  std::string caption_;
  bool enabled_ = true, checked_ = false, visible_ = true;
  int commandId_ = 0;
};

}  // namespace qz::forms
