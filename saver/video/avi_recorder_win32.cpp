// The AVI recorder behind the video dialog's record button: the temporary
// file with its stream and compressed stream, the compressor chosen in the
// system's options dialog (remembered in [Video]), the black lead-in and
// lead-out, one file or one file per theme of the cycle, Stop, and the move
// of a finished file onto its name. The frames themselves are written by
// the runtime's frame writer (CaptureVideoFrame) through the hooks below.
//
// Each recording is written into a temporary file of its own, made new
// under the first free temporary name, and removes no other file. A file
// that cannot be finished whole is never left under its name: a refused
// frame, a frame that no longer fits on the drive, a recording that drew no
// frame of its animation, or a file that does not read back whole from the
// disk (the library reports writes as done that never landed) fails the
// recording: its temporary file is removed, an earlier file of that name
// stays as it was, and the user is told once. A whole recording is never
// removed: when its name cannot be taken it keeps a copy name beside it (or
// stays in its temporary file), and the user is told where it is.
#include <windows.h>
#include <vfw.h>

#include "base/product.h"
#include "base/vb.h"
#include "forms/app.h"
#include "forms/field_helpers.h"
#include "runtime/blend_present.h"
#include "runtime/display_init.h"
#include "runtime/effect_settings.h"
#include "runtime/frame_loop.h"
#include "runtime/globals.h"
#include "runtime/render_call.h"
#include "runtime/render_surface.h"
#include "runtime/theme_cycler.h"
#include "settings/catalogue.h"
#include "settings/helpers.h"
#include "settings/registry.h"
#include "settings/scratch_file.h"
#include "video/avi_check.h"
#include "video/frame_capture.h"
#include "video/frm_video.h"
#include "video/video_bitmap.h"

namespace qz::video {

using namespace qz::forms;

namespace {

constexpr const char* kSection = "Video";
constexpr const char* kIdleCaption = "Select Video Compression / Begin Video Recording";
constexpr const char* kStopCaption = "Stop Video Creation";
constexpr int32_t kRed = 0x0000FF;
constexpr int64_t kFirstTemplateEntry = 28;

frmVideo::SampleWriter g_sampleWriter = nullptr;
frmVideo::FreeSpaceQuery g_freeSpaceQuery = nullptr;
frmVideo::FinishedFileCheck g_finishedFileCheck = nullptr;

HRESULT WriteThroughAviFile(PAVISTREAM stream, LONG start, LONG samples, LPVOID buffer, LONG bytes, DWORD flags) {
  return AVIStreamWrite(stream, start, samples, buffer, bytes, flags, nullptr, nullptr);
}

// The free space, for this user, of the drive that holds path's folder;
// false when the drive does not say.
bool FreeSpaceBeside(const std::string& path, uint64_t& freeBytes) {
  const size_t slash = path.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  if (g_freeSpaceQuery) return g_freeSpaceQuery(folder, freeBytes);
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr)) return false;
  freeBytes = available.QuadPart;
  return true;
}

// The seven carried fields of the compressor choice, in the order of
// kCarriedCompressValues.
DWORD* CarriedField(AVICOMPRESSOPTIONS& o, int i) {
  DWORD* fields[7] = {&o.fccType,   &o.fccHandler,       &o.dwKeyFrameEvery,   &o.dwQuality,
                      &o.dwBytesPerSecond, &o.dwFlags, &o.dwInterleaveEvery};
  return fields[i];
}

int32_t BoxWhole(const TextBox& box) { return vb::CLngOr(FieldNumber(box.Text()), 0); }

// How long the move of a finished recording waits, in all, for a file that
// another program holds open for a moment (a virus scanner reading the new
// file), and the pause between tries.
constexpr DWORD kLockPatienceMs = 1000;
constexpr DWORD kLockStepMs = 20;

// Moves from onto to; a move refused because a file is held open is tried
// again until kLockPatienceMs after start. False when it did not move.
bool MoveWhenFree(const std::string& from, const std::string& to, DWORD flags, DWORD start) {
  for (;;) {
    if (MoveFileExA(from.c_str(), to.c_str(), flags) != 0) return true;
    const DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) return false;
    if (GetTickCount() - start >= kLockPatienceMs) return false;
    Sleep(kLockStepMs);
  }
}

