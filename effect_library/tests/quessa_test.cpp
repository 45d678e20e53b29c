// Quessa star flight: the first frame's lifetimes and births, a star's
// flight, fade and rebirth worked by hand, long runs against a plain
// reference frame, the lifetime rules and the density cache, and the
// arguments outside the caller's contract (no bands, an offset off the path,
// no path, a hue row of the caller's choosing, more stars than the plot list
// holds) run inside guarded arrays.
#include "quessa.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sibling_scenes.h"

using namespace keldratest;

namespace {

// One frame statement by statement; the effect's statics as copies.
struct ReferenceQuessa {
  RefRandom rnd = RefRandom::FromLibrary();
  std::vector<int32_t> lifeTable = std::vector<int32_t>(64, 0);
  int32_t cursor = 0, cache = -64;
  std::vector<float> falloff = std::vector<float>(2048, 0.0f);
  std::vector<int32_t> frame, ints;
  std::vector<float> floats;

  explicit ReferenceQuessa(const QuessaScene& s) : frame(s.frame.Values()), ints(s.ints.Values()), floats(s.floats.Values()) {}

  int32_t Lifetime(int32_t m) {
    if (m >= 32767) return 1000000;
    if (m >= 32735) return (rnd.Next() & 0xFFF) + 1024;
    if (m == 0) return 1;
    int32_t draws = 0;
    for (;;) {
      ++draws;
      if (rnd.Next() >= m || draws == 4096) return draws;
    }
  }

  void Birth(const QuessaScene& s, float* pos, float* vel, float* p, int32_t* level) {
    const float windowScale = static_cast<float>(s.respawnWindow / 32768.0);
    const float bandLength = static_cast<float>(s.pathPoints) / static_cast<float>(s.respawnWindow);
    const double v = falloff[rnd.Next() >> 4];
    const int32_t j = Trunc(rnd.Next() * static_cast<double>(windowScale));
    const double g = (j + v) * bandLength + s.pathOffset;
    int32_t l = Trunc(g);
    if (l >= s.pathPoints) l -= s.pathPoints;
    const double frac = g - Trunc(g);
    *p = static_cast<float>((l + frac) * static_cast<float>(1.0 / s.pathPoints));
    *level = Trunc(v * 63) & 63;
    pos[0] = RefSpline(s.pathX.data(), static_cast<float>(frac), l);
    pos[1] = RefSpline(s.pathY.data(), static_cast<float>(frac), l);
    pos[2] = RefSpline(s.pathZ.data(), static_cast<float>(frac), l);
    RefSpherePoint(rnd, s.spreadRadius, vel);
    if (s.expansion > 0) {
      vel[0] = static_cast<float>(vel[0] + static_cast<double>(s.expansion) * pos[0]);
      vel[1] = static_cast<float>(vel[1] + static_cast<double>(s.expansion) * pos[1]);
      vel[2] = static_cast<float>(vel[2] + static_cast<double>(s.expansion) * (pos[2] - 1.0));
    }
    if (s.advanceFrames > 0) {
      for (int i = 0; i < 3; ++i) pos[i] = static_cast<float>(pos[i] + static_cast<double>(s.advanceFrames) * vel[i]);
    }
  }

  void Frame(const QuessaScene& s) {
    const double rowBase = static_cast<float>(s.hueBase * 64.0);
    const double swing = (s.hueSwing - (s.hueSwing & 1)) * 32.0;
    const int32_t m = Trunc(s.density * 32768.0);
    if (std::abs(static_cast<int64_t>(m) - cache) >= 32) {
      cache = m;
      for (int32_t& life : lifeTable) life = Lifetime(m);
    }
    if (s.falloffRebuild == 0) falloff = RefFalloff(s.falloffExponent);
    RefPlot plot;
    plot.limitX = s.width - 1;
    plot.limitY = s.plotHeight - s.plotTop - 1;
    plot.stride = s.width;
    for (int32_t j = 0; j < s.Stars(); ++j) {
      int32_t* si = &ints[4 * j];
      float* sf = &floats[8 * j];
      if (si[0] == 0) {
        si[0] = lifeTable[cursor];
        cursor = (cursor + 1) % 64;
        float p;
        int32_t level;
        Birth(s, sf, sf + 3, &p, &level);
        si[1] = Trunc(std::sin(6.28318530717958 * p) * swing + rowBase) & 0xFFC0;
        si[3] = level * 64;
        continue;
      }
      sf[4] += s.fallAccel;
      sf[0] += sf[3];
      sf[1] += sf[4];
      sf[2] = static_cast<float>(static_cast<double>(sf[2]) + sf[5] - s.forwardSpeed);
      si[0] -= 1;
      if (si[3] > 64) si[3] -= s.fadeStep;
      if (sf[2] > 0) {
        const double q = 1.0 / sf[2];
        const int32_t sx = Trunc((sf[0] * q + 1) * s.halfWidth), sy = Trunc((sf[1] * q + 1) * s.halfHeight);
        plot.Add(sx, sy, s.table[si[1] + ((si[3] >> 6) & 63)]);
      }
    }
    plot.Flush(frame, static_cast<int64_t>(s.plotTop + 1) * s.width + 1);
  }
};

class QuessaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keldra::ResetStaticsForTests();
    keldra::ResetQuessaStateForTests();
  }
};

