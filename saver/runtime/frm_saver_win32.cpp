/*
 * Provides the full-screen saver form: a borderless black form the size of the screen. It routes
 * keys, clicks and mouse moves to close or capture actions and runs the theme loop. DisplayEffects
 * hooks the window and reads two Advanced switches into the globals that the input handlers check.
 * It then plays themes until G_bCancel is set. Closing always goes through Unload. Its QueryUnload
 * hands exit_ the steps of leaving (password check, fade-out, cursor, unhook, hand-over), and
 * exit_ runs them or sets cancel.
 */
#include <windows.h>

#include "base/screen_metrics.h"
#include "forms/app.h"
#include "runtime/display_init.h"
#include "runtime/frame_capture_calls.h"
#include "runtime/frame_loop.h"
#include "runtime/globals.h"
#include "runtime/saver_run.h"
#include "runtime/saver_window.h"
#include "runtime/theme_cycler.h"
#include "runtime/window_hooks.h"
#include "settings/registry.h"

namespace qz {

// Read by the key and mouse handlers. Both stay false until DisplayEffects reads them from the
// registry.
bool IgnoreMouseMoves = false;
bool CaptureKeysEnabled = false;

namespace {
// An "Advanced" switch that is on only when its text is exactly "1".
bool SwitchIsOne(const char* name) { return GetZavadString("Advanced", name, "0") == "1"; }
}  // namespace

FrmSaver::FrmSaver() {
  BorderStyle = forms::vbBSNone;
  ControlBox = false;
  MinButton = false;
  MaxButton = false;
  ShowInTaskbar = false;
  // Keys reach the form's handlers wherever the focus is.
  KeyPreview = true;
  SetScaleMode(forms::vbPixels);
  SetBackColor(0x000000);
  DesignClientWidth = static_cast<float>(ScreenWidthPx);
  DesignClientHeight = static_cast<float>(ScreenHeightPx);

  // Frames are drawn on the form itself, so the box stays hidden: it only
  // gives the render surface its size and takes the desktop capture.
  Add(picScreen, nullptr, 0, 0, static_cast<float>(ScreenWidthPx), static_cast<float>(ScreenHeightPx));
  picScreen.SetScaleMode(forms::vbPixels);
  picScreen.BorderStyle = 0;
  picScreen.SetBackColor(0x000000);
  picScreen.SetVisible(false);

  On.KeyDown = [this](int16_t& keyCode, int16_t shift) { Form_KeyDown(keyCode, shift); };
  On.KeyPress = [this](int16_t& keyAscii) { Form_KeyPress(keyAscii); };
  // Any button pressed on the form or on the hidden box closes the saver.
  On.MouseDown = [this](int16_t, int16_t, float, float) { CloseSaver(); };
  On.MouseMove = [this](int16_t button, int16_t shift, float x, float y) { CheckMouseMoveExit(button, shift, x, y); };
  picScreen.On().MouseDown = [this](int, int16_t, int16_t, float, float) { CloseSaver(); };
  picScreen.On().MouseMove = [this](int, int16_t button, int16_t shift, float x, float y) {
    CheckMouseMoveExit(button, shift, x, y);
  };
  On.QueryUnload = [this](int16_t& cancel, int16_t unloadMode) { Form_QueryUnload(cancel, unloadMode); };
}

void FrmSaver::DisplayEffects() {
  SubclassFormWindow(*this, true);
  // The switches are read before the loop starts, so handlers that run inside the loop's message
  // pump already see them.
  IgnoreMouseMoves = SwitchIsOne("Adv_MouseMove");
  CaptureKeysEnabled = SwitchIsOne("Adv_ScreenCapt");
  LoadPropsInitDX();
  while (!G_bCancel) {
    SelectNextTheme();
    RunDidorEffect(false);
  }
}

void FrmSaver::Form_KeyDown(int16_t& keyCode, int16_t /*shift*/) {
  // The saver plays on after a capture.
  switch (SaverKeyDownAction(keyCode, CaptureKeysEnabled)) {
    case SaverKeyAction::CopyFrame:
      // The true argument means the box's container measures in pixels, since this form sets its
      // scale mode to vbPixels.
      if (FrameCapture.copyToClipboard) FrameCapture.copyToClipboard(picScreen, true);
      break;
    case SaverKeyAction::SaveFrameWallpaper:
      if (FrameCapture.saveBitmap) FrameCapture.saveBitmap(picScreen, true, true);
      break;
    case SaverKeyAction::SaveFrame:
      if (FrameCapture.saveBitmap) FrameCapture.saveBitmap(picScreen, true, false);
      break;
    case SaverKeyAction::Close: CloseSaver(); break;
  }
}

void FrmSaver::Form_KeyPress(int16_t& keyAscii) {
  if (SaverKeyPressCloses(keyAscii, CaptureKeysEnabled)) CloseSaver();
}

void FrmSaver::CheckMouseMoveExit(int16_t /*button*/, int16_t /*shift*/, float x, float y) {
  // mouse_ keeps its state between moves. It is given the system tick count narrowed to a signed
  // 32-bit value.
  if (mouse_.Check(IgnoreMouseMoves, x, y, static_cast<int32_t>(GetTickCount()))) CloseSaver();
}

// Closing only unloads. Whether the saver really ends is decided in Form_QueryUnload, which may
// set cancel.
void FrmSaver::CloseSaver() { Unload(); }

void FrmSaver::Form_QueryUnload(int16_t& cancel, int16_t /*unloadMode*/) {
  // The steps are handed over as calls, not run here: exit_ chooses which of them run and whether
  // the unload is cancelled.
  SaverExitSteps steps;
  steps.verifyPassword = [this] { return VerifySaverPassword(*this); };
  steps.fadeOut = [] { FadeOutDisplay(16, 5); };
  steps.restoreCursor = [] { RestoreCursor(); };
  steps.unhookWindow = [this] { SubclassFormWindow(*this, false); };
  steps.handOver = [] { HandOverToNextSaver(forms::App::Path()); };
  exit_.QueryUnload(cancel, steps);
}

}  // namespace qz
