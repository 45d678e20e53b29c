// Tirrow attractor field: a two-particle scene worked by hand (pull, move,
// speeds, projection, hue and level sources, level overflow, the second
// copy, the attractor's star), every source against a plain reference frame
// over many frames, the negative level that used to index before the colour
// table, and random calls inside guarded arrays.
#include "tirrow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sibling_scenes.h"

using namespace keldratest;

namespace {

// One frame statement by statement, on copies of the caller's arrays.
struct ReferenceTirrow {
  std::vector<int32_t> frame;
  std::vector<float> particles;

  explicit ReferenceTirrow(const TirrowScene& s) : frame(s.frame.Values()), particles(s.particles.Values()) {}

  static double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
  // The hue (source, scale) and level sources of one particle.
  static int32_t Source(int32_t source, int32_t scale, bool hue, const float* p) {
    const double speed = p[6], change = static_cast<double>(p[6]) - p[7];
    const double distance = Length(p[0], p[1], p[2]);
    const double radial = distance - Length(static_cast<double>(p[0]) - p[3], static_cast<double>(p[1]) - p[4],
                                            static_cast<double>(p[2]) - p[5]);
    switch (source) {
      case 0:
        return Trunc(distance * (hue ? static_cast<float>(scale) : static_cast<float>(scale / 64.0)));
      case 1:
        return Trunc(hue ? speed * scale * 64 : speed * scale);
      case 2:
        return Trunc(hue ? change * scale * 512 : change * scale * 8);
      default:
        return Trunc(radial * (hue ? static_cast<float>(scale * 64.0) : static_cast<float>(scale)));
    }
  }

