// The video-recording dialog frmVideo and the frame capture, owned by the
// video layer; opened from the settings dialog.
#pragma once

#include "forms/canvas.h"

namespace qz::video {

// Shows the video dialog modally over the settings dialog, which it records
// from. Until it is built a stand-in (stub_video_dialog_win32.cpp) shows
// nothing.
void ShowVideoDialog();

// The current frame onto the clipboard, through the picture box `box`
// (sized in pixels when containerInPixels, else in twips).
void CopyFrameToClipboard(forms::PictureBox& box, bool containerInPixels);
// The current frame into the next file of the bitmap ring (and onto the
// clipboard); with setWallpaper also made the desktop wallpaper.
void SaveCaptureBitmap(forms::PictureBox& box, bool containerInPixels, bool setWallpaper);

}  // namespace qz::video
