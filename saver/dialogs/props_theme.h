// Theme selection in the settings dialog: a built-in theme's preset line
// copied into the dialog's working copy. Texts go in as they stand (a box is
// clamped when it is next left); each write raises the control's handler as
// a user's edit would.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "settings/working_copy.h"

namespace qz::dialogs {

// The preset fields where a theme's hue values and its cycling switch begin.
constexpr int32_t kThemeHueField = 60;
constexpr int32_t kThemeCycleField = 70;

// ApplyThemeString: the effect boxes, the three lists and the trail box from
// their preset fields, in field order (a list takes the field's whole
// number; a field that is no number leaves the list as it is), then
// ApplyThemeColorProps(text, 60, 70).
void ApplyThemeString(SettingsWorkingCopy& dialog, const std::string& text,
                      const std::function<void()>& refreshHuePanel);

// ApplyThemeColorProps: the nine hue boxes from fields hueField ..
// hueField + 9 (hueField + 4 is not read), refreshHuePanel(), then "Use
// Property Cycling" := field cycleField as a 16-bit whole number; when the
// box is then not unchecked, the twelve cycle ranges from the fields after
// it and the cycling panel shows slot 0 afresh (list position -1, then 0).
void ApplyThemeColorProps(SettingsWorkingCopy& dialog, const std::string& text, int32_t hueField,
                          int32_t cycleField, const std::function<void()>& refreshHuePanel);

}  // namespace qz::dialogs
