// The full-screen saver's capture keys (Space, D and F) hand the frame to
// the frame capture of the video layer, which the runtime cannot reach: the
// program installs the two calls at start-up, and the saver window calls
// them with its picture box (its container measures in pixels).
#pragma once

namespace qz {

namespace forms {
class PictureBox;
}

struct FrameCaptureCalls {
  // CopyFrameToClipboard(box, containerInPixels).
  void (*copyToClipboard)(forms::PictureBox& box, bool containerInPixels) = nullptr;
  // SaveCaptureBitmap(box, containerInPixels, setWallpaper).
  void (*saveBitmap)(forms::PictureBox& box, bool containerInPixels, bool setWallpaper) = nullptr;
};

// Empty until the program installs them (a key then captures nothing).
extern FrameCaptureCalls FrameCapture;

}  // namespace qz
