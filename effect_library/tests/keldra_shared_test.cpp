// Random table, generators, clamps, vector maths, shape points, falloff table
// and the B-spline evaluators of the effect library.
#include <gtest/gtest.h>
#include <math.h>

#include <set>

#include "keldra.h"
#include "keldra_internal.h"

using namespace keldra;

namespace {

// Every test starts and ends with the random table unfilled and all cursors at zero, which
// SetDraws relies on.
class KeldraShared : public ::testing::Test {
 protected:
  void SetUp() override { ResetStaticsForTests(); }
  void TearDown() override { ResetStaticsForTests(); }
};

// Table entries 1, 2, 3... as the first draws of cursor A after a reset.
void SetDraws(std::initializer_list<int32_t> values) {
  // From cursor A at 0 each draw returns the entry after the cursor, so entries 1, 2, 3 are the
  // first values drawn; entry 0 is only mixed.
  int32_t i = 1;
  for (int32_t v : values) ParticleRandomTable[i++] = v;
}

TEST_F(KeldraShared, TruncIntTruncatesTowardZeroAndGivesIndefiniteOutsideTheRange) {
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{2.9, 2},           {-2.9, -2},          {0.99999, 0},         {-0.5, 0},
               {2147483647.9, INT32_MAX}, {-2147483648.9, INT32_MIN}, {2147483648.0, INT32_MIN},
               {3e9, INT32_MIN},   {-3e9, INT32_MIN},   {NAN, INT32_MIN},     {INFINITY, INT32_MIN},
               {-INFINITY, INT32_MIN}};
  // Truncation is toward zero; 2147483647.9 truncates to INT32_MAX and -2147483648.9 to INT32_MIN.
  // Values outside the range, NaN and both infinities give INT32_MIN.
  for (const Case& c : cases) EXPECT_EQ(TruncInt(c.in), c.out) << c.in;
  // A value that is outside masks like the hardware's result.
  EXPECT_EQ(TruncInt(NAN) & 0x3FF, 0);
}

TEST_F(KeldraShared, FirstTableOfAProcessIsTheGeneratorsFirstDraws) {
  InitRandomArray();
  // The first fill is the first 16,384 outputs of the linear congruential generator that
  // SecondFillContinuesTheSequenceAndKeepsTheCursors restates, from state 1, keeping bits 16 to
  // 30.
  const int32_t first[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ParticleRandomTable[i], first[i]) << i;
  for (int32_t v : ParticleRandomTable) ASSERT_TRUE(v >= 0 && v <= 32767);
  EXPECT_EQ(ParticleRandomCursorA, 0);
  EXPECT_EQ(ParticleRandomCursorB, 0);
  EXPECT_EQ(ParticleRandomCursorC, 0);
}

TEST_F(KeldraShared, SecondFillContinuesTheSequenceAndKeepsTheCursors) {
  uint32_t state = 1;
  // Steps a local copy of the generator past the first fill's 16,384 draws so the second fill can
  // be checked entry by entry.
  for (int i = 0; i < 16384; ++i) state = state * 214013u + 2531011u;
  InitRandomArray();
  // These draws move cursors A and C to 1; the refill below must leave both there.
  NextParticleRandom();
  NextParticleRandomPlain();
  const int32_t firstEntry0 = ParticleRandomTable[5];
  InitRandomArray();
  for (int i = 0; i < 16384; ++i) {
    state = state * 214013u + 2531011u;
    ASSERT_EQ(ParticleRandomTable[i], static_cast<int32_t>((state >> 16) & 0x7FFF)) << i;
  }
  EXPECT_NE(ParticleRandomTable[5], firstEntry0);
  EXPECT_EQ(ParticleRandomCursorA, 1);
  EXPECT_EQ(ParticleRandomCursorC, 1);
  // LcgRandom continues from the state the second fill left.
  EXPECT_EQ(LcgRandom(), static_cast<int32_t>(((state * 214013u + 2531011u) >> 16) & 0x7FFF));
}

