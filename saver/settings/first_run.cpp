#include "settings/first_run.h"

#include "settings/catalogue.h"
#include "settings/registry.h"
#include "settings/whole_set_transfer.h"

namespace qz {

namespace {
constexpr const char* kGeneral = "General";
constexpr const char* kResetSettings = "ResetSettings";
constexpr int32_t kMissing = -1;
}  // namespace

bool FirstRunPending() { return GetZavadLong(kGeneral, kResetSettings, kMissing) == kMissing; }

void MarkFirstRunDone() { SaveZavadSetting(kGeneral, kResetSettings, 1); }

bool WholeSetStored() {
  const SettingDef& animationType = kGeneralGroup.values[0];  // the group's one value, the marker
  return GetZavadLong(kGeneralGroup.section, animationType.name, kAnimationTypeNeverSaved) != kAnimationTypeNeverSaved;
}

void RunFirstTimeSetup(SettingsWorkingCopy& form, const std::function<void()>& showWelcome) {
  MarkFirstRunDone();
  if (showWelcome) showWelcome();
  // Without a stored set the readers' defaults, which equal the factory
  // values, stand in for the rest until the user accepts the dialog.
  if (!WholeSetStored()) CyclePropsResetToFactory(form);
  else CyclePropsRegToArrays(form);
}

}  // namespace qz
