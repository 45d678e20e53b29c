#include "dialogs/registry_check.h"

#include "base/product.h"
#include "forms/app.h"
#include "settings/registry.h"

namespace qz::dialogs {

bool CheckRegistryWritable() {
  if (TestRegistryWritable()) return true;
  forms::MsgBox(kRegistryReadOnlyMessage, forms::vbOKOnly + forms::vbExclamation, kProductName);
  return false;
}

}  // namespace qz::dialogs
