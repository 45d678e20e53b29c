// Vorlan shell effect: the four sparkle patterns (point sets for chosen
// classes and sizes, point counts of every class), and the shapes of a burst
// (random sphere, boxes, pyramids, double cones, the closed path).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "vorlan_scene.h"

using namespace vorlantest;
using keldra::VorlanStateBlock;

namespace {

using Offsets = std::multiset<std::pair<int32_t, int32_t>>;

class VorlanShapesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLibrary();
    InitRandomArray();
    keldra::PlotLimitX = 1000;
    keldra::PlotLimitY = 1000;
    keldra::PlotStride = 1000;
  }
};

enum Plotter { kBySize, kDiagonal, kByShape, kByDepth };

// The points one sparkle at (500, 500) appends, as offsets from its centre.
Offsets Sparkle(Plotter which, float size, int32_t cls, int32_t sx = 500, int32_t sy = 500) {
  keldra::PlotCursor = keldra::PlotList;
  switch (which) {
    case kBySize: keldra::PlotSparkleBySize(sx, sy, size, cls, 0x123456, 77); break;
    case kDiagonal: keldra::PlotSparkleDiagonal(sx, sy, size, cls, 0x123456, 77); break;
    case kByShape:
      VorlanStateBlock.settings.pointsGroup = cls;
      keldra::PlotSparkleByShape(sx, sy, size, 0x123456, 77);
      break;
    case kByDepth:
      // size = scale / z * life with scale 1 and z 1: the life is the size.
      VorlanStateBlock.settings.depthSparkleScale = 1.0f;
      keldra::PlotSparkleByDepth(sx, sy, 1.0f, static_cast<int32_t>(size), 0x123456, 77);
      break;
  }
  Offsets o;
  for (const keldra::PlotRecord* r = keldra::PlotList; r < keldra::PlotCursor; ++r) {
    EXPECT_EQ(r->colour, 0x123456);
    EXPECT_EQ(r->brightness, 77);
    o.insert({r->offset % 1000 - sx, r->offset / 1000 - sy});
  }
  return o;
}

Offsets Plus(int32_t a) { return {{-a, 0}, {a, 0}, {0, -a}, {0, a}}; }
Offsets Cross(int32_t a) { return {{-a, -a}, {a, -a}, {-a, a}, {a, a}}; }
Offsets Corners(int32_t a, int32_t b) { return {{-a, -b}, {a, -b}, {-a, b}, {a, b}}; }
Offsets Join(std::initializer_list<Offsets> parts) {
  Offsets all;
  for (const Offsets& p : parts) all.insert(p.begin(), p.end());
  return all;
}

