// The information windows that the Help menu opens: the About box and the
// diagnostics window. Each opening builds its window afresh and releases it
// when it has closed. (Windows only; the Help menu's entry point is in
// info/help_menu.h, the welcome window's in info/welcome.h.)
#pragma once

namespace qz::info {

// The About box, modal; returns when it has closed.
void ShowAboutCredits();

// The system diagnostics window, modal; returns when it has closed.
void ShowSystemDiagnostics();

}  // namespace qz::info
