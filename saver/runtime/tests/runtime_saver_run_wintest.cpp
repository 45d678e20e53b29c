// The full-screen run inside the test program under Wine (the end of the
// program replaced, so the run returns): the cursor's show count back where
// it was after a key ends the run; a refused Windows 9x password keeps the
// saver playing with the cursor hidden and asks again at the next click; the
// monitor switched off ends the run without the exit sequence; the capture
// keys call the frame capture and the saver plays on; and the window
// hooks: which messages stop, which pass on, and no previous procedure of 0
// ever called.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/frame_capture_calls.h"
#include "runtime/globals.h"
#include "runtime/launch.h"
#include "runtime/saver_run.h"
#include "runtime/startup.h"
#include "runtime/window_hooks.h"
#include "settings/registry.h"
#include "support/frame_watch.h"
#include "support/saver_process.h"
#include "support/wine_support.h"

namespace qz {
namespace {

// The system's show count of the cursor, left as it was.
int CursorCount() {
  const int count = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return count;
}

HWND SaverWindow() { return FindWindowA(nullptr, test::kSaverWindowCaption); }

void NoEnd() {}

std::vector<int32_t> g_passwordAnswers;
int g_passwordCalls = 0;
bool ScriptedPassword(HWND owner, int32_t& result) {
  ++g_passwordCalls;
  EXPECT_EQ(owner, SaverWindow());
  result = g_passwordAnswers.empty() ? 1 : g_passwordAnswers.front();
  if (!g_passwordAnswers.empty()) g_passwordAnswers.erase(g_passwordAnswers.begin());
  return true;
}

void SetDesktopValue(const char* name, const char* text) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  if (text) RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), lstrlenA(text) + 1);
  else RegDeleteValueA(key, name);
  RegCloseKey(key);
}

class SaverRunInProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ResetQorvRegistry());
    test::DeleteSaverSetting();
    InitStartupValues();
    // The hand-over of the exit sequence marks that the sequence ran.
    ASSERT_TRUE(SaveRegSetting("Advanced", "Adv_CycleProduct", "1", kHiveCurrentUser, kAppFamily));
    SetProgramEnd(&NoEnd);
    before_ = CursorCount();
  }
  void TearDown() override {
    SetProgramEnd(nullptr);
    SetSaverPasswordService(nullptr);
    SetDesktopValue("ScreenSaveUsePassword", nullptr);
    while (CursorCount() < before_) ShowCursor(TRUE);
    G_bCancel = 0;
    RunMode = 0;
    test::ResetQorvRegistry();
    test::DeleteSaverSetting();
  }
  static std::string HandedOver() {
    std::string folder = test::BinDir();
    folder.pop_back();
    return folder + "\\QORVDR~1.SCR";
  }
  int before_ = 0;
  test::ScopedFrameWatch watch_;
};

TEST_F(SaverRunInProcess, AKeyEndsTheRunWithTheCursorShownAsOftenAsHidden) {
  int duringRun = 1000, framesAfterKey = -1, keyFrame = 0;
  test::Watch().onFrame = [&](int frame) {
    if (keyFrame) ++framesAfterKey;
    if (frame == 5) duringRun = CursorCount();
    if (frame == 10) {
      keyFrame = frame;
      ++framesAfterKey;
      PostMessageA(SaverWindow(), WM_KEYDOWN, 'K', 0);
    }
  };
  RunScreenSaver();
  EXPECT_EQ(duringRun, before_ - 2);  // hidden by the run and by the display init
  EXPECT_EQ(CursorCount(), before_);
  EXPECT_EQ(keyFrame, 10);
  EXPECT_LE(framesAfterKey, 1) << "the run ends at the frame's pump";
  EXPECT_EQ(test::SaverSetting(), HandedOver());
  EXPECT_EQ(SaverWindow(), nullptr);
  EXPECT_EQ(GetZavadString("General", "UseCountSaver", ""), "1");
  EXPECT_EQ(RunMode, 1);
}

