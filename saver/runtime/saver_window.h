// The full-screen saver window frmSaver and its play loop: a borderless,
// black, pixel-scaled form over the primary monitor or all monitors, on
// whose own surface the frames are drawn; its hidden picture box picScreen
// gives the render surface its size and takes the desktop capture. Keys,
// clicks and clear mouse movement end it through its unload, whose handler
// is the exit sequence; with the capture keys on, Space, D and F capture
// the frame instead. (Windows only.)
#pragma once

#include "forms/forms.h"
#include "runtime/saver_exit.h"
#include "runtime/saver_input.h"

namespace qz {

// The two input switches of the run, read when its play loop starts:
// Adv_MouseMove and Adv_ScreenCapt of section "Advanced", each on only when
// its text is exactly "1".
extern bool IgnoreMouseMoves;
extern bool CaptureKeysEnabled;

class FrmSaver : public forms::Form {
 public:
  FrmSaver();

  forms::PictureBox picScreen;

  // The play loop: the window hooked, the input switches read, the display
  // init made, then theme after theme until G_bCancel is set.
  void DisplayEffects();

  // Whether the exit sequence ran to its end (the user closed the saver).
  bool ExitSequenceCompleted() const { return exit_.Completed(); }

 private:
  void Form_KeyDown(int16_t& keyCode, int16_t shift);
  void Form_KeyPress(int16_t& keyAscii);
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
  void CheckMouseMoveExit(int16_t button, int16_t shift, float x, float y);
  void CloseSaver();

  MouseMoveExit mouse_;
  SaverExitSequence exit_;
};

}  // namespace qz
