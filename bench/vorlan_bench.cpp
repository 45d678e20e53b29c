// SetBrightVorlan at 1600 x 1200 under its heaviest loads, in steady state
// (every shell started before the timing):
// - plain: 48 shells of 4,000 plain stars that never die, every star moved,
//   projected and plotted each frame (192,000 records, near the plot list's
//   200,000);
// - glitter: the same stars as glitter leaders of up to 37 stars, each drawn
//   as a sparkle of up to 38 points whenever it twinkles;
// - mixed: every burst kind by chance, with climbs, secondary bursts, path and
//   box shapes, large sparkles and shells that end and restart.
// Reports the time per frame and per star.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "keldra.h"

namespace {

enum Load { kPlain, kGlitter, kMixed };

struct VorlanBench {
  static constexpr int32_t kWidth = 1600, kHeight = 1200;
  static constexpr int32_t kShells = 48, kStars = 4000, kPathPoints = 24;
  std::vector<int32_t> frame = std::vector<int32_t>(kWidth * kHeight, 0);
  std::vector<int32_t> colours = std::vector<int32_t>(65536);
  std::vector<int32_t> shells = std::vector<int32_t>(8 * kShells, 0);
  std::vector<float> motions = std::vector<float>(12 * kShells, 0.0f);
  std::vector<int32_t> starInts = std::vector<int32_t>(4 * kShells * kStars, 0);
  std::vector<float> starFloats = std::vector<float>(8 * kShells * kStars, 0.0f);
  std::vector<float> pathX = std::vector<float>(kPathPoints + 1), pathY = pathX, pathZ = pathX;
  int32_t active = kShells;
  int32_t starKeep = 32767, launchChance = 0;
  float fallAccel = 0.0f, drag = 0.96f;

  explicit VorlanBench(Load load) {
    for (int32_t i = 0; i < 65536; ++i) colours[i] = (((i >> 6) & 0xFF) << 16) | ((i & 63) * 4) << 8 | 0x20;
    // Every shell starts on the first frame: its wait is already over.
    for (int32_t i = 0; i < kShells; ++i) {
      shells[8 * i] = 1;
      shells[8 * i + 1] = (kStars >> 6) * i;
    }
    int32_t glitter = 0, split = 0, comets = 0, points = 0, rings = 0, pinwheels = 0, glints = 0;
    int32_t pathChance = 0, boxChance = 0;
    if (load == kGlitter) glitter = 32768;
    if (load == kMixed) {
      glitter = split = comets = points = rings = pinwheels = glints = 3500;
      pathChance = boxChance = 6000;
      starKeep = 32000;
      launchChance = 8000;
      fallAccel = 0.00005f;
    }
    VorlanSetProps(800, 600, kWidth - 1, kWidth, 0, kHeight - 1, 1200.0f, 1.0f, 0, 0, 30, 0.0f, 0.9f, 0.4f, 0.95f,
                   pathChance, kPathPoints, boxChance, 0, 8, split, 40, 16, 12.0f, 50, 1, comets, 20, 16, 0.002f,
                   30000, 60, 1, glitter, 9, 12.0f, 50, points, 40, 27, 12.0f, 50, rings, 99, 20, pinwheels, 16, 8,
                   0.002f, 0.05f, 30000, 0, glints, 16, 600.0f, 60, 50, pathX.data(), pathY.data(), pathZ.data());
    InitRandomArray();
  }

  void Frame() {
    SetBrightVorlan(frame.data(), colours.data(), kShells, kStars, 10, 4, 60, 0.2f, 1.0f, starKeep, fallAccel, drag,
                    0, 512, 1024, launchChance, 64, 0.003f, &active, shells.data(), motions.data(), starInts.data(),
                    starFloats.data());
  }
};

void BM_SetBrightVorlan(benchmark::State& state) {
  VorlanBench bench(static_cast<Load>(state.range(0)));
  for (int32_t i = 0; i < 120; ++i) bench.Frame();  // bursts set up and spread
  for (auto _ : state) {
    bench.Frame();
    benchmark::ClobberMemory();
  }
  state.SetLabel(state.range(0) == kPlain ? "plain" : state.range(0) == kGlitter ? "glitter" : "mixed");
  state.counters["per_star"] = benchmark::Counter(static_cast<double>(VorlanBench::kShells) * VorlanBench::kStars,
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

BENCHMARK(BM_SetBrightVorlan)->Arg(kPlain)->Arg(kGlitter)->Arg(kMixed)->Unit(benchmark::kMicrosecond);

}  // namespace
