// The registry write test as the dialogs run it before a save: the test of
// the settings store, and its read-only warning when it fails.
#pragma once

namespace qz::dialogs {

// TestRegistryWritable; when it fails, shows the read-only warning (title
// "QORV Zavad", exclamation icon, OK) and returns false: nothing may be
// stored then.
bool CheckRegistryWritable();

}  // namespace qz::dialogs
