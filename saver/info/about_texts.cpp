/*
 * Builds the texts of the About box and reads and writes the two performance switches in the
 * settings store. The default functions turn the stored DX_WriteLog and DX_ShowFPS into decimal
 * text for an input box. The Apply functions parse the user's answer and write both values so they
 * stay consistent: logging set to zero also switches the frame-rate display off, and switching the
 * display on sets a log threshold of 100.
 */
#include "info/about_texts.h"

#include "base/product.h"
#include "base/vb.h"
#include "info/build_settings.h"
#include "settings/helpers.h"
#include "settings/registry.h"

namespace qz::info {

namespace {
constexpr const char* kDisplay = "DirectX";
constexpr const char* kWriteLog = "DX_WriteLog";
constexpr const char* kShowFps = "DX_ShowFPS";

// An empty string also counts as blank, because find_first_not_of then returns npos. Only spaces
// are skipped, so a tab makes the answer non-blank.
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
}  // namespace

std::vector<std::string> AboutCreditLines() {
  return {
      "Software Engineer:",
      "     QORV Engineering",
      "Algorithms:",
      "     B-Splines, World Rotation",
      "     and Perspective Transforms:",
      "     >  Original Matrix World Motion",
      "     -   QORV Research",
      "     >  Fund. of Comp. Graphics",
      "     -   Foley and van Dam",
      "Dedication:",
      "     This product is dedicated to",
      "     the memory of my parents. ",
      " ",
      CopyrightLine,
  };
}

std::string AboutVersionText() {
  return std::string("Version ") + kVersionText + "    Build: " + std::to_string(kVersionRevision) +
         " for Windows Vista++";
}

const char* const kAboutContactText = "Contact the Product Author for Information:";
const char* const kAboutSmallPrint =
    "Complete documentation can be found in the online Help.  "
    "Send your questions and suggestions via email to the author.  "
    "Cheers.";

const char* const kPerformanceLogTitle = "QORV Product Performance Logging";
const char* const kPerformanceLogPrompt =
    "Write to QORVPerf.log file? N=Yes, 0=No\r\n\r\n"
    "N=Non-Zero value used as Frame Threshold for writing to the Log.  "
    "Log file will appear in \\Windows\\System32 directory when Windows starts the Product.  "
    "File will appear in the Product's directory when Product is started manually.\r\n\r\n"
    "Note:  Turning this Off will automatically turn Off display of Performance FPS.";

const char* const kFrameRateDisplayTitle = "QORV Product Performance Display";
const char* const kFrameRateDisplayPrompt =
    "Display performance fps on screen? 1=Yes, 0=No\r\n\r\n"
    "Note:  Turning this On will automatically turn On\r\n"
    "logging to the QORVPerf.log file (100 Frame threshold).";

// The default of 0 makes a missing value show as "0" in the input box.
std::string PerformanceLogDefault() { return std::to_string(GetZavadLong(kDisplay, kWriteLog, 0)); }

std::string FrameRateDisplayDefault() { return std::to_string(GetZavadLong(kDisplay, kShowFps, 0)); }

void ApplyPerformanceLogAnswer(const std::string& answer) {
  if (Blank(answer)) return;
  double n = 0;
  if (!vb::TryVal(answer, n)) return;  // a number too large for a Double stores nothing
  // The parsed double is stored as text through NumberToDotText rather than as an integer.
  SaveZavadSetting(kDisplay, kWriteLog, NumberToDotText(n));
  // Only an exact zero switches the display off. An answer such as 0.5 is stored as the threshold
  // and leaves DX_ShowFPS alone.
  if (n == 0) SaveZavadSetting(kDisplay, kShowFps, 0);
}

void ApplyFrameRateDisplayAnswer(const std::string& answer) {
  if (Blank(answer)) return;
  double n = 0;
  if (!vb::TryVal(answer, n)) return;
  // Only exactly 1 means on, so answers such as 2 or 1.5 switch the display off.
  const bool on = n == 1;
  SaveZavadSetting(kDisplay, kShowFps, on ? 1 : 0);
  // Switching off leaves DX_WriteLog unchanged, while switching on always overwrites it with 100.
  if (on) SaveZavadSetting(kDisplay, kWriteLog, 100);
}

}  // namespace qz::info
