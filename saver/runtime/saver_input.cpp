/*
 * Decides how key codes, typed characters and mouse movement end the full-screen saver, and where
 * its window goes. Key codes and characters are mapped without state: with the capture keys off
 * every key closes, with them on only Space, D and F are kept for capturing. Mouse moves are
 * judged by MouseMoveExit, whose four fields carry the count, the counting window and the last
 * counted position from one call to the next. The placement only turns the monitor layout into
 * twips.
 */
#include "runtime/saver_input.h"

#include <cmath>
#include <cstdlib>

namespace qz {

namespace {
constexpr int16_t kKeySpace = 32;
constexpr int16_t kKeyD = 68;
constexpr int16_t kKeyF = 70;
// The test is "not more than", so a move of exactly 75 pixels is ignored.
constexpr double kCountedMove = 75.0;      // pixels a move must exceed to count
constexpr int64_t kCountingWindowMs = 10000;
constexpr int32_t kMovesToClose = 4;
}  // namespace

SaverKeyAction SaverKeyDownAction(int16_t keyCode, bool captureKeysEnabled) {
  if (!captureKeysEnabled) return SaverKeyAction::Close;
  switch (keyCode) {
    case kKeySpace: return SaverKeyAction::CopyFrame;
    case kKeyD: return SaverKeyAction::SaveFrameWallpaper;
    case kKeyF: return SaverKeyAction::SaveFrame;
    default: return SaverKeyAction::Close;
  }
}

bool SaverKeyPressCloses(int16_t keyAscii, bool captureKeysEnabled) {
  if (!captureKeysEnabled) return true;
  switch (keyAscii) {
    case ' ':
    case 'd':
    case 'D':
    case 'f':
    case 'F': return false;
    default: return true;
  }
}

bool MouseMoveExit::Check(bool ignoreMouseMoves, float x, float y, int32_t now) {
  if (ignoreMouseMoves) return false;
  const double dx = static_cast<double>(x) - MouseMoveLastX;
  const double dy = static_cast<double>(y) - MouseMoveLastY;
  // From (0, 0), a report at (60, 50) is about 78.1 pixels away and counts; one at (45, 60) is
  // exactly 75 and leaves both the count and the last position unchanged.
  if (std::sqrt(dx * dx + dy * dy) <= kCountedMove) return false;
  MouseMoveCount += 1;
  // The fourth counted move closes the saver whenever it comes.
  if (MouseMoveCount == kMovesToClose) return true;
  MouseMoveLastX = x;
  MouseMoveLastY = y;
  if (MouseMoveStartTick == 0) {
    MouseMoveStartTick = now;
    return false;
  }
  // With the window opened at tick 1000, a counted move at tick 12000 is 11000 ms later, so both
  // the count and the start go back to 0 and the next counted move opens a new window.
  if (std::llabs(static_cast<int64_t>(now) - MouseMoveStartTick) > kCountingWindowMs) {
    MouseMoveStartTick = 0;
    MouseMoveCount = 0;
  }
  return false;
}

SaverPlacement SaverWindowPlacement(int32_t secondaryMonitorCount, int32_t multiMonitorMode, int32_t virtualRight,
                                    int32_t virtualBottom, int32_t twipsPerPixelX, int32_t twipsPerPixelY) {
  SaverPlacement p;
  // The default placement is already maximised, so these cases need no changes.
  if (secondaryMonitorCount == 0 || multiMonitorMode == 2) return p;
  p.maximised = false;
  // Pixels become twips: VirtualRight 3840 at 15 twips per pixel gives a width of 57600. Left and
  // top stay 0.
  p.width = static_cast<float>(static_cast<double>(virtualRight) * twipsPerPixelX);
  p.height = static_cast<float>(static_cast<double>(virtualBottom) * twipsPerPixelY);
  return p;
}

}  // namespace qz
