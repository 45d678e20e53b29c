// The Help menu commands, owned by the information windows.
#pragma once

#include "forms/form.h"

namespace qz::info {

// Runs Help menu item `index` of the settings dialog `owner` (the item
// indexes of its menu array: contents, search, diagnostics, feedback, home
// page, questions, About). Until it is built a stand-in
// (stub_help_menu_win32.cpp) does nothing.
void RunHelpMenuCommand(forms::Form& owner, int index);

}  // namespace qz::info
