// Application-wide services of the form toolkit: the message pump, message
// and input boxes, the system beep, the screen metrics and the application
// object. Nothing here throws; every service fails softly.
//
// Message boxes, input boxes and Beep have test seams: a test installs a
// handler that answers (and can record) each call instead of showing a
// window or sounding.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qz::forms {

// Message-box button sets, icons and default buttons (add them together).
enum : int32_t {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
  vbApplicationModal = 0,
  vbSystemModal = 4096,
};

// The button that closed a message box.
enum : int32_t {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
};

// Pumps every pending window message of this thread once, then returns.
// Handlers run re-entrantly inside it. Without windows (native build) it
// does nothing.
void DoEvents();

// Shows a modal message box over the active form and returns the pressed
// button (vbOK ... vbNo). An empty title shows the application's title.
int32_t MsgBox(const std::string& prompt, int32_t flags = vbOKOnly, const std::string& title = "");

// Shows a modal input box; returns the entered text, "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = "", const std::string& defaultText = "");

// Sounds the system beep.
void Beep();

// Starts a program (command line) with a window style (0 hidden, 1 normal
// with focus, 2 minimised, 3 maximised ...); returns its process id, 0 when
// it could not be started.
int32_t Shell(const std::string& commandLine, int16_t windowStyle = 1);

// ---- Test seams -----------------------------------------------------------

struct MsgBoxCall {
  std::string prompt;
  int32_t flags = 0;
  std::string title;
};
struct InputBoxCall {
  std::string prompt;
  std::string title;
  std::string defaultText;
};

// With a handler installed, MsgBox / InputBox call it instead of showing a
// window and return its answer. An empty function restores the real boxes.
void SetMsgBoxHandler(std::function<int32_t(const MsgBoxCall&)> handler);
void SetInputBoxHandler(std::function<std::string(const InputBoxCall&)> handler);
// With a handler installed, Beep calls it instead of sounding.
void SetBeepHandler(std::function<void()> handler);

// ---- Screen ---------------------------------------------------------------

namespace Screen {
// Twips per screen pixel (15 at 96 dpi).
int32_t TwipsPerPixelX();
int32_t TwipsPerPixelY();
// The primary screen's size in twips.
int32_t Width();
int32_t Height();
// The installed screen font names.
std::vector<std::string> Fonts();
}  // namespace Screen

// ---- App ------------------------------------------------------------------

namespace App {
// The program's folder, without a trailing backslash.
std::string Path();
// Version numbers of the program (major, minor, revision).
int32_t Major();
int32_t Minor();
int32_t Revision();
// The application title (the default message-box title).
std::string Title();
void SetTitle(const std::string& title);
// The application's help file (full path), which F1 opens at the help
// context of the focused control or highlighted menu item. "" until the
// start-up sets it; F1 then does nothing.
std::string HelpFile();
void SetHelpFile(const std::string& path);
}  // namespace App

}  // namespace qz::forms