TEST_F(SaverRunInProcess, ARefusedPasswordKeepsTheSaverAndTheNextClickAsksAgain) {
  OsPlatformId = 1;  // Windows 9x, with the saver password on
  SetDesktopValue("ScreenSaveUsePassword", "1");
  g_passwordAnswers = {0, 1};
  g_passwordCalls = 0;
  SetSaverPasswordService(&ScriptedPassword);
  int afterRefusal = 1000;
  bool settingAfterRefusal = true;
  test::Watch().onFrame = [&](int frame) {
    // Clicks: one close request each (a key would also type a character).
    if (frame == 5 || frame == 15) PostMessageA(SaverWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, 9));
    if (frame == 10) {
      afterRefusal = CursorCount();
      settingAfterRefusal = test::SaverSetting() != "<missing>";
    }
  };
  RunScreenSaver();
  OsPlatformId = 2;
  EXPECT_EQ(g_passwordCalls, 2);
  EXPECT_GE(test::Watch().frames, 15);
  EXPECT_EQ(afterRefusal, before_ - 2) << "the cursor stays hidden";
  EXPECT_FALSE(settingAfterRefusal) << "no hand-over after a refusal";
  EXPECT_EQ(CursorCount(), before_);
  EXPECT_EQ(test::SaverSetting(), HandedOver());
}

TEST_F(SaverRunInProcess, MonitorOffEndsTheRunWithoutTheExitSequence) {
  int framesAfter = -1;
  test::Watch().onFrame = [&](int frame) {
    if (framesAfter >= 0) ++framesAfter;
    if (frame == 5) {
      // Passed on: the window's procedures see it, nothing stops.
      SendMessageA(SaverWindow(), WM_SYSCOMMAND, SC_SCREENSAVE, 0);
      EXPECT_EQ(G_bCancel, 0);
    }
    if (frame == 8) {
      framesAfter = 0;
      EXPECT_EQ(SendMessageA(SaverWindow(), WM_SYSCOMMAND, SC_MONITORPOWER | 1, 2), 0);
    }
  };
  RunScreenSaver();
  EXPECT_LE(framesAfter, 1);
  EXPECT_EQ(test::SaverSetting(), "<missing>");
  EXPECT_EQ(CursorCount(), before_ - 1) << "shown once, by the end of the run";
}

// The capture keys reach the frame capture the program installs, with the
// saver's picture box measured in pixels; the saver plays on after each, and
// a key that is not a capture key (Shift alone) ends it.
std::vector<std::string> g_captures;
void RecordCopy(forms::PictureBox& box, bool inPixels) {
  EXPECT_EQ(GetParent(box.hWnd()), SaverWindow());
  g_captures.push_back(std::string("copy") + (inPixels ? " px" : ""));
}
void RecordSave(forms::PictureBox& box, bool inPixels, bool wallpaper) {
  EXPECT_EQ(GetParent(box.hWnd()), SaverWindow());
  g_captures.push_back(std::string("save") + (inPixels ? " px" : "") + (wallpaper ? " wallpaper" : ""));
}

TEST_F(SaverRunInProcess, CaptureKeysCallTheFrameCaptureAndTheSaverPlaysOn) {
  ASSERT_TRUE(SaveZavadSetting("Advanced", "Adv_ScreenCapt", "1"));
  FrameCapture = {&RecordCopy, &RecordSave};
  g_captures.clear();
  const WPARAM keys[] = {VK_SPACE, 'D', 'F'};
  int endFrame = 0;
  test::Watch().onFrame = [&](int frame) {
    if (frame % 5 != 0) return;
    const size_t i = static_cast<size_t>(frame / 5 - 1);
    if (i < 3) {
      PostMessageA(SaverWindow(), WM_KEYDOWN, keys[i], 0);
    } else if (i == 3) {
      endFrame = frame;
      PostMessageA(SaverWindow(), WM_KEYDOWN, VK_SHIFT, 0);
    }
  };
  RunScreenSaver();
  FrameCapture = {};
  EXPECT_EQ(g_captures, (std::vector<std::string>{"copy px", "save px wallpaper", "save px"}));
  EXPECT_EQ(endFrame, 20) << "the saver played on after the captures";
  EXPECT_LE(test::Watch().frames, 21);
  EXPECT_EQ(test::SaverSetting(), HandedOver());
  EXPECT_EQ(CursorCount(), before_);
}

