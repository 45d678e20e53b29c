// The theme cycler over an in-memory registry: the first-run rule, cycling
// off, the cycle list from the theme flags and the template slots, the three
// styles, the played name, and template entries played without being
// stored.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/on_screen_message.h"
#include "runtime/theme_cycler.h"
#include "settings/factory_tables.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "support/template_folder.h"

namespace qz {
namespace {

// Only the bytes up to the end of DidorCycleProps are compared, so float members must match
// exactly, bit for bit.
bool SameSettings(const EffectSettings& a, const EffectSettings& b) {
  // Every member up to the last one is four bytes wide: no padding between.
  return std::memcmp(&a, &b, offsetof(EffectSettings, DidorCycleProps) + sizeof(a.DidorCycleProps)) == 0;
}

// OrbTotal of the stored settings and of the two template files: none of
// them is a built-in theme's.
constexpr int32_t kStoredOrbs = 111;
// Distinct values let Played tell the two templates apart from each other and from the stored
// settings.
constexpr int32_t kTemplateOrbs[2] = {201, 202};

class ThemeCyclerTest : public test::TemplateFolderTest {
 protected:
  void SetUp() override {
    TemplateFolderTest::SetUp();
    RunMode = 0;
    PerfMult = 1;
    // Each built-in theme is loaded into EffectUser once and copied, so themes_[n-1] becomes the
    // reference that Played matches against for theme n.
    for (int32_t n = 1; n <= kThemePresetCount; ++n) {
      LoadEffectSettings(n, 1);
      themes_.push_back(EffectUser);
    }
    ResetThemeCycle();
    Set("Zavad", "OrbTotal", std::to_string(kStoredOrbs));
    // A use count of 5 keeps the first-run rule out of the way; FirstFullScreenRunPlaysThemeOne
    // shows that only counts 0 and 1 count as first runs.
    Set("General", "UseCountSaver", "5");
    // Template folders "x" and "tpl". The paths are made with a backslash:
    // natively, where it is an ordinary character, the files then lie in the
    // test folder itself under names such as "x\t0.lig".
    std::filesystem::create_directories(dir / "x");
    std::filesystem::create_directories(dir / "tpl");
    for (int k = 0; k < 2; ++k) {
      test::WriteBytes(dir / ("x\\t" + std::to_string(k) + ".lig"),
                       "\r\n[Zavad]\r\nOrbTotal=" + std::to_string(kTemplateOrbs[k]) + "\r\nOrbStars=3000\r\n");
    }
    // Set to a known value so PlayedName can see whether the played name replaces the user's
    // message.
    LockMessage = "mine";
  }
  // The cycle state, RunMode, PerfMult and LockMessage are globals, so they are reset here to keep
  // one test from affecting the next.
  void TearDown() override {
    ResetThemeCycle();
    RunMode = 0;
    PerfMult = 1;
    LockMessage.clear();
    TemplateFolderTest::TearDown();
  }

  static void Set(const char* section, const char* name, const std::string& value) {
    SaveZavadSetting(section, name, value);
  }
  // Stores the folder with a trailing backslash, the slot count, and slot k naming "tk.lig", which
  // matches the files written in SetUp.
  void SetTemplates(int count) {
    Set("Advanced", "Adv_TempDirectory", (dir / "x\\").string());
    Set("Advanced", "Adv_TempFileCount", std::to_string(count));
    for (int k = 0; k < count; ++k) Set("Advanced", TemplateSlotValueName(k).c_str(), "t" + std::to_string(k) + ".lig");
  }

  // What the last SelectNextTheme loaded: "theme n", "stored", "template k".
  std::string Played() const {
    // Built-in themes are checked first, then the stored OrbTotal, then the template values. "?"
    // means nothing matched, as when a play leaves the cleared EffectUser untouched.
    for (size_t i = 0; i < themes_.size(); ++i) {
      if (SameSettings(EffectUser, themes_[i])) return "theme " + std::to_string(i + 1);
    }
    if (EffectUser.OrbTotal == kStoredOrbs) return "stored";
    for (int k = 0; k < 2; ++k) {
      if (EffectUser.OrbTotal == kTemplateOrbs[k]) return "template " + std::to_string(k);
    }
    return "?";
  }
  std::vector<std::string> Play(int calls) {
    std::vector<std::string> played;
    for (int i = 0; i < calls; ++i) {
      // Cleared before every call, so a play that loads nothing shows as "?" instead of repeating
      // the previous result.
      EffectUser = EffectSettings{};
      SelectNextTheme();
      played.push_back(Played());
    }
    return played;
  }
  static std::string Stored(const char* section, const char* name) { return GetZavadString(section, name, "<missing>"); }

