// The facts of the system diagnostics window: the display, Windows, the
// processor, the monitors, the user's locale and how it reads "1.25", and
// whether the program can write its settings; the report that is mailed
// from them; and the finding of the system-information tool. Plain logic
// over the settings store's registry (machine keys are only read).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "settings/registry.h"

namespace qz::info {

// The boxes of the window (txtDiagnostics indexes), in the order they are
// filled.
constexpr int kDiagnosticsBoxes[] = {0, 1, 2, 3, 9, 10, 30, 31, 32, 33, 40, 41, 42, 50};

// The display name of a locale identifier text: NULs removed, blanks
// trimmed, the last four characters in lower case looked up in the table of
// 126 locales ("00000409" gives "English_United_States (Western Europe /
// US)"); "" when the table has no such key.
std::string GetLocaleName(const std::string& text);

// Reads one registry value as text, opening the key for reading only: a
// REG_SZ value as stored (a final NUL dropped), a REG_DWORD as eight hex
// digits (last byte first); other types leave value as it was. False, with
// value "", when the key or the value cannot be read.
bool GetKeyValue(RootKey root, const std::string& keyName, const std::string& valueName, std::string& value);

// What the window reads of the system besides the registry.
struct DiagnosticsPlatform {
  int32_t bitsPerPixel = 0;  // GetDeviceCaps(BITSPIXEL) of the window
  uint32_t version = 0;      // GetVersion(): major in the low byte, minor in the next
};

// Every box's text, and the boxes shown as problems ("???" on red).
struct DiagnosticsFacts {
  std::map<int, std::string> text;
  std::set<int> problems;
};

// Collects every fact in the window's order, the registry write test last.
DiagnosticsFacts CollectDiagnosticsFacts(const DiagnosticsPlatform& platform);

// 2 to the power of the bits (at most 31) with "," between groups of three
// digits: 8 bits "256", 32 bits "2,147,483,648".
std::string DisplayColourText(int32_t bitsPerPixel);

// "Windows:  " major "." minor, three blanks, the product name.
std::string WindowsVersionText(uint32_t version, const std::string& productName);

// "1.25" as the locale reads it (shown in the locale's form), or "Error # "
// and the conversion's error number; and "1.25" as the locale-independent
// reader reads it, shown in the locale's form.
std::string LocaleReadingOfOnePointTwoFive();
std::string PlainReadingOfOnePointTwoFive();

// Writes [General] RegistryReadWriteTest = "OK" and reads it back: the text
// read back when this write succeeded, else "No Access" (a value left "OK"
// by an earlier opening never passes a failed write).
std::string RegistryWriteTest();

// The report of the mail, from the boxes' current texts.
std::string DiagnosticsReport(const std::function<std::string(int box)>& box);

// The explanation above the registry test (lblRegInfo).
extern const char* const kRegistryInfoText;

// The system-information tool: the path registered under "Shared
// Tools\MSINFO" PATH, else "MSINFO32.EXE" in the folder registered under
// "Shared Tools Location" MSINFO when that file exists. "" when neither.
std::string FindSystemInformationTool(const std::function<bool(const std::string&)>& fileExists);

// The command line that starts the tool: its path in quotes, so that blanks
// in it can never make another program start instead.
std::string SystemInformationCommandLine(const std::string& path);

// Shown when the tool is not found or does not start.
extern const char* const kSystemInfoUnavailable;

}  // namespace qz::info