TEST_F(KeldraShared, EveryGeneratorReturnsZeroBeforeTheFirstFill) {
  for (int i = 0; i < 100; ++i) {
    // With the unfilled table every draw reads zero.
    EXPECT_EQ(NextParticleRandom(), 0);
    EXPECT_EQ(NextParticleRandomUnit(), 0.0f);
    EXPECT_EQ(NextParticleRandomPlain(), 0);
  }
}

TEST_F(KeldraShared, ThreeCursorsMixAndReadAsDocumented) {
  InitRandomArray();  // 41, 18467, 6334, 26500...
  // A draw XORs the entry at the cursor with the next entry, advances the cursor and returns that
  // next entry.
  EXPECT_EQ(NextParticleRandom(), 18467);
  EXPECT_EQ(ParticleRandomTable[0], 41 ^ 18467);
  EXPECT_EQ(NextParticleRandom(), 6334);
  EXPECT_EQ(ParticleRandomTable[1], 18467 ^ 6334);
  EXPECT_EQ(ParticleRandomCursorA, 2);
  // Cursor B mixes the same table from its own position.
  EXPECT_EQ(NextParticleRandomUnit(), (18467 ^ 6334) * 0.000030517578125f);
  EXPECT_EQ(ParticleRandomTable[0], 41 ^ 6334);
  EXPECT_EQ(ParticleRandomCursorB, 1);
  // Cursor C reads without changing anything.
  EXPECT_EQ(NextParticleRandomPlain(), 18467 ^ 6334);
  EXPECT_EQ(NextParticleRandomPlain(), 6334);
  EXPECT_EQ(ParticleRandomTable[1], 18467 ^ 6334);
  EXPECT_EQ(ParticleRandomTable[2], 6334);
  EXPECT_EQ(ParticleRandomCursorC, 2);
}

TEST_F(KeldraShared, CursorsWrapToEntryZero) {
  InitRandomArray();
  ParticleRandomCursorA = 16383;
  ParticleRandomCursorB = 16383;
  ParticleRandomCursorC = 16383;
  const int32_t last = ParticleRandomTable[16383];
  // From 16383 the next position wraps to 0, so the draw returns entry 0 and mixes entry 16383.
  EXPECT_EQ(NextParticleRandom(), 41);
  EXPECT_EQ(ParticleRandomTable[16383], last ^ 41);
  EXPECT_EQ(ParticleRandomCursorA, 0);
  EXPECT_EQ(NextParticleRandomPlain(), 41);
  EXPECT_EQ(ParticleRandomCursorC, 0);
  // Entry 0 is still 41 because A mixed only entry 16383 and C writes nothing.
  EXPECT_EQ(NextParticleRandomUnit(), 41 * 0.000030517578125f);
  EXPECT_EQ(ParticleRandomCursorB, 0);
  // 16,384 draws bring a cursor round to where it started.
  for (int i = 0; i < 16384; ++i) NextParticleRandomPlain();
  EXPECT_EQ(ParticleRandomCursorC, 0);
}

TEST_F(KeldraShared, ClampsTestTheLowBoundFirst) {
  // The low bound is tested first, so with low 10 above high 1, a value of 5 gives 10 and 50 gives
  // 1.
  EXPECT_EQ(ClampInt(5, 10, 1), 10);
  EXPECT_EQ(ClampInt(50, 10, 1), 1);
  EXPECT_EQ(ClampInt(-3, -5, 5), -3);
  EXPECT_EQ(ClampInt(INT32_MIN, 0, 9), 0);
  EXPECT_EQ(ClampFloat(5.0f, 10.0f, 1.0f), 10.0f);
  EXPECT_EQ(ClampFloat(2.5f, 1.0f, 2.0f), 2.0f);
  EXPECT_EQ(ClampFloat(1.5f, 1.0f, 2.0f), 1.5f);
  // NaN comes back as the low bound.
  EXPECT_EQ(ClampFloat(NAN, 1.0f, 2.0f), 1.0f);
}

