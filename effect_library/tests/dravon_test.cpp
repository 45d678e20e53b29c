// Dravon stream: the reset (phases and birth-place table), stream and drifter
// births, flight along the path, projection and colour worked by hand; the
// wrap at the path's end and the dimmest birth; long runs against a plain
// reference frame; and the counts and values outside the caller's contract
// (too many or no path points, no arms, a brightness above the table's
// levels, a runaway place, more particles than the plot list holds) inside
// guarded arrays.
#include "dravon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sibling_scenes.h"

using namespace keldratest;

namespace {

// One frame statement by statement; the effect's statics as copies.
struct ReferenceDravon {
  RefRandom rnd = RefRandom::FromLibrary();
  std::vector<float> px = std::vector<float>(1003), py = std::vector<float>(1003), pz = std::vector<float>(1003);
  float spin = keldra::Dravon.spinPhase, pulse = keldra::Dravon.pulsePhase;
  std::vector<float> power{keldra::Dravon.powerTable, keldra::Dravon.powerTable + 32768};
  std::vector<int32_t> frame, brightness, fadeStep;
  std::vector<float> pos, speed, ox, oy, oz;

  explicit ReferenceDravon(const DravonScene& s)
      : frame(s.frame.Values()), brightness(s.brightness.Values()), fadeStep(s.fadeStep.Values()),
        pos(s.pathPos.Values()), speed(s.pathSpeed.Values()), ox(s.offsetX.Values()), oy(s.offsetY.Values()),
        oz(s.offsetZ.Values()) {}

  static float Turn(float phase, float step) {
    const double sum = static_cast<double>(phase) + step;
    return static_cast<float>(sum >= 6.28318530717958 ? sum - 6.2831855f : sum);
  }

  void Frame(const DravonScene& s) {
    const int32_t n = s.pointCount;
    if (s.reset == 1) {
      spin = pulse = 0;
      for (float& p : power) p = static_cast<float>(3 * std::pow(rnd.Lcg() / 32768.0, 6));
    }
    const float* m = s.matrix;
    for (int32_t i = 0; i < n; ++i) {
      const double dx = static_cast<double>(s.pointX[i]) - s.camX, dy = static_cast<double>(s.pointY[i]) - s.camY,
                   dz = static_cast<double>(s.pointZ[i]) - s.camZ;
      px[i] = static_cast<float>(m[0] * dx + m[1] * dy + m[2] * dz);
      py[i] = static_cast<float>(m[3] * dx + m[4] * dy + m[5] * dz);
      pz[i] = static_cast<float>(m[6] * dx + m[7] * dy + m[8] * dz);
    }
    for (int32_t i = 0; i < 4; ++i) {
      px[n + i] = px[i];
      py[n + i] = py[i];
      pz[n + i] = pz[i];
    }
    spin = Turn(spin, s.armSpin);
    pulse = Turn(pulse, s.spreadPulse);
    const double armStep = 6.28318530717958 / s.armCount, hueScale = 1024.0 / n;
    const double e = (std::cos(static_cast<double>(pulse)) + 1) * s.spreadExponent * 0.5 + 1;
    RefPlot plot;
    plot.limitX = s.width - 1 - 1;
    plot.limitY = s.height - 2 - 2;
    plot.stride = s.width;
    for (int32_t i = 0; i < s.Particles(); ++i) {
      if (brightness[i] <= 0) {
        brightness[i] = 4095;
        const int32_t sv = (rnd.Next() & 15) + 1;
        fadeStep[i] = 16 * sv;
        double place, theta;
        if (rnd.Next() < s.drifterChance) {
          speed[i] = static_cast<float>(-0.000125);
          place = Trunc(std::pow(static_cast<double>(rnd.Unit()), 5) * 24) * static_cast<double>(0.041666668f) * 2;
          theta = static_cast<double>(6.2831855f) * rnd.Unit();
        } else {
          speed[i] = static_cast<float>((sv + 4) * static_cast<double>(s.streamSpeed) * 0.01);
          place = power[rnd.Next()];
          const int32_t k = Trunc(static_cast<double>(rnd.Unit()) * s.armCount);
          const double w = std::pow(static_cast<double>(rnd.Unit()), e);
          theta = k * armStep + w * ((i & 1) - 0.5) * armStep + spin;
        }
        brightness[i] += Trunc(place * 0.33333334f * -4096);
        pos[i] = static_cast<float>(place);
        ox[i] = static_cast<float>(std::cos(theta) * s.tubeRadius);
        oy[i] = static_cast<float>(std::sin(theta) * s.tubeRadius);
        oz[i] = 0;
      }
      pos[i] += speed[i];
      while (pos[i] >= n) pos[i] -= n;
      if (pos[i] > 0) {
        const int32_t p = Trunc(pos[i]);
        const float frac = pos[i] - p;
        const float x = RefSpline(px.data(), frac, p), y = RefSpline(py.data(), frac, p),
                    z = RefSpline(pz.data(), frac, p);
        const double depth = static_cast<double>(z) + oz[i];
        if (depth > 0) {
          const double q = s.projectionScale / depth;
          const int32_t sx = Trunc((static_cast<double>(x) + ox[i]) * q + s.centerX);
          const int32_t sy = Trunc(s.centerY - (static_cast<double>(y) + oy[i]) * q);
          const int32_t hue = Trunc(pos[i] * hueScale) & 1023;
          plot.Add(sx, sy, s.table[hue * 64 + (brightness[i] >> 6)]);
        }
      }
      brightness[i] -= fadeStep[i];
    }
    plot.Flush(frame, 2 * s.width + 1);
  }

