// The credits star flight and the sibling effects at 1600 x 1200 with their
// heaviest settings: as many stars or particles as the plot list takes
// (Mellix 1,024 orbs of every kind, 1,000 ring points and 100,000 stars
// drawn twice; Tirrow 16 attractors and 100,000 particles drawn twice;
// Quessa and Dravon 200,000 each), and the credits window's 2,000 stars at
// its slowest and fastest speeds. Measured in steady state (the first
// frames, which give every star its first life, run before the timing).
#include <benchmark/benchmark.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "keldra.h"

namespace {

constexpr int32_t kWidth = 1600, kHeight = 1200;

// Each benchmark builds its own Common, so the generator restarts at seed 7 and every setup draws
// the same numbers on each run.
struct Common {
  std::mt19937 gen{7};
  // 1600 * 1200 = 1,920,000 pixels, which fits easily in int32.
  std::vector<int32_t> frame = std::vector<int32_t>(kWidth * kHeight, 0);
  std::vector<int32_t> table = std::vector<int32_t>(65536);
  Common() {
    // Each entry puts (low 6 bits × 4) into byte 1 and bits 6 to 13 into byte 0, and sets
    // 0x100000. For example, i = 65 gives 0x400 | 0x1 | 0x100000 = 0x100401.
    for (int32_t i = 0; i < 65536; ++i) table[i] = ((i & 63) * 4) << 8 | ((i >> 6) & 0xFF) | 0x100000;
    // Runs once per benchmark, before the first frame is drawn.
    InitRandomArray();
  }
  double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen); }
  // Maps a uniform draw linearly onto [lo, hi). For example, Real(-3, 3) with a unit draw of 0.5
  // gives 0.
  float Real(double lo, double hi) { return static_cast<float>(lo + (hi - lo) * Unit()); }
};

// Items per second, and how many pixels one more frame lights in a cleared
// frame (to show the scene is in view).
template <class Frame>
void Report(benchmark::State& state, int64_t items, Common& c, Frame frame) {
  // Items are counted as iterations × items per frame, so the rate is stars or particles per
  // second.
  state.SetItemsProcessed(state.iterations() * items);
  // The timed frames draw into a frame that is never cleared. Clearing it here and drawing one
  // more frame, outside the timing, lets lit count only what a single frame lights.
  std::fill(c.frame.begin(), c.frame.end(), 0);
  frame();
  int64_t lit = 0;
  for (int32_t p : c.frame) lit += p != 0;
  state.counters["lit"] = static_cast<double>(lit);
}

void BM_CreditsFlight(benchmark::State& state) {
  Common c;
  const int32_t n = 2000;
  // Range 0 selects the slowest speed; any other value (the registered 1) selects the fastest.
  const float speed = state.range(0) == 0 ? 0.0025f : 0.25f;
  // Eight floats per star plus one extra slot.
  std::vector<float> stars(8 * n + 1, 0.0f);
  std::vector<int32_t> hues(n, 0);
  // These starting values are passed by pointer, so the call can carry them from one frame to the
  // next.
  float accumulator = 43253.76f, angle = 1.5707964f;
  auto frame = [&] {
    DisplayCreditsQuessa(kWidth / 2, kHeight / 2, kWidth, kWidth, kHeight - 2, c.frame.data(), c.table.data(), n,
                         stars.data(), hues.data(), speed, &accumulator, &angle);
  };
  // 500 untimed frames come first so the timing sees steady state.
  for (int32_t f = 0; f < 500; ++f) frame();
  for (auto _ : state) frame();
  Report(state, n, c, frame);
}
BENCHMARK(BM_CreditsFlight)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Tirrow(benchmark::State& state) {
  Common c;
  const int32_t na = 16, np = 100000;
  // Four floats per attractor. The particles get eight floats each, of which only the first three
  // are set below; the rest start at zero.
  std::vector<float> attractors(4 * na), particles(8 * np, 0.0f);
  for (int32_t k = 0; k < na; ++k) {
    attractors[4 * k] = c.Real(-3, 3);
    attractors[4 * k + 1] = c.Real(-3, 3);
    attractors[4 * k + 2] = c.Real(4, 8);
    attractors[4 * k + 3] = c.Real(0.0005, 0.003);
  }
  for (int32_t i = 0; i < np; ++i) {
    particles[8 * i] = c.Real(-4, 4);
    particles[8 * i + 1] = c.Real(-4, 4);
    particles[8 * i + 2] = c.Real(2, 10);
  }
  auto frame = [&] {
    SetBrightTirrow(800, 600, kWidth - 1, kWidth, kHeight - 2, c.frame.data(), c.table.data(), na, attractors.data(),
                    np, particles.data(), 100, 8, 40, 0, 3, 0, 900.0f, 2, 1, 200, 0.05f);
  };
  for (int32_t f = 0; f < 5; ++f) frame();
  for (auto _ : state) frame();
  Report(state, np, c, frame);
}
BENCHMARK(BM_Tirrow)->Unit(benchmark::kMillisecond);

