// The registry write test as the dialogs run it before a save: the test of
// the settings store, and its read-only warning when it fails.
#pragma once

#include "settings/working_copy.h"

namespace qz::dialogs {

// TestRegistryWritable; when it fails, shows the read-only warning (title
// "QORV Zavad", exclamation icon, OK) and returns false: nothing may be
// stored then.
bool CheckRegistryWritable();

// The settings dialog's save (CyclePropsArraysToReg): stores the working
// copy after the write test, or shows the read-only warning and stores
// nothing. False when nothing was stored.
bool StoreWorkingCopy(SettingsWorkingCopy& form);

}  // namespace qz::dialogs