TEST_F(KeldraShared, AngleOfVectorCoversTheFourQuadrants) {
  const double pi = 3.14159265358979;
  struct Case {
    float x, y;
    double angle;
  } cases[] = {{1, 0, 0},           {1, 1, pi / 4},         {0, 1, pi / 2},       {-1, 1, 3 * pi / 4},
               {-1, 0, pi},         {-1, -1, 5 * pi / 4},   {0, -1, 3 * pi / 2},  {1, -1, 7 * pi / 4},
               {2, 1, atan(0.5)},   {-2, -1, pi + atan(0.5)}, {0, 0, 0}};
  for (const Case& c : cases) {
    // The angle runs counterclockwise from +x, lies in [0, 2 pi) and is 0 for the zero vector.
    const double a = AngleOfVector(c.x, c.y);
    EXPECT_NEAR(a, c.angle, 1e-6) << c.x << "," << c.y;
    EXPECT_TRUE(a >= 0 && a < 6.2831855) << c.x << "," << c.y;
  }
}

TEST_F(KeldraShared, RotateTwoAxesTurnsAboutXThenY) {
  const float halfPi = 1.5707964f;
  float x, y, z;
  // The first angle turns about X, the second about Y, in that order.
  RotateTwoAxes(0, 1, 0, halfPi, 0, &x, &y, &z);  // y axis onto z
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(y, 0, 1e-6);
  EXPECT_NEAR(z, 1, 1e-6);
  RotateTwoAxes(0, 1, 0, halfPi, halfPi, &x, &y, &z);  // then z onto -x
  EXPECT_NEAR(x, -1, 1e-6);
  EXPECT_NEAR(y, 0, 1e-6);
  EXPECT_NEAR(z, 0, 1e-6);
  RotateTwoAxes(1, 0, 0, 0, halfPi, &x, &y, &z);  // x onto z
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(z, 1, 1e-6);
}

TEST_F(KeldraShared, VectorLength) {
  const float v[3] = {2, 3, 6};
  // Lengths 2, 3, 6 give exactly 7, so equality can be used.
  EXPECT_EQ(VectorLength(v), 7.0);
}

TEST_F(KeldraShared, ShapePointWithAnEmptyTableIsTheSouthPole) {
  float x = 9, y = 9, z = 9;
  // After the reset every draw is 0, and the sphere height draw * r / 16384 - r becomes -r, with
  // no horizontal radius left.
  ParticleShapePoint(&x, &y, &z, 2.5f, 0);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, -2.5f);
  EXPECT_EQ(z, 0.0f);
}

TEST_F(KeldraShared, ShapeTypesOutsideTheListWriteNothingAndDrawNothing) {
  InitRandomArray();
  // Types outside 0 to 13 leave all outputs and cursor A unchanged.
  for (int32_t type : {14, 15, 100, -1}) {
    float x = 1, y = 2, z = 3;
    ParticleShapePoint(&x, &y, &z, 5.0f, type);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(z, 3.0f);
  }
  EXPECT_EQ(ParticleRandomCursorA, 0);
}

TEST_F(KeldraShared, SphereShapeUsesHeightThenAngle) {
  // y = 24576 * 2 / 16384 - 2 = 1, theta = 8192 steps of 2 pi / 32768 = pi / 2, rho = sqrt(4 - 1),
  // so the point sits on +z.
  SetDraws({24576, 8192});  // y = r/2, theta = pi/2
  float x, y, z;
  ParticleShapePoint(&x, &y, &z, 2.0f, 0);
  EXPECT_EQ(y, 1.0f);
  EXPECT_NEAR(x, 0.0f, 1e-6);
  EXPECT_NEAR(z, sqrt(3.0), 1e-6);
}

