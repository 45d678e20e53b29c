// The backdrop painter on a small raster with the form's drawing interface:
// the colour of every step, the reach and the circles, the drawing state put
// back, and the border pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "info/backdrop.h"

namespace qz::info {
namespace {

// A pixel-scale drawing surface: filled circles and filled boxes, clipped.
struct RasterForm {
  // Pixels start at -1, which no 24-bit colour equals, so pixels no call painted stay apart from
  // every painted colour.
  RasterForm(int w, int h) : w(w), h(h), px(static_cast<size_t>(w * h), -1) {}
  float ScaleLeft() const { return 0; }
  float ScaleTop() const { return 0; }
  float ScaleWidth() const { return static_cast<float>(w); }
  float ScaleHeight() const { return static_cast<float>(h); }
  // The call is recorded with the fill state of that moment. Pixels are filled only when FillStyle
  // is 0, in FillColor rather than the outline colour. A pixel is inside when its squared distance
  // is at most round(r) squared.
  bool Circle(float x, float y, float r, int32_t colour) {
    circles.push_back({x, y, r, colour, FillColor, FillStyle, DrawMode});
    const double rr = std::lround(r);
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        if (FillStyle == 0 && (i - x) * (i - x) + (j - y) * (j - y) <= rr * rr) At(i, j) = FillColor;
      }
    }
    return true;
  }
  // Only filled boxes are expected. The corners are truncated to whole pixels, and both ends are
  // included after clipping to the raster.
  bool Line(float x1, float y1, float x2, float y2, int32_t colour, bool box, bool fill) {
    EXPECT_TRUE(box && fill);
    const int l = static_cast<int>(std::min(x1, x2)), r = static_cast<int>(std::max(x1, x2));
    const int t = static_cast<int>(std::min(y1, y2)), b = static_cast<int>(std::max(y1, y2));
    for (int j = std::max(t, 0); j <= std::min(b, h - 1); ++j)
      for (int i = std::max(l, 0); i <= std::min(r, w - 1); ++i) At(i, j) = colour;
    return true;
  }
  // Row-major: (x, y) sits at y * w + x.
  int32_t& At(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }

  struct CircleCall {
    float x, y, r;
    int32_t colour, fill;
    int16_t fillStyle, drawMode;
  };
  int w, h;
  std::vector<int32_t> px;
  std::vector<CircleCall> circles;
  // These start at values other than the painter's own, so the checks can tell whether it puts
  // them back.
  int16_t DrawWidth = 3, DrawMode = 7, FillStyle = 1;
  int32_t FillColor = 0x123456;
};

// Packs 0x00BBGGRR, so Rgb(32, 16, 64) is 0x401020.
int32_t Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

