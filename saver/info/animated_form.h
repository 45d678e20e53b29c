// What the About box and the credits window share: an animation loop that
// starts on the window's first activation and runs inside that handler, and
// a close that stops the loop before the window goes. OK (and Enter, Esc),
// the window menu and Alt+F4 set the stop flag and hide the window while a
// loop runs; the window is unloaded once the loops have ended. Any other
// close (the session ending) sets the stop flag first. (Windows only.)
#pragma once

#include "forms/forms.h"

namespace qz::info {

class AnimatedForm : public forms::Form {
 public:
  AnimatedForm();

  // Animation loops of this window on the stack now.
  int AnimationLoops() const { return loops_; }

 protected:
  // True on the first activation of this instance only.
  bool FirstActivation();
  // False once the window has been closed or unloaded: no loop may start.
  bool MayAnimate() const { return Loaded() && !closeWhenStopped_; }
  // Counts a running loop for its lifetime.
  class LoopScope {
   public:
    explicit LoopScope(AnimatedForm& f) : f_(f) { ++f_.loops_; }
    ~LoopScope() { --f_.loops_; }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;

   private:
    AnimatedForm& f_;
  };
  // The OK button: stop the loops, then close.
  void Dismiss();
  // At the end of the first activation's handler: the window closed while
  // its loop ran goes now.
  void UnloadIfClosedMeanwhile();

 private:
  void QueryUnload(int16_t& cancel, int16_t mode);
  bool activated_ = false;
  int loops_ = 0;
  bool closeWhenStopped_ = false;
};

}  // namespace qz::info
