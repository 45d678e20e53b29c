// Under Wine, the AVI recorder on the system's AVIFile services: the real
// video dialog records the real animation (the library drawing, the present
// writing every frame) through the system's compression-options dialog, and
// the files are read back through AVIFile. A single recording with its
// lead-in and lead-out, and the dialog while it records; a theme cycle of
// three files (a built-in theme and two templates) that leaves the stored
// settings as they were, and Stop or the close box during a cycle; Stop on
// the last frame and the close box finishing the file; a refused frame, a
// drive that fills up, a finished file that reads back cut short and a
// cancelled compression dialog leaving no temporary file and an earlier
// file untouched (in a cycle, the themes before it whole); a whole recording whose name is in use, read-only or a
// folder kept under a copy name (or in a temporary file of its own) that no
// later recording removes; a new file held open for a moment as the
// recording ends, waited for; a recording without a working library (no
// frame drawn) ending as a failure after one scene, single or cycling, with
// nobody pressing Stop; a single recording longer than a scene; a folder
// gone since the dialog opened; a theme whose scene is shorter than its
// count.
#include <windows.h>
#include <vfw.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "forms/app.h"
#include "forms/forms.h"
#include "runtime/animation_loop.h"
#include "runtime/effect_settings.h"
#include "runtime/frame_loop.h"
#include "runtime/frame_pacing.h"
#include "runtime/globals.h"
#include "runtime/keldra_binding.h"
#include "runtime/orb_scene.h"
#include "runtime/perf_stats.h"
#include "runtime/render_surface.h"
#include "runtime/video_frame.h"
#include "settings/catalogue.h"
#include "settings/cycle_transfer.h"
#include "support/forms_support.h"
#include "support/window_pixels.h"
#include "support/wine_support.h"
#include "video/avi_check.h"
#include "video/frm_video.h"
#include "video/tests/video_wine_support.h"
#include "video/video_bitmap.h"
#include "video/video_rules.h"

namespace qz::video {
namespace {

using test::PathExists;

// ---- Watching the frames -----------------------------------------------------------

// Called in the message pump of every animation frame.
std::function<void()> g_eachFrame;
const PacingPlatform kWatchedPacing = {
    [] { return static_cast<int32_t>(GetTickCount()); },
    [](int32_t ms) { Sleep(static_cast<DWORD>(ms)); },
    [](int32_t hwnd) { return IsWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(hwnd))) != FALSE; },
    [] {
      if (g_eachFrame) g_eachFrame();
      forms::DoEvents();
    },
};

// The stream write that refuses sample g_refuseAt (a full disk).
int32_t g_refuseAt = -1;
int32_t g_writes = 0;
HRESULT RefusingWriter(PAVISTREAM stream, LONG start, LONG samples, LPVOID buffer, LONG bytes, DWORD flags) {
  ++g_writes;
  if (start == g_refuseAt) return AVIERR_FILEWRITE;
  return AVIStreamWrite(stream, start, samples, buffer, bytes, flags, nullptr, nullptr);
}

// The drive of the video folder, as the recorder asks it and as its check
// of a finished file finds it (empty: the system's).
std::function<bool(const std::string& folder, uint64_t& freeBytes)> g_freeSpace;
std::function<AviVerdict(const std::string& path, int64_t frames)> g_fileCheck;
int g_roomChecks = 0;
bool FreeSpaceSeam(const std::string& folder, uint64_t& freeBytes) {
  ++g_roomChecks;
  if (g_freeSpace) return g_freeSpace(folder, freeBytes);
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr)) return false;
  freeBytes = available.QuadPart;
  return true;
}
AviVerdict FileCheckSeam(const std::string& path, int64_t frames) {
  return g_fileCheck ? g_fileCheck(path, frames) : CheckFinishedAviFile(path, frames);
}

// The bytes of the files in a folder.
uint64_t BytesIn(const std::string& folder) {
  uint64_t bytes = 0;
  WIN32_FIND_DATAA d;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return 0;
  do
    if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) bytes += (uint64_t{d.nFileSizeHigh} << 32) | d.nFileSizeLow;
  while (FindNextFileA(h, &d));
  FindClose(h);
  return bytes;
}

// A volume of `bytes` in all that holds only the folder: its free space is
// what the folder's files leave (the temporary file grows as the library
// writes it).
std::function<bool(const std::string&, uint64_t&)> SmallVolume(const std::string& folder, uint64_t bytes) {
  return [folder, bytes](const std::string&, uint64_t& freeBytes) {
    const uint64_t used = BytesIn(folder);
    freeBytes = used < bytes ? bytes - used : 0;
    return true;
  };
}

// The last writes of a finished file never reached the disk: a third of it
// is lost before the recorder reads it back.
AviVerdict CutShortThenChecked(const std::string& path, int64_t frames) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  LARGE_INTEGER size{};
  if (h != INVALID_HANDLE_VALUE && GetFileSizeEx(h, &size)) {
    size.QuadPart = size.QuadPart * 2 / 3;
    SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
  }
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return CheckFinishedAviFile(path, frames);
}

// The blur of one present, through the library the program binds.
std::vector<uint8_t> BlurredFrame(const std::vector<uint8_t>& frame, int32_t w, int32_t h, int32_t k) {
  std::vector<int32_t> glow(static_cast<size_t>(w) * h + 1, 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t* p = &frame[(static_cast<size_t>(h - 1 - y) * w + x) * 3];
      glow[static_cast<size_t>(y) * w + x] = p[0] | p[1] << 8 | p[2] << 16;
    }
  EXPECT_TRUE(lib::BlendPixelRGB32(glow.data(), w, h, k, -4 * w, 4 * w));
  std::vector<uint8_t> out(frame.size());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t c = glow[static_cast<size_t>(y) * w + x];
      uint8_t* p = &out[(static_cast<size_t>(h - 1 - y) * w + x) * 3];
      p[0] = c & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = (c >> 16) & 0xFF;
    }
  return out;
}

