// The unit rules of the toolkit, apart from any window: twips per screen
// pixel, and how a form's size in twips becomes whole pixels.
#pragma once

#include <cstdint>

namespace qz::forms {

// Twips per screen pixel at a resolution in dots per inch: 1440 / dpi rounded
// to the nearest whole number, halves to even (96 gives 15, 120 gives 12,
// 192 gives 8), at least 1. A resolution that cannot be read (0 or less)
// counts as 96.
int32_t TwipsPerPixelForDpi(int32_t dpi);

// The whole pixels that a form's outer or client size in twips takes:
// rounded up, so that a form is never smaller than the size it was given
// and a minimum client size is reached at any twips per pixel. Negative and
// non-finite sizes give 0.
int32_t SizeToPixelsUp(double twips, int32_t twipsPerPixel);

}  // namespace qz::forms
