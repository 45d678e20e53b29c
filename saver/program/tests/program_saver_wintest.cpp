// The real "QORV Zavad.scr /S" under Wine, driven as a user drives it: the
// full-screen topmost window with lit frames (saved as program_saver_screen.bmp
// beside the tests), ended by a key, a click or four clear mouse moves, not
// by small ones nor, with mouse moves ignored, by any move; the capture keys;
// the monitor switched off and the system commands passed on; the family
// hand-over; the performance log; frames that keep coming with a message
// whose hue steps far beyond the dialog's range; and "/P" into a real host
// window, which takes the preview box and whose end ends the program.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/saver_process.h"
#include "support/wine_support.h"

namespace qz::test {
namespace {

constexpr DWORD kStartMs = 15000;  // the saver window appears
constexpr DWORD kEndMs = 10000;    // the process ends after the input that closes it

class SaverRun : public ProgramTest {
 protected:
  // Starts "/S" from the build folder and waits for its window.
  HWND Start(SaverProcess& p) {
    EXPECT_TRUE(p.Started());
    HWND w = p.WaitForWindow(kSaverWindowCaption, kStartMs);
    EXPECT_NE(w, nullptr);
    // A few frames go by before the user acts.
    p.RunsFor(700);
    return w;
  }
};

TEST_F(SaverRun, FullScreenTopmostWindowWithLitFramesEndsOnAKey) {
  SaverProcess p(BinDir(), "/S");
  HWND w = Start(p);
  ASSERT_NE(w, nullptr);
  RECT r{};
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_TRUE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
  const LONG style = GetWindowLongA(w, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_EQ(GetForegroundWindow(), w);

  p.RunsFor(1500);
  int width = 0, height = 0;
  const std::vector<int32_t> screen = ReadScreen(width, height);
  EXPECT_GT(LitPixels(screen), width * height / 20) << "the frames light the screen";
  SaveScreen("program_saver_screen.bmp");

  PressKey('A');
  EXPECT_EQ(p.WaitForExit(kEndMs), 0);
}

TEST_F(SaverRun, AClickEndsIt) {
  SaverProcess p(BinDir(), "/S");
  ASSERT_NE(Start(p), nullptr);
  ClickLeft();
  EXPECT_EQ(p.WaitForExit(kEndMs), 0);
}

// Moves the pointer through the points, each a while after the last.
bool MoveThrough(SaverProcess& p, const std::vector<POINT>& points) {
  for (const POINT& pt : points) {
    MovePointerTo(pt.x, pt.y);
    if (!p.RunsFor(150)) return false;
  }
  return true;
}

TEST_F(SaverRun, FourMovesOfEightyPixelsEndIt) {
  SaverProcess p(BinDir(), "/S");
  ASSERT_NE(Start(p), nullptr);
  EXPECT_TRUE(MoveThrough(p, {{80, 0}, {160, 0}, {240, 0}}));  // three are not enough
  MovePointerTo(320, 0);
  EXPECT_EQ(p.WaitForExit(kEndMs), 0);
}

TEST_F(SaverRun, SeventyPixelMovesNeverEndIt) {
  SaverProcess p(BinDir(), "/S");
  ASSERT_NE(Start(p), nullptr);
  std::vector<POINT> jiggle;
  for (int i = 0; i < 16; ++i) jiggle.push_back(i % 2 ? POINT{0, 0} : POINT{70, 0});
  EXPECT_TRUE(MoveThrough(p, jiggle));
  EXPECT_TRUE(p.RunsFor(500));
  PressKey(VK_SPACE);
  EXPECT_EQ(p.WaitForExit(kEndMs), 0);
}

TEST_F(SaverRun, WithMouseMovesIgnoredOnlyClicksAndKeysEndIt) {
  ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", "Adv_MouseMove", "1"));
  for (bool click : {true, false}) {
    SaverProcess p(BinDir(), "/S");
    ASSERT_NE(Start(p), nullptr);
    EXPECT_TRUE(MoveThrough(p, {{200, 0}, {400, 100}, {600, 200}, {800, 300}, {100, 500}, {0, 0}}));
    EXPECT_TRUE(p.RunsFor(300));
    if (click) ClickLeft();
    else PressKey(VK_RETURN);
    EXPECT_EQ(p.WaitForExit(kEndMs), 0) << (click ? "click" : "key");
  }
}

TEST_F(SaverRun, CaptureKeysCaptureAndTheSaverGoesOn) {
  ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", "Adv_ScreenCapt", "1"));
  SaverProcess p(BinDir(), "/S");
  ASSERT_NE(Start(p), nullptr);
  for (WORD key : {WORD(VK_SPACE), WORD('D'), WORD('F')}) {
    PressKey(key);
    EXPECT_TRUE(p.RunsFor(400)) << key;
  }
  PressKey('G');
  EXPECT_EQ(p.WaitForExit(kEndMs), 0);
}

TEST_F(SaverRun, CaptureKeysOffSpaceEndsIt) {
  SaverProcess p(BinDir(), "/S");
  ASSERT_NE(Start(p), nullptr);
  PressKey(VK_SPACE);
  EXPECT_EQ(p.WaitForExit(kEndMs), 0);
}

// The window's system commands. The hand-over of the exit sequence marks
// whether that sequence ran.
TEST_F(SaverRun, MonitorOffEndsTheRunWithoutTheExitSequenceAndCloseWithIt) {
  ASSERT_TRUE(WriteQorvValue("QORV_ALL", "Advanced", "Adv_CycleProduct", "1"));
  std::string folder = BinDir();
  folder.pop_back();
  struct Case {
    WPARAM command;  // monitor off with the low bits the system adds
    std::string setting;
  };
  const Case cases[] = {{SC_MONITORPOWER | 2, "<missing>"}, {SC_CLOSE, folder + "\\QORVDR~1.SCR"}};
  for (const Case& c : cases) {
    DeleteSaverSetting();
    SaverProcess p(BinDir(), "/S");
    HWND w = Start(p);
    ASSERT_NE(w, nullptr);
    // The screen saver's own command is passed on and changes nothing.
    PostMessageA(w, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    EXPECT_TRUE(p.RunsFor(500)) << std::hex << c.command;
    PostMessageA(w, WM_SYSCOMMAND, c.command, 2);
    EXPECT_EQ(p.WaitForExit(kEndMs), 0) << std::hex << c.command;
    EXPECT_EQ(SaverSetting(), c.setting) << std::hex << c.command;
  }
}

TEST_F(SaverRun, HandOverToTheFamilySaversInTheProgramFolder) {
  struct Case {
    std::vector<const char*> present;
    const char* written;
    const char* cycleProduct;
  };
  const Case cases[] = {
      {{}, "QORVDR~1.SCR", "1"},
      {{"QORV MELLIX.SCR", "QORV VORLAN.SCR"}, "QORVME~1.SCR", "1"},
      {{"QORV TIRROW.SCR"}, "QORVTI~1.SCR", "1"},
      {{"QORV MELLIX.SCR"}, nullptr, "0"},
  };
  for (const Case& c : cases) {
    const std::string folder = FolderWithProgram("qz_handover");
    for (const char* f : c.present) CloseHandle(CreateFileA((folder + f).c_str(), GENERIC_WRITE, 0, nullptr,
                                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DeleteSaverSetting();
    ASSERT_TRUE(WriteQorvValue("QORV_ALL", "Advanced", "Adv_CycleProduct", c.cycleProduct));
    {
      SaverProcess p(folder, "/S");
      ASSERT_NE(p.WaitForWindow(kSaverWindowCaption, kStartMs), nullptr);
      p.RunsFor(300);
      PressKey('Q');
      EXPECT_EQ(p.WaitForExit(kEndMs), 0);
    }
    std::string dir = folder;
    dir.pop_back();
    EXPECT_EQ(SaverSetting(), c.written ? dir + "\\" + c.written : std::string("<missing>"))
        << (c.present.empty() ? "none" : c.present.front());
    RemoveFolder(folder);
  }
}

// The whole text of a file; "" when it cannot be read.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SaverRun, PerformanceLogRecord) {
  ASSERT_TRUE(WriteQorvValue("Zavad", "DirectX", "DX_WriteLog", "30"));
  const std::string folder = FolderWithProgram("qz_perflog");
  {
    SaverProcess p(folder, "/S");
    ASSERT_NE(p.WaitForWindow(kSaverWindowCaption, kStartMs), nullptr);
    p.RunsFor(4000);
    PressKey('Z');
    EXPECT_EQ(p.WaitForExit(kEndMs), 0);
  }
  ASSERT_TRUE(std::ifstream(folder + "QORVPerf.log").good());
  std::vector<std::string> lines;
  std::string all = FileText(folder + "QORVPerf.log"), line;
  for (size_t at = 0; at < all.size();) {
    const size_t end = all.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(all.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 8u) << all;
  EXPECT_EQ(lines[0], std::string(120, '-'));
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const std::regex second("QORV Zavad 4\\.2  4\\.2\\.[0-9]+  32-bpp   Screen: " + std::to_string(w) + "\\*" +
                          std::to_string(h) + "   Pitch: " + std::to_string(w) +
                          "   Blend: [0-9]+   Delay: [0-9]+   Pixels: [0-9]+");
  EXPECT_TRUE(std::regex_match(lines[1], second)) << lines[1];
  EXPECT_EQ(lines[2], "QORV Zavad");
  EXPECT_TRUE(std::regex_match(lines[3], std::regex("fps: [0-9]*\\.[0-9]{2}  F: [0-9]+  T: 00:00:00:0[0-9]  "
                                                    "[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}")))
      << lines[3];
  EXPECT_EQ(lines[4].rfind("   Math     :  ", 0), 0u) << lines[4];
  EXPECT_EQ(lines[7].rfind("   Total    :  ", 0), 0u) << lines[7];
  RemoveFolder(folder);
}

// A message whose hue steps 39,999,999.96 degrees a frame: a hue that was
// never wrapped would leave the Long range at the 55th frame and the screen
// would stop there. The pictures keep changing, and the performance log
// counts the frames presented.
TEST_F(SaverRun, AHugeMessageHueStepKeepsTheFramesComing) {
  ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", "LockMessage", "Hello from the hue test"));
  ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", "Adv_FontHInc", "999999999"));
  ASSERT_TRUE(WriteQorvValue("Zavad", "DirectX", "DX_WriteLog", "10"));
  const std::string folder = FolderWithProgram("qz_huge_hue");
  {
    SaverProcess p(folder, "/S");
    ASSERT_NE(p.WaitForWindow(kSaverWindowCaption, kStartMs), nullptr);
    EXPECT_TRUE(p.RunsFor(3000));
    int width = 0, height = 0;
    std::vector<int32_t> last = ReadScreen(width, height);
    for (int shot = 1; shot <= 4; ++shot) {
      EXPECT_TRUE(p.RunsFor(1000));
      const std::vector<int32_t> now = ReadScreen(width, height);
      int changed = 0;
      for (size_t i = 0; i < now.size() && i < last.size(); ++i) changed += now[i] != last[i];
      std::printf("screen %d: %d of %d pixels changed since the last one, 1 s before\n", shot, changed,
                  width * height);
      EXPECT_GT(changed, 0) << "screen " << shot;
      last = now;
    }
    SaveScreen("program_huge_hue_screen.bmp");
    PressKey('Z');
    EXPECT_EQ(p.WaitForExit(kEndMs), 0);
  }
  const std::string log = FileText(folder + "QORVPerf.log");
  std::smatch frames;
  ASSERT_TRUE(std::regex_search(log, frames, std::regex("F: ([0-9]+)"))) << log;
  std::printf("frames counted in the performance log: %s\n", frames[1].str().c_str());
  EXPECT_GT(std::stoi(frames[1].str()), 54) << log;
  RemoveFolder(folder);
}

// ---- The preview inside a host window -------------------------------------------------

BOOL CALLBACK FirstChild(HWND hwnd, LPARAM lp) {
  *reinterpret_cast<HWND*>(lp) = hwnd;
  return FALSE;
}

TEST_F(SaverRun, PreviewPlaysInsideTheHostUntilTheHostGoes) {
  HWND host = MakePreviewHost(300, 200);
  ASSERT_NE(host, nullptr);
  SaverProcess p(BinDir(), "/P " + std::to_string(reinterpret_cast<INT_PTR>(host)));
  HWND box = nullptr;
  for (DWORD start = GetTickCount(); !box && GetTickCount() - start < kStartMs && p.Running(); PumpFor(20))
    EnumChildWindows(host, FirstChild, reinterpret_cast<LPARAM>(&box));
  ASSERT_NE(box, nullptr) << "the preview box moved into the host";
  DWORD owner = 0;
  GetWindowThreadProcessId(box, &owner);
  EXPECT_EQ(owner, p.Id());
  EXPECT_EQ(GetParent(box), host);
  EXPECT_TRUE(p.RunsFor(1500));
  RECT r{};
  GetWindowRect(box, &r);
  // 153 x 113 from the host, then widened to the frame width (a multiple of 4).
  EXPECT_EQ(r.right - r.left, 156);
  EXPECT_EQ(r.bottom - r.top, 113);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 200);
  // Wine shows nothing that a process draws into a child window of another
  // process's window, so the frames in the box are looked at in-process
  // (runtime_preview_wintest); here the box is the program's and plays on.
  DestroyWindow(host);
  EXPECT_EQ(p.WaitForExit(2000), 0) << "the preview ends with its host";
}

}  // namespace
}  // namespace qz::test