// The names of the files in a folder (those that match pattern), for a
// failure's message.
std::string FilesIn(const std::string& folder, const char* pattern = "*") {
  std::string names;
  WIN32_FIND_DATAA d;
  HANDLE h = FindFirstFileA((folder + "\\" + pattern).c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return names;
  do names += std::string(d.cFileName) + "; ";
  while (FindNextFileA(h, &d));
  FindClose(h);
  return names;
}

// The library as a user without a working one has it: missing, or present
// without its blend export (every frame is dropped before it is written).
lib::AnyFunction NoLibrary(const char*, const char*) { return nullptr; }
lib::AnyFunction LibraryWithoutBlend(const char* file, const char* name) {
  if (std::strcmp(name, "BlendPixelRGB32") == 0) return nullptr;
  HMODULE module = LoadLibraryA(file);
  return module ? reinterpret_cast<lib::AnyFunction>(GetProcAddress(module, name)) : nullptr;
}
const struct {
  const char* label;
  lib::ExportResolver resolver;
} kBrokenLibraries[] = {{"no library", &NoLibrary}, {"no blend export", &LibraryWithoutBlend}};

std::string UseCountPreview() {
  std::string uses;
  return test::ReadQorvValue("Zavad", "General", "UseCountPreview", uses) ? uses : "<missing>";
}

// The scenes a recording plays, seen in the pump of every animation frame
// (each scene starts its frame count afresh); a safety stop ends a
// recording that would play on without end.
struct SceneWatch {
  int scenes = 0, pumps = 0, pumpsAfterRecording = 0, safetyStops = 0;
  int32_t lastSceneFrame = -1;
  void Pump(frmVideo& f) {
    if (!f.Recording()) {
      ++pumpsAfterRecording;
      return;
    }
    if (SceneFrameIndex <= lastSceneFrame || lastSceneFrame < 0) ++scenes;
    lastSceneFrame = SceneFrameIndex;
    if (++pumps == 2000 || (scenes > 3 && safetyStops == 0)) {
      ++safetyStops;
      f.cmdDispPreview.PressByKey();
    }
  }
};

// The message of a whole recording that could not take its name.
std::string KeptAs(const std::string& path) {
  return "There was an error writing the file.\r\n\r\nThe recording was kept as:\r\n" + path;
}

int LitBytes(const std::vector<uint8_t>& frame) {
  int lit = 0;
  for (uint8_t b : frame) lit += b != 0;
  return lit;
}

// ---- The fixture -------------------------------------------------------------------

class RecorderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ResetQorvRegistry());
    test::UseScreenMetrics();
    folder = test::BinDir() + "video_recordings";
    RemoveFolder();
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    Video("AgreeEULA", "1");
    Video("DefaultDirectory", folder);
    Video("VideoFilename", folder + "\\clip.avi");
    Video("FrameTimeQty", "0");
    Video("FrameTotal", "6");
    Video("FrameRate", "12");
    Video("ImageWidth", "64");
    Video("ImageHeight", "48");
    Video("BlackFramesBegin", "2");
    Video("BlackFramesEnd", "3");
    // Small scenes: few orbs and stars.
    Zavad("OrbTotal", "20");
    Zavad("OrbStars", "200");
    Advanced("Adv_EffectFPC", "1");
    SetPacingPlatform(&kWatchedPacing);
    frmVideo::SetFreeSpaceQueryForTests(&FreeSpaceSeam);
    frmVideo::SetFinishedFileCheckForTests(&FileCheckSeam);
    forms::SetMsgBoxHandler([this](const forms::MsgBoxCall& c) {
      messages.push_back(c);
      return forms::vbOK;
    });
    forms::SetBeepHandler([this] { ++beeps; });
    PerfLogInterval = 0;
    G_bCancel = 0;
  }
  void TearDown() override {
    if (f && f->Loaded()) f->Unload();
    f.reset();
    g_eachFrame = nullptr;
    g_refuseAt = -1;
    frmVideo::SetSampleWriterForTests(nullptr);
    frmVideo::SetFreeSpaceQueryForTests(nullptr);
    frmVideo::SetFinishedFileCheckForTests(nullptr);
    g_freeSpace = nullptr;
    g_fileCheck = nullptr;
    lib::SetExportResolver(nullptr);
    SetPacingPlatform(nullptr);
    forms::SetMsgBoxHandler(nullptr);
    forms::SetBeepHandler(nullptr);
    G_bCancel = 0;
    VideoCycleThemes = 0;
    RemoveFolder();
  }
  static void Video(const char* name, const std::string& v) { ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", name, v)); }
  static void Zavad(const char* name, const std::string& v) { ASSERT_TRUE(test::WriteQorvValue("Zavad", "Zavad", name, v)); }
  static void Advanced(const char* name, const std::string& v) {
    ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", name, v));
  }
  void RemoveFolder() {
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &d);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const std::string p = folder + "\\" + d.cFileName;
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          if (std::string(d.cFileName) != "." && std::string(d.cFileName) != "..") RemoveDirectoryA(p.c_str());
        } else {
          SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
          DeleteFileA(p.c_str());
        }
      } while (FindNextFileA(h, &d));
      FindClose(h);
    }
    RemoveDirectoryA(folder.c_str());
  }
  // Opens the dialog (the settings view) in front.
  void Open() {
    f = std::make_unique<frmVideo>();
    ASSERT_TRUE(f->Show());
    SetForegroundWindow(f->hWnd());
    test::Pump();
    ASSERT_EQ(forms::ActiveForm(), f.get());
  }
  // Clicks the record button and returns when the recording has ended.
  void Record(int answer = IDOK) {
    test::CompressionDialogAnswer dialog(answer);
    f->cmdDispPreview.PressByKey();
    answered = dialog.Answered();
  }
  // Opens the dialog afresh, its counters cleared, for a recording with the
  // library as resolver gives it.
  void OpenWithLibrary(lib::ExportResolver resolver) {
    messages.clear();
    beeps = 0;
    ASSERT_TRUE(test::WriteQorvValue("Zavad", "General", "UseCountPreview", "0"));
    Open();
    lib::SetExportResolver(resolver);
  }
  // Scenes of 10 x (1 x (1 + 1) + 3) = 50 frames, at one millisecond a frame.
  static void ShortScenes() {
    Zavad("ControlFrames", "10");
    Zavad("ControlVector", "1");
    Zavad("ControlOrbs", "1");
    Zavad("VisitUniOrbs", "1");
    Advanced("Adv_TimeDelay", "1");
  }
  std::string Temp() const { return folder + "\\QORV_VideoTemp.avi"; }
  bool Idle() const {
    return !f->Recording() && f->cmdDispPreview.Caption() == "Select Video Compression / Begin Video Recording";
  }

  std::string folder;
  std::unique_ptr<frmVideo> f;
  std::vector<forms::MsgBoxCall> messages;
  int beeps = 0;
  int answered = 0;
};

TEST_F(RecorderWine, ASingleRecordingWithLeadInAndLeadOut) {
  Open();
  Record();
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(PathExists(Temp()));
  EXPECT_EQ(f->txtVideoFile.ForeColor(), 0x0000FF);  // the file now exists

  const test::AviContents avi = test::ReadAvi(folder + "\\clip.avi");
  ASSERT_TRUE(avi.opened);
  EXPECT_EQ(avi.rate, 12u);
  EXPECT_EQ(avi.scale, 1u);
  EXPECT_EQ(avi.format.biWidth, 64);
  EXPECT_EQ(avi.format.biHeight, 48);
  EXPECT_EQ(avi.format.biBitCount, 24);
  EXPECT_EQ(avi.format.biCompression, static_cast<DWORD>(BI_RGB));
  // 2 black, 6 animated, 3 lead-out.
  ASSERT_EQ(avi.frames.size(), 11u);
  for (const auto& frame : avi.frames) ASSERT_EQ(frame.size(), 64u * 48 * 3);
  EXPECT_EQ(LitBytes(avi.frames[0]), 0);
  EXPECT_EQ(LitBytes(avi.frames[1]), 0);
  int animated = 0;
  for (int i = 2; i < 8; ++i) animated += LitBytes(avi.frames[i]);
  EXPECT_GT(animated, 100);
  // The lead-out presents the last frame again: each one blur further.
  const int32_t k = EffectRun.BlendMul + 720;
  for (int i = 8; i < 11; ++i) EXPECT_EQ(avi.frames[i], BlurredFrame(avi.frames[i - 1], 64, 48, k)) << i;
  // The last frame written is the frame buffer as the recording left it.
  EXPECT_EQ(avi.frames[10], std::vector<uint8_t>(VideoFrameBits.begin(), VideoFrameBits.end()));

  // The compressor choice is remembered for the next recording.
  std::string handler;
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "Video", "DefaultParms_fccHandler", handler));
  EXPECT_EQ(handler, std::to_string(mmioFOURCC('D', 'I', 'B', ' ')));
  std::string uses;
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "General", "UseCountPreview", uses));
  EXPECT_EQ(uses, "2");  // the start of the recording and its animation
}

