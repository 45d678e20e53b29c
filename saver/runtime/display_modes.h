// The render sizes offered for the full-screen run.
#pragma once

#include <cstdint>
#include <vector>

namespace qz {

struct DisplayMode {
  int32_t Width = 0;
  int32_t Height = 0;
};

// Built once at start-up by BuildDisplayModeList.
extern std::vector<DisplayMode> DisplayModes;

// The list for a screen of the given size: 640 x 480 always, then 800 x 600,
// 1024 x 768, 1280 x 1024 and 1600 x 1200 as far as the screen is at least
// that large in both directions, then the screen's own size unless the last
// entry already covers it.
std::vector<DisplayMode> DisplayModesForScreen(int32_t screenWidth, int32_t screenHeight);

// Sets BitsPerPixel to 32 and DisplayModes from ScreenWidthPx x ScreenHeightPx.
void BuildDisplayModeList();

}  // namespace qz
