// The template apply into the registry (with and without the display,
// general and advanced values) and the overlay through which a template is
// played without storing it.
#include <gtest/gtest.h>

#include <string>

#include "base/screen_metrics.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "settings/template_file.h"
#include "settings/whole_set_template.h"
#include "support/template_folder.h"

namespace qz {
namespace {

using test::WriteBytes;

// A template carrying a few values of every section; the rest are missing.
const char* const kTemplate =
    "\r\n[Admin]\r\nProduct=QORV Zavad\r\n"
    "\r\n[General]\r\nAnimationType=0\r\n"
    "\r\n[Advanced]\r\nAdv_TimeDelay=33\r\nAdv_CycleProduct=1\r\nAdv_HWB_Speed=7\r\n"
    "\r\n[DirectX]\r\nDX_WinHeight=480\r\nDX_FilterIndex=3\r\nDX_FilterMaskR=200\r\n"
    "\r\n[GenColor]\r\nHWC_ConeBright=77\r\n"
    "\r\n[Zavad]\r\nOrbTotal=456\r\nBlendMul=90\r\n"
    "\r\n[CycleProps]\r\nPropCycle_04_Min=10\r\nPropCycle_04_Fra=600\r\n";

class WholeSetTemplateTest : public test::TemplateFolderTest {
 protected:
  void SetUp() override {
    TemplateFolderTest::SetUp();
    // The screen size is set so that its width reads as 1024, the width IncludeAll expects for a
    // template that lacks DX_WinWidth.
    SetScreenMetrics(15, 15, 1024 * 15, 768 * 15);
    // Each test gets its own copy of the template in the test folder, so tests that write no file
    // of their own all apply the same text.
    path = (dir / "a.lig").string();
    WriteBytes(path, kTemplate);
  }
  // The stored text, or "<missing>".
  std::string Stored(const char* section, const char* name, const char* app = kAppName) {
    // The app parameter lets a value stored under the family's name (kAppFamily) be checked apart
    // from this program's own.
    return GetRegString(section, name, "<missing>", kHiveCurrentUser, app);
  }

  // reg is declared before use, so the backend is installed over a registry that already exists
  // and is removed before that registry is destroyed.
  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
  std::string path;
};

TEST_F(WholeSetTemplateTest, EffectGroupsOnly) {
  // A known TemplatePath shows whether the apply leaves the dialog's current template alone.
  TemplatePath = "C:\\mine.lig";
  // false leaves out includeAll, so only the effect groups are written, each value missing from
  // the template at its catalogue default.
  CyclePropsTempToRegArrays(path, false);
  EXPECT_EQ(Stored("GenColor", "HWC_ConeBright"), "77");
  EXPECT_EQ(Stored("GenColor", "HWC_StartAng"), "235");  // missing: the catalogue default
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), "456");
  EXPECT_EQ(Stored("Zavad", "BlendMul"), "90");
  EXPECT_EQ(Stored("Zavad", "OrbStars"), "6000");
  EXPECT_EQ(Stored("CycleProps", "PropCycle_04_Min"), "10");
  EXPECT_EQ(Stored("CycleProps", "PropCycle_04_Fra"), "600");
  EXPECT_EQ(Stored("CycleProps", "PropCycle_00_Fra"), "4500");
  // Without includeAll the display, general and advanced values stay away.
  EXPECT_EQ(Stored("DirectX", "DX_WinHeight"), "<missing>");
  EXPECT_EQ(Stored("General", "AnimationType"), "<missing>");
  EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), "<missing>");
  EXPECT_EQ(Stored("Advanced", "Adv_CycleProduct", kAppFamily), "<missing>");
  // The exact total means a value stored in any other section would fail the test.
  EXPECT_EQ(reg.ValueCount(), 9u + 34u + 36u);
  // The current template of the settings dialog is as it was.
  EXPECT_EQ(TemplatePath, "C:\\mine.lig");
  // The apply reads the file without leaving it in the shared template cache.
  EXPECT_EQ(TemplateCache, "");
}

TEST_F(WholeSetTemplateTest, IncludeAll) {
  // With includeAll the display, general and advanced values are written too, except those the
  // template never carries.
  CyclePropsTempToRegArrays(path, true);
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "1024");  // missing: the screen's width
  EXPECT_EQ(Stored("DirectX", "DX_WinHeight"), "480");
  EXPECT_EQ(Stored("DirectX", "DX_FilterIndex"), "3");
  EXPECT_EQ(Stored("DirectX", "DX_FilterMaskR"), "<missing>");  // never copied
  EXPECT_EQ(Stored("General", "AnimationType"), "0");
  EXPECT_EQ(Stored("Advanced", "Adv_TimeDelay"), "33");
  EXPECT_EQ(Stored("Advanced", "Adv_HWB_Speed"), "7");
  EXPECT_EQ(Stored("Advanced", "Adv_FontName"), "Arial");
  EXPECT_EQ(Stored("Advanced", "Adv_CycleProduct", kAppFamily), "1");
  EXPECT_EQ(Stored("Advanced", "Adv_CycleProduct"), "<missing>");  // the family's, not this program's
  EXPECT_EQ(Stored("Advanced", "Adv_CycleStyle"), "<missing>");     // not a template value
  // The total adds the display, general and advanced values to the effect groups of the test
  // above.
  EXPECT_EQ(reg.ValueCount(), 3u + 1u + 9u + 24u + 34u + 36u);
}

