// What the settings dialog's preview hands the engine: every field read
// through the field helpers' clamp, whatever text the box holds.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/props_preview.h"
#include "runtime/colour_filters.h"
#include "runtime/effect_settings.h"
#include "settings/catalogue.h"
#include "support/fake_working_copy.h"

namespace qz::dialogs {
namespace {

using test::FakeDialog;

// Texts no box could hold by typing arrive from the registry, templates and
// themes: beyond a Long, beyond a Double, signs, trailing rests, blanks.
TEST(PreviewFill, EveryBoxIsClampedToItsFieldsRangeWhateverItsText) {
  struct Case {
    const char* box;  // the fake dialog's key
    const char* text;
    int32_t EffectSettings::*longValue;
    float EffectSettings::*singleValue;
    double want;
  } cases[] = {
      {"txtStars(0)", "420", &EffectSettings::OrbTotal, nullptr, 420},
      {"txtStars(0)", "99999999999999999999", &EffectSettings::OrbTotal, nullptr, 999},
      {"txtStars(0)", "1e400", &EffectSettings::OrbTotal, nullptr, 999},
      {"txtStars(0)", "-1e400", &EffectSettings::OrbTotal, nullptr, 10},
      {"txtStars(0)", "", &EffectSettings::OrbTotal, nullptr, 10},
      {"txtStars(0)", "abc", &EffectSettings::OrbTotal, nullptr, 10},
      {"txtStars(1)", "20000", &EffectSettings::StarCount, nullptr, 9999},  // no multiplier, no x 10 yet
      {"txtStars(4)", "12abc", nullptr, &EffectSettings::OrbHueWedge, 12},
      {"txtStars(4)", " 3 5 ", nullptr, &EffectSettings::OrbHueWedge, 35},
      {"txtStars(20)", "2.5", &EffectSettings::HaloPercent, nullptr, 2},  // halves to even
      {"txtStars(20)", "3.5", &EffectSettings::HaloPercent, nullptr, 4},
      {"txtStars(30)", "-5", &EffectSettings::SplineCtrlPts, nullptr, 4},
      {"txtStars(43)", "&H20", nullptr, &EffectSettings::TravelZRotAng, 32},
      {"txtBlendMult", "1e12", &EffectSettings::BlendMul, nullptr, 100},
      {"txtBlendMult", "97", &EffectSettings::BlendMul, nullptr, 97},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " = " + c.text);
    FakeDialog d;
    d.texts[c.box] = c.text;
    EffectUser = EffectSettings();
    LoadEffectFromDialog(d);
    if (c.longValue) EXPECT_EQ(EffectUser.*c.longValue, c.want);
    else EXPECT_EQ(EffectUser.*c.singleValue, static_cast<float>(c.want));
  }
}

TEST(PreviewFill, ListsCheckBoxAndDesktopBlend) {
  struct Case {
    int32_t pattern, scheme, dist, cycle;
    const char* percent;
    const char* frames;
    int32_t wantPattern, wantScheme, wantDist;
    int16_t wantCycle;
    int32_t wantPercent, wantFrames;
  } cases[] = {
      {19, 2, 13, 1, "50", "300", 19, 2, 13, -1, 50, 300},
      {-1, -1, -1, 0, "", "abc", 0, 0, 0, 0, 0, 0},   // nothing selected: 0
      {99, 7, 30, 2, "150", "1e99", 22, 2, 13, 0, 99, 999},  // greyed (2) is off
  };
  for (const auto& c : cases) {
    FakeDialog d;
    d.numbers[WorkingCopy::CboEmitPattern] = c.pattern;
    d.numbers[WorkingCopy::CboColorScheme] = c.scheme;
    d.numbers[WorkingCopy::CboOrbStarDist] = c.dist;
    d.numbers[WorkingCopy::ChkCycleProps] = c.cycle;
    d.texts["txtDesktopBlend(0)"] = c.percent;
    d.texts["txtDesktopBlend(1)"] = c.frames;
    DesktopPercent = DesktopFrames = -1;
    LoadEffectFromDialog(d);
    EXPECT_EQ(EffectUser.StarPattern, c.wantPattern);
    EXPECT_EQ(EffectUser.ColorScheme, c.wantScheme);
    EXPECT_EQ(EffectUser.OrbDistType, c.wantDist);
    EXPECT_EQ(EffectUser.DidorCycleProps, c.wantCycle);
    EXPECT_EQ(DesktopPercent, c.wantPercent);
    EXPECT_EQ(DesktopFrames, c.wantFrames);
  }
}

// Every value of section "Zavad" reaches the run copy from its control.
TEST(PreviewFill, EveryEffectValueHasItsPlaceInTheRunCopy) {
  for (const SettingDef& row : kZavadGroup) {
    EffectSettings s;
    EXPECT_TRUE(SetEffectValue(s, row.name, 1)) << row.name;
  }
  EffectSettings s;
  EXPECT_FALSE(SetEffectValue(s, "NoSuchValue", 1));
  EXPECT_TRUE(SetEffectValue(s, "OrbStars", 321));
  EXPECT_EQ(s.StarCount, 321);
  EXPECT_TRUE(SetEffectValue(s, "OrbRadiusExp", 25));
  EXPECT_EQ(s.OrbRadiusExp, 25.0f);
}

TEST(PreviewFill, FilterMaskAndHueBoxesAsTheRunReadsThem) {
  FakeDialog d;
  d.texts["txtFilterRGB(0)"] = "300";
  d.texts["txtFilterRGB(1)"] = "-1e400";
  d.texts["txtFilterRGB(2)"] = "99999999999999999999";
  d.texts["txtColorProps(0)"] = "1e30";
  d.texts["txtColorProps(3)"] = "-1e99";
  d.texts["txtColorProps(12)"] = "0";
  d.texts["txtColorProps(13)"] = "2.50";
  d.texts["txtColorProps(14)"] = "12.5";
  const FieldTexts mask = ClampedFilterMask(d);
  const FieldTexts hue = ClampedHueFields(d);
  auto text = [](const FieldTexts& f, int i) {
    std::string t = "<none>";
    f.GetText(i, t);
    return t;
  };
  EXPECT_EQ(text(mask, 0), "255");
  EXPECT_EQ(text(mask, 1), "0");
  EXPECT_EQ(text(mask, 2), "255");
  EXPECT_EQ(text(mask, 3), "<none>");
  EXPECT_EQ(text(hue, 0), "100");
  EXPECT_EQ(text(hue, 1), "0");  // empty
  EXPECT_EQ(text(hue, 3), "-999");
  EXPECT_EQ(text(hue, 4), "<none>");
  EXPECT_EQ(text(hue, 12), "1");
  EXPECT_EQ(text(hue, 13), "2.5");  // the one decimal box
  EXPECT_EQ(text(hue, 14), "12");

  // The run's own reading of them: the preset's mode with the boxes' mask.
  FieldTexts rgb = mask;
  SetFilterEffect(8, kMaskFromFields, &rgb);
  EXPECT_EQ(FilterMode, 2);
  EXPECT_EQ(FilterMask, 0xFF00FF);
}

}  // namespace
}  // namespace qz::dialogs
