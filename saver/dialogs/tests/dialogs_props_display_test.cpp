// The resolution list of the settings dialog: item texts and the entry a
// stored render size selects.
#include <gtest/gtest.h>

#include "dialogs/props_display.h"
#include "runtime/display_modes.h"

namespace qz::dialogs {
namespace {

TEST(PropsDisplay, ItemText) {
  EXPECT_EQ(ResolutionItemText({640, 480}), "640 * 480");
  EXPECT_EQ(ResolutionItemText({1920, 1080}), "1920 * 1080");
}

TEST(PropsDisplay, TheEntryAStoredSizeSelects) {
  const std::vector<DisplayMode> modes = DisplayModesForScreen(1280, 1024);  // 640 ... 1280 * 1024
  ASSERT_EQ(modes.size(), 4u);
  struct Case {
    int32_t count, current, width, height, want;
  } cases[] = {
      {4, -1, 800, 600, 1},     // an offered size
      {4, 2, 800, 600, 1},
      {4, -1, 1600, 1200, 3},   // not offered: the screen's size
      {4, 0, 1600, 1200, 0},    // ... unless an entry is already selected
      {4, -1, 0, 0, 3},         // a stored width that could not be read
      {3, -1, 1280, 1024, -1},  // a list shorter than the modes: the screen's entry is not in it
      {0, -1, 640, 480, -1},    // an empty list selects nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolutionToSelect(modes, c.count, c.current, c.width, c.height, 1280, 1024), c.want)
        << c.width << "x" << c.height << " current " << c.current << " count " << c.count;
  }
  // A screen smaller than the first mode: nothing matches its size.
  const std::vector<DisplayMode> small = DisplayModesForScreen(600, 400);
  EXPECT_EQ(ResolutionToSelect(small, 1, -1, 600, 400, 600, 400), -1);
}

}  // namespace
}  // namespace qz::dialogs
