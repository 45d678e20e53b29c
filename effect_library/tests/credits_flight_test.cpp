// Credits star flight: the hue accumulator and its wrap, the turning wind and
// the drift, the two rebirth rules, the growing stars and the frame's edges,
// worked out by hand for small scenes and by a plain reference frame for
// long runs; and a run of random calls that writes nothing outside the
// caller's arrays.
#include <gtest/gtest.h>

#include <cmath>

#include "sibling_scenes.h"

using namespace keldratest;

namespace {

// The frame statement by statement, on copies of the caller's values.
struct ReferenceFlight {
  RefRandom rnd;
  std::vector<int32_t> frame, hues;
  std::vector<float> stars;
  float accumulator, angle;

  explicit ReferenceFlight(const CreditsScene& s)
      : rnd(RefRandom::FromLibrary()), frame(s.frame.Values()), hues(s.hues.Values()), stars(s.stars.Values()),
        accumulator(s.accumulator), angle(s.angle) {}

  void Frame(const CreditsScene& s) {
    RefPlot plot;
    plot.limitX = s.width - 2;
    plot.limitY = s.height - 2 - 2;
    plot.stride = s.width;
    plot.table = s.table.data();
    accumulator = accumulator + 16.0f;
    if (accumulator >= 65536.0f) accumulator = accumulator - 65536.0f;
    angle = angle + 0.0031415927f;
    const double c = std::cos(static_cast<double>(angle)), sn = std::sin(static_cast<double>(angle));
    const float birthX = static_cast<float>(0.005f * c), birthY = static_cast<float>(0.005f * sn);
    for (int32_t k = 0; k < static_cast<int32_t>(hues.size()); ++k) {
      float* st = &stars[8 * k];
      st[3] = static_cast<float>(st[3] - 0.000025f * c);
      st[4] = static_cast<float>(st[4] - 0.000025f * sn);
      st[0] = st[0] + st[3];
      st[1] = st[1] + st[4];
      st[2] = st[2] - s.speed;
      const int32_t r = rnd.Next();
      if (r > 32701 || static_cast<double>(st[2]) < 0.01) {
        st[0] = static_cast<float>(2.0 * rnd.Unit() - 1.0);
        st[1] = static_cast<float>(2.0 * rnd.Unit() - 1.0);
        st[2] = static_cast<float>(static_cast<double>(rnd.Unit()) * 0.1 + 0.9);
        st[3] = birthX;
        st[4] = birthY;
        hues[k] = Trunc((rnd.Next() & 63) * 64 + static_cast<double>(accumulator));
      }
      const double q = 1.0 / st[2];
      plot.SizedStar(Trunc((q * st[0] + 1) * s.halfW), Trunc((q * st[1] + 1) * s.halfH), st[2], hues[k]);
    }
    plot.Flush(frame, 2 * s.width + 1);
  }
  void ExpectSame(const CreditsScene& s) const {
    EXPECT_EQ(s.accumulator, accumulator);
    EXPECT_EQ(s.angle, angle);
    EXPECT_EQ(s.stars.Values(), stars);
    EXPECT_EQ(s.hues.Values(), hues);
    EXPECT_EQ(s.frame.Values(), frame);
    rnd.ExpectSameAsLibrary();
  }
};

class CreditsFlightTest : public ::testing::Test {
 protected:
  void SetUp() override { keldra::ResetStaticsForTests(); }
};

TEST_F(CreditsFlightTest, AccumulatorStepsSixteenAndWrapsAt65536) {
  struct Case {
    float before, after;
  };
  const Case cases[] = {{43253.76f, 43269.76f}, {65530.0f, 10.0f}, {65520.0f, 0.0f}, {65519.0f, 65535.0f}, {0, 16}};
  for (const Case& c : cases) {
    CreditsScene s(0);
    s.accumulator = c.before;
    s.Frame();
    EXPECT_EQ(s.accumulator, c.after) << c.before;
  }
}

// Zero random table: every draw is 0, so no star is reborn at random.
TEST_F(CreditsFlightTest, StarDriftsInTheTurningWindComesNearerAndGrows) {
  CreditsScene s(1);
  s.angle = 0.0f;
  float* st = s.Star(0);
  st[0] = 0.1f;
  st[1] = -0.2f;
  st[2] = 0.5f;
  st[3] = 0.001f;
  s.hues[0] = 5 * 64 + 17;  // hue row 5
  s.Frame();

  const float angle = 0.0031415927f;
  EXPECT_EQ(s.angle, angle);
  const double c = std::cos(static_cast<double>(angle)), sn = std::sin(static_cast<double>(angle));
  const float vx = static_cast<float>(0.001f - 0.000025f * c), vy = static_cast<float>(-0.000025f * sn);
  EXPECT_EQ(st[3], vx);
  EXPECT_EQ(st[4], vy);
  EXPECT_EQ(st[0], 0.1f + vx);
  EXPECT_EQ(st[1], -0.2f + vy);
  EXPECT_EQ(st[2], 0.5f - 0.1f);
  EXPECT_EQ(s.hues[0], 5 * 64 + 17);

  // q = 2.5: x = trunc((0.2524 + 1) * 20) = 25, y = trunc((-0.5000002 + 1) * 15) = 7;
  // frame pixel (x + 1, y + 2). Depth 0.4 (as a float just above 0.4) draws
  // the cross out to four pixels: 13 points.
  const int32_t row = 5 * 64;
  EXPECT_EQ(s.Pixel(26, 9), NamedColour(row + 63));
  for (int32_t d : {-1, 1}) {
    EXPECT_EQ(s.Pixel(26 + d, 9), NamedColour(row + 45));
    EXPECT_EQ(s.Pixel(26, 9 + d), NamedColour(row + 45));
    EXPECT_EQ(s.Pixel(26 + 2 * d, 9), NamedColour(row + 30));
    EXPECT_EQ(s.Pixel(26, 9 + 2 * d), NamedColour(row + 30));
    EXPECT_EQ(s.Pixel(26 + 4 * d, 9), NamedColour(row + 20));
    EXPECT_EQ(s.Pixel(26, 9 + 4 * d), NamedColour(row + 20));
  }
  EXPECT_EQ(LitPixels(s.frame.Values()), 13);
  EXPECT_TRUE(s.Intact());
}

TEST_F(CreditsFlightTest, StarAtTheNearLimitIsRebornFarAwayAndDrawnAtOnce) {
  struct Case {
    float z;
    bool reborn;
  };
  // 0.01 as a float lies just below the double threshold.
  const Case cases[] = {{0.01f, true}, {std::nextafter(0.01f, 1.0f), false}, {0.0f, true}, {-3.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    keldra::ResetStaticsForTests();
    CreditsScene s(1);
    s.speed = 0.0f;
    s.accumulator = 65530.0f;
    s.Star(0)[0] = 0.25f;
    s.Star(0)[2] = c.z;
    s.hues[0] = 7;
    s.Frame();
    if (c.reborn) {
      // Zero draws: x = y = -1, z = 0.9 (as floats), birth velocity, hue of
      // the band (accumulator 10).
      const double a = 1.5707964f + 0.0031415927f;
      EXPECT_EQ(s.Star(0)[0], -1.0f);
      EXPECT_EQ(s.Star(0)[1], -1.0f);
      EXPECT_EQ(s.Star(0)[2], 0.9f);
      EXPECT_EQ(s.Star(0)[3], static_cast<float>(0.005f * std::cos(static_cast<double>(static_cast<float>(a)))));
      EXPECT_EQ(s.hues[0], 10);
      // x = trunc((-1.11 + 1) * 20) = -2: outside, nothing drawn.
      EXPECT_EQ(LitPixels(s.frame.Values()), 0);
    } else {
      EXPECT_EQ(s.Star(0)[2], c.z);
      EXPECT_EQ(s.hues[0], 7);
    }
  }
}

// Entry 1 of the table is 32702: the first draw is above 32701.
TEST_F(CreditsFlightTest, DrawAbove32701RebornsAStarAnywhere) {
  std::vector<int32_t> t(16384, 0);
  t[1] = 32702;
  t[2] = 16384;
  t[3] = 100;
  LoadRandomTable(t);
  CreditsScene s(1);
  s.Star(0)[2] = 0.5f;
  s.accumulator = 64.0f;
  s.Frame();
  // Draws: A mixes entry 0 (32702) and reads entry 1 (32702). B mixes entry
  // 0 (back to 0) and reads entry 1: x = 2 * 32702 / 32768 - 1; mixes entry 1
  // (32702 ^ 16384 = 16318) and reads entry 2: y = 2 * 0.5 - 1 = 0; mixes
  // entry 2 (16384 ^ 100 = 16484) and reads entry 3: z = 100 / 32768 * 0.1 +
  // 0.9. A mixes entry 1 (16318 ^ 16484 = 32730) and reads entry 2: 16484
  // AND 63 = 36, so the hue index is 36 * 64 + the accumulator 80.
  EXPECT_EQ(s.Star(0)[0], static_cast<float>(2.0 * (32702 / 32768.0f) - 1.0));
  EXPECT_EQ(s.Star(0)[1], 0.0f);
  EXPECT_EQ(s.Star(0)[2], static_cast<float>((100 / 32768.0) * 0.1 + 0.9));
  EXPECT_EQ(s.hues[0], 36 * 64 + 80);
  EXPECT_EQ(keldra::ParticleRandomTable[0], 0);
  EXPECT_EQ(keldra::ParticleRandomTable[1], 32730);
  EXPECT_EQ(keldra::ParticleRandomTable[2], 16484);
}

TEST_F(CreditsFlightTest, LongRunsMatchTheReferenceFrame) {
  InitRandomArray();
  CreditsScene s(300);
  s.SetFrame(160, 120);
  s.halfW = 80;
  s.halfH = 60;
  s.speed = 0.02f;
  s.accumulator = 65000.0f;  // wraps within the run
  ReferenceFlight ref(s);
  for (int32_t f = 0; f < 120; ++f) {
    SCOPED_TRACE(f);
    s.Frame();
    ref.Frame(s);
    ref.ExpectSame(s);
    if (HasFailure()) return;
  }
  EXPECT_GT(LitPixels(s.frame.Values()), 300);
  EXPECT_LT(s.accumulator, 65000.0f);
}

// Near stars at every edge and corner: their crosses reach eight pixels out,
// and nothing lands outside the frame's plot area (columns 1..w-2, rows
// 2..plotMaxY-1) or outside the frame.
TEST_F(CreditsFlightTest, NearStarsAtTheEdgesPlotOnlyInsideTheFrame) {
  CreditsScene s(9);
  s.speed = 0.0f;
  int32_t k = 0;
  for (float x : {-0.05f, 0.0f, 0.0478f}) {
    for (float y : {-0.05f, 0.0f, 0.0465f}) {
      float* st = s.Star(k++);
      st[0] = x;  // at depth 0.05: x / z = -1, 0 and 0.956
      st[1] = y;
      st[2] = 0.05f;
    }
  }
  s.Frame();
  EXPECT_TRUE(s.Intact());
  EXPECT_TRUE(OnlyPlotAreaLit(s.frame.data(), s.width, s.height));
  EXPECT_GT(LitPixels(s.frame.Values()), 29);  // at least the centre star's whole cross
}

TEST_F(CreditsFlightTest, RandomCallsWriteNothingOutsideTheCallersArrays) {
  Dice dice(2024);
  InitRandomArray();
  for (int32_t run = 0; run < 40; ++run) {
    SCOPED_TRACE(run);
    // The credits window's ranges: 10..2000 stars, speed 0.0025..0.25; some
    // runs far beyond, with every star near.
    const bool crowd = run % 10 == 9;
    CreditsScene s(crowd ? 8000 : dice.Int(10, 2000));
    s.SetFrame(4 * dice.Int(4, 100), dice.Int(12, 300));
    s.halfW = dice.Int(1, s.width / 2);
    s.halfH = dice.Int(1, s.height / 2);
    s.speed = static_cast<float>(dice.Real(0.0025, 0.25));
    s.accumulator = static_cast<float>(dice.Real(0, 65535));
    s.angle = static_cast<float>(dice.Real(0, 6.3));
    for (int32_t i = 0; i < s.Count(); ++i) {
      float* st = s.Star(i);
      st[0] = static_cast<float>(dice.Real(-1, 1));
      st[1] = static_cast<float>(dice.Real(-1, 1));
      st[2] = static_cast<float>(crowd ? 0.02 : dice.Real(-0.1, 1.0));
      s.hues[i] = dice.Int(0, 65535);
    }
    for (int32_t f = 0; f < 25; ++f) {
      s.Frame();
      ASSERT_TRUE(s.Intact());
      ASSERT_TRUE(OnlyPlotAreaLit(s.frame.data(), s.width, s.height));
      ASSERT_GE(s.accumulator, 0.0f);
      ASSERT_LT(s.accumulator, 65536.0f);
    }
  }
}

}  // namespace
