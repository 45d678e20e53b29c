// The registry accessors against the real registry under Wine: every test
// starts from an empty HKCU\SOFTWARE\QORV.
#undef _WIN32_WINNT
// 0x0600 exposes the Vista-level registry calls, such as RegDeleteTreeA used below.
#define _WIN32_WINNT 0x0600
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/registry.h"
#include "support/wine_support.h"

namespace qz {
namespace {

// Raw value as the system stores it.
bool RawValue(HKEY root, const std::string& path, const std::string& name, DWORD& type, std::string& data) {
  // At most 1024 bytes are read, so a larger value makes the query fail and the function returns
  // false. The stored size is kept, so a REG_SZ's trailing NUL is part of data.
  HKEY key;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  BYTE buf[1024];
  DWORD size = sizeof buf;
  const LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, &type, buf, &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return false;
  data.assign(reinterpret_cast<char*>(buf), size);
  return true;
}

// The key path is created if missing, and the bytes are written exactly as given with no NUL
// added, which lets a test store unterminated or empty REG_SZ data.
bool PutRaw(HKEY root, const std::string& path, const std::string& name, DWORD type, const std::string& data) {
  HKEY key;
  if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const LONG rc = RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                 static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

class RegistryWinTest : public ::testing::Test {
 protected:
  // A failed reset stops the test before it reads anything, and TearDown clears the key again for
  // the next test.
  void SetUp() override {
    ASSERT_TRUE(test::ResetQorvRegistry());
  }
  void TearDown() override { test::ResetQorvRegistry(); }
};

// Every test program of the Windows build starts only under Wine; anywhere
// else it says why and ends before it touches the registry.
TEST(WineGuard, RefusesOutsideWine) {
  EXPECT_TRUE(test::RunningUnderWine());
  ::testing::internal::CaptureStderr();
  // Given true it returns 0 and prints nothing. Given false it returns nonzero, and its message
  // names the HKCU QORV key and QORV_ALL.
  EXPECT_EQ(test::RefuseUnlessWine(true), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ::testing::internal::CaptureStderr();
  EXPECT_NE(test::RefuseUnlessWine(false), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("runs only under Wine"), std::string::npos) << said;
  EXPECT_NE(said.find("HKEY_CURRENT_USER\\SOFTWARE\\QORV"), std::string::npos) << said;
  EXPECT_NE(said.find("QORV_ALL"), std::string::npos) << said;
}

TEST_F(RegistryWinTest, WriterStoresTrimmedRegSz) {
  EXPECT_TRUE(SaveRegSetting("Zavad", "OrbTotal", "  750  ", 1, "Zavad"));
  DWORD type = 0;
  std::string data;
  ASSERT_TRUE(RawValue(HKEY_CURRENT_USER, "SOFTWARE\\QORV\\Zavad\\Zavad", "OrbTotal", type, data));
  // The system reports REG_SZ with the terminating NUL counted in the four bytes.
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(data, std::string("750\0", 4));
  EXPECT_EQ(GetRegLong("Zavad", "OrbTotal", 0, 1, "Zavad"), 750);
  // A reader returns blanks as stored.
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "LockMessage", " hi "));
  EXPECT_EQ(GetRegString("Advanced", "LockMessage", "", 1, "Zavad"), " hi ");
}

TEST_F(RegistryWinTest, MissingNonNumericAndOutOfRange) {
  EXPECT_EQ(GetRegLong("Zavad", "OrbTotal", 750, 1, "Zavad"), 750);
  EXPECT_EQ(GetRegString("Advanced", "Adv_FontName", "Arial", 1, "Zavad"), "Arial");
  struct Case {
    const char* stored;
    int32_t expected;
  } cases[] = {{"abc", 5}, {"", 5}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"99999999999", 0}, {" 12 ", 12}};
  for (const auto& c : cases) {
    ASSERT_TRUE(test::WriteQorvValue("Zavad", "Zavad", "V", c.stored));
    EXPECT_EQ(GetRegLong("Zavad", "V", 5, 1, "Zavad"), c.expected) << c.stored;
  }
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Zavad", "S", "x"));
  EXPECT_FLOAT_EQ(GetRegSingle("Zavad", "S", 1.5, 1, "Zavad"), 1.5f);
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Zavad", "S", "1E39"));
  EXPECT_FLOAT_EQ(GetRegSingle("Zavad", "S", 1.5, 1, "Zavad"), 0.0f);
}

TEST_F(RegistryWinTest, ReadLimit) {
  // The 254-character limit holds against the real registry as well.
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "L", std::string(254, 'q')));
  EXPECT_EQ(GetRegString("Advanced", "L", "d", 1, "Zavad"), std::string(254, 'q'));
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "L", std::string(255, 'q')));
  EXPECT_EQ(GetRegString("Advanced", "L", "d", 1, "Zavad"), "d");
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "L", std::string(300, 'q')));
  EXPECT_EQ(GetRegString("Advanced", "L", "d", 1, "Zavad"), "d");
}

