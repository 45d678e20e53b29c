// The advanced settings dialog frmAdvanced, owned by the dialogs.
#pragma once

namespace qz::dialogs {

// Shows the advanced dialog modally over the settings dialog; its OK stores
// section "Advanced" itself. Until it is built a stand-in
// (stub_advanced_dialog_win32.cpp) shows nothing.
void ShowAdvancedSettings();

}  // namespace qz::dialogs
