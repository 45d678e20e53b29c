// The display group ([DirectX]: render size, colour filter, desktop blend)
// moved between the registry, template files, the factory values and the
// settings dialog's display controls.
#pragma once

#include <cstdint>

#include "settings/working_copy.h"

namespace qz {

// The directions of the display transfer; the numbers are the ones the
// whole-set transfers hand over.
enum class DisplayTransfer : int32_t {
  RegToDialog = 0,      // registry (defaults for missing values) -> dialog
  TempToDialog = 1,     // current template ([DirectX], Val rounded) -> dialog
  FactoryToDialog = 2,  // render size and filter index stored at once; the dialog shows the factory values
  DialogToReg = 3,      // dialog -> registry, texts unchanged
  DialogToTemp = 4,     // dialog -> the open template save
};

// Moves the eight values in catalogue order. Shown in the dialog: the
// resolution of that size (else the screen's), the filter list position
// (its click may show the preset's mask), then the mask and desktop boxes.
// Stored from the dialog: the selected resolution's width and height (no
// resolution selected: no width, an empty height), the list position and
// the boxes' texts.
void TransferDisplaySettings(SettingsWorkingCopy& form, DisplayTransfer mode);

}  // namespace qz