// ---- The window hooks over a plain window --------------------------------------------

std::vector<UINT> g_passedOn;
LRESULT CALLBACK Recorder(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SYSCOMMAND || msg == WM_POWERBROADCAST || msg == WM_USER) g_passedOn.push_back(msg);
  if (msg == WM_USER) return 77;
  if (msg == WM_SYSCOMMAND) return 0;  // the system's own handling is not wanted here
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND PlainWindow(const char* caption) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Recorder;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "HookTestWindow";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, caption, WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, wc.hInstance,
                         nullptr);
}

TEST(WindowHooks, FormWndProcStopsOnStopMessagesAndPassesTheRestOn) {
  HWND w = PlainWindow("hooked");
  ASSERT_NE(w, nullptr);
  SubclassFormWindow(w, true);
  SubclassFormWindow(w, true);  // a second install keeps the first previous procedure
  EXPECT_EQ(HookedFormHwnd, w);
  EXPECT_EQ(HookedFormOldProc, &Recorder);
  struct Case {
    UINT msg;
    WPARAM wp;
    bool stops;
  };
  const Case cases[] = {
      {WM_SYSCOMMAND, SC_SCREENSAVE, false}, {WM_SYSCOMMAND, SC_CLOSE, false},
      {WM_SYSCOMMAND, SC_MONITORPOWER, true}, {WM_SYSCOMMAND, SC_MONITORPOWER | 2, true},
      {WM_POWERBROADCAST, PBT_APMSUSPEND, true}, {WM_POWERBROADCAST, PBT_APMSTANDBY, true},
      {WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, false},
  };
  for (const Case& c : cases) {
    G_bCancel = 0;
    g_passedOn.clear();
    EXPECT_EQ(SendMessageA(w, c.msg, c.wp, 0), 0);
    EXPECT_EQ(G_bCancel, c.stops ? -1 : 0) << std::hex << c.msg << " " << c.wp;
    EXPECT_EQ(g_passedOn.size(), c.stops ? 0u : 1u) << std::hex << c.msg << " " << c.wp;
  }
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 77);

  // Taken off again: the window's own procedure sees everything.
  SubclassFormWindow(w, false);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWLP_WNDPROC)), &Recorder);
  G_bCancel = 0;
  g_passedOn.clear();
  SendMessageA(w, WM_SYSCOMMAND, SC_MONITORPOWER, 2);
  EXPECT_EQ(G_bCancel, 0);
  EXPECT_EQ(g_passedOn.size(), 1u);
  DestroyWindow(w);
  G_bCancel = 0;
}

TEST(WindowHooks, WithoutAPreviousProcedureTheSystemDefaultAnswers) {
  HWND w = PlainWindow("abc");
  ASSERT_NE(w, nullptr);
  SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWndProc));
  HookedFormHwnd = w;
  HookedFormOldProc = nullptr;  // the install failed
  EXPECT_EQ(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0), 3);
  SubclassFormWindow(w, false);  // nothing to give back: FormWndProc stays
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWLP_WNDPROC)), &FormWndProc);
  PreviewBoxHwnd = w;
  PreviewBoxOldProc = nullptr;
  SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PreviewWndProc));
  EXPECT_EQ(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0), 3);
  PreviewBoxHwnd = nullptr;
  SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recorder));
  DestroyWindow(w);
  G_bCancel = 0;
}

}  // namespace
}  // namespace qz
