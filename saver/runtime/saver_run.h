// The platform steps of the full-screen run (RunScreenSaver itself is a
// launch mode, launch.h), the Windows 9x password check, and how the runs
// end the program. (Windows only.)
#pragma once

#include <windows.h>

#include <cstdint>

#include "forms/forms.h"

namespace qz {

// On Windows 9x with the saver password on, tells the system whether a
// saver runs (SPI_SCREENSAVERRUNNING); elsewhere nothing.
void SetScreenSaverRunning(bool running);

// On the platforms 1 and 2: the form's window topmost, shown, not
// activated, neither moved nor sized.
void MakeWindowTopmost(forms::Form& form);

// True when the saver may close: always, unless on Windows 9x with the
// saver password on; then whether the system's password dialog
// (VerifyScreenSavePwd of password.cpl, looked up when needed) answers 1.
// True when the dialog cannot be called.
bool VerifySaverPassword(forms::Form& form);

// The password dialog behind VerifySaverPassword: its result, or false when
// it cannot be called. nullptr restores password.cpl's; tests install
// their own.
using SaverPasswordService = bool (*)(HWND owner, int32_t& result);
void SetSaverPasswordService(SaverPasswordService service);

// Ends the program at once (the full-screen run, the preview): the
// remaining windows go without their unload events. Tests install their
// own, under which the runs return to their caller instead; nullptr
// restores the real end.
using ProgramEnd = void (*)();
void SetProgramEnd(ProgramEnd end);
void EndProgram();

}  // namespace qz