TEST_F(KeldraShared, GridShapesHitNLatitudesAndNLongitudes) {
  const int32_t n[] = {8, 12, 16, 24, 32};
  InitRandomArray();
  for (int32_t type = 1; type <= 5; ++type) {
    std::set<float> heights, angles;
    for (int i = 0; i < 4000; ++i) {
      float x, y, z;
      ParticleShapePoint(&x, &y, &z, 3.0f, type);
      // Every grid point lies on the sphere of radius r.
      ASSERT_NEAR(sqrt(x * x + y * y + z * z), 3.0, 1e-5);
      heights.insert(static_cast<float>(round(y * 100)));
      // Points on the vertical axis have no defined longitude and are left out of the angle count.
      if (fabs(x) + fabs(z) > 1e-3) angles.insert(static_cast<float>(round(atan2(z, x) * 1e4)));
    }
    // Latitude k and n - k share a height: cos(2 pi k / n).
    EXPECT_EQ(static_cast<int32_t>(heights.size()), n[type - 1] / 2 + 1) << type;
    EXPECT_EQ(static_cast<int32_t>(angles.size()), n[type - 1]) << type;
  }
}

TEST_F(KeldraShared, GridShapeExactPoint) {
  // Type 1: k = trunc(16384 * 8 / 32768) = 4, m = trunc(8191 * 8 / 32768) = 1.
  SetDraws({16384, 8191});
  float x, y, z;
  ParticleShapePoint(&x, &y, &z, 2.0f, 1);
  // The expectations repeat the same single-precision constants in double arithmetic so the
  // results can be compared exactly.
  const double e = 0.78539819f;
  const float ey = static_cast<float>(2.0 * sin(4 * e + 1.5707963267949));
  EXPECT_EQ(y, ey);
  const double rho = sqrt(4.0 - static_cast<double>(ey) * ey);
  EXPECT_EQ(x, static_cast<float>(rho * cos(e)));
  EXPECT_EQ(z, static_cast<float>(rho * sin(e)));
}

TEST_F(KeldraShared, RingShapeChoosesRingOrMeridianByTheFirstDraw) {
  // Type 6 (n = 4). Ring: k from the second draw (16384 -> 2: the equator... of
  // a 4-ring set: sin(pi + pi/2) = -1), angle from the third.
  SetDraws({100, 8192, 0});
  float x, y, z;
  // The small first draw picks a ring; 8192 gives k = trunc(8192 * 4 / 32768) = 1, so y = sin(pi)
  // = 0, and the third draw 0 puts the point on +x. Three draws advance cursor A to 3.
  ParticleShapePoint(&x, &y, &z, 1.0f, 6);  // k = 1: sin(pi/2 + pi/2) = 0
  EXPECT_NEAR(y, 0.0f, 1e-6);
  EXPECT_NEAR(x, 1.0f, 1e-6);
  EXPECT_NEAR(z, 0.0f, 1e-6);
  EXPECT_EQ(ParticleRandomCursorA, 3);
  // Meridian: height from the second draw, longitude m from the third.
  ResetStaticsForTests();
  // 16384 as the first draw picks a meridian; the height 16384 * 1 / 16384 - 1 = 0, and 8192 gives
  // m = 1, an angle of pi / 2.
  SetDraws({16384, 16384, 8192});  // y = 0, m = 1: theta = pi/2
  ParticleShapePoint(&x, &y, &z, 1.0f, 6);
  EXPECT_EQ(y, 0.0f);
  EXPECT_NEAR(x, 0.0f, 1e-6);
  EXPECT_NEAR(z, 1.0f, 1e-6);
  EXPECT_EQ(ParticleRandomCursorA, 3);
}

