// The About box frmAbout: the product's name, version, contacts and links as
// shadowed labels over the painted backdrop, a live light-orb animation in
// picZAVI for as long as the box is open, the credits button, the
// recommendation mail, and two hidden switches (double-clicks on the
// copyright notice and on the small print) for the saver's performance log
// and frame-rate display.
#pragma once

#include <string>
#include <vector>

#include "forms/forms.h"
#include "info/animated_form.h"
#include "runtime/animation_loop.h"
#include "runtime/form_targets.h"

namespace qz::info {

class frmAbout : public AnimatedForm {
 public:
  frmAbout();

  // The credit lines handed on to the credits window.
  void FormLet(const std::vector<std::string>& lines) { CreditLines = lines; }

  forms::PictureBox picZAVI;
  forms::CommandButton cmdDismiss, cmdCredits, cmdTellFriend;
  forms::ControlArray<forms::Label> lblProduct, lblQORV, lblVersion, lblContact, lblEmail, lblWeb, lblSmall, lblCopy;

 private:
  void Form_Load();
  void Form_Activate();
  void ShowCredits();
  void PlayCredits();
  void RunAboutAnimation();
  void PaintAboutBackdrop();

  std::vector<std::string> CreditLines;
  PictureBoxTarget zaviTarget_{picZAVI};
  // The animation and the credits window each run once at a time; the
  // credits run inside the animation.
  AnimationLoop animation_, credits_;
};

}  // namespace qz::info