  void ExpectSame(const DravonScene& s) const {
    EXPECT_EQ(s.brightness.Values(), brightness);
    EXPECT_EQ(s.fadeStep.Values(), fadeStep);
    EXPECT_EQ(s.pathPos.Values(), pos);
    EXPECT_EQ(s.pathSpeed.Values(), speed);
    EXPECT_EQ(s.offsetX.Values(), ox);
    EXPECT_EQ(s.offsetY.Values(), oy);
    EXPECT_EQ(s.offsetZ.Values(), oz);
    EXPECT_EQ(s.frame.Values(), frame);
    EXPECT_EQ(keldra::Dravon.spinPhase, spin);
    EXPECT_EQ(keldra::Dravon.pulsePhase, pulse);
    rnd.ExpectSameAsLibrary();
  }
};

class DravonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keldra::ResetStaticsForTests();
    keldra::ResetDravonStateForTests();
  }
};

// Zero random table: every draw is 0. Reset builds the birth places from
// the generator's first values; the stream particle takes entry 0, arm 0,
// spread 0, angle = the spin phase. All path points at (0, 0, 10).
TEST_F(DravonTest, ResetAndAStreamParticleWorkedByHand) {
  DravonScene s(1);
  s.armSpin = 0.25f;
  s.spreadPulse = 0.5f;
  s.Frame();
  const keldra::DravonState& st = keldra::Dravon;
  RefRandom lcg;
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(st.powerTable[i], static_cast<float>(3 * std::pow(lcg.Lcg() / 32768.0, 6))) << i;
  }
  EXPECT_EQ(st.spinPhase, 0.25f);
  EXPECT_EQ(st.pulsePhase, 0.5f);
  EXPECT_EQ(keldra::DravonPathZ[0], 10.0f);
  EXPECT_EQ(keldra::DravonPathZ[7], 10.0f);  // point 3 repeated after the last

  // Birth: s = 1, fade 16, speed (1 + 4) * 0.2 * 0.01; place = table entry 0
  // (3 * (41 / 32768)^6, far below a level step).
  const float place = st.powerTable[0];
  const float speed = static_cast<float>(5 * static_cast<double>(0.2f) * 0.01);
  EXPECT_EQ(s.pathSpeed[0], speed);
  EXPECT_EQ(s.fadeStep[0], 16);
  EXPECT_EQ(s.pathPos[0], place + speed);
  EXPECT_EQ(s.offsetX[0], static_cast<float>(std::cos(0.25) * 2));
  EXPECT_EQ(s.offsetY[0], static_cast<float>(std::sin(0.25) * 2));
  EXPECT_EQ(s.brightness[0], 4095 - 16);
  // Depth 10, q = 5: x = trunc(1.94 * 5 + 30) = 39, y = trunc(20 - 0.49 * 5)
  // = 17; hue trunc(0.01 * 256) = 2, level 4095 >> 6 = 63.
  EXPECT_EQ(s.Pixel(40, 19), NamedColour(2 * 64 + 63));
  EXPECT_EQ(LitPixels(s.frame.Values()), 1);
  EXPECT_TRUE(s.Intact());

  // Reset in every frame keeps each phase at one step.
  s.Frame();
  EXPECT_EQ(st.spinPhase, 0.25f);
  s.reset = 0;
  s.Frame();
  EXPECT_EQ(st.spinPhase, 0.5f);
  EXPECT_EQ(st.pulsePhase, 1.0f);
}

