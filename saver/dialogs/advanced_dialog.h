// The advanced settings dialog frmAdvanced, owned by the dialogs.
#pragma once

namespace qz::dialogs {

// Shows the advanced dialog (frmAdvanced, dialogs/frm_advanced.h) modally
// over the settings dialog, a new instance each time; its OK stores section
// "Advanced" itself and sets the settings dialog's "Cycle Themes" box.
void ShowAdvancedSettings();

}  // namespace qz::dialogs
