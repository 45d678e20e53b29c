// The settings dialog's calls into runtime operations that are built with
// the frame pipeline (colour filters, hue pictures) and the full-screen run
// (the cursor). Each function is the one place its runtime call is made;
// until that runtime operation lands it does nothing (the names it returns
// are empty), apart from RestoreCursor, which shows the cursor itself.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/frm_props.h"

namespace qz::dialogs {

// SetFilterEffect(index, 0): makes colour-filter preset `index` current,
// shows its mask in txtFilterRGB(0..2) and returns its name.
std::string ShowFilterPreset(frmProps& form, int32_t index);

// RefreshHueWheelPanel(form): the hue cone redrawn into picHueWheel /
// imgHueWheel from the hue fields, and the wedge markers placed.
void RefreshHuePanel(frmProps& form);

// RefreshHueWheelPreview(picHueWheel, imgHueWheel): the hue cone redrawn
// after the advanced dialog may have changed the hue-wheel settings.
void RefreshHuePreview(frmProps& form);

// DrawHueWheelMarkers: the marker lines from txtColorProps(14), (10), (11),
// in degrees, with the maximum wedge shown.
void RedrawHueMarkers(frmProps& form);

// RestoreCursor: one cursor-show call.
void RestoreCursor();

}  // namespace qz::dialogs
