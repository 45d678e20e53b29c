// The first opening of the settings dialog for a user, and the two markers
// of section "General" that the dialog's start-up decides on:
// ResetSettings (the welcome window was shown) and AnimationType (a whole
// set of settings was stored).
#pragma once

#include <functional>

#include "settings/working_copy.h"

namespace qz {

// True while "General" ResetSettings reads as missing (or not numeric): the
// dialog has never been opened.
bool FirstRunPending();
// Stores "General" ResetSettings = 1.
void MarkFirstRunDone();
// True once a whole set of settings was stored ("General" AnimationType
// reads as other than missing).
bool WholeSetStored();

// Marks the first run done, shows the welcome window (showWelcome returns
// when the user has closed it; the window is released afterwards), then
// fills the dialog with the factory values when no whole set was ever
// stored (storing what the factory reset stores), else with the stored
// settings.
void RunFirstTimeSetup(SettingsWorkingCopy& form, const std::function<void()>& showWelcome);

}  // namespace qz
