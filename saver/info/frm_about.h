// The About box frmAbout: the product's name, version, contacts and links as
// shadowed labels over the painted backdrop, a live light-orb animation in
// picZAVI for as long as the box is open, the credits button, the
// recommendation mail, and two hidden switches (double-clicks on the
// copyright notice and on the small print) for the saver's performance log
// and frame-rate display.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/forms.h"

namespace qz {
class PictureBoxTarget;
}

namespace qz::info {

class frmAbout : public forms::Form {
 public:
  frmAbout();
  ~frmAbout() override;

  // The credit lines handed on to the credits window.
  void FormLet(const std::vector<std::string>& lines) { CreditLines = lines; }

  forms::PictureBox picZAVI;
  forms::CommandButton cmdDismiss, cmdCredits, cmdTellFriend;
  forms::ControlArray<forms::Label> lblProduct, lblQORV, lblVersion, lblContact, lblEmail, lblWeb, lblSmall, lblCopy;

  // Whether the live animation's loop is running (tests).
  bool Animating() const { return animating_ > 0; }

 private:
  void Form_Load();
  void Form_Activate();
  void ShowCredits();
  void RunAboutAnimation();
  void PaintAboutBackdrop();

  std::vector<std::string> CreditLines;
  bool activated_ = false;  // the animation starts on the first activation only
  int animating_ = 0;       // animation loops running (the credits nest one inside another)
  std::unique_ptr<PictureBoxTarget> zaviTarget_;
};

}  // namespace qz::info
