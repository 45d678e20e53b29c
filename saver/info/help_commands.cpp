/*
 * Dispatches the Help menu's items. Contents and search go to the WinHelp callback, diagnostics to
 * its own callback, and feedback, the home page and the FAQ to web pages. About runs its callback
 * wrapped so the cycle ranges are restored afterwards. A callback left unset is skipped.
 */
#include "info/help_commands.h"

#include <algorithm>

#include "info/mail_links.h"
#include "info/build_settings.h"
#include "info/web_page.h"
#include "settings/cycle_ranges.h"

namespace qz::info {

namespace {
// Runs `show` with the cycle ranges as they are now put back afterwards.
void KeepingCycleRanges(const std::function<void()>& show) {
  // Stack copies of all three arrays, so whatever show changes in PropCycleMin, PropCycleMax and
  // PropCycleFra is put back once it returns.
  float min[kCycleSlotCount], max[kCycleSlotCount];
  int32_t fra[kCycleSlotCount];
  std::copy(PropCycleMin, PropCycleMin + kCycleSlotCount, min);
  std::copy(PropCycleMax, PropCycleMax + kCycleSlotCount, max);
  std::copy(PropCycleFra, PropCycleFra + kCycleSlotCount, fra);
  if (show) show();
  std::copy(min, min + kCycleSlotCount, PropCycleMin);
  std::copy(max, max + kCycleSlotCount, PropCycleMax);
  std::copy(fra, fra + kCycleSlotCount, PropCycleFra);
}

void Help(const HelpMenuServices& s, uint32_t command) {
  if (s.winHelp) s.winHelp(command, 0);
}
}  // namespace

void RunHelpMenuCommand(const HelpMenuServices& services, int16_t index) {
  switch (index) {
    case kHelpItemContents: Help(services, kWinHelpContents); break;
    case kHelpItemSearch: Help(services, kWinHelpFinder); break;
    case kHelpItemDiagnostics:
      if (services.showDiagnostics) services.showDiagnostics();
      break;
    case kHelpItemFeedback: OpenWebPage(0, FeedbackMailLink()); break;
    case kHelpItemHomePage: OpenWebPage(services.ownerWindow, HomePageAddress); break;
    case kHelpItemFaq: OpenWebPage(services.ownerWindow, FaqPageAddress); break;
    case kHelpItemAbout: KeepingCycleRanges(services.showAboutCredits); break;
    // An index that matches no item does nothing.
    default: break;
  }
}

}  // namespace qz::info
