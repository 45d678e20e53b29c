// The settings dialog's controls handed to the frame pipeline: its hue panel
// (picHueWheel, imgHueWheel, the marker lines, the hue fields), registered
// while the dialog is loaded, and its colour-filter boxes.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/frm_props.h"

namespace qz::dialogs {

// Registers the dialog's hue panel as the runtime's SettingsDialogHuePanel
// (the cone disk of every dialog takes its four cone boxes from it);
// forgotten again when the dialog unloads.
void RegisterHuePanel(frmProps& form);
void ForgetHuePanel(frmProps& form);

// SetFilterEffect(index, show in the fields): makes colour-filter preset
// `index` current, shows its mask in txtFilterRGB(0..2) and returns its name.
std::string ShowFilterPreset(frmProps& form, int32_t index);

// RefreshHueWheelPanel: the wheel settings from the registry, the hue cone
// redrawn from the hue fields, and the marker lines placed.
void RefreshHuePanel(frmProps& form);

// RefreshHueWheelPreview: the hue cone redrawn after the advanced dialog may
// have changed the hue-wheel settings.
void RefreshHuePreview(frmProps& form);

// DrawHueWheelMarkers: the marker lines at txtColorProps(14), (10) and (11),
// in degrees, the maximum wedge shown.
void RedrawHueMarkers(frmProps& form);

// DrawHueCone: the hue cone redrawn into picHueWheel / imgHueWheel from the
// four cone boxes.
void RedrawHueCone(frmProps& form);

}  // namespace qz::dialogs
