// The entry points of the roads that Main takes after start-up. Each is
// built with the part of the program it belongs to; until then a stand-in in
// road_stub_<name>_win32.cpp ends the start quietly (delete the stand-in
// when the real entry point lands).
#pragma once

#include <string>

namespace qz {

// Settings road: loads the settings dialog frmProps and shows it modeless
// (no owner), then returns. Main then runs the message loop for as long as
// a form is loaded, so the process lives as long as the dialog.
void ShowSettingsDialog();

// The full-screen saver run. Ends the process; Main ends the start if it
// ever returns.
void RunScreenSaver();

// Preview road: loads the preview form, whose load runs the whole preview
// inside the window PreviewParentHwnd (RunMode is already 2). Called only
// with a handle that names a window.
void RunPreviewHost();

// Template road, first step: applies the template file `path` to the stored
// settings, display, general and advanced values included (the whole-set
// transfer from a template into the registry). RunScreenSaver follows.
void ApplyTemplateToRegistry(const std::string& path);

}  // namespace qz