// Moves a whole recording onto the first free copy name beside finalPath
// and returns where it now is; "" when no copy name could be taken. The
// wait for a held file counts from start, shared with the move before.
std::string KeepUnderCopyName(const std::string& tempPath, const std::string& finalPath, DWORD start) {
  for (int32_t copy = 2; copy <= kMaxKeptCopy; ++copy) {
    const std::string kept = KeptVideoFilePath(finalPath, copy);
    if (MoveWhenFree(tempPath, kept, MOVEFILE_WRITE_THROUGH, start)) return kept;
    // A taken name is passed over; any other failure ends the search.
    if (GetFileAttributesA(kept.c_str()) == INVALID_FILE_ATTRIBUTES) return "";
  }
  return "";
}

}  // namespace

void frmVideo::SetSampleWriterForTests(SampleWriter writer) { g_sampleWriter = writer; }
void frmVideo::SetFreeSpaceQueryForTests(FreeSpaceQuery query) { g_freeSpaceQuery = query; }
void frmVideo::SetFinishedFileCheckForTests(FinishedFileCheck check) { g_finishedFileCheck = check; }

// ---- What the frame writer asks of the dialog ----------------------------------

bool frmVideo::IsActiveForm() const { return ActiveForm() == this; }

bool frmVideo::StreamOpen() const { return aviCompressedStream_ != nullptr && !writeFailed_; }

bool frmVideo::WriteSample(int32_t sampleIndex) {
  // Only a frame of the stream's own size is written (the frame writer never
  // copies more than VideoFrameBits holds).
  const bool fits = VideoBitmap.PointerToBits() != nullptr && FrameWidth == VideoBitmap.Width() &&
                    FrameHeight == VideoBitmap.Height();
  // A frame that could not land on the drive stops the recording before it
  // is written: the library would report it written all the same.
  if (StreamOpen() && fits && !RoomForNextFrame(sampleIndex)) {
    driveFull_ = true;
    writeFailed_ = true;
    return false;
  }
  const HRESULT result =
      StreamOpen() && fits
          ? (g_sampleWriter ? g_sampleWriter : WriteThroughAviFile)(aviCompressedStream_, sampleIndex, 1,
                                                                    VideoBitmap.PointerToBits(),
                                                                    VideoBitmap.SizeImage(), AVIIF_KEYFRAME)
          : E_FAIL;
  if (result != 0) writeFailed_ = true;
  return result == 0;
}

void frmVideo::SceneEnded() {
  // A whole scene without a frame written (no working library draws one):
  // no later scene writes one either, so the recording fails here rather
  // than play on until Stop.
  if (VideoFrameIndex == sceneStart_) {
    writeFailed_ = true;
    G_bCancel = vb::kTrue;
  }
  sceneStart_ = VideoFrameIndex;
}

void frmVideo::ShowFrameStatus(const std::string& caption) {
  lblFrameStatus.SetCaption(caption);
  lblFrameStatus.Refresh();
}

// ---- Record and stop -------------------------------------------------------------

void frmVideo::cmdDispPreview_Click() {
  if (recording_) {
    // Stop (or Esc): handled inside the running recording's message pump.
    FinishVideoFile(true, finalPath_);
    return;
  }
  writeFailed_ = false;
  failureReported_ = false;
  driveFull_ = false;
  // The stream's rate is 1..30 in any case; a list without a selection
  // records at 1 frame per second rather than never reaching its count.
  VideoFps = ClampLong(cboFPS.ListIndex() + 1, 1, 30);
  VideoFrameIndex = 0;
  VideoTotalFrames = CalcTotalFrames();
  RunMode = 0;
  // The preview box takes the recording's frame size before the render
  // surface is set up on it, so the rendered frame is the video frame.
  ClampFrameSize();
  FitPreviewToFrameSize();
  InitRenderSurface(target_, false, 1);
  LoadPropsInitDX();
  VideoCycleThemes = chkCycleThemes.Value() != 0 ? vb::kTrue : 0;
  const int32_t leadIn = BlackFrameCount(txtBlackFrames(0).Text());
  const int32_t leadOut = BlackFrameCount(txtBlackFrames(1).Text());
  if (VideoCycleThemes) {
    RecordThemeCycle(leadIn, leadOut);
  } else {
    RecordSingle(leadIn, leadOut);
  }
  if (recording_) FinishVideoFile(true, finalPath_);
  FreeCompressOptions();
}

void frmVideo::RecordSingle(int32_t leadIn, int32_t leadOut) {
  if (!CreateVideoFile(true)) return;
  finalPath_ = VideoFilePath;
  VideoTotalFrames += leadIn;
  WriteBlackFrames(leadIn);
  animationStart_ = VideoFrameIndex;
  if (!writeFailed_) PlayUntilCountMet(false);
  // A stop (the button, Esc or the close box) has finished the file already.
  if (aviFile_ == nullptr) return;
  if (!writeFailed_ && VideoFrameIndex == VideoTotalFrames) {
    VideoTotalFrames += leadOut;
    WriteBlackFrames(leadOut);
  }
  FinishVideoFile(true, VideoFilePath);
}

