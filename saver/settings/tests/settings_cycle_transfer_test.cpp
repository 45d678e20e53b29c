// The seven named cycle-range operations over the in-memory registry and
// template files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "settings/cycle_ranges.h"
#include "settings/cycle_transfer.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "settings/template_file.h"
#include "support/template_folder.h"

namespace qz {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh template folder, with TemplatePath set to t.lig in it (not created), and
// an in-memory registry as the backend. All twelve slots are filled with 7, 8 and 9, so an
// untouched array is easy to recognise.
class CycleTransferTest : public test::TemplateFolderTest {
 protected:
  void SetUp() override {
    TemplateFolderTest::SetUp();
    TemplatePath = (dir / "t.lig").string();
    Fill(7.0f, 8.0f, 9);
  }
  static void Fill(float lo, float hi, int32_t fra) {
    for (int s = 0; s < 12; ++s) {
      PropCycleMin[s] = lo;
      PropCycleMax[s] = hi;
      PropCycleFra[s] = fra;
    }
  }
  std::string Stored(int s, const char* suffix) {
    return GetRegString("CycleProps", CycleValueName(s, suffix), "<none>", 1, "Zavad");
  }
  void WriteTemplate(const std::string& bytes) { test::WriteBytes(TemplatePath, bytes); }
  std::string TemplateBytes() { return test::ReadBytes(TemplatePath); }
  void ExpectArrays(float lo, float hi, int32_t fra) {
    for (int s = 0; s < 12; ++s) {
      EXPECT_EQ(PropCycleMin[s], lo) << s;
      EXPECT_EQ(PropCycleMax[s], hi) << s;
      EXPECT_EQ(PropCycleFra[s], fra) << s;
    }
  }