TEST_F(RecorderWine, TheDialogWhileItRecords) {
  Video("ImageWidth", "320");
  Video("ImageHeight", "240");
  Video("FrameTotal", "40");
  Video("BlackFramesBegin", "0");
  Open();
  // Frame 30 of 40 shown: the dialog as the user sees it while it records.
  std::string shot;
  bool stopButton = false, settingsLocked = false;
  std::string status;
  int litPreview = 0;
  g_eachFrame = [&] {
    if (!f->Recording() || VideoFrameIndex != 30 || !shot.empty()) return;
    stopButton = f->cmdDispPreview.Caption() == "Stop Video Creation" && f->cmdDispPreview.Cancel();
    settingsLocked = !f->cmdClose.Enabled() && !f->txtWidth.Enabled() && !f->cmdSelectFile.Enabled() &&
                     !f->chkCycleThemes.Enabled();
    status = f->lblFrameStatus.Caption();
    for (int32_t px : test::ReadWindow(f->picPreview.hWnd(), 320, 240)) litPreview += px != 0;
    // The frame as presented, not painted over.
    shot = test::SaveWindowShot(f->hWnd(), "video_recording.bmp", false);
  };
  Record();
  EXPECT_NE(shot, "");
  EXPECT_TRUE(stopButton);
  EXPECT_TRUE(settingsLocked);
  // Ten frames left after thirty in well under a minute.
  EXPECT_EQ(status.rfind("Frame: 30  Time (min:sec): 0 : 02\r\nEst. Time Left: 00:00:", 0), 0u) << status;
  EXPECT_GT(litPreview, 320 * 240 / 50) << "the animation plays in the preview";
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(f->cmdClose.Enabled());
  EXPECT_EQ(test::ReadAvi(folder + "\\clip.avi").frames.size(), 43u);
}

TEST_F(RecorderWine, AStoredSizeIsCorrectedAndTheVideoFrameIsTheRenderedFrame) {
  Video("ImageWidth", "33");
  Video("ImageHeight", "20");
  Video("BlackFramesBegin", "0");
  Video("BlackFramesEnd", "0");
  Open();
  Record();
  EXPECT_EQ(f->txtWidth.Text(), "36");
  EXPECT_EQ(f->txtHeight.Text(), "32");
  EXPECT_TRUE(messages.empty());
  const test::AviContents avi = test::ReadAvi(folder + "\\clip.avi");
  ASSERT_TRUE(avi.opened);
  EXPECT_EQ(avi.format.biWidth, 36);
  EXPECT_EQ(avi.format.biHeight, 32);
  EXPECT_EQ(avi.frames.size(), 6u);  // exactly the effect frames
  EXPECT_EQ(FrameWidth, 36);
  EXPECT_EQ(FrameHeight, 32);
}

TEST_F(RecorderWine, StopOnTheLastFrameFinishesTheFileWithoutALeadOut) {
  Open();
  // Stop is clicked in the pump of the frame that met the count.
  g_eachFrame = [this] {
    if (f->Recording() && VideoFrameIndex == VideoTotalFrames) f->cmdDispPreview.PressByKey();
  };
  frmVideo::SetSampleWriterForTests(&RefusingWriter);
  g_writes = 0;
  Record();
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(PathExists(Temp()));
  EXPECT_EQ(g_writes, 8);  // nothing written after the stop
  const test::AviContents avi = test::ReadAvi(folder + "\\clip.avi");
  EXPECT_EQ(avi.frames.size(), 8u);  // lead-in and the animation, no lead-out
}

TEST_F(RecorderWine, TheCloseBoxEndsTheRecordingAsStopDoes) {
  Video("FrameTotal", "400");
  Open();
  g_eachFrame = [this] {
    if (f->Recording() && VideoFrameIndex == 7) PostMessageA(f->hWnd(), WM_CLOSE, 0, 0);
  };
  Record();
  EXPECT_FALSE(f->Loaded());
  EXPECT_EQ(VideoRecorder, nullptr);
  EXPECT_FALSE(PathExists(Temp()));
  EXPECT_TRUE(messages.empty());
  const test::AviContents avi = test::ReadAvi(folder + "\\clip.avi");
  ASSERT_TRUE(avi.opened);
  EXPECT_GE(avi.frames.size(), 7u);
  EXPECT_LT(avi.frames.size(), 12u);
  // The dialog stored its settings on the way out.
  std::string total;
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "Video", "FrameTotal", total));
  EXPECT_EQ(total, "400");
}

TEST_F(RecorderWine, ARefusedFrameLeavesTheEarlierFileAndNoTemporaryFile) {
  const std::string clip = folder + "\\clip.avi";
  test::WriteFileBytes(clip, "an earlier recording");
  Open();
  frmVideo::SetSampleWriterForTests(&RefusingWriter);
  g_refuseAt = 4;
  g_writes = 0;
  Record();
  EXPECT_EQ(g_writes, 5);  // the recording stopped at the refused frame
  EXPECT_TRUE(Idle());
  EXPECT_EQ(test::FileBytes(clip), "an earlier recording");
  EXPECT_FALSE(PathExists(Temp()));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "QORV Zavad");
  EXPECT_EQ(messages[0].prompt, "There was an error writing the file.\r\n\r\n" + clip);
}

