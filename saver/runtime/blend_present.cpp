#include "runtime/blend_present.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "base/screen_metrics.h"
#include "runtime/colour_filters.h"
#include "runtime/desktop_capture.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/hue_wheel.h"
#include "runtime/keldra_binding.h"
#include "runtime/on_screen_message.h"
#include "runtime/perf_stats.h"
#include "runtime/render_surface.h"
#include "runtime/video_frame.h"

namespace qz {

FrameSurface* SaverSurface = nullptr;
int32_t DesktopFadeFrame = 0;

namespace pacing {
int32_t TickCount();  // the system's tick count (frame_pacing)
}  // namespace pacing

namespace {

TickClock g_clock = nullptr;

// Whether the frame buffers hold FrameHeight rows of FramePitch pixels, so
// that no library loop can reach past them.
bool FrameBuffersHold() {
  if (FrameWidth <= 0 || FrameHeight <= 0 || FramePitch < FrameWidth) return false;
  const int64_t pixels = static_cast<int64_t>(FramePitch) * FrameHeight;
  return static_cast<int64_t>(GlowBuffer.size()) >= pixels && static_cast<int64_t>(OutputBuffer.size()) >= pixels;
}

// Darkens the desktop copy to intensity when it changed since the last
// frame (only while the opening fade runs). False when the library failed.
bool DarkenDesktopCopy(int32_t intensity) {
  MessageOverlayState& s = MessageOverlay;
  if (intensity == s.LastDeskIntensity) return true;
  s.LastDeskIntensity = intensity;
  std::copy_n(DesktopOriginal24.begin(), DesktopByteCount, DesktopCopy24.begin());
  return lib::MultDesktopIntensity(DesktopCopy24.data(), DesktopByteCount, intensity);
}

// The message of a full-screen frame: none on the first frame of the
// process; then the points are refreshed and plotted in the drifting hue.
bool PlotOnScreenMessage() {
  MessageOverlayState& s = MessageOverlay;
  if (s.OverlayCounter == 0) {
    s.OverlayCounter = 1;
    return true;
  }
  UpdateOnScreenMessage();
  if (MessagePointCount <= 0) return true;
  s.PlotHue = NextMessageHue(s.PlotHue.value_or(FontHueV), FontHInc);
  return PlotMessagePoints(ColorForDepth(HueColorFromDegrees(MessageHueDegrees(*s.PlotHue))));
}

// The full-screen present: the primary screen shows the finished picture,
// the other monitors (in "Display on Each Monitor") the glow frame.
bool PresentFullScreen(const int32_t* source) {
  if (SaverSurface == nullptr) return false;
  SaverSurface->StretchFrame(0, 0, ScreenWidthPx, ScreenHeightPx, FrameWidth, FrameHeight, source, FrameBitmapInfo);
  if (SecondaryMonitorCount <= 0 || MultiMonitorMode != 0) return true;
  for (int32_t i = 0; i < SecondaryMonitorCount; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    if (at >= MonLeft.size() || at >= MonTop.size() || at >= MonWidth.size() || at >= MonHeight.size()) return false;
    SaverSurface->StretchFrame(MonLeft[at], MonTop[at], MonWidth[at], MonHeight[at], FrameWidth, FrameHeight,
                               GlowBuffer.data(), FrameBitmapInfo);
  }
  return true;
}

}  // namespace

void SetPresentClock(TickClock clock) { g_clock = clock; }

int32_t PresentTickCount() { return g_clock ? g_clock() : pacing::TickCount(); }

int32_t BlurFactor(int32_t blurBase) { return (blurBase == -1 ? EffectRun.BlendMul : blurBase) + 720; }

int32_t FrameDesktopIntensity(int32_t deskIntensity) {
  if (RunMode != 1 || !(DesktopPercent > 0 || DesktopFrames > 0)) return 0;
  if (deskIntensity >= 0) return deskIntensity;
  return DesktopIntensityStep(DesktopPercent, DesktopFrames, DesktopFadeFrame);
}

void WriteErrorLog(const std::string& /*moduleName*/, const std::string& /*message*/) {}

void BlendBlitNonDX(int32_t blurBase, int32_t deskIntensity) {
  const bool fullScreen = RunMode == 1;
  int32_t mark = PerfPresentStarted();

  const auto dropFrame = [] { WriteErrorLog("DirectX", "BlendBlitNonDX"); };
  if (!FrameBuffersHold()) return dropFrame();
  const int32_t k = BlurFactor(blurBase);
  const int32_t up = -4 * FramePitch, down = 4 * FramePitch;

  // The desktop shows only when its picture fits this frame (a capture that
  // failed, or one of another size, is left out).
  const int32_t intensity = FrameDesktopIntensity(deskIntensity);
  const bool desktop = fullScreen && intensity > 0 && DesktopMatchesFrame();
  const bool blendOn = DesktopPercent > 0 || DesktopFrames > 0;
  if (fullScreen && blendOn && DesktopMatchesFrame() && !DarkenDesktopCopy(intensity)) return dropFrame();

  bool blended;
  if (desktop) {
    const uint8_t* topRow = DesktopCopy24.data() + static_cast<std::size_t>(FrameHeight - 1) * FrameWidth * 3;
    blended = lib::BlendPixelDeskRGB32Mask(GlowBuffer.data(), topRow, OutputBuffer.data(), FrameWidth, FrameHeight,
                                           k, 255 - intensity, up, down, FilterMode, FilterMask);
  } else if (FilterMode == 0) {
    blended = lib::BlendPixelRGB32(GlowBuffer.data(), FrameWidth, FrameHeight, k, up, down);
  } else {
    blended = lib::BlendPixel32Filter(GlowBuffer.data(), OutputBuffer.data(), FrameWidth, FrameHeight, k, up, down,
                                      FilterMode, FilterMask);
  }
  if (!blended) return dropFrame();
  if (fullScreen && !PlotOnScreenMessage()) return dropFrame();

  mark = PerfBlendEnded(mark);

  if (fullScreen) {
    const bool output = FilterMode != 0 || desktop;
    if (!PresentFullScreen(output ? OutputBuffer.data() : GlowBuffer.data())) return dropFrame();
  } else {
    if (RenderTargetBox == nullptr) return dropFrame();
    const int32_t* source = FilterMode != 0 ? OutputBuffer.data() : GlowBuffer.data();
    RenderTargetBox->StretchFrame(0, 0, FrameWidth, FrameHeight, FrameWidth, FrameHeight, source, FrameBitmapInfo);
  }
  if (!CaptureVideoFrame()) return dropFrame();
  UpdatePerfStats(mark);
}

void zDX8_BlendBlit_Surface(int32_t blurBase, int32_t deskIntensity) {
  try {
    BlendBlitNonDX(blurBase, deskIntensity);
  } catch (const std::exception& e) {
    WriteErrorLog("DirectX", std::string("zDX8_BlendBlit_Surface: Line - ") + e.what());
  } catch (...) {
    WriteErrorLog("DirectX", "zDX8_BlendBlit_Surface: Line - ");
  }
}

}  // namespace qz
