/*
 * Turns the video dialog's field texts and stored values into the recorder's numbers, file names
 * and messages. Numeric fields are read with the forms field parser and rounded and clamped
 * through ClampedWhole, so no text can overflow a conversion. The EULA text and the messages are
 * joined with CR LF breaks. VideoThemeCycle holds the selected built-in theme indices and a
 * template count: Step moves its position, and Entry then reads the theme or template at that
 * position.
 */
#include "video/video_rules.h"

#include <cctype>
#include <cmath>

#include "base/locale_number.h"
#include "base/product.h"
#include "base/vb.h"
#include "forms/field_helpers.h"
#include "settings/helpers.h"
#include "video/frame_capture.h"

namespace qz::video {

const char* const kVideoWriteError = "There was an error writing the file.";

// Every carried name also appears in kAllCompressValues; the four names found only there are the
// format and parameter block fields.
const char* const kCarriedCompressValues[7] = {
    "DefaultParms_fccType",        "DefaultParms_fccHandler", "DefaultParms_dwKeyFrameEvery",
    "DefaultParms_dwQuality",      "DefaultParms_dwBytesPerSecond", "DefaultParms_dwFlags",
    "DefaultParms_dwInterleaveEvery"};

const char* const kAllCompressValues[11] = {
    "DefaultParms_cbFormat",       "DefaultParms_cbParms",          "DefaultParms_dwBytesPerSecond",
    "DefaultParms_dwFlags",        "DefaultParms_dwInterleaveEvery", "DefaultParms_dwKeyFrameEvery",
    "DefaultParms_dwQuality",      "DefaultParms_fccHandler",       "DefaultParms_fccType",
    "DefaultParms_lpFormat",       "DefaultParms_lpParms"};

namespace {

constexpr int32_t kBuiltInThemes = 28;
// Templates are numbered after the built-in themes, so the first template's entry is 28.
constexpr int64_t kFirstTemplate = 28;

// A whole number of a clamp: the rounded value held to lo..hi in double
// precision first, so no text can overflow the conversion.
int32_t ClampedWhole(double v, int32_t lo, int32_t hi) {
  // NaN gives lo. Comparing the rounded value in double before the cast keeps out-of-range values,
  // even infinity, from reaching an undefined conversion.
  if (std::isnan(v)) return lo;
  // Halves round to even: 2.5 gives 2, 3.5 gives 4.
  const double r = vb::RoundHalfEven(v);
  if (r < lo) return lo;
  if (r > hi) return hi;
  return static_cast<int32_t>(r);
}

}  // namespace

int32_t TotalFramesOf(std::string_view framesText, int32_t captureIndex, std::string_view fpsText) {
  const double n = forms::FieldNumber(framesText);
  const double fps = forms::FieldNumber(fpsText);
  double product = 0;
  // Any other capture index, such as -1, leaves a product of 0, which the clamp raises to 1, so
  // the total is never below 1. For example, "12" seconds at "24" gives 288; "1e300" minutes at
  // "30" overflows to infinity and is held to kMaxTotalFrames.
  switch (captureIndex) {
    case kCountFrames: product = n; break;
    case kCountSeconds: product = n * fps; break;
    case kCountMinutes: product = n * fps * 60; break;
    default: product = 0; break;
  }
  return ClampedWhole(product, 1, kMaxTotalFrames);
}

std::string TotalFramesCaption(int32_t total) { return "Total Frames:  " + std::to_string(total); }

std::string RoundedUpToFour(std::string_view widthText) {
  // Fix truncates toward zero, which rounds the width up to a multiple of four: "1001" gives
  // 1004/4 = 251, times 4 = 1004; "32" gives 35/4 = 8.75, then 8 and 32.
  const double v = vb::Fix((forms::FieldNumber(widthText) + 3) / 4) * 4;
  return std::to_string(ClampedWhole(v, INT32_MIN, INT32_MAX - 3));
}

int32_t BlackFrameCount(std::string_view text) {
  // "2.5" rounds to 2, "-3" and unreadable text give 0, and large counts are held to
  // kMaxBlackFrames.
  return ClampedWhole(forms::FieldNumber(text), 0, kMaxBlackFrames);
}

std::string BuildEulaText(bool forAgreement) {
  const std::string product = kProductName;
  const char* nl = "\r\n";
  std::string t;
  auto line = [&](const std::string& s) { t += s + nl; };
  line("Please read the following End-User License Agreement (EULA) carefully.");
  line("");
  line(std::string("By ticking \"I Agree to the EULA\" you ") + (forAgreement ? "agree" : "have agreed") +
       " to the following conditions on the use of " + product +
       " and of the video files it generates (called 'files' from here on).");
  line("");
  line("You May:");
  line("1.  Create any number of files.");
  line("2.  Share files with anyone.");
  line("3.  Publish files on your own website.");
  line("4.  Distribute files on CD, DVD or other media.");
  line("5.  Offer files on a file-sharing website.");
  line("6.  Offer files through a web service.");
  line("");
  line("Files may not be provided in a commercial transaction without the express written consent of the author "
       "of " + product + ". A commercial transaction is any transaction in which a party gains a financial "
       "benefit, directly or indirectly, through distributing files. Examples of direct benefits:");
  line("1.  Marketing DVDs or CDs that contain files.");
  line("2.  Bundling files on media sold as a package.");
  line("3.  Charging for each download of a file.");
  line("");
  line("Examples of indirect benefits:");
  line("1.  Media with files given as a free gift or incentive with a purchase.");
  line("2.  Licensing files to other parties.");
  line("3.  Using files as display backdrops for entertainment such as films, concerts, plays and public "
       "displays or performances.");
  line("");
  // This paragraph gets no trailing break, so the read-again text ends right after it and the
  // agreement text ends right after "window.".
  t += "Anyone who wants to sell, license or market the video files for a fee must first contact the author of " +
       product + " and obtain written authorization as a printed, signed and mailed license agreement "
       "(e-mail is not sufficient).";
  if (forAgreement) {
    t += nl;
    t += nl;
    t += "Tick \"I Agree to the EULA\", then click the \"Show Video Options\" button to continue to the Video "
         "Creation window.";
  }
  return t;
}

bool TermsAccepted(const std::string& stored) {
  // Only blanks and tabs are trimmed, and empty or all-blank text is not accepted. "true" in any
  // letter case is accepted, as is any nonzero number such as "-1" or "2"; "1abc" does not parse
  // and is refused.
  const auto first = stored.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  std::string t = stored.substr(first, stored.find_last_not_of(" \t") - first + 1);
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "true") return true;
  double v = 0;
  return ParseLocaleNumber(t, NumberFormat{}, v) && v != 0;
}

