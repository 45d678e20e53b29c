// The on-screen message: the text at each countdown boundary, the scan of
// a rasterised text (the failed-read colour is not a lit pixel, at most
// 20,000 points), the update that rasterises only a changed text, and the
// plot that writes nothing outside the frame (a long text in a large font
// on a small frame), and the hue steps that keep every frame's colour and
// stay within one turn whatever the stored step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/vb.h"
#include "runtime/blend_present.h"
#include "runtime/globals.h"
#include "runtime/hue_wheel.h"
#include "runtime/on_screen_message.h"
#include "support/keldra_linked.h"

namespace qz {
namespace {

TEST(MessageText, CountdownAtEachBoundary) {
  const std::string msg = "Class will resume in X.";
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "Class will resume in 5 minutes."},   {59, "Class will resume in 5 minutes."},
      {59.5, "Class will resume in 4 minutes."}, {60, "Class will resume in 4 minutes."},
      {119, "Class will resume in 4 minutes."}, {120, "Class will resume in 3 minutes."},
      {179, "Class will resume in 3 minutes."}, {180, "Class will resume in 2 minutes."},
      {239, "Class will resume in 2 minutes."}, {240, "Class will resume in 1 minute."},
      {299, "Class will resume in 1 minute."},  {299.5, "Back to work"},
      {300, "Back to work"},                     {100000, "Back to work"},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageText(msg, 5, "X", "Back to work", c.seconds), c.text) << c.seconds;
  EXPECT_DOUBLE_EQ(CountdownMinutesLeft(5, 60), 4);
}

TEST(MessageText, TokenRules) {
  EXPECT_EQ(MessageText("Back soon", 5, "X", "", 0), "Back soon 5 minutes");
  EXPECT_EQ(MessageText("X and X", 2, "X", "", 0), "2 minutes and X");  // the first only
  EXPECT_EQ(MessageText("wait x", 2, "X", "", 0), "wait x 2 minutes");  // case-sensitive
  EXPECT_EQ(MessageText("wait", 1, "   ", "", 0), "wait 1 minute");      // blanks: appended
  EXPECT_EQ(MessageText("in [T]!", 61, "[T]", "", 0), "in 61 minutes!");
  EXPECT_EQ(MessageText("Back soon", 1, "X", "", 61), "");               // empty zero text
  EXPECT_EQ(MessageText("Plain", 0, "X", "zero", 9999), "Plain");        // no countdown
  EXPECT_EQ(MessageText("Late", -3, "X", "zero", 0), "zero");            // nothing left of a negative one
}

TEST(MessageScan, TheValueOfAFailedReadIsNotALitPixel) {
  EXPECT_FALSE(IsLitMessagePixel(0));
  EXPECT_FALSE(IsLitMessagePixel(0xFFFFFFFFu));  // CLR_INVALID
  EXPECT_TRUE(IsLitMessagePixel(1));
  EXPECT_TRUE(IsLitMessagePixel(0x00FFFFFF));

  MessageRaster r{3, 2, {0, 0xFFFFFFFFu, 0x10, 0xFFFFFFFFu, 0x00FFFFFF, 0}};
  std::vector<int32_t> xs, ys;
  ScanMessageRaster(r, 5, xs, ys);
  EXPECT_EQ(xs, (std::vector<int32_t>{7, 6}));
  EXPECT_EQ(ys, (std::vector<int32_t>{0, 1}));
}

TEST(MessageScan, KeepsTheFirst20000PointsInReadingOrder) {
  MessageRaster r{300, 100, std::vector<uint32_t>(300 * 100, 0x00FFFFFF)};
  std::vector<int32_t> xs, ys;
  ScanMessageRaster(r, -10, xs, ys);
  ASSERT_EQ(xs.size(), 20000u);
  EXPECT_EQ(xs.back(), 199 - 10);  // row 66, column 199: the 20,000th pixel
  EXPECT_EQ(ys.back(), 66);
  MessageRaster shortRaster{4, 4, {1, 1}};  // fewer pixels than its size says
  ScanMessageRaster(shortRaster, 0, xs, ys);
  EXPECT_EQ(xs.size(), 2u);
}

