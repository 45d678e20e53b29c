// The on-screen message of the full-screen run: a line of text (optionally
// with a minutes countdown) rasterised with a system font whenever it
// changes; every lit pixel becomes a message point, and every frame the
// points are plotted into GlowBuffer in a slowly drifting hue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qz {

// Message settings, loaded at every render-surface set-up.
extern std::string LockMessage;  // trimmed, at most 100 characters
extern std::string FontName;     // "Arial" when empty
extern int32_t FontSize;         // points, 10..60
extern int32_t FontTOff;         // rows between the frame's top and the text
extern int32_t FontHueV;         // start hue, degrees 0..359
extern int32_t FontHInc;         // hue step per frame, 0.04-degree units
extern int32_t CMinutes;         // countdown minutes, 0 none
extern std::string TimeText;     // the token the countdown replaces
extern std::string ZeroText;     // the text once the countdown has run out

// The lit pixels of the message: frame column and text row.
constexpr int32_t kMaxMessagePoints = 20000;
extern std::vector<int32_t> MessagePointX, MessagePointY;
extern int32_t MessagePointCount;

// What the message and the present step keep for the whole process.
struct MessageOverlayState {
  int16_t OverlayCounter = 0;          // 1 once the first full-screen frame went without message
  int32_t LastDeskIntensity = 0;       // the intensity the desktop copy was darkened to
  std::optional<double> PlotHue;       // degrees, the plot colour's hue
  std::optional<double> TextHue;       // degrees, the print colour's hue
  std::optional<double> CountdownStart;  // seconds
  double MinutesLeft = 0;
  std::string LastText;
};
extern MessageOverlayState MessageOverlay;

// Whole minutes left of a countdown of cMinutes, secondsPassed after it
// started: Int((cMinutes x 60 + 59 - secondsPassed) / 60).
double CountdownMinutesLeft(int32_t cMinutes, double secondsPassed);

// The text of the message secondsPassed after the countdown started:
// lockMessage as it is without a countdown; with one, "<n> minute(s)"
// put in place of the first timeText in it (or appended after a blank),
// and zeroText once no minute is left.
std::string MessageText(const std::string& lockMessage, int32_t cMinutes, const std::string& timeText,
                        const std::string& zeroText, double secondsPassed);

// A rasterised text: width x height colours (0x00BBGGRR as GetPixel reads
// them, CLR_INVALID 0xFFFFFFFF for a pixel that could not be read), row by
// row from the top.
struct MessageRaster {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
};
// Whether a read pixel is lit: not black, and not the value of a failed read.
bool IsLitMessagePixel(uint32_t colour);
// The message points of a raster whose left edge lies at frame column left:
// every lit pixel in reading order, at most kMaxMessagePoints.
void ScanMessageRaster(const MessageRaster& raster, int32_t left, std::vector<int32_t>& xs,
                       std::vector<int32_t>& ys);

// Prints text with a font (name, points, not bold) in colour (window order)
// on black and reads every pixel back. False when it failed. The platform's
// rasteriser (a font in a memory device context) unless a test installed
// another.
using MessageRasteriser = bool (*)(const std::string& text, const std::string& fontName, int32_t fontSize,
                                   int32_t colour, MessageRaster& raster);
void SetMessageRasteriser(MessageRasteriser rasteriser);  // nullptr: the platform's

// Rasterises text centred on the frame and keeps its lit pixels as the
// message points (count 0 when nothing is lit); a failed rasterising keeps
// the previous points.
void RenderMessagePixels(const std::string& text, const std::string& fontName, int32_t fontSize, int32_t colour);

// One frame's step of a message hue (TextHue, PlotHue): stepUnits x 0.04
// degrees on from hue, kept within one turn as a remainder by 360 with the
// hue's own sign, so that a hue which keeps growing (any Long step) never
// leaves the Long range; its colour, MessageHueDegrees, is the same.
double NextMessageHue(double hue, int32_t stepUnits);
// The colour degrees of a message hue: CLng(hue) Mod 360, the remainder with
// the sign of the hue.
int32_t MessageHueDegrees(double hue);

// Once per full-screen frame from the second on: the text hue drifts, the
// text (with the countdown) is worked out and rasterised again when it
// changed. Nothing outside the full-screen run or without a message. The
// countdown runs on the present step's tick clock.
void UpdateOnScreenMessage();

// Plots the message points into GlowBuffer at row FontTOff + y, column x,
// in colour (frame order): only the points that lie inside the frame.
// False when the library could not be bound.
bool PlotMessagePoints(int32_t colour);

}  // namespace qz