TEST_F(KeldraShared, RingAndMeridianCountsOfEveryType) {
  // n rings or meridians, angle step 2 pi / n as a single-precision constant.
  struct Case {
    int32_t type, n;
    float step;
  } cases[] = {{6, 4, 1.5707964f}, {7, 6, 1.0471976f}, {8, 10, 0.62831855f}, {9, 16, 0.39269908f},
               {10, 24, 0.2617994f}};
  const float r = 3.0f;
  for (const Case& c : cases) {
    float x, y, z;
    // Ring: the last latitude k = n - 1, then an angle of 16384 steps.
    ResetStaticsForTests();
    // First draw 0 picks a ring, 32767 gives k = trunc(32767 * n / 32768) = n - 1, and 16384 gives
    // theta = pi.
    SetDraws({0, 32767, 16384});
    ParticleShapePoint(&x, &y, &z, r, c.type);
    const float ringY = static_cast<float>(r * sin((c.n - 1) * static_cast<double>(c.step) + 1.5707963267949));
    EXPECT_EQ(y, ringY) << c.type;
    const double rho = sqrt(static_cast<double>(r) * r - static_cast<double>(ringY) * ringY);
    const double theta = 16384 * static_cast<double>(0.0001917476f);
    EXPECT_EQ(x, static_cast<float>(rho * cos(theta))) << c.type;
    EXPECT_EQ(z, static_cast<float>(rho * sin(theta))) << c.type;
    // Meridian: height -r/2, then the last longitude m = n - 1.
    ResetStaticsForTests();
    // 8192 gives height 8192 * 3 / 16384 - 3 = -1.5, and 32767 gives the last longitude n - 1.
    SetDraws({16384, 8192, 32767});
    ParticleShapePoint(&x, &y, &z, r, c.type);
    EXPECT_EQ(y, -1.5f) << c.type;
    const double rhoM = sqrt(9.0 - 2.25);
    const double phi = (c.n - 1) * static_cast<double>(c.step);
    EXPECT_EQ(x, static_cast<float>(rhoM * cos(phi))) << c.type;
    EXPECT_EQ(z, static_cast<float>(rhoM * sin(phi))) << c.type;
    EXPECT_EQ(ParticleRandomCursorA, 3) << c.type;
  }
}

TEST_F(KeldraShared, DiskShapesLieInTheirPlanes) {
  float x, y, z;
  // The radius is draw * r / 32768 = 1 at angle 0; it lands on x for type 11 and on y for type 12.
  SetDraws({16384, 0});  // s = r/2, theta = 0
  ParticleShapePoint(&x, &y, &z, 2.0f, 11);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);
  ResetStaticsForTests();
  SetDraws({16384, 0});
  ParticleShapePoint(&x, &y, &z, 2.0f, 12);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_EQ(z, 0.0f);
  // Type 13: the plain cursor reads entry 1 (mixed to e1 ^ e2), then entry 2.
  struct Case {
    int32_t e1, e2;
    int plane;  // 0 x-z, 1 y-z, 2 x-y
  } cases[] = {{1000, 0, 0}, {16384, 0, 1}, {1000, 20000, 2}};
  for (const Case& c : cases) {
    ResetStaticsForTests();
    SetDraws({c.e1, c.e2});
    ParticleShapePoint(&x, &y, &z, 2.0f, 13);
    // s comes from the first entry and the angle from the second, each in single-precision steps.
    const double s = c.e1 * 2.0 / 32768, theta = c.e2 * static_cast<double>(0.0001917476f);
    const float a = static_cast<float>(s * cos(theta)), b = static_cast<float>(s * sin(theta));
    const float expect[3][3] = {{a, 0, b}, {0, a, b}, {a, b, 0}};
    EXPECT_EQ(x, expect[c.plane][0]) << c.plane;
    EXPECT_EQ(y, expect[c.plane][1]) << c.plane;
    EXPECT_EQ(z, expect[c.plane][2]) << c.plane;
  }
}

