/*
 * Builds start-up values from plain inputs: the window captions, the help file path, the monitor
 * layout, the screen metrics and a default render size kept in the settings. ClearMonitorLayout
 * empties the layout and AddMonitorToLayout then grows it one monitor at a time. The per-monitor
 * arrays hold only secondary monitors, in the order they are added. VirtualRight and VirtualBottom
 * keep the largest edge of any monitor, the primary included.
 */
#include "runtime/startup.h"

#include "base/vb.h"
#include "forms/app.h"
#include "runtime/globals.h"
#include "settings/registry.h"

namespace qz {

std::string HelpFilePath;

std::string SaverWindowCaption() { return std::string("ZAVI:") + kProductName + " " + kVersionText; }

std::string PreviewWindowCaption() { return std::string("ZAVI:Preview ") + kProductName + " " + kVersionText; }

std::string ComposeHelpFilePath(const std::string& folder) {
  std::string path = folder;
  // "C:\Saver" gains a backslash, "C:\" keeps its own, and an empty folder gives "\QORV
  // Zavad.hlp".
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + "QORV Zavad.hlp";
}

void ClearMonitorLayout() {
  SecondaryMonitorCount = 0;
  MonTop.clear();
  MonLeft.clear();
  MonWidth.clear();
  MonHeight.clear();
  VirtualRight = 0;
  VirtualBottom = 0;
}

void AddMonitorToLayout(const MonitorRect& rc, bool primary) {
  if (!primary) {
    // The new entry goes at the old count; for example, left 1920 and right 3840 store a width of
    // 1920.
    size_t n = static_cast<size_t>(SecondaryMonitorCount) + 1;
    MonTop.resize(n);
    MonLeft.resize(n);
    MonWidth.resize(n);
    MonHeight.resize(n);
    MonTop[n - 1] = rc.top;
    MonLeft[n - 1] = rc.left;
    MonWidth[n - 1] = rc.right - rc.left;
    MonHeight[n - 1] = rc.bottom - rc.top;
    SecondaryMonitorCount = static_cast<int16_t>(SecondaryMonitorCount + 1);
  }
  // The edges are Integers: an edge beyond 32767 does not fit and is skipped.
  int16_t edge;
  if (rc.right > VirtualRight && vb::CInt(rc.right, edge)) VirtualRight = edge;
  if (rc.bottom > VirtualBottom && vb::CInt(rc.bottom, edge)) VirtualBottom = edge;
}

void InitScreenMetrics() {
  SetScreenMetrics(forms::Screen::TwipsPerPixelX(), forms::Screen::TwipsPerPixelY(), forms::Screen::Width(),
                   forms::Screen::Height());
}

void StoreDefaultRenderSize() {
  // Only the width is tested, so a stored width with no height still leaves both alone.
  if (GetZavadLong("DirectX", "DX_WinWidth", 0) != 0) return;
  SaveZavadSetting("DirectX", "DX_WinWidth", SettingValue(ScreenWidthPx));
  SaveZavadSetting("DirectX", "DX_WinHeight", SettingValue(ScreenHeightPx));
}

}  // namespace qz