// The colour degrees of a hue that is never wrapped: CLng(hue) Mod 360,
// nothing when the hue has left the Long range.
bool UnboundedDegrees(double hue, int32_t& degrees) {
  int32_t whole = 0;
  if (!vb::CLng(hue, whole)) return false;
  degrees = whole % 360;
  return true;
}

TEST(MessageHue, OrdinaryStepsFrameByFrame) {
  const struct {
    int32_t start, step;
    std::vector<int32_t> degrees;  // frames 1, 2, ...
  } cases[] = {
      {180, 10, {180, 181, 181, 182, 182}},    // 180.4, 180.8, 181.2, 181.6, 182.0
      {359, 10, {359, 0, 0, 1, 1}},            // 359.4, 359.8 (rounds to 360), 0.2, 0.6, 1.0
      {358, 99, {2, 6, 10}},                   // 361.96, 365.92, 369.88
      {359, 25, {0, 1, 2}},                    // a degree a frame: 360, 361, 362
      {0, -10, {0, -1, -1, -2, -2}},           // -0.4, -0.8, -1.2, -1.6, -2.0
      {1, -99, {-3, -7, -11}},                 // -2.96, -6.92, -10.88
      {0, -25, {-1, -2}},
      {90, 0, {90, 90, 90}},
  };
  for (const auto& c : cases) {
    double hue = c.start;
    for (size_t f = 0; f < c.degrees.size(); ++f) {
      hue = NextMessageHue(hue, c.step);
      EXPECT_EQ(MessageHueDegrees(hue), c.degrees[f]) << c.start << " " << c.step << " frame " << f + 1;
    }
  }
}

TEST(MessageHue, AWholeNumberOfTurnsLeavesTheDegreesAsTheyWere) {
  // Halves round to even and a turn is an even number of degrees, so a hue
  // anywhere in the Long range and its remainder give the same degrees.
  for (double turns : {0.0, 1.0, 2.0, 5965231.0})
    for (double part : {0.0, 0.4, 0.5, 0.6, 1.5, 2.5, 179.5, 359.4, 359.5, 359.6})
      for (double sign : {1.0, -1.0}) {
        const double hue = sign * (turns * 360 + part);
        int32_t unbounded = 0;
        ASSERT_TRUE(UnboundedDegrees(hue, unbounded)) << hue;
        EXPECT_EQ(MessageHueDegrees(std::fmod(hue, 360.0)), unbounded) << hue;
        EXPECT_EQ(MessageHueDegrees(hue), unbounded) << hue;
      }
}

TEST(MessageHue, EveryDialogStepShowsTheColoursOfTheUnboundedHue) {
  // 20,000 frames: more than two turns at the smallest step.
  for (int32_t start : {0, 180, 359})
    for (int32_t step = -99; step <= 99; ++step) {
      double bounded = start, unbounded = start;
      int frame = 1;
      for (; frame <= 20000; ++frame) {
        bounded = NextMessageHue(bounded, step);
        unbounded += step * 0.04;
        int32_t degrees = 0;
        if (!UnboundedDegrees(unbounded, degrees) || MessageHueDegrees(bounded) != degrees ||
            !(std::fabs(bounded) < 360))
          break;
      }
      ASSERT_EQ(frame, 20001) << "start " << start << " step " << step << " differs at this frame";
    }
}

TEST(MessageHue, AnyLongStepStaysWithinOneTurnAndKeepsItsColours) {
  for (int32_t step : {999999999, -999999999, 12345678, std::numeric_limits<int32_t>::max(),
                       std::numeric_limits<int32_t>::min()}) {
    double hue = 180;
    for (int64_t frame = 1; frame <= 5000; ++frame) {
      hue = NextMessageHue(hue, step);
      ASSERT_LT(std::fabs(hue), 360.0) << step << " frame " << frame;
      // The hue worked out in whole 0.04-degree units: 180 + frame x step / 25.
      const int64_t units = 180 * 25 + frame * step;
      const int64_t turn = 360 * 25;
      const int64_t rest = units % turn;  // the sign of the hue
      const int64_t whole = rest / 25, part = std::llabs(rest % 25);
      // Never a half (12.5 units): round to the nearer whole degree.
      const int64_t degrees = part > 12 ? whole + (rest < 0 ? -1 : 1) : whole;
      ASSERT_EQ(MessageHueDegrees(hue), degrees % 360) << step << " frame " << frame;
    }
  }
}

