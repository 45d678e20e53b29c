// The theme cycler: before every play of the light effect it decides which
// settings play next (theme 1 on the very first full-screen run, the stored
// settings when themes do not cycle, else the next entry of a cycle of
// built-in themes and template files) and loads them into the run copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz {

// Entries of the cycle: 0..27 built-in theme entry + 1; 28 + k template
// slot k.
constexpr int64_t kFirstTemplateEntry = 28;

// The cycle, built at the first call that finds cycling on and kept for the
// life of the process.
struct ThemeCycleState {
  bool ready = false;            // the cycle has been built
  std::vector<int32_t> themes;   // the selected built-in entries, ascending
  int32_t templateCount = 0;     // template slots 0..templateCount - 1 follow them
  int32_t count = 0;             // entries in all, at least 1 once built
  int32_t index = 0;             // position of the current entry (below 0: none)
  int32_t style = 0;             // cycle style read when the cycle was built
  std::string templateDir;       // template folder with a trailing "\"

  // Entry i of the cycle (0 <= i < count).
  int64_t Entry(int32_t i) const;
};
extern ThemeCycleState ThemeCycle;

// Forgets the cycle, as at process start (tests).
void ResetThemeCycle();

// Chooses the next theme and loads it into the run copy (LoadEffectSettings).
// With Adv_DispTempName on, LockMessage becomes the played name. A step that
// cannot be made ends the call; the run copy then keeps what it held.
void SelectNextTheme();

// Loads the effect settings of a template file (the stored star count times
// starMultiplier) without storing the template: the template is applied to
// an overlay of the stored settings that lives for this load only. A
// template that cannot be read loads the defaults of its groups. The video
// recorder's theme cycle plays its template entries through this too.
void LoadTemplateEffectSettings(const std::string& path, float starMultiplier);

// "Adv_TempFile" and the slot in (at least) four digits.
std::string TemplateSlotValueName(int64_t slot);

// The name a cycle entry plays under: a built-in theme's name, or the
// template slot's stored file name (without the folder).
std::string ThemeCycleEntryName(int64_t entry);

// Theme n's name (0..28) from ThemeNameList; "" for any other n.
std::string ThemeNameOf(int64_t theme);

}  // namespace qz
