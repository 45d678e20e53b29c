// The settings road: the one program-wide settings dialog, shown modeless.
#include "dialogs/props_road.h"

#include "dialogs/frm_props.h"
#include "dialogs/props_dialog.h"

namespace qz::dialogs {

namespace {

frmProps& SettingsDialog() {
  static frmProps* form = [] {
    auto* f = new frmProps();  // lives for the process
    AddPropsHandlers(*f);
    return f;
  }();
  return *form;
}

}  // namespace

void ShowSettingsDialog() { SettingsDialog().Show(); }

}  // namespace qz::dialogs
