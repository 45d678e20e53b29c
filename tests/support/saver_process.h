// The real "QORV Zavad.scr" started by a Wine test: its process, its
// windows, the input a user gives it and the end it comes to. (Windows
// only.)
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qz::test {

// "ZAVI:QORV Zavad 4.2": the full-screen saver window.
inline constexpr const char* kSaverWindowCaption = "ZAVI:QORV Zavad 4.2";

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

// A folder of its own under the temporary folder (trailing backslash) with
// the program and the effect library copied into it; removed with what it
// holds by RemoveFolder.
std::string FolderWithProgram(const std::string& name);
void RemoveFolder(const std::string& folder);

}  // namespace qz::test
