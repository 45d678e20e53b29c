// The settings dialog's resolution list: one item per offered render size,
// in the order of DisplayModes, and the item a stored size selects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display_modes.h"

namespace qz::dialogs {

// "640 * 480": the width, " * ", the height.
std::string ResolutionItemText(const DisplayMode& mode);

// The position a stored width x height selects in a list of `count` items
// that shows the first modes: the first equal entry; when there is none and
// nothing is selected (current -1), the screen's own size; otherwise the
// current position stays. -1 when nothing can be selected.
int32_t ResolutionToSelect(const std::vector<DisplayMode>& modes, int32_t count, int32_t current, int32_t width,
                           int32_t height, int32_t screenWidth, int32_t screenHeight);

}  // namespace qz::dialogs
