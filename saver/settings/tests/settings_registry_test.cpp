// The registry accessors over the in-memory registry: layout, trimming,
// typed readers, limits, hive selectors and the write test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/locale_number.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"

namespace qz {
namespace {

// Values are kept at SOFTWARE\QORV\<application>\<section>, and this is the "Zavad" section of the
// "Zavad" application.
const std::string kZavadKey = "SOFTWARE\\QORV\\Zavad\\Zavad";

// The memory registry is the accessors' backend for as long as the fixture lives.
class RegistryTest : public ::testing::Test {
 protected:
  void PutText(const std::string& name, const std::string& text) {
    // The NUL is appended the same way the writer stores REG_SZ text.
    reg.Put(RootKey::CurrentUser, kZavadKey, name, kRegTypeSz, text + std::string(1, '\0'));
  }
  void UseCommaLocale() { reg.format = NumberFormat{',', '.'}; }

  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

TEST_F(RegistryTest, NeverWrittenGivesTheDefault) {
  // The arguments are section, name, default, hive selector (1 is the current user) and
  // application. A numeric default comes back as text from GetRegSetting.
  EXPECT_EQ(GetRegLong("Zavad", "OrbTotal", 750, 1, "Zavad"), 750);
  EXPECT_EQ(GetRegString("Zavad", "Adv_FontName", "Arial", 1, "Zavad"), "Arial");
  EXPECT_EQ(GetRegSetting("Zavad", "X", 12, 1, "Zavad"), "12");
  EXPECT_FLOAT_EQ(GetRegSingle("Zavad", "X", 0.25, 1, "Zavad"), 0.25f);
}

TEST_F(RegistryTest, WriterTrimsBlanksAndStoresRegSzWithNul) {
  EXPECT_TRUE(SaveRegSetting("Zavad", "OrbTotal", "  750  ", 1, "Zavad"));
  MemoryRegistry::Value v;
  ASSERT_TRUE(reg.Find(RootKey::CurrentUser, kZavadKey, "OrbTotal", v));
  EXPECT_EQ(v.type, kRegTypeSz);
  EXPECT_EQ(v.data, std::string("750\0", 4));
  // Reader returns the text as stored, blanks kept.
  PutText("Msg", "  hi  ");
  EXPECT_EQ(GetRegString("Zavad", "Msg", "", 1, "Zavad"), "  hi  ");
  // Integers are decimal, empty text is stored as "".
  EXPECT_TRUE(SaveRegSetting("General", "N", -42, 1, "Zavad"));
  EXPECT_EQ(GetRegSetting("General", "N", "", 1, "Zavad"), "-42");
  EXPECT_TRUE(SaveRegSetting("General", "E", "", 1, "Zavad"));
  EXPECT_EQ(GetRegSetting("General", "E", "dflt", 1, "Zavad"), "");
}

// Rounding goes halves to even. Text with a tail that is not a number gives the default 5, and ","
// is taken as a group separator. A number past the Long range gives 0 rather than the default, and
// ".5" rounds to 0.
TEST_F(RegistryTest, GetRegLongTable) {
  struct Case {
    const char* stored;
    int32_t expected;
  } cases[] = {
      {"2.5", 2},          {"3.5", 4},        {"-2.5", -2},     {"abc", 5},       {"", 5},
      {"12abc", 5},        {" 12 ", 12},      {"1,000", 1000},  {"+7", 7},        {"1E3", 1000},
      {"99999999999", 0},  {"2147483647", 2147483647},          {"2147483648", 0}, {"-2147483648", INT32_MIN},
      {"1e", 5},           {".5", 0},         {"1.5e1", 15},    {"-", 5},         {",5", 5},
  };
  for (const auto& c : cases) {
    PutText("V", c.stored);
    EXPECT_EQ(GetRegLong("Zavad", "V", 5, 1, "Zavad"), c.expected) << '"' << c.stored << '"';
  }
}

// On the comma locale both "0.75" and "0,75" read as 0.75. "1E39" is beyond a Single and gives 0
// rather than the default.
TEST_F(RegistryTest, GetRegSingleOnBothLocales) {
  struct Case {
    bool comma;
    const char* stored;
    float expected;
  } cases[] = {
      {false, "0.75", 0.75f}, {false, "2000", 2000.0f}, {false, "x", 9.0f}, {false, "1E39", 0.0f},
      {true, "0.75", 0.75f},  {true, "0,75", 0.75f},    {true, "x", 9.0f},  {true, "12.5", 12.5f},
      {true, "-0.5", -0.5f},
      // A text with "." is re-read as its leading number wherever the
      // locale takes "0,5" as a number (also as a group separator): what
      // follows the number is dropped.
      {false, "1.5abc", 1.5f}, {false, "1,234.5", 1.0f},
      {false, "1,5", 15.0f},  // no ".": the locale's rules, "," groups
      // A number under neither reading gives the default.
      {true, "abc.def", 9.0f}, {true, ".", 9.0f}, {true, "v1.2", 9.0f}, {false, ".", 9.0f}, {false, "v1.2", 9.0f},
  };
  for (const auto& c : cases) {
    reg.format = c.comma ? NumberFormat{',', '.'} : NumberFormat{'.', ','};
    PutText("S", c.stored);
    EXPECT_FLOAT_EQ(GetRegSingle("Zavad", "S", 9, 1, "Zavad"), c.expected) << c.comma << " " << c.stored;
  }
  // A missing value takes the default, whatever its form.
  UseCommaLocale();
  // The default may be passed as a float or a double.
  EXPECT_FLOAT_EQ(GetRegSingle("Zavad", "Missing", 0.5f, 1, "Zavad"), 0.5f);
  EXPECT_FLOAT_EQ(GetRegSingle("Zavad", "Missing", 1.5, 1, "Zavad"), 1.5f);
}

// A default given as text is read as a stored text is, on both locales,
// whether the value is missing or not a number.
TEST_F(RegistryTest, GetRegSingleTextDefaults) {
  struct Case {
    const char* defaultText;
    float expected;
  } cases[] = {
      {"0.5", 0.5f}, {"2000", 2000.0f}, {"-12.25", -12.25f}, {" 3 ", 3.0f},
      {"1E39", 0.0f},  // beyond the Single range
      {"v1.2", 0.0f},  // no number: nothing better to give
  };
  for (bool comma : {false, true}) {
    reg.format = comma ? NumberFormat{',', '.'} : NumberFormat{'.', ','};
    for (const auto& c : cases) {
      // The first read falls back because the stored text is not a number, and the second because
      // the name is missing.
      PutText("S", "not a number");
      EXPECT_FLOAT_EQ(GetRegSingle("Zavad", "S", c.defaultText, 1, "Zavad"), c.expected) << comma << " " << c.defaultText;
      EXPECT_FLOAT_EQ(GetRegSingle("Zavad", "Missing", c.defaultText, 1, "Zavad"), c.expected)
          << comma << " " << c.defaultText;
    }
  }
  // The locale's own form of a default is a number on its own locale.
  UseCommaLocale();
  PutText("S", "x");
  EXPECT_FLOAT_EQ(GetRegSingle("Zavad", "S", "0,5", 1, "Zavad"), 0.5f);
}

TEST_F(RegistryTest, NumbersAsValuesFollowTheLocale) {
  UseCommaLocale();
  // Singles and doubles take the locale's decimal separator. Text is passed through untouched,
  // points included.
  EXPECT_EQ(SettingText(0.5f), "0,5");
  EXPECT_EQ(SettingText(2.25), "2,25");
  EXPECT_EQ(SettingText(30000), "30000");
  EXPECT_EQ(SettingText("0.5"), "0.5");
}

TEST_F(RegistryTest, ReadLimitIs254Characters) {
  // 254 characters are returned in full. At 255 and above the reader gives the default.
  PutText("L", std::string(254, 'a'));
  EXPECT_EQ(GetRegString("Zavad", "L", "d", 1, "Zavad"), std::string(254, 'a'));
  PutText("L", std::string(255, 'a'));
  EXPECT_EQ(GetRegString("Zavad", "L", "d", 1, "Zavad"), "d");
  PutText("L", std::string(300, 'a'));
  EXPECT_EQ(GetRegString("Zavad", "L", "d", 1, "Zavad"), "d");
}

TEST_F(RegistryTest, DataWithoutNulOrEmptyKeepsEveryCharacter) {
  // Stored without a terminator, the last character is kept. A zero-length value reads as "" and
  // not as the default.
  reg.Put(RootKey::CurrentUser, kZavadKey, "NoNul", kRegTypeSz, "abc");
  reg.Put(RootKey::CurrentUser, kZavadKey, "Zero", kRegTypeSz, "");
  EXPECT_EQ(GetRegString("Zavad", "NoNul", "d", 1, "Zavad"), "abc");
  EXPECT_EQ(GetRegString("Zavad", "Zero", "d", 1, "Zavad"), "");
  EXPECT_EQ(ReadRegistryValue(RootKey::CurrentUser, kZavadKey, "NoNul"), "abc");
  EXPECT_EQ(ReadRegistryValue(RootKey::CurrentUser, kZavadKey, "Zero"), "");
}

// The memory registry holds any type and any bytes, and a copy taken
// before an operation tells whether the operation changed anything.
TEST_F(RegistryTest, MemoryRegistryKeepsRawValuesAndComparesContents) {
  // The bytes include a NUL and 0xff to show that data is held without any text handling.
  const std::string odd("\x07\0\xff", 3);
  reg.Put(RootKey::CurrentUser, kZavadKey, "Bin", 3, odd);
  MemoryRegistry::Value v;
  // "bin" finds "Bin", so the name lookup ignores case.
  ASSERT_TRUE(reg.Find(RootKey::CurrentUser, kZavadKey, "bin", v));
  EXPECT_EQ(v.type, 3u);
  EXPECT_EQ(v.data, odd);

  const MemoryRegistry before = reg;
  EXPECT_TRUE(reg.SameContents(before));
  const std::string shorter("\x07\0", 2);
  // Each change differs from the copy in a single respect: type, bytes, a new name, or another
  // hive.
  struct Change {
    const char* what;
    RootKey root;
    const char* name;
    uint32_t type;
    const std::string& data;
  } changes[] = {
      {"type", RootKey::CurrentUser, "Bin", 4, odd},
      {"bytes", RootKey::CurrentUser, "Bin", 3, shorter},
      {"a new value", RootKey::CurrentUser, "New", 3, odd},
      {"another hive", RootKey::Users, "Bin", 3, odd},
  };
  for (const Change& c : changes) {
    MemoryRegistry changed = before;
    changed.Put(c.root, kZavadKey, c.name, c.type, c.data);
    EXPECT_FALSE(changed.SameContents(before)) << c.what;
  }
}

TEST_F(RegistryTest, HiveSelectorsAndApplications) {
  struct Case {
    int32_t hive;
    RootKey root;
  } cases[] = {{0, RootKey::LocalMachine}, {1, RootKey::CurrentUser}, {2, RootKey::ClassesRoot},
               {5, RootKey::Users},        {-1, RootKey::Users},      {3, RootKey::Users}};
  for (const auto& c : cases) {
    reg.Clear();
    ASSERT_TRUE(SaveRegSetting("Sec", "V", "x", c.hive, "Zavad"));
    MemoryRegistry::Value v;
    EXPECT_TRUE(reg.Find(c.root, "SOFTWARE\\QORV\\Zavad\\Sec", "V", v)) << c.hive;
    // A count of one shows the value went only to the selected hive.
    EXPECT_EQ(reg.ValueCount(), 1u);
    EXPECT_EQ(GetRegString("Sec", "V", "d", c.hive, "Zavad"), "x");
  }
  // kAppFamily stores under the QORV_ALL application key, so reading it through "Zavad" finds
  // nothing and gives 0.
  SaveRegSetting("Advanced", "Adv_CycleProduct", 1, 1, kAppFamily);
  MemoryRegistry::Value v;
  EXPECT_TRUE(reg.Find(RootKey::CurrentUser, "SOFTWARE\\QORV\\QORV_ALL\\Advanced", "Adv_CycleProduct", v));
  EXPECT_EQ(GetRegLong("Advanced", "Adv_CycleProduct", 0, 1, "Zavad"), 0);
  EXPECT_EQ(GetRegLong("Advanced", "Adv_CycleProduct", 0, 1, "QORV_ALL"), 1);
  // Nested placement sections are plain sub-keys.
  SaveRegSetting("General\\Main", "WindowState", 2, 1, "Zavad");
  EXPECT_TRUE(reg.Find(RootKey::CurrentUser, "SOFTWARE\\QORV\\Zavad\\General\\Main", "WindowState", v));
}

TEST_F(RegistryTest, WriteTestPassesOnAWritableRegistry) {
  EXPECT_TRUE(TestRegistryWritable());
  // A passing write test leaves TestRegWrite = "1" in the General section.
  EXPECT_EQ(GetRegString("General", "TestRegWrite", "", 1, "Zavad"), "1");
}

TEST_F(RegistryTest, WriteTestFailsOnAReadOnlyRegistry) {
  reg.readOnly = true;
  EXPECT_FALSE(TestRegistryWritable());
  // A failing write test leaves nothing stored.
  EXPECT_EQ(reg.ValueCount(), 0u);
}

TEST_F(RegistryTest, WriteTestNeedsTheWriterToSucceed) {
  // An old TestRegWrite of 1 that can still be read does not pass the test
  // when the writer fails.
  PutText("Old", "x");
  // A TestRegWrite left from before does not count as success without a fresh write.
  reg.Put(RootKey::CurrentUser, "SOFTWARE\\QORV\\Zavad\\General", "TestRegWrite", kRegTypeSz, std::string("1\0", 2));
  reg.readOnly = true;
  EXPECT_FALSE(TestRegistryWritable());
}

TEST_F(RegistryTest, ReadOnlyKeyReadsAsMissingForTheSettingsReader) {
  PutText("V", "7");
  reg.readOnly = true;
  // With the registry read-only the settings reader gives the default 3, while ReadRegistryValue
  // still returns the raw "7".
  EXPECT_EQ(GetRegLong("Zavad", "V", 3, 1, "Zavad"), 3);
  EXPECT_EQ(ReadRegistryValue(RootKey::CurrentUser, kZavadKey, "V"), "7");
}

TEST_F(RegistryTest, WriteRegStringAndReadRegistryValue) {
  // The text is trimmed and stored as REG_SZ with its NUL under the full current-user path given.
  EXPECT_TRUE(WriteRegString("Control Panel\\Desktop", "SCRNSAVE.EXE", " C:\\X.SCR "));
  MemoryRegistry::Value v;
  ASSERT_TRUE(reg.Find(RootKey::CurrentUser, "Control Panel\\Desktop", "SCRNSAVE.EXE", v));
  EXPECT_EQ(v.data, std::string("C:\\X.SCR\0", 9));
  EXPECT_EQ(ReadRegistryValue(RootKey::CurrentUser, "Control Panel\\Desktop", "SCRNSAVE.EXE"), "C:\\X.SCR");

  struct Case {
    std::string bytes;
    const char* text;
  } dwords[] = {{std::string("\x01\0\0\0", 4), "001"},
                {std::string("\x09\x04\0\0", 4), "1033"},
                {std::string("\0\0\0\0", 4), "000"},
                {std::string("\xff\xff\xff\xff", 4), "4294967295"}};
  for (const auto& c : dwords) {
    reg.Put(RootKey::LocalMachine, "K", "D", kRegTypeDword, c.bytes);
    EXPECT_EQ(ReadRegistryValue(RootKey::LocalMachine, "K", "D"), c.text);
  }
  // A missing value and a missing key both read as "".
  EXPECT_EQ(ReadRegistryValue(RootKey::LocalMachine, "K", "Missing"), "");
  EXPECT_EQ(ReadRegistryValue(RootKey::LocalMachine, "NoKey", "D"), "");
}

TEST(LocaleNumber, ParseTable) {
  const NumberFormat dot{'.', ','};
  const NumberFormat comma{',', '.'};
  struct Case {
    const NumberFormat* format;
    const char* text;
    bool numeric;
    double value;
  } cases[] = {
      {&dot, "0,5", true, 5},     {&comma, "0,5", true, 0.5},  {&dot, "1.25", true, 1.25},
      {&comma, "1.250", true, 1250}, {&dot, " \t-3 ", true, -3}, {&dot, "1e-2", true, 0.01},
      {&dot, "5.", true, 5},      {&dot, "1.2.3", false, 0},   {&dot, "", false, 0},
      {&dot, "  ", false, 0},     {&dot, "1 2", false, 0},     {&dot, "+-1", false, 0},
      {&dot, "&H10", false, 0},   {&dot, "1E+", false, 0},
  };
  for (const auto& c : cases) {
    // v is checked only when the text parses.
    double v = -99;
    EXPECT_EQ(ParseLocaleNumber(c.text, *c.format, v), c.numeric) << c.text;
    if (c.numeric) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace qz