// A recording onto keep.avi, an earlier whole recording, whose file cannot
// land whole: the drive fills up while it records (it stops at the first
// frame that no longer fits), or the finished file reads back cut short
// (the library's last writes never reached the disk, with the drive full
// or for a cause unknown). Each time keep.avi stays as it was, nothing else
// is left in the folder, and the user is told once. The control: the same
// recording with room lands whole.
TEST_F(RecorderWine, ARecordingThatCannotLandWholeLeavesTheEarlierFileAsItWas) {
  const std::string keep = folder + "\\keep.avi";
  Video("VideoFilename", keep);
  Video("FrameTotal", "200");
  Advanced("Adv_TimeDelay", "1");
  Open();
  Record();
  ASSERT_TRUE(messages.empty()) << messages[0].prompt;
  ASSERT_EQ(test::ReadAvi(keep).frames.size(), 205u) << "the control: 2 black, 200 animated, 3 lead-out";
  const std::string earlier = test::FileBytes(keep);
  const int controlChecks = g_roomChecks;
  EXPECT_LT(controlChecks, 20) << "the free space is not asked for every frame";

  // A frame takes 8 + 64 x 48 x 3 + 16 bytes on the drive; the small volume
  // has room for about 40 beside keep.avi.
  const uint64_t smallVolume = earlier.size() + kDiskReserveBytes + 8 + 40 * (8 + 9216 + 16);
  const std::string full = "There was an error writing the file.\r\n\r\nThe drive of the video folder is full.\r\n" + keep;
  const std::string unknown = "There was an error writing the file.\r\n\r\n" + keep;
  const struct {
    const char* label;
    bool smallDrive;    // the drive holds smallVolume bytes in all
    bool cutShort;      // the finished file loses its end
    bool fullAtTheEnd;  // and the drive is full when it is read back
    std::string message;
  } cases[] = {
      {"the drive fills up", true, false, false, full},
      {"cut short, the drive full", false, true, true, full},
      {"cut short, cause unknown", false, true, false, unknown},
  };
  for (const auto& c : cases) {
    messages.clear();
    beeps = 0;
    g_roomChecks = 0;
    bool fullNow = false;
    const auto small = SmallVolume(folder, smallVolume);
    g_freeSpace = [&](const std::string& at, uint64_t& freeBytes) {
      if (c.smallDrive) return small(at, freeBytes);
      freeBytes = fullNow ? 0 : uint64_t{1} << 40;
      return true;
    };
    g_fileCheck = [&](const std::string& path, int64_t frames) {
      if (c.fullAtTheEnd) fullNow = true;
      return c.cutShort ? CutShortThenChecked(path, frames) : CheckFinishedAviFile(path, frames);
    };
    Record();
    g_freeSpace = nullptr;
    g_fileCheck = nullptr;
    EXPECT_TRUE(test::FileBytes(keep) == earlier) << c.label << ": keep.avi is as it was";
    EXPECT_EQ(FilesIn(folder), ".; ..; keep.avi; ") << c.label << ": no other file is left";
    ASSERT_EQ(messages.size(), 1u) << c.label;
    EXPECT_EQ(messages[0].title, "QORV Zavad");
    EXPECT_EQ(messages[0].prompt, c.message) << c.label;
    EXPECT_TRUE(Idle()) << c.label;
    EXPECT_TRUE(f->cmdClose.Enabled() && f->txtWidth.Enabled()) << c.label;
    EXPECT_EQ(beeps, 1) << c.label;
    if (c.smallDrive) {
      // It stopped at the first frame that no longer fitted, not at its count.
      EXPECT_GE(VideoFrameIndex, 35) << c.label;
      EXPECT_LE(VideoFrameIndex, 40) << c.label;
    } else {
      EXPECT_EQ(VideoFrameIndex, 205) << c.label;
    }
    std::printf("[ no room  ] %s: keep.avi %zu bytes before, %zu after; %d frames written, %d looks at the "
                "free space; left: %s; message \"%s\"\n",
                c.label, earlier.size(), test::FileBytes(keep).size(), static_cast<int>(VideoFrameIndex),
                g_roomChecks, FilesIn(folder).c_str(), messages[0].prompt.c_str());
  }
  EXPECT_EQ(test::ReadAvi(keep).frames.size(), 205u);
}

// The final name blocked when the recording is finished: the earlier file
// open in a player (without share-delete), read-only, or a folder.
enum class Blocked { kOpen, kReadOnly, kFolder };