  MemoryRegistry reg;
  // Members are initialised in declaration order, so reg exists before the backend is switched to
  // it, and the switch ends before reg is destroyed.
  ScopedRegistryBackend use{reg};
  std::vector<EffectSettings> themes_;
  using Seq = std::vector<std::string>;
};

TEST_F(ThemeCyclerTest, BuiltInThemesAreAllDifferent) {
  for (size_t i = 0; i < themes_.size(); ++i)
    for (size_t j = i + 1; j < themes_.size(); ++j) EXPECT_FALSE(SameSettings(themes_[i], themes_[j])) << i << " " << j;
}

// With counts 0 and 1 and RunMode 1, every play is theme 1 and the cycle is never built. With
// count 2 the flag value 4 takes effect and plays theme 3.
TEST_F(ThemeCyclerTest, FirstFullScreenRunPlaysThemeOne) {
  Set("Advanced", "Adv_ThemeFlags", "4");  // the cycle would be theme 3
  for (const char* count : {"0", "1"}) {
    Set("General", "UseCountSaver", count);
    RunMode = 1;
    EXPECT_EQ(Play(3), (Seq{"theme 1", "theme 1", "theme 1"})) << count;
    EXPECT_FALSE(ThemeCycle.ready);
    // The preview host and the About box are not first runs.
    RunMode = 2;
    EXPECT_EQ(Play(1), (Seq{"theme 3"}));
    RunMode = 0;
    EXPECT_EQ(Play(1), (Seq{"theme 3"}));
    ResetThemeCycle();
  }
  Set("General", "UseCountSaver", "2");
  RunMode = 1;
  EXPECT_EQ(Play(1), (Seq{"theme 3"}));
}

// PerfMult is 0.5, yet StarCount stays at the stored 4000: the stored settings are played
// unscaled.
TEST_F(ThemeCyclerTest, CyclingOffPlaysTheStoredSettings) {
  Set("Advanced", "Adv_ZaviCycle", "0");
  Set("Zavad", "OrbStars", "4000");
  PerfMult = 0.5f;
  EXPECT_EQ(Play(2), (Seq{"stored", "stored"}));
  EXPECT_EQ(EffectUser.StarCount, 4000);  // multiplier 1
  EXPECT_FALSE(ThemeCycle.ready);
}

// Even with no flags and no templates, the cycle holds one entry, theme 1.
TEST_F(ThemeCyclerTest, NoThemesAndNoTemplatesPlayThemeOne) {
  Set("Advanced", "Adv_ThemeFlags", "0");
  EXPECT_EQ(Play(3), (Seq{"theme 1", "theme 1", "theme 1"}));
  EXPECT_EQ(ThemeCycle.count, 1);
}

// Flags 5 set bits 0 and 2, giving themes 1 and 3. Template slots become entries 28 and 29 after
// the built-in themes. Style 0 steps through in order, so the fifth play wraps to theme 1.
TEST_F(ThemeCyclerTest, FlagsFiveAndTwoTemplateSlots) {
  Set("Advanced", "Adv_ThemeFlags", "5");
  Set("Advanced", "Adv_CycleStyle", "0");
  SetTemplates(2);
  EXPECT_EQ(Play(5), (Seq{"theme 1", "theme 3", "template 0", "template 1", "theme 1"}));
  ASSERT_EQ(ThemeCycle.count, 4);
  const int64_t entries[] = {ThemeCycle.Entry(0), ThemeCycle.Entry(1), ThemeCycle.Entry(2), ThemeCycle.Entry(3)};
  EXPECT_EQ(std::vector<int64_t>(std::begin(entries), std::end(entries)), (std::vector<int64_t>{0, 2, 28, 29}));
}

// -1 selects no built-in theme, and 2^30 selects all 28. With no templates, the 29th play wraps
// back to theme 1.
TEST_F(ThemeCyclerTest, FlagsAreClamped) {
  Set("Advanced", "Adv_CycleStyle", "0");
  Set("Advanced", "Adv_ThemeFlags", "-1");  // no built-in theme
  SetTemplates(1);
  EXPECT_EQ(Play(2), (Seq{"template 0", "template 0"}));
  EXPECT_EQ(ThemeCycle.count, 1);

  ResetThemeCycle();
  Set("Advanced", "Adv_ThemeFlags", "1073741824");  // 2^30: every theme
  Set("Advanced", "Adv_TempFileCount", "0");
  Seq all;
  for (int n = 1; n <= 28; ++n) all.push_back("theme " + std::to_string(n));
  all.push_back("theme 1");
  EXPECT_EQ(Play(29), all);
}

// Only the first 11 of the 16 default entries are played here.
TEST_F(ThemeCyclerTest, DefaultFlagsSelectElevenThemes) {
  Set("Advanced", "Adv_CycleStyle", "0");
  EXPECT_EQ(Play(11), (Seq{"theme 1", "theme 5", "theme 7", "theme 8", "theme 9", "theme 10", "theme 11", "theme 14",
                           "theme 15", "theme 20", "theme 22"}));
  EXPECT_EQ(ThemeCycle.count, 16);
}

// The start is the stored index reduced by the count, and after the cycle is built that position
// plus one is stored. Here 5 mod 3 = 2 stores 3, and the next process reads 3 mod 3 = 0 and stores
// 1.
TEST_F(ThemeCyclerTest, IncrementalStartAcrossTwoProcesses) {
  Set("Advanced", "Adv_ThemeFlags", "7");  // themes 1, 2, 3
  Set("Advanced", "Adv_CycleStyleIndex", "5");
  EXPECT_EQ(Play(2), (Seq{"theme 3", "theme 1"}));  // 5 Mod 3 = 2, then on
  EXPECT_EQ(Stored("Advanced", "Adv_CycleStyleIndex"), "3");
  ResetThemeCycle();  // the next process
  EXPECT_EQ(Play(1), (Seq{"theme 1"}));
  EXPECT_EQ(Stored("Advanced", "Adv_CycleStyleIndex"), "1");
}

// A negative start is not reduced: -2 is stored as -1, and positions -2 and -1 load nothing until
// the position reaches 0.
TEST_F(ThemeCyclerTest, StartBelowZeroPlaysNothingUntilThePositionReachesTheCycle) {
  Set("Advanced", "Adv_ThemeFlags", "7");
  Set("Advanced", "Adv_CycleStyleIndex", "-2");
  EXPECT_EQ(Play(3), (Seq{"?", "?", "theme 1"}));  // -2, -1: no entry; then 0
  EXPECT_EQ(Stored("Advanced", "Adv_CycleStyleIndex"), "-1");
}

// With a single entry, style 2 can only pick theme 7.
TEST_F(ThemeCyclerTest, RandomStyleWithOneEntry) {
  Set("Advanced", "Adv_ThemeFlags", "64");  // theme 7 only
  Set("Advanced", "Adv_CycleStyle", "2");
  EXPECT_EQ(Play(4), (Seq{"theme 7", "theme 7", "theme 7", "theme 7"}));
}

TEST_F(ThemeCyclerTest, RandomStyleStaysInTheCycle) {
  Set("Advanced", "Adv_ThemeFlags", "7");
  Set("Advanced", "Adv_CycleStyle", "2");
  for (const std::string& p : Play(50)) EXPECT_TRUE(p == "theme 1" || p == "theme 2" || p == "theme 3") << p;
}

// An unknown style number never advances the position.
TEST_F(ThemeCyclerTest, OtherStylesStayAtTheFirstEntry) {
  Set("Advanced", "Adv_ThemeFlags", "7");
  Set("Advanced", "Adv_CycleStyle", "9");
  EXPECT_EQ(Play(3), (Seq{"theme 1", "theme 1", "theme 1"}));
}

// A backslash is appended to a folder that lacks one; an empty folder becomes "\". With
// Adv_DispTempName set to 1, the template's file name replaces LockMessage.
TEST_F(ThemeCyclerTest, TemplateFolderWithoutTrailingBackslash) {
  Set("Advanced", "Adv_ThemeFlags", "0");
  Set("Advanced", "Adv_TempDirectory", (dir / "tpl").string());
  Set("Advanced", "Adv_TempFileCount", "1");
  Set("Advanced", "Adv_TempFile0000", "bare.lig");
  Set("Advanced", "Adv_DispTempName", "1");
  test::WriteBytes(dir / "tpl\\bare.lig", "\r\n[Zavad]\r\nOrbTotal=201\r\n");
  EXPECT_EQ(Play(1), (Seq{"template 0"}));
  EXPECT_EQ(ThemeCycle.templateDir, (dir / "tpl").string() + "\\");
  EXPECT_EQ(LockMessage, "bare.lig");

  // The second play only checks templateDir, so no template file is needed for it.
  ResetThemeCycle();
  Set("Advanced", "Adv_TempDirectory", "");
  SelectNextTheme();
  EXPECT_EQ(ThemeCycle.templateDir, "\\");
}

// 1 << 13 selects entry 13 alone. ThemeCycleEntryName counts from entry 0, while ThemeNameOf(0) is
// a placeholder and 29 gives an empty name. Slot names are padded to four digits, but longer
// numbers keep all their digits.
TEST_F(ThemeCyclerTest, PlayedName) {
  Set("Advanced", "Adv_ThemeFlags", std::to_string(1 << 13));  // entry 13
  Set("Advanced", "Adv_CycleStyle", "0");
  SelectNextTheme();
  EXPECT_EQ(LockMessage, "mine");  // off: the user's message stays
  Set("Advanced", "Adv_DispTempName", "1");
  SelectNextTheme();
  EXPECT_EQ(LockMessage, "Starwave Filaments");
  EXPECT_EQ(ThemeCycleEntryName(0), "Zavad");
  EXPECT_EQ(ThemeCycleEntryName(19), "Nebula Spiral Vastrels");
  EXPECT_EQ(ThemeCycleEntryName(27), "Matrix Space:  3 Axes");
  EXPECT_EQ(ThemeNameOf(0), "< NONE >");
  EXPECT_EQ(ThemeNameOf(29), "");
  EXPECT_EQ(TemplateSlotValueName(7), "Adv_TempFile0007");
  EXPECT_EQ(TemplateSlotValueName(12345), "Adv_TempFile12345");
}

// An unchanged value count and the original stored values show that a template play writes
// nothing. StarCount is 3000 x 0.5 = 1500, so template values are scaled by PerfMult, unlike
// stored settings.
TEST_F(ThemeCyclerTest, TemplateEntriesPlayWithoutBeingStored) {
  Set("Advanced", "Adv_ThemeFlags", "0");
  Set("Advanced", "Adv_CycleStyle", "0");
  SetTemplates(2);
  Set("Zavad", "OrbStars", "8000");
  Set("GenColor", "HWC_StartAng", "90");
  Set("CycleProps", "PropCycle_00_Min", "2500");
  PerfMult = 0.5f;
  const size_t values = reg.ValueCount();
  EXPECT_EQ(Play(3), (Seq{"template 0", "template 1", "template 0"}));
  EXPECT_EQ(EffectUser.StarCount, 1500);  // the template's 3000 x PerfMult
  EXPECT_EQ(reg.ValueCount(), values);
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), std::to_string(kStoredOrbs));
  EXPECT_EQ(Stored("Zavad", "OrbStars"), "8000");
  EXPECT_EQ(Stored("GenColor", "HWC_StartAng"), "90");
  EXPECT_EQ(Stored("CycleProps", "PropCycle_00_Min"), "2500");
}