// Zero random table (every draw 0): density 0.5 gives lifetimes of 4,096
// draws; falloff exponent 1: v = table entry 0 = 1 - 1/2048; band 0; a path
// whose points all sit at (0.5, -0.25, 2); no spread.
TEST_F(QuessaTest, FirstFrameBuildsTheLifetimesAndBearsEveryStar) {
  QuessaScene s(2);
  s.Frame();
  const keldra::QuessaState& q = keldra::Quessa;
  EXPECT_EQ(q.densityCache, 16384);
  for (int32_t life : q.lifeTable) EXPECT_EQ(life, 4096);
  EXPECT_EQ(q.lifeCursor, 2);
  EXPECT_EQ(q.falloffTable[0], 1.0f - 1.0f / 2048);
  // g = v * 4 / 2 = 1.999: point 1, place (1 + 0.999) / 4 in the path; level
  // trunc(62.97) = 62. Born stars neither move nor show.
  for (int32_t j = 0; j < 2; ++j) {
    EXPECT_EQ(s.Ints(j)[0], 4096);
    EXPECT_EQ(s.Ints(j)[1], 640);  // hue row: swing 0, base 10 * 64
    EXPECT_EQ(s.Ints(j)[3], 62 * 64);
    EXPECT_EQ(s.Floats(j)[0], 0.5f);
    EXPECT_EQ(s.Floats(j)[1], -0.25f);
    EXPECT_EQ(s.Floats(j)[2], 2.0f);
    EXPECT_EQ(s.Floats(j)[3], 0.0f);
  }
  EXPECT_EQ(LitPixels(s.frame.Values()), 0);
  EXPECT_TRUE(s.Intact());

  // Second frame: z 2 - 1 = 1, at (trunc(1.5 * 30), trunc(0.75 * 20)) =
  // (45, 15) below 3 + 1 rows; level 62 * 64 - 100 = 3868, level 60.
  s.Frame();
  EXPECT_EQ(s.Ints(0)[0], 4095);
  EXPECT_EQ(s.Ints(0)[3], 3868);
  EXPECT_EQ(s.Floats(0)[2], 1.0f);
  EXPECT_EQ(s.Pixel(46, 19), NamedColour(640 + 60));
  EXPECT_EQ(LitPixels(s.frame.Values()), 1);
}

// Density 0: lifetimes of 1; a star is born, flies one frame, is born again.
// The falling star and its fade below 0 (level x 64 of -135 reads level 61).
TEST_F(QuessaTest, ShortLivesFallFadeAndAreBornAgain) {
  QuessaScene s(1);
  s.density = 0.0f;
  s.fallAccel = 0.125f;
  s.fadeStep = 3968 + 135;  // 62 * 64 falls to -135 in one step
  s.Frame();
  EXPECT_EQ(s.Ints(0)[0], 1);
  s.Frame();
  // vy 0.125: y = -0.125, z = 1: at (45, trunc(0.875 * 20) = 17).
  EXPECT_EQ(s.Ints(0)[0], 0);
  EXPECT_EQ(s.Ints(0)[3], -135);
  EXPECT_EQ(s.Floats(0)[4], 0.125f);
  EXPECT_EQ(s.Pixel(46, 21), NamedColour(640 + 61));
  s.Frame();  // born again where it started
  EXPECT_EQ(s.Ints(0)[0], 1);
  EXPECT_EQ(s.Floats(0)[1], -0.25f);
  EXPECT_EQ(s.Floats(0)[4], 0.0f);
}

