// The full-screen saver run ("/S" and the default road): the saver window
// over the screen, the play loop, and the end of the program.
#include <windows.h>

#include "base/screen_metrics.h"
#include "runtime/blend_present.h"
#include "runtime/desktop_capture.h"
#include "runtime/display_init.h"
#include "runtime/form_targets.h"
#include "runtime/globals.h"
#include "runtime/launch.h"
#include "runtime/perf_stats.h"
#include "runtime/render_surface.h"
#include "runtime/saver_exit.h"
#include "runtime/saver_run.h"
#include "runtime/saver_window.h"
#include "runtime/startup.h"
#include "settings/registry.h"

namespace qz {

namespace {

constexpr UINT kSpiScreenSaverRunning = 97;  // SPI_SCREENSAVERRUNNING (SPI_SETSCREENSAVERRUNNING)
constexpr UINT kTopmostFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW;  // 0x53

using VerifyScreenSavePwdFn = BOOL(WINAPI*)(HWND);

// password.cpl offers the dialog only on Windows 9x, so it is looked up
// when needed.
bool SystemPasswordDialog(HWND owner, int32_t& result) {
  HMODULE cpl = LoadLibraryA("password.cpl");
  if (!cpl) return false;
  auto verify = reinterpret_cast<VerifyScreenSavePwdFn>(
      reinterpret_cast<void*>(GetProcAddress(cpl, "VerifyScreenSavePwd")));
  if (!verify) return false;
  result = static_cast<int32_t>(verify(owner));
  return true;
}

void ExitNow() { ExitProcess(0); }

SaverPasswordService g_password = &SystemPasswordDialog;
ProgramEnd g_end = &ExitNow;

// The desktop blend needs the desktop as the user left it.
bool DesktopBlendStored() {
  return GetZavadLong("DirectX", "DX_DesktopPercent", 0) >= 1 || GetZavadLong("DirectX", "DX_DesktopFrames", 0) >= 1;
}

void PlaceSaverWindow(FrmSaver& form) {
  const SaverPlacement p = SaverWindowPlacement(SecondaryMonitorCount, MultiMonitorMode, VirtualRight, VirtualBottom,
                                                TwipsPerPixelX, TwipsPerPixelY);
  if (p.maximised) {
    form.SetWindowState(forms::vbMaximized);
    return;
  }
  form.SetWindowState(forms::vbNormal);
  form.Move(p.left, p.top, p.width, p.height);
}

}  // namespace

void SetSaverPasswordService(SaverPasswordService service) {
  g_password = service ? service : &SystemPasswordDialog;
}

void SetProgramEnd(ProgramEnd end) { g_end = end ? end : &ExitNow; }

void EndProgram() { g_end(); }

void SetScreenSaverRunning(bool running) {
  if (OsPlatformId != 1 || !IsSaverPasswordEnabled()) return;
  UINT scratch = 0;
  SystemParametersInfoA(kSpiScreenSaverRunning, running ? static_cast<UINT>(-1) : 0u, &scratch, 0);
}

void MakeWindowTopmost(forms::Form& form) {
  if (OsPlatformId != 1 && OsPlatformId != 2) return;
  SetWindowPos(form.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, kTopmostFlags);
}

bool VerifySaverPassword(forms::Form& form) {
  if (OsPlatformId != 1 || !IsSaverPasswordEnabled()) return true;
  int32_t result = 0;
  // A dialog that cannot be called lets the saver close.
  if (!g_password(form.hWnd(), result)) return true;
  return static_cast<int16_t>(result) == 1;
}

void RunScreenSaver() {
  G_bCancel = 0;
  RunMode = 1;
  SetScreenSaverRunning(true);
  HideCursor();

  FrmSaver frmSaver;
  frmSaver.Load();
  PictureBoxTarget screen(frmSaver.picScreen);
  // Taken while no window of the program shows.
  if (DesktopBlendStored()) CaptureDesktopToBuffer(screen);
  // The caption by which a second "/S" start finds the running saver.
  frmSaver.SetCaption(SaverWindowCaption());
  PlaceSaverWindow(frmSaver);
  frmSaver.Show(forms::vbModeless);
  MakeWindowTopmost(frmSaver);

  WindowSurface surface(frmSaver.hWnd());
  SaverSurface = &surface;
  InitRenderSurface(screen, false, 1.0f);
  frmSaver.DisplayEffects();

  SetScreenSaverRunning(false);
  RestoreCursor();
  AppendPerfRecord();
  EndProgram();
}

}  // namespace qz
