// Enabling or disabling a container together with everything nested in it.
#pragma once

#include "forms/forms.h"

namespace qz::dialogs {

// container.Enabled := enabled; then every control of its form whose
// container is this one (in the form's control order, lines skipped) gets
// the same, and a frame among them passes it on to its own contents. Deeper
// levels are reached only through frames.
inline void SetContainerEnabled(forms::Control& container, bool enabled) {
  container.SetEnabled(enabled);
  forms::Form* form = container.Parent();
  if (!form) return;
  for (forms::Control* c : form->Controls()) {
    if (c->Type() == forms::ControlType::Line || c->Container() != &container) continue;
    c->SetEnabled(enabled);
    if (c->Type() == forms::ControlType::Frame) SetContainerEnabled(*c, enabled);
  }
}

}  // namespace qz::dialogs