// A missing template file gives the catalogue defaults rather than the stored values, and still
// writes nothing.
TEST_F(ThemeCyclerTest, UnreadableTemplatePlaysTheDefaults) {
  Set("Advanced", "Adv_ThemeFlags", "0");
  SetTemplates(1);
  Set("Advanced", "Adv_TempFile0000", "gone.lig");
  Set("Advanced", "Adv_CycleStyle", "0");
  const size_t values = reg.ValueCount();
  SelectNextTheme();
  EXPECT_EQ(EffectUser.OrbTotal, 750);  // the catalogue default, not the stored 111
  EXPECT_EQ(EffectUser.StarCount, 6000);
  EXPECT_EQ(reg.ValueCount(), values);
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), std::to_string(kStoredOrbs));
}

// The first play loads theme 3 (index 2) and records the clamped result. Index -2 then names no
// entry, so the play loads nothing and only advances the position to -1. Clamping the unchanged
// EffectUser again must give the same EffectRun.
TEST_F(ThemeCyclerTest, AThemeThatLoadsNothingIsNotScaledTwice) {
  Set("Advanced", "Adv_ThemeFlags", "7");
  Set("Advanced", "Adv_CycleStyleIndex", "2");  // theme 3, then -> index 0 ...
  SelectNextTheme();
  ClampEffectSettings();
  const EffectSettings firstRun = EffectRun;
  // A play whose theme load fails: the cycle position names no entry.
  ThemeCycle.index = -2;
  SelectNextTheme();
  ASSERT_EQ(ThemeCycle.index, -1);
  ClampEffectSettings();
  EXPECT_TRUE(SameSettings(EffectRun, firstRun));
  EXPECT_FLOAT_EQ(EffectRun.OrbStarLife, firstRun.OrbStarLife);
}

}  // namespace
}  // namespace qz
