// The template file dialog frmFileIO, owned by the dialogs.
#pragma once

#include <string>

namespace qz::dialogs {

// Shows the template dialog modally (open or save, its title, the file
// filter and the default extension) and returns the chosen full file name
// when the user accepted, else "". With actOnAccept the dialog's OK itself
// opens the template into the settings dialog or saves the settings dialog
// into it (frmFileIO, dialogs/frm_file_io.h); a save that fails after the
// dialog's write probe is reported and the dialog stays open.
std::string ShowTemplateFileDialog(bool openFile, bool actOnAccept, const std::string& title,
                                   const std::string& fileFilter, const std::string& defaultExt);

}  // namespace qz::dialogs
