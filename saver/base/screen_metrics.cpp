/*
 * Holds the process-wide screen metrics: SetScreenMetrics stores its four inputs, then derives
 * each pixel size by dividing twips by twips per pixel through vb::CLng.
 */
#include "base/screen_metrics.h"

#include "base/vb.h"

namespace qz {

int32_t TwipsPerPixelX = 15, TwipsPerPixelY = 15;
int32_t ScreenWidthTwips = 0, ScreenHeightTwips = 0;
int32_t ScreenWidthPx = 0, ScreenHeightPx = 0;

void SetScreenMetrics(int32_t twipsPerPixelX, int32_t twipsPerPixelY, int32_t widthTwips, int32_t heightTwips) {
  TwipsPerPixelX = twipsPerPixelX;
  TwipsPerPixelY = twipsPerPixelY;
  ScreenWidthTwips = widthTwips;
  ScreenHeightTwips = heightTwips;
  // E.g. 19200 twips at 15 per pixel gives 1280; a failed CLng leaves the previous pixel size.
  if (TwipsPerPixelX != 0) vb::CLng(static_cast<double>(ScreenWidthTwips) / TwipsPerPixelX, ScreenWidthPx);
  if (TwipsPerPixelY != 0) vb::CLng(static_cast<double>(ScreenHeightTwips) / TwipsPerPixelY, ScreenHeightPx);
}

}  // namespace qz
