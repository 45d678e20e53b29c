// Main: start-up values, then the road the command line chooses.
#include <windows.h>

#include "forms/app.h"
#include "forms/forms.h"
#include "runtime/command_line.h"
#include "runtime/display_modes.h"
#include "runtime/globals.h"
#include "runtime/random_table.h"
#include "runtime/roads.h"
#include "runtime/startup.h"
#include "settings/registry.h"
#include "settings/template_file.h"
#include "settings/vb.h"

namespace qz {

namespace {

using EnumDisplayMonitorsFn = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
using GetMonitorInfoFn = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
using PwdChangePasswordFn = DWORD(WINAPI*)(LPCSTR, HWND, UINT, UINT);

GetMonitorInfoFn g_getMonitorInfo = nullptr;

HWND HwndFromLong(int32_t handle) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle)); }

BOOL CALLBACK MonitorEnumProc(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof info;  // 40
  if (g_getMonitorInfo && g_getMonitorInfo(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    AddMonitorToLayout({r.left, r.top, r.right, r.bottom}, info.dwFlags == MONITORINFOF_PRIMARY);
  }
  return TRUE;
}

// Systems without multi-monitor support lack these calls: the layout then
// stays empty.
void EnumerateMonitors() {
  ClearMonitorLayout();
  HMODULE user32 = GetModuleHandleA("user32.dll");
  if (!user32) return;
  auto enumMonitors = reinterpret_cast<EnumDisplayMonitorsFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnumDisplayMonitors")));
  g_getMonitorInfo = reinterpret_cast<GetMonitorInfoFn>(reinterpret_cast<void*>(GetProcAddress(user32, "GetMonitorInfoA")));
  if (enumMonitors) enumMonitors(nullptr, nullptr, MonitorEnumProc, 0);
}

int32_t GetOsPlatform() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;  // 148
  if (!GetVersionExA(&info)) return 0;
  return static_cast<int32_t>(info.dwPlatformId);
}

bool IsWindowOpen(const std::string& caption) { return FindWindowA(nullptr, caption.c_str()) != nullptr; }

// The Windows 9x dialog that changes the screen-saver password; mpr offers
// it only there, so it is looked up when needed.
void ChangeSaverPassword(int32_t owner) {
  HMODULE mpr = LoadLibraryA("mpr.dll");
  if (!mpr) return;
  auto change = reinterpret_cast<PwdChangePasswordFn>(reinterpret_cast<void*>(GetProcAddress(mpr, "PwdChangePasswordA")));
  if (change) change("SCRSAVE", HwndFromLong(owner), 0, 0);
}

}  // namespace

int Main() {
  // Start-up values, in this order; a step that fails leaves its defaults.
  EnumerateMonitors();
  G_bCancel = 0;
  InitScreenMetrics();
  OsPlatformId = GetOsPlatform();
  InitRandomTable();
  BuildDisplayModeList();
  StoreDefaultRenderSize();
  HelpFilePath = ComposeHelpFilePath(forms::App::Path());
  forms::SetHelpFile(HelpFilePath);
  TemplateDefaultExt = "LIG";
  TemplateFileFilter = "Zavad Templates (*.lig)|*.lig|All Files (*.*)|*.*|";
  RunMode = 0;
  int16_t multiMonitor;
  if (vb::CInt(GetRegLong("Advanced", "Adv_MultiMonitor", 0, kHiveCurrentUser, kAppName), multiMonitor))
    MultiMonitorMode = multiMonitor;
  PerfLogInterval = GetRegLong("DirectX", "DX_WriteLog", 0, kHiveCurrentUser, kAppName);
  PreviewParentHwnd = 0;

  const std::string args = ArgumentText(GetCommandLineA());
  const CommandLineRoad cmd = ClassifyCommandLine(args, TemplateDefaultExt);
  switch (cmd.road) {
    case Road::Settings:
      if (IsWindowOpen(kPropertiesCaption)) {
        SetForegroundWindow(FindWindowA(nullptr, kPropertiesCaption));
        return 0;
      }
      ShowSettingsDialog();
      forms::RunMessageLoop();
      return 0;
    case Road::Saver:
      if (IsWindowOpen(SaverWindowCaption())) return 0;
      RunScreenSaver();
      return 0;
    case Road::Preview:
      PreviewParentHwnd = cmd.handle;
      RunMode = 2;
      // A handle that names no window would leave the preview box nowhere
      // to go: there is nothing to show, so the start ends here.
      if (PreviewParentHwnd == 0 || !IsWindow(HwndFromLong(PreviewParentHwnd))) return 0;
      RunPreviewHost();
      return 0;
    case Road::Password:
      ChangeSaverPassword(cmd.handle);
      return 0;
    case Road::Template:
      ApplyTemplateToRegistry(args);
      RunScreenSaver();
      return 0;
    case Road::SaverDefault:
      RunScreenSaver();
      return 0;
  }
  return 0;
}

}  // namespace qz
