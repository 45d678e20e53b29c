#include "dialogs/props_theme.h"

#include <algorithm>
#include <vector>

#include "base/vb.h"
#include "settings/catalogue.h"
#include "settings/helpers.h"

namespace qz::dialogs {

namespace {

// A list position from a preset field: its whole number; false when the
// field is no number (an empty field included) or too large.
bool ListPosition(const std::string& field, int32_t& out) {
  double n = 0;
  return vb::HasLeadingNumber(field) && vb::TryVal(field, n) && vb::CLng(n, out);
}

// The [Zavad] rows a theme sets (every one but the cycling switch), in the
// order of their preset fields.
const std::vector<const SettingDef*>& ThemeEffectRows() {
  static const std::vector<const SettingDef*> rows = [] {
    std::vector<const SettingDef*> v;
    for (const SettingDef& d : kZavadGroup)
      if (d.presetField >= 0 && d.control != WorkingCopy::ChkCycleProps) v.push_back(&d);
    std::stable_sort(v.begin(), v.end(),
                     [](const SettingDef* a, const SettingDef* b) { return a->presetField < b->presetField; });
    return v;
  }();
  return rows;
}

}  // namespace

void ApplyThemeString(SettingsWorkingCopy& dialog, const std::string& text,
                      const std::function<void()>& refreshHuePanel) {
  for (const SettingDef* row : ThemeEffectRows()) {
    const std::string field = GetListField(text, row->presetField);
    if (IsTextControl(row->control)) {
      dialog.SetText(row->control, row->controlIndex, field);
    } else {
      int32_t position;
      if (ListPosition(field, position)) dialog.SetNumber(row->control, position);
    }
  }
  ApplyThemeColorProps(dialog, text, kThemeHueField, kThemeCycleField, refreshHuePanel);
}

void ApplyThemeColorProps(SettingsWorkingCopy& dialog, const std::string& text, int32_t hueField,
                          int32_t cycleField, const std::function<void()>& refreshHuePanel) {
  // The hue rows' preset fields are those of a theme line; another first
  // field moves them all.
  for (const SettingDef& row : kGenColorGroup) {
    dialog.SetText(row.control, row.controlIndex,
                   GetListField(text, hueField + (row.presetField - kThemeHueField)));
  }
  if (refreshHuePanel) refreshHuePanel();

  double n = 0;
  int16_t cycling;
  if (vb::TryVal(GetListField(text, cycleField), n) && vb::CInt(n, cycling))
    dialog.SetNumber(WorkingCopy::ChkCycleProps, cycling);
  // Unchecked: the twelve ranges keep their values and the panel stays.
  if (dialog.Number(WorkingCopy::ChkCycleProps) == 0) return;
  LoadCycleRangesFromList(text, cycleField + 1);
  dialog.SetNumber(WorkingCopy::CboCycleProp, -1);
  dialog.SetNumber(WorkingCopy::CboCycleProp, 0);
}

}  // namespace qz::dialogs