class BlockedName {
 public:
  BlockedName(const std::string& path, Blocked how) : path_(path), how_(how) {
    if (how == Blocked::kFolder) {
      CreateDirectoryA(path.c_str(), nullptr);
      return;
    }
    test::WriteFileBytes(path, "an earlier recording");
    if (how == Blocked::kReadOnly) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    if (how == Blocked::kOpen)
      open_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~BlockedName() { Release(); }
  bool Holds() const {
    if (how_ == Blocked::kFolder) return (GetFileAttributesA(path_.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool readOnly = (GetFileAttributesA(path_.c_str()) & FILE_ATTRIBUTE_READONLY) != 0;
    return test::FileBytes(path_) == "an earlier recording" && (how_ != Blocked::kOpen || open_ != INVALID_HANDLE_VALUE) &&
           readOnly == (how_ == Blocked::kReadOnly);
  }
  // The block goes: the player closes the file, the file is made writable,
  // the folder removed.
  void Release() {
    if (open_ != INVALID_HANDLE_VALUE) CloseHandle(open_);
    open_ = INVALID_HANDLE_VALUE;
    if (how_ == Blocked::kReadOnly) SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (how_ == Blocked::kFolder) RemoveDirectoryA(path_.c_str());
  }

 private:
  std::string path_;
  Blocked how_;
  HANDLE open_ = INVALID_HANDLE_VALUE;
};

TEST_F(RecorderWine, AWholeRecordingThatCannotTakeItsNameIsKeptBesideIt) {
  const std::string clip = folder + "\\clip.avi";
  const std::string copy2 = folder + "\\clip (2).avi", copy3 = folder + "\\clip (3).avi";
  for (const auto& [how, label] : {std::pair{Blocked::kOpen, "in use"}, std::pair{Blocked::kReadOnly, "read-only"},
                                   std::pair{Blocked::kFolder, "a folder"}}) {
    RemoveFolder();
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    messages.clear();
    beeps = 0;
    BlockedName blocked(clip, how);
    ASSERT_TRUE(blocked.Holds()) << label;
    Open();
    Record();
    EXPECT_TRUE(Idle()) << label;
    EXPECT_EQ(beeps, 1) << label;
    EXPECT_FALSE(PathExists(Temp())) << label;
    EXPECT_TRUE(blocked.Holds()) << label << ": the earlier file is as it was";
    // The frames are all in the kept copy, and the message says where.
    test::AviContents kept = test::ReadAvi(copy2);
    ASSERT_TRUE(kept.opened) << label << " among " << FilesIn(folder);
    EXPECT_EQ(kept.frames.size(), 11u) << label;
    std::printf("[ kept     ] %s: %s, %zu frames of %dx%d\n", label, copy2.c_str(), kept.frames.size(),
                static_cast<int>(kept.format.biWidth), static_cast<int>(kept.format.biHeight));
    ASSERT_EQ(messages.size(), 1u) << label;
    EXPECT_EQ(messages[0].title, "QORV Zavad");
    EXPECT_EQ(messages[0].prompt, KeptAs(copy2)) << label;

    // The next recording, still blocked, takes the next copy name; the
    // first copy stays whole.
    messages.clear();
    Record();
    EXPECT_EQ(test::ReadAvi(copy3).frames.size(), 11u) << label << " among " << FilesIn(folder);
    ASSERT_EQ(messages.size(), 1u) << label;
    EXPECT_EQ(messages[0].prompt, KeptAs(copy3)) << label;
    // Once the name is free, a recording takes it; both copies stay.
    blocked.Release();
    messages.clear();
    Record();
    EXPECT_TRUE(messages.empty()) << label;
    EXPECT_EQ(test::ReadAvi(clip).frames.size(), 11u) << label;
    EXPECT_EQ(test::ReadAvi(copy2).frames.size(), 11u) << label;
    EXPECT_EQ(test::ReadAvi(copy3).frames.size(), 11u) << label;
    EXPECT_FALSE(PathExists(Temp())) << label;
    f->Unload();
  }
}

TEST_F(RecorderWine, AWholeRecordingWithoutAFreeCopyNameStaysInTheTemporaryFile) {
  const std::string clip = folder + "\\clip.avi";
  ASSERT_TRUE(CreateDirectoryA(clip.c_str(), nullptr));
  for (int32_t copy = 2; copy <= kMaxKeptCopy; ++copy)
    ASSERT_TRUE(CreateDirectoryA(KeptVideoFilePath(clip, copy).c_str(), nullptr)) << copy;
  Open();
  Record();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(test::ReadAvi(Temp()).frames.size(), 11u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].prompt, KeptAs(Temp()));
}

// Every name a recording could take is blocked: each whole recording stays
// in a temporary file of its own, and the next recording neither replaces
// nor removes the one before.
TEST_F(RecorderWine, RecordingsLeftInTemporaryFilesAreAllKept) {
  const std::string clip = folder + "\\clip.avi";
  ASSERT_TRUE(CreateDirectoryA(clip.c_str(), nullptr));
  for (int32_t copy = 2; copy <= kMaxKeptCopy; ++copy)
    ASSERT_TRUE(CreateDirectoryA(KeptVideoFilePath(clip, copy).c_str(), nullptr)) << copy;
  Video("FrameTotal", "15");
  Open();
  const std::string keptAs = KeptAs("");
  // 2 black, 15 animated, 3 lead-out; then 2, 7 and 3.
  const struct {
    const char* frames;
    size_t total;
  } recordings[] = {{"15", 20}, {"7", 12}};
  std::vector<std::string> keptIn;
  for (const auto& r : recordings) {
    messages.clear();
    f->txtFrames.SetText(r.frames);
    Record();
    EXPECT_TRUE(Idle()) << r.frames;
    ASSERT_EQ(messages.size(), 1u) << r.frames;
    const std::string& prompt = messages[0].prompt;
    ASSERT_EQ(prompt.rfind(keptAs, 0), 0u) << prompt;
    keptIn.push_back(prompt.substr(keptAs.size()));
    std::printf("[ kept     ] recording of %zu frames: message \"%s\"\n", r.total, prompt.c_str());
  }
  ASSERT_EQ(keptIn.size(), 2u);
  EXPECT_EQ(keptIn[0], Temp());
  EXPECT_EQ(keptIn[1], folder + "\\QORV_VideoTemp~1.avi");
  // Both recordings whole, each in the file its message names.
  for (size_t i = 0; i < 2; ++i) {
    const test::AviContents avi = test::ReadAvi(keptIn[i]);
    EXPECT_EQ(avi.frames.size(), recordings[i].total) << keptIn[i] << " among " << FilesIn(folder, "*.avi");
    std::printf("[ kept     ] %s: %zu frames\n", keptIn[i].c_str(), avi.frames.size());
  }
  EXPECT_EQ(FilesIn(folder, "QORV_VideoTemp*"), "QORV_VideoTemp.avi; QORV_VideoTemp~1.avi; ");
}

// Another program reading a new file for a moment (a virus scanner): a
// thread of the test opens path without letting it be moved or removed,
// holds it until no writer has it open any more (the recording has closed
// it) and holdMs after, then closes it.
class FileHeldElsewhere {
 public:
  FileHeldElsewhere(const std::string& path, DWORD holdMs) {
    std::promise<bool> open;
    std::future<bool> opened = open.get_future();
    thread_ = std::thread([this, path, holdMs, open = std::move(open)]() mutable {
      HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      open.set_value(h != INVALID_HANDLE_VALUE);
      if (h == INVALID_HANDLE_VALUE) return;
      // An open that shares no writing succeeds once the writer is gone.
      for (const DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(5)) {
        HANDLE probe = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) continue;
        CloseHandle(probe);
        writerGoneAt_ = GetTickCount();
        break;
      }
      Sleep(holdMs);
      closedAt_ = GetTickCount();
      CloseHandle(h);
    });
    opened_ = opened.get();
  }
  ~FileHeldElsewhere() { Join(); }
  FileHeldElsewhere(const FileHeldElsewhere&) = delete;
  FileHeldElsewhere& operator=(const FileHeldElsewhere&) = delete;
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  bool ok() const { return opened_; }
  // Ticks: when the writer had closed the file (0: it never did), and when
  // the file was let go.
  DWORD WriterGoneAt() const { return writerGoneAt_; }
  DWORD ClosedAt() const { return closedAt_; }

 private:
  bool opened_ = false;
  std::atomic<DWORD> writerGoneAt_{0}, closedAt_{0};
  std::thread thread_;
};

// The new file held open for a moment as the recording ends: the move waits
// for it, and the recording takes its name (or, where the name is
// read-only, its copy name) as if nothing had held it.
TEST_F(RecorderWine, AWholeRecordingHeldOpenForAMomentStillTakesItsName) {
  const std::string clip = folder + "\\clip.avi", copy2 = folder + "\\clip (2).avi";
  for (const bool readOnly : {false, true}) {
    const char* label = readOnly ? "read-only name" : "free name";
    RemoveFolder();
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    messages.clear();
    std::unique_ptr<BlockedName> blocked;
    if (readOnly) blocked = std::make_unique<BlockedName>(clip, Blocked::kReadOnly);
    Open();
    std::unique_ptr<FileHeldElsewhere> held;
    DWORD heldAt = 0;
    // From the last frame of the animation (the lead-out is still to come).
    g_eachFrame = [&] {
      if (held || !f->Recording() || VideoFrameIndex != VideoTotalFrames) return;
      heldAt = GetTickCount();
      held = std::make_unique<FileHeldElsewhere>(Temp(), 300);
    };
    Record();
    const DWORD endedAt = GetTickCount();
    g_eachFrame = nullptr;
    ASSERT_TRUE(held && held->ok()) << label;
    held->Join();
    EXPECT_NE(held->WriterGoneAt(), 0u) << label << ": the recording never closed its file";
    EXPECT_TRUE(Idle()) << label;
    const std::string landed = readOnly ? copy2 : clip;
    EXPECT_EQ(test::ReadAvi(landed).frames.size(), 11u) << label << " among " << FilesIn(folder);
    EXPECT_FALSE(PathExists(Temp())) << label;
    if (readOnly) {
      EXPECT_TRUE(blocked->Holds()) << label;
      ASSERT_EQ(messages.size(), 1u) << label;
      EXPECT_EQ(messages[0].prompt, KeptAs(copy2)) << label;
    } else {
      EXPECT_TRUE(messages.empty()) << label << ": " << messages[0].prompt;
      EXPECT_EQ(FilesIn(folder), ".; ..; clip.avi; ") << label;
    }
    std::printf("[ held     ] %s, file held from the last animated frame: writer done +%lu ms, let go +%lu ms, "
                "recording ended +%lu ms\n",
                label, static_cast<unsigned long>(held->WriterGoneAt() - heldAt),
                static_cast<unsigned long>(held->ClosedAt() - heldAt), static_cast<unsigned long>(endedAt - heldAt));
    f->Unload();
    blocked.reset();
  }
}

TEST_F(RecorderWine, AFolderGoneSinceTheDialogOpenedIsReported) {
  Open();
  RemoveFolder();
  Record();
  EXPECT_EQ(answered, 0);  // the file could not be made: no compressor is asked for
  EXPECT_TRUE(Idle());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "QORV Zavad");
  EXPECT_EQ(messages[0].prompt, "There was an error writing the file.");
  EXPECT_EQ(beeps, 0);
  EXPECT_FALSE(PathExists(folder));  // nothing was made, no temporary file
  EXPECT_TRUE(f->cmdDispPreview.Enabled() && f->cmdClose.Enabled() && f->txtWidth.Enabled());
}