void BM_Quessa(benchmark::State& state) {
  Common c;
  const int32_t n = 200000, points = 32;
  std::vector<int32_t> ints(4 * n, 0);
  std::vector<float> floats(8 * n, 0.0f), px(points + 3), py(points + 3), pz(points + 3);
  // The loop runs to points + 3 and indexes by i % points, so entries 32 to 34 repeat points 0 to
  // 2. For example, i = 33 uses angle 2π × 1/32.
  for (int32_t i = 0; i < points + 3; ++i) {
    const double a = 6.283185307 * (i % points) / points;
    px[i] = static_cast<float>(0.7 * std::cos(a));
    py[i] = static_cast<float>(0.4 * std::sin(2 * a));
    pz[i] = static_cast<float>(1.6 + 0.3 * std::sin(a));
  }
  int32_t rebuild = 0;
  auto frame = [&] {
    SetBrightQuessa(800, 600, kWidth, kWidth, 0, kHeight - 2, c.frame.data(), c.table.data(), n, ints.data(),
                    floats.data(), px.data(), py.data(), pz.data(), 0.004f, 0.995f, 200.0f, 0.00002f, 300, 0, 2, 20,
                    rebuild, points, 16, 3.0f, 0.5f, 0.003f, 0.002f, 0.0f);
    // & 3 cycles rebuild through 0, 1, 2, 3 and back to 0, one step per frame.
    rebuild = (rebuild + 1) & 3;
  };
  for (int32_t f = 0; f < 20; ++f) frame();
  for (auto _ : state) frame();
  Report(state, n, c, frame);
}
BENCHMARK(BM_Quessa)->Unit(benchmark::kMillisecond);

void BM_Dravon(benchmark::State& state) {
  Common c;
  const int32_t n = 200000, points = 999;
  std::vector<float> px(points), py(points), pz(points);
  for (int32_t i = 0; i < points; ++i) {
    // i / points never reaches 1, so the 999 points go once around without repeating the starting
    // point.
    const double a = 6.283185307 * i / points;
    px[i] = static_cast<float>(40 * std::cos(a));
    py[i] = static_cast<float>(10 * std::sin(5 * a));
    pz[i] = static_cast<float>(40 * std::sin(a));
  }
  std::vector<int32_t> brightness(n, 0), fade(n, 0);
  std::vector<float> pos(n), speed(n), ox(n), oy(n), oz(n);
  const float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t reset = 1;
  auto frame = [&] {
    SetBrightDravonC(800, 600, kWidth - 1, kWidth, kHeight - 2, c.frame.data(), c.table.data(), points, px.data(),
                     py.data(), pz.data(), 900.0f, 0.0f, 0.0f, -90.0f, matrix, reset, n, 6, 1500, 2.0f, 0.4f, 0.02f,
                     3.0f, 0.05f, brightness.data(), fade.data(), pos.data(), speed.data(), ox.data(), oy.data(),
                     oz.data(), 0, 0, 0, 0, 0, 0, 0, 0, 0);
    reset = 0;
  };
  for (int32_t f = 0; f < 20; ++f) frame();
  for (auto _ : state) frame();
  Report(state, n, c, frame);
}
BENCHMARK(BM_Dravon)->Unit(benchmark::kMillisecond);

