/*
 * Both checks end in the same read-only warning: CheckRegistryWritable runs the store's write
 * test, StoreWorkingCopy the save itself, and either returns false after the warning.
 */
#include "dialogs/registry_check.h"

#include "base/product.h"
#include "forms/app.h"
#include "settings/registry.h"
#include "settings/whole_set_transfer.h"

namespace qz::dialogs {

namespace {
void ShowRegistryReadOnly() {
  forms::MsgBox(kRegistryReadOnlyMessage, forms::vbOKOnly + forms::vbExclamation, kProductName);
}
}  // namespace

bool CheckRegistryWritable() {
  if (TestRegistryWritable()) return true;
  ShowRegistryReadOnly();
  return false;
}

bool StoreWorkingCopy(SettingsWorkingCopy& form) {
  if (CyclePropsArraysToReg(form)) return true;
  ShowRegistryReadOnly();
  return false;
}

}  // namespace qz::dialogs
