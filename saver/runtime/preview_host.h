// The Display Properties preview ("/P <hwnd>"): a hidden form whose picture
// box moves into the host window the system names and plays the theme loop
// there until the host goes away or a stop message arrives. (Windows only;
// the launch mode itself is RunPreviewHost, launch.h.)
#pragma once

#include "forms/forms.h"

namespace qz {

// The preview host: borderless, pixel-scaled, never shown. Loading it runs
// the whole preview and ends the program.
class FrmPreview : public forms::Form {
 public:
  FrmPreview();
  forms::PictureBox picPreview;

 private:
  void Form_Load();
  void Form_Unload();
};

// Sizes the box to the host window PreviewParentHwnd: at (0, 0), one pixel
// wider and taller than the host's window rectangle (1 x 1 when the host
// names no window).
void FitPreviewToParent(forms::PictureBox& box);

// Plays into the box (20 ms frames, the view reset) until G_bCancel is set,
// then shows the cursor.
void RunPreviewLoop(forms::PictureBox& box);

}  // namespace qz
