// The field tables of the settings dialog: the effect property fields
// (txtStars / spnStars / lblStars by index), the hue fields
// (txtColorProps / lblColorProps by index) and the boxes of the "Saver
// Resolution" frame (txtBlendMult, txtFilterRGB, txtDesktopBlend).
//
// A row holds only what is about the dialog (caption, box width, arrow and
// spin steps, whether the value can be cycled); the value's name, default,
// range and preset field come from its row of the settings catalogue, found
// by the box it is edited in.
#pragma once

#include <cstdint>
#include <vector>

#include "settings/catalogue.h"

namespace qz::dialogs {

// What a numeric field reads from its catalogue row (an empty field when the
// catalogue has no row for the box).
struct FieldSetting {
  const SettingDef* setting = nullptr;

  const char* Name() const { return setting ? setting->name : ""; }
  double Low() const { return setting ? setting->clampLow : 0; }
  double High() const { return setting ? setting->clampHigh : 0; }
  // The catalogue default as a number.
  double Default() const;
  int PresetField() const { return setting ? setting->presetField : -1; }
};

struct StarField : FieldSetting {
  int index;            // txtStars(index), a value of section "Zavad"
  const char* caption;  // lblStars(index)
  int16_t chars;        // the box's maximum text length
  int16_t arrow;        // Up / Down arrow step
  int16_t spin;         // spin-bar small change
  bool cyclable;        // caption drawn underlined
};

// What leaving a hue box redraws.
enum class HueRedraw : uint8_t {
  Cone,   // the hue cone (the cone values)
  Panel,  // the hue cone and the marker lines (the wedge and the start angle)
  None,   // nothing (the periods)
};

struct HueField : FieldSetting {
  int index;            // txtColorProps(index), a value of section "GenColor"
  const char* caption;  // lblColorProps(index)
  int16_t chars;
  int16_t arrow;  // 0: none
  int16_t spin;   // 0: no spin bar
  HueRedraw redraw;
  // A Single value: the box takes a decimal point.
  bool Decimal() const { return setting && setting->storedAs == StoredAs::Single; }
};

// The boxes of the "Saver Resolution" frame: the trail value (section
// "Zavad"), the filter mask and the desktop blend (section "DirectX").
// Whole numbers from 0 up, no spin bar, Up / Down step 1.
struct DisplayField : FieldSetting {
  WorkingCopy control;  // TxtBlendMult, TxtFilterRGB or TxtDesktopBlend
  int index;            // the box of the control array; -1 for txtBlendMult
  int16_t chars;
  int16_t arrow;
};

// The 29 effect property fields in ascending index order.
const std::vector<StarField>& StarFields();
// The nine hue fields (0..3, 10..14).
const std::vector<HueField>& HueFields();
// The six boxes of the "Saver Resolution" frame.
const std::vector<DisplayField>& DisplayFields();
// The row of an index; nullptr for an index without a box.
const StarField* FindStarField(int index);
const HueField* FindHueField(int index);
const DisplayField* FindDisplayField(WorkingCopy control, int index);

}  // namespace qz::dialogs