void frmVideo::RecordThemeCycle(int32_t leadIn, int32_t leadOut) {
  std::string name = NextCycleTheme(true);
  VideoTotalFrames = CalcThemeFramesFromSettings();
  int32_t themeFrames = VideoTotalFrames;
  G_bCancel = 0;
  if (name.empty()) return;
  bool ok = CreateVideoFile(true);
  for (;;) {
    if (name.empty() || !ok || G_bCancel || writeFailed_) {
      // A file still open here holds a refused frame: it is dropped.
      if (aviFile_ != nullptr) FinishVideoFile(false, finalPath_);
      CaptureAnimation(false, false);
      G_bCancel = 0;
      forms::Beep();
      return;
    }
    const std::string fileName =
        ThemeVideoFileName(txtWidth.Text(), txtHeight.Text(), themeFrames + leadIn + leadOut, name);
    txtVideoFile.SetText(fileName);
    txtVideoFile.Refresh();
    finalPath_ = JoinFolder(VideoFolder, fileName);
    VideoFrameIndex = 0;
    VideoTotalFrames = themeFrames + leadIn;
    WriteBlackFrames(leadIn);
    animationStart_ = VideoFrameIndex;
    if (writeFailed_) continue;
    // A scene that wrote no frame (no working library draws it) would be
    // followed by the next one without end: the theme's file has failed.
    if (!PlayUntilCountMet(true)) writeFailed_ = true;
    // Stopped: the stop finished this theme's file; the cycle ends above.
    if (aviFile_ == nullptr || writeFailed_ || VideoFrameIndex != VideoTotalFrames) continue;
    VideoTotalFrames += leadOut;
    WriteBlackFrames(leadOut);
    if (writeFailed_) continue;
    ok = FinishVideoFile(false, finalPath_);
    if (!ok) continue;
    G_bCancel = 0;
    name = NextCycleTheme(false);
    VideoTotalFrames = CalcThemeFramesFromSettings();
    themeFrames = VideoTotalFrames;
    if (!name.empty()) ok = CreateVideoFile(false);
  }
}

bool frmVideo::PlayUntilCountMet(bool cycleThemes) {
  for (;;) {
    const int32_t written = VideoFrameIndex;
    CaptureAnimation(true, cycleThemes);
    // A theme's scene that ended before the file had its frames is followed
    // by the next scene of the theme; a stop, a refused frame or a scene
    // that wrote nothing ends the play.
    if (!cycleThemes || !recording_ || writeFailed_ || G_bCancel || VideoFrameIndex >= VideoTotalFrames) return true;
    if (VideoFrameIndex == written) return false;
  }
}

// ---- Files -------------------------------------------------------------------------

void frmVideo::ClampFrameSize() {
  ClampTextBoxValue(txtWidth, kClampInteger, kMinFrameSide, kMaxFrameWidth);
  ClampTextBoxValue(txtHeight, kClampInteger, kMinFrameSide, kMaxFrameHeight);
  txtWidth.SetText(RoundedUpToFour(txtWidth.Text()));
}