// The cases imply red grows 0.8 and green and blue 2.8 per step. At step 1, red 32.8 rounds to 33,
// while green 18.8 and blue 66.8 truncate to 18 and 66.
TEST(InfoBackdrop, StepColoursRoundRedAndTruncateGreenAndBlue) {
  struct Case {
    int i;
    int32_t colour;
  } cases[] = {
      {0, Rgb(32, 16, 64)},   {1, Rgb(33, 18, 66)},    {2, Rgb(34, 21, 69)},    {10, Rgb(40, 44, 92)},
      {20, Rgb(48, 72, 120)}, {30, Rgb(56, 100, 148)}, {39, Rgb(63, 125, 173)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GradientStepColour(kBackdropFrom, kBackdropTo, c.i, 40), c.colour) << c.i;
}

TEST(InfoBackdrop, FortyCirclesFromTheFarthestCornerInwards) {
  RasterForm f(612, 263);
  PaintGradient(f, kBackdropFrom, kBackdropTo, 40, 7, 60, 48);
  ASSERT_EQ(f.circles.size(), 40u);
  // The farthest corner from the centre (60, 48) on a 612 by 263 raster is (612, 263), which is
  // 552 and 215 away. The radius then falls evenly to reach / 40.
  const float reach = static_cast<float>(std::sqrt(552.0 * 552.0 + 215.0 * 215.0));
  EXPECT_FLOAT_EQ(f.circles[0].r, reach);
  EXPECT_FLOAT_EQ(f.circles[39].r, reach / 40);
  for (size_t i = 0; i < f.circles.size(); ++i) {
    const auto& c = f.circles[i];
    EXPECT_EQ(c.x, 60);
    EXPECT_EQ(c.y, 48);
    EXPECT_EQ(c.colour, c.fill);
    EXPECT_EQ(c.fillStyle, 0);
    EXPECT_EQ(c.drawMode, 13);
    if (i > 0) {
      EXPECT_LT(c.r, f.circles[i - 1].r);
    }
  }
  // The last circle takes step 39's colour; step 40's colour would be the end colour itself.
  EXPECT_EQ(f.circles[39].colour, Rgb(63, 125, 173));  // the end colour itself is never drawn
  // The drawing state is what it was; the pen width is not touched.
  EXPECT_EQ(f.DrawMode, 7);
  EXPECT_EQ(f.FillStyle, 1);
  EXPECT_EQ(f.FillColor, 0x123456);
  EXPECT_EQ(f.DrawWidth, 3);
}

TEST(InfoBackdrop, FirstCircleCoversTheWholeFormWhereverTheCentreLies) {
  struct Case {
    int w, h;
    int32_t cx, cy;
  } cases[] = {{120, 90, 60, 48}, {40, 30, 60, 48}, {300, 20, -50, 200}, {7, 500, 3, 3}};
  for (const Case& c : cases) {
    RasterForm f(c.w, c.h);
    PaintGradient(f, kBackdropFrom, kBackdropTo, 1, 7, c.cx, c.cy);
    for (int32_t p : f.px) ASSERT_EQ(p, kBackdropFrom) << c.w << "x" << c.h;
  }
  // Zero steps draw no circle at all.
  RasterForm none(10, 10);
  PaintGradient(none, kBackdropFrom, kBackdropTo, 0, 7, 5, 5);
  EXPECT_TRUE(none.circles.empty());
}

TEST(InfoBackdrop, BorderIsFivePixelsWithItsCornersDecidedByTheDrawingOrder) {
  const int w = 40, h = 30;
  RasterForm f(w, h);
  PaintBackdrop(f);
  EXPECT_EQ(f.DrawMode, 13);
  EXPECT_EQ(f.DrawWidth, 1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int dx = w - 1 - x, dy = h - 1 - y;
      int32_t want = -2;  // inside: not a border colour
      // The border is five pixels wide on each side. Within a corner square, the side drawn later
      // covers the earlier one along a diagonal. For example, at (3, 1), x >= y gives the top
      // colour.
      const bool left = x <= 4, top = y <= 4, right = dx <= 4, bottom = dy <= 4;
      if (top && left) want = x >= y ? kBorderTop : kBorderLeft;
      else if (top && right) want = dx <= y ? kBorderRight : kBorderTop;
      else if (bottom && left) want = x >= dy ? kBorderBottom : kBorderLeft;
      else if (bottom && right) want = dx >= dy ? kBorderBottom : kBorderRight;
      else if (left) want = kBorderLeft;
      else if (top) want = kBorderTop;
      else if (right) want = kBorderRight;
      else if (bottom) want = kBorderBottom;
      const int32_t got = f.At(x, y);
      if (want == -2) {
        ASSERT_NE(got, kBorderLeft) << x << "," << y;
        ASSERT_NE(got, kBorderTop) << x << "," << y;
        ASSERT_NE(got, kBorderRight) << x << "," << y;
        ASSERT_NE(got, kBorderBottom) << x << "," << y;
      } else {
        ASSERT_EQ(got, want) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(f.At(0, 0), kBorderTop);
  EXPECT_EQ(f.At(w - 1, 0), kBorderRight);
  EXPECT_EQ(f.At(0, h - 1), kBorderBottom);
  EXPECT_EQ(f.At(w - 1, h - 1), kBorderBottom);
  // Just inside the border the gradient shows.
  bool gradient = false;
  // Pixel (5, 5) is the first one inside the border, and it must match one of the 40 step colours.
  for (int i = 0; i < 40; ++i) gradient |= f.At(5, 5) == GradientStepColour(kBackdropFrom, kBackdropTo, i, 40);
  EXPECT_TRUE(gradient);
}

}  // namespace
}  // namespace qz::info
