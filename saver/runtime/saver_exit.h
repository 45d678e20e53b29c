// The end of the full-screen run when the user asks for it: the exit
// sequence of the saver window's unload (stop, the Windows 9x password,
// fade, cursor, hook, hand-over), the fade-out, the password switch and the
// hand-over of the system's screen-saver setting to the next saver of the
// family.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qz {

// The steps of the exit sequence, in the order they run.
struct SaverExitSteps {
  std::function<bool()> verifyPassword;  // True when the saver may close
  std::function<void()> fadeOut;         // FadeOutDisplay(16, 5)
  std::function<void()> restoreCursor;   // RestoreCursor
  std::function<void()> unhookWindow;    // SubclassFormWindow(saver window, False)
  std::function<void()> handOver;        // the family hand-over
};

// The exit sequence of the saver window's unload request. It runs once for
// the close that completes: a request while it runs (the password dialog
// pumps messages) or after it ran belongs to the same close and does not
// run it again; a refused password cancels the unload and arms it again
// for the next request.
class SaverExitSequence {
 public:
  // One unload request: G_bCancel is set, the password asked; a refusal
  // gives cancel True and G_bCancel False; otherwise fade, cursor, hook and
  // hand-over follow and the unload goes ahead.
  void QueryUnload(int16_t& cancel, const SaverExitSteps& steps);
  // Whether the sequence has run to its end.
  bool Completed() const { return completed_; }

 private:
  bool running_ = false;
  bool completed_ = false;
};

// One frame of the fade-out: the trail value of the blur (-1: BlendMul) and
// the desktop intensity (-1: the automatic one), as zDX8_BlendBlit_Surface
// takes them.
struct FadeFrame {
  int32_t trail;
  int32_t deskIntensity;
  bool operator==(const FadeFrame& o) const { return trail == o.trail && deskIntensity == o.deskIntensity; }
};

// The frames of FadeOutDisplay(frames, stepSize) for a desktop blend of
// desktopPercent / desktopFrames: at most 90 / stepSize frames (rounded,
// halves to even) when frames x stepSize exceeds 90; without a desktop
// blend trail values 90 - stepSize x i (the picture darkens); with one the
// desktop intensity 255 - (100 - percent) x 2.55 x (frames - i) / frames
// (rounded), brightening to 255.
std::vector<FadeFrame> FadeOutSequence(int32_t frames, int32_t stepSize, int32_t desktopPercent,
                                       int32_t desktopFrames);

// Presents the fade-out frames of the current desktop blend one after the
// other, without pacing or message pumping.
void FadeOutDisplay(int32_t frames, int32_t stepSize);

// Whether the system's screen-saver password is on: ScreenSaveUsePassword
// under HKCU "Control Panel\Desktop" read as text, its leading number not 0.
bool IsSaverPasswordEnabled();

// The family of savers, in order; index 0 is this program's own word.
constexpr int32_t kFamilyWordCount = 6;
extern const char* const kFamilyWords[kFamilyWordCount];

// The file the hand-over names for a program of productName in folder: the
// first family saver after the program's own ("QORV " & word & ".SCR")
// found by fileExists, or the next one when none is; written as its short
// name folder & "\QORV" & the word's first two letters & "~1.SCR". "" when
// the product name is not one of the family.
std::string FamilyHandOverPath(const std::string& productName, const std::string& folder,
                               const std::function<bool(const std::string&)>& fileExists);

// The hand-over of the exit sequence: only when Adv_CycleProduct of the
// family's settings ("QORV_ALL") is exactly 1, SCRNSAVE.EXE under HKCU
// "Control Panel\Desktop" becomes FamilyHandOverPath for this program in
// folder. False when nothing was written.
bool HandOverToNextSaver(const std::string& folder);

}  // namespace qz
