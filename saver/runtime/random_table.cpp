/*
 * Keeps a table of 16384 15-bit values that two cursors walk and stir, and turns the draws into
 * random points on spheres, latitude and meridian grids and flat discs. The table must be filled
 * by InitRandomTable or LoadRandomTable before the first draw. Each draw rewrites the entry it
 * reads, so both cursors share one evolving sequence.
 */
#include "runtime/random_table.h"

#include <cmath>

#include "base/vb.h"
#include "runtime/angles.h"
#include "runtime/uniform_random.h"

namespace qz {

std::array<int32_t, kRandomTableSize> RandomTable{};
int32_t RandomCursorA = 0, RandomCursorB = 0;

namespace {

// The mask wraps the successor index because the table size is a power of two. XOR of two 15-bit
// values stays in 0..32767, so NextRandom's narrowing never goes negative.
int32_t Stir(int32_t& cursor) {
  int32_t s = (cursor + 1) & (kRandomTableSize - 1);
  RandomTable[cursor] ^= RandomTable[s];
  int32_t v = RandomTable[cursor];
  cursor = s;
  return v;
}

// Finishes a point from its height y and angle theta on the sphere of radius r.
void FromHeight(double r, double y, double theta, float& x, float& yo, float& z) {
  // y must lie in [-r, r]. b is the radius of the ring at that height.
  double b = std::sqrt(r * r - y * y);
  x = static_cast<float>(b * std::cos(theta));
  yo = static_cast<float>(y);
  z = static_cast<float>(b * std::sin(theta));
}

// Height of latitude k of n, from the pole y = r downwards.
double LatitudeHeight(double r, double k, double n) { return r * std::sin(kPi * k / n + kHalfPi); }

int32_t ShapeCount(int32_t type) {
  // Points per latitude or meridian for types 1..10. Entry 0 only fills the slot so the type
  // indexes the array directly.
  static constexpr int32_t kCounts[] = {0, 8, 12, 16, 24, 32, 4, 6, 10, 16, 24};
  return kCounts[type];
}

}  // namespace

// Fills the table from the program's uniform generator (seeded from the
// clock at its first use).
void InitRandomTable() {
  for (int32_t i = 0; i < kRandomTableSize; ++i)
    RandomTable[i] = static_cast<int32_t>(vb::Int(static_cast<double>(Rnd()) * 32767.0));
}

void InitRandomTableFromSeed(uint32_t seed) {
  SeedRnd(seed);
  InitRandomTable();
}

void LoadRandomTable(const int32_t* values, size_t count) {
  RandomTable.fill(0);
  for (size_t i = 0; i < count && i < RandomTable.size(); ++i) RandomTable[i] = values[i];
  RandomCursorA = 0;
  RandomCursorB = 0;
}

float NextRandomUnit() { return static_cast<float>(Stir(RandomCursorA) * 0.000030517578125); }

int16_t NextRandom() { return static_cast<int16_t>(Stir(RandomCursorB)); }

void RandomShapePoint(float& x, float& y, float& z, float r, int32_t type) {
  if (type < 0) type = 0;
  if (type > 13) return;
  const double rd = r;
  if (type == 0) {
    // A height uniform over [-r, r) with a uniform angle spreads points evenly over the sphere's
    // surface.
    double u = NextRandomUnit();
    double u2 = NextRandomUnit();
    FromHeight(rd, 2.0 * u * rd - rd, kTwoPi * u2, x, y, z);
  } else if (type <= 5) {
    double n = ShapeCount(type);
    double u = NextRandomUnit();
    double u2 = NextRandomUnit();
    // Grid point: with n = 8, u = 0.5 gives k = 4, the equator (r·sin(π/2 + π/2) = 0), and u2 =
    // 0.25 gives longitude 2 of 8, θ = π/2.
    double k = vb::Int(u * n);
    FromHeight(rd, LatitudeHeight(rd, k, n), kTwoPi * vb::Int(u2 * n) / n, x, y, z);
  } else if (type <= 10) {
    double n = ShapeCount(type);
    int16_t s = NextRandom();
    double u = NextRandomUnit();
    double u2 = NextRandomUnit();
    // Even odds of a point on one of n latitude rings or on one of n meridians.
    if (s < 16384) {
      FromHeight(rd, LatitudeHeight(rd, vb::Int(u * n), n), kTwoPi * u2, x, y, z);  // a ring
    } else {
      FromHeight(rd, 2.0 * u * rd - rd, kTwoPi * vb::Int(u2 * n) / n, x, y, z);  // a meridian
    }
  } else {
    double u = NextRandomUnit();
    double u2 = NextRandomUnit();
    double rho = u * rd;
    double theta = kTwoPi * u2;
    double c = rho * std::cos(theta), s = rho * std::sin(theta);
    int plane = type;  // 11 X-Z, 12 Y-Z, else X-Y
    if (type == 13) {
      int16_t pick = NextRandom();
      // Each of the three planes gets about a third of the 0..32767 range.
      plane = pick < 10923 ? 11 : pick < 21845 ? 12 : 0;
    }
    if (plane == 11) {
      x = static_cast<float>(c);
      y = 0.0f;
      z = static_cast<float>(s);
    } else if (plane == 12) {
      x = 0.0f;
      y = static_cast<float>(c);
      z = static_cast<float>(s);
    } else {
      x = static_cast<float>(c);
      y = static_cast<float>(s);
      z = 0.0f;
    }
  }
}

}  // namespace qz
