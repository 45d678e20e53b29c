// SetBrightDidor at full-screen load: theme 1's scale (750 orbs, 60,000
// stars) and the maximum (999 orbs, 99,990 stars) at 1600 x 1200, measured
// in steady state (the first frames, which respawn every star, run before
// the timing). Reports the time per star per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "keldra.h"

namespace {

// One scene of n orbs and m stars at 1600 x 1200. Each star gets 4 ints and 8 floats, and every
// per-orb array has n entries.
struct BenchScene {
  static constexpr int32_t kWidth = 1600, kHeight = 1200;
  int32_t n, m;
  std::vector<int32_t> frame = std::vector<int32_t>(kWidth * kHeight, 0);
  std::vector<int32_t> hueCone = std::vector<int32_t>(65536);
  std::vector<float> orbX, orbY, orbZ, orbRadius, orbRate;
  std::vector<int32_t> orbPattern, orbColor, orbHue;
  std::vector<float> core = std::vector<float>(4096), halo = std::vector<float>(4096);
  std::vector<int32_t> starInts;
  std::vector<float> starFloats;
  std::vector<float> splineX, splineY, splineZ;
  float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t ctrl = 16, counter = 0, flag = 1;
  float phase = 0.0f;

  BenchScene(int32_t orbs, int32_t stars)
      : n(orbs), m(stars), orbX(n), orbY(n), orbZ(n), orbRadius(n), orbRate(n), orbPattern(n), orbColor(n),
        orbHue(n), starInts(4 * static_cast<size_t>(m)), starFloats(8 * static_cast<size_t>(m)) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int32_t i = 0; i < 65536; ++i) hueCone[i] = ((i & 63) * 4) << 8 | ((i >> 6) & 0xFF) | 0x100000;
    // "Mix All Patterns": plain spheres, spline emitters, line and arc grids.
    const int32_t mix[8] = {0, 0, 0, 32, 32, 32, 4, 9};
    for (int32_t i = 0; i < n; ++i) {
      orbX[i] = static_cast<float>((unit(gen) - 0.5) * 8000);
      orbY[i] = static_cast<float>((unit(gen) - 0.5) * 8000);
      orbZ[i] = static_cast<float>((unit(gen) - 0.5) * 8000);
      orbPattern[i] = mix[static_cast<int32_t>(unit(gen) * 8)];
      // Radii fall with the cube of (n - i) / n, from 400 at i = 0 to just over 0.00025 at i = n -
      // 1. The matching rate at i = 0 is 85 / 440 ≈ 0.193.
      orbRadius[i] = static_cast<float>(400.0 * std::pow((n - i) / double(n), 3.0) + 0.00025);
      orbRate[i] = static_cast<float>(85.0 / (1.1 * orbRadius[i]));
      orbHue[i] = static_cast<int32_t>(unit(gen) * 1024);
      orbColor[i] = 0x405060;
    }
    double x = 0;
    for (int32_t i = 0; i < 4096; ++i) {
      // 1/4096 is a power of two, so the running sum is exact and x reaches exactly 1.0 at the
      // last entry. There 1 - x is zero, and the 1e-12 keeps halo[4095] above zero.
      x += 1.0 / 4096;
      core[i] = static_cast<float>(x * x + 1e-12);
      halo[i] = static_cast<float>(std::pow(1 - x, 1 / 14.0) * 1.5 + 1e-12);
    }
    splineX.resize(ctrl + 3);
    splineY.resize(ctrl + 3);
    splineZ.resize(ctrl + 3);
    for (int32_t i = 0; i < ctrl; ++i) {
      splineX[i] = static_cast<float>(unit(gen) * 2 - 1);
      splineY[i] = static_cast<float>(unit(gen) * 2 - 1);
      splineZ[i] = static_cast<float>(unit(gen) * 2 - 1);
    }
    // Appends copies of the first three control points after the 16 random ones, giving ctrl + 3
    // entries in all.
    for (int32_t i = 0; i < 3; ++i) {
      splineX[ctrl + i] = splineX[i];
      splineY[ctrl + i] = splineY[i];
      splineZ[ctrl + i] = splineZ[i];
    }
    // Runs after the tables are built and before the first Frame call.
    InitRandomArray();
  }

  void Frame() {
    SetBrightDidor(800, 600, kWidth - 1, kWidth, kHeight - 2, frame.data(), hueCone.data(), n, orbX.data(),
                   orbY.data(), orbZ.data(), orbRadius.data(), orbPattern.data(), orbColor.data(), orbHue.data(),
                   orbRate.data(), core.data(), halo.data(), m, starInts.data(), starFloats.data(), 700.0f, 0.3f,
                   0.0075f, -0.002f, 983, 0.1f, 85.0f, 0.0f, 0.0f, -1500.0f, matrix, ctrl, 12, 0.88f, phase, 0,
                   &counter, splineX.data(), splineY.data(), splineZ.data(), &flag);
    phase += 0.001f;
    // phase advances 0.001 per frame and wraps, so it stays in [0, 1).
    if (phase >= 1.0f) phase -= 1.0f;
  }
};

void BM_SetBrightDidor(benchmark::State& state) {
  BenchScene scene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (int32_t i = 0; i < 60; ++i) scene.Frame();  // first frame and the settling of the lives
  for (auto _ : state) {
    scene.Frame();
    benchmark::ClobberMemory();
  }
  // Reports the time per star per frame: iterations × m divided by the elapsed time, then
  // inverted.
  state.counters["per_star"] = benchmark::Counter(static_cast<double>(scene.m),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// Two loads: 750 orbs with 60,000 stars, and 999 orbs with 99,990 stars.
BENCHMARK(BM_SetBrightDidor)->Args({750, 60000})->Args({999, 99990})->Unit(benchmark::kMillisecond);

}  // namespace
