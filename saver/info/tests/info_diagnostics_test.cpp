// The diagnostics facts over an in-memory registry: the locale names, the
// read-only key reader, the colour count, the version, processor and
// monitor lines, the two readings of "1.25", the registry write test (a
// failed write never reads "OK"), the report and the system-information
// tool's path.
#include <gtest/gtest.h>

#include <string>

#include "base/screen_metrics.h"
#include "info/diagnostics.h"
#include "info/locale_names.h"
#include "runtime/globals.h"
#include "settings/registry_memory.h"

namespace qz::info {
namespace {

// Appends one NUL so the data looks like a terminated string value; the key reader test also
// stores "NoNul" without it, to show that both forms read back the same.
std::string Sz(const std::string& s) { return s + std::string(1, '\0'); }

// Each test gets a fresh MemoryRegistry routed in through ScopedRegistryBackend, and the screen
// globals are reset, so no test sees a monitor list or metrics left by another.
class Diagnostics : public ::testing::Test {
 protected:
  void SetUp() override {
    // Gives 15 twips per pixel and a 19200 by 15360 twip screen (1280 × 15, 1024 × 15).
    // FactsOfThisMachine expects these in boxes 0 to 2, and 1280 by 1024 pixels in boxes 9 and 10.
    SetScreenMetrics(15, 15, 1280 * 15, 1024 * 15);
    SecondaryMonitorCount = 0;
    MonWidth.clear();
    MonHeight.clear();
  }
  // Machine-wide string values, stored NUL-terminated through Sz, as the diagnostics readers find
  // them on a real system.
  void PutMachine(const std::string& key, const std::string& name, const std::string& text) {
    reg.Put(RootKey::LocalMachine, key, name, kRegTypeSz, Sz(text));
  }
  MemoryRegistry reg;
  // Declared after reg, so reg is built before the backend scope takes it and outlives that scope
  // on destruction.
  ScopedRegistryBackend use{reg};
};

// The table shows several rules. Codes match whatever their case ("0000041D" against lower-case
// keys, "042a"). Both eight-digit and four-digit forms work. Blanks and a trailing NUL around the
// code are tolerated. A three-digit code ("409") finds nothing.
TEST_F(Diagnostics, LocaleNames) {
  struct Case {
    std::string text;
    const char* name;
  } cases[] = {
      {"00000409", "English_United_States (Western Europe / US)"},
      {"0000041D", "Swedish (Western Europe / US)"},
      {std::string("  00000C0A  \0", 13), "Spanish_Modern_Sort (Western Europe / US)"},
      {"0408", "Greek  (Greek)"},
      {"042a", "Vietnamese (Vietnamese)"},
      {"00000000", ""},
      {"", ""},
      {"409", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLocaleName(c.text), c.name) << c.text;
  // Every key is four lower-case hex digits and appears once.
  for (int i = 0; i < kLocaleNameCount; ++i) {
    const std::string key = kLocaleNames[i].key;
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
    EXPECT_EQ(key.size(), 4u);
    // Looking up the eight-digit form must give this entry's own name, so a later entry repeating
    // a key with a different name fails here.
    EXPECT_EQ(GetLocaleName("0000" + key), kLocaleNames[i].name) << key;
  }
}

// Every read below runs with the registry read-only, which shows that GetKeyValue opens keys for
// reading alone.
TEST_F(Diagnostics, KeyReaderNeedsOnlyReadAccess) {
  const std::string key = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
  PutMachine(key, "PATH", "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe");
  // The length is given explicitly so the embedded zero byte is kept.
  reg.Put(RootKey::LocalMachine, key, "Count", kRegTypeDword, std::string("\x01\x02\x00\xAB", 4));
  reg.Put(RootKey::LocalMachine, key, "NoNul", kRegTypeSz, "abc");
  // A normal user's machine keys: no write access.
  reg.readOnly = true;
  std::string v = "old";
  EXPECT_TRUE(GetKeyValue(RootKey::LocalMachine, key, "PATH", v));
  EXPECT_EQ(v, "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe");
  EXPECT_TRUE(GetKeyValue(RootKey::LocalMachine, key, "Count", v));
  // The four stored bytes are read as a little-endian number, 0xAB000201, and printed as
  // upper-case hex.
  EXPECT_EQ(v, "AB000201");
  EXPECT_TRUE(GetKeyValue(RootKey::LocalMachine, key, "NoNul", v));
  EXPECT_EQ(v, "abc");
  v = "old";
  // On failure, whether from a missing value or a missing key, the out-parameter is cleared rather
  // than left at "old".
  EXPECT_FALSE(GetKeyValue(RootKey::LocalMachine, key, "Missing", v));
  EXPECT_EQ(v, "");
  v = "old";
  EXPECT_FALSE(GetKeyValue(RootKey::LocalMachine, "SOFTWARE\\Nowhere", "PATH", v));
  EXPECT_EQ(v, "");
}

// The text is 2 to the power of bits, with comma digit groups, and 0 bits gives 1. Anything from
// 31 bits up, 32 and 40 included, shows 2^31, so the count is capped there. A negative depth gives
// empty text.
TEST_F(Diagnostics, ColourCount) {
  struct Case {
    int32_t bits;
    const char* text;
  } cases[] = {{1, "2"}, {4, "16"}, {8, "256"}, {16, "65,536"}, {24, "16,777,216"}, {32, "2,147,483,648"},
               {0, "1"}, {31, "2,147,483,648"}, {40, "2,147,483,648"}, {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(DisplayColourText(c.bits), c.text) << c.bits;
}

TEST_F(Diagnostics, FactsOfThisMachine) {
  PutMachine("Software\\Microsoft\\Windows NT\\CurrentVersion", "ProductName", "  Windows 7 Professional ");
  const std::string cpu = "Hardware\\Description\\System\\CentralProcessor\\0";
  PutMachine(cpu, "ProcessorNameString", "   Intel(R) Core(TM) i5 CPU  ");
  PutMachine(cpu, "Identifier", "x86 Family 6 Model 37 Stepping 5");
  PutMachine(cpu, "VendorIdentifier", "GenuineIntel");
  reg.Put(RootKey::CurrentUser, "Control Panel\\International", "Locale", kRegTypeSz, Sz("0000041D"));
  SecondaryMonitorCount = 2;
  MonWidth = {1024, 800};
  MonHeight = {768, 600};

  // The second argument is split like GetVersion's result, as the window test checks: low byte
  // 0x06 is the major version and the next byte 0x01 the minor, giving "6.1". The first argument,
  // 32 bits, gives box 3.
  const DiagnosticsFacts f = CollectDiagnosticsFacts({32, 0x1DB10106});
  EXPECT_EQ(f.text.at(0), "19200");
  EXPECT_EQ(f.text.at(1), "15360");
  EXPECT_EQ(f.text.at(2), "15");
  EXPECT_EQ(f.text.at(3), "2,147,483,648");
  EXPECT_EQ(f.text.at(9), "1280");
  EXPECT_EQ(f.text.at(10), "1024");
  // The product name is trimmed of its leading and trailing blanks.
  EXPECT_EQ(f.text.at(30), "Windows:  6.1   Windows 7 Professional");
  // Processor name, identifier and vendor, joined by CRLF; the name is trimmed.
  EXPECT_EQ(f.text.at(31), "Intel(R) Core(TM) i5 CPU\r\nx86 Family 6 Model 37 Stepping 5\r\nGenuineIntel");
  // The primary line comes from the screen metrics. One line follows for each of the
  // SecondaryMonitorCount entries of MonWidth/MonHeight, and every line ends in CRLF.
  EXPECT_EQ(f.text.at(32),
            "Primary Monitor:        Width=1280  Height=1024\r\n"
            "Secondary Monitor:  Width=1024  Height=768\r\n"
            "Secondary Monitor:  Width=800  Height=600\r\n");
  EXPECT_EQ(f.text.at(33), "No DirectX in use.");
  EXPECT_EQ(f.text.at(40), "Swedish (Western Europe / US)");
  // The default MemoryRegistry format uses a decimal point, so both readings agree.
  EXPECT_EQ(f.text.at(41), "1.25");
  EXPECT_EQ(f.text.at(42), "1.25");
  EXPECT_EQ(f.text.at(50), "OK");
  EXPECT_TRUE(f.problems.empty());
  // Every box of kDiagnosticsBoxes is filled, exactly once.
  for (int box : kDiagnosticsBoxes) EXPECT_EQ(f.text.count(box), 1u) << box;
}

TEST_F(Diagnostics, EmptyOrZeroDisplayValuesShowAsProblems) {
  SetScreenMetrics(0, 0, 0, 0);
  // Cleared as well, so boxes 9 and 10 are zero whatever SetScreenMetrics derives.
  ScreenWidthPx = 0;
  ScreenHeightPx = 0;
  // A depth of -1 makes the colour text empty rather than zero, and that too counts as a problem.
  const DiagnosticsFacts f = CollectDiagnosticsFacts({-1, 0});
  for (int box : {0, 1, 2, 3, 9, 10}) {
    EXPECT_EQ(f.text.at(box), "???") << box;
    EXPECT_EQ(f.problems.count(box), 1u) << box;
  }
  // The rule is for the display boxes only: a missing locale stays empty.
  EXPECT_EQ(f.text.at(40), "");
  // Six: one for each display box in the loop above, and nothing else flagged.
  EXPECT_EQ(f.problems.size(), 6u);
}

TEST_F(Diagnostics, OnePointTwoFiveOnPointAndCommaLocales) {
  EXPECT_EQ(LocaleReadingOfOnePointTwoFive(), "1.25");
  EXPECT_EQ(PlainReadingOfOnePointTwoFive(), "1.25");
  // The decimal separator is a comma and the digit group a point.
  reg.format = NumberFormat{',', '.'};
  // The comma locale reads the point as a digit group: one hundred and twenty-five.
  EXPECT_EQ(LocaleReadingOfOnePointTwoFive(), "125");
  // The plain reading writes the number back with the locale's decimal comma.
  EXPECT_EQ(PlainReadingOfOnePointTwoFive(), "1,25");
  // A locale whose separators both refuse the point: the conversion's error.
  reg.format = NumberFormat{',', ' '};
  EXPECT_EQ(LocaleReadingOfOnePointTwoFive(), "Error # 13");
}

// A registry whose writes fail but whose reads work (a value left by an
// earlier opening stays readable).
class WriteRefusingRegistry : public MemoryRegistry {
 public:
  // Only string writes fail; Put and every read keep working, so a preset value stays visible.
  bool SetStringValue(RootKey, const std::string&, const std::string&, const std::string&) override { return false; }
};

// Each block has its own registry and backend scope, so no block sees another's value.
TEST(InfoDiagnosticsRegistryTest, OkOnlyWhenThisOpeningsWriteSucceeded) {
  const std::string general = "SOFTWARE\\QORV\\Zavad\\General";
  {
    MemoryRegistry writable;
    ScopedRegistryBackend use(writable);
    EXPECT_EQ(RegistryWriteTest(), "OK");
    MemoryRegistry::Value v;
    ASSERT_TRUE(writable.Find(RootKey::CurrentUser, general, "RegistryReadWriteTest", v));
    EXPECT_EQ(v.data, Sz("OK"));
  }
  {
    WriteRefusingRegistry refusing;
    refusing.Put(RootKey::CurrentUser, general, "RegistryReadWriteTest", kRegTypeSz, Sz("OK"));
    ScopedRegistryBackend use(refusing);
    // The stored value already reads "OK", yet the result is "No Access": the answer comes from
    // this write, not from reading what is there.
    EXPECT_EQ(RegistryWriteTest(), "No Access");
  }
  {
    MemoryRegistry closed;
    closed.Put(RootKey::CurrentUser, general, "RegistryReadWriteTest", kRegTypeSz, Sz("OK"));
    closed.readOnly = true;
    ScopedRegistryBackend use(closed);
    EXPECT_EQ(RegistryWriteTest(), "No Access");
  }
}

TEST_F(Diagnostics, ReportFromTheBoxes) {
  // Each box renders as its number in angle brackets, so the expected text shows where each box
  // lands in the report, and in what order.
  auto box = [](int b) { return "<" + std::to_string(b) + ">"; };
  EXPECT_EQ(DiagnosticsReport(box),
            "Product: QORV Zavad   Version: 4.2   Build: 1000\r\n\r\n"
            "Display Properties:\r\n"
            "*   Width : Height (pixels)  <9> : <10>\r\n"
            "*   Twips per Pixel <2>\r\n"
            "*   Display Colors  <3>\r\n\r\n"
            "OS / Hardware / Monitors / DX:  \r\n"
            "<30>\r\n<31>\r\n\r\n<32>\r\n\r\n<33>\r\n\r\n"
            "*   Country (Region):  <40>\r\n"
            "*   Convert 1.25 Single() <41>\r\n"
            "*   Convert 1.25 Val()    <42>\r\n\r\n"
            "Registry Test:   <50>");
}

TEST_F(Diagnostics, SystemInformationToolPath) {
  const std::string first = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
  const std::string second = "SOFTWARE\\Microsoft\\Shared Tools Location";
  std::string asked;
  auto exists = [&asked](const std::string& p) {
    asked = p;
    return p == "C:\\Tools Dir\\MSINFO32.EXE";
  };
  // With neither key present nothing is found.
  EXPECT_EQ(FindSystemInformationTool(exists), "");
  PutMachine(second, "MSINFO", "C:\\Other Dir");
  EXPECT_EQ(FindSystemInformationTool(exists), "");
  // The directory from the location key gets "\MSINFO32.EXE" appended and is checked with exists;
  // the file is not there, so the result stays empty.
  EXPECT_EQ(asked, "C:\\Other Dir\\MSINFO32.EXE");
  PutMachine(second, "MSINFO", "C:\\Tools Dir");
  EXPECT_EQ(FindSystemInformationTool(exists), "C:\\Tools Dir\\MSINFO32.EXE");
  // PATH under the first key wins over the location key, and it is read with the machine keys
  // read-only.
  PutMachine(first, "PATH", "C:\\Program Files\\MS Info\\msinfo32.exe");
  reg.readOnly = true;  // machine keys a normal user cannot write
  // It is returned even though exists rejects it, so the PATH value is not filtered through
  // exists.
  EXPECT_EQ(FindSystemInformationTool(exists), "C:\\Program Files\\MS Info\\msinfo32.exe");
  // The path is wrapped in double quotes, so its blanks cannot split it into a shorter program
  // name plus arguments.
  EXPECT_EQ(SystemInformationCommandLine("C:\\Program Files\\MS Info\\msinfo32.exe"),
            "\"C:\\Program Files\\MS Info\\msinfo32.exe\"");
}

}  // namespace
}  // namespace qz::info
