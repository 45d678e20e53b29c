// Program start-up: the values every later step reads. (The road the
// command line chooses is taken by Main, program/main_win32.cpp.)
#pragma once

#include <cstdint>
#include <string>

#include "base/product.h"

namespace qz {

// The window captions are made of the product name and version text
// (base/product.h).
// The settings dialog's caption.
inline constexpr const char* kPropertiesCaption = "QORV Zavad Properties";
// "ZAVI:QORV Zavad 4.2": the full-screen saver window.
std::string SaverWindowCaption();
// "ZAVI:Preview QORV Zavad 4.2": the preview host form.
std::string PreviewWindowCaption();

// The help file, set at start-up: <program folder>\QORV Zavad.hlp. (The
// other start-up values are in runtime/globals.h, the template file names
// in settings/template_file.h.)
extern std::string HelpFilePath;

// The help file beside the program: folder, a "\" unless it already ends
// with one, "QORV Zavad.hlp".
std::string ComposeHelpFilePath(const std::string& folder);

// One monitor as the system reports it (virtual-screen pixels).
struct MonitorRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Clears the monitor layout (no secondary monitors, both edges 0).
void ClearMonitorLayout();
// Adds one enumerated monitor to the layout: a secondary one gets an entry
// in MonTop / MonLeft / MonWidth / MonHeight; every monitor may raise
// VirtualRight and VirtualBottom.
void AddMonitorToLayout(const MonitorRect& rc, bool primary);

// Screen metrics from the toolkit's screen object: twips per pixel, the
// screen in twips and in pixels.
void InitScreenMetrics();

// Writes the screen's pixel size as DX_WinWidth / DX_WinHeight when no
// width is stored (DX_WinWidth reads 0); a stored width leaves both alone.
void StoreDefaultRenderSize();

// The first steps of Main, in order: monitor layout, G_bCancel, screen
// metrics, platform, random table, display modes, default render size, help
// and template names, RunMode 0, MultiMonitorMode, PerfLogInterval and
// PreviewParentHwnd 0. A step that fails leaves its defaults. (Windows only.)
void InitStartupValues();

}  // namespace qz
