// The design shared by the program's fixed dialog boxes.
#pragma once

#include "forms/forms.h"

namespace qz::dialogs {

// A fixed-dialog border without minimise and maximise buttons and without a
// taskbar button, the design caption and the client size (twips).
inline void DesignFixedDialog(forms::Form& form, const char* caption, float clientWidth, float clientHeight) {
  form.SetCaption(caption);
  form.BorderStyle = forms::vbFixedDialog;
  form.MinButton = false;
  form.MaxButton = false;
  form.ShowInTaskbar = false;
  form.DesignClientWidth = clientWidth;
  form.DesignClientHeight = clientHeight;
}

}  // namespace qz::dialogs
