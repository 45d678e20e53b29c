// The field tables of the settings dialog: the effect property fields
// (txtStars / spnStars / lblStars by index) and the hue fields
// (txtColorProps / lblColorProps by index).
#pragma once

#include <cstdint>
#include <vector>

namespace qz::dialogs {

struct StarField {
  int index;
  const char* name;     // the stored value in section "Zavad"
  const char* caption;  // lblStars(index)
  int32_t lo, hi;
  int16_t chars;
  int16_t arrow;
  int16_t spin;
  int32_t def;
  bool cyclable;  // caption drawn underlined
};

struct HueField {
  int index;
  const char* name;  // the stored value in section "GenColor"
  const char* caption;
  float lo, hi;
  bool decimal;
  int16_t chars;
  int16_t arrow;  // 0: none
  int16_t spin;   // 0: no spin bar
  float def;
  int presetField;
};

// The 29 effect property fields in ascending index order.
const std::vector<StarField>& StarFields();
// The nine hue fields (0..3, 10..14).
const std::vector<HueField>& HueFields();
// The row of an index; nullptr for an index without a box.
const StarField* FindStarField(int index);
const HueField* FindHueField(int index);

}  // namespace qz::dialogs
