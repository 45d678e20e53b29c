// The rules by which the user ends the full-screen saver: a key, a click, or
// a clear movement of the mouse; with the capture keys on, Space, D and F
// save the current frame instead of ending it. Pure rules: the saver window
// (saver_window.h) feeds them its events and acts on the answers.
#pragma once

#include <cstdint>

namespace qz {

// What the saver does with a key that went down.
enum class SaverKeyAction {
  CopyFrame,            // Space: the frame to the clipboard
  SaveFrameWallpaper,   // D: the next bitmap of the capture ring, made the wallpaper
  SaveFrame,            // F: the next bitmap of the capture ring
  Close,                // any other key, or any key without the capture keys
};

// The action of a key code (modifier keys included).
SaverKeyAction SaverKeyDownAction(int16_t keyCode, bool captureKeysEnabled);

// Whether a typed character ends the saver: every one, except Space, "d",
// "D", "f" and "F" while the capture keys are on.
bool SaverKeyPressCloses(int16_t keyAscii, bool captureKeysEnabled);

// The mouse-move state of the saver window (it starts at 0 when the window
// is loaded and lives as long as the window).
struct MouseMoveExit {
  int32_t MouseMoveCount = 0;
  int32_t MouseMoveStartTick = 0;  // 0: no counting window open
  float MouseMoveLastX = 0;
  float MouseMoveLastY = 0;

  // One reported pointer position (pixels, relative to the reporting
  // window) at tick `now`. True when this move ends the saver: the fourth
  // move of more than 75 pixels, each measured from the last counted
  // position (the first from (0, 0)), the second and third within 10000 ms
  // of the first. Small moves are neither counted nor remembered; a counted
  // move that finds the window expired starts counting afresh.
  bool Check(bool ignoreMouseMoves, float x, float y, int32_t now);
};

// Where the saver window goes: maximised on the primary monitor, or one
// normal window from the virtual screen's origin to the largest right and
// bottom edge of all monitors (outer size in twips).
struct SaverPlacement {
  bool maximised = true;
  float left = 0, top = 0, width = 0, height = 0;  // twips, when not maximised
};

// The placement for the monitor layout: spanning when there are secondary
// monitors and the multi-monitor mode is not 2 (primary only).
SaverPlacement SaverWindowPlacement(int32_t secondaryMonitorCount, int32_t multiMonitorMode, int32_t virtualRight,
                                    int32_t virtualBottom, int32_t twipsPerPixelX, int32_t twipsPerPixelY);

}  // namespace qz