TEST_F(DravonTest, DrifterBornAtPlaceZeroNeverShowsAndIsBornAgain) {
  DravonScene s(1);
  s.drifterChance = 1;  // the zero draw is below it
  s.Frame();
  EXPECT_EQ(s.pathSpeed[0], -0.000125f);
  EXPECT_EQ(s.pathPos[0], -0.000125f);
  EXPECT_EQ(s.offsetX[0], 2.0f);  // angle 0
  EXPECT_EQ(LitPixels(s.frame.Values()), 0);
  // 4095 / 16: born again in frame 257, at place 0 again.
  s.reset = 0;
  for (int32_t f = 1; f < 256; ++f) s.Frame();
  float place = 0.0f;
  for (int32_t f = 0; f < 256; ++f) place += -0.000125f;
  EXPECT_EQ(s.brightness[0], 4095 - 256 * 16);
  EXPECT_EQ(s.pathPos[0], place);
  s.Frame();
  EXPECT_EQ(s.pathPos[0], -0.000125f);
  EXPECT_EQ(LitPixels(s.frame.Values()), 0);
}

TEST_F(DravonTest, DimmestBirthShowsAtLevelZeroAndPlaceWrapsFromAbove) {
  DravonScene s(2);
  s.reset = 0;
  keldra::Dravon.powerTable[0] = 2.9999f;
  s.streamSpeed = 0.0f;
  s.brightness[1] = 100;  // particle 1 lives: at place n - 0.5, moving by 1
  s.fadeStep[1] = 1;
  s.pathPos[1] = 3.5f;
  s.pathSpeed[1] = 1.0f;
  s.Frame();
  // 4095 + trunc(2.9999 * 0.33333334 * -4096) = 0: level 0; then -16.
  EXPECT_EQ(s.brightness[0], -16);
  EXPECT_EQ(s.pathPos[0], 2.9999f);
  EXPECT_EQ(s.pathPos[1], 0.5f);
  // Angle 0 (no spin, no spread): at (trunc(2 * 5 + 30), 20); hue trunc(2.9999 * 256).
  EXPECT_EQ(s.Pixel(41, 22), NamedColour(767 * 64));
  EXPECT_EQ(s.brightness[1], 99);
  s.Frame();  // born again
  EXPECT_EQ(s.brightness[0], 4095 - 4095 - 16);
}

TEST_F(DravonTest, LongRunsMatchTheReferenceFrame) {
  struct Case {
    int32_t points, arms, drifters;
    float spin, pulse, exponent;
  };
  const Case cases[] = {{4, 1, 0, 0.01f, 0.02f, 0.0f}, {37, 5, 3000, 0.05f, 0.11f, 3.0f},
                        {999, 12, 32768, 6.0f, 6.2f, 1.5f}};
  Dice dice(8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    keldra::ResetStaticsForTests();
    keldra::ResetDravonStateForTests();
    InitRandomArray();
    DravonScene s(900);
    s.SetFrame(240, 180);
    s.centerX = 120;
    s.centerY = 90;
    s.projectionScale = 200.0f;
    s.SetPath(c.points, 0, 0, 0);
    for (int32_t i = 0; i < c.points; ++i) {
      const double a = 6.283185307 * i / c.points;
      s.pointX[i] = static_cast<float>(30 * std::cos(a));
      s.pointY[i] = static_cast<float>(10 * std::sin(3 * a));
      s.pointZ[i] = static_cast<float>(30 * std::sin(a));
    }
    s.camX = 1.0f;
    s.camZ = -60.0f;
    const float turn[9] = {0.9950042f, 0, -0.0998334f, 0, 1, 0, 0.0998334f, 0, 0.9950042f};
    std::copy(turn, turn + 9, s.matrix);
    s.armCount = c.arms;
    s.drifterChance = c.drifters;
    s.armSpin = c.spin;
    s.spreadPulse = c.pulse;
    s.spreadExponent = c.exponent;
    s.tubeRadius = 1.5f;
    s.streamSpeed = 0.5f;
    for (int32_t i = 0; i < 100; ++i) {  // some already in flight
      s.brightness[i] = dice.Int(1, 4095);
      s.fadeStep[i] = dice.Int(16, 256);
      s.pathPos[i] = static_cast<float>(dice.Real(0, c.points));
      s.pathSpeed[i] = static_cast<float>(dice.Real(-0.01, 0.3));
    }
    ReferenceDravon ref(s);
    for (int32_t f = 0; f < 40; ++f) {
      SCOPED_TRACE(f);
      s.reset = f == 0 || f == 25 ? 1 : 0;
      s.Frame();
      ref.Frame(s);
      ref.ExpectSame(s);
      if (HasFailure()) return;
    }
    EXPECT_GT(LitPixels(ref.frame), 100);
  }
}

