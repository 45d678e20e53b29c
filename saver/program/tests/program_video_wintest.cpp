// The real "QORV Zavad.scr" under Wine: "/C", "Create Video Files...",
// a recording, and the video dialog's close box pressed together with
// "Create Video Files..." while it records. The second video dialog
// records as the first did, both close, and Cancel ends the program with
// exit code 0 and nothing reported. The screen with the second dialog
// recording is saved beside the tests (program_video_reopened.bmp).
#include <gtest/gtest.h>

#include <windows.h>
#include <vfw.h>

#include <string>

#include "support/saver_process.h"
#include "support/wine_support.h"

namespace qz::test {
namespace {

constexpr DWORD kStartMs = 15000;  // a window of the program appears
constexpr DWORD kStepMs = 10000;   // a window or caption follows the input before it
constexpr const char* kVideoCaption = "QORV Zavad Video Creation";
constexpr const char* kRecordCaption = "Select Video Compression / Begin Video Recording";
constexpr const char* kStopCaption = "Stop Video Creation";

// The frames of an AVI file's video stream as AVIFile reads them; -1 when
// it cannot be read.
LONG AviFrames(const std::string& path) {
  LONG frames = -1;
  AVIFileInit();
  PAVIFILE file = nullptr;
  if (AVIFileOpenA(&file, path.c_str(), OF_READ, nullptr) == 0) {
    PAVISTREAM stream = nullptr;
    if (AVIFileGetStream(file, &stream, streamtypeVIDEO, 0) == 0) {
      frames = AVIStreamLength(stream);
      AVIStreamRelease(stream);
    }
    AVIFileRelease(file);
  }
  AVIFileExit();
  return frames;
}

// A button of this caption under parent, waited for up to ms.
HWND WaitForButton(SaverProcess& p, HWND parent, const std::string& caption, DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    if (HWND b = FindChild(parent, "Button", caption)) return b;
    PumpFor(20);
  } while (GetTickCount() - start < ms && p.Running());
  return nullptr;
}

// A shown video dialog of the process other than `other`, waited for up to ms.
HWND WaitForVideoDialog(SaverProcess& p, HWND other, DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    HWND found = p.WaitForWindow(kVideoCaption, 20);
    if (found && found != other && IsWindowVisible(found)) return found;
  } while (GetTickCount() - start < ms && p.Running());
  return nullptr;
}

// Presses the record button and answers the compression dialog with OK;
// true once the button reads "Stop Video Creation".
bool StartRecording(SaverProcess& p, HWND video) {
  HWND record = FindChild(video, "Button", kRecordCaption);
  if (!record) return false;
  ClickButton(record);
  HWND compression = p.WaitForWindow("Video Compression", kStepMs);
  if (!compression) return false;
  PostMessageA(compression, WM_COMMAND, IDOK, 0);
  return WaitForButton(p, video, kStopCaption, kStepMs) != nullptr;
}

using VideoDialogRun = ProgramTest;

TEST_F(VideoDialogRun, AVideoDialogReopenedWhileTheLastOneRecordsRecordsAsWell) {
  const std::string folder = FolderWithProgram("qz_video_reopened");
  const std::string videos = folder + "videos";
  ASSERT_TRUE(CreateDirectoryA(videos.c_str(), nullptr));
  for (const auto& [name, value] : {std::pair<const char*, std::string>{"AgreeEULA", "1"},
                                    {"DefaultDirectory", videos},
                                    {"VideoFilename", videos + "\\clip.avi"},
                                    {"FrameTimeQty", "0"},
                                    {"FrameTotal", "60"},
                                    {"FrameRate", "12"},
                                    {"ImageWidth", "64"},
                                    {"ImageHeight", "48"}})
    ASSERT_TRUE(WriteQorvValue("Zavad", "Video", name, value));
  {
    SaverProcess p(folder, "/C");
    HWND dialog = WaitForSettingsDialog(p, kStartMs);
    ASSERT_NE(dialog, nullptr);
    HWND openVideo = FindChild(dialog, "Button", "Create Video Files...");
    ASSERT_NE(openVideo, nullptr);
    ClickButton(openVideo);
    HWND first = WaitForVideoDialog(p, nullptr, kStepMs);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(StartRecording(p, first));
    // The close box and "Create Video Files..." in one moment, while it
    // records.
    PostMessageA(first, WM_SYSCOMMAND, SC_CLOSE, 0);
    ClickButton(openVideo);
    HWND second = WaitForVideoDialog(p, first, kStepMs);
    ASSERT_NE(second, nullptr) << "no second video dialog";
    EXPECT_FALSE(IsWindow(first));
    ASSERT_TRUE(StartRecording(p, second)) << "the second dialog's record button does nothing";
    SaveScreen("program_video_reopened.bmp");
    // The recording runs to its count; the button reads as before.
    EXPECT_NE(WaitForButton(p, second, kRecordCaption, 60000), nullptr);
    EXPECT_EQ(ForeignWindows(p.Id()), "");
    HWND closeSecond = FindChild(second, "Button", "Close");
    ASSERT_NE(closeSecond, nullptr);
    ClickButton(closeSecond);
    EXPECT_TRUE(p.RunsFor(500));
    EXPECT_FALSE(IsWindow(second));
    HWND cancel = FindChild(dialog, "Button", "Cancel");
    ASSERT_NE(cancel, nullptr);
    ClickButton(cancel);
    EXPECT_EQ(p.WaitForExit(kStepMs), 0);
  }
  // The second recording, whole, under the name: its 60 frames.
  EXPECT_EQ(AviFrames(videos + "\\clip.avi"), 60);
  RemoveFolder(folder);
}

}  // namespace
}  // namespace qz::test
