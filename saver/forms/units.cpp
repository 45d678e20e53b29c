#include "forms/units.h"

#include <algorithm>
#include <cmath>

#include "base/vb.h"

namespace qz::forms {

int32_t TwipsPerPixelForDpi(int32_t dpi) {
  if (dpi <= 0) dpi = 96;
  return std::max<int32_t>(1, vb::CLngOr(1440.0 / dpi, 1));
}

int32_t SizeToPixelsUp(double twips, int32_t twipsPerPixel) {
  if (!std::isfinite(twips) || twips <= 0 || twipsPerPixel <= 0) return 0;
  // A size that is already whole pixels stays as it is, whatever the float
  // error of the caller's arithmetic (a thousandth of a twip).
  const double px = std::ceil(twips / twipsPerPixel - 1e-3 / twipsPerPixel);
  return px >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(px);
}

}  // namespace qz::forms
