// The settings launch mode, owned by the dialogs.
#pragma once

namespace qz::dialogs {

// Loads the settings dialog frmProps and shows it modeless (no owner), then
// returns. Main then runs the message loop for as long as a form is loaded,
// so the process lives as long as the dialog.
void ShowSettingsDialog();

}  // namespace qz::dialogs
