// The information windows as the rest of the program opens them: the Help
// menu's commands, the About box, the diagnostics window and the first-run
// welcome window. Each opening builds its window afresh and releases it when
// it has closed. (Windows only.)
#pragma once

#include <cstdint>

#include "forms/forms.h"

namespace qz::info {

// Carries out Help menu item `index` of the settings dialog (its window owns
// the help-engine calls and the two web pages).
void RunHelpMenuCommand(forms::Form& settingsDialog, int16_t index);

// The About box, modal; returns when it has closed.
void ShowAboutCredits();

// The system diagnostics window, modal; returns when it has closed.
void ShowSystemDiagnostics();

// The welcome window, modal; returns when the user has closed it.
void ShowWelcomeWindow();

}  // namespace qz::info
