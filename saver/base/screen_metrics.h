// The screen metrics every layer reads: twips per pixel and the primary
// screen's size in twips and in pixels. Set once at start-up.
#pragma once

#include <cstdint>

namespace qz {

extern int32_t TwipsPerPixelX, TwipsPerPixelY;
extern int32_t ScreenWidthTwips, ScreenHeightTwips;
extern int32_t ScreenWidthPx, ScreenHeightPx;

// Sets the twips per pixel and the screen in twips, then the screen in
// pixels (twips / twips per pixel, rounded, halves to even). A zero twips
// per pixel leaves that pixel size as it was.
void SetScreenMetrics(int32_t twipsPerPixelX, int32_t twipsPerPixelY, int32_t widthTwips, int32_t heightTwips);

}  // namespace qz
