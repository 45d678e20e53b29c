// The start-up values over Win32: monitors, operating-system family and the
// values every later step reads.
#include <windows.h>

#include "base/vb.h"
#include "forms/app.h"
#include "forms/forms.h"
#include "runtime/display_modes.h"
#include "runtime/globals.h"
#include "runtime/random_table.h"
#include "runtime/startup.h"
#include "settings/registry.h"
#include "settings/template_file.h"

namespace qz {

namespace {

using EnumDisplayMonitorsFn = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
using GetMonitorInfoFn = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);

// Set by EnumerateMonitors before enumerating; while it is null the callback adds no monitor.
GetMonitorInfoFn g_getMonitorInfo = nullptr;

BOOL CALLBACK MonitorEnumProc(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  // GetMonitorInfo fills the structure only when cbSize is set to its size.
  info.cbSize = sizeof info;  // 40
  if (g_getMonitorInfo && g_getMonitorInfo(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    // A monitor counts as primary only when its flags equal MONITORINFOF_PRIMARY.
    AddMonitorToLayout({r.left, r.top, r.right, r.bottom}, info.dwFlags == MONITORINFOF_PRIMARY);
  }
  // TRUE keeps the enumeration going, even past a monitor whose information could not be read.
  return TRUE;
}

// Systems without multi-monitor support lack these calls: the layout then
// stays empty.
void EnumerateMonitors() {
  // The layout is cleared first, so every early return below leaves it empty.
  ClearMonitorLayout();
  // GetModuleHandleA takes no reference, so there is nothing to free afterwards.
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
  // A failed query gives platform 0, which fails the checks for platforms 1 and 2, so the Windows
  // 9x password and topmost steps are skipped.
  if (!GetVersionExA(&info)) return 0;
  return static_cast<int32_t>(info.dwPlatformId);
}

}  // namespace

void InitStartupValues() {
  // In this order; a step that fails leaves its defaults.
  EnumerateMonitors();
  // Cleared before any later step reads it.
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
  // A stored value that does not fit 16 bits fails CInt and leaves MultiMonitorMode at its
  // previous value; mode 2 keeps the saver on the primary monitor.
  if (vb::CInt(GetZavadLong("Advanced", "Adv_MultiMonitor", 0), multiMonitor))
    MultiMonitorMode = multiMonitor;
  // 0 when DX_WriteLog is not stored.
  PerfLogInterval = GetZavadLong("DirectX", "DX_WriteLog", 0);
  PreviewParentHwnd = 0;
}

}  // namespace qz
