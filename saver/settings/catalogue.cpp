/*
 * Declares every stored setting as a constant row, builds the rows through one constructor per
 * section, and wraps each table in a SettingGroup whose count comes from the array itself. The
 * helpers read a row's rules: Find looks a row up by name, DefaultTextOf and DefaultLongOf give
 * its default, ResetTextOf gives what the factory reset stores, and RunRangeOf with
 * ClampToRunRange apply its run-copy range. The reset order of the Advanced values and the Admin
 * header of template files are kept here as well.
 */
#include "settings/catalogue.h"

#include "base/product.h"
#include "base/screen_metrics.h"
#include "base/vb.h"
#include "settings/helpers.h"
#include "settings/registry.h"

namespace qz {

namespace {

// Short names of the two applications for the table rows.
constexpr const char* kZ = kAppName;
// Only Adv_CycleProduct is filed under the family name; every other row uses kZ.
constexpr const char* kAll = kAppFamily;
// A null resetText means the factory reset leaves the value alone; ResetTextOf returns "" for such
// a row.
constexpr const char* kKeep = nullptr;  // the factory reset leaves the value alone

// Row builders, one per group, so that every row reads as its table line.
constexpr SettingDef Adv(const char* name, StoredAs stored, const char* def, const char* reset, bool clamped = false,
                         double lo = 0, double hi = 0, const char* app = kZ,
                         WorkingCopy control = WorkingCopy::None) {
  // Advanced rows have no control index or preset field, take a fixed text default and are always
  // in templates. The range is used only when clamped is true.
  return {name, stored, def, DefaultFrom::Text, control, -1, clamped, lo, hi, -1, reset, true, app};
}
// The factory reset stores a display value with its default (reset: the
// default text, "" for a screen-size default) or leaves it alone. A range
// (hi above 0) is the one the dialog's box and the run hold it to.
constexpr SettingDef Dx(const char* name, DefaultFrom from, WorkingCopy control, int16_t index, bool reset,
                        double hi = 0) {
  // A screen-size default has no default text of its own: DefaultTextOf computes it from the
  // screen when it is asked for.
  const char* def = from == DefaultFrom::Text ? "0" : "";
  // The range is clamped only when hi is above 0, and its low end is always 0. Example:
  // DX_FilterMaskR gets 0..255 and is not reset, while DX_WinWidth resets to "", which ResetTextOf
  // turns into the screen width.
  return {name, StoredAs::Long, def, from, control, index, hi > 0, 0, hi, -1, reset ? def : kKeep, true, kZ};
}
constexpr bool kReset = true;
constexpr SettingDef Hue(const char* name, StoredAs stored, const char* def, int16_t box, double lo, double hi,
                         int16_t preset) {
  // Hue-cone rows are always clamped and never reset. Their box index doubles as the controlIndex
  // of txtColorProps.
  return {name, stored, def, DefaultFrom::Text, WorkingCopy::TxtColorProps, box, true, lo, hi, preset, kKeep, true, kZ};
}
constexpr SettingDef Eff(const char* name, WorkingCopy control, int16_t box, const char* def, double lo, double hi,
                         int16_t preset) {
  // Effect rows are Long values, always clamped and never reset. A box of -1 marks a list control
  // rather than a text box array.
  return {name, StoredAs::Long, def, DefaultFrom::Text, control, box, true, lo, hi, preset, kKeep, true, kZ};
}
constexpr WorkingCopy kStars = WorkingCopy::TxtStars;

// A single row; kAnimationTypeNeverSaved, not this default, is what the start-up checks read with.
const SettingDef kGeneral[] = {
    {"AnimationType", StoredAs::Long, "0", DefaultFrom::Text, WorkingCopy::None, -1, false, 0, 0, -1, kKeep, true, kZ},
};

// Run copies: Parts of the render-surface set-up, the theme cycler, the
// saver and the hue wheel read them; the clamps are theirs.
const SettingDef kAdvanced[] = {
    Adv("FocalLength", StoredAs::Single, "1", "1", true, 0.01, 10.0),
    Adv("Adv_TimeDelay", StoredAs::Long, "10", "10"),
    Adv("Adv_EffectFPC", StoredAs::Long, "10", "10", true, 1, 500),
    Adv("Adv_PerfMult", StoredAs::Single, "1", "1"),
    Adv("Adv_ZaviCycle", StoredAs::Long, "1", kKeep, false, 0, 0, kZ, WorkingCopy::ChkCycleThemes),
    Adv("Adv_ThemeFlags", StoredAs::Long, "132671441", "132671441"),
    Adv("LockMessage", StoredAs::Text, "", ""),
    Adv("Adv_FontName", StoredAs::Text, "Arial", "Arial"),
    Adv("Adv_FontSize", StoredAs::Long, "12", "12", true, 10, 60),
    Adv("Adv_FontHueV", StoredAs::Long, "180", "180", true, 0, 359),
    Adv("Adv_FontTOff", StoredAs::Long, "2", "2"),
    Adv("Adv_FontHInc", StoredAs::Long, "10", "10"),
    Adv("Adv_CMinutes", StoredAs::Long, "0", "0"),
    Adv("Adv_TimeText", StoredAs::Text, "", ""),
    Adv("Adv_ZeroText", StoredAs::Text, "", ""),
    Adv("Adv_MouseMove", StoredAs::OnFlag, "0", "0"),
    Adv("Adv_ScreenCapt", StoredAs::OnFlag, "0", "0"),
    Adv("Adv_DispTempName", StoredAs::Long, "0", "0"),
    Adv("Adv_CycleProduct", StoredAs::Long, "0", "0", false, 0, 0, kAll),
    Adv("Adv_MultiMonitor", StoredAs::Long, "0", "0"),
    Adv("Adv_HWB_Start", StoredAs::Long, "0", kKeep, true, 0, 360),
    Adv("Adv_HWB_Level", StoredAs::Long, "0", kKeep, true, 0, 100),
    Adv("Adv_HWB_BSpan", StoredAs::Long, "0", kKeep, true, 0, 9999),
    Adv("Adv_HWB_Speed", StoredAs::Long, "0", kKeep, true, 0, 9999),
    // Moved only by the factory reset; no default, not in templates.
    {"Adv_CycleStyle", StoredAs::Long, "", DefaultFrom::None, WorkingCopy::None, -1, false, 0, 0, -1, "1", false, kZ},
};

// Kept within the display group's own rules when used.
const SettingDef kDirectX[] = {
    Dx("DX_WinWidth", DefaultFrom::ScreenWidthPx, WorkingCopy::CboResolution, 0, kReset),
    Dx("DX_WinHeight", DefaultFrom::ScreenHeightPx, WorkingCopy::CboResolution, 1, kReset),
    Dx("DX_FilterIndex", DefaultFrom::Text, WorkingCopy::CboFilterEffect, -1, kReset),
    Dx("DX_FilterMaskR", DefaultFrom::Text, WorkingCopy::TxtFilterRGB, 0, false, 255),
    Dx("DX_FilterMaskG", DefaultFrom::Text, WorkingCopy::TxtFilterRGB, 1, false, 255),
    Dx("DX_FilterMaskB", DefaultFrom::Text, WorkingCopy::TxtFilterRGB, 2, false, 255),
    Dx("DX_DesktopPercent", DefaultFrom::Text, WorkingCopy::TxtDesktopBlend, 0, false, 99),
    Dx("DX_DesktopFrames", DefaultFrom::Text, WorkingCopy::TxtDesktopBlend, 1, false, 999),
};

// Clamped by the hue-cone load.
const SettingDef kGenColor[] = {
    Hue("HWC_ConeBright", StoredAs::Long, "100", 0, 0, 100, 60),
    Hue("HWC_ConeBlack", StoredAs::Long, "25", 1, 0, 100, 61),
    Hue("HWC_ConeBBias", StoredAs::Long, "200", 2, 0, 999, 62),
    Hue("HWC_ConeTwist", StoredAs::Long, "45", 3, -999, 999, 63),
    Hue("HWC_WedgeMin", StoredAs::Long, "100", 10, 0, 360, 65),
    Hue("HWC_WedgeMax", StoredAs::Long, "150", 11, 0, 360, 66),
    Hue("HWC_WedgeFra", StoredAs::Long, "7200", 12, 1, 99999, 67),
    Hue("HWC_StartFra", StoredAs::Single, "30000", 13, 1, 99999, 68),
    Hue("HWC_StartAng", StoredAs::Long, "235", 14, 0, 360, 69),
};

// Clamped at the start of every effect. OrbStars is first multiplied by the
// star multiplier, then clamped to 10..9999, then multiplied by 10.
const SettingDef kZavad[] = {
    Eff("OrbTotal", kStars, 0, "750", 10, 999, 0),
    Eff("OrbStars", kStars, 1, "6000", 10, 9999, 1),
    Eff("OrbBiasCore", kStars, 2, "200", 0, 9999, 2),
    Eff("OrbStarLife", kStars, 3, "3000", 1, 9999, 3),
    Eff("OrbHueWedge", kStars, 4, "30", 0, 360, 4),
    Eff("OrbStarVeloc", kStars, 5, "750", 0, 9999, 5),
    Eff("OrbRadCoreMul", kStars, 6, "100", 0, 9999, 6),
    Eff("OrbRadiusMax", kStars, 7, "400", 1, 9999, 7),
    Eff("OrbRadiusExp", kStars, 8, "30", 0, 9999, 8),
    Eff("StarPattern", WorkingCopy::CboEmitPattern, -1, "19", 0, 22, 10),
    Eff("ColorScheme", WorkingCopy::CboColorScheme, -1, "2", 0, 2, 11),
    Eff("OrbDistType", WorkingCopy::CboOrbStarDist, -1, "0", 0, 13, 12),
    Eff("BurstFrames", kStars, 10, "400", 1, 9999, 20),
    Eff("BurstSpeed", kStars, 11, "250", 1, 9999, 21),
    Eff("BurstBiasCore", kStars, 12, "50", 0, 9999, 22),
    Eff("VisitUniOrbs", kStars, 13, "15", 1, 99, 23),
    Eff("HaloPercent", kStars, 20, "3", 0, 100, 30),
    Eff("HaloRadExp", kStars, 21, "140", 1, 999, 31),
    Eff("HaloBright", kStars, 22, "30", 0, 100, 32),
    Eff("HaloHueOff", kStars, 23, "30", 0, 360, 33),
    Eff("HaloRadMul", kStars, 24, "150", 0, 9999, 34),
    Eff("HaloVelocity", kStars, 25, "200", 0, 9999, 35),
    Eff("SplineCtrlPts", kStars, 30, "16", 4, 99, 40),
    Eff("SplineCtrlStp", kStars, 31, "400", 0, 9999, 41),
    Eff("SplineBiasPts", kStars, 32, "12", 1, 99, 42),
    Eff("SplineBiasExp", kStars, 33, "8800", 0, 9999, 43),
    Eff("SplineBiasSpd", kStars, 34, "10", 0, 9999, 44),
    Eff("SplineNebArcs", kStars, 35, "0", 0, 99, 45),
    Eff("ControlVector", kStars, 40, "3", 1, 99, 50),
    Eff("ControlOrbs", kStars, 41, "4", 1, 99, 51),
    Eff("ControlFrames", kStars, 42, "400", 1, 9999, 52),
    Eff("TravelZRotAng", kStars, 43, "15", 0, 9999, 53),
    // Non-zero means on; no range.
    {"DidorCycleProps", StoredAs::Long, "0", DefaultFrom::Text, WorkingCopy::ChkCycleProps, -1, false, 0, 0, 70, kKeep,
     true, kZ},
    Eff("BlendMul", WorkingCopy::TxtBlendMult, -1, "96", 0, 100, 15),
};

// Takes the array by reference, so each group's count always matches the rows written in its
// table.
template <std::size_t N>
constexpr std::size_t CountOf(const SettingDef (&)[N]) {
  return N;
}

}  // namespace

// Linear search by exact, case-sensitive name; the first matching row wins, and a missing name
// gives nullptr.
const SettingDef* SettingGroup::Find(const std::string& name) const {
  for (const SettingDef& d : *this) {
    if (name == d.name) return &d;
  }
  return nullptr;
}

// TxtBlendMult counts as a text box; the list controls, the check boxes, None and CboCycleProp do
// not.
bool IsTextControl(WorkingCopy control) {
  switch (control) {
    case WorkingCopy::TxtStars:
    case WorkingCopy::TxtColorProps:
    case WorkingCopy::TxtBlendMult:
    case WorkingCopy::TxtFilterRGB:
    case WorkingCopy::TxtDesktopBlend:
      return true;
    default:
      return false;
  }
}

// Screen sizes are read at the time of the call, so the default follows the current screen. A None
// default, as on Adv_CycleStyle, gives "".
std::string DefaultTextOf(const SettingDef& row) {
  switch (row.defaultFrom) {
    case DefaultFrom::ScreenWidthPx: return std::to_string(ScreenWidthPx);
    case DefaultFrom::ScreenHeightPx: return std::to_string(ScreenHeightPx);
    case DefaultFrom::Text: return row.defaultText;
    case DefaultFrom::None: break;
  }
  return "";
}

// A default that is not a number, including the "" of a None default, comes back as 0.
int32_t DefaultLongOf(const SettingDef& row) { return vb::CLngOr(vb::Val(DefaultTextOf(row)), 0); }

std::string ResetTextOf(const SettingDef& row) {
  if (!row.resetText) return "";
  // A non-empty resetText is used as it stands, and so is an empty one on a text default
  // (LockMessage resets to ""). An empty one on a screen-size default resolves to the screen's
  // width or height.
  return *row.resetText || row.defaultFrom == DefaultFrom::Text ? std::string(row.resetText) : DefaultTextOf(row);
}

RunRange RunRangeOf(const SettingGroup& group, const char* name) {
  const SettingDef* d = group.Find(name);
  if (!d || !d->clamped) return {};
  // The double bounds are cast to int32_t, so fractional ends lose their fraction: FocalLength's
  // 0.01..10 becomes 0..10.
  return {static_cast<int32_t>(d->clampLow), static_cast<int32_t>(d->clampHigh)};
}

int32_t ClampToRunRange(const SettingGroup& group, const char* name, int32_t value) {
  const RunRange r = RunRangeOf(group, name);
  // An unknown or unclamped name leaves value unchanged, since its range is the whole Long range.
  return ClampLong(value, r.lo, r.hi);
}

// The tables' order is template order; for example, the first 24 Advanced rows are the template
// values and Adv_CycleStyle comes after them.
const SettingGroup kGeneralGroup{"General", kGeneral, CountOf(kGeneral)};
const SettingGroup kAdvancedGroup{"Advanced", kAdvanced, CountOf(kAdvanced)};
const SettingGroup kDirectXGroup{"DirectX", kDirectX, CountOf(kDirectX)};
const SettingGroup kGenColorGroup{"GenColor", kGenColor, CountOf(kGenColor)};
const SettingGroup kZavadGroup{"Zavad", kZavad, CountOf(kZavad)};

// These are exactly the 20 Advanced rows with a resetText, in a different order from the table:
// Adv_PerfMult comes before Adv_EffectFPC, and Adv_CycleStyle sits sixth. Adv_ZaviCycle and the
// four Adv_HWB values are absent because the reset keeps them.
const char* const kAdvancedResetOrder[20] = {
    "FocalLength",    "Adv_TimeDelay",  "Adv_PerfMult",     "Adv_EffectFPC",    "Adv_ThemeFlags",
    "Adv_CycleStyle", "LockMessage",    "Adv_FontName",     "Adv_FontSize",     "Adv_FontHueV",
    "Adv_FontTOff",   "Adv_FontHInc",   "Adv_CMinutes",     "Adv_TimeText",     "Adv_ZeroText",
    "Adv_MouseMove",  "Adv_ScreenCapt", "Adv_DispTempName", "Adv_CycleProduct", "Adv_MultiMonitor",
};

const char* const kAdminSection = "Admin";
const char* const kAdminProduct = kProductName;
const char* const kAdminCopyright = "Copyright (C) QORV. All rights reserved.";

// Worked example: revision 15 gives kVersionText followed by ".15".
std::string AdminVersionText(int32_t revision) { return std::string(kVersionText) + "." + std::to_string(revision); }

const char* const kCyclePropsSection = "CycleProps";

}  // namespace qz
