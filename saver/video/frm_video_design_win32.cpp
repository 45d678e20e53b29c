// The design of the video dialog: every control at its place (twips,
// relative to its container), captions, initial states and help contexts;
// the handlers are hooked up here and written in frm_video_win32.cpp and
// avi_recorder_win32.cpp.
#include "video/frm_video.h"

namespace qz::video {

using namespace qz::forms;

namespace {
constexpr int16_t kMaxFramesDigits = 6;
constexpr int16_t kMaxSizeDigits = 4;
constexpr int16_t kMaxBlackDigits = 3;
}  // namespace

frmVideo::frmVideo(const SettingsDialogLink& link) : link_(link), target_(picPreview, link.trailField) {
  BorderStyle = vbFixedSingle;
  MinButton = false;
  MaxButton = false;
  ShowInTaskbar = false;
  DesignClientWidth = 6435;
  DesignClientHeight = 6195;

  // ---- The terms ----
  Add(fraVideoEULA, nullptr, 0, 6180, 6315, 1275);
  fraVideoEULA.SetCaption("QORV Video Creation EULA");
  txtEULA.MultiLine = true;
  txtEULA.ScrollBars = 2;
  Add(txtEULA, &fraVideoEULA, 120, 240, 6075, 555);
  txtEULA.SetText("EULA...");
  txtEULA.SetLocked(true);
  Add(chkAgree, &fraVideoEULA, 120, 885, 1875, 255);
  chkAgree.SetCaption("I Agree to the EULA");
  Add(cmdAgree, &fraVideoEULA, 2040, 855, 2415, 315);
  cmdAgree.SetCaption("Show Video Options...");
  cmdAgree.SetEnabled(false);

  Add(cmdClose, nullptr, 5520, 150, 840, 315);
  cmdClose.SetCaption("Close");
  cmdClose.SetCancel(true);

  // ---- The recording settings ----
  Add(fraProps, nullptr, 60, 60, 6315, 2220);
  fraProps.SetCaption("Video Capture Properties");
  Add(cboCapture, &fraProps, 120, 240, 2250, 315);
  Add(txtFrames, &fraProps, 2460, 240, 900, 315);
  txtFrames.SetText("99");
  txtFrames.SetMaxLength(kMaxFramesDigits);
  Add(lblFPS, &fraProps, 120, 660, 1740, 240);
  lblFPS.SetCaption("Frames per Second:");
  Add(cboFPS, &fraProps, 1680, 600, 690, 315);
  Add(lblWidth, &fraProps, 120, 1020, 1740, 240);
  lblWidth.SetCaption("Frame Width, Height:");
  Add(txtWidth, &fraProps, 1680, 960, 690, 315);
  txtWidth.SetText("360");
  txtWidth.SetMaxLength(kMaxSizeDigits);
  Add(txtHeight, &fraProps, 2400, 960, 660, 315);
  txtHeight.SetText("240");
  txtHeight.SetMaxLength(kMaxSizeDigits);
  Add(lblBlackFrames, &fraProps, 2460, 570, 1215, 420);
  lblBlackFrames.SetCaption("Black Frames Begin, End:");
  for (int i = 0; i < 2; ++i) {
    TextBox& b = Add(txtBlackFrames, i, &fraProps, i == 0 ? 3660 : 4260, 600, 600, 315);
    b.SetMaxLength(kMaxBlackDigits);
  }
  Add(chkCycleThemes, &fraProps, 3120, 930, 960, 420);
  chkCycleThemes.SetCaption("Cycle Themes");
  Add(cmdCalcFrames, &fraProps, 4080, 930, 795, 450);
  cmdCalcFrames.SetCaption("Calc Frames");
  cmdCalcFrames.SetVisible(false);
  Add(lblTotalFrames, &fraProps, 3420, 300, 2400, 240);
  lblTotalFrames.SetCaption("Total Frames:");
  Add(cmdSelectFile, &fraProps, 120, 1440, 1455, 675);
  cmdSelectFile.SetCaption("Select Directory Set Video File...");
  Add(cmdRestoreDefaults, &fraProps, 3840, 1440, 2340, 675);
  cmdRestoreDefaults.SetCaption("Restore Defaults");
  for (TextBox* b : {&txtVideoDir, &txtVideoFile}) {
    Add(*b, &fraProps, 1620, b == &txtVideoDir ? 1440 : 1800, 4575, 315);
    b->SetLocked(true);
    b->SetBackColor(vbButtonFace);
    b->SetTabStop(false);
  }

  // ---- The preview and the record button ----
  Add(fraPreview, nullptr, 0, 2280, 6315, 3870);
  fraPreview.HelpContextID = 635;
  // A little wider than designed, so that the caption's first line holds
  // "Select Video Compression /" in the dialog font.
  Add(cmdDispPreview, &fraPreview, 120, 0, 2460, 510);
  cmdDispPreview.SetCaption("Select Video Compression / Begin Video Recording");
  cmdDispPreview.ToolTipText = "Display effects in the Preview window for the current properties";
  cmdDispPreview.HelpContextID = 635;
  Add(lblFrameStatus, &fraPreview, 2700, 30, 3300, 480);
  lblFrameStatus.SetCaption("Frame Count / Est Time (00:00)");
  Add(cmdHelp, nullptr, 5520, 540, 840, 315);
  cmdHelp.SetCaption("Help");
  Add(cmdEULA, nullptr, 5520, 1065, 840, 315);
  cmdEULA.SetCaption("EULA...");
  // One frame pixel is one screen pixel: no border around the picture.
  picPreview.BorderStyle = 0;
  Add(picPreview, &fraPreview, 120, 510, 6075, 3300);
  picPreview.SetScaleMode(vbPixels);
  picPreview.SetBackColor(0);
  picPreview.HelpContextID = 635;

  HookHandlers();
}

}  // namespace qz::video
