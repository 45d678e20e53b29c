// Template saves and cycle-range moves against the real file system and
// registry under Wine.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/screen_metrics.h"
#include "settings/cycle_ranges.h"
#include "settings/cycle_transfer.h"
#include "settings/registry.h"
#include "settings/template_file.h"
#include "support/factory_template.h"
#include "support/template_folder.h"
#include "support/wine_support.h"

namespace qz {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// The shared template folder, the registry emptied around each test.
class TemplateWinTest : public test::TemplateFolderTest {
 protected:
  void SetUp() override {
    test::TemplateFolderTest::SetUp();
    ASSERT_TRUE(test::ResetQorvRegistry());
    folder = dir.string() + "\\";
    path = folder + "My Theme.lig";
    TemplatePath = path;
  }
  void TearDown() override {
    test::TemplateFolderTest::TearDown();
    test::ResetQorvRegistry();
  }
  std::string folder, path;
};

TEST_F(TemplateWinTest, SaveReplacesAnExistingFile) {
  WriteBytes(path, "old text that is longer than the new one\r\n");
  WriteTemplateValue("Admin", "Product", "QORV Zavad", "");
  WriteTemplateValue("General", "AnimationType", 0, "");
  ASSERT_TRUE(CloseTemplateOutput());
  EXPECT_EQ(ReadBytes(path), "\r\n[Admin]\r\nProduct=QORV Zavad\r\n\r\n[General]\r\nAnimationType=0\r\n");
  EXPECT_EQ(GetFileAttributesA((path + ".~tmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A save of one value while the target is held open without sharing, so
// that it cannot be replaced; true when the save reported success.
bool SaveWhileLocked(const std::string& path, const char* product) {
  HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(lock, INVALID_HANDLE_VALUE);
  WriteTemplateValue("Admin", "Product", product, "");
  const bool saved = CloseTemplateOutput();
  CloseHandle(lock);
  return saved;
}

TEST_F(TemplateWinTest, LockedTargetKeepsTheOldFile) {
  WriteBytes(path, "old");
  EXPECT_FALSE(SaveWhileLocked(path, "QORV Zavad"));
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(GetFileAttributesA((path + ".~tmp").c_str()), INVALID_FILE_ATTRIBUTES);
  // Once the file is free again the next save goes through.
  WriteTemplateValue("Admin", "Product", "QORV Zavad", "");
  EXPECT_TRUE(CloseTemplateOutput());
  EXPECT_EQ(ReadBytes(path), "\r\n[Admin]\r\nProduct=QORV Zavad\r\n");
}

// Someone's file at the writer's first scratch name and a folder at the
// next: the save lands beside them and both stay as they were, also when
// the save fails.
TEST_F(TemplateWinTest, FilesAtTheScratchNamesSurviveASave) {
  const std::string bytes = std::string("someone's file\r\n\0\xff", 18);
  WriteBytes(path + ".~tmp", bytes);
  ASSERT_TRUE(CreateDirectoryA((path + ".~tmp~1").c_str(), nullptr));
  WriteBytes(path, "old");
  WriteTemplateValue("Admin", "Product", "QORV Zavad", "");
  ASSERT_TRUE(CloseTemplateOutput());
  EXPECT_EQ(ReadBytes(path), "\r\n[Admin]\r\nProduct=QORV Zavad\r\n");
  EXPECT_EQ(ReadBytes(path + ".~tmp"), bytes);
  EXPECT_EQ(GetFileAttributesA((path + ".~tmp~1").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
            static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesA((path + ".~tmp~2").c_str()), INVALID_FILE_ATTRIBUTES);

  EXPECT_FALSE(SaveWhileLocked(path, "changed"));
  EXPECT_EQ(ReadBytes(path), "\r\n[Admin]\r\nProduct=QORV Zavad\r\n");
  EXPECT_EQ(ReadBytes(path + ".~tmp"), bytes);
  EXPECT_EQ(GetFileAttributesA((path + ".~tmp~2").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(TemplateWinTest, CycleRangesThroughRegistryAndTemplate) {
  for (int s = 0; s < 12; ++s) {
    PropCycleMin[s] = 0.5f;
    PropCycleMax[s] = 97.25f;
    PropCycleFra[s] = 100 + s;
  }
  TransferCycleRanges(CycleTransfer::ArraysToReg);
  std::string text;
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "CycleProps", "PropCycle_00_Min", text));
  EXPECT_EQ(text, "0.5");
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "CycleProps", "PropCycle_11_Fra", text));
  EXPECT_EQ(text, "111");

  TransferCycleRanges(CycleTransfer::ArraysToTemp);
  ASSERT_TRUE(CloseTemplateOutput());

  test::ResetQorvRegistry();
  TransferCycleRanges(CycleTransfer::RegToArrays);  // empty registry: table defaults
  EXPECT_EQ(PropCycleMin[0], 2000.0f);
  EXPECT_EQ(PropCycleFra[11], 9600);

  TransferCycleRanges(CycleTransfer::TempToRegArrays);
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "CycleProps", "PropCycle_05_Max", text));
  EXPECT_EQ(text, "97.25");
  TransferCycleRanges(CycleTransfer::TempToArrays);
  ClearTemplateCache();
  EXPECT_EQ(PropCycleMin[3], 0.5f);
  EXPECT_EQ(PropCycleMax[3], 97.25f);
  EXPECT_EQ(PropCycleFra[3], 103);

  TransferCycleRanges(CycleTransfer::ResetToFactory);
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "CycleProps", "PropCycle_00_Fra", text));
  EXPECT_EQ(text, "4500");
  EXPECT_EQ(PropCycleFra[3], 103);
}

// The factory values saved through the real registry, on the user's own
// locale and on a comma locale: the factory template, byte for byte, at the
// test screen's size.
TEST_F(TemplateWinTest, FactorySaveEqualsTheGoldenFile) {
  SetScreenMetrics(15, 15, GetSystemMetrics(SM_CXSCREEN) * 15, GetSystemMetrics(SM_CYSCREEN) * 15);
  const std::string golden = test::FactoryTemplateText();
  ASSERT_FALSE(golden.empty()) << test::FactoryTemplatePath();
  for (bool comma : {false, true}) {
    test::ScopedSeparators separators(comma ? "," : ".", comma ? "." : ",");
    ASSERT_TRUE(separators.ok());
    ASSERT_TRUE(test::ResetQorvRegistry());
    ASSERT_TRUE(test::SaveFactoryDialog(path, true));
    EXPECT_EQ(test::LineDifferences(ReadBytes(path), golden), "") << "comma " << comma;
  }
}

TEST_F(TemplateWinTest, UnreadableTemplateChangesNothing) {
  TemplatePath = folder + "no such file.lig";
  for (int s = 0; s < 12; ++s) PropCycleFra[s] = 7;
  TransferCycleRanges(CycleTransfer::TempToRegArrays);
  TransferCycleRanges(CycleTransfer::TempToArrays);
  std::string text;
  EXPECT_FALSE(test::ReadQorvValue("Zavad", "CycleProps", "PropCycle_00_Min", text));
  EXPECT_EQ(PropCycleFra[0], 7);
}

}  // namespace
}  // namespace qz
