#include "settings/whole_set_transfer.h"

#include "base/product.h"
#include "base/vb.h"
#include "settings/catalogue.h"
#include "settings/cycle_transfer.h"
#include "settings/display_transfer.h"
#include "settings/registry.h"
#include "settings/template_file.h"
#include "settings/template_road.h"

namespace qz {

namespace {

// The one row of a group held by a single control (the trail box, a check box).
const SettingDef& RowHeldBy(const SettingGroup& group, WorkingCopy control) {
  for (const SettingDef& row : group)
    if (row.control == control) return row;
  return *group.begin();  // every caller names a control the group has
}

const SettingDef& ThemeCyclingRow() { return RowHeldBy(kAdvancedGroup, WorkingCopy::ChkCycleThemes); }

// A value as the dialog holds it: a box's text, a list's or check box's number.
std::string DialogText(const SettingsWorkingCopy& form, const SettingDef& row) {
  return IsTextControl(row.control) ? form.Text(row.control, row.controlIndex)
                                    : std::to_string(form.Number(row.control));
}

// A list or check box set from a template text: its leading number rounded
// (halves to even); a number beyond the Long range is skipped.
void SetNumberFromText(SettingsWorkingCopy& form, const SettingDef& row, const std::string& text) {
  int32_t n = 0;
  if (vb::CLng(vb::Val(text), n)) form.SetNumber(row.control, n);
}

// The [Advanced] values a template carries, from the template to the
// registry (each under its own application).
void CopyAdvancedTemplateToReg() {
  const char* section = kAdvancedGroup.section;
  for (const SettingDef& row : kAdvancedGroup) {
    if (!row.inTemplate) continue;
    SaveRegSetting(section, row.name, ReadTemplateValue(section, row.name, DefaultTextOf(row), ""), kHiveCurrentUser,
                   row.app);
  }
}

// [Zavad] in the order of the registry load and save: the trail box first,
// then the rest in catalogue order.
template <class Fn>
void ForZavadTrailFirst(Fn fn) {
  fn(RowHeldBy(kZavadGroup, WorkingCopy::TxtBlendMult));
  for (const SettingDef& row : kZavadGroup)
    if (row.control != WorkingCopy::TxtBlendMult) fn(row);
}

// The cycle fields show slot 0, with its click raised even when slot 0 was
// already selected.
void ShowFirstCycleSlot(SettingsWorkingCopy& form) {
  form.SetNumber(WorkingCopy::CboCycleProp, -1);
  form.SetNumber(WorkingCopy::CboCycleProp, 0);
}

}  // namespace

void CyclePropsRegToArrays(SettingsWorkingCopy& form) {
  TransferDisplaySettings(form, DisplayTransfer::RegToDialog);
  for (const SettingDef& row : kGenColorGroup)
    form.SetText(row.control, row.controlIndex, GetZavadString(kGenColorGroup.section, row.name, DefaultTextOf(row)));
  // The trail box, the effect boxes, then the lists and the cycling switch.
  const char* zavad = kZavadGroup.section;
  ForZavadTrailFirst([&](const SettingDef& row) {
    if (IsTextControl(row.control))
      form.SetText(row.control, row.controlIndex, GetZavadString(zavad, row.name, DefaultTextOf(row)));
  });
  for (const SettingDef& row : kZavadGroup)
    if (!IsTextControl(row.control)) form.SetNumber(row.control, GetZavadLong(zavad, row.name, DefaultLongOf(row)));
  TransferCycleRanges(CycleTransfer::RegToArrays);
  form.SetNumber(WorkingCopy::CboCycleProp, 0);
  const SettingDef& cycling = ThemeCyclingRow();
  form.SetNumber(cycling.control,
                 GetRegLong(kAdvancedGroup.section, cycling.name, DefaultLongOf(cycling), kHiveCurrentUser, cycling.app));
}

bool CyclePropsArraysToReg(SettingsWorkingCopy& form) {
  if (!TestRegistryWritable()) return false;
  for (const SettingDef& row : kGeneralGroup) SaveZavadSetting(kGeneralGroup.section, row.name, row.defaultText);
  const SettingDef& cycling = ThemeCyclingRow();
  SaveRegSetting(kAdvancedGroup.section, cycling.name, form.Number(cycling.control) != 0 ? "1" : "0",
                 kHiveCurrentUser, cycling.app);
  TransferDisplaySettings(form, DisplayTransfer::DialogToReg);
  for (const SettingDef& row : kGenColorGroup)
    SaveZavadSetting(kGenColorGroup.section, row.name, DialogText(form, row));
  ForZavadTrailFirst([&](const SettingDef& row) { SaveZavadSetting(kZavadGroup.section, row.name, DialogText(form, row)); });
  TransferCycleRanges(CycleTransfer::ArraysToReg);
  return true;
}

void CyclePropsResetToFactory(SettingsWorkingCopy& form) {
  TransferDisplaySettings(form, DisplayTransfer::FactoryToDialog);
  for (const char* name : kAdvancedResetOrder) {
    const SettingDef* row = kAdvancedGroup.Find(name);
    if (row) SaveRegSetting(kAdvancedGroup.section, name, ResetTextOf(*row), kHiveCurrentUser, row->app);
  }
  for (const SettingDef& row : kGenColorGroup) form.SetText(row.control, row.controlIndex, DefaultTextOf(row));
  // Property cycling off, stored at once, and the factory ranges loaded back.
  const char* zavad = kZavadGroup.section;
  const SettingDef& propCycling = RowHeldBy(kZavadGroup, WorkingCopy::ChkCycleProps);
  SaveZavadSetting(zavad, propCycling.name, DefaultTextOf(propCycling));
  TransferCycleRanges(CycleTransfer::ResetToFactory);
  form.SetNumber(propCycling.control, GetZavadLong(zavad, propCycling.name, DefaultLongOf(propCycling)));
  TransferCycleRanges(CycleTransfer::RegToArrays);
  const SettingDef& trail = RowHeldBy(kZavadGroup, WorkingCopy::TxtBlendMult);
  form.SetText(trail.control, trail.controlIndex, DefaultTextOf(trail));
  ShowFirstCycleSlot(form);
  for (const SettingDef& row : kZavadGroup)
    if (row.control == WorkingCopy::TxtStars) form.SetText(row.control, row.controlIndex, DefaultTextOf(row));
  for (const SettingDef& row : kZavadGroup)
    if (!IsTextControl(row.control) && row.control != propCycling.control)
      form.SetNumber(row.control, DefaultLongOf(row));
  const SettingDef& cycling = ThemeCyclingRow();
  form.SetNumber(cycling.control, DefaultLongOf(cycling));
}

TemplateCheck CyclePropsTempToArrays(SettingsWorkingCopy& form) {
  const TemplateCheck found = CheckTemplate("");
  if (found == TemplateCheck::Template) {
    TransferDisplaySettings(form, DisplayTransfer::TempToDialog);
    for (const SettingDef& row : kGenColorGroup)
      form.SetText(row.control, row.controlIndex,
                   ReadTemplateValue(kGenColorGroup.section, row.name, DefaultTextOf(row), ""));
    form.RedrawHueWheelMarkers();
    // Stored at once, whatever the user later does with the dialog.
    CopyAdvancedTemplateToReg();
    const char* zavad = kZavadGroup.section;
    auto text = [&](const SettingDef& row) { return ReadTemplateValue(zavad, row.name, DefaultTextOf(row), ""); };
    for (const SettingDef& row : kZavadGroup)
      if (row.control == WorkingCopy::TxtStars) form.SetText(row.control, row.controlIndex, text(row));
    for (const SettingDef& row : kZavadGroup)
      if (!IsTextControl(row.control)) SetNumberFromText(form, row, text(row));
    const SettingDef& trail = RowHeldBy(kZavadGroup, WorkingCopy::TxtBlendMult);
    form.SetText(trail.control, trail.controlIndex, text(trail));
    TransferCycleRanges(CycleTransfer::TempToArrays);
    ShowFirstCycleSlot(form);
  }
  ClearTemplateCache();
  return found;
}

bool CyclePropsArraysToTemp(SettingsWorkingCopy& form) {
  // The save replaces an earlier file of that name in one step when it is
  // closed, so a save that fails leaves that file as it was.
  WriteTemplateValue(kAdminSection, "Product", kAdminProduct, "");
  WriteTemplateValue(kAdminSection, "Version", AdminVersionText(kVersionRevision), "");
  WriteTemplateValue(kAdminSection, "Copyright", kAdminCopyright, "");
  for (const SettingDef& row : kGeneralGroup) WriteTemplateValue(kGeneralGroup.section, row.name, row.defaultText, "");
  for (const SettingDef& row : kAdvancedGroup) {
    if (!row.inTemplate) continue;
    WriteTemplateValue(kAdvancedGroup.section, row.name,
                       GetRegString(kAdvancedGroup.section, row.name, DefaultTextOf(row), kHiveCurrentUser, row.app), "");
  }
  TransferDisplaySettings(form, DisplayTransfer::DialogToTemp);
  for (const SettingDef& row : kGenColorGroup)
    WriteTemplateValue(kGenColorGroup.section, row.name, DialogText(form, row), "");
  for (const SettingDef& row : kZavadGroup) WriteTemplateValue(kZavadGroup.section, row.name, DialogText(form, row), "");
  TransferCycleRanges(CycleTransfer::ArraysToTemp);
  return CloseTemplateOutput();
}

void CyclePropsTempToRegArrays(const std::string& path, bool includeAll) {
  // Every read of the operation addresses this file; the template the
  // dialog saves to stays the current one.
  const std::string previous = TemplatePath;
  TemplatePath = path;
  ClearTemplateCache();
  if (CheckTemplate("") == TemplateCheck::Template) {
    auto copyGroup = [](const SettingGroup& group, bool (*wanted)(const SettingDef&)) {
      for (const SettingDef& row : group)
        if (wanted(row)) CopyTemplateValueToReg(group.section, row.name, DefaultTextOf(row), "");
    };
    auto all = [](const SettingDef&) { return true; };
    if (includeAll) {
      // The render size and the filter choice (the display values the
      // factory reset stores too); the masks and the desktop blend are not.
      copyGroup(kDirectXGroup, [](const SettingDef& row) { return row.resetText != nullptr; });
      copyGroup(kGeneralGroup, all);
    }
    copyGroup(kGenColorGroup, all);
    if (includeAll) CopyAdvancedTemplateToReg();
    copyGroup(kZavadGroup, all);
    TransferCycleRanges(CycleTransfer::TempToRegArrays);
  }
  ClearTemplateCache();
  TemplatePath = previous;
}

void ApplyTemplateToRegistry(const std::string& path) { CyclePropsTempToRegArrays(path, true); }

}  // namespace qz
