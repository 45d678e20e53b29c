#include "runtime/effect_settings.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "runtime/globals.h"
#include "settings/catalogue.h"
#include "settings/cycle_ranges.h"
#include "settings/cycle_transfer.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "settings/registry.h"
#include "base/vb.h"

namespace qz {

EffectSettings EffectUser;

int32_t OrbTotal = 0;
int32_t StarCount = 0;
float OrbBiasCore = 0;
float OrbStarLife = 0;
float OrbHueWedge = 0;
float OrbStarVeloc = 0;
float OrbRadCoreMul = 0;
float OrbRadiusMax = 0;
float OrbRadiusExp = 0;
int32_t StarPattern = 0;
int32_t ColorScheme = 0;
int32_t OrbDistType = 0;
int32_t BlendMul = 0;
int32_t BurstFrames = 0;
float BurstSpeed = 0;
float BurstBiasCore = 0;
int32_t VisitUniOrbs = 0;
int32_t HaloPercent = 0;
float HaloRadExp = 0;
int32_t HaloBright = 0;
int32_t HaloHueOff = 0;
float HaloRadMul = 0;
float HaloVelocity = 0;
int32_t SplineCtrlPts = 0;
int32_t SplineCtrlStp = 0;
int32_t SplineBiasPts = 0;
float SplineBiasExp = 0;
float SplineBiasSpd = 0;
int32_t SplineNebArcs = 0;
int32_t ControlVector = 0;
int32_t ControlOrbs = 0;
int32_t ControlFrames = 0;
float TravelZRotAng = 0;
int16_t DidorCycleProps = 0;

namespace {

// Where each stored [Zavad] value goes in EffectSettings; its registry name,
// default and preset field come from the settings catalogue. OrbStars (the
// star count) and DidorCycleProps have rules of their own and are not listed.
struct EffectValue {
  const char* name;
  int32_t EffectSettings::*longValue;
  float EffectSettings::*singleValue;
};

constexpr EffectValue L(const char* n, int32_t EffectSettings::*m) { return {n, m, nullptr}; }
constexpr EffectValue S(const char* n, float EffectSettings::*m) { return {n, nullptr, m}; }

// In the order the stored settings are read (OrbStars comes second).
constexpr EffectValue kBeforeStars[] = {
    L("OrbTotal", &EffectSettings::OrbTotal),
};
constexpr EffectValue kAfterStars[] = {
    S("OrbBiasCore", &EffectSettings::OrbBiasCore),
    S("OrbStarLife", &EffectSettings::OrbStarLife),
    S("OrbHueWedge", &EffectSettings::OrbHueWedge),
    S("OrbStarVeloc", &EffectSettings::OrbStarVeloc),
    S("OrbRadCoreMul", &EffectSettings::OrbRadCoreMul),
    S("OrbRadiusMax", &EffectSettings::OrbRadiusMax),
    S("OrbRadiusExp", &EffectSettings::OrbRadiusExp),
    L("BlendMul", &EffectSettings::BlendMul),
    L("StarPattern", &EffectSettings::StarPattern),
    L("ColorScheme", &EffectSettings::ColorScheme),
    L("OrbDistType", &EffectSettings::OrbDistType),
    L("BurstFrames", &EffectSettings::BurstFrames),
    S("BurstSpeed", &EffectSettings::BurstSpeed),
    S("BurstBiasCore", &EffectSettings::BurstBiasCore),
    L("VisitUniOrbs", &EffectSettings::VisitUniOrbs),
    L("HaloPercent", &EffectSettings::HaloPercent),
    S("HaloRadExp", &EffectSettings::HaloRadExp),
    L("HaloBright", &EffectSettings::HaloBright),
    L("HaloHueOff", &EffectSettings::HaloHueOff),
    S("HaloRadMul", &EffectSettings::HaloRadMul),
    S("HaloVelocity", &EffectSettings::HaloVelocity),
    L("SplineCtrlPts", &EffectSettings::SplineCtrlPts),
    L("SplineCtrlStp", &EffectSettings::SplineCtrlStp),
    L("SplineBiasPts", &EffectSettings::SplineBiasPts),
    S("SplineBiasExp", &EffectSettings::SplineBiasExp),
    S("SplineBiasSpd", &EffectSettings::SplineBiasSpd),
    L("SplineNebArcs", &EffectSettings::SplineNebArcs),
    L("ControlVector", &EffectSettings::ControlVector),
    L("ControlOrbs", &EffectSettings::ControlOrbs),
    L("ControlFrames", &EffectSettings::ControlFrames),
    S("TravelZRotAng", &EffectSettings::TravelZRotAng),
};

// The catalogue's default of a [Zavad] value, as a whole number.
int32_t DefaultOf(const char* name) {
  const SettingDef* d = kZavadGroup.Find(name);
  return d ? vb::CLngOr(vb::Val(d->defaultText), 0) : 0;
}

// The catalogue's preset field of a [Zavad] value (-1, an empty field, when
// it has none).
int32_t PresetFieldOf(const char* name) {
  const SettingDef* d = kZavadGroup.Find(name);
  return d ? d->presetField : -1;
}

constexpr int32_t kHueConeFirstField = 60;

// A number as a Single; false (target untouched) beyond the Single range,
// as the assignment of an overflowing Double fails.
bool ToSingle(double v, float& out) {
  if (std::isnan(v)) {
    out = static_cast<float>(v);
    return true;
  }
  if (std::fabs(v) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(v);
  return true;
}

int32_t ReadStored(const char* name) {
  return GetRegLong("Zavad", name, DefaultOf(name), kHiveCurrentUser, kAppName);
}

void LoadPresetValue(const std::string& line, const EffectValue& v) {
  double n = 0;
  if (!vb::TryVal(GetListField(line, PresetFieldOf(v.name)), n)) return;
  if (v.longValue) {
    int32_t out;
    if (vb::CLng(n, out)) EffectUser.*v.longValue = out;
  } else {
    ToSingle(n, EffectUser.*v.singleValue);
  }
}

void LoadStoredValue(const EffectValue& v) {
  int32_t n = ReadStored(v.name);
  if (v.longValue) {
    EffectUser.*v.longValue = n;
  } else {
    EffectUser.*v.singleValue = static_cast<float>(n);
  }
}

// Colour filter from the stored [DirectX] choice, for every theme: the
// colour-filter set-up takes the preset DX_FilterIndex in its registry mode
// (mask and desktop blend from the registry). Call point for that set-up,
// which lives with the colour filters.
void LoadStoredColourFilter() {}

// Hue-cone values of a theme preset (fields 60..63, 65..69), or of the
// registry when line is null. Call point for the hue-cone settings loader.
void LoadHueConeSettings(const std::string* /*line*/, int32_t /*firstField*/) {}

// Single-valued clamp: converted to a whole number, clamped and stored back;
// then, as a statement of its own, scaled (in double precision, stored as a
// Single). A failed conversion leaves the value as it was, and the scale
// still applies to it.
void ClampScale(float& v, int32_t lo, int32_t hi, double scale, double scale2 = 1.0) {
  int32_t whole;
  if (vb::CLng(v, whole)) v = static_cast<float>(ClampLong(whole, lo, hi));
  ToSingle(static_cast<double>(v) * scale * scale2, v);
}

void ClampWhole(float& v, int32_t lo, int32_t hi) {
  int32_t whole;
  if (!vb::CLng(v, whole)) return;
  v = static_cast<float>(ClampLong(whole, lo, hi));
}

}  // namespace

void LoadEffectSettings(int32_t theme, float starMultiplier) {
  LoadStoredColourFilter();

  if (theme != 0) {
    const std::string line = GetThemePreset(theme);
    for (const auto& v : kBeforeStars) LoadPresetValue(line, v);
    for (const auto& v : kAfterStars) LoadPresetValue(line, v);
    double stars = 0;
    if (vb::TryVal(GetListField(line, PresetFieldOf("OrbStars")), stars)) {
      int32_t count;
      if (vb::CLng(stars * static_cast<double>(PerfMult), count)) EffectUser.StarCount = count;
    }
    LoadHueConeSettings(&line, kHueConeFirstField);
    double cycle = 0;
    if (vb::TryVal(GetListField(line, PresetFieldOf("DidorCycleProps")), cycle)) EffectUser.DidorCycleProps = vb::FromBool(cycle != 0);
    LoadCycleRangesFromList(line, kPresetCycleFirstField);
    return;
  }

  for (const auto& v : kBeforeStars) LoadStoredValue(v);
  const int32_t orbStars = ReadStored("OrbStars");
  for (const auto& v : kAfterStars) LoadStoredValue(v);
  const int32_t cycle = ReadStored("DidorCycleProps");

  int32_t count;
  if (vb::CLng(static_cast<double>(orbStars) * static_cast<double>(starMultiplier), count)) EffectUser.StarCount = count;
  EffectUser.DidorCycleProps = vb::FromBool(cycle != 0);
  LoadHueConeSettings(nullptr, 0);
  TransferCycleRanges("CyclePropsRegToArrays");
}

void ClampEffectSettings() {
  TransferCycleRanges("CyclePropsSetMinMaxRange");

  const EffectSettings& u = EffectUser;
  OrbTotal = ClampLong(u.OrbTotal, 10, 999);
  StarCount = ClampLong(u.StarCount, 10, 9999) * 10;

  OrbRadiusMax = u.OrbRadiusMax;
  ClampWhole(OrbRadiusMax, 1, 9999);
  OrbRadiusExp = static_cast<float>(static_cast<double>(ClampSingle(u.OrbRadiusExp, 0, 9999)) * 0.1);
  OrbHueWedge = u.OrbHueWedge;
  ClampScale(OrbHueWedge, 0, 360, kDegreesToHueSteps);
  OrbBiasCore = u.OrbBiasCore;
  ClampScale(OrbBiasCore, 0, 9999, 0.01);
  OrbStarLife = u.OrbStarLife;
  ClampScale(OrbStarLife, 1, 9999, 0.0001);
  OrbStarVeloc = u.OrbStarVeloc;
  ClampScale(OrbStarVeloc, 0, 9999, 0.00001);
  OrbRadCoreMul = u.OrbRadCoreMul;
  ClampScale(OrbRadCoreMul, 0, 9999, 0.001);

  BlendMul = ClampLong(u.BlendMul, 0, 100);
  StarPattern = ClampLong(u.StarPattern, 0, 22);
  ColorScheme = ClampLong(u.ColorScheme, 0, 2);
  OrbDistType = ClampLong(u.OrbDistType, 0, 13);
  BurstFrames = ClampLong(u.BurstFrames, 1, 9999);
  BurstSpeed = u.BurstSpeed;
  ClampScale(BurstSpeed, 1, 9999, 0.1);
  BurstBiasCore = u.BurstBiasCore;
  ClampScale(BurstBiasCore, 0, 9999, 0.01);
  VisitUniOrbs = ClampLong(u.VisitUniOrbs, 1, 99);

  HaloPercent = vb::CLngOr(static_cast<double>(ClampLong(u.HaloPercent, 0, 100)) * 0.01 * 32768, u.HaloPercent);
  HaloRadExp = u.HaloRadExp;
  ClampScale(HaloRadExp, 1, 999, 0.1);
  HaloBright = vb::CLngOr(static_cast<double>(ClampLong(u.HaloBright, 0, 100)) * 0.01 * 63, u.HaloBright);
  HaloHueOff = vb::CLngOr(static_cast<double>(ClampLong(u.HaloHueOff, 0, 360)) * kDegreesToHueSteps, u.HaloHueOff);
  HaloRadMul = u.HaloRadMul;
  ClampScale(HaloRadMul, 0, 9999, 0.01);
  HaloVelocity = u.HaloVelocity;
  ClampScale(HaloVelocity, 0, 9999, 0.00001);

  SplineCtrlPts = ClampLong(u.SplineCtrlPts, 4, 99);
  SplineCtrlStp = ClampLong(u.SplineCtrlStp, 0, 9999);
  SplineBiasPts = ClampLong(u.SplineBiasPts, 1, 99);
  SplineBiasExp = u.SplineBiasExp;
  ClampScale(SplineBiasExp, 0, 9999, 0.0001);
  SplineBiasSpd = u.SplineBiasSpd;
  ClampScale(SplineBiasSpd, 0, 9999, 0.0001);
  SplineNebArcs = ClampLong(u.SplineNebArcs, 0, 99);
  ControlVector = ClampLong(u.ControlVector, 1, 99);
  ControlOrbs = ClampLong(u.ControlOrbs, 1, 99);
  ControlFrames = ClampLong(u.ControlFrames, 1, 9999);
  TravelZRotAng = u.TravelZRotAng;
  ClampScale(TravelZRotAng, 0, 9999, 0.001, kRadiansPerDegree);

  DidorCycleProps = u.DidorCycleProps;
}

void FinishEffectClamps(bool themesCycle) {
  if (themesCycle) VisitUniOrbs = ClampLong(EffectFPC, 1, 500);
  BurstFrames = ClampLong(BurstFrames, 1, (ControlVector + ControlOrbs) * ControlFrames);
  VisitUniOrbs = ClampLong(VisitUniOrbs, 1, OrbTotal - 1);
}

}  // namespace qz
