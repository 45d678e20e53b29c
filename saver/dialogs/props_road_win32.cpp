// The settings road: the one program-wide settings dialog, shown modeless.
#include "dialogs/frm_props.h"
#include "runtime/roads.h"

namespace qz {

namespace {

dialogs::frmProps& SettingsDialog() {
  static dialogs::frmProps* form = new dialogs::frmProps();  // lives for the process
  return *form;
}

}  // namespace

void ShowSettingsDialog() {
  dialogs::frmProps& form = SettingsDialog();
  dialogs::FillPropsLists(form);
  form.Show();
}

}  // namespace qz