std::string DefaultVideoFilePath(const std::string& folder) {
  return JoinFolder(folder, ProductFileStem() + "_Video.AVI");
}

std::string ThemeVideoFileName(const std::string& widthText, const std::string& heightText, int32_t frames,
                               const std::string& themeName) {
  std::string theme;
  // Colons are dropped before blanks become underscores, so "Matrix Space:  2 Axes" ends as
  // "Matrix_Space__2_Axes".
  for (char c : themeName)
    if (c != ':') theme += c;
  std::string name = std::string(kProductName) + "_w" + widthText + "_h" + heightText + "_f" +
                     std::to_string(frames) + "_" + theme;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name + ".AVI";
}

std::string VideoTempFileName(int n) {
  // For n above 0, "~n" goes before the last dot so the extension stays last: 1 gives
  // "QORV_VideoTemp~1.avi".
  if (n == 0) return kVideoTempFile;
  const std::string first = kVideoTempFile;
  const size_t dot = first.rfind('.');
  return first.substr(0, dot) + "~" + std::to_string(n) + first.substr(dot);
}

std::string VideoFailedMessage(const std::string& path, bool driveFull) {
  std::string message = kVideoWriteError;
  // One blank line separates the error from its details, and the drive-full line comes before the
  // path.
  if (driveFull || !path.empty()) message += "\r\n";
  if (driveFull) message += "\r\nThe drive of the video folder is full.";
  if (!path.empty()) message += "\r\n" + path;
  return message;
}

std::string VideoKeptMessage(const std::string& keptPath) {
  return std::string(kVideoWriteError) + "\r\n\r\nThe recording was kept as:\r\n" + keptPath;
}

std::string KeptVideoFilePath(const std::string& finalPath, int32_t copy) {
  const size_t name = finalPath.find_last_of("\\/");
  const size_t dot = finalPath.rfind('.');
  // A dot counts as an extension only after the last separator, so "C:\Vid.eos\clip" gets " (2)"
  // at its end.
  const size_t stemEnd = dot != std::string::npos && (name == std::string::npos || dot > name) ? dot : finalPath.size();
  return finalPath.substr(0, stemEnd) + " (" + std::to_string(copy) + ")" + finalPath.substr(stemEnd);
}

VideoThemeCycle VideoThemeCycle::Build(int32_t flags, int32_t templateCount) {
  VideoThemeCycle c;
  // Negative flags select no theme, and flags beyond the 28 theme bits select all of them.
  const int32_t bits = ClampLong(flags, 0, (1 << kBuiltInThemes) - 1);
  for (int32_t j = 0; j < kBuiltInThemes; ++j)
    if (bits & (1 << j)) c.themes.push_back(j);
  c.templateCount = templateCount > 0 ? templateCount : 0;
  // With no theme and no template the cycle still holds entry 0.
  if (c.Count() == 0) c.themes.push_back(0);  // theme 1 rather than nothing
  return c;
}

bool VideoThemeCycle::Step(bool first, bool fileOpen) {
  // A first step restarts the list only when no file is open; with one open it moves on like any
  // other step. The result tells whether the position lies within Count.
  position = (first && !fileOpen) ? 0 : position + 1;
  return position >= 0 && position < Count();
}

int64_t VideoThemeCycle::Entry() const {
  const int64_t builtIn = static_cast<int64_t>(themes.size());
  // Before any step the position is below 0 and gives -1. With flags 5 and two templates the
  // themes are {0, 2}, so position 2 gives 28 + 0 = 28.
  if (position < builtIn) return position < 0 ? -1 : themes[static_cast<size_t>(position)];
  return kFirstTemplate + (position - builtIn);
}

}  // namespace qz::video
