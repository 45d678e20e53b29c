// The toolkit's unit rules: twips per pixel from the screen resolution, and
// form sizes in whole pixels that let a minimum-size rule reach its minimum.
#include <gtest/gtest.h>

#include "forms/units.h"

namespace qz::forms {
namespace {

TEST(FormsUnits, TwipsPerPixelRoundsToTheNearest) {
  struct Case {
    int32_t dpi, tpp;
  };
  const Case cases[] = {
      {96, 15}, {120, 12}, {144, 10}, {168, 9},  // 8.57
      {192, 8},                                 // 7.5: to the even neighbour, not truncated to 7
      {200, 7},                                 // 7.2
      {240, 6}, {320, 4},                       // 4.5: to the even neighbour
      {72, 20}, {2880, 1},                      // 0.5 would be 0: at least 1
      {0, 15}, {-1, 15},
  };
  for (const Case& c : cases) EXPECT_EQ(TwipsPerPixelForDpi(c.dpi), c.tpp) << c.dpi << " dpi";
}

TEST(FormsUnits, SizesRoundUpToWholePixels) {
  EXPECT_EQ(SizeToPixelsUp(9180, 15), 612);
  EXPECT_EQ(SizeToPixelsUp(9181, 15), 613);
  EXPECT_EQ(SizeToPixelsUp(7590, 9), 844);       // 843.3
  EXPECT_EQ(SizeToPixelsUp(7590.0004, 15), 506);  // float noise of a whole pixel
  EXPECT_EQ(SizeToPixelsUp(0, 15), 0);
  EXPECT_EQ(SizeToPixelsUp(-30, 15), 0);
  EXPECT_EQ(SizeToPixelsUp(1e300, 15), 2147483647);
}

// The settings dialog's minimum-size rule in its own terms: when the client
// area is smaller than the minimum, the outer size becomes outer - client +
// minimum; the next resize must find the client area at least the minimum,
// at every twips per pixel (with rounding to the nearest pixel, 7590 twips
// at 9 twips per pixel gave 843 pixels = 7587 twips, and the rule stalled).
TEST(FormsUnits, AMinimumClientSizeIsReachedInOnePass) {
  for (int32_t tpp = 4; tpp <= 20; ++tpp) {
    for (int32_t minimum : {9180, 7590, 9181, 4, 1}) {
      for (int32_t frame : {0, 8, 16, 45}) {  // outer minus client, pixels
        const int32_t client = 3;             // far too small
        const double width = static_cast<double>(client + frame) * tpp;
        const double scaleWidth = static_cast<double>(client) * tpp;
        const int32_t outer = SizeToPixelsUp(width - scaleWidth + minimum, tpp);
        const int32_t reached = (outer - frame) * tpp;
        EXPECT_GE(reached, minimum) << "tpp " << tpp << ", minimum " << minimum << ", frame " << frame;
        EXPECT_LT(reached, minimum + tpp) << "at most one pixel more";
      }
    }
  }
}

}  // namespace
}  // namespace qz::forms
