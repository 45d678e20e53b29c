// The table of locales the diagnostics window names.
#pragma once

namespace qz::info {

struct LocaleName {
  const char* key;   // last four hex digits of the locale identifier, lower case
  const char* name;  // "Language_Region (Group)"
};

constexpr int kLocaleNameCount = 126;
extern const LocaleName kLocaleNames[kLocaleNameCount];

}  // namespace qz::info
