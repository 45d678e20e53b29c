// Frame capture: the frame the animation last rendered, handed to the user
// on the clipboard, as the next file of a numbered ring of bitmaps, and as
// the desktop wallpaper. The pure rules are here; the Windows side draws the
// frame into the caller's picture box (capture_win32.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz::video {

// What the capture keeps between calls for the life of the process: the
// pass count of the last capture (0 before the first) and the frame size
// it was made at.
struct CapturePassState {
  int32_t passCount = 0;
  int32_t width = 0;
  int32_t height = 0;
};
extern CapturePassState CapturePasses;

// The passes of the next capture: 2 for the first capture and after the
// frame size changed, else 1.
int32_t NextCapturePassCount(const CapturePassState& last, int32_t frameWidth, int32_t frameHeight);

// The window colour (0x00BBGGRR) a frame pixel (0x00RRGGBB) is drawn in:
// red and blue exchanged, then AND (filterMode 1) or XOR (2) with the
// window-order mask.
int32_t CaptureWindowColour(int32_t pixel, int32_t filterMode, int32_t windowMask);

// The current frame (GlowBuffer, FrameWidth x FrameHeight, FramePitch per
// row, the colour filter applied) as the 32-bit pixels of a top-down
// device-independent bitmap (0x00RRGGBB, the window colour of every pixel).
// False (out emptied) when the buffer does not hold the frame.
bool CaptureFramePixels(std::vector<uint32_t>& out);

// "QORV_Zavad": the product name with its blanks as "_", the stem of every
// file the program names after itself.
std::string ProductFileStem();

// The ring's file at a 0-based position: "QORV_Zavad_ScreenCapture_",
// position + 1, ".bmp".
std::string CaptureFileName(int64_t position);

// The ring position after index: (index + 1) Mod Max(1, ringSize), the
// remainder keeping the dividend's sign.
int32_t NextCaptureIndex(int32_t index, int32_t ringSize);

// folder, a "\" unless it already ends with one, and name.
std::string JoinFolder(const std::string& folder, const std::string& name);

}  // namespace qz::video
