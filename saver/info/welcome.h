// The first-run welcome window frmWelcome, owned by the information windows.
#pragma once

namespace qz::info {

// Shows the welcome window modally and returns when the user has closed it;
// the window is released afterwards. Until it is built a stand-in
// (stub_welcome_win32.cpp) shows nothing.
void ShowWelcomeWindow();

}  // namespace qz::info
