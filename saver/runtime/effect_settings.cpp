#include "runtime/effect_settings.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/vb.h"
#include "runtime/colour_filters.h"
#include "runtime/globals.h"
#include "runtime/hue_cone.h"
#include "settings/catalogue.h"
#include "settings/cycle_ranges.h"
#include "settings/cycle_transfer.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "settings/registry.h"

namespace qz {

EffectSettings EffectUser;

EffectSettings EffectRun;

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
  return GetZavadLong("Zavad", name, DefaultOf(name));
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
// preset DX_FilterIndex with its mask and the desktop blend from the
// registry.
void LoadStoredColourFilter() { SetFilterEffect(GetZavadLong("DirectX", "DX_FilterIndex", 0), kMaskFromRegistry); }

// Hue-cone values of a theme preset (fields 60..63, 65..69), or of the
// registry when line is null.
void LoadHueConeSettings(const std::string* line, int32_t firstField) {
  if (line) {
    LoadHueConeProps(*line, firstField);
  } else {
    LoadHueConeProps();
  }
}

// A Long value clamped to the range of its [Zavad] row.
int32_t ClampRow(const char* name, int32_t v) { return ClampToRunRange(kZavadGroup, name, v); }

// Single-valued clamp: converted to a whole number, clamped to the range of
// its [Zavad] row and stored back; then, as a statement of its own, scaled
// (in double precision, stored as a Single). A failed conversion leaves the
// value as it was, and the scale still applies to it.
void ClampScale(const char* name, float& v, double scale, double scale2 = 1.0) {
  int32_t whole;
  if (vb::CLng(v, whole)) v = static_cast<float>(ClampRow(name, whole));
  ToSingle(static_cast<double>(v) * scale * scale2, v);
}

void ClampWhole(const char* name, float& v) {
  int32_t whole;
  if (!vb::CLng(v, whole)) return;
  v = static_cast<float>(ClampRow(name, whole));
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
  TransferCycleRanges(CycleTransfer::RegToArrays);
}

bool SetEffectValue(EffectSettings& s, const std::string& name, int32_t value) {
  if (name == "OrbStars") {
    s.StarCount = value;
    return true;
  }
  if (name == "DidorCycleProps") {
    s.DidorCycleProps = vb::FromBool(value != 0);
    return true;
  }
  auto set = [&](const EffectValue& v) {
    if (name != v.name) return false;
    if (v.longValue) s.*v.longValue = value;
    else s.*v.singleValue = static_cast<float>(value);
    return true;
  };
  for (const auto& v : kBeforeStars)
    if (set(v)) return true;
  for (const auto& v : kAfterStars)
    if (set(v)) return true;
  return false;
}

void ClampEffectSettings() {
  TransferCycleRanges(CycleTransfer::SetMinMaxRange);

  const EffectSettings& u = EffectUser;
  EffectSettings& r = EffectRun;
  r.OrbTotal = ClampRow("OrbTotal", u.OrbTotal);
  r.StarCount = ClampRow("OrbStars", u.StarCount) * 10;

  r.OrbRadiusMax = u.OrbRadiusMax;
  ClampWhole("OrbRadiusMax", r.OrbRadiusMax);
  // Not rounded first: the exponent keeps its fraction.
  const RunRange exp = RunRangeOf(kZavadGroup, "OrbRadiusExp");
  r.OrbRadiusExp = static_cast<float>(
      static_cast<double>(ClampSingle(u.OrbRadiusExp, static_cast<float>(exp.lo), static_cast<float>(exp.hi))) * 0.1);
  r.OrbHueWedge = u.OrbHueWedge;
  ClampScale("OrbHueWedge", r.OrbHueWedge, kDegreesToHueSteps);
  r.OrbBiasCore = u.OrbBiasCore;
  ClampScale("OrbBiasCore", r.OrbBiasCore, 0.01);
  r.OrbStarLife = u.OrbStarLife;
  ClampScale("OrbStarLife", r.OrbStarLife, 0.0001);
  r.OrbStarVeloc = u.OrbStarVeloc;
  ClampScale("OrbStarVeloc", r.OrbStarVeloc, 0.00001);
  r.OrbRadCoreMul = u.OrbRadCoreMul;
  ClampScale("OrbRadCoreMul", r.OrbRadCoreMul, 0.001);

  r.BlendMul = ClampRow("BlendMul", u.BlendMul);
  r.StarPattern = ClampRow("StarPattern", u.StarPattern);
  r.ColorScheme = ClampRow("ColorScheme", u.ColorScheme);
  r.OrbDistType = ClampRow("OrbDistType", u.OrbDistType);
  r.BurstFrames = ClampRow("BurstFrames", u.BurstFrames);
  r.BurstSpeed = u.BurstSpeed;
  ClampScale("BurstSpeed", r.BurstSpeed, 0.1);
  r.BurstBiasCore = u.BurstBiasCore;
  ClampScale("BurstBiasCore", r.BurstBiasCore, 0.01);
  r.VisitUniOrbs = ClampRow("VisitUniOrbs", u.VisitUniOrbs);

  r.HaloPercent = vb::CLngOr(static_cast<double>(ClampRow("HaloPercent", u.HaloPercent)) * 0.01 * 32768, u.HaloPercent);
  r.HaloRadExp = u.HaloRadExp;
  ClampScale("HaloRadExp", r.HaloRadExp, 0.1);
  r.HaloBright = vb::CLngOr(static_cast<double>(ClampRow("HaloBright", u.HaloBright)) * 0.01 * 63, u.HaloBright);
  r.HaloHueOff = vb::CLngOr(static_cast<double>(ClampRow("HaloHueOff", u.HaloHueOff)) * kDegreesToHueSteps, u.HaloHueOff);
  r.HaloRadMul = u.HaloRadMul;
  ClampScale("HaloRadMul", r.HaloRadMul, 0.01);
  r.HaloVelocity = u.HaloVelocity;
  ClampScale("HaloVelocity", r.HaloVelocity, 0.00001);

  r.SplineCtrlPts = ClampRow("SplineCtrlPts", u.SplineCtrlPts);
  r.SplineCtrlStp = ClampRow("SplineCtrlStp", u.SplineCtrlStp);
  r.SplineBiasPts = ClampRow("SplineBiasPts", u.SplineBiasPts);
  r.SplineBiasExp = u.SplineBiasExp;
  ClampScale("SplineBiasExp", r.SplineBiasExp, 0.0001);
  r.SplineBiasSpd = u.SplineBiasSpd;
  ClampScale("SplineBiasSpd", r.SplineBiasSpd, 0.0001);
  r.SplineNebArcs = ClampRow("SplineNebArcs", u.SplineNebArcs);
  r.ControlVector = ClampRow("ControlVector", u.ControlVector);
  r.ControlOrbs = ClampRow("ControlOrbs", u.ControlOrbs);
  r.ControlFrames = ClampRow("ControlFrames", u.ControlFrames);
  r.TravelZRotAng = u.TravelZRotAng;
  ClampScale("TravelZRotAng", r.TravelZRotAng, 0.001, kRadiansPerDegree);

  r.DidorCycleProps = u.DidorCycleProps;
}

void FinishEffectClamps(bool themesCycle) {
  EffectSettings& r = EffectRun;
  if (themesCycle) r.VisitUniOrbs = ClampToRunRange(kAdvancedGroup, "Adv_EffectFPC", EffectFPC);
  r.BurstFrames = ClampLong(r.BurstFrames, 1, (r.ControlVector + r.ControlOrbs) * r.ControlFrames);
  r.VisitUniOrbs = ClampLong(r.VisitUniOrbs, 1, r.OrbTotal - 1);
}

}  // namespace qz
