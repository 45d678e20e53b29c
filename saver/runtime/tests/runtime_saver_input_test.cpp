// The rules by which the user ends the full-screen saver: the capture keys,
// the typed characters, the mouse-move count with its ten-second window, and
// where the saver window goes on one or several monitors.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/saver_input.h"

namespace qz {
namespace {

TEST(SaverKeys, KeyDownActions) {
  struct Case {
    int16_t key;
    bool capture;
    SaverKeyAction action;
  };
  const Case cases[] = {
      {32, true, SaverKeyAction::CopyFrame},
      {68, true, SaverKeyAction::SaveFrameWallpaper},
      {70, true, SaverKeyAction::SaveFrame},
      {16, true, SaverKeyAction::Close},   // Shift alone
      {17, true, SaverKeyAction::Close},   // Ctrl alone
      {100, true, SaverKeyAction::Close},  // number pad 4
      {102, true, SaverKeyAction::Close},  // number pad 6
      {65, true, SaverKeyAction::Close},
      {27, true, SaverKeyAction::Close},
      {32, false, SaverKeyAction::Close},
      {68, false, SaverKeyAction::Close},
      {70, false, SaverKeyAction::Close},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SaverKeyDownAction(c.key, c.capture), c.action) << c.key << " capture " << c.capture;
}

TEST(SaverKeys, TypedCharacters) {
  for (char ch : {' ', 'd', 'D', 'f', 'F'}) {
    EXPECT_FALSE(SaverKeyPressCloses(ch, true)) << ch;
    EXPECT_TRUE(SaverKeyPressCloses(ch, false)) << ch;
  }
  for (char ch : {'a', 'e', 'g', '4', '6', '\r', '\x1b'}) EXPECT_TRUE(SaverKeyPressCloses(ch, true)) << int(ch);
}

// A run of reported positions: (x, y, tick) and whether that report ends
// the saver.
struct Move {
  float x, y;
  int32_t tick;
  bool closes;
};

void Play(const std::vector<Move>& moves, bool ignore = false) {
  MouseMoveExit m;
  for (size_t i = 0; i < moves.size(); ++i)
    EXPECT_EQ(m.Check(ignore, moves[i].x, moves[i].y, moves[i].tick), moves[i].closes) << "move " << i;
}

TEST(SaverMouse, FourMovesOfEightyPixelsWithinTenSecondsClose) {
  Play({{80, 0, 1000, false}, {160, 0, 1100, false}, {240, 0, 1200, false}, {320, 0, 1300, true}});
  // The window is measured from the first counted move: 9999 ms later still counts.
  Play({{80, 0, 1000, false}, {160, 0, 6000, false}, {240, 0, 10999, false}, {320, 0, 50000, true}});
}

TEST(SaverMouse, SeventyPixelMovesAroundOnePlaceNeverClose) {
  std::vector<Move> jiggle;
  for (int i = 0; i < 40; ++i) jiggle.push_back({i % 2 ? 0.0f : 70.0f, i % 4 < 2 ? 0.0f : 20.0f, 1000 + i, false});
  Play(jiggle);
  // Small moves are not remembered: two of 70 in one direction make a
  // counted move of 140 from where counting stands.
  Play({{70, 0, 1000, false}, {140, 0, 1100, false}, {210, 0, 1200, false}});
}

TEST(SaverMouse, ExactlySeventyFiveIsSmall) {
  Play({{75, 0, 1, false}, {0, 75, 2, false}, {45, 60, 3, false}});  // each 75 from (0, 0)
  Play({{76, 0, 1, false}, {152, 0, 2, false}, {228, 0, 3, false}, {304, 0, 4, true}});
}

TEST(SaverMouse, AnExpiredWindowStartsCountingAfresh) {
  // One move, 11 s, a second: the second finds the window expired and is
  // not counted, so four more large moves are needed.
  Play({{80, 0, 1000, false},
        {160, 0, 12000, false},
        {240, 0, 12100, false},
        {320, 0, 12200, false},
        {400, 0, 12300, false},
        {480, 0, 12400, true}});
  // Three quick moves, 11 s, a fourth: the fourth is not timed and closes.
  Play({{80, 0, 1000, false}, {160, 0, 1100, false}, {240, 0, 1200, false}, {320, 0, 12200, true}});
}

TEST(SaverMouse, TheFirstReportCountsFromTheOrigin) {
  // A pointer resting at (500, 400) counts once it reports a move.
  MouseMoveExit m;
  EXPECT_FALSE(m.Check(false, 500, 400, 10));
  EXPECT_EQ(m.MouseMoveCount, 1);
  EXPECT_EQ(m.MouseMoveStartTick, 10);
  EXPECT_FALSE(m.Check(false, 500, 400, 20));  // resting there: nothing new
  EXPECT_EQ(m.MouseMoveCount, 1);
}

TEST(SaverMouse, IgnoredMovesNeverCountOrClose) {
  std::vector<Move> far;
  for (int i = 1; i <= 10; ++i) far.push_back({100.0f * i, 0, 1000 + i, false});
  Play(far, true);
}

TEST(SaverMouse, AfterTheFourthTheCountGoesOnUntilTheWindowExpires) {
  // A refused close leaves the count at 4; later counted moves do not close
  // until one after the window has reset it.
  MouseMoveExit m;
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(m.Check(false, 80.0f * i, 0, 1000));
  EXPECT_TRUE(m.Check(false, 320, 0, 1000));
  EXPECT_FALSE(m.Check(false, 400, 0, 2000));  // 5
  EXPECT_FALSE(m.Check(false, 480, 0, 3000));  // 6
  EXPECT_FALSE(m.Check(false, 560, 0, 20000));  // 7, window expired: reset
  EXPECT_EQ(m.MouseMoveCount, 0);
  EXPECT_FALSE(m.Check(false, 640, 0, 20100));
  EXPECT_FALSE(m.Check(false, 720, 0, 20200));
  EXPECT_FALSE(m.Check(false, 800, 0, 20300));
  EXPECT_TRUE(m.Check(false, 880, 0, 20400));
}

TEST(SaverPlacementTable, OneWindowMaximisedOrSpanningTheMonitors) {
  struct Case {
    int32_t secondary, mode, right, bottom;
    bool maximised;
    float width, height;  // twips at 15 per pixel
  };
  const Case cases[] = {
      {0, 0, 1920, 1080, true, 0, 0},   // one monitor
      {0, 1, 1920, 1080, true, 0, 0},
      {0, 2, 1920, 1080, true, 0, 0},
      {1, 0, 3200, 1080, false, 3200 * 15.0f, 1080 * 15.0f},  // a 1280 x 1024 monitor right of 1920 x 1080
      {1, 1, 3200, 1080, false, 3200 * 15.0f, 1080 * 15.0f},
      {1, 2, 3200, 1080, true, 0, 0},   // primary only
      {2, 3, 3200, 2104, false, 3200 * 15.0f, 2104 * 15.0f},
      {1, 0, 1920, 1080, false, 1920 * 15.0f, 1080 * 15.0f},  // a monitor left of the primary adds nothing
  };
  for (const Case& c : cases) {
    const SaverPlacement p = SaverWindowPlacement(c.secondary, c.mode, c.right, c.bottom, 15, 15);
    EXPECT_EQ(p.maximised, c.maximised) << c.secondary << " " << c.mode;
    EXPECT_EQ(p.left, 0.0f);
    EXPECT_EQ(p.top, 0.0f);
    EXPECT_EQ(p.width, c.width) << c.secondary << " " << c.mode;
    EXPECT_EQ(p.height, c.height) << c.secondary << " " << c.mode;
  }
}

}  // namespace
}  // namespace qz
