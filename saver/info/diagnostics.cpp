/*
 * Gathers the facts shown in the diagnostics window, formats them as a text report, and locates
 * the system information tool. CollectDiagnosticsFacts fills numbered boxes from the screen
 * globals, from registry values read through the active registry backend, and from two readings of
 * the number 1.25. DiagnosticsReport then reads the boxes back through a callback and joins them
 * with CRLF breaks. Collecting the facts writes a test value into the settings store, so it is not
 * read-only.
 */
#include "info/diagnostics.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "base/locale_number.h"
#include "base/product.h"
#include "base/screen_metrics.h"
#include "base/vb.h"
#include "info/locale_names.h"
#include "runtime/globals.h"
#include "settings/helpers.h"
#include "settings/registry_backend.h"

namespace qz::info {

namespace {

constexpr const char* kCrLf = "\r\n";
// The largest amount of value data QueryValue is asked to return.
constexpr std::size_t kKeyValueBuffer = 1024;
// The conversion errors of the locale-aware reading.
constexpr int kErrorOverflow = 6;
constexpr int kErrorTypeMismatch = 13;

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Decimal(long long v) { return std::to_string(v); }

// Boxes 0, 1, 2, 3, 9 and 10 show "???" on red when they come out empty or "0".
void SetChecked(DiagnosticsFacts& facts, int box, const std::string& text) {
  if (text.empty() || text == "0") {
    facts.text[box] = "???";
    facts.problems.insert(box);
  } else {
    facts.text[box] = text;
  }
}

std::string MonitorsText() {
  std::string s = "Primary Monitor:        Width=" + Decimal(ScreenWidthPx) + "  Height=" + Decimal(ScreenHeightPx) + kCrLf;
  for (int i = 0; i < SecondaryMonitorCount; ++i) {
    // Stops at the shorter of the two size arrays if SecondaryMonitorCount exceeds them.
    if (static_cast<size_t>(i) >= MonWidth.size() || static_cast<size_t>(i) >= MonHeight.size()) break;
    s += "Secondary Monitor:  Width=" + Decimal(MonWidth[i]) + "  Height=" + Decimal(MonHeight[i]) + kCrLf;
  }
  return s;
}

NumberFormat UserFormat() { return ActiveRegistryBackend().UserNumberFormat(); }

}  // namespace

const char* const kRegistryInfoText =
    "The Registry is used to store the values necessary for this product.  "
    "If the word OK appears in the test field, then you have write access.  "
    "If you do not have write access, then you will have to change your "
    "administrative privileges with respect to your user account.";

const char* const kSystemInfoUnavailable = "System Information Is Unavailable.";

// Strips NUL bytes, trims, keeps the last four characters, lowercases them and looks them up in
// kLocaleNames. For example, "00001234" becomes "1234". An empty string is returned when no row
// matches.
std::string GetLocaleName(const std::string& text) {
  std::string s;
  for (char c : text) {
    if (c != '\0') s.push_back(c);
  }
  s = Trim(s);
  if (s.size() > 4) s = s.substr(s.size() - 4);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const LocaleName& row : kLocaleNames) {
    if (s == row.key) return row.name;
  }
  return "";
}

bool GetKeyValue(RootKey root, const std::string& keyName, const std::string& valueName, std::string& value) {
  uint32_t type = 0;
  std::string data;
  // Read access is all a reader needs: asking for more fails for a normal
  // user on machine-wide keys.
  if (!ActiveRegistryBackend().QueryValue(root, keyName, kAccessRead, valueName, kKeyValueBuffer, type, data)) {
    value.clear();
    return false;
  }
  // Drops the terminating NUL that string data may carry.
  if (!data.empty() && data.back() == '\0') data.pop_back();
  if (type == kRegTypeSz) {
    value = data;
  } else if (type == kRegTypeDword) {
    std::string hex;
    // The bytes are printed from last to first, so the data bytes 01 02 00 00 read "00000201". Any
    // other value type leaves value as it was but still returns true.
    for (std::size_t i = data.size(); i-- > 0;) {
      char b[3];
      std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>(static_cast<unsigned char>(data[i])));
      hex += b;
    }
    value = hex;
  }
  return true;
}

