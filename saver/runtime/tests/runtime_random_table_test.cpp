/*
 * Checks the shared random table with its two draw cursors, then the random points on spheres,
 * latitude grids, rings and disks that are built from those draws. A draw at a cursor replaces the
 * entry there with itself Xor the next entry, moves the cursor on and wraps it after 16383.
 * NextRandomUnit divides the 15-bit result by 32768, and NextRandom returns it whole. SetDraws and
 * Prepare fill the table backwards so that chosen values come out at fixed cursors, which lets
 * each shape case be traced by hand. The table and both cursors are globals, so every test sets
 * them before it draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/random_table.h"

namespace qz {
namespace {

// Kept 200 entries away from kCursorB, so the unit draws and the integer draws of one case never
// stir each other's entries.
constexpr int32_t kCursorA = 100;  // NextRandomUnit's draws come from here
constexpr int32_t kCursorB = 300;  // NextRandom's from here

// Prepares the table so that the draws starting at `cursor` return `draws`
// in order (each draw stirs entry c with entry c + 1).
void SetDraws(int32_t cursor, const std::vector<int32_t>& draws) {
  int32_t next = 0;  // entry after the last one used
  // Zeroing the entry after the last draw fixes the stir partner of that draw. The & 16383 wraps
  // indices that pass the end of the table back to its start.
  RandomTable[(cursor + static_cast<int32_t>(draws.size())) & 16383] = 0;
  // Walking backwards, each entry becomes its draw Xor the entry already set after it, so stirring
  // gives draw ^ next ^ next = draw. A draw changes only its own entry, and that entry is not the
  // partner of any later draw. Example: draws {3, 5} at c set entry c+2 = 0, c+1 = 5 and c = 6;
  // the draws then return 6 ^ 5 = 3 and 5 ^ 0 = 5.
  for (size_t i = draws.size(); i-- > 0;) {
    int32_t at = (cursor + static_cast<int32_t>(i)) & 16383;
    RandomTable[at] = draws[i] ^ next;
    next = RandomTable[at];
  }
}

// Units are 15-bit values / 32768.
void Prepare(const std::vector<int32_t>& units, const std::vector<int32_t>& ints = {}) {
  // Clearing first keeps values left by earlier tests out of the stir partners. The cursors are
  // set last because SetDraws never moves them.
  RandomTable.fill(0);
  SetDraws(kCursorA, units);
  SetDraws(kCursorB, ints);
  RandomCursorA = kCursorA;
  RandomCursorB = kCursorB;
}

TEST(StartupRandomTable, StirringRules) {
  const int32_t known[] = {5, 3};
  // Entries 0 and 1 hold 5 and 3. The first unit is 5 Xor 3 = 6, written back into entry 0, so
  // cursor B's draw at the same entry sees 6 and returns 6 Xor 3 = 5: the two cursors share one
  // table.
  LoadRandomTable(known, 2);
  EXPECT_EQ(NextRandomUnit(), 6.0f / 32768.0f);
  EXPECT_EQ(RandomTable[0], 6);
  EXPECT_EQ(RandomCursorA, 1);
  EXPECT_EQ(NextRandom(), 5);  // entry 0 stirred again: 6 Xor 3
  EXPECT_EQ(RandomTable[0], 5);
  EXPECT_EQ(RandomCursorB, 1);
  // The next unit stirs entry 1 with entry 2 (0): 3.
  EXPECT_EQ(NextRandomUnit(), 3.0f / 32768.0f);
  EXPECT_EQ(RandomCursorA, 2);
}

TEST(StartupRandomTable, CursorWrapsAt16383) {
  RandomTable.fill(0);
  RandomTable[16383] = 7;
  RandomTable[0] = 1;
  RandomCursorB = 16383;
  // The partner of the last entry is entry 0: 7 Xor 1 = 6, and the cursor wraps to 0.
  EXPECT_EQ(NextRandom(), 6);
  EXPECT_EQ(RandomTable[16383], 6);
  EXPECT_EQ(RandomCursorB, 0);
  RandomCursorA = 16383;
  EXPECT_EQ(NextRandomUnit(), 7.0f / 32768.0f);  // 6 Xor 1
  EXPECT_EQ(RandomCursorA, 0);
}

TEST(StartupRandomTable, LargestUnitIsBelowOne) {
  const int32_t known[] = {32767, 0};
  LoadRandomTable(known, 2);
  // 32767 Xor 0 keeps the largest 15-bit value, and dividing by 32768 rather than 32767 keeps the
  // unit below 1.
  float u = NextRandomUnit();
  EXPECT_EQ(u, 32767.0f / 32768.0f);
  EXPECT_LT(u, 1.0f);
}

TEST(StartupRandomTable, FillIsFifteenBitAndSeeded) {
  // The bounds below show that seeded entries stay within 0..32766 yet reach near both ends of
  // that range.
  InitRandomTableFromSeed(12345);
  std::vector<int32_t> first(RandomTable.begin(), RandomTable.end());
  int32_t lo = 32767, hi = 0;
  for (int32_t v : first) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0);
  EXPECT_LE(hi, 32766);
  EXPECT_GT(hi, 32000);  // spread over the range
  EXPECT_LT(lo, 700);
  // The same seed must rebuild the same table, and a different seed a different one.
  InitRandomTableFromSeed(12345);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), RandomTable.begin()));
  InitRandomTableFromSeed(54321);
  EXPECT_FALSE(std::equal(first.begin(), first.end(), RandomTable.begin()));
  // Draws keep every entry a 15-bit value.
  RandomCursorA = RandomCursorB = 0;
  // 40000 draws take each cursor round the table more than twice. The Xor of two 15-bit values is
  // still 15 bits, so units stay in [0, 1) and integers stay non-negative.
  for (int i = 0; i < 40000; ++i) {
    float u = NextRandomUnit();
    int16_t s = NextRandom();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    ASSERT_GE(s, 0);
  }
}

struct Point {
  float x, y, z;
};

Point Shape(int32_t type, float r) {
  // Non-zero starting values show when a type leaves the point untouched.
  Point p{11.0f, 22.0f, 33.0f};
  RandomShapePoint(p.x, p.y, p.z, r, type);
  return p;
}

void ExpectPoint(const Point& p, double x, double y, double z, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-3) << what;
  EXPECT_NEAR(p.y, y, 1e-3) << what;
  EXPECT_NEAR(p.z, z, 1e-3) << what;
}

// Units used below: 0, a quarter, a half, an eighth of a turn.
constexpr int32_t kU0 = 0, kU8th = 4096, kUQuarter = 8192, kUHalf = 16384;

TEST(StartupRandomShapePoint, SphereAndGrids) {
  const float r = 100.0f;
  // 100 cos(pi/4), the height and the horizontal radius of a point at a quarter latitude.
  const double c45 = 100.0 * std::sqrt(0.5);
  struct Case {
    int32_t type;
    std::vector<int32_t> units;
    double x, y, z;
    const char* what;
  } cases[] = {
      {0, {kU0, kU0}, 0, -100, 0, "sphere: u = 0 is the lower pole"},
      {0, {kUHalf, kUQuarter}, 0, 0, 100, "sphere: equator at a quarter turn"},
      {-1, {kUHalf, kU0}, 100, 0, 0, "a negative type is the sphere"},
      {3, {kU0, kU0}, 0, 100, 0, "type 3 with u = 0: the upper pole"},
      {3, {kUHalf, kUQuarter}, 0, 0, 100, "type 3: latitude 8 of 16 is the equator"},
      {1, {32767, kU0}, 38.268, -92.388, 0, "type 1: lowest of 8 heights, the lower pole is never reached"},
      {5, {kUQuarter, 5000}, 50, c45, 50, "type 5: latitude 8 of 32, longitude Int(4.88) = 4 of 32"},
  };
  // Each case uses exactly two unit draws from cursor A and none from B. For the grids the first
  // unit picks latitude k of n, with y = r cos(pi k / n). For type 1, u = 32767/32768 gives k = 7
  // of 8, so y = 100 cos(7pi/8) = -92.388. For type 5, u = 1/4 gives k = 8 of 32, so y = 70.71.
  for (const Case& c : cases) {
    Prepare(c.units);
    ExpectPoint(Shape(c.type, r), c.x, c.y, c.z, c.what);
    EXPECT_EQ(RandomCursorA, kCursorA + 2) << c.what;
    EXPECT_EQ(RandomCursorB, kCursorB) << c.what;
  }
}

TEST(StartupRandomShapePoint, RingsAndMeridians) {
  const float r = 100.0f;
  // The second unit, 9830/32768 or about 0.29999 of a turn, is the free angle of the ring.
  const double theta = 6.28318530717958 * 9830.0 / 32768.0;
  // sin(pi/4 + pi/2) = cos(pi/4), so the ring sits at y ≈ 70.71 with a horizontal radius of ringB
  // ≈ 70.71.
  const double ringY = 100.0 * std::sin(3.14159265358979 / 4 + 1.570796326794895);
  const double ringB = std::sqrt(100.0 * 100.0 - ringY * ringY);
  const double meridianB = std::sqrt(100.0 * 100.0 - 50.0 * 50.0);
  // u = 1/4, u2 = 0.29999: ring at latitude Int(1) of 4 with a free angle, or
  // a meridian at height -r/2 on longitude Int(1.2) = 1 of 4.
  Prepare({kUQuarter, 9830}, {16383});
  // An integer draw of 16383 picks the ring and 16384 picks the meridian, so the split is at half
  // the 15-bit range. The choice costs one draw from cursor B on top of the two units.
  ExpectPoint(Shape(6, r), ringB * std::cos(theta), ringY, ringB * std::sin(theta), "s = 16383: ring");
  EXPECT_EQ(RandomCursorA, kCursorA + 2);
  EXPECT_EQ(RandomCursorB, kCursorB + 1);
  Prepare({kUQuarter, 9830}, {16384});
  ExpectPoint(Shape(6, r), 0, -50, meridianB, "s = 16384: meridian");
  // Type 10 (n = 24): ring latitude Int(6) = 6 -> pi/4 + pi/2 as well.
  Prepare({kUQuarter, 9830}, {0});
  ExpectPoint(Shape(10, r), ringB * std::cos(theta), ringY, ringB * std::sin(theta), "type 10 ring");
}

TEST(StartupRandomShapePoint, Disks) {
  const float r = 100.0f;
  const double c = 50.0 * std::sqrt(0.5);  // rho = r/2 at an eighth of a turn
  struct Case {
    int32_t type;
    int32_t s;
    double x, y, z;
    const char* what;
  } cases[] = {
      {11, -1, c, 0, c, "X-Z disk"},
      {12, -1, 0, c, c, "Y-Z disk"},
      {13, 0, c, 0, c, "type 13, s = 0: X-Z"},
      {13, 10922, c, 0, c, "type 13, s = 10922: X-Z"},
      {13, 10923, 0, c, c, "type 13, s = 10923: Y-Z"},
      {13, 21844, 0, c, c, "type 13, s = 21844: Y-Z"},
      {13, 21845, c, c, 0, "type 13, s = 21845: X-Y"},
      {13, 32767, c, c, 0, "type 13, s = 32767: X-Y"},
  };
  // Every case uses u = 1/2 and v = 1/8, which puts the point r/2 out along the diagonal of its
  // plane. Only type 13 draws a third value, from cursor B, and picks its plane by thirds of
  // 32768: up to 10922 is X-Z, 10923 to 21844 is Y-Z, and 21845 up is X-Y.
  for (const Case& cs : cases) {
    Prepare({kUHalf, kU8th}, cs.s < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{cs.s});
    ExpectPoint(Shape(cs.type, r), cs.x, cs.y, cs.z, cs.what);
    EXPECT_EQ(RandomCursorB, kCursorB + (cs.type == 13 ? 1 : 0)) << cs.what;
  }
  // With u = 0 the distance from the centre is 0 whatever the angle.
  Prepare({kU0, kUQuarter});
  ExpectPoint(Shape(11, r), 0, 0, 0, "u = 0: the centre");
}

TEST(StartupRandomShapePoint, TypesFrom14DrawNothing) {
  // Types 14 and above, however large, leave the point, both cursors and every table entry as they
  // were.
  for (int32_t type : {14, 22, 256}) {
    Prepare({kUHalf, kUHalf}, {1});
    std::vector<int32_t> before(RandomTable.begin(), RandomTable.end());
    Point p = Shape(type, 100.0f);
    EXPECT_EQ(p.x, 11.0f);
    EXPECT_EQ(p.y, 22.0f);
    EXPECT_EQ(p.z, 33.0f);
    EXPECT_EQ(RandomCursorA, kCursorA) << type;
    EXPECT_EQ(RandomCursorB, kCursorB) << type;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), RandomTable.begin())) << type;
  }
}

TEST(StartupRandomShapePoint, RadiusZeroIsTheOrigin) {
  InitRandomTableFromSeed(7);
  // Fifty draws for each of types 0 to 13: a zero radius puts every point exactly at the origin,
  // whatever latitude, angle or plane the draws pick.
  for (int32_t type = 0; type <= 13; ++type) {
    for (int i = 0; i < 50; ++i) {
      Point p = Shape(type, 0.0f);
      ASSERT_EQ(p.x, 0.0f) << type;
      ASSERT_EQ(p.y, 0.0f) << type;
      ASSERT_EQ(p.z, 0.0f) << type;
    }
  }
}

TEST(StartupRandomShapePoint, PointsStayOnTheirShape) {
  InitRandomTableFromSeed(99);
  const float r = 250.0f;
  for (int32_t type = 0; type <= 13; ++type) {
    for (int i = 0; i < 500; ++i) {
      Point p = Shape(type, r);
      double len = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
      // Types 0 to 10 land on the sphere of radius r. Types 11 to 13 fall within the disk, with
      // the coordinate across their plane exactly 0.
      if (type <= 10) {
        ASSERT_NEAR(len, r, 1e-3) << "type " << type;
      } else {
        ASSERT_LT(len, r + 1e-3) << "type " << type;
        if (type == 11) {
          ASSERT_EQ(p.y, 0.0f);
        } else if (type == 12) {
          ASSERT_EQ(p.x, 0.0f);
        } else {
          ASSERT_TRUE(p.x == 0.0f || p.y == 0.0f || p.z == 0.0f);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qz
