// Theme selection in the settings dialog: cboTheme loads a built-in theme
// into the fields; "Cycle Themes" greys the editors of the single theme.
#include "dialogs/props_dialog.h"
#include "dialogs/props_pictures.h"
#include "dialogs/props_theme.h"
#include "dialogs/props_working_copy.h"
#include "settings/factory_tables.h"

namespace qz::dialogs {

namespace {

// The highest index a label, field or spin bar of the effect panels has.
constexpr int kLastStarIndex = 99;

template <class T>
void EnableIfThere(forms::ControlArray<T>& array, int index, bool enabled) {
  if (array.Exists(index)) array(index).SetEnabled(enabled);
}

// "< NONE >" (0) or no selection leaves every field as it is.
void cboTheme_Click(frmProps& f) {
  const int32_t theme = f.cboTheme.ListIndex();
  if (theme < 1 || theme > kThemePresetCount) return;
  PropsWorkingCopy copy(f);
  ApplyThemeString(copy, GetThemePreset(theme), [&f] { RefreshHuePanel(f); });
}

}  // namespace

void EnableThemePropertyControls(frmProps& f) {
  const bool e = f.chkCycleThemes.Value() == forms::vbUnchecked;
  // Read again for every control that needs it: a greyed box (2) is off.
  auto cycling = [&f] { return f.chkCycleProps.Value() == forms::vbChecked; };
  f.lblTheme.SetEnabled(e);
  f.cboTheme.SetEnabled(e);
  f.cboExtras.SetEnabled(e);
  for (int i = 0; i <= 3; ++i) {
    EnableIfThere(f.spnHue, i, e);
    EnableIfThere(f.lblColorProps, i, e);
    EnableIfThere(f.txtColorProps, i, e);
  }
  for (int i = 10; i <= 14; ++i) {
    EnableIfThere(f.lblColorProps, i, e);
    EnableIfThere(f.txtColorProps, i, e);
  }
  f.lblHueWedgeLegend.SetEnabled(e);
  for (int i = 0; i <= 2; ++i) {
    EnableIfThere(f.lblCycleProps, i, cycling() && e);
    EnableIfThere(f.txtCycleProps, i, cycling() && e);
  }
  f.chkCycleProps.SetEnabled(e);
  f.cboCycleProp.SetEnabled(cycling() && e);
  f.lblCycleProp.SetEnabled(cycling() && e);
  f.cboEmitPattern.SetEnabled(e);
  f.cboColorScheme.SetEnabled(e);
  f.cboOrbStarDist.SetEnabled(e);
  f.cmdCyclePropsSynch.SetEnabled(cycling() && e);
  // The captions without a field (9, 15, 80, 99) follow too.
  for (int i = 0; i <= kLastStarIndex; ++i) {
    EnableIfThere(f.lblStars, i, e);
    EnableIfThere(f.txtStars, i, e);
    EnableIfThere(f.spnStars, i, e);
  }
}

void AddThemeHandlers(frmProps& f) {
  f.cboTheme.On().Click = [&f](int) { cboTheme_Click(f); };
  f.chkCycleThemes.On().Click = [&f](int) { EnableThemePropertyControls(f); };
}

}  // namespace qz::dialogs
