/*
 * Provides the form for the Display Properties preview: a borderless 160x120 form whose picture
 * box is moved into the host window named by PreviewParentHwnd and animated there. Loading does
 * all the work. It subclasses the form and the box, fits the box to the host and reparents it,
 * plays themes until G_bCancel is set, and then ends the program. Unloading undoes both window
 * hooks.
 */
#include <windows.h>

#include "runtime/display_init.h"
#include "runtime/form_targets.h"
#include "runtime/frame_loop.h"
#include "runtime/globals.h"
#include "runtime/launch.h"
#include "runtime/preview_host.h"
#include "runtime/render_surface.h"
#include "runtime/saver_run.h"
#include "runtime/startup.h"
#include "runtime/theme_cycler.h"
#include "runtime/window_hooks.h"

namespace qz {

namespace {
HWND HostWindow() { return reinterpret_cast<HWND>(static_cast<INT_PTR>(PreviewParentHwnd)); }
}  // namespace

FrmPreview::FrmPreview() {
  BorderStyle = forms::vbBSNone;
  ControlBox = false;
  ShowInTaskbar = false;
  SetScaleMode(forms::vbPixels);
  DesignClientWidth = 160;
  DesignClientHeight = 120;
  Add(picPreview, nullptr, 0, 0, 160, 120);
  picPreview.SetScaleMode(forms::vbPixels);
  picPreview.BorderStyle = 0;
  picPreview.SetBackColor(0x000000);
  On.Load = [this] { Form_Load(); };
  On.Unload = [this](int16_t&) { Form_Unload(); };
}

void FrmPreview::Form_Load() {
  SetCaption(PreviewWindowCaption());
  SubclassFormWindow(*this, true);
  PreviewFormHwnd = hWnd();
  PreviewBoxHwnd = picPreview.hWnd();
  // The box's old window procedure is kept so Form_Unload can put it back, which it does only
  // while the box still exists.
  PreviewBoxOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(PreviewBoxHwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PreviewWndProc)));
  FitPreviewToParent(picPreview);
  SetParent(PreviewBoxHwnd, HostWindow());
  RunPreviewLoop(picPreview);
  EndProgram();
}

void FrmPreview::Form_Unload() {
  SubclassFormWindow(*this, false);
  if (PreviewBoxOldProc != nullptr && IsWindow(PreviewBoxHwnd))
    SetWindowLongPtrA(PreviewBoxHwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PreviewBoxOldProc));
}

void FitPreviewToParent(forms::PictureBox& box) {
  RECT r{0, 0, 0, 0};
  // If GetWindowRect fails, the rectangle stays zero and the box is sized to 1 x 1 by the +1
  // below.
  if (!GetWindowRect(HostWindow(), &r)) r = RECT{0, 0, 0, 0};
  box.Move(0, 0, static_cast<float>(r.right - r.left + 1), static_cast<float>(r.bottom - r.top + 1));
}

void RunPreviewLoop(forms::PictureBox& box) {
  // G_bCancel is cleared before the loop, so a stop left over from earlier cannot end this preview
  // at once.
  G_bCancel = 0;
  PictureBoxTarget target(box);
  InitRenderSurface(target, true, 1.0f);
  LoadPropsInitDX();
  while (!G_bCancel) {
    SelectNextTheme();
    RunDidorEffect(false);
  }
  RestoreCursor();
}

void RunPreviewHost() {
  FrmPreview frmPreview;
  frmPreview.Load();
}

}  // namespace qz
