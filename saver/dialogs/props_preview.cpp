/*
 * Reads the settings working copy into what the engine runs with; the working copy itself is never
 * written. LoadEffectFromDialog walks the Zavad catalogue rows, storing each into EffectUser by
 * name, then sets the two desktop-blend globals. The two Clamped functions return box texts
 * clamped to their fields' ranges, collected in a FieldTexts map that the runtime reads as dialog
 * fields.
 */
#include "dialogs/props_preview.h"

#include "dialogs/field_helpers.h"
#include "dialogs/props_fields.h"
#include "runtime/colour_filters.h"
#include "runtime/effect_settings.h"
#include "settings/catalogue.h"
#include "settings/helpers.h"

namespace qz::dialogs {

namespace {

float Lo(const SettingDef& row) { return static_cast<float>(row.clampLow); }
float Hi(const SettingDef& row) { return static_cast<float>(row.clampHigh); }

// A box's number clamped to its row's range; false when the box's row has
// no range.
bool BoxNumber(const SettingsWorkingCopy& dialog, const SettingDef& row, int32_t& out) {
  // A row not marked clamped gives false before its box text is read.
  return row.clamped && ClampFieldInteger(dialog.Text(row.control, row.controlIndex), Lo(row), Hi(row), out);
}

}  // namespace

void LoadEffectFromDialog(const SettingsWorkingCopy& dialog) {
  for (const SettingDef& row : kZavadGroup) {
    int32_t v = 0;
    if (row.control == WorkingCopy::ChkCycleProps) {
      // Any number other than 1 stores 0.
      v = dialog.Number(row.control) == 1 ? 1 : 0;
    } else if (IsTextControl(row.control)) {
      // A text row without a range, or a box that gives no number, is skipped, and nothing is
      // stored for that name.
      if (!BoxNumber(dialog, row, v)) continue;
    } else {
      // The remaining controls have their number clamped to the row's range as whole numbers.
      v = ClampLong(dialog.Number(row.control), static_cast<int32_t>(row.clampLow),
                    static_cast<int32_t>(row.clampHigh));
    }
    SetEffectValue(EffectUser, row.name, v);
  }
  const SettingDef* percent = kDirectXGroup.Find("DX_DesktopPercent");
  const SettingDef* frames = kDirectXGroup.Find("DX_DesktopFrames");
  int32_t v;
  // A missing row or a box without a number leaves the global as it was.
  if (percent && BoxNumber(dialog, *percent, v)) DesktopPercent = v;
  if (frames && BoxNumber(dialog, *frames, v)) DesktopFrames = v;
}

bool FieldTexts::GetText(int index, std::string& text) const {
  auto it = texts_.find(index);
  if (it == texts_.end()) return false;
  text = it->second;
  return true;
}

bool FieldTexts::SetText(int index, const std::string& text) {
  // Always succeeds; writing an index again replaces its earlier text.
  texts_[index] = text;
  return true;
}

FieldTexts ClampedFilterMask(const SettingsWorkingCopy& dialog) {
  FieldTexts out;
  for (const DisplayField& f : DisplayFields()) {
    std::string text;
    // Only the three filter-mask rows are taken; a box whose text cannot be clamped gets no entry,
    // so GetText returns false for it.
    if (f.control == WorkingCopy::TxtFilterRGB &&
        ClampFieldText(dialog.Text(f.control, f.index), kClampInteger, static_cast<float>(f.Low()),
                       static_cast<float>(f.High()), text))
      out.SetText(f.index, text);
  }
  return out;
}

FieldTexts ClampedHueFields(const SettingsWorkingCopy& dialog) {
  FieldTexts out;
  for (const HueField& f : HueFields()) {
    std::string text;
    // Box 13, whose row is stored as Single, is clamped as a decimal; every other box is clamped
    // as a whole number.
    if (ClampFieldText(dialog.Text(WorkingCopy::TxtColorProps, f.index), f.Decimal() ? kClampDecimal : kClampInteger,
                       static_cast<float>(f.Low()), static_cast<float>(f.High()), text))
      out.SetText(f.index, text);
  }
  return out;
}

}  // namespace qz::dialogs
