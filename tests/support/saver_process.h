// The real "QORV Zavad.scr" started by a Wine test: its process, its
// windows, the input a user gives it and the end it comes to. (Windows
// only.)
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz::test {

// "ZAVI:QORV Zavad 4.2": the full-screen saver window.
inline constexpr const char* kSaverWindowCaption = "ZAVI:QORV Zavad 4.2";
// "QORV Zavad Properties": the settings dialog.
inline constexpr const char* kSettingsDialogCaption = "QORV Zavad Properties";

// One start of the program in a folder (its current directory as well),
// ended when the object goes if it still runs.
class SaverProcess {
 public:
  SaverProcess(const std::string& folder, const std::string& args);
  ~SaverProcess();
  SaverProcess(const SaverProcess&) = delete;
  SaverProcess& operator=(const SaverProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  // Whether the process still runs (the test's own messages pumped first).
  bool Running();
  // A top-level window of the process with this caption, waited for up to
  // ms; nullptr when none came.
  HWND WaitForWindow(const std::string& caption, DWORD ms);
  // Waits up to ms for the end; the exit code, or -2 when it still runs.
  int WaitForExit(DWORD ms);
  // Keeps pumping the test's messages for ms while the program runs; false
  // when it ended meanwhile.
  bool RunsFor(DWORD ms);

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// Pumps the calling thread's messages for ms (windows of the test answer
// what the program sends them).
void PumpFor(DWORD ms);

// User input through the system's input queue, as a keyboard and a mouse
// give it: a key pressed and released; the pointer moved to screen
// coordinates; a left click where the pointer is.
void PressKey(WORD virtualKey);
void MovePointerTo(int x, int y);
void ClickLeft();

// Deletes SCRNSAVE.EXE under HKCU "Control Panel\Desktop"; reads it back
// ("<missing>" when there is none).
void DeleteSaverSetting();
std::string SaverSetting();

// The primary screen copied into memory as 0x00RRGGBB pixels (top row
// first), and how many of them are not black.
std::vector<int32_t> ReadScreen(int& width, int& height);
int LitPixels(const std::vector<int32_t>& pixels);
// Saves the primary screen as a bitmap beside the tests.
void SaveScreen(const std::string& name);

// The monitor picture of the Display Properties window: a shown window of
// 152 x 112 pixels (white) at (x, y), of the calling thread.
HWND MakePreviewHost(int x, int y);

// The visible top-level windows on the desktop other than the test's own and
// the forms of the program's process (id), as "class 'caption' (pid)" each,
// separated by "; ": message boxes, crash reports, windows of other
// programs. Empty when the program shows nothing but its own forms.
std::string ForeignWindows(DWORD programId);

// A child of parent, at any depth, of this window class and text; nullptr
// when there is none.
HWND FindChild(HWND parent, const char* className, const std::string& text);
// A click on a button of the program (posted, so that a click handler that
// runs a loop does not hold the test).
void ClickButton(HWND button);
// A window's client area in screen coordinates.
RECT ClientOnScreen(HWND window);

// The settings dialog of the program ("QORV Zavad Properties") once it is
// shown, waited for up to ms; a welcome window shown before it on a first
// run is closed with its OK button as the user closes it. nullptr when the
// dialog never came.
HWND WaitForSettingsDialog(SaverProcess& p, DWORD ms);
// How many pixels of a screen rectangle, in a screen read by ReadScreen, are
// coloured (not black, grey or white): the frames of an animation and the
// hue cone among the grey controls of a dialog.
int ColouredPixelsIn(const std::vector<int32_t>& screen, int width, const RECT& r);

// A test of the real program: it starts from an empty settings store, no
// system screen-saver setting and the pointer at (0, 0) (the first position
// the saver sees counts from there), and leaves the store empty.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// A folder of its own under the temporary folder (trailing backslash) with
// the program and (unless withLibrary is false) the effect library copied
// into it; removed with what it holds by RemoveFolder.
std::string FolderWithProgram(const std::string& name, bool withLibrary = true);
void RemoveFolder(const std::string& folder);

}  // namespace qz::test
