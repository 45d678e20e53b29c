// The settings dialog's behaviour: its loading (the stored settings, or the
// factory ones on a first run), Accept, Cancel, closing and unloading, the
// menus and command buttons, the panel choice, and the effect fields.
#pragma once

#include <functional>

#include "dialogs/frm_props.h"
#include "settings/template_file.h"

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
// CyclePropsTempToArrays says whether the file held a template (it changed
// nothing otherwise); CyclePropsArraysToTemp returns false when the
// template could not be written.
void CyclePropsRegToArrays(frmProps& form);
bool CyclePropsArraysToReg(frmProps& form);
void CyclePropsResetToFactory(frmProps& form);
TemplateCheck CyclePropsTempToArrays(frmProps& form);
bool CyclePropsArraysToTemp(frmProps& form);

// ---- The fields and panels; each Add...Handlers gives the controls their
// event handlers (called once by AddPropsHandlers). ----

// The effect fields (txtStars with spnStars) and the boxes of the "Saver
// Resolution" frame (txtBlendMult, txtFilterRGB, txtDesktopBlend): whole
// text selected on focus, digits only, Up / Down stepping, the clamp on
// leaving; an effect box and its spin bar mirror each other.
void AddStarFieldHandlers(frmProps& form);
void AddDisplayFieldHandlers(frmProps& form);

// The hue panels: the two tab buttons and the nine hue boxes with the four
// spin bars.
void AddHuePanelHandlers(frmProps& form);
// Makes "Hue Cone" (0) or "Hue Dynamics" (1) the chosen tab: its caption
// bold, its panel shown, picButtonBlock under its button, the marker lines
// shown with "Hue Dynamics" (which also redraws the hue panel).
void SelectHuePropsTab(frmProps& form, int index);
// Up / Down on hue box 0..3: the box's step, bounded on the side of the
// step; the other boxes ignore the keys.
void StepColorPropsKey(frmProps& form, int index, int16_t keyCode);
// Leaving a hue box: its clamp, then what its value redraws.
void ValidateColorProps(frmProps& form, int index);

// Theme selection: cboTheme loads a built-in theme into the fields,
// chkCycleThemes greys the single-theme editors.
void AddThemeHandlers(frmProps& form);
// Enables the single-theme editors exactly when "Cycle Themes" is
// unchecked, the cycling controls only when also "Use Property Cycling" is
// checked (value 1).
void EnableThemePropertyControls(frmProps& form);

// The property-cycling panel over the cycle arrays.
void AddCyclePanelHandlers(frmProps& form);
// Enables the panel's controls, all but its check box.
void EnableCycleControls(frmProps& form, bool enabled);
// Shows the slot cboCycleProp selects: captions with its range, its digits
// as the boxes' length, its low, high and frames.
void ShowCycleProperty(frmProps& form);
// Leaving txtCycleProps(index): the box clamped to the slot's range (the
// frames box to 1..99999) and stored into that slot of the arrays.
void StoreCyclePropsText(frmProps& form, int index, int32_t slot);

// The in-dialog preview: cmdDispPreview starts and stops it.
void AddPreviewHandlers(frmProps& form);
// Starts (does not return until the preview ends) or stops the preview. A
// start while the last preview is still returning from its loop locks the
// dialog at once and plays once that loop has returned, never inside it. A
// start while a window opened over the dialog is open (the dialog is
// disabled), or one opened by OpenOverPropsDialog is opening, open or still
// returning, is ignored.
void TogglePropsPreview(frmProps& form, bool start);
// Opens a window that animates or sets up the render surface (the video
// dialog, the About box): at once, or while the stopped preview or the
// last such window is still returning from its loop, once it has returned
// (the dialog's latest start or opening wins; none once the dialog was
// closed). Nothing opens while a preview plays or waits to play.
void OpenOverPropsDialog(frmProps& form, std::function<void()> open);
// Enables every control but the frames, the capture buttons and `keep`
// (lines and menu items untouched; the menu bar's menus too) when lock,
// else enables them all.
void LockFormControls(frmProps& form, bool lock, const forms::Control* keep);
// Whether the preview plays (cmdDispPreview shows "Stop Preview").
bool PropsPreviewRunning(const frmProps& form);
// The engine's settings from the dialog's current fields (each within its
// field's range), then the light effect played into the prepared render
// surface, redrawing the hue pictures every frame, until G_bCancel is set.
void RunEffectFromPropsForm(frmProps& form);

}  // namespace qz::dialogs
