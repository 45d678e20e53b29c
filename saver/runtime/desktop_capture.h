// The desktop picture of the full-screen run, for the desktop blend: taken
// once, before the saver window is shown, straight into memory at the size
// the frame will have, and darkened frame by frame while the opening fade
// runs.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/frame_surface.h"

namespace qz {

// The desktop: 24-bit pixels (bytes B, G, R), bottom row first, rows of
// exactly 3 x width bytes. Never changes during the run.
extern std::vector<uint8_t> DesktopOriginal24;
// The darkened working copy, same size.
extern std::vector<uint8_t> DesktopCopy24;
// Bytes of both (0 until a capture succeeded).
extern int32_t DesktopByteCount;

// Whether the picture fits the current frame: 3 x FrameWidth x FrameHeight
// bytes in both arrays. The blend uses the desktop only then.
bool DesktopMatchesFrame();

// Keeps bytes as the desktop picture and makes a zeroed working copy.
void StoreDesktopPicture(std::vector<uint8_t> bytes);

// The desktop intensity of a full-screen frame from the blend settings
// (0..255 darkening of the desktop copy; 0 no desktop): with no fade
// Fix(percent x 2.56); with a fade of `frames` frames fadeFrame counts
// 1, 2, ... frames + 1 and the intensity eases on a half cosine from near
// 255 down to percent x 2.56. 0 when both settings are 0.
int32_t DesktopIntensityStep(int32_t percent, int32_t frames, int32_t& fadeFrame);

// Copies the primary screen, stretched to width x height, into a 24-bit
// bottom-up picture of rows of 3 x width bytes (width a multiple of 4).
// False when it could not be taken. The platform's capture unless a test
// installed another.
using DesktopCapturer = bool (*)(int32_t width, int32_t height, std::vector<uint8_t>& bytes);
void SetDesktopCapturer(DesktopCapturer capturer);  // nullptr: the platform's

// Takes the desktop picture for the full-screen run: box (the saver
// window's picScreen) is sized to the full-screen frame size, and the screen
// is copied, stretched to that size, into DesktopOriginal24 (and a zeroed
// DesktopCopy24). Nothing is written to disk. A failed capture leaves both
// arrays empty.
void CaptureDesktopToBuffer(RenderTarget& box);

}  // namespace qz
