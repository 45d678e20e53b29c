// What the settings dialog's preview (and a recording of its fields) hands
// the engine: the run copy filled from the working copy, and the filter-mask
// and hue boxes as the run reads them. Every box is read through the field
// helpers' clamp, the one leaving the box applies, so the engine gets a
// value in its field's range whatever the box holds (typed, pasted or
// loaded: any text, numbers beyond a Long or a Double included).
#pragma once

#include <map>
#include <string>

#include "runtime/dialog_fields.h"
#include "settings/working_copy.h"

namespace qz::dialogs {

// RunEffectFromPropsForm's fill: EffectUser from the effect boxes, the
// three lists (no selection gives 0), "Use Property Cycling" (on only when
// checked, value 1) and the trail box, StarCount the box's number without
// the performance multiplier; DesktopPercent and DesktopFrames from the
// desktop-blend boxes. Each within its field's range.
void LoadEffectFromDialog(const SettingsWorkingCopy& dialog);

// Box texts held apart from their boxes (the runtime reads them as a row of
// dialog fields).
class FieldTexts : public DialogTextFields {
 public:
  bool GetText(int index, std::string& text) const override;
  bool SetText(int index, const std::string& text) override;

 private:
  std::map<int, std::string> texts_;
};

// txtFilterRGB(0..2), each clamped to 0..255.
FieldTexts ClampedFilterMask(const SettingsWorkingCopy& dialog);
// txtColorProps(0..3, 10..14), each clamped by its hue field's rule (box 13
// as a decimal).
FieldTexts ClampedHueFields(const SettingsWorkingCopy& dialog);

}  // namespace qz::dialogs