std::string DisplayColourText(int32_t bitsPerPixel) {
  if (bitsPerPixel < 0) return "";
  // The shift is capped at 31. For example, 24 bits gives 16777216, which prints as "16,777,216".
  const uint64_t colours = uint64_t{1} << MinLong(31, bitsPerPixel);
  const std::string digits = std::to_string(colours);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that leaves a multiple of three digits to its right.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string WindowsVersionText(uint32_t version, const std::string& productName) {
  // The low byte is the major number and the next byte the minor, so 0x0106 reads "6.1".
  return "Windows:  " + Decimal(version & 0xFF) + "." + Decimal((version >> 8) & 0xFF) + "   " + Trim(productName);
}

std::string LocaleReadingOfOnePointTwoFive() {
  const NumberFormat format = UserFormat();
  double v = 0;
  // A failed parse reports error 13. A value above the largest float, or a NaN (which fails the
  // comparison), reports error 6.
  if (!ParseLocaleNumber("1.25", format, v)) return "Error # " + Decimal(kErrorTypeMismatch);
  if (!(std::fabs(v) <= 3.4028234663852886e38)) return "Error # " + Decimal(kErrorOverflow);
  return LocaleNumberText(static_cast<float>(v), format);
}

// Reads with vb::Val instead of the user's format but prints with that format, so boxes 41 and 42
// can be compared.
std::string PlainReadingOfOnePointTwoFive() { return LocaleNumberText(vb::Val("1.25"), UserFormat()); }

std::string RegistryWriteTest() {
  const bool written = SaveZavadSetting("General", "RegistryReadWriteTest", "OK");
  const std::string readBack = GetZavadString("General", "RegistryReadWriteTest", "No Access");
  // A failed write shows "No Access" even when an older value reads back. After a successful
  // write, a failed read also shows the default "No Access".
  return written ? readBack : "No Access";
}

DiagnosticsFacts CollectDiagnosticsFacts(const DiagnosticsPlatform& platform) {
  DiagnosticsFacts f;
  SetChecked(f, 0, Decimal(ScreenWidthTwips));
  SetChecked(f, 1, Decimal(ScreenHeightTwips));
  SetChecked(f, 2, Decimal(TwipsPerPixelX));
  SetChecked(f, 3, DisplayColourText(platform.bitsPerPixel));
  SetChecked(f, 9, Decimal(ScreenWidthPx));
  SetChecked(f, 10, Decimal(ScreenHeightPx));

  const std::string windowsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion";
  // ProductName is read from the machine-wide key and trimmed before the version is joined to it.
  f.text[30] = WindowsVersionText(platform.version, ReadRegistryValue(RootKey::LocalMachine, windowsKey, "ProductName"));

  const std::string cpuKey = "Hardware\\Description\\System\\CentralProcessor\\0";
  auto cpu = [&cpuKey](const char* name) { return Trim(ReadRegistryValue(RootKey::LocalMachine, cpuKey, name)); };
  f.text[31] = cpu("ProcessorNameString") + kCrLf + cpu("Identifier") + kCrLf + cpu("VendorIdentifier");

  f.text[32] = MonitorsText();
  // A fixed text; nothing is probed here.
  f.text[33] = "No DirectX in use.";
  f.text[40] = GetLocaleName(ReadRegistryValue(RootKey::CurrentUser, "Control Panel\\International", "Locale"));
  f.text[41] = LocaleReadingOfOnePointTwoFive();
  f.text[42] = PlainReadingOfOnePointTwoFive();
  f.text[50] = RegistryWriteTest();
  return f;
}

std::string DiagnosticsReport(const std::function<std::string(int box)>& box) {
  const std::string n = kCrLf;
  return std::string("Product: ") + kProductName + "   Version: " + kVersionText + "   Build: " +
         Decimal(kVersionRevision) + n + n +
         "Display Properties:" + n +
         "*   Width : Height (pixels)  " + box(9) + " : " + box(10) + n +
         "*   Twips per Pixel " + box(2) + n +
         "*   Display Colors  " + box(3) + n + n +
         "OS / Hardware / Monitors / DX:  " + n +
         box(30) + n + box(31) + n + n + box(32) + n + n + box(33) + n + n +
         "*   Country (Region):  " + box(40) + n +
         "*   Convert 1.25 Single() " + box(41) + n +
         "*   Convert 1.25 Val()    " + box(42) + n + n +
         "Registry Test:   " + box(50);
}

std::string FindSystemInformationTool(const std::function<bool(const std::string&)>& fileExists) {
  std::string path;
  // The MSINFO PATH value is returned as found, with no existence check. The second key only
  // yields its folder plus MSINFO32.EXE when a fileExists callback is given and it confirms the
  // file.
  if (GetKeyValue(RootKey::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path)) return path;
  if (GetKeyValue(RootKey::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", path)) {
    const std::string file = path + "\\MSINFO32.EXE";
    if (fileExists && fileExists(file)) return file;
  }
  return "";
}

// The quotes keep a path containing spaces together as one command-line item.
std::string SystemInformationCommandLine(const std::string& path) { return "\"" + path + "\""; }

}  // namespace qz::info