// A rasteriser in memory: every text is a block of lit pixels, width
// `perChar` per character and `height` rows, every call counted.
struct BlockFont {
  static inline int calls = 0;
  static inline int32_t perChar = 6, height = 10;
  static inline int32_t lastColour = 0;
  static inline std::string lastText;
  static bool Rasterise(const std::string& text, const std::string&, int32_t, int32_t colour, MessageRaster& r) {
    ++calls;
    lastColour = colour;
    lastText = text;
    r.width = perChar * static_cast<int32_t>(text.size());
    r.height = height;
    r.pixels.assign(static_cast<size_t>(r.width) * r.height, 0x00C0C0C0);
    return true;
  }
  static bool Fail(const std::string&, const std::string&, int32_t, int32_t, MessageRaster&) { return false; }
};

int32_t g_now = 0;
int32_t Clock() { return g_now; }

class Message : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageRasteriser(&BlockFont::Rasterise);
    SetPresentClock(&Clock);
    BlockFont::calls = 0;
    BlockFont::perChar = 6, BlockFont::height = 10;
    MessageOverlay = MessageOverlayState{};
    MessagePointX.clear();
    MessagePointY.clear();
    MessagePointCount = 0;
    RunMode = 1;
    FrameWidth = FramePitch = 200, FrameHeight = 100;
    GlowBuffer.assign(200 * 100 + 1, 0);
    LockMessage = "Hello";
    FontHueV = 180, FontHInc = 10, FontTOff = 2, CMinutes = 0;
    TimeText = ZeroText = "";
    g_now = 5000;
  }
  void TearDown() override {
    SetMessageRasteriser(nullptr);
    SetPresentClock(nullptr);
    RunMode = 0;
  }
};

TEST_F(Message, TheTextIsCentredOnTheFrame) {
  RenderMessagePixels("Hello", "Arial", 12, 0xFF);
  EXPECT_EQ(MessagePointCount, 300);
  EXPECT_EQ(MessagePointX.front(), 85);  // (200 - 30) / 2
  EXPECT_EQ(MessagePointY.back(), 9);
  // A text wider than the frame starts left of it.
  RenderMessagePixels(std::string(50, 'W'), "Arial", 12, 0xFF);
  EXPECT_EQ(MessagePointX.front(), -50);
  // A failed rasterising keeps the points; an empty text lights nothing.
  SetMessageRasteriser(&BlockFont::Fail);
  RenderMessagePixels("other", "Arial", 12, 0xFF);
  EXPECT_EQ(MessagePointX.front(), -50);
  SetMessageRasteriser(&BlockFont::Rasterise);
  RenderMessagePixels("", "Arial", 12, 0xFF);
  EXPECT_EQ(MessagePointCount, 0);
}

TEST_F(Message, AnUnchangedTextIsRasterisedOnce) {
  for (int f = 0; f < 5; ++f) UpdateOnScreenMessage();
  EXPECT_EQ(BlockFont::calls, 1);
  EXPECT_EQ(BlockFont::lastText, "Hello");
  // The print colour: the start hue plus one step, as a wheel colour.
  EXPECT_EQ(BlockFont::lastColour, HueColorFromDegrees(180));  // 180.4 rounds to 180
  EXPECT_DOUBLE_EQ(*MessageOverlay.TextHue, 180 + 5 * 0.4);

  RunMode = 0;  // outside the full-screen run nothing happens
  LockMessage = "Changed";
  UpdateOnScreenMessage();
  EXPECT_EQ(BlockFont::calls, 1);
  RunMode = 1;
  LockMessage = "";  // no message, no countdown
  UpdateOnScreenMessage();
  EXPECT_EQ(BlockFont::calls, 1);
}

