// Window placement of forms, stored in the registry through the settings
// store: WindowState and the 20-digit WindowSize under a form's section
// ("General\Main" ...); centring on the primary screen; selecting the whole
// text of the active text box.
//
// The placement operations work on any form type with WindowState(),
// SetWindowState(), BorderStyle, Left(), Top(), Width(), Height() and
// Move(left, top[, width, height]) in twips.
#pragma once

#include <string>

#include "base/screen_metrics.h"
#include "base/vb.h"
#include "settings/registry.h"
#include "settings/window_placement_text.h"

namespace qz::forms {

// Centres a normal-state form on the primary screen (size unchanged); a
// minimised or maximised form is left alone.
template <class F>
void CenterForm(F& form) {
  if (form.WindowState() != 0) return;
  form.Move((ScreenWidthTwips - form.Width()) * 0.5f, (ScreenHeightTwips - form.Height()) * 0.5f);
}

// Stores WindowState ("2" maximised, else "0") and, unless the form is
// minimised, WindowSize (left and top at least 0).
template <class F>
void SaveFormPlacement(F& form, const std::string& section) {
  const int32_t state = form.WindowState();
  SaveZavadSetting(section, "WindowState", WindowStateText(state));
  if (state == kWindowMinimized) return;
  auto twips = [](float v) { return vb::CLngOr(v, 0); };
  SaveZavadSetting(section, "WindowSize",
                 WindowSizeText(twips(form.Left()), twips(form.Top()), twips(form.Width()), twips(form.Height())));
}

// Restores a stored placement: without a stored WindowState the form is
// centred; otherwise the state is applied and, for a normal state with a
// stored WindowSize, the form is moved there (and sized, when sizable).
template <class F>
void RestoreFormPlacement(F& form, const std::string& section) {
  const int32_t state = GetZavadLong(section, "WindowState", -1);
  if (state == -1) {
    CenterForm(form);
    return;
  }
  // A state beyond the Integer range is a failed conversion: the form
  // keeps its own (and, not being 0, is not moved below).
  int16_t formState = 0;
  if (vb::CInt(state, formState)) form.SetWindowState(formState);
  std::string text = GetZavadSetting(section, "WindowSize", "");
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos || state != kWindowNormal) return;
  const WindowSizeFields f = ParseWindowSize(text);
  if (form.BorderStyle == 2) {
    form.Move(static_cast<float>(f.left), static_cast<float>(f.top), static_cast<float>(f.width),
              static_cast<float>(f.height));
  } else {
    form.Move(static_cast<float>(f.left), static_cast<float>(f.top));
  }
}

// When the application's active control is an unlocked text box, selects
// its whole text; otherwise does nothing.
void SelectActiveTextBox();

}  // namespace qz::forms