TEST_F(RegistryWinTest, ZeroLengthAndUnterminatedText) {
  const std::string path = "SOFTWARE\\QORV\\Zavad\\Zavad";
  ASSERT_TRUE(PutRaw(HKEY_CURRENT_USER, path, "Empty", REG_SZ, ""));
  ASSERT_TRUE(PutRaw(HKEY_CURRENT_USER, path, "NoNul", REG_SZ, "abc"));
  EXPECT_EQ(GetRegString("Zavad", "Empty", "d", 1, "Zavad"), "");
  EXPECT_EQ(GetRegString("Zavad", "NoNul", "d", 1, "Zavad"), "abc");
  EXPECT_EQ(ReadRegistryValue(RootKey::CurrentUser, path, "Empty"), "");
  EXPECT_EQ(ReadRegistryValue(RootKey::CurrentUser, path, "NoNul"), "abc");
}

TEST_F(RegistryWinTest, CommaLocaleReadsPointAndComma) {
  // The system separators change only for this test. ok() must pass first, or the locale checks
  // would run on the old separators.
  test::ScopedSeparators comma(",", ".");
  ASSERT_TRUE(comma.ok());
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "CycleProps", "A", "0.75"));
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "CycleProps", "B", "0,75"));
  EXPECT_FLOAT_EQ(GetRegSingle("CycleProps", "A", 0, 1, "Zavad"), 0.75f);
  EXPECT_FLOAT_EQ(GetRegSingle("CycleProps", "B", 0, 1, "Zavad"), 0.75f);
  // A text default reads as a stored text does; no number gives the default.
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "CycleProps", "D", "v1.2"));
  EXPECT_FLOAT_EQ(GetRegSingle("CycleProps", "D", "0.5", 1, "Zavad"), 0.5f);
  EXPECT_FLOAT_EQ(GetRegSingle("CycleProps", "D", 2.5f, 1, "Zavad"), 2.5f);
  // A Single handed to the writer takes the locale's separator.
  EXPECT_TRUE(SaveRegSetting("CycleProps", "C", 0.5f, 1, "Zavad"));
  std::string text;
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "CycleProps", "C", text));
  EXPECT_EQ(text, "0,5");
}

TEST_F(RegistryWinTest, FamilyKeyForCycleProduct) {
  // The family value lands under QORV_ALL and nowhere under Zavad.
  EXPECT_TRUE(SaveRegSetting("Advanced", "Adv_CycleProduct", 1, 1, kAppFamily));
  std::string text;
  ASSERT_TRUE(test::ReadQorvValue("QORV_ALL", "Advanced", "Adv_CycleProduct", text));
  EXPECT_EQ(text, "1");
  EXPECT_FALSE(test::ReadQorvValue("Zavad", "Advanced", "Adv_CycleProduct", text));
  EXPECT_EQ(GetRegLong("Advanced", "Adv_CycleProduct", 0, 1, "QORV_ALL"), 1);
}

TEST_F(RegistryWinTest, HiveSelectors) {
  struct Case {
    int32_t hive;
    HKEY root;
  } cases[] = {{0, HKEY_LOCAL_MACHINE}, {2, HKEY_CLASSES_ROOT}, {5, HKEY_USERS}, {1, HKEY_CURRENT_USER}};
  for (const auto& c : cases) {
    const std::string value = "h" + std::to_string(c.hive);
    ASSERT_TRUE(SaveRegSetting("HiveTest", "V", value, c.hive, "Zavad")) << c.hive;
    DWORD type = 0;
    std::string data;
    EXPECT_TRUE(RawValue(c.root, "SOFTWARE\\QORV\\Zavad\\HiveTest", "V", type, data)) << c.hive;
    EXPECT_EQ(data, value + std::string(1, '\0'));
    EXPECT_EQ(GetRegString("HiveTest", "V", "d", c.hive, "Zavad"), value);
  }
  // The fixture resets only HKCU\SOFTWARE\QORV, so the keys written to the other three hives are
  // deleted here.
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT, HKEY_USERS}) RegDeleteTreeA(root, "SOFTWARE\\QORV");
}

TEST_F(RegistryWinTest, WriteTestAndSystemValues) {
  EXPECT_TRUE(TestRegistryWritable());
  std::string text;
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "General", "TestRegWrite", text));
  EXPECT_EQ(text, "1");

  const std::string path = "SOFTWARE\\QORV\\SysTest";
  ASSERT_TRUE(PutRaw(HKEY_CURRENT_USER, path, "One", REG_DWORD, std::string("\x01\0\0\0", 4)));
  ASSERT_TRUE(PutRaw(HKEY_CURRENT_USER, path, "Lcid", REG_DWORD, std::string("\x09\x04\0\0", 4)));
  // The same DWORD formatting as in memory: 1 becomes "001" and 0x0409 becomes "1033".
  EXPECT_EQ(ReadRegistryValue(RootKey::CurrentUser, path, "One"), "001");
  EXPECT_EQ(ReadRegistryValue(RootKey::CurrentUser, path, "Lcid"), "1033");
  EXPECT_EQ(ReadRegistryValue(RootKey::CurrentUser, path, "Missing"), "");

  // The leading and trailing blanks are trimmed on write, as the read back shows.
  EXPECT_TRUE(WriteRegString(path, "SCRNSAVE.EXE", "  C:\\Q.SCR "));
  EXPECT_EQ(ReadRegistryValue(RootKey::CurrentUser, path, "SCRNSAVE.EXE"), "C:\\Q.SCR");
}

}  // namespace
}  // namespace qz
