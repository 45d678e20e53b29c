// Constant tables the program carries in its code: the 28 built-in themes
// (each a complete set of effect settings as one comma-separated line), the
// theme names, and the bounds and factory defaults of the twelve cyclable
// properties.
//
// Preset line fields (read with GetListField, 107 fields 0..106, every one
// followed by a ","; unused fields are empty):
//   0..8    OrbTotal OrbStars OrbBiasCore OrbStarLife OrbHueWedge
//           OrbStarVeloc OrbRadCoreMul OrbRadiusMax OrbRadiusExp
//   10..12  StarPattern ColorScheme OrbDistType
//   15      BlendMul
//   20..23  BurstFrames BurstSpeed BurstBiasCore VisitUniOrbs
//   30..35  HaloPercent HaloRadExp HaloBright HaloHueOff HaloRadMul HaloVelocity
//   40..45  SplineCtrlPts SplineCtrlStp SplineBiasPts SplineBiasExp
//           SplineBiasSpd SplineNebArcs
//   50..53  ControlVector ControlOrbs ControlFrames TravelZRotAng
//   60..63  HWC_ConeBright HWC_ConeBlack HWC_ConeBBias HWC_ConeTwist
//   65..69  HWC_WedgeMin HWC_WedgeMax HWC_WedgeFra HWC_StartFra HWC_StartAng
//   70      DidorCycleProps (0 off)
//   71+3s, 72+3s, 73+3s   cycle slot s (0..11): low, high, period
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

constexpr int32_t kThemePresetCount = 28;  // themes 1..28
constexpr int32_t kThemeNameCount = 29;    // names 0..28 (0 = "< NONE >")
constexpr int32_t kPresetFieldCount = 107; // fields 0..106
constexpr int32_t kPresetCycleFirstField = 71;

// The 29 theme names, each followed by a tab; index = theme number.
extern const std::string_view ThemeNameList;

// 12 rows of 60 characters (one per cycle slot), 6 right-aligned fields of
// 10 characters: minimum, maximum, digits, default low, default high,
// default period.
extern const std::string_view CyclePropRangeTable;

enum CyclePropColumn : int32_t {
  kCycleColMin = 0,
  kCycleColMax = 1,
  kCycleColDigits = 2,
  kCycleColDefLow = 3,
  kCycleColDefHigh = 4,
  kCycleColDefPeriod = 5,
};

// The number in cell (slot, column) of CyclePropRangeTable; a cell outside
// the text reads 0.
float GetCyclePropRange(int32_t slot, int32_t column);

// The preset line of themes 1..28; "" for any other number (0 included).
std::string GetThemePreset(int32_t theme);

}  // namespace qz