TEST_F(QuessaTest, LifetimeRulesAndTheDensityCache) {
  struct Case {
    float density;
    int32_t first, last;  // lifetimes with a zero table
  };
  const Case cases[] = {{1.0f, 1000000, 1000000}, {32767 / 32768.0f, 1000000, 1000000},
                        {32740 / 32768.0f, 1024, 1024}, {0.0f, 1, 1}, {-1.0f, 1, 1}, {0.001f, 4096, 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    keldra::ResetQuessaStateForTests();
    QuessaScene s(0);
    s.density = c.density;
    s.Frame();
    EXPECT_EQ(keldra::Quessa.lifeTable[0], c.first);
    EXPECT_EQ(keldra::Quessa.lifeTable[63], c.last);
  }
  // With a table of draws, a change below 32 / 32768 keeps the lifetimes.
  InitRandomArray();
  keldra::ResetQuessaStateForTests();
  QuessaScene s(0);
  s.density = 0.9f;
  s.Frame();
  const int32_t cursor = keldra::ParticleRandomCursorA;
  s.density = 0.9f + 31 / 32768.0f;
  s.Frame();
  EXPECT_EQ(keldra::ParticleRandomCursorA, cursor);
  s.density = 0.9f + 33 / 32768.0f;
  s.Frame();
  EXPECT_GT(keldra::ParticleRandomCursorA, cursor);
  EXPECT_EQ(keldra::Quessa.densityCache, Trunc(s.density * 32768.0));
}

TEST_F(QuessaTest, LongRunsMatchTheReferenceFrame) {
  struct Case {
    float density;
    int32_t swing, advance, window, rebuild;
    float offset, expansion;
  };
  const Case cases[] = {{0.97f, 300, 0, 5, 0, 0.0f, 0.0f},
                        {0.995f, 17, 3, 1, 1, 2.5f, 0.02f},
                        {0.9995f, -120, 1, 12, 0, 7.9f, 0.0f}};
  Dice dice(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    keldra::ResetStaticsForTests();
    keldra::ResetQuessaStateForTests();
    InitRandomArray();
    QuessaScene s(600);
    s.SetFrame(200, 150);
    s.halfWidth = 100;
    s.halfHeight = 70;
    s.plotTop = 5;
    s.plotHeight = 148;
    s.forwardSpeed = 0.01f;
    s.density = c.density;
    s.hueSwing = c.swing;
    s.advanceFrames = c.advance;
    s.respawnWindow = c.window;
    s.falloffRebuild = c.rebuild;
    s.pathOffset = c.offset;
    s.expansion = c.expansion;
    s.spreadRadius = 0.004f;
    s.falloffExponent = 2.5f;
    s.fallAccel = 0.0001f;
    s.SetPath(8, 0, 0, 0);
    for (int32_t i = 0; i < 11; ++i) {
      const int32_t k = i % 8;
      s.pathX[i] = static_cast<float>(std::cos(k * 0.785) * 0.6);
      s.pathY[i] = static_cast<float>(std::sin(k * 0.785) * 0.4);
      s.pathZ[i] = static_cast<float>(1.5 + 0.3 * std::sin(k * 1.3));
    }
    // Some stars already in flight with lives and levels of their own.
    for (int32_t j = 0; j < 100; ++j) {
      s.Ints(j)[0] = dice.Int(1, 50);
      s.Ints(j)[1] = 64 * dice.Int(0, 1023);
      s.Ints(j)[3] = dice.Int(-500, 4032);
      s.Floats(j)[2] = static_cast<float>(dice.Real(0.2, 2));
    }
    ReferenceQuessa ref(s);
    for (int32_t f = 0; f < 60; ++f) {
      s.Frame();
      ref.Frame(s);
      ASSERT_EQ(s.ints.Values(), ref.ints) << f;
      ASSERT_EQ(s.floats.Values(), ref.floats) << f;
      ASSERT_EQ(s.frame.Values(), ref.frame) << f;
    }
    ref.rnd.ExpectSameAsLibrary();
    EXPECT_EQ(keldra::Quessa.lifeCursor, ref.cursor);
    EXPECT_GT(LitPixels(ref.frame), 100);
  }
}

// Arguments the caller's contract rules out used to read before or after the
// path arrays, divide the path by zero bands, or index the colour table with
// the caller's hue row; more stars than the plot list's 200,000 records
// wrote past it.
TEST_F(QuessaTest, ArgumentsOutsideTheContractStayInsideTheArrays) {
  InitRandomArray();
  struct Case {
    const char* name;
    int32_t window, points;
    float offset;
    int32_t hueRow;
  };
  const Case cases[] = {{"no bands", 0, 6, 0.0f, 0},         {"negative bands", -4, 6, 0.0f, 0},
                        {"offset past the path", 3, 6, 40.0f, 0}, {"negative offset", 3, 6, -9.0f, 0},
                        {"offset not a number", 3, 6, NAN, 0},   {"no path points", 3, 0, 0.0f, 0},
                        {"negative points", 3, -5, 0.0f, 0},    {"hue row of the caller", 3, 6, 0.0f, 0x7FFFFFF0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuessaScene s(50);
    s.density = 0.6f;
    s.spreadRadius = 0.01f;
    s.respawnWindow = c.window;
    s.SetPath(c.points > 0 ? c.points : 0, 0.1f, 0.1f, 2.0f);
    s.pathPoints = c.points;
    s.pathOffset = c.offset;
    for (int32_t j = 0; j < 50; ++j) {
      s.Ints(j)[0] = j % 2 ? 0 : 5;
      s.Ints(j)[1] = c.hueRow;
      s.Ints(j)[3] = 4000;
      s.Floats(j)[2] = 1.5f;
    }
    for (int32_t f = 0; f < 5; ++f) s.Frame();
    EXPECT_TRUE(s.Intact());
  }
  // 210,000 stars in view: the last 10,000 records have no room.
  QuessaScene s(210000);
  s.density = 1.0f;
  for (int32_t j = 0; j < s.Stars(); ++j) {
    s.Ints(j)[0] = 9;
    s.Floats(j)[2] = 3.0f;
    s.Floats(j)[0] = static_cast<float>((j % 50) * 0.05);
  }
  s.Frame();
  EXPECT_TRUE(s.Intact());
  EXPECT_GT(LitPixels(s.frame.Values()), 10);
}

TEST_F(QuessaTest, RandomCallsWriteNothingOutsideTheCallersArrays) {
  Dice dice(31);
  InitRandomArray();
  for (int32_t run = 0; run < 40; ++run) {
    SCOPED_TRACE(run);
    QuessaScene s(dice.Int(0, 4000));
    s.SetFrame(4 * dice.Int(4, 100), dice.Int(12, 300));
    s.plotTop = dice.Int(0, s.height / 3);
    s.plotHeight = dice.Int(s.plotTop + 1, s.height);
    s.halfWidth = dice.Int(1, s.width / 2);
    s.halfHeight = dice.Int(1, s.height / 2);
    const int32_t points = dice.Int(4, 99);
    s.SetPath(points, 0, 0, 0);
    for (int32_t i = 0; i < points + 3; ++i) {
      s.pathX[i] = static_cast<float>(dice.Real(-2, 2));
      s.pathY[i] = static_cast<float>(dice.Real(-2, 2));
      s.pathZ[i] = static_cast<float>(dice.Real(-1, 4));
    }
    s.respawnWindow = dice.Int(1, 60);
    s.pathOffset = static_cast<float>(dice.Real(0, points) * 0.999);
    s.forwardSpeed = static_cast<float>(dice.Real(-0.05, 0.1));
    s.hueBase = static_cast<float>(dice.Real(-2000, 2000));
    s.hueSwing = dice.Int(-1000, 1000);
    s.fallAccel = static_cast<float>(dice.Real(-0.01, 0.01));
    s.shapeType = dice.Int(-1, 16);
    s.advanceFrames = dice.Int(-3, 30);
    s.fadeStep = dice.Int(-100, 500);
    s.spreadRadius = static_cast<float>(dice.Real(0, 0.2));
    s.expansion = static_cast<float>(dice.Real(-0.1, 0.1));
    s.falloffExponent = static_cast<float>(dice.Real(0.1, 10));
    for (int32_t f = 0; f < 25; ++f) {
      s.density = static_cast<float>(dice.Real(0, 1));
      s.falloffRebuild = dice.Int(0, 3);
      s.Frame();
      ASSERT_TRUE(s.Intact());
      // Plotting starts at column 1 of row plotTop + 1.
      for (int32_t y = 0; y <= s.plotTop; ++y) {
        for (int32_t x = 0; x < s.width; ++x) ASSERT_EQ(s.Pixel(x, y), 0);
      }
      for (int32_t y = 0; y < s.height; ++y) ASSERT_EQ(s.Pixel(0, y), 0);
    }
  }
}

}  // namespace
