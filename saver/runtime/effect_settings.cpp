#include "runtime/effect_settings.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "runtime/globals.h"
#include "settings/cycle_ranges.h"
#include "settings/cycle_transfer.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "settings/registry.h"
#include "settings/vb.h"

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

// One stored [Zavad] value of the run copy: its registry name and default,
// its field in a theme preset line, and where it goes. OrbStars (the star
// count) and DidorCycleProps have rules of their own and are not listed.
struct EffectValue {
  const char* name;
  int32_t defaultValue;
  int32_t presetField;
  int32_t EffectSettings::*longValue;
  float EffectSettings::*singleValue;
};

constexpr EffectValue L(const char* n, int32_t d, int32_t f, int32_t EffectSettings::*m) {
  return {n, d, f, m, nullptr};
}
constexpr EffectValue S(const char* n, int32_t d, int32_t f, float EffectSettings::*m) {
  return {n, d, f, nullptr, m};
}

// In the order the stored settings are read (OrbStars comes second).
constexpr EffectValue kBeforeStars[] = {
    L("OrbTotal", 750, 0, &EffectSettings::OrbTotal),
};
constexpr EffectValue kAfterStars[] = {
    S("OrbBiasCore", 200, 2, &EffectSettings::OrbBiasCore),
    S("OrbStarLife", 3000, 3, &EffectSettings::OrbStarLife),
    S("OrbHueWedge", 30, 4, &EffectSettings::OrbHueWedge),
    S("OrbStarVeloc", 750, 5, &EffectSettings::OrbStarVeloc),
    S("OrbRadCoreMul", 100, 6, &EffectSettings::OrbRadCoreMul),
    S("OrbRadiusMax", 400, 7, &EffectSettings::OrbRadiusMax),
    S("OrbRadiusExp", 30, 8, &EffectSettings::OrbRadiusExp),
    L("BlendMul", 96, 15, &EffectSettings::BlendMul),
    L("StarPattern", 19, 10, &EffectSettings::StarPattern),
    L("ColorScheme", 2, 11, &EffectSettings::ColorScheme),
    L("OrbDistType", 0, 12, &EffectSettings::OrbDistType),
    L("BurstFrames", 400, 20, &EffectSettings::BurstFrames),
    S("BurstSpeed", 250, 21, &EffectSettings::BurstSpeed),
    S("BurstBiasCore", 50, 22, &EffectSettings::BurstBiasCore),
    L("VisitUniOrbs", 15, 23, &EffectSettings::VisitUniOrbs),
    L("HaloPercent", 3, 30, &EffectSettings::HaloPercent),
    S("HaloRadExp", 140, 31, &EffectSettings::HaloRadExp),
    L("HaloBright", 30, 32, &EffectSettings::HaloBright),
    L("HaloHueOff", 30, 33, &EffectSettings::HaloHueOff),
    S("HaloRadMul", 150, 34, &EffectSettings::HaloRadMul),
    S("HaloVelocity", 200, 35, &EffectSettings::HaloVelocity),
    L("SplineCtrlPts", 16, 40, &EffectSettings::SplineCtrlPts),
    L("SplineCtrlStp", 400, 41, &EffectSettings::SplineCtrlStp),
    L("SplineBiasPts", 12, 42, &EffectSettings::SplineBiasPts),
    S("SplineBiasExp", 8800, 43, &EffectSettings::SplineBiasExp),
    S("SplineBiasSpd", 10, 44, &EffectSettings::SplineBiasSpd),
    L("SplineNebArcs", 0, 45, &EffectSettings::SplineNebArcs),
    L("ControlVector", 3, 50, &EffectSettings::ControlVector),
    L("ControlOrbs", 4, 51, &EffectSettings::ControlOrbs),
    L("ControlFrames", 400, 52, &EffectSettings::ControlFrames),
    S("TravelZRotAng", 15, 53, &EffectSettings::TravelZRotAng),
};

constexpr int32_t kStarsField = 1;
constexpr int32_t kCycleFlagField = 70;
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

int32_t ReadStored(const char* name, int32_t def) { return GetRegLong("Zavad", name, def, kHiveCurrentUser, kAppName); }

void LoadPresetValue(const std::string& line, const EffectValue& v) {
  double n = 0;
  if (!vb::TryVal(GetListField(line, v.presetField), n)) return;
  if (v.longValue) {
    int32_t out;
    if (vb::CLng(n, out)) EffectUser.*v.longValue = out;
  } else {
    ToSingle(n, EffectUser.*v.singleValue);
  }
}

void LoadStoredValue(const EffectValue& v) {
  int32_t n = ReadStored(v.name, v.defaultValue);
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

// Single-valued clamp: converted to a whole number, clamped, stored back and
// scaled (in double precision, stored as a Single). A failed conversion
// leaves the value as it was.
void ClampScale(float& v, int32_t lo, int32_t hi, double scale, double scale2 = 1.0) {
  int32_t whole;
  if (!vb::CLng(v, whole)) return;
  v = static_cast<float>(static_cast<double>(ClampLong(whole, lo, hi)) * scale * scale2);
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
    if (vb::TryVal(GetListField(line, kStarsField), stars)) {
      int32_t count;
      if (vb::CLng(stars * static_cast<double>(PerfMult), count)) EffectUser.StarCount = count;
    }
    LoadHueConeSettings(&line, kHueConeFirstField);
    double cycle = 0;
    if (vb::TryVal(GetListField(line, kCycleFlagField), cycle)) EffectUser.DidorCycleProps = vb::FromBool(cycle != 0);
    LoadCycleRangesFromList(line, kPresetCycleFirstField);
    return;
  }

  for (const auto& v : kBeforeStars) LoadStoredValue(v);
  const int32_t orbStars = ReadStored("OrbStars", 6000);
  for (const auto& v : kAfterStars) LoadStoredValue(v);
  const int32_t cycle = ReadStored("DidorCycleProps", 0);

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