// Arguments the caller's contract rules out: they used to write past the
// static path (more than 999 points), loop for ever (no points, or a place
// no subtraction of n brings down), read past the colour table (a
// brightness above 4095), divide the turn by zero arms, or write past the
// plot list.
TEST_F(DravonTest, ArgumentsOutsideTheContractStayInsideTheArrays) {
  InitRandomArray();
  struct Case {
    const char* name;
    int32_t points, arms, brightness;
    float place, speed;
  };
  const Case cases[] = {
      {"1500 points", 1500, 3, 0, 0, 0},           {"no points", 0, 3, 200, 1.0f, 0.1f},
      {"negative points", -7, 3, 200, 1.0f, 0.1f}, {"no arms", 12, 0, 0, 0, 0},
      {"negative arms", 12, -2, 0, 0, 0},          {"brightness far above 4095", 12, 3, 100000, 11.9f, 0.0f},
      {"infinite place", 12, 3, 500, INFINITY, 0}, {"place far beyond the path", 12, 3, 500, 3.0e30f, 0},
      {"speed far beyond the path", 12, 3, 500, 1.0f, 1.0e20f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DravonScene s(64);
    s.SetPath(c.points > 0 ? c.points : 0, 0, 0, 0);
    for (int32_t i = 0; i < static_cast<int32_t>(s.pointX.size()); ++i) {
      s.pointX[i] = static_cast<float>(std::cos(i * 0.3) * 5);
      s.pointY[i] = static_cast<float>(std::sin(i * 0.7));
      s.pointZ[i] = static_cast<float>(12 + std::sin(i * 0.3) * 5);
    }
    s.pointCount = c.points;
    s.armCount = c.arms;
    for (int32_t i = 0; i < 64; ++i) {
      s.brightness[i] = i % 2 ? c.brightness : 0;
      s.fadeStep[i] = 16;
      s.pathPos[i] = c.place;
      s.pathSpeed[i] = c.speed;
    }
    for (int32_t f = 0; f < 4; ++f) {
      s.reset = f == 0;
      s.Frame();
    }
    EXPECT_TRUE(s.Intact());
    if (c.points > 999) {
      EXPECT_EQ(keldra::DravonPathX[999], keldra::DravonPathX[0]);
    }
  }
  // 210,000 particles in view: the last 10,000 records have no room.
  DravonScene s(210000);
  s.reset = 1;
  s.streamSpeed = 10.0f;
  s.Frame();
  EXPECT_TRUE(s.Intact());
  EXPECT_GT(LitPixels(s.frame.Values()), 0);
}

TEST_F(DravonTest, RandomCallsWriteNothingOutsideTheCallersArrays) {
  Dice dice(12);
  InitRandomArray();
  for (int32_t run = 0; run < 30; ++run) {
    SCOPED_TRACE(run);
    DravonScene s(dice.Int(0, 6000));
    s.SetFrame(4 * dice.Int(4, 100), dice.Int(12, 300));
    s.centerX = dice.Int(0, s.width);
    s.centerY = dice.Int(0, s.height);
    s.projectionScale = static_cast<float>(dice.Real(1, 800));
    const int32_t n = dice.Int(4, 999);
    s.SetPath(n, 0, 0, 0);
    for (int32_t i = 0; i < n; ++i) {
      s.pointX[i] = static_cast<float>(dice.Real(-50, 50));
      s.pointY[i] = static_cast<float>(dice.Real(-50, 50));
      s.pointZ[i] = static_cast<float>(dice.Real(-20, 80));
    }
    s.camX = static_cast<float>(dice.Real(-10, 10));
    s.camZ = static_cast<float>(dice.Real(-40, 0));
    s.armCount = dice.Int(1, 20);
    s.drifterChance = dice.Int(0, 32768);
    s.tubeRadius = static_cast<float>(dice.Real(0, 10));
    s.streamSpeed = static_cast<float>(dice.Real(0, 5));
    s.armSpin = static_cast<float>(dice.Real(-0.5, 0.5));
    s.spreadExponent = static_cast<float>(dice.Real(0, 8));
    s.spreadPulse = static_cast<float>(dice.Real(0, 0.5));
    for (int32_t f = 0; f < 25; ++f) {
      s.reset = f == 0 || dice.Int(0, 40) == 0;
      s.Frame();
      ASSERT_TRUE(s.Intact());
      ASSERT_TRUE(OnlyPlotAreaLit(s.frame.data(), s.width, s.height));
      ASSERT_LT(keldra::Dravon.spinPhase, 6.2831855f);
    }
  }
}

}  // namespace
