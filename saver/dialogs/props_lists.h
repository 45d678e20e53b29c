// The fixed list contents of the settings dialog: the panels of the
// "Extras" combo, star patterns, orb distributions, colour schemes and cycle
// slots, and the theme list (the settings store's theme names). An item's
// position is its value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/factory_tables.h"

namespace qz::dialogs {

const std::vector<std::string>& ExtrasPanelNames();     // cboExtras (5)
const std::vector<std::string>& OrbDistributionNames();  // cboOrbStarDist (14)
const std::vector<std::string>& StarPatternNames();      // cboEmitPattern (23)
const std::vector<std::string>& ColorSchemeNames();      // cboColorScheme (3)
const std::vector<std::string>& CyclePropNames();        // cboCycleProp (12)

// Adds the theme names (ThemeNameList) to a list (not cleared first):
// "< NONE >" and themes 1 to 28, or with skipNone only themes 1 to 28.
template <class List>
void FillThemeList(List& list, bool skipNone) {
  const std::string names(ThemeNameList);
  size_t start = 0;
  if (skipNone) {
    size_t tab = names.find('\t');
    start = tab == std::string::npos ? names.size() : tab + 1;
  }
  for (size_t tab = names.find('\t', start); tab != std::string::npos; tab = names.find('\t', start)) {
    list.AddItem(names.substr(start, tab - start));
    start = tab + 1;
  }
}

template <class List>
void AddItems(List& list, const std::vector<std::string>& items) {
  for (const auto& s : items) list.AddItem(s);
}

}  // namespace qz::dialogs
