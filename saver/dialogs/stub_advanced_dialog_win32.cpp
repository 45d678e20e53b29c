// Stand-in for the advanced dialog until it is built: shows nothing. Delete
// this file when the real one lands.
#include "dialogs/advanced_dialog.h"

namespace qz::dialogs {

void ShowAdvancedSettings() {}

}  // namespace qz::dialogs
