// The settings road: the one program-wide settings dialog, shown modeless.
#include "dialogs/props_road.h"

#include "dialogs/frm_props.h"

namespace qz::dialogs {

namespace {

frmProps& SettingsDialog() {
  static frmProps* form = new frmProps();  // lives for the process
  return *form;
}

}  // namespace

void ShowSettingsDialog() {
  frmProps& form = SettingsDialog();
  FillPropsLists(form);
  form.Show();
}

}  // namespace qz::dialogs
