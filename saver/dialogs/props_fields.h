// The field tables of the settings dialog: the effect property fields
// (txtStars / spnStars / lblStars by index) and the hue fields
// (txtColorProps / lblColorProps by index).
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

struct HueField : FieldSetting {
  int index;            // txtColorProps(index), a value of section "GenColor"
  const char* caption;  // lblColorProps(index)
  int16_t chars;
  int16_t arrow;  // 0: none
  int16_t spin;   // 0: no spin bar
  // A Single value: the box takes a decimal point.
  bool Decimal() const { return setting && setting->storedAs == StoredAs::Single; }
};

// The 29 effect property fields in ascending index order.
const std::vector<StarField>& StarFields();
// The nine hue fields (0..3, 10..14).
const std::vector<HueField>& HueFields();
// The row of an index; nullptr for an index without a box.
const StarField* FindStarField(int index);
const HueField* FindHueField(int index);

}  // namespace qz::dialogs
