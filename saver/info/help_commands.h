// The Help menu of the settings dialog: one command per item index, and the
// help-engine commands every window's help calls use.
#pragma once

#include <cstdint>
#include <functional>

namespace qz::info {

// The Help menu's items (mnuHelpArray); 2, 4 and 10 are separators.
enum HelpMenuItem : int16_t {
  kHelpItemContents = 0,
  kHelpItemSearch = 1,
  kHelpItemDiagnostics = 3,
  kHelpItemFeedback = 7,
  kHelpItemHomePage = 8,
  kHelpItemFaq = 9,
  kHelpItemAbout = 11,
};

// Help-engine commands (WinHelpA).
constexpr uint32_t kWinHelpContext = 1;
constexpr uint32_t kWinHelpQuit = 2;
constexpr uint32_t kWinHelpContents = 3;
constexpr uint32_t kWinHelpFinder = 11;

// The diagnostics window's help topic.
constexpr uint32_t kDiagnosticsHelpContext = 550;

// What the Help menu's commands act through.
struct HelpMenuServices {
  intptr_t ownerWindow = 0;                                 // the settings dialog's window
  std::function<void(uint32_t command, uintptr_t data)> winHelp;  // the help file, owned by that window
  std::function<void()> showDiagnostics;                    // ShowSystemDiagnostics
  std::function<void()> showAboutCredits;                   // ShowAboutCredits
};

// Carries out Help menu item `index`: 0 and 1 the help file's contents and
// search, 3 the diagnostics window, 7 the feedback mail (no owner), 8 and 9
// the home and FAQ pages (owned by the settings dialog), 11 the About box,
// around which the twelve cycle ranges are kept and put back (its animation
// loads themes, and with them cycle ranges, into the same arrays). Any
// other index does nothing.
void RunHelpMenuCommand(const HelpMenuServices& services, int16_t index);

}  // namespace qz::info
