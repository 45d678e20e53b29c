// The first-run welcome window frmWelcome: a shadowed title and a page of
// shadowed text over the shared backdrop, closed by its OK button (which
// hides it; the caller unloads it).
#pragma once

#include "forms/forms.h"

namespace qz::info {

class frmWelcome : public forms::Form {
 public:
  frmWelcome();

  forms::ControlArray<forms::Label> lblProduct;  // 0 the title, 1 its shadow
  forms::ControlArray<forms::Label> lblSmall;    // 0 the welcome text, 1 its shadow
  forms::CommandButton cmdDismiss;

 private:
  void Form_Load();
  void Form_Activate();
  bool activated_ = false;  // the backdrop is painted on the first activation only
};

}  // namespace qz::info
