#include "settings/display_transfer.h"

#include <vector>

#include "base/vb.h"
#include "settings/registry.h"
#include "settings/template_file.h"

namespace qz {

namespace {

std::string TrimSpaces(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The value of a row as the dialog holds it; false when there is none to
// store (the width of an unselected resolution).
bool DialogText(const SettingsWorkingCopy& form, const SettingDef& row, std::string& text) {
  if (row.control == WorkingCopy::CboResolution) {
    const std::string item = form.ResolutionText();
    const auto star = item.find('*');
    if (row.controlIndex == 0) {
      if (star == std::string::npos) return false;
      text = TrimSpaces(item.substr(0, star));
    } else {
      text = TrimSpaces(star == std::string::npos ? item : item.substr(star + 1));
    }
    return true;
  }
  text = IsTextControl(row.control) ? form.Text(row.control, row.controlIndex)
                                    : std::to_string(form.Number(row.control));
  return true;
}

}  // namespace

void TransferDisplaySettings(SettingsWorkingCopy& form, DisplayTransfer mode) {
  const SettingGroup& group = kDirectXGroup;
  if (mode == DisplayTransfer::DialogToReg || mode == DisplayTransfer::DialogToTemp) {
    for (const SettingDef& row : group) {
      std::string text;
      if (!DialogText(form, row, text)) continue;
      if (mode == DisplayTransfer::DialogToReg) SaveZavadSetting(group.section, row.name, text);
      else WriteTemplateValue(group.section, row.name, text, "");
    }
    return;
  }

  // Gather the eight values; a value that cannot be converted stays 0.
  std::vector<int32_t> values(group.count, 0);
  int32_t width = 0, height = 0;
  for (std::size_t i = 0; i < group.count; ++i) {
    const SettingDef& row = group.values[i];
    int32_t& v = values[i];
    switch (mode) {
      case DisplayTransfer::RegToDialog:
        v = GetZavadLong(group.section, row.name, DefaultLongOf(row));
        break;
      case DisplayTransfer::TempToDialog:
        vb::CLng(vb::Val(ReadTemplateValue(group.section, row.name, DefaultTextOf(row), "")), v);
        break;
      case DisplayTransfer::FactoryToDialog:
        if (row.resetText) SaveZavadSetting(group.section, row.name, ResetTextOf(row));
        v = DefaultLongOf(row);
        break;
      default:
        break;
    }
    if (row.control == WorkingCopy::CboResolution) (row.controlIndex == 0 ? width : height) = v;
  }

  // Show them: the resolution, then the rest in order (the filter list
  // before the mask boxes, so that a stored mask replaces the preset's).
  form.SelectResolution(width, height);
  for (std::size_t i = 0; i < group.count; ++i) {
    const SettingDef& row = group.values[i];
    if (row.control == WorkingCopy::CboResolution) continue;
    if (IsTextControl(row.control)) form.SetText(row.control, row.controlIndex, std::to_string(values[i]));
    else form.SetNumber(row.control, values[i]);
  }
}

}  // namespace qz
