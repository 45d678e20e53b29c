// The real "QORV Zavad.scr" under Wine in a folder without KELDRA.dll: "/S"
// shows its full-screen window, draws nothing into it and ends on a key;
// "/C" opens the settings dialog, whose preview plays nothing (the same
// preview with the library beside the program lights its box), and Cancel
// closes it. Nothing is reported: no message box, no crash, exit code 0.
// The screens are saved beside the tests (program_nolib_*.bmp).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "support/saver_process.h"
#include "support/wine_support.h"

namespace qz::test {
namespace {

constexpr DWORD kStartMs = 15000;  // a window of the program appears
constexpr DWORD kEndMs = 10000;    // the process ends after the input that closes it


using WithoutLibrary = ProgramTest;

TEST_F(WithoutLibrary, SaverShowsItsWindowDrawsNothingAndEndsOnAKey) {
  const std::string folder = FolderWithProgram("qz_nolib_saver", false);
  ASSERT_EQ(GetFileAttributesA((folder + "KELDRA.dll").c_str()), INVALID_FILE_ATTRIBUTES);
  // A second full-screen run as well, past the first run's theme, through the
  // theme cycle.
  for (int run = 0; run < 2; ++run) {
    SaverProcess p(folder, "/S");
    HWND w = p.WaitForWindow(kSaverWindowCaption, kStartMs);
    ASSERT_NE(w, nullptr) << run;
    EXPECT_TRUE(p.RunsFor(1500)) << run;
    EXPECT_TRUE(IsWindowVisible(w));
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
    int width = 0, height = 0;
    EXPECT_EQ(LitPixels(ReadScreen(width, height)), 0) << run;
    EXPECT_EQ(ForeignWindows(p.Id()), "") << run;
    if (run == 0) SaveScreen("program_nolib_saver.bmp");
    PressKey('A');
    EXPECT_EQ(p.WaitForExit(kEndMs), 0) << run;
  }
  std::string count;
  EXPECT_TRUE(ReadQorvValue("Zavad", "General", "UseCountSaver", count));
  EXPECT_EQ(count, "2");
  RemoveFolder(folder);
}

// The dialog's colour comes from the library: its hue cone and the frames of
// its preview. Without the library both stay black among the grey controls;
// with it (the case that shows the measure works) they are coloured.
TEST_F(WithoutLibrary, DialogOpensItsPreviewPlaysNothingAndCancelClosesIt) {
  struct Case {
    bool withLibrary;
    const char* shot;
  };
  for (const Case& c : {Case{true, nullptr}, Case{false, "program_nolib_dialog.bmp"}}) {
    const std::string label = c.withLibrary ? "with the library" : "without it";
    ASSERT_TRUE(ResetQorvRegistry());
    const std::string folder = FolderWithProgram("qz_nolib_dialog", c.withLibrary);
    {
      SaverProcess p(folder, "/C");
      HWND dialog = WaitForSettingsDialog(p, kStartMs);
      ASSERT_NE(dialog, nullptr) << label;
      HWND preview = FindChild(dialog, "Button", "Preview");
      ASSERT_NE(preview, nullptr) << label;
      EXPECT_TRUE(p.RunsFor(500)) << label;
      ClickButton(preview);
      EXPECT_TRUE(p.RunsFor(2000)) << label;
      EXPECT_EQ(FindChild(dialog, "Button", "Stop Preview"), preview) << label << ": the preview runs";
      int width = 0, height = 0;
      const std::vector<int32_t> screen = ReadScreen(width, height);
      const int coloured = ColouredPixelsIn(screen, width, ClientOnScreen(dialog));
      if (c.withLibrary) EXPECT_GT(coloured, 1000) << label << ": the hue cone and the preview are drawn";
      else EXPECT_EQ(coloured, 0) << label << ": nothing is drawn";
      EXPECT_EQ(ForeignWindows(p.Id()), "") << label;
      if (c.shot) SaveScreen(c.shot);
      // The same button stops the preview; then Cancel closes the dialog.
      ClickButton(preview);
      EXPECT_TRUE(p.RunsFor(500)) << label;
      HWND cancel = FindChild(dialog, "Button", "Cancel");
      ASSERT_NE(cancel, nullptr) << label;
      ClickButton(cancel);
      EXPECT_EQ(p.WaitForExit(kEndMs), 0) << label;
    }
    RemoveFolder(folder);
  }
}

}  // namespace
}  // namespace qz::test
