/*
 * Keeps a window's animation loop and its closing in step. Every close request sets the shared
 * G_bCancel flag. While any loop is counted, the window is only hidden and marked, and it is
 * unloaded after the loops end.
 */
#include "info/animated_form.h"

#include "base/vb.h"
#include "runtime/globals.h"

namespace qz::info {

AnimatedForm::AnimatedForm() {
  On.QueryUnload = [this](int16_t& cancel, int16_t mode) { QueryUnload(cancel, mode); };
}

bool AnimatedForm::FirstActivation() {
  if (activated_) return false;
  activated_ = true;
  return true;
}

void AnimatedForm::Dismiss() {
  G_bCancel = vb::kTrue;
  if (loops_ > 0) {
    closeWhenStopped_ = true;
    Hide();
  } else {
    Unload();
  }
}

void AnimatedForm::UnloadIfClosedMeanwhile() {
  if (closeWhenStopped_ && loops_ == 0 && Loaded()) Unload();
}

void AnimatedForm::QueryUnload(int16_t& cancel, int16_t mode) {
  G_bCancel = vb::kTrue;
  // Other unload modes are not cancelled, so the flag alone has to stop the loop.
  if (mode == forms::vbFormControlMenu && loops_ > 0) {
    cancel = vb::kTrue;
    closeWhenStopped_ = true;
    Hide();
  }
}

}  // namespace qz::info