TEST_F(VorlanShapesTest, SparklePatternsOfChosenClassesAndSizes) {
  const Offsets centre{{0, 0}};
  const Offsets glitterCentre{{0, 0}, {0, -1}};
  struct Case {
    const char* name;
    Plotter which;
    float size;
    int32_t cls;
    Offsets expected;
  };
  const Case cases[] = {
      {"glitter 5", kBySize, 1.0f, 5, Join({glitterCentre, Plus(1)})},
      {"glitter 9", kBySize, 1.0f, 9, Join({glitterCentre, Plus(1), Plus(2)})},
      {"glitter 29", kBySize, 1.0f, 29,
       Join({glitterCentre, Plus(1), Plus(2), Cross(4), Plus(6), Plus(10), Cross(7), Plus(12)})},
      {"glitter 37", kBySize, 1.0f, 37,
       Join({glitterCentre, Plus(1), Plus(2), Cross(4), Plus(6), Plus(10), Cross(7), Cross(11), Corners(2, 7),
             Corners(7, 2)})},
      {"glitter 41", kBySize, 1.0f, 41, glitterCentre},
      {"glitter 13, size 1.5", kBySize, 1.5f, 13, Join({glitterCentre, Plus(1), Plus(3), Cross(6)})},
      {"split 2", kDiagonal, 2.5f, 2, {{0, 0}, {2, 0}}},
      {"split 4", kDiagonal, 2.5f, 4, {{0, 0}, {2, 0}, {-2, 0}}},
      {"split 12", kDiagonal, 1.0f, 12, Join({centre, Plus(1), Cross(1)})},
      {"split 40", kDiagonal, 1.0f, 40,
       Join({centre, Plus(1), Cross(1), Plus(2), Plus(3), Plus(4), Cross(3), Plus(5), Plus(8)})},
      {"points 1: twice a_1, not a_2", kByShape, 1.5f, 1, {{0, 0}, {2, 0}}},
      {"points 3", kByShape, 1.5f, 3, {{0, 0}, {-1, 1}, {1, 1}}},
      {"points 7", kByShape, 1.0f, 7, Join({centre, Cross(1), {{-2, 0}, {2, 0}}})},
      {"points 12", kByShape, 1.0f, 12, Join({centre, Cross(1), {{-5, 0}, {5, 0}}, Corners(2, 3)})},
      {"points 20", kByShape, 1.0f, 20, Join({centre, Cross(2), Plus(5), Cross(3), Cross(6), Plus(8)})},
      {"points 30", kByShape, 1.0f, 30,
       Join({centre, Cross(2), Plus(5), Plus(7), Cross(3), Cross(5), Cross(7), Plus(11)})},
      {"points 31", kByShape, 1.0f, 31, centre},
      {"glint, b = 0: the plus on the centre", kByDepth, 0.0f, 0, Join({centre, Plus(0)})},
      {"glint, b = 32", kByDepth, 1.0f, 0,
       Join({centre, Plus(1), Plus(4), Cross(8), Cross(12), Plus(16), Plus(32)})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sparkle(c.which, c.size, c.cls), c.expected) << c.name;
  }
  // A glint of size 5/32: b = 5, a_8 = 1, a_12 = 1, a_16 = 2.
  VorlanStateBlock.settings.depthSparkleScale = 5.0f / 32.0f;
  keldra::PlotCursor = keldra::PlotList;
  keldra::PlotSparkleByDepth(500, 500, 1.0f, 1, 1, 1);
  EXPECT_EQ(keldra::PlotCursor - keldra::PlotList, 17);
}

TEST_F(VorlanShapesTest, SparklePointCountsOfEveryClass) {
  auto bySize = [](int32_t c) { return c <= 5 ? 6 : c >= 38 ? 2 : 6 + 4 * ((c - 2) / 4); };
  auto diagonal = [](int32_t c) {
    return c <= 2 ? 2 : c <= 4 ? 3 : c <= 8 ? 5 : c <= 12 ? 9 : c <= 16 ? 13 : c <= 20 ? 17 : c <= 24 ? 21
           : c <= 32 ? 25 : 33;
  };
  auto byShape = [](int32_t c) {
    return c <= 2 ? 2 : c == 3 ? 3 : c <= 5 ? 5 : c <= 7 ? 7 : c <= 10 ? 9 : c <= 12 ? 11 : c <= 14 ? 13
           : c <= 18 ? 17 : c <= 22 ? 21 : c <= 26 ? 25 : c <= 30 ? 29 : 1;
  };
  for (int32_t c = -3; c <= 45; ++c) {
    EXPECT_EQ(Sparkle(kBySize, 3.0f, c).size(), static_cast<size_t>(bySize(c))) << c;
    EXPECT_EQ(Sparkle(kDiagonal, 3.0f, c).size(), static_cast<size_t>(diagonal(c))) << c;
    EXPECT_EQ(Sparkle(kByShape, 3.0f, c).size(), static_cast<size_t>(byShape(c))) << c;
  }
  // Glints by b = trunc(32 f): 5, 9, 17 and 25 points.
  const std::pair<int32_t, size_t> glints[] = {{0, 5}, {1, 5}, {2, 9}, {3, 9}, {4, 17}, {7, 17}, {8, 25}, {40, 25}};
  for (const auto& g : glints) {
    VorlanStateBlock.settings.depthSparkleScale = g.first / 32.0f;
    keldra::PlotCursor = keldra::PlotList;
    keldra::PlotSparkleByDepth(500, 500, 1.0f, 1, 1, 1);
    EXPECT_EQ(static_cast<size_t>(keldra::PlotCursor - keldra::PlotList), g.second) << g.first;
  }
  // The largest sparkles stay within the counts the plot list is sized for.
  EXPECT_EQ(Sparkle(kBySize, 3.0f, 34).size(), 38u);
  EXPECT_EQ(Sparkle(kDiagonal, 3.0f, 33).size(), 33u);
  EXPECT_EQ(Sparkle(kByShape, 3.0f, 27).size(), 29u);
}

