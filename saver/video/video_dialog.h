// The video-recording dialog frmVideo and the frame capture, owned by the
// video layer; opened from the settings dialog, which hands the dialog what
// it needs of it (the video layer never reaches into the dialogs).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "forms/forms.h"

namespace qz::video {

// What the video dialog uses of the settings dialog it is opened from.
struct SettingsDialogLink {
  // The owner of the modal dialog.
  forms::Form* owner = nullptr;
  // RunEffectFromPropsForm: plays the settings dialog's current values into
  // the prepared render surface until G_bCancel is set. Without it a single
  // recording plays the stored settings.
  std::function<void()> runEffectFromPropsForm;
  // CalcThemeFramesFromForm: the frames one theme lasts with the settings
  // dialog's current values; false when they give no number. Without it
  // "Calc Frames" counts with the stored settings.
  std::function<bool(int32_t& frames)> calcThemeFramesFromForm;
  // The settings dialog's trail field (txtBlendMult), read by the
  // render-surface set-up of the recording.
  const forms::TextBox* trailField = nullptr;
};

// Shows the video dialog modally and returns when it is closed.
void ShowVideoDialog(const SettingsDialogLink& link = {});

// Draws the current frame into the picture box (sized to the frame, in
// pixels when containerInPixels, else in twips) and puts its picture on the
// clipboard.
void CopyFrameToClipboard(forms::PictureBox& box, bool containerInPixels);

// CopyFrameToClipboard, then the picture saved as the next file of the
// bitmap ring; with setWallpaper that file also becomes the desktop
// wallpaper (once it was saved and is there). Each save replaces the file
// only once it is complete: a failed one leaves the earlier file as it was.
void SaveCaptureBitmap(forms::PictureBox& box, bool containerInPixels, bool setWallpaper);

// Tests: what writes the box's picture into a file (the box's SavePicture;
// nullptr restores it), so that a failing write can be played.
using CaptureFileWriter = bool (*)(forms::PictureBox& box, const std::string& path);
void SetCaptureFileWriterForTests(CaptureFileWriter writer);

}  // namespace qz::video
