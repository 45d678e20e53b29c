/*
 * Holds the 16 filter presets and makes one of them current in FilterMode and FilterMask.
 * SetFilterEffect first copies the preset's mode and mask. It then may show that mask in the
 * dialog's boxes, or replace it from those boxes or from the registry. Only the registry source
 * also loads DesktopPercent and DesktopFrames.
 */
#include "runtime/colour_filters.h"

#include <string>

#include "base/vb.h"
#include "settings/helpers.h"
#include "settings/registry.h"

namespace qz {

int32_t FilterMode = 0;
int32_t FilterMask = 0;
int32_t DesktopPercent = 0;
int32_t DesktopFrames = 0;

const FilterPreset kFilterPresets[kFilterPresetCount] = {
    {"Normal (Default)", 0, 0x000000},
    {"Fire Red", 1, 0xFF0000},
    {"Alien Green", 1, 0x00FF00},
    {"Pure Blue", 1, 0x0000FF},
    {"Red & Green", 1, 0xFFFF00},
    {"Green & Blue", 1, 0x00FFFF},
    {"Contours / Few Shades", 1, 0xE0E0E0},
    {"Contours / Many Shades", 1, 0xF0F0F0},
    {"Film Negative", 2, 0xFFFFFF},
    {"Reverse All Red", 2, 0xFF0000},
    {"Reverse All Blue", 2, 0x0000FF},
    {"Reverse Dark Blue", 2, 0x00001F},
    {"Reverse Zavad Blue", 2, 0x0F0F0F},
    {"Reverse Bright Colors", 2, 0xF0F0F0},
    {"High Contrast Shells", 2, 0x1F0F07},
    {"Green Sea Paint", 2, 0x0F3F03},
};

// Any index outside 0..15 falls back to the first preset.
const FilterPreset& FilterPresetAt(int32_t index) {
  return (index >= 0 && index < kFilterPresetCount) ? kFilterPresets[index] : kFilterPresets[0];
}

namespace {

constexpr const char* kDirectX = "DirectX";

// Clamps each channel to 0..255 and packs 0x00RRGGBB; r = 300, g = -5, b = 16 give 0xFF0010.
int32_t MaskOf(int32_t r, int32_t g, int32_t b) {
  return ClampLong(r, 0, 255) * 65536 + ClampLong(g, 0, 255) * 256 + ClampLong(b, 0, 255);
}

// The three boxes (red, green, blue) as Val, rounded, halves to even; false
// when a box cannot be read or holds a number no Long can hold.
bool MaskFromFields(const DialogTextFields& fields, int32_t& mask) {
  // All three boxes are read before mask is written, so a failure in any box leaves the caller's
  // mask untouched.
  int32_t c[3];
  for (int i = 0; i < 3; ++i) {
    std::string text;
    if (!fields.GetText(i, text)) return false;
    if (!vb::CLng(vb::Val(text), c[i])) return false;
  }
  mask = MaskOf(c[0], c[1], c[2]);
  return true;
}

void ShowMaskInFields(DialogTextFields& fields, int32_t mask) {
  fields.SetText(0, std::to_string((mask & 0xFF0000) / 65536));
  fields.SetText(1, std::to_string((mask & 0xFF00) / 256));
  fields.SetText(2, std::to_string(mask & 0xFF));
}

}  // namespace

std::string SetFilterEffect(int32_t presetIndex, int16_t maskSource, DialogTextFields* filterRgb) {
  const FilterPreset& preset = FilterPresetAt(presetIndex);
  // The preset is applied before any source, so a failed or absent box leaves the preset's own
  // mask in place.
  FilterMode = preset.mode;
  FilterMask = preset.mask;

  switch (maskSource) {
    case kMaskShowInFields:
      if (filterRgb) ShowMaskInFields(*filterRgb, FilterMask);
      break;
    case kMaskFromFields: {
      int32_t mask;
      if (filterRgb && MaskFromFields(*filterRgb, mask)) FilterMask = mask;
      break;
    }
    case kMaskFromRegistry:
      // Each channel is read with 0 passed as its default and clamped by MaskOf; DesktopPercent
      // and DesktopFrames are stored without clamping here.
      FilterMask = MaskOf(GetZavadLong(kDirectX, "DX_FilterMaskR", 0), GetZavadLong(kDirectX, "DX_FilterMaskG", 0),
                          GetZavadLong(kDirectX, "DX_FilterMaskB", 0));
      DesktopPercent = GetZavadLong(kDirectX, "DX_DesktopPercent", 0);
      DesktopFrames = GetZavadLong(kDirectX, "DX_DesktopFrames", 0);
      break;
    default:
      break;
  }
  return preset.name;
}

}  // namespace qz