void BM_Mellix(benchmark::State& state) {
  Common c;
  const int32_t orbs = 1024, stars = 100000, rings = 1000, ctrl = 16, arms = 8;
  std::vector<float> ox(orbs), oy(orbs), oz(orbs), radius(orbs), records(8 * orbs, 0.0f), rate(orbs);
  std::vector<int32_t> kind(orbs), hue(orbs);
  for (int32_t i = 0; i < orbs; ++i) {
    ox[i] = c.Real(-4000, 4000);
    oy[i] = c.Real(-4000, 4000);
    oz[i] = c.Real(-4000, 4000);
    // The radius falls from 301 at i = 0 to about 1.0003 at i = 1023. rate = 60 / radius therefore
    // runs from about 0.2 up to nearly 60.
    radius[i] = static_cast<float>(300.0 * std::pow((orbs - i) / double(orbs), 2.0) + 1.0);
    // Kinds cycle 0 to 7, so each kind gets 128 of the 1,024 orbs.
    kind[i] = i % 8;
    hue[i] = static_cast<int32_t>(c.Unit() * 1024);
    rate[i] = static_cast<float>(60.0 / radius[i]);
    records[8 * i + 1] = c.Real(0, 0.02);
    records[8 * i + 3] = c.Real(0, 0.02);
    // Slot 6 of each orb record cycles through 1 to 5.
    records[8 * i + 6] = static_cast<float>(1 + i % 5);
    records[8 * i + 7] = c.Real(0, 3);
  }
  std::vector<float> core(4096);
  // Rises from (1/4096)^0.8 to exactly 1 at the last entry.
  for (int32_t i = 0; i < 4096; ++i) core[i] = static_cast<float>(std::pow((i + 1) / 4096.0, 0.8));
  std::vector<int32_t> ints(8 * stars, 0);
  std::vector<float> floats(8 * stars, 0.0f);
  std::vector<float> sx(ctrl + 3), sy(ctrl + 3), sz(ctrl + 3), ax(10 * arms), ay(10 * arms), az(10 * arms);
  for (int32_t i = 0; i < ctrl + 3; ++i) {
    // 0.3927 is close to 2π/16, so the 16 control points go once around a circle. i % ctrl repeats
    // the first three at indices 16 to 18.
    sx[i] = static_cast<float>(std::cos(0.3927 * (i % ctrl)));
    sy[i] = c.Real(-0.2, 0.2);
    sz[i] = static_cast<float>(std::sin(0.3927 * (i % ctrl)));
  }
  for (int32_t i = 0; i < 10 * arms; ++i) {
    // Each arm has 10 points at radii 0.1 × (i % 10), from 0 to 0.9.
    ax[i] = static_cast<float>(0.1 * (i % 10) * std::cos(i * 0.3));
    ay[i] = c.Real(-0.02, 0.02);
    az[i] = static_cast<float>(0.1 * (i % 10) * std::sin(i * 0.3));
  }
  std::vector<int32_t> ringIndex(32768);
  // The 32,768 slots map onto the 1,000 ring points cyclically. For example, k = 1500 gives ring
  // 500.
  for (int32_t k = 0; k < 32768; ++k) ringIndex[k] = k % rings;
  std::vector<float> ringHue(rings), ringScatter(rings), ringHeight(rings), ringAngle(rings), ringSpeed(rings),
      ringRadius(rings);
  for (int32_t k = 0; k < rings; ++k) {
    ringHue[k] = c.Real(0, 2);
    ringScatter[k] = c.Real(0.02, 0.1);
    ringHeight[k] = c.Real(-0.05, 0.05);
    ringAngle[k] = c.Real(0, 6.28);
    ringSpeed[k] = c.Real(0, 0.05);
    ringRadius[k] = c.Real(0.4, 1);
  }
  const float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t counter = 0;
  float phase = 0.0f;
  auto frame = [&] {
    SetBrightMellix(800, 600, kWidth - 1, kWidth, kHeight - 2, c.frame.data(), c.table.data(), orbs, ox.data(),
                    oy.data(), oz.data(), radius.data(), records.data(), kind.data(), hue.data(), rate.data(),
                    core.data(), stars, ints.data(), floats.data(), 700.0f, 0.5f, 0.01f, 120.0f, 0.0f, 0.0f,
                    -1500.0f, matrix, ctrl, 12, 0.88f, phase, &counter, sx.data(), sy.data(), sz.data(), arms,
                    ax.data(), ay.data(), az.data(), rings, ringIndex.data(), ringHue.data(), ringScatter.data(),
                    ringHeight.data(), ringAngle.data(), ringSpeed.data(), ringRadius.data());
    phase += 0.001f;
    // phase advances 0.001 per frame and wraps, so it stays in [0, 1).
    if (phase >= 1.0f) phase -= 1.0f;
  };
  for (int32_t f = 0; f < 5; ++f) frame();
  for (auto _ : state) frame();
  Report(state, stars, c, frame);
}
BENCHMARK(BM_Mellix)->Unit(benchmark::kMillisecond);

}  // namespace
