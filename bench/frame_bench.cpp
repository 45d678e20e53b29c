// One whole frame of the full-screen run at 1600 x 1200 and 1920 x 1080 on
// the heaviest built-in theme (the most stars), part by part: the render
// (camera step and the library's star drawing), the blur alone, the blur
// with a colour filter, the blur with the desktop blend, the message plot
// (20,000 points), the copy the present makes; then the whole frame as the
// program runs it (render, hue step, blur + filter + desktop blend,
// message, present into a memory surface). A memcpy of the frame is the
// yardstick, measured in the same run. Every benchmark starts from the same
// freshly prepared scene and measures the same 300 frames of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/screen_metrics.h"
#include "keldra.h"
#include "runtime/blend_present.h"
#include "runtime/colour_filters.h"
#include "runtime/desktop_capture.h"
#include "runtime/display_modes.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/hue_wheel.h"
#include "runtime/on_screen_message.h"
#include "runtime/render_surface.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "support/keldra_linked.h"
#include "support/light_scene.h"

namespace qz {
namespace {

// The built-in theme with the most stars (the most orbs among equals).
int32_t HeaviestTheme() {
  int32_t best = 1;
  std::pair<double, double> most{0, 0};
  for (int32_t t = 1; t <= kThemePresetCount; ++t) {
    const std::string s = GetThemePreset(t);
    const std::pair<double, double> load{std::atof(GetListField(s, 1).c_str()), std::atof(GetListField(s, 0).c_str())};
    if (load > most) most = load, best = t;
  }
  return best;
}

// The memory surface of the full-screen window: the present copies the
// frame into it, as StretchDIBits moves it at least once.
class MemorySurface : public FrameSurface {
 public:
  bool StretchFrame(int32_t, int32_t, int32_t, int32_t, int32_t srcW, int32_t srcH, const int32_t* bits,
                    const FrameBitmapHeader&) override {
    const size_t n = static_cast<size_t>(srcW) * srcH;
    if (screen.size() < n) screen.resize(n);
    std::memcpy(screen.data(), bits, n * 4);
    return true;
  }
  std::vector<int32_t> screen;
};

// A rasterised message that fills the 20,000 points.
bool WideText(const std::string&, const std::string&, int32_t, int32_t, MessageRaster& r) {
  r.width = 1000, r.height = 40;
  r.pixels.assign(static_cast<size_t>(r.width) * r.height, 0x00FFFFFF);
  return true;
}

class NoTarget : public RenderTarget {
 public:
  NoTarget(int32_t w, int32_t h) : w_(static_cast<float>(w)), h_(static_cast<float>(h)) {}
  bool StretchFrame(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const int32_t*,
                    const FrameBitmapHeader&) override {
    return true;
  }
  float ScaleWidth() const override { return w_; }
  float ScaleHeight() const override { return h_; }
  float Width() const override { return w_; }
  bool SetWidth(float w) override { return (w_ = w), true; }
  bool SetHeight(float h) override { return (h_ = h), true; }
  bool Clear() override { return true; }

 private:
  float w_, h_;
};

// The full-screen run of the heaviest theme at one size, set up as a run
// sets it up, with the scene some way into its burst and the stars settled.
struct FullScreenRun {
  test::ScopedLinkedKeldra linked;
  MemorySurface saver;
  std::unique_ptr<NoTarget> box;
  test::LightScene scene;

