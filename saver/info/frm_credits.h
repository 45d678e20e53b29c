// The credits window frmCredits: a star field flies toward the viewer across
// the whole window (the library's credits star flight, presented through
// the runtime's blend and present) while the credit lines scroll upwards
// without end in a dark panel in the middle. A left click on the field
// shortens the star trails, a right click lengthens them; OK, Enter and Esc
// close the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "info/animated_form.h"
#include "info/credits.h"
#include "runtime/form_targets.h"

namespace qz::info {

class frmCredits : public AnimatedForm {
 public:
  frmCredits();

  // Called before the window loads: the star count, the stars' depth step
  // per frame, the scroll in pixels per frame (clamped when the animation
  // starts) and a copy of the credit lines.
  void FormLet(int32_t count, float speed, float scroll, const std::vector<std::string>& lines);

  // The render target of the star field, for the caller's render-surface
  // set-up.
  RenderTarget& FieldTarget() { return fieldTarget_; }

  forms::PictureBox picField, picFrame, picCredits;
  forms::CommandButton cmdDismiss;

  // What the window holds (tests).
  const CreditsSettings& Settings() const { return settings_; }
  // The lines printed so far.
  const std::vector<CreditLine>& Printed() const { return printed_; }

 private:
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void ComposeCredits();
  void LayoutCreditsFrame();
  void PrintCreditLine(const std::string& text, int32_t size);
  void RunCreditsAnimation();

  CreditsSettings settings_;
  std::vector<std::string> CreditLines;
  std::vector<CreditLine> printed_;
  float CreditY = 10;
  PictureBoxTarget fieldTarget_{picField};
};

}  // namespace qz::info
