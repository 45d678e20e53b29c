// The settings catalogue: every value that moves as one set between the
// settings dialog, the registry and template files, one table per section,
// in template order. The whole-set transfers, the effect-settings load and
// the template writer all iterate these tables.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qz {

// How a value is stored (always as text) and read back.
enum class StoredAs : uint8_t {
  Long,    // decimal text, read with GetRegLong
  Single,  // "." decimal text, read with GetRegSingle
  Text,    // any text, read with GetRegString
  OnFlag,  // "1" or "0"; only "1" is on
};

// The control of the settings dialog that holds a value's working copy.
enum class WorkingCopy : uint8_t {
  None,             // edited elsewhere (the advanced dialog)
  TxtStars,         // txtStars(index)
  TxtColorProps,    // txtColorProps(index)
  CboEmitPattern,   // ListIndex
  CboColorScheme,   // ListIndex
  CboOrbStarDist,   // ListIndex
  ChkCycleProps,    // Value
  TxtBlendMult,
  ChkCycleThemes,   // Value
  CboResolution,    // the selected "W * H" item: index 0 its width, 1 its height
  CboFilterEffect,  // ListIndex
  TxtFilterRGB,     // txtFilterRGB(index): 0 red, 1 green, 2 blue
  TxtDesktopBlend,  // txtDesktopBlend(index): 0 level, 1 fade frames
  CboCycleProp,     // ListIndex: the cycle slot the cycle fields show (holds no value)
};

// How a working-copy control holds its value: a text box as its text, a
// list as its ListIndex, a check box as its Value.
bool IsTextControl(WorkingCopy control);

// A default that depends on the screen rather than a fixed text.
enum class DefaultFrom : uint8_t { Text, ScreenWidthPx, ScreenHeightPx, None };

struct SettingDef {
  const char* name;
  StoredAs storedAs;
  const char* defaultText;  // the catalogue default ("" when defaultFrom is not Text)
  DefaultFrom defaultFrom;
  WorkingCopy control;
  int16_t controlIndex;  // index within a control array, else -1
  bool clamped;          // a run-copy range applies
  double clampLow;
  double clampHigh;
  int16_t presetField;    // field of a theme preset line, -1 when none
  const char* resetText;  // written by the factory reset, nullptr when left alone
                          // ("" with a screen-size default: that default)
  bool inTemplate;        // written to and read from templates
  const char* app;        // "Zavad", or "QORV_ALL" for Adv_CycleProduct
};

struct SettingGroup {
  const char* section;
  const SettingDef* values;
  std::size_t count;

  const SettingDef* begin() const { return values; }
  const SettingDef* end() const { return values + count; }
  // The value of that name, nullptr when the group has none.
  const SettingDef* Find(const std::string& name) const;
};

// The row's default as text: its default text, or the screen's width or
// height in pixels for a screen-size default.
std::string DefaultTextOf(const SettingDef& row);
// That default as a Long (0 when it is not a number), for the numeric readers.
int32_t DefaultLongOf(const SettingDef& row);
// What the factory reset stores for the row (resetText, a screen-size
// default resolved); only for rows whose resetText is set.
std::string ResetTextOf(const SettingDef& row);

// The range a value's run copy is clamped to: its row's clamp, or no bounds
// (the Long range) when the group has no clamped row of that name.
struct RunRange {
  int32_t lo = INT32_MIN;
  int32_t hi = INT32_MAX;
};
RunRange RunRangeOf(const SettingGroup& group, const char* name);
// ClampLong of value to that range.
int32_t ClampToRunRange(const SettingGroup& group, const char* name, int32_t value);

// [General]: AnimationType, the marker that settings were saved. Read with
// kAnimationTypeNeverSaved by the dialog's start-up and the first-run
// set-up; the template apply copies it with the default "0".
extern const SettingGroup kGeneralGroup;
constexpr int32_t kAnimationTypeNeverSaved = -1;

// [Advanced]: the 24 template values in template order, then Adv_CycleStyle
// (moved only by the factory reset; not in templates).
extern const SettingGroup kAdvancedGroup;
constexpr std::size_t kAdvancedTemplateCount = 24;

// The 20 [Advanced] values the factory reset stores, in its order.
extern const char* const kAdvancedResetOrder[20];

// [DirectX]: the eight values of the display group in template order. The
// factory reset stores the render size and the filter index.
extern const SettingGroup kDirectXGroup;

// [GenColor]: the nine hue-cone values.
extern const SettingGroup kGenColorGroup;

// [Zavad]: the 34 effect values, OrbTotal to BlendMul.
extern const SettingGroup kZavadGroup;

// [Admin] of a template file: Product, Version, Copyright.
extern const char* const kAdminSection;
extern const char* const kAdminProduct;    // "QORV Zavad"
extern const char* const kAdminCopyright;  // the one-line rights notice
// "4.2." + the application's revision in decimal.
std::string AdminVersionText(int32_t revision);

// [CycleProps] is the twelve slots of the cycle-range table
// (factory_tables.h), moved by TransferCycleRanges (cycle_transfer.h).
extern const char* const kCyclePropsSection;

}  // namespace qz