bool frmVideo::CreateVideoFile(bool firstFile) {
  // A new file under the first free temporary name: a temporary file that
  // is already there may hold an earlier whole recording, and stays.
  const std::string folder = VideoFolder;
  tempPath_ = CreateScratchFileNamedBy([&folder](int n) { return JoinFolder(folder, VideoTempFileName(n)); },
                                       [](const std::string& name) { return WriteNewFile(name, std::string()); });
  const auto fail = [this] {
    ReleaseAviObjects();
    RemoveTempFile();
    ReportOnce(VideoFailedMessage(""));
    return false;
  };

  if (tempPath_.empty() || AVIFileOpenA(&aviFile_, tempPath_.c_str(), OF_WRITE | OF_CREATE, nullptr) != 0) {
    aviFile_ = nullptr;
    return fail();
  }
  ClampFrameSize();
  if (!VideoBitmap.SetupImageProps(BoxWhole(txtWidth), BoxWhole(txtHeight))) return fail();

  streamInfo_ = AVISTREAMINFOA{};
  streamInfo_.fccType = mmioStringToFOURCCA("vids", 0);
  streamInfo_.fccHandler = 0;
  streamInfo_.dwScale = 1;
  streamInfo_.dwRate = static_cast<DWORD>(ClampLong(VideoFps, 1, 30));
  streamInfo_.dwSuggestedBufferSize = static_cast<DWORD>(VideoBitmap.SizeImage());
  SetRect(&streamInfo_.rcFrame, 0, 0, VideoBitmap.Width(), VideoBitmap.Height());
  if (AVIFileCreateStreamA(aviFile_, &aviStream_, &streamInfo_) != 0) {
    aviStream_ = nullptr;
    return fail();
  }

  if (firstFile) {
    // The last accepted choice pre-sets the dialog; the compressor's own
    // settings (the two blocks) live only while the program runs.
    FreeCompressOptions();
    compressOptions_ = AVICOMPRESSOPTIONS{};
    for (int i = 0; i < 7; ++i)
      *CarriedField(compressOptions_, i) = static_cast<DWORD>(GetZavadLong(kSection, kCarriedCompressValues[i], 0));
  }
  LPAVICOMPRESSOPTIONS options = &compressOptions_;
  INT_PTR result = 1;
  if (firstFile) {
    result = AVISaveOptions(hWnd(), 0, 1, &aviStream_, &options);
    optionsHeld_ = true;
  }
  if (result != 1) {
    // Cancelled: nothing is said, nothing is left behind.
    FreeCompressOptions();
    ReleaseAviObjects();
    RemoveTempFile();
    return false;
  }
  if (AVIMakeCompressedStream(&aviCompressedStream_, aviStream_, &compressOptions_, nullptr) != 0) {
    aviCompressedStream_ = nullptr;
    return fail();
  }
  if (AVIStreamSetFormat(aviCompressedStream_, 0, const_cast<uint8_t*>(VideoBitmap.PointerToBitmapInfo()),
                         VideoBitmap.SizeBitmapInfo()) != 0)
    return fail();
  if (firstFile) {
    for (int i = 0; i < 7; ++i)
      SaveZavadSetting(kSection, kCarriedCompressValues[i],
                       static_cast<int32_t>(*CarriedField(compressOptions_, i)));
  }
  // The progress's estimate counts from here: the time the user spent in
  // the compression dialog is not the recording's.
  VideoStartTick = PresentTickCount();
  framesBeforeRoomCheck_ = 0;
  return true;
}

bool frmVideo::FinishVideoFile(bool resetDialog, const std::string& finalPath) {
  ReleaseAviObjects();
  // A file without a frame of its animation (the black lead-in is none),
  // stopped or not, failed as one with a refused frame did.
  if (VideoFrameIndex <= animationStart_) writeFailed_ = true;
  // Whole is what the file on disk reads back as, not what the library
  // said of its writes.
  if (!writeFailed_ && FileExists(tempPath_) &&
      (g_finishedFileCheck ? g_finishedFileCheck : CheckFinishedAviFile)(tempPath_, VideoFrameIndex) !=
          AviVerdict::kWhole) {
    writeFailed_ = true;
    driveFull_ = driveFull_ || DriveIsFull();
  }
  bool finished = false;
  if (writeFailed_ || !FileExists(tempPath_)) {
    // The recording failed: its file goes, an earlier file of that name
    // stays as it was.
    RemoveTempFile();
    ReportOnce(VideoFailedMessage(finalPath, driveFull_));
  } else {
    // A read-only file of that name is kept as it is, whatever the system's
    // move would do with it.
    const DWORD existing = GetFileAttributesA(finalPath.c_str());
    const bool readOnly = existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0;
    const DWORD start = GetTickCount();
    finished = !readOnly && MoveWhenFree(tempPath_, finalPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH,
                                         start);
    if (!finished) {
      // The name is in use, read-only or a folder: the whole recording is
      // kept under a copy name, or left where it is.
      const std::string kept = KeepUnderCopyName(tempPath_, finalPath, start);
      ReportOnce(VideoKeptMessage(kept.empty() ? tempPath_ : kept));
    }
    // The whole recording is the user's now, wherever it is: this dialog
    // removes it no more.
    tempPath_.clear();
  }
  if (resetDialog) {
    CaptureAnimation(false, false);
    txtVideoFile.SetForeColor(FileExists(VideoFilePath) ? kRed : 0);
    forms::Beep();
  }
  return finished;
}

void frmVideo::ReportOnce(const std::string& message) {
  if (failureReported_) return;
  failureReported_ = true;
  MsgBox(message, vbInformation, kProductName);
}

