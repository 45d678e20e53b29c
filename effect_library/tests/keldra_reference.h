// Test support for the effects of the library: plain restatements of the
// library's shared routines (random table, plot list, sized stars, spline
// point, sphere point, falloff table) that the effects' reference frames are
// written with, guarded buffers that show a write outside an argument, and
// a colour table whose colours name their own index. Nothing here calls the
// library's code; the library's random table is only read, as a scene input.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "keldra.h"
#include "keldra_internal.h"

namespace keldratest {

// ---------------------------------------------------------------------------
// An array with guard elements on both sides; data() is element 0.
template <class T>
class Guarded {
 public:
  static constexpr size_t kGuard = 64;
  explicit Guarded(size_t n = 0, T value = T()) { Assign(n, value); }
  void Assign(size_t n, T value = T()) {
    n_ = n;
    all_.assign(n + 2 * kGuard, T());
    unsigned char* bytes = reinterpret_cast<unsigned char*>(all_.data());
    for (size_t i = 0; i < all_.size() * sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(0xA5 ^ (i * 7));
    for (size_t i = 0; i < n; ++i) all_[kGuard + i] = value;
  }
  T* data() { return all_.data() + kGuard; }
  const T* data() const { return all_.data() + kGuard; }
  size_t size() const { return n_; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  std::vector<T> Values() const { return std::vector<T>(data(), data() + n_); }
  void Set(const std::vector<T>& v) {
    ASSERT_EQ(v.size(), n_);
    std::copy(v.begin(), v.end(), data());
  }
  // Both guards still hold their pattern.
  bool Intact() const {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(all_.data());
    const size_t total = all_.size() * sizeof(T);
    const size_t guardBytes = kGuard * sizeof(T);
    for (size_t i = 0; i < total; ++i) {
      if (i >= guardBytes && i < total - guardBytes) continue;
      if (bytes[i] != static_cast<unsigned char>(0xA5 ^ (i * 7))) return false;
    }
    return true;
  }

 private:
  size_t n_ = 0;
  std::vector<T> all_;
};

// ---------------------------------------------------------------------------
// Truncation toward zero; values outside the 32-bit range and NaN give
// INT32_MIN, as the processor's conversion does.
inline int32_t Trunc(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// ---------------------------------------------------------------------------
// A copy of the library's random table and cursors, drawn from the same way.
struct RefRandom {
  std::vector<int32_t> table;
  int32_t a = 0, b = 0, c = 0;
  uint32_t lcg = 1;

  // The library's state at this moment (the scene's random table).
  static RefRandom FromLibrary() {
    RefRandom r;
    r.table.assign(keldra::ParticleRandomTable, keldra::ParticleRandomTable + 16384);
    r.a = keldra::ParticleRandomCursorA;
    r.b = keldra::ParticleRandomCursorB;
    r.c = keldra::ParticleRandomCursorC;
    r.lcg = keldra::LcgRandomState;
    return r;
  }
  int32_t Next() { return Mix(a); }
  float Unit() { return static_cast<float>(Mix(b)) / 32768.0f; }
  int32_t Plain() {
    c = (c + 1) % 16384;
    return table[c];
  }
  int32_t Lcg() {
    lcg = lcg * 214013u + 2531011u;
    return static_cast<int32_t>((lcg >> 16) % 32768);
  }
  // The library's cursors and table agree with this copy.
  void ExpectSameAsLibrary() const {
    EXPECT_EQ(a, keldra::ParticleRandomCursorA);
    EXPECT_EQ(b, keldra::ParticleRandomCursorB);
    EXPECT_EQ(c, keldra::ParticleRandomCursorC);
    EXPECT_EQ(lcg, keldra::LcgRandomState);
    EXPECT_TRUE(std::equal(table.begin(), table.end(), keldra::ParticleRandomTable));
  }

 private:
  int32_t Mix(int32_t& cursor) {
    const int32_t from = cursor;
    const int32_t next = (from + 1) % 16384;
    cursor = next;
    table[from] = table[from] ^ table[next];
    return table[next];
  }
};

// Puts every entry of the library's random table (and the cursors at 0).
inline void LoadRandomTable(const std::vector<int32_t>& entries) {
  for (int32_t i = 0; i < 16384; ++i) keldra::ParticleRandomTable[i] = entries[i % entries.size()];
  keldra::ParticleRandomCursorA = keldra::ParticleRandomCursorB = keldra::ParticleRandomCursorC = 0;
}

// ---------------------------------------------------------------------------
// Colour table whose entry i names i: R = i >> 8, G = i & 0xFF, B = 0x40 (so
// every entry is lit and sums differ).
inline int32_t NamedColour(int32_t index) { return ((index >> 8) & 0xFF) << 16 | (index & 0xFF) << 8 | 0x40; }
inline std::vector<int32_t> NamedColourTable() {
  std::vector<int32_t> t(65536);
  for (int32_t i = 0; i < 65536; ++i) t[i] = NamedColour(i);
  return t;
}
inline int32_t Sum3(int32_t c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF); }

// ---------------------------------------------------------------------------
// The plot list: records {offset, brightness, colour}, appended and flushed.
struct RefPlot {
  struct Record {
    int64_t offset;
    int32_t brightness, colour;
  };
  std::vector<Record> records;
  int64_t limitX = 0, limitY = 0, stride = 0;
  const int32_t* table = nullptr;

  // A point inside 0 <= x < limitX, 0 <= y < limitY is appended.
  void Add(int64_t x, int64_t y, int32_t colour) {
    if (x < 0 || x >= limitX || y < 0 || y >= limitY) return;
    records.push_back({y * stride + x, Sum3(colour), colour});
  }
  // Sized star: the cross of points by depth, colours of the index's hue row.
  void SizedStar(int64_t x, int64_t y, float depth, int32_t index) {
    const int32_t row = index & 0xFFC0;
    struct Ring {
      double below;
      int level;
      std::vector<std::pair<int, int>> points;
    };
    const Ring rings[] = {
        {2.0, 63, {{0, 0}}},
        {0.9, 45, {{-1, 0}, {1, 0}}},
        {0.8, 45, {{0, -1}, {0, 1}}},
        {0.6, 30, {{-2, 0}, {2, 0}, {0, -2}, {0, 2}}},
        {0.5, 20, {{-4, 0}, {4, 0}, {0, -4}, {0, 4}}},
        {0.4, 15, {{-2, -2}, {-2, 2}, {2, -2}, {2, 2}}},
        {0.3, 10, {{-6, 0}, {6, 0}, {0, -6}, {0, 6}}},
        {0.2, 0, {{-4, -4}, {-4, 4}, {4, -4}, {4, 4}}},
        {0.1, 0, {{-8, 0}, {8, 0}, {0, -8}, {0, 8}}},
    };
    for (const Ring& r : rings) {
      if (!(static_cast<double>(depth) < r.below)) return;
      for (const auto& p : r.points) Add(x + p.first, y + p.second, table[row + r.level]);
    }
  }
  // Writes the records into frame, offsets counted from element origin.
  void Flush(std::vector<int32_t>& frame, int64_t origin) const {
    for (const Record& r : records) {
      int32_t& p = frame.at(static_cast<size_t>(origin + r.offset));
      if (r.brightness > Sum3(p)) p = r.colour;
    }
  }
};

// ---------------------------------------------------------------------------
// Uniform cubic B-spline over points i..i+3 of one coordinate array.
inline float RefSpline(const float* p, float t, int32_t i) {
  const double p0 = p[i], p1 = p[i + 1], p2 = p[i + 2], p3 = p[i + 3], u = t;
  return static_cast<float>(((-p0 + 3 * p1 - 3 * p2 + p3) * u * u * u + (3 * p0 - 6 * p1 + 3 * p2) * u * u +
                             (-3 * p0 + 3 * p2) * u + (p0 + 4 * p1 + p2)) *
                            static_cast<double>(0.16666667f));
}

// Uniform point on a sphere of radius r (shape type 0), two draws.
inline void RefSpherePoint(RefRandom& rnd, float r, float* out) {
  out[1] = static_cast<float>(rnd.Next() * static_cast<double>(r) / 16384.0 - r);
  const double theta = rnd.Next() * static_cast<double>(0.0001917476f);
  const double rho = std::sqrt(static_cast<double>(r) * r - static_cast<double>(out[1]) * out[1]);
  out[0] = static_cast<float>(rho * std::cos(theta));
  out[2] = static_cast<float>(rho * std::sin(theta));
}

// Falloff table of exponent e: pairs (1 - f/2, f/2), f = (i/1024)^e.
inline std::vector<float> RefFalloff(float e) {
  std::vector<float> t(2048);
  for (int i = 1; i <= 1024; ++i) {
    const double f = std::pow(i / 1024.0, static_cast<double>(e));
    const double g = (1.0 - f) * 0.5;
    t[2 * (i - 1)] = static_cast<float>(g + 0.5);
    t[2 * (i - 1) + 1] = static_cast<float>(0.5 - g);
  }
  return t;
}

// Count of pixels that differ from 0.
inline int32_t LitPixels(const std::vector<int32_t>& frame) {
  int32_t n = 0;
  for (int32_t v : frame) n += v != 0;
  return n;
}

// Whether every lit pixel lies in columns 1..w-2 and rows 2..h-3: the plot
// area of a w x h frame plotted from pixel (1, 2) with limits w - 2 and h - 4.
inline bool OnlyPlotAreaLit(const int32_t* frame, int32_t w, int32_t h) {
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const bool inside = x >= 1 && x <= w - 2 && y >= 2 && y <= h - 3;
      if (!inside && frame[static_cast<size_t>(y) * w + x] != 0) return false;
    }
  }
  return true;
}

// Uniform helpers for property tests.
struct Dice {
  std::mt19937 gen;
  explicit Dice(uint32_t seed) : gen(seed) {}
  double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen); }
  double Real(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(gen); }
};

}  // namespace keldratest
