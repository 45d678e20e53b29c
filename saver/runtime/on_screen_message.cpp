#include "runtime/on_screen_message.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/vb.h"
#include "runtime/blend_present.h"
#include "runtime/globals.h"
#include "runtime/hue_wheel.h"
#include "runtime/keldra_binding.h"

namespace qz {

std::string LockMessage;
std::string FontName = "Arial";
int32_t FontSize = 12;
int32_t FontTOff = 2;
int32_t FontHueV = 180;
int32_t FontHInc = 10;
int32_t CMinutes = 0;
std::string TimeText;
std::string ZeroText;

std::vector<int32_t> MessagePointX, MessagePointY;
int32_t MessagePointCount = 0;

MessageOverlayState MessageOverlay;

namespace msg {
// The platform's rasteriser (the Windows shell; none in the native build).
bool RasteriseText(const std::string& text, const std::string& fontName, int32_t fontSize, int32_t colour,
                   MessageRaster& raster);
}  // namespace msg

namespace {

MessageRasteriser g_rasteriser = nullptr;

// The message points inside the current frame, as the library plots them:
// columns, and frame rows (FontTOff + text row). Made again whenever the
// points or the frame change.
struct ClippedPoints {
  uint32_t pointsGeneration = 0;
  int32_t width = -1, height = -1, pitch = -1, topOffset = 0;
  std::size_t bufferSize = 0;
  std::vector<int32_t> xs, rows;
};
ClippedPoints g_clipped;
uint32_t g_pointsGeneration = 1;

void ClipPoints() {
  ClippedPoints& c = g_clipped;
  if (c.pointsGeneration == g_pointsGeneration && c.width == FrameWidth && c.height == FrameHeight &&
      c.pitch == FramePitch && c.topOffset == FontTOff && c.bufferSize == GlowBuffer.size())
    return;
  c.pointsGeneration = g_pointsGeneration;
  c.width = FrameWidth, c.height = FrameHeight, c.pitch = FramePitch, c.topOffset = FontTOff;
  c.bufferSize = GlowBuffer.size();
  c.xs.clear();
  c.rows.clear();
  for (int32_t i = 0; i < MessagePointCount; ++i) {
    const int64_t x = MessagePointX[i];
    const int64_t row = static_cast<int64_t>(FontTOff) + MessagePointY[i];
    if (x < 0 || x >= FrameWidth || row < 0 || row >= FrameHeight) continue;
    const int64_t at = row * FramePitch + x;
    if (at < 0 || at >= static_cast<int64_t>(GlowBuffer.size())) continue;
    c.xs.push_back(static_cast<int32_t>(x));
    c.rows.push_back(static_cast<int32_t>(row));
  }
}

}  // namespace

void SetMessageRasteriser(MessageRasteriser rasteriser) { g_rasteriser = rasteriser; }

double CountdownMinutesLeft(int32_t cMinutes, double secondsPassed) {
  return vb::Int((cMinutes * 60.0 + 59 - secondsPassed) / 60);
}

std::string MessageText(const std::string& lockMessage, int32_t cMinutes, const std::string& timeText,
                        const std::string& zeroText, double secondsPassed) {
  if (cMinutes == 0) return lockMessage;
  const double left = CountdownMinutesLeft(cMinutes, secondsPassed);
  if (!(left > 0)) return zeroText;
  std::string countdown = std::to_string(static_cast<int64_t>(left)) + " minute";
  if (left >= 2) countdown += "s";
  const bool token = timeText.find_first_not_of(' ') != std::string::npos;
  const std::size_t at = token ? lockMessage.find(timeText) : std::string::npos;
  if (at == std::string::npos) return lockMessage + " " + countdown;
  return lockMessage.substr(0, at) + countdown + lockMessage.substr(at + timeText.size());
}

bool IsLitMessagePixel(uint32_t colour) {
  // A failed read gives CLR_INVALID (0xFFFFFFFF): not a lit pixel.
  constexpr uint32_t kInvalidColour = 0xFFFFFFFFu;
  return colour != kInvalidColour && colour > 0;
}

void ScanMessageRaster(const MessageRaster& raster, int32_t left, std::vector<int32_t>& xs,
                       std::vector<int32_t>& ys) {
  xs.clear();
  ys.clear();
  const std::size_t have = raster.pixels.size();
  for (int32_t y = 0; y < raster.height; ++y) {
    for (int32_t x = 0; x < raster.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width) + x;
      if (at >= have || !IsLitMessagePixel(raster.pixels[at])) continue;
      xs.push_back(x + left);
      ys.push_back(y);
      if (static_cast<int32_t>(xs.size()) >= kMaxMessagePoints) return;
    }
  }
}

void RenderMessagePixels(const std::string& text, const std::string& fontName, int32_t fontSize, int32_t colour) {
  MessageRaster raster;
  const bool done = g_rasteriser ? g_rasteriser(text, fontName, fontSize, colour, raster)
                                 : msg::RasteriseText(text, fontName, fontSize, colour, raster);
  if (!done) return;
  // Centred on the frame (halves to even); a text wider than the frame
  // starts left of it, and the plot leaves out what lies outside.
  const int32_t left = vb::CLngOr((static_cast<double>(FrameWidth) - raster.width) * 0.5, 0);
  ScanMessageRaster(raster, left, MessagePointX, MessagePointY);
  MessagePointCount = static_cast<int32_t>(MessagePointX.size());
  ++g_pointsGeneration;
}

double NextMessageHue(double hue, int32_t stepUnits) {
  // The remainder is exact and keeps the sign, and a whole number of turns
  // is an even whole number: CLng (halves to even) and Mod give the same
  // degrees as for the unbounded hue.
  return std::fmod(hue + stepUnits * 0.04, 360.0);
}

int32_t MessageHueDegrees(double hue) {
  // A hue kept within one turn always converts.
  return vb::CLngOr(hue, 0) % 360;
}

void UpdateOnScreenMessage() {
  if (RunMode != 1 || LockMessage.empty()) return;
  MessageOverlayState& s = MessageOverlay;
  s.TextHue = NextMessageHue(s.TextHue.value_or(FontHueV), FontHInc);

  std::string text = LockMessage;
  if (CMinutes != 0) {
    const double now = PresentTickCount() * 0.001;
    if (!s.CountdownStart) s.CountdownStart = now;
    const double passed = std::fabs(now - *s.CountdownStart);
    s.MinutesLeft = CountdownMinutesLeft(CMinutes, passed);
    text = MessageText(LockMessage, CMinutes, TimeText, ZeroText, passed);
  }
  if (text == s.LastText) return;
  s.LastText = text;
  RenderMessagePixels(text, FontName, FontSize, HueColorFromDegrees(MessageHueDegrees(*s.TextHue)));
}

bool PlotMessagePoints(int32_t colour) {
  ClipPoints();
  const int32_t count = static_cast<int32_t>(g_clipped.xs.size());
  if (count == 0) return lib::PlotMessage.Get() != nullptr;
  return lib::PlotMessage(GlowBuffer.data(), FramePitch, count, colour, g_clipped.xs.data(), g_clipped.rows.data());
}

#ifndef _WIN32
namespace msg {
// The native build has no fonts: nothing is rasterised.
bool RasteriseText(const std::string&, const std::string&, int32_t, int32_t, MessageRaster&) { return false; }
}  // namespace msg
#endif

}  // namespace qz