TEST_F(WholeSetTemplateTest, UnreadableTemplateChangesNothing) {
  SaveZavadSetting("Zavad", "OrbTotal", "123");
  TemplatePath = "C:\\mine.lig";
  // Both modes must leave the store alone when the file cannot be read; the one value counted is
  // the OrbTotal saved above.
  for (bool all : {false, true}) {
    CyclePropsTempToRegArrays((dir / "missing.lig").string(), all);
    EXPECT_EQ(reg.ValueCount(), 1u);
    EXPECT_EQ(Stored("Zavad", "OrbTotal"), "123");
    EXPECT_EQ(TemplatePath, "C:\\mine.lig");
  }
}

// Reading b.lig first leaves b.lig in the cache; the apply of a.lig must still read a.lig.
TEST_F(WholeSetTemplateTest, CacheOfAnotherFileIsNotUsed) {
  const std::string other = (dir / "b.lig").string();
  WriteBytes(other, "\r\n[Zavad]\r\nOrbTotal=11\r\n");
  ASSERT_EQ(ReadTemplateValue("Zavad", "OrbTotal", "0", other), "11");  // cached
  CyclePropsTempToRegArrays(path, false);
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), "456");
}

TEST_F(WholeSetTemplateTest, PlayedTemplateIsSeenButNotStored) {
  SaveZavadSetting("Zavad", "OrbTotal", "123");
  SaveZavadSetting("Zavad", "OrbStars", "999");
  SaveZavadSetting("GenColor", "HWC_StartAng", "90");
  SaveZavadSetting("CycleProps", "PropCycle_00_Fra", "77");
  SaveZavadSetting("Advanced", "Adv_TimeDelay", "25");
  // The count taken here shows that writes to the held groups during the play never reach the
  // registry.
  const size_t before = reg.ValueCount();
  {
    // The play applies the template into memory at construction, so reads inside the block see the
    // template's values.
    ScopedTemplatePlay play(path);
    EXPECT_EQ(GetZavadLong("Zavad", "OrbTotal", 0), 456);
    // Values the template lacks are copied as their defaults, not the user's.
    EXPECT_EQ(GetZavadLong("Zavad", "OrbStars", -1), 6000);
    EXPECT_EQ(GetZavadLong("GenColor", "HWC_StartAng", -1), 235);
    EXPECT_EQ(GetZavadLong("CycleProps", "PropCycle_00_Fra", -1), 4500);
    // Other sections are the user's.
    EXPECT_EQ(GetZavadLong("Advanced", "Adv_TimeDelay", 0), 25);
    // A write outside the held groups reaches the registry below.
    SaveZavadSetting("Advanced", "Adv_CycleStyleIndex", "2");
  }
  // Only the Advanced write made inside the block reached the registry.
  EXPECT_EQ(reg.ValueCount(), before + 1);
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), "123");
  EXPECT_EQ(Stored("Zavad", "OrbStars"), "999");
  // A template value written to memory is gone once the play ends.
  EXPECT_EQ(Stored("Zavad", "BlendMul"), "<missing>");
  EXPECT_EQ(Stored("GenColor", "HWC_StartAng"), "90");
  EXPECT_EQ(Stored("CycleProps", "PropCycle_00_Fra"), "77");
  EXPECT_EQ(Stored("Advanced", "Adv_CycleStyleIndex"), "2");
}

TEST_F(WholeSetTemplateTest, UnreadablePlayedTemplateReadsTheDefaults) {
  SaveZavadSetting("Zavad", "OrbTotal", "123");
  {
    // An unreadable file leaves the overlay empty, so each held value reads as the default passed
    // to GetZavadLong, not the user's stored 123.
    ScopedTemplatePlay play((dir / "missing.lig").string());
    EXPECT_EQ(GetZavadLong("Zavad", "OrbTotal", 750), 750);
    EXPECT_EQ(GetZavadLong("CycleProps", "PropCycle_00_Fra", 4500), 4500);
  }
  EXPECT_EQ(reg.ValueCount(), 1u);
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), "123");
}

// Holds matches without regard to case and ignores trailing backslashes, but only under the
// current user and only the exact key: the family's key, other sections and subkeys pass below.
TEST(TemplatePlayOverlay, HeldKeys) {
  EXPECT_TRUE(TemplatePlayOverlay::Holds(RootKey::CurrentUser, "SOFTWARE\\QORV\\Zavad\\Zavad"));
  EXPECT_TRUE(TemplatePlayOverlay::Holds(RootKey::CurrentUser, "software\\qorv\\zavad\\genColor\\"));
  EXPECT_TRUE(TemplatePlayOverlay::Holds(RootKey::CurrentUser, "SOFTWARE\\QORV\\Zavad\\CycleProps"));
  EXPECT_FALSE(TemplatePlayOverlay::Holds(RootKey::LocalMachine, "SOFTWARE\\QORV\\Zavad\\Zavad"));
  EXPECT_FALSE(TemplatePlayOverlay::Holds(RootKey::CurrentUser, "SOFTWARE\\QORV\\Zavad\\Advanced"));
  EXPECT_FALSE(TemplatePlayOverlay::Holds(RootKey::CurrentUser, "SOFTWARE\\QORV\\QORV_ALL\\Zavad"));
  EXPECT_FALSE(TemplatePlayOverlay::Holds(RootKey::CurrentUser, "SOFTWARE\\QORV\\Zavad\\Zavad\\Sub"));
}

}  // namespace
}  // namespace qz
