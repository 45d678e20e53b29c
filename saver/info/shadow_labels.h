// The information windows show every text as a pair of transparent labels:
// a coloured front over a darker shadow copy one pixel right and below
// (titles two right). (Windows only.)
#pragma once

#include <cstdint>

#include "forms/forms.h"

namespace qz::info {

// Colours, 0x00BBGGRR.
constexpr int32_t kTitleFront = 0xB0FF60;       // titles
constexpr int32_t kTitleShadow = 0x40C020;
constexpr int32_t kSmallPrintFront = 0xFFE080;  // small print
constexpr int32_t kSmallPrintShadow = 0xC0B020;

// Colours the pair, brings the front to the top and places the shadow dx
// pixels right of and 1 pixel below the front, at the front's size.
void PlaceShadowPair(forms::Label& front, forms::Label& shadow, int32_t frontColour, int32_t shadowColour, int dx);

}  // namespace qz::info
