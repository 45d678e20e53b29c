/*
 * Checks the startup values: the display-mode list derived from a screen size, the monitor layout
 * gathered from primary and secondary rectangles, the help file path and the window captions.
 * DisplayModesForScreen is tested through a table, while BuildDisplayModeList reads ScreenWidthPx
 * and ScreenHeightPx and writes the DisplayModes and BitsPerPixel globals. Each monitor test calls
 * ClearMonitorLayout first, because the layout lives in globals that would otherwise carry over
 * from the previous test.
 */
#include <gtest/gtest.h>

#include "runtime/display_modes.h"
#include "runtime/globals.h"
#include "runtime/startup.h"

namespace qz {
namespace {

// Each mode becomes "WxH " with a trailing space, so a whole list compares as one string; for
// example, {640x480, 800x600} gives "640x480 800x600 ".
std::string ModesText(const std::vector<DisplayMode>& modes) {
  std::string s;
  for (const DisplayMode& m : modes) s += std::to_string(m.Width) + "x" + std::to_string(m.Height) + " ";
  return s;
}

// 640x480 heads every list. A larger standard mode is kept only if it fits the screen in both
// dimensions: 1280x800 drops 1280x1024, and 799x600 drops 800x600. The screen size is then
// appended unless it is already listed or, like 600x400, smaller in both dimensions than 640x480.
TEST(StartupDisplayModes, ListForScreenSizes) {
  struct Case {
    int32_t w, h;
    const char* list;
  } cases[] = {
      {1920, 1080, "640x480 800x600 1024x768 1280x1024 1920x1080 "},
      {1600, 1200, "640x480 800x600 1024x768 1280x1024 1600x1200 "},
      {1920, 1200, "640x480 800x600 1024x768 1280x1024 1600x1200 1920x1200 "},
      {1280, 1024, "640x480 800x600 1024x768 1280x1024 "},
      {1280, 800, "640x480 800x600 1024x768 1280x800 "},
      {1024, 768, "640x480 800x600 1024x768 "},
      {800, 600, "640x480 800x600 "},
      {799, 600, "640x480 799x600 "},
      {800, 599, "640x480 800x599 "},
      {640, 480, "640x480 "},
      {600, 400, "640x480 "},  // smaller than the first mode: nothing added
      {700, 400, "640x480 700x400 "},
  };
  for (const Case& c : cases) EXPECT_EQ(ModesText(DisplayModesForScreen(c.w, c.h)), c.list) << c.w << "x" << c.h;
}

TEST(StartupDisplayModes, BuildUsesTheScreenAndSets32Bits) {
  ScreenWidthPx = 1280;
  ScreenHeightPx = 1024;
  // Zeroed first so the check proves the build sets 32 rather than leaving an earlier value.
  BitsPerPixel = 0;
  BuildDisplayModeList();
  EXPECT_EQ(BitsPerPixel, 32);
  EXPECT_EQ(ModesText(DisplayModes), "640x480 800x600 1024x768 1280x1024 ");
}

// The primary never enters the Mon arrays. The secondary's width and height come from its right
// and bottom edges (3200-1920=1280), and VirtualBottom keeps the larger bottom of 1080.
TEST(StartupMonitors, SecondaryRightOfPrimary) {
  ClearMonitorLayout();
  AddMonitorToLayout({0, 0, 1920, 1080}, true);
  AddMonitorToLayout({1920, 0, 3200, 1024}, false);
  ASSERT_EQ(SecondaryMonitorCount, 1);
  EXPECT_EQ(MonLeft[0], 1920);
  EXPECT_EQ(MonTop[0], 0);
  EXPECT_EQ(MonWidth[0], 1280);
  EXPECT_EQ(MonHeight[0], 1024);
  EXPECT_EQ(VirtualRight, 3200);
  EXPECT_EQ(VirtualBottom, 1080);
}

// Secondaries keep the order they were added in, even when one comes before the primary. Negative
// left and top edges do not lower VirtualRight or VirtualBottom.
TEST(StartupMonitors, SecondaryLeftOfAndAbovePrimary) {
  ClearMonitorLayout();
  AddMonitorToLayout({-1280, -200, 0, 824}, false);  // enumerated before the primary
  AddMonitorToLayout({0, 0, 1920, 1080}, true);
  AddMonitorToLayout({1920, 100, 2944, 868}, false);
  ASSERT_EQ(SecondaryMonitorCount, 2);
  ASSERT_EQ(MonLeft.size(), 2u);
  EXPECT_EQ(MonLeft[0], -1280);
  EXPECT_EQ(MonTop[0], -200);
  EXPECT_EQ(MonWidth[0], 1280);
  EXPECT_EQ(MonHeight[0], 1024);
  EXPECT_EQ(MonLeft[1], 1920);
  EXPECT_EQ(MonTop[1], 100);
  EXPECT_EQ(MonWidth[1], 1024);
  EXPECT_EQ(MonHeight[1], 768);
  EXPECT_EQ(VirtualRight, 2944);
  EXPECT_EQ(VirtualBottom, 1080);
}

TEST(StartupMonitors, OnlyThePrimary) {
  ClearMonitorLayout();
  AddMonitorToLayout({0, 0, 1280, 1024}, true);
  EXPECT_EQ(SecondaryMonitorCount, 0);
  EXPECT_TRUE(MonLeft.empty());
  EXPECT_EQ(VirtualRight, 1280);
  EXPECT_EQ(VirtualBottom, 1024);
}

// A separator is added only when the folder does not already end in one, so "C:\" and "C:" give
// the same path.
TEST(StartupNames, HelpFilePath) {
  EXPECT_EQ(ComposeHelpFilePath("C:\\"), "C:\\QORV Zavad.hlp");
  EXPECT_EQ(ComposeHelpFilePath("C:"), "C:\\QORV Zavad.hlp");
  EXPECT_EQ(ComposeHelpFilePath("C:\\Windows\\System32"), "C:\\Windows\\System32\\QORV Zavad.hlp");
}

TEST(StartupNames, Captions) {
  EXPECT_EQ(SaverWindowCaption(), "ZAVI:QORV Zavad 4.2");
  EXPECT_EQ(PreviewWindowCaption(), "ZAVI:Preview QORV Zavad 4.2");
  EXPECT_STREQ(kPropertiesCaption, "QORV Zavad Properties");
}

}  // namespace
}  // namespace qz