TEST_F(KeldraShared, FalloffTableIsRebuiltOnlyAtCounterZero) {
  float table[2048];
  int32_t counter = 0;
  // Counter 0 builds the table and advances to 1. With exponent 1 the first pair, i = 1, is (1 -
  // 1/2048, 1/2048), and the last pair, f = 1, is (0.5, 0.5); every pair sums to exactly 1.
  BuildFalloffTable(table, &counter, 1.0f);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(table[0], 1.0f - 1.0f / 2048);
  EXPECT_EQ(table[1], 1.0f / 2048);
  EXPECT_EQ(table[2046], 0.5f);
  EXPECT_EQ(table[2047], 0.5f);
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(table[2 * i] + table[2 * i + 1], 1.0f);
  counter = 0;
  BuildFalloffTable(table, &counter, 2.0f);
  // Exponent 2 at i = 512: f = (1/2)^2 = 1/4, so the pair is (0.875, 0.125).
  EXPECT_EQ(table[2 * 511], 1.0f - 0.125f);  // i = 512: f = 1/4
  EXPECT_EQ(table[2 * 511 + 1], 0.125f);
  // Any other counter only advances, wrapping at the integer limits.
  const int32_t counters[][2] = {{1, 2}, {2, 3}, {3, 0}, {-1, 0}, {INT32_MAX, 0}, {INT32_MIN, 1}};
  for (const auto& c : counters) {
    for (float& v : table) v = -7.0f;
    counter = c[0];
    BuildFalloffTable(table, &counter, 1.0f);
    EXPECT_EQ(counter, c[1]) << c[0];
    EXPECT_EQ(table[0], -7.0f);
  }
}

TEST_F(KeldraShared, SplineEvaluatorsReadTheirOwnControlPoints) {
  float lin[8], ten[8], neg[8];
  for (int i = 0; i < 8; ++i) {
    lin[i] = static_cast<float>(i);
    ten[i] = 10.0f * i;
    neg[i] = -1.0f * i;
  }
  // Each evaluator gets different arrays, so reading another evaluator's control points would show
  // up as a wrong coordinate.
  SplinePointX = lin;
  SplinePointY = ten;
  SplinePointZ = neg;
  MellixSplineX = ten;
  MellixSplineY = neg;
  MellixSplineZ = lin;
  for (int i = 0; i < 8; ++i) {
    DravonPathX[i] = neg[i];
    DravonPathY[i] = lin[i];
    DravonPathZ[i] = ten[i];
  }
  float x, y, z;
  // Linear control points reproduce the line: P1 + t.
  EvalSplinePoint(&x, &y, &z, 0.5f, 2, 3, 4, 5);
  EXPECT_NEAR(x, 3.5f, 1e-5);
  EXPECT_NEAR(y, 35.0f, 1e-4);
  EXPECT_NEAR(z, -3.5f, 1e-5);
  // Mellix x reads the tens array: 10 + 2.5 = 12.5.
  EvalMellixSpline(&x, &y, &z, 0.25f, 0, 1, 2, 3);
  EXPECT_NEAR(x, 12.5f, 1e-4);
  EXPECT_NEAR(y, -1.25f, 1e-5);
  EXPECT_NEAR(z, 1.25f, 1e-5);
  // At t = 0 only (P4 + 4 P5 + P6) / 6 remains, which is P5 for linear points: -5, 5, 50.
  EvalDravonSpline(&x, &y, &z, 0.0f, 4, 5, 6, 7);
  EXPECT_NEAR(x, -5.0f, 1e-5);
  EXPECT_NEAR(y, 5.0f, 1e-5);
  EXPECT_NEAR(z, 50.0f, 1e-4);
  // Equal control points: 6P times the single-precision 1/6.
  const float same[4] = {3, 3, 3, 3};
  SplinePointX = SplinePointY = SplinePointZ = same;
  EvalSplinePoint(&x, &y, &z, 0.7f, 0, 1, 2, 3);
  // With equal points the t terms cancel, leaving 18 times the single-precision 1/6, which is not
  // exactly 3.
  EXPECT_EQ(x, static_cast<float>(18.0 * static_cast<double>(0.16666667f)));
}

}  // namespace
