#include "runtime/render_surface.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/screen_metrics.h"
#include "base/vb.h"
#include "runtime/display_modes.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/hue_wheel.h"
#include "runtime/on_screen_message.h"
#include "settings/catalogue.h"
#include "settings/helpers.h"
#include "settings/registry.h"

namespace qz {

float FocalLength = 1.0f;
FrameBitmapHeader FrameBitmapInfo;
RenderTarget* RenderTargetBox = nullptr;

namespace {

constexpr const char* kAdvanced = "Advanced";
constexpr int32_t kMinFrameWidth = 16;
constexpr int32_t kMinFrameHeight = 12;
constexpr std::size_t kMaxMessageLength = 100;

// The catalogue row of an [Advanced] value (every value read here has one).
const SettingDef& AdvancedRow(const char* name) {
  static const SettingDef kNone{};
  const SettingDef* d = kAdvancedGroup.Find(name);
  return d ? *d : kNone;
}

int32_t ReadAdvancedLong(const char* name) {
  return GetZavadLong(kAdvanced, name, vb::CLngOr(vb::Val(AdvancedRow(name).defaultText), 0));
}
float ReadAdvancedSingle(const char* name) { return GetZavadSingle(kAdvanced, name, AdvancedRow(name).defaultText); }
std::string ReadAdvancedText(const char* name) { return GetZavadString(kAdvanced, name, AdvancedRow(name).defaultText); }
int32_t ClampAdvanced(const char* name, int32_t v) { return ClampToRunRange(kAdvancedGroup, name, v); }

// VB's Trim: blanks only.
std::string TrimBlanks(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The trail value of the settings dialog, for a box on that dialog or on
// the video dialog; the run copy's trail (before and after the run's clamp)
// is that value.
void LoadDialogTrail(const RenderTarget& target) {
  std::string text;
  if (!target.TrailFieldText(text)) return;
  int32_t v;
  if (!vb::CLng(vb::Val(text), v)) return;
  EffectUser.BlendMul = EffectRun.BlendMul = ClampLong(v, 0, 100);
}

// The run-time values of section "Advanced", read in their order and
// clamped.
void LoadRunSettings() {
  FocalLength = ReadAdvancedSingle("FocalLength");
  FrameDelayMs = ReadAdvancedLong("Adv_TimeDelay");
  if (ReadAdvancedLong("Adv_ZaviCycle") == 0) {
    PerfMult = 1.0f;
    EffectFPC = 0;
  } else {
    PerfMult = ReadAdvancedSingle("Adv_PerfMult");
    EffectFPC = ReadAdvancedLong("Adv_EffectFPC");
    // A stored 0 or a negative value stays as it is.
    if (EffectFPC > 0) EffectFPC = ClampAdvanced("Adv_EffectFPC", EffectFPC);
  }
  FontName = ReadAdvancedText("Adv_FontName");
  FontSize = ReadAdvancedLong("Adv_FontSize");
  FontHueV = ReadAdvancedLong("Adv_FontHueV");
  LockMessage = ReadAdvancedText("LockMessage");
  FontTOff = ReadAdvancedLong("Adv_FontTOff");
  FontHInc = ReadAdvancedLong("Adv_FontHInc");
  CMinutes = ReadAdvancedLong("Adv_CMinutes");
  TimeText = ReadAdvancedText("Adv_TimeText");
  ZeroText = ReadAdvancedText("Adv_ZeroText");

  LoadHueWheelSettings();
  BuildHuePalette(true, true);

  const SettingDef& focal = AdvancedRow("FocalLength");
  FocalLength = ClampSingle(FocalLength, static_cast<float>(focal.clampLow), static_cast<float>(focal.clampHigh));
  if (FontName.empty()) FontName = AdvancedRow("Adv_FontName").defaultText;
  FontSize = ClampAdvanced("Adv_FontSize", FontSize);
  FontHueV = ClampAdvanced("Adv_FontHueV", FontHueV);
  LockMessage = TrimBlanks(LockMessage).substr(0, kMaxMessageLength);
}

// The stored render size of the full-screen run when DisplayModes offers
// exactly that pair (searched from the first entry), else the screen's size.
void StoredFullScreenSize(int32_t& w, int32_t& h) {
  w = GetZavadLong("DirectX", "DX_WinWidth", ScreenWidthPx);
  h = GetZavadLong("DirectX", "DX_WinHeight", ScreenHeightPx);
  const bool offered = std::any_of(DisplayModes.begin(), DisplayModes.end(),
                                   [&](const DisplayMode& m) { return m.Width == w && m.Height == h; });
  if (!offered) {
    w = ScreenWidthPx;
    h = ScreenHeightPx;
  }
}

// The box's inner size in pixels as a whole number; false (size kept) when
// it cannot be had.
bool BoxPixels(float v, int32_t& out) { return vb::CLng(static_cast<double>(v), out); }

}  // namespace

FrameGeometry ComputeFrameGeometry(int32_t width, int32_t height, float focalLength, float scale) {
  FrameGeometry g;
  const int64_t w = std::max<int64_t>(width, kMinFrameWidth);
  // Rounded up to a multiple of 4 (a width near the Long limit stays below it).
  g.FrameWidth = static_cast<int32_t>(std::min<int64_t>((w + 3) / 4 * 4, INT32_MAX - 3));
  g.FrameHeight = std::max(height, kMinFrameHeight);
  g.PlotMaxX = g.FrameWidth - 1;
  g.PlotMaxY = g.FrameHeight - 2;
  g.CenterX = vb::CLngOr(g.FrameWidth * 0.5, 0);
  g.CenterY = vb::CLngOr(g.FrameHeight * 0.5, 0);
  g.ProjScale = static_cast<float>((static_cast<double>(g.CenterX) + g.CenterY) * 0.5 *
                                   static_cast<double>(focalLength) * static_cast<double>(scale));
  return g;
}

void FullScreenFrameSize(int32_t& width, int32_t& height) {
  int32_t w, h;
  StoredFullScreenSize(w, h);
  const FrameGeometry g = ComputeFrameGeometry(w, h, 1.0f, 1.0f);
  width = g.FrameWidth;
  height = g.FrameHeight;
}

FrameBitmapHeader MakeFrameBitmapInfo(int32_t width, int32_t height) {
  FrameBitmapHeader h;
  h.biSize = sizeof(FrameBitmapHeader);
  h.biWidth = width;
  h.biHeight = -height;
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = 0;
  h.biSizeImage = static_cast<uint32_t>((32u * static_cast<uint32_t>(width) + 31u) / 32u * 4u) *
                  static_cast<uint32_t>(height);
  return h;
}

void InitRenderSurface(RenderTarget& target, bool resetView, float scale) {
  LoadDialogTrail(target);
  LoadRunSettings();
  if (resetView) {
    FocalLength = 1.0f;
    FrameDelayMs = 20;
  }

  int32_t w = FrameWidth, h = FrameHeight;
  if (RunMode == 1) {
    StoredFullScreenSize(w, h);
    target.SetWidth(static_cast<float>(w));
    target.SetHeight(static_cast<float>(h));
  } else if (RunMode == 0 || RunMode == 2) {
    int32_t bw, bh;
    if (BoxPixels(target.ScaleWidth(), bw)) w = bw;
    if (BoxPixels(target.ScaleHeight(), bh)) h = bh;
  }

  const FrameGeometry g = ComputeFrameGeometry(w, h, FocalLength, scale);
  FrameWidth = g.FrameWidth;
  FrameHeight = g.FrameHeight;
  PlotMaxX = g.PlotMaxX;
  PlotMaxY = g.PlotMaxY;
  CenterX = g.CenterX;
  CenterY = g.CenterY;
  ProjScale = g.ProjScale;

  // The box grows until its inner width holds the rounded frame width.
  const float inner = target.ScaleWidth();
  if (inner < static_cast<float>(FrameWidth)) {
    const float grow = static_cast<float>(FrameWidth) - inner;
    const bool pixels = inner * static_cast<float>(TwipsPerPixelX) > target.Width();
    target.SetWidth(target.Width() + (pixels ? grow : grow * static_cast<float>(TwipsPerPixelX)));
  }

  // The header and the buffers describe what they hold: FrameWidth pixels
  // per row, whatever width the box could be given.
  FrameBitmapInfo = MakeFrameBitmapInfo(FrameWidth, FrameHeight);
  target.Clear();
  RenderTargetBox = &target;

  const std::size_t pixels = static_cast<std::size_t>(FrameWidth) * static_cast<std::size_t>(FrameHeight) + 1;
  GlowBuffer.assign(pixels, 0);
  OutputBuffer.assign(pixels, 0);
}

}  // namespace qz
