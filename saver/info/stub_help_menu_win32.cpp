// Stand-in for the Help menu commands until they are built: does nothing.
// Delete this file when the real one lands.
#include "info/help_menu.h"

namespace qz::info {

void RunHelpMenuCommand(forms::Form&, int) {}

}  // namespace qz::info