TEST_F(VorlanShapesTest, SparkleCentreOutsideDrawsNothingAndSmallSizesCollapse) {
  for (Plotter p : {kBySize, kDiagonal, kByShape, kByDepth}) {
    EXPECT_TRUE(Sparkle(p, 10.0f, 37, -1, 500).empty()) << p;
    EXPECT_TRUE(Sparkle(p, 10.0f, 37, 500, 1000).empty()) << p;
    EXPECT_TRUE(Sparkle(p, 10.0f, 37, 1000, 500).empty()) << p;
  }
  // Arms of a sparkle near an edge are dropped one by one.
  EXPECT_EQ(Sparkle(kDiagonal, 1.0f, 5, 0, 500), (Offsets{{0, 0}, {1, 0}, {0, -1}, {0, 1}}));
  // A size below 1: every arm of length 0 lands on the centre.
  EXPECT_EQ(Sparkle(kBySize, 0.4f, 9), (Offsets{{0, 0}, {0, -1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
                                                 {0, 0}, {0, 0}}));
  // A size too large for an integer: its arms lie outside, the centre stays.
  EXPECT_EQ(Sparkle(kDiagonal, 3e38f, 40), (Offsets{{0, 0}}));
}

TEST_F(VorlanShapesTest, RandomSpherePointsLieOnTheSphere) {
  float x = 9, y = 9, z = 9;
  keldra::RandomSpherePointRand(&x, &y, &z, 0.0f);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);
  const uint32_t before = keldra::LcgRandomState;
  const int32_t cursorB = keldra::ParticleRandomCursorB;
  for (int32_t i = 0; i < 1000; ++i) {
    keldra::RandomSpherePointRand(&x, &y, &z, 2.5f);
    EXPECT_NEAR(std::sqrt(double(x) * x + double(y) * y + double(z) * z), 2.5, 1e-5);
  }
  // Two LcgRandom draws a point, nothing from the particle table.
  uint32_t state = before;
  for (int32_t i = 0; i < 2000; ++i) state = state * 214013u + 2531011u;
  EXPECT_EQ(keldra::LcgRandomState, state);
  EXPECT_EQ(keldra::ParticleRandomCursorB, cursorB);
}

TEST_F(VorlanShapesTest, BoxShapesStayOnTheirSurfacesAndVolumes) {
  VorlanStateBlock.frame.shellInner = 0.5f;
  VorlanStateBlock.frame.shellRadius = 3.0f;
  const float s = 1.0f;
  for (int32_t i = 0; i < 2000; ++i) {
    float v[4][3];
    for (int32_t variant = 0; variant < 4; ++variant) {
      keldra::RandomBoxShapePoint(&v[variant][0], &v[variant][1], &v[variant][2], variant, s);
    }
    // h = radius * 2/3 with radius in [1.5, 3): the cube's half-side is
    // within [1, 2); one coordinate lies on a face.
    const double hx = std::max({std::fabs(v[0][0]), std::fabs(v[0][1]), std::fabs(v[0][2])});
    ASSERT_GE(hx, 1.0 - 1e-6);
    ASSERT_LT(hx, 2.0);
    // Pyramids: the cross-section grows away from the apex.
    for (int32_t variant = 1; variant <= 2; ++variant) {
      const double y = v[variant][1];
      ASSERT_LT(std::fabs(y), 2.0);
      const double reach = std::fabs(variant == 1 ? 2.0 + y : 2.0 - y);
      ASSERT_LE(std::fabs(v[variant][0]), reach / 2.0 + 1e-5);
      ASSERT_LE(std::fabs(v[variant][2]), reach / 2.0 + 1e-5);
    }
    // Double cone: the radius at height y is (2h - |y|) / 2.
    const double y = v[3][1];
    const double rho = std::hypot(static_cast<double>(v[3][0]), static_cast<double>(v[3][2]));
    ASSERT_LT(std::fabs(y), 4.0);
    ASSERT_LE(rho + std::fabs(y) / 2.0, 2.0 + 1e-5);
  }
  // Any other variant leaves the outputs as they were.
  float x = 7, y = 8, z = 9;
  keldra::RandomBoxShapePoint(&x, &y, &z, 4, s);
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, 8.0f);
  EXPECT_EQ(z, 9.0f);
  // So does an unknown shape family.
  keldra::RandomShellPoint(&x, &y, &z, 0, 0, 0, 1.0f, 3, 0, s, 0, 0);
  EXPECT_EQ(x, 7.0f);
}

