// The light effect's settings: the clamps and scales from user units to
// engine units, the final narrowing of a run, and the loads from theme
// presets and from the stored settings (in-memory registry).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/vb.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "settings/cycle_ranges.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "settings/registry_memory.h"

namespace qz {
namespace {

// The factory defaults in user units.
EffectSettings Defaults() {
  // The empty-registry load test compares a load from stored settings with these values, except
  // DidorCycleProps. Each clamp row therefore starts from a known full set and changes one field.
  EffectSettings s;
  s.OrbTotal = 750;
  s.StarCount = 6000;
  s.OrbBiasCore = 200;
  s.OrbStarLife = 3000;
  s.OrbHueWedge = 30;
  s.OrbStarVeloc = 750;
  s.OrbRadCoreMul = 100;
  s.OrbRadiusMax = 400;
  s.OrbRadiusExp = 30;
  s.StarPattern = 19;
  s.ColorScheme = 2;
  s.OrbDistType = 0;
  s.BlendMul = 96;
  s.BurstFrames = 400;
  s.BurstSpeed = 250;
  s.BurstBiasCore = 50;
  s.VisitUniOrbs = 15;
  s.HaloPercent = 3;
  s.HaloRadExp = 140;
  s.HaloBright = 30;
  s.HaloHueOff = 30;
  s.HaloRadMul = 150;
  s.HaloVelocity = 200;
  s.SplineCtrlPts = 16;
  s.SplineCtrlStp = 400;
  s.SplineBiasPts = 12;
  s.SplineBiasExp = 8800;
  s.SplineBiasSpd = 10;
  s.SplineNebArcs = 0;
  s.ControlVector = 3;
  s.ControlOrbs = 4;
  s.ControlFrames = 400;
  s.TravelZRotAng = 15;
  s.DidorCycleProps = 0;
  return s;
}

// A label for a failure message, a setter for one field of EffectUser, a getter that reads the
// same field of EffectRun widened to double, and the engine value expected.
struct ClampCase {
  const char* what;
  std::function<void(EffectSettings&)> set;
  std::function<double()> engine;
  double expected;
};

// Turns the field name and the user value into the label text. The same field name is used in the
// setter and the getter, so a row cannot set one field and check another.
#define ROW(field, user, value) \
  ClampCase { #field " " #user, [](EffectSettings& s) { s.field = user; }, [] { return double(EffectRun.field); }, value }

// Some rows show how whole fields round and scale. OrbBiasCore is rounded half to even before it
// is scaled by 0.01, so 2.5 gives 0.02 and 3.5 gives 0.04. OrbRadiusExp is scaled by 0.1 with no
// rounding, so 2.5 gives 0.25. HaloPercent becomes a share of 32768 (3 gives 983), and HaloBright
// a share of 63 (50 gives 31.5, which rounds to 32).
TEST(SceneEffectSettings, ClampAndScaleEveryValue) {
  const std::vector<ClampCase> cases = {
      ROW(OrbTotal, 0, 10), ROW(OrbTotal, 750, 750), ROW(OrbTotal, 1000, 999),
      ROW(StarCount, 6000, 60000), ROW(StarCount, 20000, 99990), ROW(StarCount, 3, 100),
      ROW(OrbBiasCore, 150, 1.5), ROW(OrbBiasCore, 2.5f, 0.02), ROW(OrbBiasCore, 3.5f, 0.04),
      ROW(OrbBiasCore, -5, 0), ROW(OrbBiasCore, 12000, 99.99),
      ROW(OrbStarLife, 3000, 0.3), ROW(OrbStarLife, 0, 0.0001),
      ROW(OrbHueWedge, 360, 1024), ROW(OrbHueWedge, 400, 1024), ROW(OrbHueWedge, 30, 85.33333),
      ROW(OrbStarVeloc, 750, 0.0075), ROW(OrbStarVeloc, 10000, 0.09999),
      ROW(OrbRadCoreMul, 100, 0.1), ROW(OrbRadCoreMul, -1, 0),
      ROW(OrbRadiusMax, 0, 1), ROW(OrbRadiusMax, 400.4f, 400), ROW(OrbRadiusMax, 10000, 9999),
      ROW(OrbRadiusExp, 25, 2.5), ROW(OrbRadiusExp, 0, 0), ROW(OrbRadiusExp, 2.5f, 0.25),  // not rounded first
      ROW(OrbRadiusExp, -3, 0), ROW(OrbRadiusExp, 12000, 999.9),
      ROW(StarPattern, 23, 22), ROW(StarPattern, -1, 0),
      ROW(ColorScheme, 3, 2), ROW(OrbDistType, 14, 13), ROW(OrbDistType, -2, 0),
      ROW(BlendMul, 101, 100), ROW(BlendMul, 96, 96), ROW(BlendMul, -1, 0),
      ROW(BurstFrames, 0, 1), ROW(BurstFrames, 10000, 9999),
      ROW(BurstSpeed, 250, 25), ROW(BurstSpeed, 0, 0.1),
      ROW(BurstBiasCore, 50, 0.5), ROW(BurstBiasCore, 0, 0),
      ROW(VisitUniOrbs, 0, 1), ROW(VisitUniOrbs, 100, 99),
      ROW(HaloPercent, 3, 983), ROW(HaloPercent, 50, 16384), ROW(HaloPercent, 100, 32768), ROW(HaloPercent, 200, 32768),
      ROW(HaloRadExp, 140, 14), ROW(HaloRadExp, 0, 0.1), ROW(HaloRadExp, 1000, 99.9),
      ROW(HaloBright, 50, 32), ROW(HaloBright, 100, 63), ROW(HaloBright, 30, 19), ROW(HaloBright, -1, 0),
      ROW(HaloHueOff, 90, 256), ROW(HaloHueOff, 360, 1024), ROW(HaloHueOff, 30, 85), ROW(HaloHueOff, 361, 1024),
      ROW(HaloRadMul, 5000, 50), ROW(HaloRadMul, 150, 1.5),
      ROW(HaloVelocity, 200, 0.002), ROW(HaloVelocity, 10000, 0.09999),
      ROW(SplineCtrlPts, 3, 4), ROW(SplineCtrlPts, 100, 99),
      ROW(SplineCtrlStp, -1, 0), ROW(SplineCtrlStp, 10000, 9999),
      ROW(SplineBiasPts, 0, 1), ROW(SplineBiasPts, 12, 12),
      ROW(SplineBiasExp, 8800, 0.88), ROW(SplineBiasSpd, 10, 0.001), ROW(SplineBiasSpd, 10000, 0.9999),
      ROW(SplineNebArcs, 100, 99), ROW(SplineNebArcs, -1, 0),
      ROW(ControlVector, 0, 1), ROW(ControlOrbs, 100, 99), ROW(ControlFrames, 0, 1), ROW(ControlFrames, 10000, 9999),
      ROW(TravelZRotAng, 15, 0.00026179939), ROW(TravelZRotAng, 0, 0), ROW(TravelZRotAng, -4, 0),
      ROW(DidorCycleProps, -1, -1), ROW(DidorCycleProps, 0, 0),
  };
  // Each row starts from fresh defaults, so only its own field differs. The result is read from
  // EffectRun, while EffectUser holds the values before the clamp. The comparison is made as float
  // because EffectRun stores singles.
  for (const auto& c : cases) {
    EffectUser = Defaults();
    c.set(EffectUser);
    ClampEffectSettings();
    EXPECT_FLOAT_EQ(static_cast<float>(c.engine()), static_cast<float>(c.expected)) << c.what;
  }
}
#undef ROW

// The scale is worked in double and rounded once to a single. 1 * 1024 / 360 = 2.8444… is stored
// as the nearest float. The angle goes through the same 0.001 and degrees-to-radians factors.
TEST(SceneEffectSettings, ScalesInDoubleAndStoresSingles) {
  EffectUser = Defaults();
  EffectUser.OrbHueWedge = 1;
  EffectUser.TravelZRotAng = 15;
  ClampEffectSettings();
  EXPECT_EQ(EffectRun.OrbHueWedge, static_cast<float>(2.844444513320923));
  EXPECT_EQ(EffectRun.TravelZRotAng, static_cast<float>(15 * 0.001 * 0.017453292519943278));
}

// Clamping only writes EffectRun, so a second call gives the same engine values and leaves
// EffectUser at 6000 and 3.
TEST(SceneEffectSettings, ClampIsRepeatableBecauseUserValuesStayUnscaled) {
  EffectUser = Defaults();
  ClampEffectSettings();
  ClampEffectSettings();  // a failed load plays the same user values again
  EXPECT_EQ(EffectRun.StarCount, 60000);
  EXPECT_FLOAT_EQ(EffectRun.OrbStarLife, 0.3f);
  EXPECT_EQ(EffectRun.HaloPercent, 983);
  EXPECT_EQ(EffectUser.StarCount, 6000);
  EXPECT_EQ(EffectUser.HaloPercent, 3);
}

// No Long holds the value: the clamp statement fails and keeps it, and the
// scale, a statement of its own, still applies.
TEST(SceneEffectSettings, UnconvertibleSingleKeepsItsValueAndIsScaled) {
  EffectUser = Defaults();
  EffectUser.OrbBiasCore = 1e30f;
  EffectUser.TravelZRotAng = -1e20f;
  EffectUser.OrbRadiusMax = 1e30f;  // no scale
  ClampEffectSettings();
  // The expected value is the float input widened to double, scaled, then narrowed once, the same
  // order as the scale.
  EXPECT_EQ(EffectRun.OrbBiasCore, static_cast<float>(static_cast<double>(1e30f) * 0.01));
  EXPECT_EQ(EffectRun.TravelZRotAng, static_cast<float>(static_cast<double>(-1e20f) * 0.001 * 0.017453292519943278));
  EXPECT_EQ(EffectRun.OrbRadiusMax, 1e30f);
  EXPECT_FLOAT_EQ(EffectRun.OrbStarLife, 0.3f);  // the others as usual
}

// The cycle ranges are bounded as well: a minimum of -5 becomes 1, a maximum of 400 in slot 6
// becomes 360, and a frame count of 0 becomes 1.
TEST(SceneEffectSettings, ClampsTheCycleRangesFirst) {
  EffectUser = Defaults();
  PropCycleMin[0] = -5;
  PropCycleMax[6] = 400;
  PropCycleFra[3] = 0;
  ClampEffectSettings();
  EXPECT_EQ(PropCycleMin[0], 1);
  EXPECT_EQ(PropCycleMax[6], 360);
  EXPECT_EQ(PropCycleFra[3], 1);
}

// The inputs of one narrowing case, then the visits and burst length expected from it.
struct NarrowCase {
  bool themesCycle;
  int32_t effectFpc, orbTotal, visits, burstFrames, controlVector, controlOrbs, controlFrames;
  int32_t expectVisits, expectBurst;
};

// FinishEffectClamps narrows after ClampEffectSettings. Without cycling, visits are capped at
// OrbTotal - 1, and the burst is capped at one camera visit: 20 frames for ControlVector 1,
// ControlOrbs 1 and ControlFrames 10. With cycling, visits come from EffectFPC, raised from 0 to
// 1, capped at 500 and then at OrbTotal - 1.
TEST(SceneEffectSettings, FinishClampsNarrowVisitsAndBurst) {
  const NarrowCase cases[] = {
      {false, 0, 10, 99, 400, 3, 4, 400, 9, 400},      // visits narrowed to OrbTotal - 1
      {false, 0, 750, 15, 9999, 1, 1, 10, 15, 20},     // burst to one camera visit
      {true, 0, 750, 15, 400, 3, 4, 400, 1, 400},      // cycling: EffectFPC 0 gives 1 visit
      {true, 500, 200, 15, 400, 3, 4, 400, 199, 400},  // EffectFPC 500 with 200 orbs
      {true, 600, 999, 15, 400, 3, 4, 400, 500, 400},  // EffectFPC capped at 500
      {true, 300, 999, 15, 400, 3, 4, 400, 300, 400},
  };
  for (const auto& c : cases) {
    EffectUser = Defaults();
    EffectUser.OrbTotal = c.orbTotal;
    EffectUser.VisitUniOrbs = c.visits;
    EffectUser.BurstFrames = c.burstFrames;
    EffectUser.ControlVector = c.controlVector;
    EffectUser.ControlOrbs = c.controlOrbs;
    EffectUser.ControlFrames = c.controlFrames;
    EffectFPC = c.effectFpc;
    ClampEffectSettings();
    FinishEffectClamps(c.themesCycle);
    EXPECT_EQ(EffectRun.VisitUniOrbs, c.expectVisits) << c.orbTotal << " " << c.effectFpc;
    EXPECT_EQ(EffectRun.BurstFrames, c.expectBurst) << c.orbTotal << " " << c.effectFpc;
  }
  // EffectFPC is a global other tests read.
  EffectFPC = 0;
}

// ---- Loading ---------------------------------------------------------------

class LoadEffectSettingsTest : public ::testing::Test {
 protected:
  // EffectUser starts empty, so a field a load does not set stays at zero. PerfMult is reset
  // because loads scale the star count by it.
  void SetUp() override {
    EffectUser = EffectSettings{};
    PerfMult = 1;
  }
  void TearDown() override { PerfMult = 1; }
  void Store(const std::string& name, const std::string& text) {
    // The value is written as a string value of the current user with its terminating NUL included
    // in the stored bytes.
    reg.Put(RootKey::CurrentUser, "SOFTWARE\\QORV\\Zavad\\Zavad", name, kRegTypeSz, text + std::string(1, '\0'));
  }
  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

// Reads field k of the theme's preset list and converts it with vb::Val, giving the number the
// load should have parsed from the same text.
double Field(int32_t theme, int32_t k) { return vb::Val(GetListField(GetThemePreset(theme), k)); }

TEST_F(LoadEffectSettingsTest, ThemeOneTakesItsPresetFields) {
  LoadEffectSettings(1, 7.0f);  // the multiplier is not used for presets
  const EffectSettings& u = EffectUser;
  EXPECT_EQ(u.OrbTotal, 750);
  EXPECT_EQ(u.StarCount, 6000);
  EXPECT_EQ(u.OrbBiasCore, 200);
  EXPECT_EQ(u.OrbRadiusExp, 30);
  EXPECT_EQ(u.StarPattern, 19);
  EXPECT_EQ(u.ColorScheme, 2);
  EXPECT_EQ(u.BlendMul, 96);
  EXPECT_EQ(u.BurstFrames, 400);
  EXPECT_EQ(u.VisitUniOrbs, 15);
  EXPECT_EQ(u.HaloPercent, 3);
  EXPECT_EQ(u.HaloVelocity, 200);
  EXPECT_EQ(u.SplineCtrlPts, 16);
  EXPECT_EQ(u.SplineBiasExp, 8800);
  EXPECT_EQ(u.ControlFrames, 400);
  EXPECT_EQ(u.TravelZRotAng, 15);
  EXPECT_EQ(u.DidorCycleProps, -1);  // field 70 is 1
  // Cycle ranges from field 71 on.
  EXPECT_EQ(PropCycleMin[0], 3000);
  EXPECT_EQ(PropCycleMax[0], 3000);
  EXPECT_EQ(PropCycleFra[0], 6000);
  EXPECT_EQ(PropCycleFra[11], 6000);
}

// With PerfMult at 0.5, StarCount is half its preset field converted with CLng, so a half rounds
// to even. CLngOr returns -1 when the value does not fit. The other fields come from the preset
// unchanged.
TEST_F(LoadEffectSettingsTest, EveryThemeMatchesItsFieldsAndPerfMultScalesStars) {
  PerfMult = 0.5f;
  for (int32_t theme = 1; theme <= kThemePresetCount; ++theme) {
    LoadEffectSettings(theme, 1.0f);
    const EffectSettings& u = EffectUser;
    SCOPED_TRACE(theme);
    EXPECT_EQ(u.OrbTotal, Field(theme, 0));
    EXPECT_EQ(u.StarCount, vb::CLngOr(Field(theme, 1) * 0.5, -1));
    EXPECT_EQ(u.OrbStarLife, Field(theme, 3));
    EXPECT_EQ(u.OrbRadiusMax, Field(theme, 7));
    EXPECT_EQ(u.OrbDistType, Field(theme, 12));
    EXPECT_EQ(u.BlendMul, Field(theme, 15));
    EXPECT_EQ(u.BurstBiasCore, Field(theme, 22));
    EXPECT_EQ(u.HaloRadMul, Field(theme, 34));
    EXPECT_EQ(u.SplineNebArcs, Field(theme, 45));
    EXPECT_EQ(u.ControlVector, Field(theme, 50));
    EXPECT_EQ(u.ControlOrbs, Field(theme, 51));
    EXPECT_EQ(u.DidorCycleProps, Field(theme, 70) != 0 ? -1 : 0);
  }
}

TEST_F(LoadEffectSettingsTest, StarCountThatNoLongHoldsKeepsThePreviousValue) {
  EffectUser.StarCount = 1234;
  // 6000 * 1e30 is far beyond a Long, so the star count statement fails and StarCount keeps 1234.
  PerfMult = 1e30f;
  LoadEffectSettings(1, 1.0f);
  EXPECT_EQ(EffectUser.StarCount, 1234);
  EXPECT_EQ(EffectUser.OrbTotal, 750);  // the other values still load
}

TEST_F(LoadEffectSettingsTest, EmptyRegistryGivesTheDefaults) {
  // Theme 0 reads the stored settings. With nothing stored, every field takes the default of its
  // setting, and DidorCycleProps is 0.
  LoadEffectSettings(0, 1.0f);
  const EffectSettings d = Defaults();
  const EffectSettings& u = EffectUser;
  EXPECT_EQ(u.OrbTotal, d.OrbTotal);
  EXPECT_EQ(u.StarCount, d.StarCount);
  EXPECT_EQ(u.OrbBiasCore, d.OrbBiasCore);
  EXPECT_EQ(u.OrbStarLife, d.OrbStarLife);
  EXPECT_EQ(u.OrbHueWedge, d.OrbHueWedge);
  EXPECT_EQ(u.OrbStarVeloc, d.OrbStarVeloc);
  EXPECT_EQ(u.OrbRadCoreMul, d.OrbRadCoreMul);
  EXPECT_EQ(u.OrbRadiusMax, d.OrbRadiusMax);
  EXPECT_EQ(u.OrbRadiusExp, d.OrbRadiusExp);
  EXPECT_EQ(u.StarPattern, d.StarPattern);
  EXPECT_EQ(u.ColorScheme, d.ColorScheme);
  EXPECT_EQ(u.OrbDistType, d.OrbDistType);
  EXPECT_EQ(u.BlendMul, d.BlendMul);
  EXPECT_EQ(u.BurstFrames, d.BurstFrames);
  EXPECT_EQ(u.BurstSpeed, d.BurstSpeed);
  EXPECT_EQ(u.BurstBiasCore, d.BurstBiasCore);
  EXPECT_EQ(u.VisitUniOrbs, d.VisitUniOrbs);
  EXPECT_EQ(u.HaloPercent, d.HaloPercent);
  EXPECT_EQ(u.HaloRadExp, d.HaloRadExp);
  EXPECT_EQ(u.HaloBright, d.HaloBright);
  EXPECT_EQ(u.HaloHueOff, d.HaloHueOff);
  EXPECT_EQ(u.HaloRadMul, d.HaloRadMul);
  EXPECT_EQ(u.HaloVelocity, d.HaloVelocity);
  EXPECT_EQ(u.SplineCtrlPts, d.SplineCtrlPts);
  EXPECT_EQ(u.SplineCtrlStp, d.SplineCtrlStp);
  EXPECT_EQ(u.SplineBiasPts, d.SplineBiasPts);
  EXPECT_EQ(u.SplineBiasExp, d.SplineBiasExp);
  EXPECT_EQ(u.SplineBiasSpd, d.SplineBiasSpd);
  EXPECT_EQ(u.SplineNebArcs, d.SplineNebArcs);
  EXPECT_EQ(u.ControlVector, d.ControlVector);
  EXPECT_EQ(u.ControlOrbs, d.ControlOrbs);
  EXPECT_EQ(u.ControlFrames, d.ControlFrames);
  EXPECT_EQ(u.TravelZRotAng, d.TravelZRotAng);
  EXPECT_EQ(u.DidorCycleProps, 0);
  // Cycle ranges from the registry's defaults.
  EXPECT_EQ(PropCycleMin[0], 2000);
  EXPECT_EQ(PropCycleMax[0], 3600);
  EXPECT_EQ(PropCycleFra[0], 4500);
}

TEST_F(LoadEffectSettingsTest, StoredValuesArriveWhole) {
  Store("OrbTotal", "abc");          // not numeric: default
  Store("OrbStars", "3000");
  Store("OrbRadiusExp", "25.5");     // whole, halves to even
  Store("OrbBiasCore", "150.4");
  Store("HaloRadMul", "");           // empty: default
  Store("ControlFrames", "12");
  Store("DidorCycleProps", "1");
  // "abc" and "" fall back to the default, "25.5" rounds half to even to 26, and "150.4" rounds to
  // 150. The 0.5 multiplier halves the stored 3000 stars to 1500. The stored "1" for
  // DidorCycleProps becomes -1.
  LoadEffectSettings(0, 0.5f);
  EXPECT_EQ(EffectUser.OrbTotal, 750);
  EXPECT_EQ(EffectUser.StarCount, 1500);
  EXPECT_EQ(EffectUser.OrbRadiusExp, 26);
  EXPECT_EQ(EffectUser.OrbBiasCore, 150);
  EXPECT_EQ(EffectUser.HaloRadMul, 150);
  EXPECT_EQ(EffectUser.ControlFrames, 12);
  EXPECT_EQ(EffectUser.DidorCycleProps, -1);
}

TEST_F(LoadEffectSettingsTest, StoredStarsThroughTheRunClamp) {
  // The stored text goes through the load and then the run clamp: 6000 is scaled to 60000, 20000
  // is capped at 99990, and 3 is raised to the floor of 100.
  const std::pair<const char*, int32_t> cases[] = {{"6000", 60000}, {"20000", 99990}, {"3", 100}};
  for (const auto& [text, stars] : cases) {
    // Each case writes the same value again, so no earlier case can leak into the next.
    Store("OrbStars", text);
    LoadEffectSettings(0, 1.0f);
    ClampEffectSettings();
    EXPECT_EQ(EffectRun.StarCount, stars) << text;
  }
}

}  // namespace
}  // namespace qz
