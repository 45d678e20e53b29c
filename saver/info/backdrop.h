// The decorative background of the About box and the welcome window: a
// radial two-colour gradient of concentric filled circles, framed by a
// five-pixel border whose four edges have four colours. Drawn with the
// target form's own drawing methods and scale (pixels, persistent drawing),
// so the painting survives repaints and the transparent labels lie on it.
//
// The painters take any form-like target with ScaleLeft(), ScaleTop(),
// ScaleWidth(), ScaleHeight(), the members DrawMode, DrawWidth, FillStyle
// and FillColor, and Circle(x, y, radius, colour) and Line(x1, y1, x2, y2,
// colour, box, fill). Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>

#include "base/vb.h"

namespace qz::info {

// The backdrop as every window paints it: from a dark violet at the edge
// towards a steel blue at (60, 48), 40 circles.
constexpr int32_t kBackdropFrom = 0x401020;
constexpr int32_t kBackdropTo = 0xB08040;
constexpr int32_t kBackdropSteps = 40;
constexpr int32_t kBackdropStyle = 7;
constexpr int32_t kBackdropCentreX = 60;
constexpr int32_t kBackdropCentreY = 48;

// The border's edge colours (0x00BBGGRR).
constexpr int32_t kBorderLeft = 0xFFA090;    // RGB(144, 160, 255)
constexpr int32_t kBorderTop = 0xA03CFF;     // RGB(255, 60, 160)
constexpr int32_t kBorderRight = 0xFFA050;   // RGB(80, 160, 255)
constexpr int32_t kBorderBottom = 0xC0C060;  // RGB(96, 192, 192)

// The colour of circle i of `steps`: each channel interpolated in place
// (green as a multiple of 256, blue of 65536) and rounded half to even,
// then masked, so red comes out rounded and green and blue truncated.
int32_t GradientStepColour(int32_t fromColour, int32_t toColour, int32_t i, int32_t steps);

// The distance from the centre to the farthest corner of the scale area.
float GradientReach(double left, double top, double width, double height, int32_t centreX, int32_t centreY);

// Circle i's radius: reach x (steps - i) / steps.
float GradientStepRadius(float reach, int32_t i, int32_t steps);

// Paints the gradient: circle after circle from the farthest corner inwards,
// each filled in its own colour; the target's DrawMode, FillStyle and
// FillColor are put back afterwards (DrawWidth is left alone). style is 7
// in every call. No circle when steps is below 1.
template <class Target>
void PaintGradient(Target& target, int32_t fromColour, int32_t toColour, int32_t steps, int32_t style,
                   int32_t centreX, int32_t centreY) {
  (void)style;  // the concentric-circle gradient is the one style
  const float reach = GradientReach(target.ScaleLeft(), target.ScaleTop(), target.ScaleWidth(),
                                    target.ScaleHeight(), centreX, centreY);
  const auto drawMode = target.DrawMode;
  const auto fillStyle = target.FillStyle;
  const auto fillColor = target.FillColor;
  target.DrawMode = 13;  // copy pen
  target.FillStyle = 0;  // solid
  for (int32_t i = 0; i < steps; ++i) {
    const int32_t colour = GradientStepColour(fromColour, toColour, i, steps);
    target.FillColor = colour;
    target.Circle(static_cast<float>(centreX), static_cast<float>(centreY), GradientStepRadius(reach, i, steps),
                  colour);
  }
  target.DrawMode = drawMode;
  target.FillStyle = fillStyle;
  target.FillColor = fillColor;
}

// Paints the border over the gradient: five rounds of four filled boxes,
// each four pixels thick and one pixel further in, left, top, right, bottom
// in that order (the order decides the corners). Leaves DrawMode 13 and
// DrawWidth 1.
template <class Target>
void PaintFrameBorder(Target& target) {
  const int32_t w = vb::CLngOr(target.ScaleWidth(), 0);
  const int32_t h = vb::CLngOr(target.ScaleHeight(), 0);
  target.DrawMode = 13;
  target.DrawWidth = 1;
  auto box = [&target](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
    target.Line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                colour, true, true);
  };
  for (int32_t i = 0; i <= 4; ++i) {
    box(i - 3, h - i - 1, i, i, kBorderLeft);
    box(i, i - 3, w - i - 1, i, kBorderTop);
    box(w - i - 1, i, w - i + 2, h - i - 1, kBorderRight);
    box(w - i - 1, h - i - 1, i, h - i + 2, kBorderBottom);
  }
}

// Both, as the windows paint their backdrop.
template <class Target>
void PaintBackdrop(Target& target) {
  PaintGradient(target, kBackdropFrom, kBackdropTo, kBackdropSteps, kBackdropStyle, kBackdropCentreX,
                kBackdropCentreY);
  PaintFrameBorder(target);
}

}  // namespace qz::info
