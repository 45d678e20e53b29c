// The video dialog's and the recorder's rules that need no window: the
// total frame count, the width rounding, the terms text, the file names,
// the names of the remembered compressor choice and the video theme cycle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz::video {

// Limits of the recording fields.
constexpr int32_t kMaxTotalFrames = 108000;  // one hour at 30 frames per second
constexpr int32_t kMinFrameSide = 32;
constexpr int32_t kMaxFrameWidth = 1920;
constexpr int32_t kMaxFrameHeight = 1080;
constexpr int32_t kMaxBlackFrames = 999;

// cboCapture's positions: what txtFrames counts.
enum : int32_t { kCountFrames = 0, kCountSeconds = 1, kCountMinutes = 2 };

// The frames of one recording: the number in framesText counted as frames,
// seconds or minutes (captureIndex; -1 no selection gives 0) at the frame
// rate in fpsText (the selected cboFPS item, "" for none), rounded halves to
// even and clamped to 1..108000.
int32_t TotalFramesOf(std::string_view framesText, int32_t captureIndex, std::string_view fpsText);

// "Total Frames:  " and the total.
std::string TotalFramesCaption(int32_t total);

// A whole-number width text rounded up to a multiple of 4.
std::string RoundedUpToFour(std::string_view widthText);

// A lead-in or lead-out count from its box: the leading number rounded to
// whole frames, 0..999 (empty or not a number: 0).
int32_t BlackFrameCount(std::string_view text);

// The terms of use of the video files, lines joined by CR LF; forAgreement
// words them for the gate ("agree") and ends with the instruction to tick
// the box and go on; otherwise they read "have agreed".
std::string BuildEulaText(bool forAgreement);

// Whether the stored [Video] AgreeEULA accepts the terms: a text that
// converts to the Boolean True (a number other than 0, or "True"); missing,
// 0, "False" and any other text do not.
bool TermsAccepted(const std::string& stored);

// The single file proposed when none is stored: "QORV_Zavad_Video.AVI" in
// the folder.
std::string DefaultVideoFilePath(const std::string& folder);

// The file of one theme of a theme-cycle recording: "QORV Zavad_w<width>
// _h<height>_f<frames>_<theme>" with the theme name's ":" removed and every
// blank of the whole made "_", then ".AVI".
std::string ThemeVideoFileName(const std::string& widthText, const std::string& heightText, int32_t frames,
                               const std::string& themeName);

// The temporary file a recording is written into: the first free one of
// VideoTempFileName(0), (1), ... (n of 0 .. kScratchNameCount - 1), each
// made new by the recording that writes it, so that none replaces a file
// an earlier recording left. "QORV_VideoTemp.avi", then
// "QORV_VideoTemp~1.avi" ...: the ".avi" stays last (AVIFile picks its file
// handler by the extension), and no name has a blank (see KeptVideoFilePath).
inline constexpr const char* kVideoTempFile = "QORV_VideoTemp.avi";
std::string VideoTempFileName(int n);

// The name a whole recording keeps when its own name cannot be taken: copy
// `copy` (2 and up) of finalPath, "clip (2).avi" beside "clip.avi". The
// blank keeps it apart from the theme files and the temporary file, whose
// names have none, so no later recording replaces or removes it.
std::string KeptVideoFilePath(const std::string& finalPath, int32_t copy);
// The copies tried before the recording is left in the temporary file.
constexpr int32_t kMaxKeptCopy = 99;

// The message of a file that could not be prepared, written or finished.
extern const char* const kVideoWriteError;

// What the user is told of a recording that failed (nothing of it is left;
// path is the file it was for, "" when no file could be made; driveFull:
// the drive of the video folder had no room left for it), and of a whole
// recording that could not take its name and is kept at keptPath.
std::string VideoFailedMessage(const std::string& path, bool driveFull = false);
std::string VideoKeptMessage(const std::string& keptPath);

// [Video] values of the compressor choice: the seven carried between
// recordings (in the order of the system's record), and all eleven in the
// order Restore Defaults clears them.
extern const char* const kCarriedCompressValues[7];
extern const char* const kAllCompressValues[11];

// The video theme cycle: the built-in themes selected in the advanced dialog
// (Adv_ThemeFlags) and then the template slots (Adv_TempFileCount); an empty
// selection plays theme 1.
struct VideoThemeCycle {
  std::vector<int32_t> themes;  // 0-based built-in entries (theme n + 1), ascending
  int64_t templateCount = 0;    // template slots 0 .. count - 1 follow them
  int64_t position = -1;        // the current entry; -1 before the first

  // Builds the list from the advanced dialog's flags (clamped to the 28
  // themes) and template count (below 0 counts 0).
  static VideoThemeCycle Build(int32_t flags, int32_t templateCount);
  int64_t Count() const { return static_cast<int64_t>(themes.size()) + templateCount; }
  // Moves to the first entry (first) or to the next one; false when the
  // list is exhausted. While a file is open a step never starts the list
  // again: it moves on from where it is.
  bool Step(bool first, bool fileOpen);
  // The current entry: 0..27 built-in theme entry + 1, 28 + k template k.
  int64_t Entry() const;
};

}  // namespace qz::video
