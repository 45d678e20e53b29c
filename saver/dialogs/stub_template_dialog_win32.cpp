// Stand-in for the template file dialog until it is built: shows nothing,
// chooses nothing. Delete this file when the real one lands.
#include "dialogs/template_dialog.h"

namespace qz::dialogs {

std::string ShowTemplateFileDialog(bool, bool, const std::string&, const std::string&, const std::string&) { return ""; }

}  // namespace qz::dialogs
