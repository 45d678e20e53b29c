// The settings dialog's behaviour: its loading (the stored settings, or the
// factory ones on a first run), Accept, Cancel, closing and unloading, the
// menus and command buttons, the panel choice, and the effect fields.
#pragma once

#include "dialogs/frm_props.h"

namespace qz::dialogs {

// Gives a built frmProps its event handlers. Called once, before it loads.
void AddPropsHandlers(frmProps& form);

// The settings dialog that is loaded (nullptr while none is): the one
// instance the transfers, the hue drawing and the other dialogs reach.
frmProps* LoadedSettingsDialog();

// The second half of the dialog's loading: the hue spin bars, the filter
// list, then the first run, the factory values or the stored settings, and
// the hue-wheel panel.
void InitPropertiesDialog(frmProps& form);

// Fills cboResolution from DisplayModes, restores the placement stored
// under "General\Main" (centred when none is) and sets the caption.
void InitPropsDisplayControls(frmProps& form);

// Shows the panel cboExtras selects: it alone is enabled, the others go to
// the back.
void SelectExtrasFrame(frmProps& form);

// File menu item `index`: 0 open a template, 2 save to the current template
// (or as 3 when there is none), 3 save as, 5 unload the dialog by code.
void DoTemplateFileCommand(frmProps& form, int index);

// The whole-set transfers on this dialog's controls. CyclePropsArraysToReg
// shows the read-only warning when the registry refuses the save;
// CyclePropsArraysToTemp returns false when the template could not be
// written.
void CyclePropsRegToArrays(frmProps& form);
bool CyclePropsArraysToReg(frmProps& form);
void CyclePropsResetToFactory(frmProps& form);
void CyclePropsTempToArrays(frmProps& form);
bool CyclePropsArraysToTemp(frmProps& form);

// The effect fields' behaviour (txtStars with spnStars): whole text
// selected on focus, digits only, Up / Down stepping, the clamp on leaving,
// and the box and its spin bar mirroring each other.
void AddStarFieldHandlers(frmProps& form);

}  // namespace qz::dialogs