TEST_F(RecorderWine, WithoutAWorkingLibraryAStoppedRecordingIsAFailure) {
  const std::string clip = folder + "\\clip.avi";
  for (const auto& broken : kBrokenLibraries) {
    Video("FrameTotal", "400");
    OpenWithLibrary(broken.resolver);
    // The user waits 30 frames for a picture that never comes, then stops.
    int pumps = 0, pumpsAfterStop = 0;
    g_eachFrame = [&] {
      if (!f->Recording()) ++pumpsAfterStop;
      else if (++pumps == 30) f->cmdDispPreview.PressByKey();
    };
    Record();
    g_eachFrame = nullptr;
    lib::SetExportResolver(nullptr);
    EXPECT_EQ(pumps, 30) << broken.label;
    EXPECT_EQ(VideoFrameIndex, 0) << broken.label << ": no frame was written";
    EXPECT_TRUE(Idle()) << broken.label;
    ASSERT_EQ(messages.size(), 1u) << broken.label;
    EXPECT_EQ(messages[0].title, "QORV Zavad");
    EXPECT_EQ(messages[0].prompt, "There was an error writing the file.\r\n\r\n" + clip) << broken.label;
    EXPECT_FALSE(PathExists(clip)) << broken.label;
    EXPECT_FALSE(PathExists(Temp())) << broken.label;
    EXPECT_EQ(beeps, 1) << broken.label;
    // Nothing played once the stop had told the recording it failed.
    EXPECT_EQ(pumpsAfterStop, 0) << broken.label;
    EXPECT_EQ(UseCountPreview(), "2") << broken.label;
    f->Unload();
  }
}

TEST_F(RecorderWine, WithoutAWorkingLibraryASingleRecordingEndsAfterOneScene) {
  ShortScenes();  // the count would take eight of them
  Video("FrameTotal", "400");
  const std::string clip = folder + "\\clip.avi";
  for (const auto& broken : kBrokenLibraries) {
    OpenWithLibrary(broken.resolver);
    // Nobody presses Stop: the recording ends by itself.
    SceneWatch watch;
    g_eachFrame = [&] { watch.Pump(*f); };
    Record();
    g_eachFrame = nullptr;
    lib::SetExportResolver(nullptr);
    if (broken.resolver == &NoLibrary) test::SaveWindowShot(f->hWnd(), "video_no_frame_failed.bmp");
    EXPECT_EQ(watch.safetyStops, 0) << broken.label << ": scenes were played without end";
    EXPECT_EQ(watch.scenes, 1) << broken.label;
    EXPECT_GE(watch.pumps, 50) << broken.label << ": the scene played to its end";
    EXPECT_EQ(SceneFrames, 50) << broken.label;
    EXPECT_EQ(watch.pumpsAfterRecording, 0) << broken.label << ": nothing played once the failure was known";
    EXPECT_EQ(VideoFrameIndex, 0) << broken.label << ": no frame was written, not even the lead-in";
    EXPECT_TRUE(Idle()) << broken.label;
    ASSERT_EQ(messages.size(), 1u) << broken.label;
    EXPECT_EQ(messages[0].title, "QORV Zavad");
    EXPECT_EQ(messages[0].prompt, "There was an error writing the file.\r\n\r\n" + clip) << broken.label;
    EXPECT_EQ(FilesIn(folder, "*.avi"), "") << broken.label << ": no final file, no temporary file";
    EXPECT_EQ(beeps, 1) << broken.label;
    EXPECT_EQ(UseCountPreview(), "2") << broken.label << ": the start and its animation";
    std::printf("[ no frame ] %s: %d scene, %d frames played (scene of %d), message \"%s\"\n", broken.label,
                watch.scenes, watch.pumps, static_cast<int>(SceneFrames), messages[0].prompt.c_str());
    f->Unload();
  }
}

TEST_F(RecorderWine, ASingleRecordingLongerThanASceneFillsItsCountFromTheNextScenes) {
  ShortScenes();  // 120 frames of animation take three of them
  Video("FrameTotal", "120");
  Open();
  SceneWatch watch;
  g_eachFrame = [&] { watch.Pump(*f); };
  Record();
  g_eachFrame = nullptr;
  EXPECT_EQ(watch.safetyStops, 0);
  EXPECT_EQ(watch.scenes, 3);
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(beeps, 1);
  const test::AviContents avi = test::ReadAvi(folder + "\\clip.avi");
  ASSERT_EQ(avi.frames.size(), 125u);  // 2 black, 120 animated, 3 lead-out
  // Every scene drew into the file.
  for (int i : {20, 70, 110}) EXPECT_GT(LitBytes(avi.frames[i]), 0) << i;
  EXPECT_FALSE(PathExists(Temp()));
}

TEST_F(RecorderWine, CancellingTheCompressionDialogLeavesNothing) {
  Open();
  Record(IDCANCEL);
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(beeps, 0);
  EXPECT_FALSE(PathExists(Temp()));
  EXPECT_FALSE(PathExists(folder + "\\clip.avi"));
}

