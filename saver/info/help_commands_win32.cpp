#include "info/help_commands.h"
#include "info/info_windows.h"

namespace qz::info {

void RunHelpMenuCommand(forms::Form& settingsDialog, int16_t index) {
  HelpMenuServices services;
  HWND owner = settingsDialog.hWnd();
  services.ownerWindow = reinterpret_cast<intptr_t>(owner);
  services.winHelp = [owner](uint32_t command, uintptr_t data) { forms::ShowHelp(owner, command, data); };
  services.showDiagnostics = ShowSystemDiagnostics;
  services.showAboutCredits = ShowAboutCredits;
  RunHelpMenuCommand(services, index);
}

}  // namespace qz::info
