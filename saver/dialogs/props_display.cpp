/*
 * Formats a resolution item as width, " * ", height, and finds the list position a stored size
 * selects: the first equal mode among the shown ones, else the current selection, else the first
 * mode equal to the screen's size.
 */
#include "dialogs/props_display.h"

#include <algorithm>

namespace qz::dialogs {

namespace {
int32_t FirstEqual(const std::vector<DisplayMode>& modes, int32_t count, int32_t width, int32_t height) {
  // Only the first `count` modes are searched, and never past the vector's end; a count of 0 or
  // less searches nothing and gives -1.
  const int32_t n = std::min(count, static_cast<int32_t>(modes.size()));
  for (int32_t i = 0; i < n; ++i)
    if (modes[i].Width == width && modes[i].Height == height) return i;
  return -1;
}
}  // namespace

std::string ResolutionItemText(const DisplayMode& mode) {
  return std::to_string(mode.Width) + " * " + std::to_string(mode.Height);
}

int32_t ResolutionToSelect(const std::vector<DisplayMode>& modes, int32_t count, int32_t current, int32_t width,
                           int32_t height, int32_t screenWidth, int32_t screenHeight) {
  const int32_t match = FirstEqual(modes, count, width, height);
  if (match >= 0) return match;
  // For example, 800 x 600 absent from the list with item 3 selected keeps 3; the screen size is
  // looked up only when current is -1.
  if (current >= 0) return current;
  return FirstEqual(modes, count, screenWidth, screenHeight);
}

}  // namespace qz::dialogs