  // Declared before `use`, so the backend installed by `use` is removed (members are destroyed in
  // reverse order) before this registry is destroyed.
  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

TEST_F(CycleTransferTest, ValueNames) {
  // The slot number is two zero-padded digits, then the suffix as given.
  EXPECT_EQ(CycleValueName(0, "_Min"), "PropCycle_00_Min");
  EXPECT_EQ(CycleValueName(11, "_Fra"), "PropCycle_11_Fra");
}

// Values outside the seven operations do nothing, even with a readable template present: no array
// changes, nothing stored, and no template save opened.
TEST_F(CycleTransferTest, UnknownOperationsDoNothing) {
  WriteTemplate("\r\n[CycleProps]\r\nPropCycle_00_Min=1\r\n");
  for (int op : {-1, 7, 99}) {
    TransferCycleRanges(static_cast<CycleTransfer>(op));
    ExpectArrays(7.0f, 8.0f, 9);
    EXPECT_EQ(reg.ValueCount(), 0u) << op;
    EXPECT_EQ(TemplateOutFile, 0);
  }
}

// With nothing stored, each slot takes its defaults from the range table (slot 0: 2000, 3600,
// 4500). Slot 4 keeps its default low of 20 above its high of 0; nothing reorders them.
TEST_F(CycleTransferTest, RegToArraysWithAnEmptyRegistryGivesTheTableDefaults) {
  TransferCycleRanges(CycleTransfer::RegToArrays);
  EXPECT_EQ(PropCycleMin[0], 2000.0f);
  EXPECT_EQ(PropCycleMax[0], 3600.0f);
  EXPECT_EQ(PropCycleFra[0], 4500);
  EXPECT_EQ(PropCycleMin[11], 94.0f);
  EXPECT_EQ(PropCycleMax[11], 97.0f);
  EXPECT_EQ(PropCycleFra[11], 9600);
  EXPECT_EQ(PropCycleMin[4], 20.0f);  // low above high stays
  EXPECT_EQ(PropCycleMax[4], 0.0f);
}

// The registry is given a comma decimal separator, yet the stored texts still use a point ("0.5"),
// and reading them back gives the same floats. 36 values are 12 slots times min, max and period.
TEST_F(CycleTransferTest, ArraysToRegAndBackOnACommaLocale) {
  reg.format = NumberFormat{',', '.'};
  Fill(0.5f, 1.25f, 100000);
  TransferCycleRanges(CycleTransfer::ArraysToReg);
  EXPECT_EQ(Stored(0, "_Min"), "0.5");
  EXPECT_EQ(Stored(11, "_Max"), "1.25");
  EXPECT_EQ(Stored(5, "_Fra"), "100000");  // stored unchanged, clamped only at effect start
  EXPECT_EQ(reg.ValueCount(), 36u);
  Fill(0, 0, 0);
  TransferCycleRanges(CycleTransfer::RegToArrays);
  ExpectArrays(0.5f, 1.25f, 100000);
  // Non-numeric stored text gives the table default.
  SaveRegSetting("CycleProps", "PropCycle_02_Min", "abc", 1, "Zavad");
  TransferCycleRanges(CycleTransfer::RegToArrays);
  EXPECT_EQ(PropCycleMin[2], 200.0f);
}

// Stores all 36 default texts from the table (slot 10's period is 12000) and leaves the arrays as
// they were.
TEST_F(CycleTransferTest, ResetToFactoryStoresDefaultsAndLeavesTheArrays) {
  TransferCycleRanges(CycleTransfer::ResetToFactory);
  ExpectArrays(7.0f, 8.0f, 9);
  EXPECT_EQ(Stored(0, "_Min"), "2000");
  EXPECT_EQ(Stored(0, "_Max"), "3600");
  EXPECT_EQ(Stored(0, "_Fra"), "4500");
  EXPECT_EQ(Stored(10, "_Fra"), "12000");
  EXPECT_EQ(reg.ValueCount(), 36u);
}

// Clamps each slot's min and max to that slot's bounds in the table, and every period to 1..99999:
// 0 gives 1, 100000 gives 99999 and -7 gives 1. A low above its high is left as it is, and nothing
// is stored.
TEST_F(CycleTransferTest, SetMinMaxRangeClamps) {
  Fill(5.0f, 5.0f, 5);
  PropCycleMin[0] = -5.0f;    // slot 0 bounds 1..9999
  PropCycleMax[6] = 400.0f;   // slot 6 bounds 0..360
  PropCycleMin[1] = 80.0f;    // low above high stays
  PropCycleMax[1] = 10.0f;
  PropCycleMax[11] = 100.5f;  // slot 11 bounds 0..100
  PropCycleFra[2] = 0;
  PropCycleFra[3] = 100000;
  PropCycleFra[4] = -7;
  PropCycleMin[7] = std::numeric_limits<float>::quiet_NaN();
  TransferCycleRanges(CycleTransfer::SetMinMaxRange);
  EXPECT_EQ(PropCycleMin[0], 1.0f);
  EXPECT_EQ(PropCycleMax[6], 360.0f);
  EXPECT_EQ(PropCycleMin[1], 80.0f);
  EXPECT_EQ(PropCycleMax[1], 10.0f);
  EXPECT_EQ(PropCycleMax[11], 100.0f);
  EXPECT_EQ(PropCycleFra[2], 1);
  EXPECT_EQ(PropCycleFra[3], 99999);
  EXPECT_EQ(PropCycleFra[4], 1);
  EXPECT_EQ(PropCycleFra[5], 5);
  EXPECT_EQ(PropCycleMin[7], 0.0f);  // not a number gives the low bound
  EXPECT_EQ(reg.ValueCount(), 0u);
}

// One [CycleProps] section, preceded by an empty line, holds min, max and period for slots 0 to 11
// in turn, each line ending in CR LF. 2.0 is written as "2". The file exists only after
// CloseTemplateOutput.
TEST_F(CycleTransferTest, ArraysToTempWritesSlotsInOrder) {
  Fill(0.5f, 2.0f, 300);
  PropCycleFra[11] = 9600;
  TransferCycleRanges(CycleTransfer::ArraysToTemp);
  ASSERT_TRUE(CloseTemplateOutput());
  std::string expected = "\r\n[CycleProps]\r\n";
  for (int s = 0; s < 12; ++s) {
    expected += CycleValueName(s, "_Min") + "=0.5\r\n";
    expected += CycleValueName(s, "_Max") + "=2\r\n";
    expected += CycleValueName(s, "_Fra") + (s == 11 ? "=9600\r\n" : "=300\r\n");
  }
  EXPECT_EQ(TemplateBytes(), expected);
}

// Each value is read by its leading number, and periods round half to even (2.5 gives 2, 3.5 gives
// 4). A missing value takes the table default (slot 1's max is 90, slot 11's is 94 and 9600). A
// non-numeric period leaves the array as it was, while a non-numeric min reads 0. The registry is
// not touched.
TEST_F(CycleTransferTest, TempToArrays) {
  WriteTemplate(
      "\r\n[CycleProps]\r\n"
      "PropCycle_00_Min=0.5\r\nPropCycle_00_Max= 12abc\r\nPropCycle_00_Fra=2.5\r\n"
      "PropCycle_01_Min=x\r\nPropCycle_01_Fra=abc\r\n"
      "PropCycle_02_Fra=3.5\r\n");
  TransferCycleRanges(CycleTransfer::TempToArrays);
  EXPECT_EQ(PropCycleMin[0], 0.5f);
  EXPECT_EQ(PropCycleMax[0], 12.0f);  // leading number
  EXPECT_EQ(PropCycleFra[0], 2);      // halves to even
  EXPECT_EQ(PropCycleMin[1], 0.0f);   // no leading number gives 0
  EXPECT_EQ(PropCycleMax[1], 90.0f);  // missing: table default
  EXPECT_EQ(PropCycleFra[1], 9);      // not a number: unchanged
  EXPECT_EQ(PropCycleFra[2], 4);
  EXPECT_EQ(PropCycleMin[11], 94.0f);
  EXPECT_EQ(PropCycleFra[11], 9600);
  EXPECT_EQ(reg.ValueCount(), 0u);
}

// Texts are copied as they stand, "abc" included, and missing ones take the table's default text;
// all 36 are stored, and the arrays are left unchanged.
TEST_F(CycleTransferTest, TempToRegArraysCopiesTextsAndLeavesTheArrays) {
  WriteTemplate("\r\n[CycleProps]\r\nPropCycle_00_Min=0.5\r\nPropCycle_03_Fra=abc\r\n");
  TransferCycleRanges(CycleTransfer::TempToRegArrays);
  ExpectArrays(7.0f, 8.0f, 9);
  EXPECT_EQ(Stored(0, "_Min"), "0.5");
  EXPECT_EQ(Stored(0, "_Max"), "3600");
  EXPECT_EQ(Stored(3, "_Fra"), "abc");
  EXPECT_EQ(Stored(11, "_Fra"), "9600");
  EXPECT_EQ(reg.ValueCount(), 36u);
}

TEST_F(CycleTransferTest, UnreadableTemplateChangesNothing) {
  TemplatePath = (dir / "missing.lig").string();
  TransferCycleRanges(CycleTransfer::TempToArrays);
  TransferCycleRanges(CycleTransfer::TempToRegArrays);
  ExpectArrays(7.0f, 8.0f, 9);
  EXPECT_EQ(reg.ValueCount(), 0u);
}

// Text without a template section reads as no template, not as one whose
// every range is missing.
TEST_F(CycleTransferTest, AFileWithoutATemplateChangesNothing) {
  // An empty file, random bytes, and a value line without a section header all lack a template
  // section. The cache is cleared each round; otherwise every later read would be answered from
  // the first file's cached text.
  for (const std::string& bytes : {std::string(), test::RandomBytes(4096), std::string("PropCycle_00_Min=0.5\r\n")}) {
    WriteTemplate(bytes);
    TransferCycleRanges(CycleTransfer::TempToArrays);
    TransferCycleRanges(CycleTransfer::TempToRegArrays);
    ClearTemplateCache();
    ExpectArrays(7.0f, 8.0f, 9);
    EXPECT_EQ(reg.ValueCount(), 0u);
  }
}

}  // namespace
}  // namespace qz
