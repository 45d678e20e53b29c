// The launch modes the runtime owns, each one function that Main's dispatch
// calls (program/main_win32.cpp).
#pragma once

#include <cstdint>

namespace qz {

// "/S", the template road and the default road: the full-screen saver run
// (saver_run_win32.cpp). Ends the process; Main ends the start if it ever
// returns.
void RunScreenSaver();

// "/P": loads the preview form, whose load runs the whole preview inside the
// window PreviewParentHwnd (RunMode is already 2) and ends the process
// (frm_preview_win32.cpp). Called only with a handle that names a window.
void RunPreviewHost();

// "/A": the Windows 9x dialog that changes the screen-saver password, owned
// by the window `owner`; does nothing where the system does not offer it.
void ChangeSaverPassword(int32_t owner);

}  // namespace qz
