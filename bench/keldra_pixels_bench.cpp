// Per-frame pixel loops of the effect library at the two common frame sizes,
// with a memcpy of the same frame as the yardstick (compare ns/pixel), and the
// hue-cone table rebuild.
#include <benchmark/benchmark.h>
#include <string.h>

#include <random>
#include <vector>

#include "keldra.h"

namespace {

struct FrameSet {
  int32_t w, h;
  std::vector<int32_t> frame, output;
  std::vector<uint8_t> desktop, video;
  FrameSet(int32_t width, int32_t height)
      : w(width), h(height), frame(static_cast<size_t>(w) * h), output(frame.size()),
        desktop(3 * frame.size()), video(3 * frame.size()) {
    // A fixed seed gives every run and both frame sizes the same starting pixels, so their timings
    // compare like for like.
    std::mt19937 rng(12345);
    // A glow-like frame: mostly dark, some light.
    for (int32_t& p : frame) p = static_cast<int32_t>(rng() & 0x003F3F3F);
    // The desktop gets random bytes, three per pixel. The video buffer stays zero until
    // CopyRGBtoBMP writes to it.
    for (uint8_t& b : desktop) b = static_cast<uint8_t>(rng());
  }
  // The product is widened to 64 bits because Finish multiplies it by the iteration count and 4.
  // At 1920 x 1080 that is 2,073,600 pixels times 4 bytes, about 8.3 MB per iteration, so a few
  // hundred iterations would pass the 32-bit limit.
  int64_t Pixels() const { return static_cast<int64_t>(w) * h; }
};

void Finish(benchmark::State& state, const FrameSet& f) {
  // kIsIterationInvariantRate turns the pixel count into pixels per second, and kInvert flips that
  // into seconds per pixel. For example, a 1,920,000-pixel frame copied in 0.5 ms reads as about
  // 0.26 ns per pixel.
  state.counters["ns/pixel"] = benchmark::Counter(static_cast<double>(f.Pixels()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
  // Only the 4-byte frame pixels are counted, so the byte rates match the memcpy yardstick even
  // for loops that also read desktop bytes.
  state.SetBytesProcessed(state.iterations() * f.Pixels() * 4);
}

// The plain copy sets the floor that the pixel loops are measured against. ClobberMemory stops the
// copy from being optimised away.
void BM_Memcpy(benchmark::State& state) {
  FrameSet f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    memcpy(f.output.data(), f.frame.data(), f.frame.size() * 4);
    benchmark::ClobberMemory();
  }
  Finish(state, f);
}

void BM_BlendPixelRGB32(benchmark::State& state) {
  FrameSet f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    // f.frame is passed as the only buffer, and nothing resets it between iterations. Each
    // iteration therefore starts from whatever the previous one left in it. The two strides are
    // one row of the frame in bytes (4 per pixel), negative and positive.
    BlendPixelRGB32(f.frame.data(), f.w, f.h, 819, -4 * f.w, 4 * f.w);
    benchmark::ClobberMemory();
  }
  Finish(state, f);
}

void BM_BlendPixel32Filter(benchmark::State& state) {
  FrameSet f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    BlendPixel32Filter(f.frame.data(), f.output.data(), f.w, f.h, 819, -4 * f.w, 4 * f.w, 2, 0x00FFFFFF);
    benchmark::ClobberMemory();
  }
  Finish(state, f);
}

void BM_BlendPixelDeskRGB32Mask(benchmark::State& state) {
  FrameSet f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  // Points at the start of the desktop's last row, at 3 bytes per pixel. At 1600 x 1200 that is 3
  // * 1600 * 1199 = 5,755,200 bytes in, leaving 4,800 bytes, exactly one row.
  const uint8_t* top = f.desktop.data() + 3 * static_cast<size_t>(f.w) * (f.h - 1);
  for (auto _ : state) {
    BlendPixelDeskRGB32Mask(f.frame.data(), top, f.output.data(), f.w, f.h, 819, 128, -4 * f.w, 4 * f.w, 0, 0);
    benchmark::ClobberMemory();
  }
  Finish(state, f);
}

void BM_CopyRGBtoBMP(benchmark::State& state) {
  FrameSet f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    CopyRGBtoBMP(f.frame.data(), f.video.data(), f.w, f.w, f.h, 0, 0, 32);
    benchmark::ClobberMemory();
  }
  Finish(state, f);
}

void BM_MultDesktopIntensity(benchmark::State& state) {
  FrameSet f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    // The length passed is the whole desktop, 3 * w * h bytes (6,220,800 at 1920 x 1080). It goes
    // into an int32 parameter.
    MultDesktopIntensity(f.desktop.data(), static_cast<int32_t>(f.desktop.size()), 255);
    benchmark::ClobberMemory();
  }
  Finish(state, f);
}

void BM_PlotMessage(benchmark::State& state) {
  // 20,000 message points, the program's maximum, spread over the frame.
  FrameSet f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  std::vector<int32_t> xs(20000), ys(20000);
  std::mt19937 rng(5);
  for (size_t i = 0; i < xs.size(); ++i) {
    // Taking the remainder keeps every x in [0, w) and every y in [0, h), so all points fall
    // inside the frame.
    xs[i] = static_cast<int32_t>(rng() % f.w);
    ys[i] = static_cast<int32_t>(rng() % f.h);
  }
  for (auto _ : state) {
    PlotMessage(f.frame.data(), f.w, 20000, 0x00FFFFFF, xs.data(), ys.data());
    benchmark::ClobberMemory();
  }
  // This counter is per point rather than per pixel, and Finish is not called, so this run reports
  // no ns/pixel or byte rate.
  state.counters["ns/point"] = benchmark::Counter(20000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void BM_HueConeRebuild(benchmark::State& state) {
  std::vector<int32_t> wheel(1024), cone(65536);
  // Fills the 1024-entry wheel with 24-bit values (masked by 0xFFFFFF) so that neighbouring
  // entries differ.
  for (int32_t h = 0; h < 1024; ++h) wheel[h] = static_cast<int32_t>((h * 0x9E3779B1u) & 0xFFFFFF);
  for (auto _ : state) {
    CalcHueConeBrightness(wheel.data(), cone.data(), 1, 80, 40, 150, 30, 1.0f, 1.0f, 0.0f);
    benchmark::ClobberMemory();
  }
  state.counters["ns/entry"] = benchmark::Counter(65536.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}

// The macro leaves out the leading arrow because each use writes ->FRAME_SIZES, so every benchmark
// below runs once per size.
#define FRAME_SIZES Args({1600, 1200})->Args({1920, 1080})
BENCHMARK(BM_Memcpy)->FRAME_SIZES;
BENCHMARK(BM_BlendPixelRGB32)->FRAME_SIZES;
BENCHMARK(BM_BlendPixel32Filter)->FRAME_SIZES;
BENCHMARK(BM_BlendPixelDeskRGB32Mask)->FRAME_SIZES;
BENCHMARK(BM_CopyRGBtoBMP)->FRAME_SIZES;
BENCHMARK(BM_MultDesktopIntensity)->FRAME_SIZES;
BENCHMARK(BM_PlotMessage)->FRAME_SIZES;
// The rebuild has no frame size, so it is registered without arguments and runs once.
BENCHMARK(BM_HueConeRebuild);

}  // namespace
