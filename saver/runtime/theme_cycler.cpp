/*
 * Decides which settings each play of the effect loads, keeping the cycle of built-in themes and
 * template slots in the shared ThemeCycle. SelectNextTheme plays theme 1 on a first full-screen
 * run and the stored settings when cycling is off. Otherwise its first call builds the cycle from
 * the Advanced values and picks a start position by style, and each later call steps that
 * position. Entry turns a position into a cycle entry, which is then loaded and, if wanted, named
 * through ThemeNameOf or the slot's stored file name.
 */
#include "runtime/theme_cycler.h"

#include <cstdio>
#include <limits>

#include "base/vb.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/on_screen_message.h"
#include "runtime/random_table.h"
#include "settings/catalogue.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "settings/registry.h"
#include "settings/whole_set_template.h"

namespace qz {

// Filled by BuildCycle, stepped by AdvanceCycle, read by SelectNextTheme; ResetThemeCycle puts it
// back to its defaults with ready false.
ThemeCycleState ThemeCycle;

namespace {

constexpr int32_t kAllThemeFlags = (1 << kThemePresetCount) - 1;  // 2^28 - 1

int32_t AdvancedLong(const char* name, int32_t defaultValue) { return GetZavadLong("Advanced", name, defaultValue); }

std::string FolderWithBackslash(std::string folder) {
  // An empty folder becomes a lone backslash, and "C:\T" becomes "C:\T\", so a slot's file name
  // can be appended directly.
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

// Int(NextRandomUnit() x count): a random position.
int32_t RandomPosition(int32_t count) {
  return static_cast<int32_t>(vb::Int(static_cast<double>(NextRandomUnit()) * count));
}

// (position + 1) Mod count, the remainder keeping the dividend's sign.
int32_t NextPosition(int32_t position, int32_t count) {
  int32_t next = position;
  // Worked example: position 4 with count 5 gives 5 Mod 5 = 0, so the last entry wraps back to the
  // first.
  vb::ModLong(position + 1, count, next);
  return next;
}

// Runs once per process unless ResetThemeCycle clears it; ready is set first, so even a cycle that
// falls back to theme 1 is not rebuilt.
void BuildCycle() {
  ThemeCycleState& c = ThemeCycle;
  c.ready = true;
  c.themes.clear();
  c.templateCount = 0;
  c.count = 0;
  // The clamp drops bits beyond the preset count, and a negative stored value becomes 0, which
  // selects no built-in theme.
  const int32_t flags = ClampLong(AdvancedLong("Adv_ThemeFlags", 132671441), 0, kAllThemeFlags);
  for (int32_t n = 0; n < kThemePresetCount; ++n) {
    // Bit n selects built-in entry n, so the list comes out ascending: flags 5 give entries {0,
    // 2}.
    if (flags & (1 << n)) c.themes.push_back(n);
  }
  c.count = static_cast<int32_t>(c.themes.size());
  c.templateDir = FolderWithBackslash(GetZavadString("Advanced", "Adv_TempDirectory", ""));
  const int32_t templates = AdvancedLong("Adv_TempFileCount", 0);
  // The count of entries is a Long: slots beyond it cannot be listed.
  if (templates > 0) c.templateCount = MinLong(templates, std::numeric_limits<int32_t>::max() - c.count);
  c.count += c.templateCount;
  // With no flag set and no template slot, the cycle still holds one entry, so count is at least
  // 1.
  if (c.count == 0) {
    c.themes.push_back(0);  // theme 1 rather than nothing
    c.count = 1;
  }

  c.style = AdvancedLong("Adv_CycleStyle", 1);
  switch (c.style) {
    case 1: {
      const int32_t start = AdvancedLong("Adv_CycleStyleIndex", 0);
      // Style 1 resumes from the stored start: a start of 7 with count 5 gives index 2 and stores
      // 3 for the next process. A negative start keeps its sign, which leaves index below 0.
      vb::ModLong(start, c.count, c.index);
      SaveZavadSetting("Advanced", "Adv_CycleStyleIndex", static_cast<int64_t>(c.index) + 1);
      break;
    }
    case 2:
      // Style 2 starts at a random position; every later step is random too, so an entry can
      // repeat.
      c.index = RandomPosition(c.count);
      break;
    default:
      // Any other style starts at the first entry; AdvanceCycle then leaves it there unless the
      // style is 0.
      c.index = 0;
      break;
  }
}

void AdvanceCycle() {
  ThemeCycleState& c = ThemeCycle;
  switch (c.style) {
    case 0:
    case 1:
      // Styles 0 and 1 step one position, wrapping at count. A negative index from a stored start
      // can climb back into range this way.
      c.index = NextPosition(c.index, c.count);
      break;
    case 2:
      c.index = RandomPosition(c.count);
      break;
    default:
      break;  // stays where it is
  }
}

}  // namespace

int64_t ThemeCycleState::Entry(int32_t i) const {
  const int32_t builtIn = static_cast<int32_t>(themes.size());
  // Positions below the built-in count map to their theme number. The rest are template slots
  // counted from 0 after them.
  if (i < builtIn) return themes[static_cast<size_t>(i)];
  // Worked example: themes {0, 2} with three slots map position 3 to 28 + 1 = 29, which is slot 1.
  return kFirstTemplateEntry + (static_cast<int64_t>(i) - builtIn);
}

void ResetThemeCycle() { ThemeCycle = ThemeCycleState{}; }

std::string TemplateSlotValueName(int64_t slot) {
  char buf[40];
  // Worked example: slot 7 gives "Adv_TempFile0007"; a slot above 9999 simply uses more digits.
  std::snprintf(buf, sizeof buf, "Adv_TempFile%04lld", static_cast<long long>(slot));
  return buf;
}

std::string ThemeNameOf(int64_t theme) {
  if (theme < 0) return "";
  std::string_view rest = ThemeNameList;
  // Walks the tab-separated list field by field: field n is the text before the n-th tab. An n
  // past the last field returns "".
  for (int64_t n = 0;; ++n) {
    const auto tab = rest.find('\t');
    if (n == theme) return std::string(rest.substr(0, tab));
    if (tab == std::string_view::npos) return "";
    rest.remove_prefix(tab + 1);
  }
}

std::string ThemeCycleEntryName(int64_t entry) {
  if (entry >= kFirstTemplateEntry) {
    return GetZavadString("Advanced", TemplateSlotValueName(entry - kFirstTemplateEntry), "");
  }
  // Built-in entry n takes the name in list field n + 1, the same number that SelectNextTheme
  // passes to LoadEffectSettings.
  return ThemeNameOf(entry + 1);
}

void LoadTemplateEffectSettings(const std::string& path, float starMultiplier) {
  // play is held until LoadEffectSettings returns, so the template overlay covers exactly this one
  // load.
  ScopedTemplatePlay play(path);
  LoadEffectSettings(0, starMultiplier);
}

void SelectNextTheme() {
  // The first full-screen run the settings ever saw plays theme 1.
  if (GetZavadLong("General", "UseCountSaver", 0) <= 1 && RunMode == 1) {
    LoadEffectSettings(1, 1);
    return;
  }
  // With cycling off the stored settings play, and ThemeCycle is neither built nor stepped.
  if (AdvancedLong("Adv_ZaviCycle", 1) == 0) {
    LoadEffectSettings(0, 1);
    return;
  }

  // The first call plays the start position itself; only later calls move on.
  if (!ThemeCycle.ready) {
    BuildCycle();
  } else {
    AdvanceCycle();
  }

  // A position outside the cycle (a stored start below 0) names no entry:
  // nothing is loaded and the run copy plays on.
  if (ThemeCycle.index < 0 || ThemeCycle.index >= ThemeCycle.count) return;
  const int64_t entry = ThemeCycle.Entry(ThemeCycle.index);
  if (entry >= kFirstTemplateEntry) {
    const std::string file = GetZavadString("Advanced", TemplateSlotValueName(entry - kFirstTemplateEntry), "");
    // Only template entries scale the star count by PerfMult; built-in themes load with a
    // multiplier of 1.
    LoadTemplateEffectSettings(ThemeCycle.templateDir + file, PerfMult);
  } else {
    LoadEffectSettings(static_cast<int32_t>(entry) + 1, 1);
  }

  // Set only after a load, so a skipped position leaves the previous message in place.
  if (AdvancedLong("Adv_DispTempName", 0) != 0) LockMessage = ThemeCycleEntryName(entry);
}

}  // namespace qz
