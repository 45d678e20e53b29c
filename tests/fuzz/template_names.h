// Every value a template carries, as the program reads and writes them: the
// catalogue's groups, the twelve cycle ranges and the [Admin] lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "settings/catalogue.h"
#include "settings/cycle_ranges.h"
#include "settings/cycle_transfer.h"

namespace qz::fuzz {

struct TemplateValueName {
  std::string section;
  std::string name;
};

inline const std::vector<TemplateValueName>& TemplateValueNames() {
  static const std::vector<TemplateValueName> names = [] {
    std::vector<TemplateValueName> v;
    for (const char* admin : {"Product", "Version", "Copyright"}) v.push_back({kAdminSection, admin});
    for (const SettingGroup* g : {&kGeneralGroup, &kAdvancedGroup, &kDirectXGroup, &kGenColorGroup, &kZavadGroup}) {
      for (const SettingDef& d : *g) {
        if (d.inTemplate) v.push_back({g->section, d.name});
      }
    }
    for (int s = 0; s < kCycleSlotCount; ++s) {
      for (const char* suffix : {"_Min", "_Max", "_Fra"}) v.push_back({kCyclePropsSection, CycleValueName(s, suffix)});
    }
    return v;
  }();
  return names;
}

}  // namespace qz::fuzz