TEST_F(VorlanShapesTest, ClosedPathIsLaidAroundTheCentreAndSampled) {
  VorlanScene scene;
  scene.props.pathPoints = 9;
  scene.Allocate();
  scene.ApplyProps();
  VorlanStateBlock.frame.shellRadius = 2.0f;
  keldra::RandomizeSplinePath(1.0f, -2.0f, 5.0f);
  for (int32_t i = 0; i < 7; ++i) {
    EXPECT_LE(std::fabs(scene.pathX[i] - 1.0f), 2.0f);
    EXPECT_LE(std::fabs(scene.pathY[i] + 2.0f), 2.0f);
    EXPECT_LE(std::fabs(scene.pathZ[i] - 5.0f), 2.0f);
  }
  for (int32_t i = 0; i < 3; ++i) {  // points 7, 8 and 9 repeat 0, 1 and 2
    EXPECT_EQ(scene.pathX[7 + i], scene.pathX[i]);
    EXPECT_EQ(scene.pathY[7 + i], scene.pathY[i]);
    EXPECT_EQ(scene.pathZ[7 + i], scene.pathZ[i]);
  }
  // A point of a B-spline segment lies within the hull of the path: within
  // 2 of the centre, times shellRadius * s, halved with half 1.
  for (int32_t i = 0; i < 500; ++i) {
    float x, y, z;
    keldra::RandomSplinePathPoint(&x, &y, &z, 1.0f, -2.0f, 5.0f, 0.5f, i & 1);
    const double bound = (i & 1 ? 1.0 : 2.0) + 1e-5;
    ASSERT_LE(std::fabs(x), bound);
    ASSERT_LE(std::fabs(y), bound);
    ASSERT_LE(std::fabs(z), bound);
  }
  EXPECT_TRUE(scene.GuardsIntact());
}

// Fewer than three path points leave no room for a path: nothing is written
// (the arrays hold pathPoints + 1 entries) and a path point is the centre.
TEST_F(VorlanShapesTest, PathOfTooFewPointsWritesNothing) {
  for (int32_t points : {2, 1, 0, -4}) {
    SCOPED_TRACE(points);
    VorlanScene scene;
    scene.props.pathPoints = points;
    scene.Allocate();
    scene.pathX.Fill(3.0f);
    scene.ApplyProps();
    VorlanStateBlock.frame.shellRadius = 2.0f;
    keldra::RandomizeSplinePath(1.0f, 1.0f, 1.0f);
    const int32_t cursor = keldra::ParticleRandomCursorB;
    float x = 9, y = 9, z = 9;
    keldra::RandomSplinePathPoint(&x, &y, &z, 1.0f, 1.0f, 1.0f, 1.0f, 0);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);
    EXPECT_EQ(keldra::ParticleRandomCursorB, (cursor + 2) & 0x3FFF);  // its two draws are still taken
    for (size_t i = 0; i < scene.pathX.size(); ++i) EXPECT_EQ(scene.pathX[i], 3.0f);
    EXPECT_TRUE(scene.GuardsIntact());
  }
}

TEST_F(VorlanShapesTest, ShellRadiusRunsFromTheInnerFraction) {
  VorlanStateBlock.frame.shellInner = 0.25f;
  VorlanStateBlock.frame.shellRadius = 8.0f;
  double lo = 1e9, hi = -1e9;
  for (int32_t i = 0; i < 5000; ++i) {
    const double r = keldra::RandomShellRadius(0.5f);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_GE(lo, 1.0);  // 0.25 * 8 * 0.5
  EXPECT_LT(lo, 1.01);
  EXPECT_LT(hi, 4.0);
  EXPECT_GT(hi, 3.99);
}

}  // namespace
