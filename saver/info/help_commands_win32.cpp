#include "info/help_commands.h"
#include "info/help_menu.h"
#include "info/info_windows.h"

namespace qz::info {

void RunHelpMenuCommand(forms::Form& owner, int index) {
  // The menu's indexes are 16-bit; any other number names no item.
  if (index < INT16_MIN || index > INT16_MAX) return;
  HelpMenuServices services;
  HWND window = owner.hWnd();
  services.ownerWindow = reinterpret_cast<intptr_t>(window);
  services.winHelp = [window](uint32_t command, uintptr_t data) { forms::ShowHelp(window, command, data); };
  services.showDiagnostics = ShowSystemDiagnostics;
  services.showAboutCredits = ShowAboutCredits;
  RunHelpMenuCommand(services, static_cast<int16_t>(index));
}

}  // namespace qz::info