bool frmVideo::RoomForNextFrame(int32_t framesWritten) {
  if (framesBeforeRoomCheck_ > 0) {
    --framesBeforeRoomCheck_;
    return true;
  }
  uint64_t freeBytes = 0;
  if (!FreeSpaceBeside(tempPath_, freeBytes)) {
    // Unknown (a drive that does not say): the finished file's check decides.
    framesBeforeRoomCheck_ = kMaxFramesBetweenRoomChecks - 1;
    return true;
  }
  const int64_t fit = FramesThatFit(freeBytes, framesWritten, VideoBitmap.SizeImage());
  if (fit < 1) return false;
  framesBeforeRoomCheck_ = FramesBeforeNextRoomCheck(fit) - 1;
  return true;
}

bool frmVideo::DriveIsFull() {
  uint64_t freeBytes = 0;
  return FreeSpaceBeside(tempPath_, freeBytes) &&
         FramesThatFit(freeBytes, 0, VideoBitmap.SizeImage()) < 1;
}

void frmVideo::RemoveTempFile() {
  if (!tempPath_.empty()) DeleteFileA(tempPath_.c_str());
  tempPath_.clear();
}

void frmVideo::WriteBlackFrames(int32_t count) {
  // The current frame buffers are presented again without an animation step;
  // each present is written like any other frame.
  for (int32_t i = 1; i <= count && StreamOpen(); ++i) zDX8_BlendBlit_Surface(-1, -1);
}

void frmVideo::ReleaseAviObjects() {
  if (aviStream_ != nullptr) AVIStreamRelease(aviStream_);
  aviStream_ = nullptr;
  if (aviCompressedStream_ != nullptr) AVIStreamRelease(aviCompressedStream_);
  aviCompressedStream_ = nullptr;
  if (aviFile_ != nullptr) AVIFileRelease(aviFile_);
  aviFile_ = nullptr;
}

void frmVideo::FreeCompressOptions() {
  if (!optionsHeld_) return;
  LPAVICOMPRESSOPTIONS options = &compressOptions_;
  AVISaveOptionsFree(1, &options);
  optionsHeld_ = false;
}

// ---- The animation -----------------------------------------------------------------

void frmVideo::CaptureAnimation(bool recording, bool cycleThemes) {
  G_bCancel = 0;
  recording_ = recording;
  cmdDispPreview.SetCaption(recording ? kStopCaption : kIdleCaption);
  cmdDispPreview.SetCancel(recording);
  cmdClose.SetCancel(!recording);
  Control* settings[] = {&cmdHelp,  &cmdEULA,  &cmdClose,          &cmdSelectFile,       &cboCapture,
                         &txtFrames, &cboFPS,  &txtWidth,          &txtHeight,           &chkCycleThemes,
                         &txtBlackFrames(0), &txtBlackFrames(1), &cmdRestoreDefaults, &cmdCalcFrames};
  for (Control* c : settings) c->SetEnabled(!recording);
  if (!recording) {
    G_bCancel = vb::kTrue;  // ends a running recording loop
    return;
  }
  InitRenderSurface(target_, false, 1);
  LoadPropsInitDX();
  EffectFPC = GetZavadLong("Advanced", "Adv_EffectFPC", 10);
  sceneStart_ = VideoFrameIndex;
  if (cycleThemes) {
    RunDidorEffect(false);
  } else if (link_.runEffectFromPropsForm) {
    link_.runEffectFromPropsForm();
  } else {
    LoadEffectSettings(0, 1);
    RunDidorEffect(false);
  }
}

std::string frmVideo::NextCycleTheme(bool first) {
  // A file in progress keeps the cycle where it is.
  const bool fileOpen = aviFile_ != nullptr;
  if (first && !fileOpen) {
    // The default selects themes 1, 5, 7-11, 14, 15, 20, 22-27.
    const int32_t defaultFlags = DefaultLongOf(*kAdvancedGroup.Find("Adv_ThemeFlags"));
    cycle_ = VideoThemeCycle::Build(GetZavadLong("Advanced", "Adv_ThemeFlags", defaultFlags),
                                    GetZavadLong("Advanced", "Adv_TempFileCount", 0));
  }
  if (!cycle_.Step(first, fileOpen)) return "";
  const float perfMult = GetZavadSingle("Advanced", "Adv_PerfMult", 1);
  const int64_t entry = cycle_.Entry();
  if (entry < kFirstTemplateEntry) {
    LoadEffectSettings(static_cast<int32_t>(entry) + 1, perfMult);
    return ThemeNameOf(entry + 1);
  }
  const std::string file = GetZavadString("Advanced", TemplateSlotValueName(entry - kFirstTemplateEntry), "");
  if (file.empty()) return "";
  // The template plays through an overlay: the user's stored settings are
  // never changed by a recording.
  LoadTemplateEffectSettings(JoinFolder(GetZavadString("Advanced", "Adv_TempDirectory", ""), file), perfMult);
  return file;
}

}  // namespace qz::video
