/*
 * Builds the full-screen render-size list from the screen size, with depth fixed at 32 bits.
 */
#include "runtime/display_modes.h"

#include "runtime/globals.h"

namespace qz {

std::vector<DisplayMode> DisplayModes;

std::vector<DisplayMode> DisplayModesForScreen(int32_t w, int32_t h) {
  std::vector<DisplayMode> modes{{640, 480}};
  static constexpr DisplayMode kLarger[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
  for (const DisplayMode& m : kLarger)
    if (w > m.Width - 1 && h > m.Height - 1) modes.push_back(m);
  const DisplayMode& last = modes.back();
  // For a 1366 x 768 screen, 1280 x 1024 fails on height, and the last entry, 1024 x 768, is
  // narrower than the screen, so 1366 x 768 is appended.
  if (last.Width < w || last.Height < h) modes.push_back({w, h});
  return modes;
}

void BuildDisplayModeList() {
  BitsPerPixel = 32;
  DisplayModes = DisplayModesForScreen(ScreenWidthPx, ScreenHeightPx);
}

}  // namespace qz
