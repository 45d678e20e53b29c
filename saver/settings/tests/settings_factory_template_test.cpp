// The factory values as a template file: a save with the factory values in
// place equals, byte for byte, the factory template in tests/fixtures, typed
// by hand from the catalogue's tables, so that no default, order or line
// format can change unnoticed; fractions keep their points on a comma locale.
#include <gtest/gtest.h>

#include <string>

#include "base/locale_number.h"
#include "base/screen_metrics.h"
#include "settings/cycle_ranges.h"
#include "settings/cycle_transfer.h"
#include "settings/registry_memory.h"
#include "settings/whole_set_transfer.h"
#include "support/factory_template.h"
#include "support/template_folder.h"

namespace qz {
namespace {

using test::ReadBytes;

constexpr NumberFormat kPointLocale{'.', ','};
constexpr NumberFormat kCommaLocale{',', '.'};

class FactoryTemplateTest : public test::TemplateFolderTest {
 protected:
  void SetUp() override {
    test::TemplateFolderTest::SetUp();
    // A test screen of 1366 x 768 pixels (15 twips per pixel).
    SetScreenMetrics(15, 15, 1366 * 15, 768 * 15);
  }
  std::string File(const char* name) { return (dir / name).string(); }

  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

TEST_F(FactoryTemplateTest, GoldenFileIsReadAndFilledIn) {
  const std::string golden = test::FactoryTemplateText();
  ASSERT_FALSE(golden.empty()) << test::FactoryTemplatePath();
  EXPECT_EQ(golden.find('@'), std::string::npos);
  EXPECT_NE(golden.find("\r\nDX_WinWidth=1366\r\nDX_WinHeight=768\r\n"), std::string::npos);
}

// Straight after a first run (nothing stored, the readers' defaults stand
// in) and after the factory reset, on both locales: the same bytes.
TEST_F(FactoryTemplateTest, FactorySaveEqualsTheGoldenFile) {
  const std::string golden = test::FactoryTemplateText();
  ASSERT_FALSE(golden.empty());
  for (bool reset : {false, true}) {
    for (const NumberFormat& locale : {kPointLocale, kCommaLocale}) {
      reg.Clear();
      reg.format = locale;
      ASSERT_TRUE(test::SaveFactoryDialog(File("factory.lig"), reset));
      EXPECT_EQ(test::LineDifferences(ReadBytes(File("factory.lig")), golden), "")
          << "reset " << reset << ", decimal '" << locale.decimal << "'";
    }
  }
}

// Fractions stored by the advanced dialog and held by the cycle arrays are
// written with "." on a comma locale, and read back as the same numbers.
TEST_F(FactoryTemplateTest, FractionsKeepTheirPointsOnACommaLocale) {
  reg.format = kCommaLocale;
  test::FakeDialog dialog;
  CyclePropsResetToFactory(dialog);
  SaveZavadSetting("Advanced", "FocalLength", "0.25");
  SaveZavadSetting("CycleProps", "PropCycle_00_Min", "0.5");
  SaveZavadSetting("CycleProps", "PropCycle_11_Max", "96.75");
  CyclePropsRegToArrays(dialog);
  TemplatePath = File("f.lig");
  ASSERT_TRUE(CyclePropsArraysToTemp(dialog));
  const std::string text = ReadBytes(File("f.lig"));
  for (const char* line : {"\r\nFocalLength=0.25\r\n", "\r\nPropCycle_00_Min=0.5\r\n", "\r\nPropCycle_11_Max=96.75\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.find(','), std::string::npos);

  reg.Clear();
  TemplatePath = File("f.lig");
  TransferCycleRanges(CycleTransfer::TempToRegArrays);
  ClearTemplateCache();
  TransferCycleRanges(CycleTransfer::RegToArrays);
  EXPECT_EQ(PropCycleMin[0], 0.5f);
  EXPECT_EQ(PropCycleMax[11], 96.75f);
  EXPECT_EQ(PropCycleFra[11], 9600);
}

}  // namespace
}  // namespace qz
