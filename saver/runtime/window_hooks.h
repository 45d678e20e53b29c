// The window procedures that the full-screen run and the preview put in
// front of their windows' own, so that system messages (window destroyed,
// monitor off, suspend, standby: stop_messages.h) stop the running
// animation. (Windows only.)
#pragma once

#include <windows.h>

#include "forms/forms.h"

namespace qz {

// The preview's picture box, its procedure before PreviewWndProc replaced
// it, and the preview form that takes the box back when a stop message
// arrives.
extern HWND PreviewBoxHwnd;
extern WNDPROC PreviewBoxOldProc;
extern HWND PreviewFormHwnd;

// The one window whose procedure FormWndProc replaced (the saver window in
// the full-screen run, the preview form in the preview) and its previous
// procedure.
extern HWND HookedFormHwnd;
extern WNDPROC HookedFormOldProc;

// The preview box's procedure: a stop message sets G_bCancel, takes the box
// back from the host window into the preview form and is answered with 0;
// every other message goes to the box's previous procedure.
LRESULT CALLBACK PreviewWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The hooked form's procedure: a stop message sets G_bCancel and is
// answered with 0; every other message goes to the form's previous
// procedure.
LRESULT CALLBACK FormWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// install True: FormWndProc goes in front of the form's procedure (the form
// becomes the hooked one); install False: the hooked form gets its previous
// procedure back (the form argument is not used).
void SubclassFormWindow(forms::Form& form, bool install);
// The same for any window.
void SubclassFormWindow(HWND window, bool install);

}  // namespace qz
