// Until the runtime operations land these do nothing (the cursor is shown
// here); each body becomes the one call its comment in the header names.
#include <windows.h>

#include "dialogs/props_runtime_calls.h"

namespace qz::dialogs {

std::string ShowFilterPreset(frmProps&, int32_t) { return ""; }
void RefreshHuePanel(frmProps&) {}
void RefreshHuePreview(frmProps&) {}
void RedrawHueMarkers(frmProps&) {}
void RestoreCursor() { ShowCursor(TRUE); }

}  // namespace qz::dialogs