// Stop and the record button pressed in one frame's pump: the second
// recording (its compression dialog first) starts once the first one has
// returned from its loop, never inside it, and is itself stopped later.
TEST_F(RecorderWine, RecordPressedWhileTheLastRecordingReturnsStartsAfterIt) {
  Video("FrameTotal", "400");
  Open();
  int presses = 0, deepest = 0;
  bool stillTheFirst = false;
  g_eachFrame = [&] {
    deepest = std::max(deepest, DidorRunsOnStack());
    if (!f->Recording() || VideoFrameIndex != 5) return;
    // Counted first: a recording started inside this call sees it.
    if (presses++ == 0) {
      f->cmdDispPreview.PressByKey();  // Stop
      f->cmdDispPreview.PressByKey();  // and record again at once
      stillTheFirst = !f->Recording() && DidorRunsOnStack() == 1;
    } else {
      f->cmdDispPreview.PressByKey();
    }
  };
  Record();
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(answered, 2);  // one compression dialog per recording
  EXPECT_TRUE(stillTheFirst);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(AnimationLoopsRunning(), 0);
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(beeps, 2);
  EXPECT_FALSE(PathExists(Temp()));
  // The second recording's file: the lead-in and its frames up to the stop.
  EXPECT_EQ(test::ReadAvi(folder + "\\clip.avi").frames.size(), 5u);
}

// ---- A theme cycle of three ----------------------------------------------------------