  void Frame(const TirrowScene& s) {
    RefPlot plot;
    plot.stride = s.width;
    plot.limitX = s.width - 1 - 1;
    plot.limitY = s.height - 2 - 2;
    plot.table = s.table.data();
    const float* at = s.attractors.data();
    const int32_t na = s.Attractors(), np = s.Particles();
    if (s.attractorSize > 0 && na >= 1) {
      for (int32_t k = 0; k < na; ++k) {
        const float* a = at + 4 * k;
        const float depth = (4.0f / static_cast<float>(s.attractorSize)) / a[2];
        plot.SizedStar(Trunc(a[0] / static_cast<double>(a[2]) * s.projScale + s.centerX),
                       Trunc(a[1] / static_cast<double>(a[2]) * s.projScale + s.centerY), depth, s.baseHue * 64);
      }
    }
    for (int32_t i = 0; i < np; ++i) {
      float* p = &particles[8 * i];
      for (int32_t k = 0; k < na; ++k) {
        const float* a = at + 4 * k;
        const double dx = static_cast<double>(a[0]) - p[0], dy = static_cast<double>(a[1]) - p[1],
                     dz = static_cast<double>(a[2]) - p[2];
        const double pull = a[3] / (dx * dx + dy * dy + dz * dz);
        p[3] = static_cast<float>(p[3] + pull * dx);
        p[4] = static_cast<float>(p[4] + pull * dy);
        p[5] = static_cast<float>(p[5] + pull * dz);
      }
      p[0] += p[3];
      p[1] += p[4];
      p[2] += p[5];
    }
    for (int32_t i = 0; i < np; ++i) {
      float* p = &particles[8 * i];
      p[7] = p[6];
      p[6] = static_cast<float>(Length(p[3], p[4], p[5]));
    }
    for (int32_t i = 0; i < np; ++i) {
      const float* p = &particles[8 * i];
      if (p[2] <= 0) continue;
      const float f = s.projScale / p[2];
      const int32_t y = Trunc(static_cast<double>(f) * p[1] + s.centerY);
      const int32_t x = Trunc(static_cast<double>(f) * p[0] + s.centerX);
      if (y < 0 || y >= plot.limitY || x < 0 || x >= plot.limitX) continue;
      const int32_t h = Source(s.hueSource, s.hueScale, true, p);
      int32_t level = Source(s.levelSource, s.levelScale, false, p);
      if (level > 63) level = s.levelWrap == 1 ? level % 64 : 63;
      if (level < 0) level = 0;
      const int64_t row = (static_cast<int64_t>(s.baseHue) * 64 + h) & 0xFFC0;
      plot.Add(x, y, s.table[row + level]);
      if (s.drawTwice == 1) {
        const int32_t x2 = Trunc((static_cast<double>(p[0]) - s.secondX) * f + s.centerX);
        const int64_t row2 = (static_cast<int64_t>(s.baseHue) * 64 + h + s.secondHue * 64) & 0xFFC0;
        plot.Add(x2, y, s.table[row2 + level]);
      }
    }
    plot.Flush(frame, 2 * s.width + 1);
  }
};

// Attractor (0, 2, 4) of strength 8 drawn at size 1 (depth 1: one pixel);
// particle (4, 2, 4) pulled by 8 / 16 along (-4, 0, 0): velocity (-2, 0, 0),
// position (2, 2, 4), speed 2. A second particle far behind the viewer.
TEST(TirrowTest, HandWorkedFrame) {
  TirrowScene s(1, 2);
  s.SetAttractor(0, 0.0f, 2.0f, 4.0f, 8.0f);
  s.SetParticle(0, 4.0f, 2.0f, 4.0f);
  s.SetParticle(1, 0.0f, 0.0f, -10.0f);
  s.drawTwice = 1;
  s.Frame();

  const float* p = s.Particle(0);
  EXPECT_EQ(p[0], 2.0f);
  EXPECT_EQ(p[3], -2.0f);
  EXPECT_EQ(p[6], 2.0f);
  EXPECT_EQ(p[7], 0.0f);
  // Behind the viewer: pulled along (0, 2, 14) by 8 / 200, moved, not drawn.
  const float* q = s.Particle(1);
  EXPECT_EQ(q[4], 0.08f);
  EXPECT_EQ(q[5], 0.56f);
  EXPECT_EQ(q[2], -10.0f + 0.56f);

  // Attractor at (0 / 4 * 20 + 20, 2 / 4 * 20 + 10) = (20, 20): level 63 of
  // the base hue row 64. Particle: f = 20 / 4 = 5, at (30, 20); hue 64 +
  // trunc(2 * 3 * 64) = 448 (hue 7), level trunc(2 * 40) = 80 wraps to 16.
  // Second copy at trunc((2 - 1) * 5 + 20) = 25, hue 448 + 640.
  EXPECT_EQ(s.Pixel(21, 22), NamedColour(64 + 63));
  EXPECT_EQ(s.Pixel(31, 22), NamedColour(448 + 16));
  EXPECT_EQ(s.Pixel(26, 22), NamedColour(448 + 640 + 16));
  EXPECT_EQ(LitPixels(s.frame.Values()), 3);
  EXPECT_TRUE(s.Intact());

  // Next frame: previous speed 2; pulled by 8 / 4 along (-2, 0, 0): speed 6.
  s.Frame();
  EXPECT_EQ(p[7], 2.0f);
  EXPECT_EQ(p[3], -6.0f);
  EXPECT_EQ(p[6], 6.0f);
}

TEST(TirrowTest, LevelAbove63WrapsOrClampsAndAttractorsCanHide) {
  struct Case {
    int32_t wrap, size;
    int32_t level;  // of the particle's pixel
    int32_t lit;
  };
  // Level 80: 16 with overflow 1, 63 otherwise; size 0 or less draws no
  // attractor, but it still pulls.
  const Case cases[] = {{1, 1, 16, 2}, {0, 1, 63, 2}, {2, 1, 63, 2}, {1, 0, 16, 1}, {1, -3, 16, 1}};
  for (const Case& c : cases) {
    TirrowScene s(1, 1);
    s.SetAttractor(0, 0.0f, 2.0f, 4.0f, 8.0f);
    s.SetParticle(0, 4.0f, 2.0f, 4.0f);
    s.levelWrap = c.wrap;
    s.attractorSize = c.size;
    s.Frame();
    EXPECT_EQ(s.Particle(0)[0], 2.0f);
    EXPECT_EQ(s.Pixel(31, 22), NamedColour(448 + c.level)) << c.wrap;
    EXPECT_EQ(LitPixels(s.frame.Values()), c.lit);
  }
}

// Speed falling from 2 to 1: the speed-change source gives a negative level.
// It used to index before the hue row (before the table for hue row 0): it
// is clamped to 0. Also radial motion inward.
TEST(TirrowTest, NegativeLevelReadsLevelZeroOfTheRow) {
  for (int32_t source : {2, 3}) {
    SCOPED_TRACE(source);
    TirrowScene s(0, 1);
    s.baseHue = 0;
    s.hueSource = 1;
    s.hueScale = 0;
    s.levelSource = source;
    s.levelScale = 100;
    s.attractorSize = 0;
    float* p = s.Particle(0);
    p[0] = 2.0f;  // moving inward: radial motion negative
    p[2] = 4.0f;
    p[3] = -1.0f;
    p[6] = 2.0f;
    s.Frame();
    EXPECT_EQ(p[6], 1.0f);
    EXPECT_EQ(p[7], 2.0f);
    // f = 5: at (trunc(5 + 20), 10).
    EXPECT_EQ(s.Pixel(26, 12), NamedColour(0));
    EXPECT_TRUE(s.Intact());
  }
}

TEST(TirrowTest, EverySourceMatchesTheReferenceOverManyFrames) {
  Dice dice(9);
  for (int32_t hs = 0; hs < 4; ++hs) {
    for (int32_t ls = 0; ls < 4; ++ls) {
      SCOPED_TRACE(testing::Message() << "hue source " << hs << " level source " << ls);
      TirrowScene s(3, 400);
      s.SetFrame(160, 120);
      s.centerX = 80;
      s.centerY = 60;
      s.projScale = 150.0f;
      s.hueSource = hs == 3 ? 7 : hs;
      s.levelSource = ls == 3 ? -1 : ls;
      s.hueScale = dice.Int(1, 40);
      s.levelScale = dice.Int(1, 200);
      s.levelWrap = dice.Int(0, 1);
      s.baseHue = dice.Int(0, 1023);
      s.attractorSize = dice.Int(0, 3);
      s.drawTwice = (hs + ls) % 2;
      s.secondHue = dice.Int(-50, 50);
      s.secondX = static_cast<float>(dice.Real(-0.5, 0.5));
      for (int32_t k = 0; k < 3; ++k) {
        s.SetAttractor(k, static_cast<float>(dice.Real(-2, 2)), static_cast<float>(dice.Real(-2, 2)),
                       static_cast<float>(dice.Real(3, 8)), static_cast<float>(dice.Real(0.001, 0.05)));
      }
      for (int32_t i = 0; i < s.Particles(); ++i) {
        s.SetParticle(i, static_cast<float>(dice.Real(-3, 3)), static_cast<float>(dice.Real(-3, 3)),
                      static_cast<float>(dice.Real(1, 10)));
      }
      ReferenceTirrow ref(s);
      for (int32_t f = 0; f < 30; ++f) {
        s.Frame();
        ref.Frame(s);
        ASSERT_EQ(s.particles.Values(), ref.particles) << f;
        ASSERT_EQ(s.frame.Values(), ref.frame) << f;
      }
      EXPECT_GT(LitPixels(ref.frame), 50);
    }
  }
}

TEST(TirrowTest, RandomCallsWriteNothingOutsideTheCallersArrays) {
  Dice dice(77);
  for (int32_t run = 0; run < 60; ++run) {
    SCOPED_TRACE(run);
    // Some runs with more points than the plot list holds.
    const bool crowd = run % 15 == 14;
    TirrowScene s(dice.Int(0, 16), crowd ? 150000 : dice.Int(0, 3000));
    s.SetFrame(4 * dice.Int(4, 100), dice.Int(12, 300));
    s.centerX = dice.Int(0, s.width);
    s.centerY = dice.Int(0, s.height);
    s.projScale = static_cast<float>(dice.Real(1, 1000));
    s.baseHue = dice.Int(-2000, 2000);
    s.hueScale = dice.Int(-1000, 1000);
    s.levelScale = dice.Int(-1000, 1000);
    s.hueSource = dice.Int(-1, 4);
    s.levelSource = dice.Int(-1, 4);
    s.levelWrap = dice.Int(0, 1);
    s.attractorSize = dice.Int(-2, 10);
    s.drawTwice = crowd ? 1 : dice.Int(0, 1);
    s.secondHue = dice.Int(-2000, 2000);
    s.secondX = static_cast<float>(dice.Real(-5, 5));
    for (int32_t k = 0; k < s.Attractors(); ++k) {
      s.SetAttractor(k, static_cast<float>(dice.Real(-50, 50)), static_cast<float>(dice.Real(-50, 50)),
                     static_cast<float>(dice.Real(-20, 60)), static_cast<float>(dice.Real(-2, 2)));
    }
    for (int32_t i = 0; i < s.Particles(); ++i) {
      s.SetParticle(i, static_cast<float>(crowd ? 0.0 : dice.Real(-50, 50)),
                    static_cast<float>(crowd ? 0.0 : dice.Real(-50, 50)),
                    static_cast<float>(crowd ? 1.0 : dice.Real(-20, 60)));
    }
    for (int32_t f = 0; f < (crowd ? 2 : 20); ++f) {
      s.Frame();
      ASSERT_TRUE(s.Intact());
      ASSERT_TRUE(OnlyPlotAreaLit(s.frame.data(), s.width, s.height));
    }
  }
}

// Bounds of 0 give negative limits: read as unsigned numbers they would let
// every point through, anywhere in memory. Nothing is drawn.
TEST(TirrowTest, BoundsBelowTheirMarginDrawNothing) {
  TirrowScene s(1, 1);
  s.SetAttractor(0, 0.0f, 2.0f, 4.0f, 8.0f);
  s.SetParticle(0, 4.0f, 2.0f, 4.0f);
  s.centerX = 100000;
  s.SetFrame(4, 4);
  s.width = 0;
  s.height = 0;
  s.Frame();
  EXPECT_TRUE(s.Intact());
  EXPECT_EQ(s.Particle(0)[0], 2.0f);  // still pulled and moved
}

TEST(TirrowTest, DistanceAndRadialMotionLevels) {
  const float p[8] = {3, 4, 12, 0, 0, 1, 0, 0};  // |p| = 13, |p - v| = |(3, 4, 11)|
  EXPECT_EQ(keldra::DistanceLevel(2.0f, p), 26);
  EXPECT_EQ(keldra::DistanceLevel(0.5f, p), 6);
  const double radial = 13.0 - std::sqrt(9.0 + 16.0 + 121.0);  // 0.9169...
  EXPECT_EQ(keldra::RadialMotionLevel(10.0f, p), static_cast<int32_t>(radial * 10));
  EXPECT_EQ(keldra::RadialMotionLevel(-10.0f, p), -static_cast<int32_t>(radial * 10));
}

}  // namespace