TEST_F(Message, TheCountdownStartsAtTheFirstUpdateAndChangesOncePerMinute) {
  LockMessage = "Back soon";
  CMinutes = 2;
  ZeroText = "Gone";
  UpdateOnScreenMessage();
  EXPECT_EQ(BlockFont::lastText, "Back soon 2 minutes");
  g_now += 59000;
  UpdateOnScreenMessage();
  EXPECT_EQ(BlockFont::calls, 1);
  g_now += 1000;
  UpdateOnScreenMessage();
  EXPECT_EQ(BlockFont::lastText, "Back soon 1 minute");
  EXPECT_DOUBLE_EQ(MessageOverlay.MinutesLeft, 1);
  g_now += 60000;
  UpdateOnScreenMessage();
  EXPECT_EQ(BlockFont::lastText, "Gone");
  EXPECT_EQ(BlockFont::calls, 3);
}

TEST_F(Message, ACountdownChangeIsDrawnAfterAHugeHueStep) {
  LockMessage = "Back soon";
  CMinutes = 2;
  FontHInc = std::numeric_limits<int32_t>::max();  // an unbounded hue leaves the Long range in 25 frames
  for (int f = 0; f < 100; ++f) UpdateOnScreenMessage();
  EXPECT_EQ(BlockFont::lastText, "Back soon 2 minutes");
  g_now += 60000;
  UpdateOnScreenMessage();
  EXPECT_EQ(BlockFont::lastText, "Back soon 1 minute");
  EXPECT_EQ(BlockFont::calls, 2);
  EXPECT_EQ(BlockFont::lastColour, HueColorFromDegrees(MessageHueDegrees(*MessageOverlay.TextHue)));
}

TEST_F(Message, ALongTextInALargeFontPlotsNothingOutsideASmallFrame) {
  test::ScopedLinkedKeldra linked;
  // A 100-character text in a 60-point font, about 45 pixels a character
  // and 90 rows, on the smallest frame.
  BlockFont::perChar = 45, BlockFont::height = 90;
  FrameWidth = FramePitch = 16, FrameHeight = 12;
  const int32_t sentinel = 0x00ABCDEF;
  for (int32_t topOffset : {2, -40, 11, 500}) {
    SCOPED_TRACE(topOffset);
    FontTOff = topOffset;
    // The frame, and beyond it rows that no point may reach.
    GlowBuffer.assign(16 * 12 + 16 * 200, sentinel);
    std::fill(GlowBuffer.begin(), GlowBuffer.begin() + 16 * 12, 0);
    RenderMessagePixels(std::string(100, 'M'), "Arial", 60, 0xFF);
    EXPECT_EQ(MessagePointCount, 20000);
    ASSERT_TRUE(PlotMessagePoints(0x0000FF00));
    int inside = 0;
    for (int i = 0; i < 16 * 12; ++i) inside += GlowBuffer[i] == 0x0000FF00;
    for (size_t i = 16 * 12; i < GlowBuffer.size(); ++i) ASSERT_EQ(GlowBuffer[i], sentinel) << i;
    // Exactly the frame pixels that points fall on are lit.
    int expected = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        bool hit = false;
        for (int i = 0; i < MessagePointCount && !hit; ++i)
          hit = MessagePointX[i] == x && FontTOff + MessagePointY[i] == y;
        expected += hit;
      }
    EXPECT_EQ(inside, expected);
  }
}

TEST_F(Message, PlottingFollowsAChangedFrame) {
  test::ScopedLinkedKeldra linked;
  RenderMessagePixels("Hi", "Arial", 12, 0xFF);  // 12 x 10 at column 94
  ASSERT_TRUE(PlotMessagePoints(7));
  EXPECT_EQ(GlowBuffer[2 * 200 + 94], 7);
  // A smaller frame afterwards: the old points are clipped to it.
  FrameWidth = FramePitch = 96, FrameHeight = 5;
  GlowBuffer.assign(96 * 5, 0);
  ASSERT_TRUE(PlotMessagePoints(9));
  int lit = 0;
  for (int32_t p : GlowBuffer) lit += p == 9;
  EXPECT_EQ(lit, 2 * 3);  // columns 94 and 95, rows 2..4
  // Without the library nothing is plotted and the caller is told.
  lib::SetExportResolver([](const char*, const char*) -> lib::AnyFunction { return nullptr; });
  EXPECT_FALSE(PlotMessagePoints(9));
}

}  // namespace
}  // namespace qz