// Every value under HKCU\SOFTWARE\QORV\Zavad: "section\name" -> data.
std::map<std::string, std::string> StoredValues() {
  std::map<std::string, std::string> out;
  HKEY app;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\QORV\\Zavad", 0, KEY_READ, &app) != ERROR_SUCCESS) return out;
  for (DWORD i = 0;; ++i) {
    char section[256];
    DWORD sectionSize = sizeof section;
    if (RegEnumKeyExA(app, i, section, &sectionSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY key;
    if (RegOpenKeyExA(app, section, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    for (DWORD j = 0;; ++j) {
      char name[256];
      BYTE data[2048];
      DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
      if (RegEnumValueA(key, j, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
      out[std::string(section) + "\\" + name] = std::string(reinterpret_cast<char*>(data), dataSize);
    }
    RegCloseKey(key);
  }
  RegCloseKey(app);
  return out;
}

class ThemeCycleWine : public RecorderWine {
 protected:
  void SetUp() override {
    RecorderWine::SetUp();
    // The user's own values of everything a template carries.
    int row = 0;
    for (const SettingGroup* g : {&kGenColorGroup, &kZavadGroup})
      for (const SettingDef& d : *g) ASSERT_TRUE(test::WriteQorvValue("Zavad", g->section, d.name, std::to_string(20 + row++)));
    for (int s = 0; s < 12; ++s)
      for (const char* suffix : {"_Min", "_Max", "_Fra"})
        ASSERT_TRUE(test::WriteQorvValue("Zavad", kCyclePropsSection, CycleValueName(s, suffix), std::to_string(20 + row++)));
    Video("CycleThemes", "1");
    Video("BlackFramesBegin", "1");
    Video("BlackFramesEnd", "2");
    // Theme 28 and two templates, at one millisecond a frame.
    Advanced("Adv_ThemeFlags", std::to_string(1 << 27));
    Advanced("Adv_TimeDelay", "1");
    Advanced("Adv_TempFileCount", "2");
    Advanced("Adv_TempDirectory", folder);
    Advanced("Adv_TempFile0000", "calm one.lig");
    Advanced("Adv_TempFile0001", "calm two.lig");
    WriteTemplate("calm one.lig", 2);
    WriteTemplate("calm two.lig", 3);
  }
  // A template of short scenes: frames x (1 x (1 + 1) + 3).
  void WriteTemplate(const std::string& name, int frames) {
    test::WriteFileBytes(folder + "\\" + name,
                     "\r\n[Zavad]\r\nOrbTotal=15\r\nOrbStars=100\r\nControlVector=1\r\nControlOrbs=1\r\n"
                     "ControlFrames=" + std::to_string(frames) + "\r\nBlendMul=90\r\n");
  }
};

TEST_F(ThemeCycleWine, OneFilePerThemeAndTheStoredSettingsUnchanged) {
  const auto before = StoredValues();
  Open();
  Record();
  EXPECT_EQ(answered, 1);  // one compressor choice for the whole cycle
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(PathExists(Temp()));

  // Theme 28 lasts 240 x (1 x (2 + 4) + 3) = 2160 frames; the templates 10 and 15.
  const struct {
    const char* file;
    size_t frames;
  } files[] = {
      {"QORV_Zavad_w64_h48_f2163_Matrix_Space__3_Axes.AVI", 2163},
      {"QORV_Zavad_w64_h48_f13_calm_one.lig.AVI", 13},
      {"QORV_Zavad_w64_h48_f18_calm_two.lig.AVI", 18},
  };
  for (const auto& file : files) {
    const test::AviContents avi = test::ReadAvi(folder + "\\" + file.file);
    ASSERT_TRUE(avi.opened) << file.file << " among " << FilesIn(folder);
    EXPECT_EQ(avi.frames.size(), file.frames) << file.file;
    EXPECT_EQ(avi.format.biWidth, 64);
    EXPECT_EQ(avi.rate, 12u);
  }
  EXPECT_EQ(LitBytes(test::ReadAvi(folder + "\\" + files[0].file).frames[0]), 0);  // the first lead-in is black
  EXPECT_EQ(f->txtVideoFile.Text(), files[2].file);

  // Everything the templates carry is as the user stored it; the recording
  // stores only its compressor choice and the use counter.
  const auto after = StoredValues();
  for (const auto& [name, value] : before) {
    const auto it = after.find(name);
    ASSERT_NE(it, after.end()) << name;
    if (name.rfind("General\\UseCountPreview", 0) == 0) continue;
    EXPECT_EQ(it->second, value) << name;
  }
  for (const auto& [name, value] : after) {
    if (before.count(name)) continue;
    EXPECT_TRUE(name.rfind("Video\\DefaultParms_", 0) == 0 || name == "General\\UseCountPreview") << name;
  }
}

TEST_F(ThemeCycleWine, StopOrTheCloseBoxFinishesTheThemeInProgress) {
  // Stopped at frame 7 of the first theme: its file holds the lead-in and
  // the frames so far under the theme's name; no later theme is recorded.
  const std::string first = folder + "\\QORV_Zavad_w64_h48_f2163_Matrix_Space__3_Axes.AVI";
  for (const bool closeBox : {false, true}) {
    Open();
    beeps = 0;
    g_eachFrame = [this, closeBox] {
      if (!f->Recording() || VideoFrameIndex != 7) return;
      if (closeBox) PostMessageA(f->hWnd(), WM_CLOSE, 0, 0);
      else f->cmdDispPreview.PressByKey();
    };
    Record();
    g_eachFrame = nullptr;
    EXPECT_EQ(f->Loaded(), !closeBox) << closeBox;
    if (!closeBox) {
      EXPECT_TRUE(Idle());
    }
    EXPECT_TRUE(messages.empty()) << closeBox;
    EXPECT_EQ(beeps, 2) << closeBox;  // the stop's, then the cycle's end
    EXPECT_FALSE(PathExists(Temp())) << closeBox;
    EXPECT_EQ(test::ReadAvi(first).frames.size(), 7u) << closeBox << " among " << FilesIn(folder);
    EXPECT_FALSE(PathExists(folder + "\\QORV_Zavad_w64_h48_f13_calm_one.lig.AVI")) << closeBox;
    if (f->Loaded()) f->Unload();
    DeleteFileA(first.c_str());
  }
}

TEST_F(ThemeCycleWine, WithoutAWorkingLibraryTheCycleEndsAfterOneScene) {
  Advanced("Adv_ThemeFlags", "0");  // the two templates only
  for (const auto& broken : kBrokenLibraries) {
    OpenWithLibrary(broken.resolver);
    // Scenes played without end would each count one start: the watch
    // stops the fifth so that the test ends either way.
    int stops = 0;
    g_eachFrame = [&] {
      if (f->Recording() && stops == 0 && UseCountPreview() == "5") {
        ++stops;
        f->cmdDispPreview.PressByKey();
      }
    };
    Record();
    g_eachFrame = nullptr;
    lib::SetExportResolver(nullptr);
    EXPECT_EQ(stops, 0) << broken.label << ": scenes were played without end";
    EXPECT_EQ(UseCountPreview(), "2") << broken.label << ": the start and one scene";
    EXPECT_TRUE(Idle()) << broken.label;
    ASSERT_EQ(messages.size(), 1u) << broken.label;
    EXPECT_EQ(messages[0].title, "QORV Zavad");
    EXPECT_EQ(messages[0].prompt,
              "There was an error writing the file.\r\n\r\n" + folder + "\\QORV_Zavad_w64_h48_f13_calm_one.lig.AVI")
        << broken.label;
    EXPECT_EQ(FilesIn(folder, "*.avi"), "") << broken.label;
    EXPECT_EQ(beeps, 1) << broken.label;
    f->Unload();
  }
}

TEST_F(ThemeCycleWine, AThemeWhoseSceneIsShorterThanItsCountPlaysAnotherScene) {
  // Twelve visits a scene make the count, 1 x (12 x (1 + 1) + 3) = 27
  // frames; the ten orbs of the template allow nine visits a scene, 21
  // frames: a second scene of the same theme fills the file.
  Advanced("Adv_ThemeFlags", "0");
  Advanced("Adv_TempFileCount", "1");
  Advanced("Adv_EffectFPC", "12");
  test::WriteFileBytes(folder + "\\calm one.lig",
                       "\r\n[Zavad]\r\nOrbTotal=10\r\nOrbStars=100\r\nControlVector=1\r\nControlOrbs=1\r\n"
                       "ControlFrames=1\r\nBlendMul=90\r\n");
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "General", "UseCountPreview", "0"));
  Open();
  Record();
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(UseCountPreview(), "3") << "the start and two scenes";
  const test::AviContents avi = test::ReadAvi(folder + "\\QORV_Zavad_w64_h48_f30_calm_one.lig.AVI");
  ASSERT_TRUE(avi.opened) << FilesIn(folder);
  ASSERT_EQ(avi.frames.size(), 30u);  // 1 black, 27 animated, 2 lead-out
  // Both scenes drew: the second scene starts past the first one's 21 frames.
  EXPECT_GT(LitBytes(avi.frames[10]), 0);
  EXPECT_GT(LitBytes(avi.frames[25]), 0);
  EXPECT_FALSE(PathExists(Temp()));
}

TEST_F(ThemeCycleWine, AThemeFileThatCannotTakeItsNameIsKeptAndTheCycleEnds) {
  Advanced("Adv_ThemeFlags", "0");  // the two templates only
  const std::string first = folder + "\\QORV_Zavad_w64_h48_f13_calm_one.lig.AVI";
  const std::string kept = folder + "\\QORV_Zavad_w64_h48_f13_calm_one.lig (2).AVI";
  ASSERT_TRUE(CreateDirectoryA(first.c_str(), nullptr));
  Open();
  Record();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(test::ReadAvi(kept).frames.size(), 13u) << FilesIn(folder);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].prompt, KeptAs(kept));
  EXPECT_FALSE(PathExists(folder + "\\QORV_Zavad_w64_h48_f18_calm_two.lig.AVI"));
  EXPECT_FALSE(PathExists(Temp()));
  EXPECT_EQ(beeps, 1);
}

// The second theme's file fails: its stream refuses a frame, the drive has
// no room for it, or it reads back cut short. The cycle ends there; the
// first theme's file stays whole under its name.
TEST_F(ThemeCycleWine, AFailureInTheSecondThemeKeepsTheFirstFile) {
  Advanced("Adv_ThemeFlags", "0");  // the two templates only
  const std::string first = folder + "\\QORV_Zavad_w64_h48_f13_calm_one.lig.AVI";
  const std::string second = folder + "\\QORV_Zavad_w64_h48_f18_calm_two.lig.AVI";
  const auto inSecond = [this, &second] { return f->FinalPath() == second; };
  enum class Failure { kRefusedFrame, kDriveFull, kCutShort };
  const struct {
    const char* label;
    Failure failure;
    std::string message;
  } cases[] = {
      {"a refused frame", Failure::kRefusedFrame, "There was an error writing the file.\r\n\r\n" + second},
      {"no room on the drive", Failure::kDriveFull,
       "There was an error writing the file.\r\n\r\nThe drive of the video folder is full.\r\n" + second},
      {"cut short", Failure::kCutShort, "There was an error writing the file.\r\n\r\n" + second},
  };
  for (const auto& c : cases) {
    DeleteFileA(first.c_str());
    messages.clear();
    beeps = 0;
    switch (c.failure) {
      case Failure::kRefusedFrame:
        frmVideo::SetSampleWriterForTests(&RefusingWriter);
        g_eachFrame = [&] { g_refuseAt = inSecond() ? 5 : -1; };
        break;
      case Failure::kDriveFull:
        g_freeSpace = [&](const std::string&, uint64_t& freeBytes) {
          freeBytes = inSecond() ? 0 : uint64_t{1} << 40;
          return true;
        };
        break;
      case Failure::kCutShort:
        g_fileCheck = [&](const std::string& path, int64_t frames) {
          return inSecond() ? CutShortThenChecked(path, frames) : CheckFinishedAviFile(path, frames);
        };
        break;
    }
    Open();
    Record();
    EXPECT_TRUE(Idle()) << c.label;
    EXPECT_EQ(test::ReadAvi(first).frames.size(), 13u) << c.label;
    EXPECT_FALSE(PathExists(second)) << c.label;
    EXPECT_FALSE(PathExists(Temp())) << c.label;
    EXPECT_EQ(FilesIn(folder, "*.avi"), "QORV_Zavad_w64_h48_f13_calm_one.lig.AVI; ") << c.label;
    ASSERT_EQ(messages.size(), 1u) << c.label;
    EXPECT_EQ(messages[0].title, "QORV Zavad");
    EXPECT_EQ(messages[0].prompt, c.message) << c.label;
    EXPECT_EQ(beeps, 1) << c.label;
    f->Unload();
    g_eachFrame = nullptr;
    g_refuseAt = -1;
    frmVideo::SetSampleWriterForTests(nullptr);
    g_freeSpace = nullptr;
    g_fileCheck = nullptr;
  }
}

}  // namespace
}  // namespace qz::video
