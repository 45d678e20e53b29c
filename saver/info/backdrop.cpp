/*
 * Computes the numbers behind the radial backdrop: each circle's colour by interpolating each
 * channel, the distance to the farthest corner of the scale area, and each circle's shrinking
 * radius.
 */
#include "info/backdrop.h"

#include <cmath>

#include "settings/helpers.h"

namespace qz::info {

namespace {
// Round(c1 + (c2 - c1) x i / steps) in double precision, as a 32-bit integer.
int32_t Blend(int32_t c1, int32_t c2, int32_t i, int32_t steps) {
  const double v = c1 + static_cast<double>(c2 - c1) * i / steps;
  return vb::CLngOr(v, 0);
}
}  // namespace

int32_t GradientStepColour(int32_t fromColour, int32_t toColour, int32_t i, int32_t steps) {
  // Zero steps would divide by zero in Blend, so the start colour is returned as it is.
  if (steps == 0) return fromColour & 0xFFFFFF;
  const int32_t red = Blend(fromColour & 0xFF, toColour & 0xFF, i, steps) & 0xFF;
  // Green is blended while still scaled by 256. For example, 0x1000 to 0x2000 at the halfway point
  // gives 0x1800, which is masked and divided down to 0x18.
  const int32_t green = (Blend(fromColour & 0xFF00, toColour & 0xFF00, i, steps) & 0xFF00) / 256;
  const int32_t blue = (Blend(fromColour & 0xFF0000, toColour & 0xFF0000, i, steps) & 0xFF0000) / 65536;
  return red | green << 8 | blue << 16;
}

float GradientReach(double left, double top, double width, double height, int32_t centreX, int32_t centreY) {
  auto distance = [centreX, centreY](double x, double y) {
    const double dx = x - centreX, dy = y - centreY;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
  };
  float reach = distance(left, top);
  reach = MaxSingle(reach, distance(left + width, top));
  reach = MaxSingle(reach, distance(left + width, top + height));
  reach = MaxSingle(reach, distance(left, top + height));
  return reach;
}

float GradientStepRadius(float reach, int32_t i, int32_t steps) {
  // Circle 0 gets the full reach. With reach 400 and 40 steps, circle 30 gets 400 x 10 / 40 = 100.
  return static_cast<float>(static_cast<double>(reach) * (steps - i) / steps);
}

}  // namespace qz::info