  FullScreenRun(int32_t w, int32_t h) {
    SetScreenMetrics(15, 15, w * 15, h * 15);
    DisplayModes = DisplayModesForScreen(w, h);
    RunMode = 1;
    box = std::make_unique<NoTarget>(w, h);
    InitRenderSurface(*box, false, 1.0f);
    FramePitch = FrameWidth;
    if (!scene.Prepare(HeaviestTheme(), 0, 0, 40, 3)) std::abort();

    // Colour filter, desktop blend and message on: the heaviest present.
    SetFilterEffect(8, 3);
    DesktopPercent = 50, DesktopFrames = 0;
    std::vector<uint8_t> desk(3 * static_cast<size_t>(FrameWidth) * FrameHeight);
    for (size_t i = 0; i < desk.size(); ++i) desk[i] = static_cast<uint8_t>(i * 7);
    StoreDesktopPicture(std::move(desk));
    SaverSurface = &saver;
    SetMessageRasteriser(&WideText);
    LockMessage = "QORV Zavad";
    MessageOverlay.OverlayCounter = 1;
    RenderMessagePixels(LockMessage, FontName, FontSize, 0xFFFFFF);

    for (int f = 0; f < 60; ++f) Frame();  // first frames and the settling of the lives
  }
  ~FullScreenRun() {
    SaverSurface = nullptr;
    SetMessageRasteriser(nullptr);
    RunMode = 0;
  }
  void Frame() {
    scene.Render();
    scene.HueStep();
    zDX8_BlendBlit_Surface(-1, -1);
  }
};

// A fresh run for every benchmark, so that each measures the same frames
// of the scene (the cost of the render follows the scene's course).
std::unique_ptr<FullScreenRun> g_run;
FullScreenRun& RunAt(int32_t w, int32_t h) {
  g_run.reset();
  g_run = std::make_unique<FullScreenRun>(w, h);
  return *g_run;
}

void Finish(benchmark::State& state) {
  state.counters["Mpixel"] = static_cast<double>(FrameWidth) * FrameHeight / 1e6;
}

int32_t W(const benchmark::State& s) { return static_cast<int32_t>(s.range(0)); }
int32_t H(const benchmark::State& s) { return static_cast<int32_t>(s.range(1)); }

void BM_Memcpy(benchmark::State& state) {
  RunAt(W(state), H(state));
  std::vector<int32_t> to(GlowBuffer.size());
  for (auto _ : state) {
    std::memcpy(to.data(), GlowBuffer.data(), GlowBuffer.size() * 4);
    benchmark::ClobberMemory();
  }
  Finish(state);
}

void BM_Render(benchmark::State& state) {
  FullScreenRun& run = RunAt(W(state), H(state));
  for (auto _ : state) {
    run.scene.Render();
    benchmark::ClobberMemory();
  }
  state.counters["stars"] = EffectRun.StarCount;
  state.counters["theme"] = HeaviestTheme();
  Finish(state);
}

void BM_HueStep(benchmark::State& state) {
  FullScreenRun& run = RunAt(W(state), H(state));
  for (auto _ : state) run.scene.HueStep();
  Finish(state);
}

void BM_Blur(benchmark::State& state) {
  RunAt(W(state), H(state));
  for (auto _ : state) {
    ::BlendPixelRGB32(GlowBuffer.data(), FrameWidth, FrameHeight, BlurFactor(-1), -4 * FramePitch, 4 * FramePitch);
    benchmark::ClobberMemory();
  }
  Finish(state);
}

void BM_BlurFilter(benchmark::State& state) {
  RunAt(W(state), H(state));
  for (auto _ : state) {
    ::BlendPixel32Filter(GlowBuffer.data(), OutputBuffer.data(), FrameWidth, FrameHeight, BlurFactor(-1),
                         -4 * FramePitch, 4 * FramePitch, FilterMode, FilterMask);
    benchmark::ClobberMemory();
  }
  Finish(state);
}

void BM_BlurDesktopBlend(benchmark::State& state) {
  RunAt(W(state), H(state));
  const uint8_t* top = DesktopCopy24.data() + 3 * static_cast<size_t>(FrameWidth) * (FrameHeight - 1);
  for (auto _ : state) {
    ::BlendPixelDeskRGB32Mask(GlowBuffer.data(), top, OutputBuffer.data(), FrameWidth, FrameHeight, BlurFactor(-1),
                              127, -4 * FramePitch, 4 * FramePitch, FilterMode, FilterMask);
    benchmark::ClobberMemory();
  }
  Finish(state);
}

void BM_Message(benchmark::State& state) {
  RunAt(W(state), H(state));
  for (auto _ : state) {
    UpdateOnScreenMessage();
    PlotMessagePoints(0x00FF8040);
    benchmark::ClobberMemory();
  }
  state.counters["points"] = MessagePointCount;
  Finish(state);
}

void BM_PresentCopy(benchmark::State& state) {
  FullScreenRun& run = RunAt(W(state), H(state));
  for (auto _ : state) {
    run.saver.StretchFrame(0, 0, ScreenWidthPx, ScreenHeightPx, FrameWidth, FrameHeight, OutputBuffer.data(),
                           FrameBitmapInfo);
    benchmark::ClobberMemory();
  }
  Finish(state);
}

// The present step as the program runs it: blur, filter and desktop blend
// in one pass, message, the present's copy.
void BM_BlendAndPresent(benchmark::State& state) {
  RunAt(W(state), H(state));
  for (auto _ : state) {
    zDX8_BlendBlit_Surface(-1, -1);
    benchmark::ClobberMemory();
  }
  Finish(state);
}

void BM_WholeFrame(benchmark::State& state) {
  FullScreenRun& run = RunAt(W(state), H(state));
  for (auto _ : state) {
    run.Frame();
    benchmark::ClobberMemory();
  }
  Finish(state);
}

// Frames 60 to 360 of the scene, the same for every part.
#define FRAME_SIZES ->Args({1600, 1200})->Args({1920, 1080})->Iterations(300)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Memcpy) FRAME_SIZES;
BENCHMARK(BM_Render) FRAME_SIZES;
BENCHMARK(BM_HueStep) FRAME_SIZES;
BENCHMARK(BM_Blur) FRAME_SIZES;
BENCHMARK(BM_BlurFilter) FRAME_SIZES;
BENCHMARK(BM_BlurDesktopBlend) FRAME_SIZES;
BENCHMARK(BM_Message) FRAME_SIZES;
BENCHMARK(BM_PresentCopy) FRAME_SIZES;
BENCHMARK(BM_BlendAndPresent) FRAME_SIZES;
BENCHMARK(BM_WholeFrame) FRAME_SIZES;

}  // namespace
}  // namespace qz
