// The colour filters: 16 named presets, each an AND or XOR mask applied to
// the finished frame, and SetFilterEffect, which makes one current with its
// mask taken from the preset, the settings dialog's three boxes or the
// registry.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/dialog_fields.h"

namespace qz {

// The filter the present step, the video frame and the frame capture apply.
extern int32_t FilterMode;  // 0 none, 1 AND with FilterMask, 2 XOR with FilterMask
extern int32_t FilterMask;  // 0x00RRGGBB

// The desktop blend of the full-screen run: level 0..99 and the frames of
// the opening fade 0..999 (set here only from the registry).
extern int32_t DesktopPercent;
extern int32_t DesktopFrames;

struct FilterPreset {
  const char* name;
  int32_t mode;
  int32_t mask;
};
constexpr int32_t kFilterPresetCount = 16;
// In preset order (the settings dialog's list order).
extern const FilterPreset kFilterPresets[kFilterPresetCount];
// The preset of an index; "Normal (Default)" for any index outside 0..15.
const FilterPreset& FilterPresetAt(int32_t index);

// Where SetFilterEffect takes the mask from.
enum : int16_t {
  kMaskShowInFields = 0,  // the preset's mask, written into the dialog's boxes
  kMaskFromFields = 1,    // the dialog's three boxes (the mode stays the preset's)
  kMaskFromRegistry = 2,  // DX_FilterMaskR/G/B, and the desktop blend values loaded
};

// Makes preset presetIndex current (FilterMode, FilterMask) and returns its
// name. maskSource as above (any other value: the preset's mode and mask
// only). filterRgb is the settings dialog's txtFilterRGB (red, green, blue,
// decimal 0..255), used by sources 0 and 1; a missing or unreadable box
// leaves the mask of the step before.
std::string SetFilterEffect(int32_t presetIndex, int16_t maskSource, DialogTextFields* filterRgb = nullptr);

}  // namespace qz
