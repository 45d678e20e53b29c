// The settings dialog's preview: the current fields played in picPreview,
// scene after scene, while the dialog is locked; stopped by its button (or
// Esc), or by closing the dialog.
#include <windows.h>

#include <functional>
#include <utility>

#include "base/vb.h"
#include "dialogs/props_dialog.h"
#include "dialogs/props_pictures.h"
#include "dialogs/props_preview.h"
#include "dialogs/props_working_copy.h"
#include "runtime/animation_loop.h"
#include "runtime/colour_filters.h"
#include "runtime/display_init.h"
#include "runtime/form_targets.h"
#include "runtime/frame_loop.h"
#include "runtime/globals.h"
#include "runtime/hue_cone.h"
#include "runtime/render_surface.h"
#include "settings/registry.h"

namespace qz::dialogs {

namespace {

constexpr const char* kPreviewCaption = "Preview";
constexpr const char* kStopPreviewCaption = "Stop Preview";

template <class T>
bool IsElementOf(forms::ControlArray<T>& array, const forms::Control* c) {
  for (int i : array.Indexes())
    if (&array(i) == c) return true;
  return false;
}

// The capture buttons are offered only when the advanced option is exactly "1".
bool CaptureOffered() { return GetZavadString("Advanced", "Adv_ScreenCapt", "0") == "1"; }

}  // namespace

bool PropsPreviewRunning(const frmProps& f) { return f.cmdDispPreview.Caption() == kStopPreviewCaption; }

void LockFormControls(frmProps& f, bool lock, const forms::Control* keep) {
  // The dialog is drawn once afterwards, not once per control: the preview
  // starts without the wait.
  HWND form = f.hWnd();
  if (form) SendMessageA(form, WM_SETREDRAW, FALSE, 0);
  for (forms::Control* c : f.Controls()) {
    if (c->Type() == forms::ControlType::Line) continue;
    // The frames stay enabled so that their contents keep their look.
    c->SetEnabled(c->Type() == forms::ControlType::Frame || !lock || IsElementOf(f.cmdCaptureImage, c) || c == keep);
  }
  // The menu bar greys out; its items are left as they are.
  for (forms::Menu* menu : {&f.mnuFile, &f.mnuEdit, &f.mnuHelp}) menu->SetEnabled(!lock);
  if (form) {
    SendMessageA(form, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    // The bar was switched while the window did not draw: draw it anew.
    DrawMenuBar(form);
  }
}

void RunEffectFromPropsForm(frmProps& f) {
  const PropsWorkingCopy copy(f);
  LoadEffectFromDialog(copy);
  // The filter of the chosen preset with the mask of the three boxes.
  FieldTexts mask = ClampedFilterMask(copy);
  SetFilterEffect(f.cboFilterEffect.ListIndex(), kMaskFromFields, &mask);
  LoadHueConeProps(ClampedHueFields(copy));
  RunDidorEffect(true);
}

namespace {

// The preview's loop: a preview never plays inside another.
AnimationLoop& PreviewLoop() {
  static AnimationLoop loop;
  return loop;
}

// The windows opened over the dialog that run an animation of their own
// (the video dialog, the About box): one at a time, each opened once the
// last one has returned. A closed window's loop can still be returning
// (the video dialog closed while it records): one opened inside it would
// play until it closes, and the stopped loop behind it after that.
AnimationLoop& OpenedWindowLoop() {
  static AnimationLoop loop;
  return loop;
}

// One preview run. A start that waited for the last run to return plays
// nothing when the dialog was stopped or closed meanwhile.
void PlayPropsPreview(frmProps& f) {
  if (!f.Loaded() || !PropsPreviewRunning(f)) return;
  G_bCancel = vb::kFalse;
  // Frames go into the box's own window at its current inner size.
  PictureBoxTarget target(f.picPreview, &f.txtBlendMult);
  InitRenderSurface(target, false, 1.0f);
  LoadPropsInitDX();
  EffectFPC = 0;
  RunEffectFromPropsForm(f);
}

}  // namespace

void TogglePropsPreview(frmProps& f, bool start) {
  // A window opened over the dialog is opening, open or still returning (a
  // modal one disables the dialog): a preview started now would play behind
  // it, out of reach of its Stop button, and hold the dialog locked after
  // it has closed.
  if (start && (OpenedWindowLoop().Running() || (f.hWnd() && !IsWindowEnabled(f.hWnd())))) return;
  // A start while the last preview is still returning from its loop leaves
  // the stop flag set for that loop; the new one plays once it has returned.
  if (!start || !PreviewLoop().Running()) G_bCancel = vb::kFalse;
  LockFormControls(f, start, &f.cmdDispPreview);
  f.cmdDispPreview.SetCaption(start ? kStopPreviewCaption : kPreviewCaption);
  // While the preview plays Esc presses the stop button, otherwise Cancel.
  f.cmdDispPreview.SetCancel(start);
  f.cmdDismiss.SetCancel(!start);
  f.cmdVideo.SetVisible(!start);
  const bool offerCapture = start && CaptureOffered();
  for (int i : f.cmdCaptureImage.Indexes()) {
    f.cmdCaptureImage(i).SetVisible(offerCapture);
    f.cmdCaptureImage(i).SetEnabled(true);
  }
  if (start) {
    PreviewLoop().Start([&f] { PlayPropsPreview(f); });
    // Nothing more here: the stop call unlocks the dialog, and after a close
    // the dialog is gone.
    return;
  }
  // Normally inside the running start call's message pump: the loop ends at
  // its next test, after this returns. The enable rules the unlock
  // overrode apply again.
  G_bCancel = vb::kTrue;
  EnableCycleControls(f, f.chkCycleProps.Value() == forms::vbChecked);
  RefreshHuePanel(f);
  EnableThemePropertyControls(f);
  SelectExtrasFrame(f);
}

void OpenOverPropsDialog(frmProps& f, std::function<void()> open) {
  // The dialog is locked while a preview plays or waits to play: no window
  // opens over it.
  if (PropsPreviewRunning(f)) return;
  // A start that waited tests whether the dialog was closed or a preview
  // started meanwhile.
  auto openInTurn = [&f, open = std::move(open)] {
    OpenedWindowLoop().Start([&f, open] {
      if (f.Loaded() && !PropsPreviewRunning(f)) open();
    });
  };
  if (!PreviewLoop().Running()) {
    openInTurn();
    return;
  }
  // Inside the stopped loop's pump: a window opened here would run inside
  // that loop, which plays on once the window clears the stop flag.
  PreviewLoop().Start(std::move(openInTurn));
}

void AddPreviewHandlers(frmProps& f) {
  f.cmdDispPreview.On().Click = [&f](int) { TogglePropsPreview(f, f.cmdDispPreview.Caption() == kPreviewCaption); };
}

}  // namespace qz::dialogs
