// Mellix star systems: a one-orb bulge scene worked by hand (tilt, weight,
// life scale, birth, orbit and mirror drawing), the fading star that is born
// the call after it reaches 0, jets born at the centre, long runs of every
// kind against a plain reference frame, the counts and values outside the
// caller's contract (more orbs or ring points than the tables hold, ring
// indexes off the list, no arms, no rings, orb hues off the wheel, a star of
// an orb that is gone, unknown kinds, more points than the plot list holds)
// inside guarded arrays, and random calls.
#include "mellix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sibling_scenes.h"

using namespace keldratest;
using keldra::kBulge;
using keldra::kBulgeWithJets;
using keldra::kFadingShell;
using keldra::kRingScatter;
using keldra::kSpiralArms;
using keldra::kSpiralDisk;

namespace {

// One frame statement by statement, from copies of the caller's arrays and
// of the library's falloff table.
struct ReferenceMellix {
  RefRandom rnd = RefRandom::FromLibrary();
  std::vector<float> falloff{keldra::FalloffTable, keldra::FalloffTable + 2048};
  std::vector<int32_t> frame, ints;
  std::vector<float> floats, records, ringAngle;
  int32_t counter;
  // Working values of one call.
  std::vector<float> invR, cx, cy, cz, life, tilt, rx, ry, rz;
  std::vector<int32_t> pick;

  explicit ReferenceMellix(const MellixScene& s)
      : frame(s.frame.Values()), ints(s.starInts.Values()), floats(s.starFloats.Values()),
        records(s.orbRecords.Values()), ringAngle(s.ringAngle.Values()), counter(s.falloffCounter) {}

  static void Rotate(const float* q, double x, double y, double z, float* out) {
    out[0] = static_cast<float>(q[0] * x + q[1] * y + q[2] * z);
    out[1] = static_cast<float>(q[3] * x + q[4] * y + q[5] * z);
    out[2] = static_cast<float>(q[6] * x + q[7] * y + q[8] * z);
  }
  int32_t Wedge(const MellixScene& s, double position, int32_t hue) const {
    const double hw = static_cast<float>(s.hueWedge * 0.5);
    const double arcStep = static_cast<float>(static_cast<double>(6.2831855f) / s.ctrlPts);
    return (Trunc(hw - hw * std::cos(position * arcStep)) + hue) & 0x3FF;
  }
  void OnSpline(const MellixScene& s, float* off, double radius, int32_t* hue, int32_t* level, int32_t orbHue) {
    const double biasScale = static_cast<float>(s.segments / 32768.0);
    const double segScale = static_cast<float>(s.ctrlPts) / static_cast<float>(s.segments);
    const int32_t k = Trunc(rnd.Next() * biasScale);
    const double t = falloff[rnd.Next() & 0x7FF];
    const double pos = (k + t + s.splinePhase) * segScale;
    const int32_t r = rnd.Next() & 0xFFF;
    *level = 63 - (r >> 6);
    // A place that is not a number or beyond the 32-bit range, or a loop of
    // no control points, gives no point: the star stays at the centre with
    // the orb's hue. Any other place is taken round the loop.
    if (s.ctrlPts < 1 || !(std::fabs(pos) < 2147483648.0)) {
      off[0] = off[1] = off[2] = 0.0f;
      *hue = orbHue & 0x3FF;
      return;
    }
    const double whole = std::floor(pos);
    const double frac = pos - whole;
    const int32_t m = static_cast<int32_t>(static_cast<int64_t>(whole) % s.ctrlPts + s.ctrlPts) % s.ctrlPts;
    const float p[3] = {RefSpline(s.splineX.data(), static_cast<float>(frac), m),
                        RefSpline(s.splineY.data(), static_cast<float>(frac), m),
                        RefSpline(s.splineZ.data(), static_cast<float>(frac), m)};
    double rho = (static_cast<double>(s.coreTable[r]) * 0.35 + 0.15) * radius;
    rho = rho / (std::sqrt(static_cast<double>(p[0]) * p[0] + static_cast<double>(p[1]) * p[1] +
                           static_cast<double>(p[2]) * p[2]) +
                 1e-9);
    for (int i = 0; i < 3; ++i) off[i] = static_cast<float>(p[i] * rho);
    *hue = Wedge(s, m + frac, orbHue);
  }
  void OnArm(const MellixScene& s, float* off, double scale, int32_t* hue, int32_t* level, int32_t orbHue) {
    const int32_t a = Trunc(static_cast<double>(rnd.Unit()) * s.armCount);
    const float u7 = rnd.Unit() * 7.0f;
    const int32_t j = Trunc(u7);
    const float frac = u7 - j;
    const int32_t i = 10 * a + j;
    off[0] = static_cast<float>(RefSpline(s.armX.data(), frac, i) * scale);
    off[1] = static_cast<float>(RefSpline(s.armY.data(), frac, i) * scale);
    off[2] = static_cast<float>(RefSpline(s.armZ.data(), frac, i) * scale);
    *hue = Wedge(s, u7, orbHue);
    *level = Trunc(u7 * 9.0);
  }
  void Bulge(float* sf, double rho, double heightScale) {
    float p[3];
    RefSpherePoint(rnd, static_cast<float>(rho), p);
    sf[4] = static_cast<float>(p[1] * heightScale);
    sf[6] = static_cast<float>(std::sqrt(static_cast<double>(p[2]) * p[2] + static_cast<double>(p[0]) * p[0]));
    sf[7] = static_cast<float>(rnd.Unit() * static_cast<double>(6.2831855f));
  }

  void Birth(const MellixScene& s, int32_t* si, float* sf) {
    const int32_t o = pick[rnd.Next()];
    si[1] = o;
    const double R = s.orbRadius[o], inv = invR[o], L = life[o];
    const double rho = s.coreTable[rnd.Next() & 0xFFF] * R;
    const double e = (R - rho) * inv;
    const float* q = &tilt[9 * o];
    const int32_t kind = s.orbKind[o];
    int32_t hue = 0, level = 0;
    double distance = rho;
    bool orbiting = kind <= 3;
    if (kind == 0 || kind == 1) {
      const double u = rnd.Unit();
      const double h = (std::sin(3.14159265358979 * std::pow(1 - e, e) + 1.5707963267949) + 1) * std::pow(u, 1.5) *
                       R * 0.1;
      if (std::sqrt(h * h + rho * rho) < 0.2 * R) {
        Bulge(sf, rho, 1.0);
      } else {
        sf[6] = static_cast<float>(rho);
        sf[4] = static_cast<float>(h);
        distance = std::sqrt(h * h + rho * rho);
        if (kind == 0) {
          const double a = records[8 * o + 6];
          const double t = ((rnd.Unit() - 0.5) * 0.1666 + records[8 * o + 7]) * e;
          const int32_t n = Trunc(rnd.Unit() * a);
          sf[7] = static_cast<float>(6.2831855f * (n / a + t));
        } else {
          sf[7] = static_cast<float>(rnd.Unit() * static_cast<double>(6.2831855f));
        }
      }
    } else if (kind == 2) {
      Bulge(sf, rho, 1.0);
    } else if (kind == 3) {
      if (rnd.Next() % 2 == 0) {
        Bulge(sf, rho, 0.25);
      } else {
        sf[0] = sf[1] = sf[2] = 0;
        const double u = rnd.Unit(), v = 1 - u;
        const double d = (4 * v + 1) * R * 0.003;
        const double r = 0.32 * u * d;
        const double phi = rnd.Unit() * static_cast<double>(6.2831855f);
        Rotate(q, r * std::cos(phi), std::sqrt(d * d - r * r), r * std::sin(phi), sf + 3);
        si[0] = -Trunc(v * 63 + 16);
        sf[6] = 63;
        sf[7] = static_cast<float>(63.0 / si[0]);
        si[4] = s.orbHue[o];
        si[2] = s.table[(si[4] & 0x3FF) * 64 + 63];
        si[3] = Sum3(si[2]);
        return;
      }
    } else if (kind == 4) {
      float p[3];
      RefSpherePoint(rnd, static_cast<float>(R), p);
      const double e2 = (R - rho) * inv;
      const int32_t n = Trunc((5 * std::sin(e2 * 3.14159265358979) + 2) * L);
      si[0] = -n;
      sf[6] = static_cast<float>(63 * e2);
      sf[7] = static_cast<float>(-63 * e2 / n);
      si[4] = s.orbHue[o];
      si[2] = s.table[(si[4] & 0x3FF) * 64 + 63];
      si[3] = Sum3(si[2]);
      for (int i = 0; i < 3; ++i) {
        sf[3 + i] = static_cast<float>(p[i] * (R - rho) * s.driftSpeed * 0.002);
        sf[i] = static_cast<float>(p[i] * rho * inv);
      }
      return;
    } else if (kind == 5) {
      const int32_t k = s.ringIndex[rnd.Next()];
      const double scatter = s.ringScatter[k];
      const double sr = rnd.Unit() * scatter;
      float p[3];
      RefSpherePoint(rnd, static_cast<float>(sr), p);
      const double ring[3] = {rx[k], ry[k], rz[k]};
      for (int i = 0; i < 3; ++i) {
        sf[i] = static_cast<float>((ring[i] + p[i]) * R);
        sf[3 + i] = 0;
      }
      hue = (Trunc(static_cast<double>(s.orbRate[o]) * s.ringHueDistance[k]) + s.orbHue[o]) & 0x3FF;
      level = Trunc((scatter - sr) * 63 / scatter);
    } else {
      if (kind == 6) {
        OnSpline(s, sf, R, &hue, &level, s.orbHue[o]);
      } else {
        OnArm(s, sf, static_cast<float>(R), &hue, &level, s.orbHue[o]);
      }
      for (int i = 0; i < 3; ++i) sf[3 + i] = static_cast<float>(static_cast<double>(sf[i]) * s.driftSpeed);
    }
    if (orbiting) {
      sf[3] = static_cast<float>(std::pow(1 / distance, 1.5) * s.orbitSpeed);
      Rotate(q, std::cos(static_cast<double>(sf[7])) * sf[6], sf[4], std::sin(static_cast<double>(sf[7])) * sf[6], sf);
      si[0] = Trunc((rnd.Unit() * 6.0 + 2) * L);
      hue = (Trunc(rho * s.orbRate[o]) + s.orbHue[o]) & 0x3FF;
      level = distance > R ? 0 : Trunc((R - distance) * inv * 63);
      const int32_t r = rnd.Next();
      if (r % 16 == 15 && rnd.Unit() * R > rho) level = r % 64 == 63 ? level / 4 + 48 : level / 2 + 32;
    } else {
      si[0] = Trunc((rnd.Unit() * 5.0 + 2) * L);
    }
    si[2] = s.table[hue * 64 + level];
    si[3] = Sum3(si[2]);
  }

  void Frame(const MellixScene& s) {
    const int32_t n = s.orbCount;
    if (counter == 0) falloff = RefFalloff(s.falloffExponent);
    counter = (counter + 1) % 4;
    invR.assign(n, 0);
    cx = cy = cz = life = invR;
    tilt.assign(9 * n, 0);
    const float* m = s.matrix;
    for (int32_t i = 0; i < n; ++i) {
      invR[i] = static_cast<float>(1.0 / s.orbRadius[i]);
      const double dx = static_cast<double>(s.orbX[i]) - s.camX, dy = static_cast<double>(s.orbY[i]) - s.camY,
                   dz = static_cast<double>(s.orbZ[i]) - s.camZ;
      cx[i] = static_cast<float>(m[0] * dx + m[1] * dy + m[2] * dz);
      cy[i] = static_cast<float>(m[3] * dx + m[4] * dy + m[5] * dz);
      cz[i] = static_cast<float>(m[6] * dx + m[7] * dy + m[8] * dz);
      float* rec = &records[8 * i];
      for (int k = 0; k < 6; k += 2) {
        rec[k] = rec[k] + rec[k + 1];
        if (rec[k] > 6.2831855f) rec[k] = rec[k] - 6.2831855f;
      }
      const double c = std::cos(static_cast<double>(rec[0])), sa = std::sin(static_cast<double>(rec[0]));
      const double cb = std::cos(static_cast<double>(rec[2])), sb = std::sin(static_cast<double>(rec[2]));
      const double q[9] = {c * c + sa * sa * cb, sa * sb, c * sa * (cb - 1), -sa * sb, cb, -c * sb,
                           c * sa * (cb - 1), c * sb, sa * sa + c * c * cb};
      for (int k = 0; k < 9; ++k) tilt[9 * i + k] = static_cast<float>(q[k]);
    }
    rx.assign(s.ringCount, 0);
    ry = rz = rx;
    for (int32_t k = 0; k < s.ringCount; ++k) {
      ringAngle[k] = ringAngle[k] + s.ringSpeed[k];
      if (ringAngle[k] >= 6.2831855f) ringAngle[k] = ringAngle[k] - 6.2831855f;
      float p[3];
      const double a = ringAngle[k], r = s.ringRadius[k];
      Rotate(&tilt[0], std::cos(a) * r, s.ringHeight[k], std::sin(a) * r, p);
      rx[k] = p[0];
      ry[k] = p[1];
      rz[k] = p[2];
    }
    std::vector<int32_t> w(n);
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
      const double d2 = static_cast<double>(cx[i]) * cx[i] + static_cast<double>(cy[i]) * cy[i] +
                        static_cast<double>(cz[i]) * cz[i];
      const double q = static_cast<double>(s.orbRadius[i]) * s.orbRadius[i] * 32768 / d2;
      w[i] = q >= 16384 ? 16384 : std::max(1, Trunc(q));
      life[i] = static_cast<float>(std::pow(w[i], static_cast<double>(0.3f)) + 2);
      sum += w[i];
    }
    pick.assign(32768, n - 1);
    const float scale = static_cast<float>(32768.0 / sum);
    int32_t slot = 0;
    for (int32_t i = 0; i < n; ++i) {
      for (int32_t k = Trunc(w[i] * static_cast<double>(scale)); k > 0 && slot < 32768; --k) pick[slot++] = i;
    }
    for (int32_t j = 0; j < s.starCount; ++j) {
      int32_t* si = &ints[8 * j];
      float* sf = &floats[8 * j];
      if (si[0] < 0) {
        si[0] += 1;
        for (int i = 0; i < 3; ++i) sf[i] += sf[3 + i];
        sf[6] += sf[7];
        si[2] = s.table[si[4] * 64 + Trunc(sf[6])];
        si[3] = Sum3(si[2]);
      } else if (si[0] > 0) {
        si[0] -= 1;
        const int32_t kind = s.orbKind[si[1]];
        if (kind <= 3) {
          sf[7] += sf[3];
          Rotate(&tilt[9 * si[1]], std::cos(static_cast<double>(sf[7])) * sf[6], sf[4],
                 std::sin(static_cast<double>(sf[7])) * sf[6], sf);
        } else if (kind >= 5) {
          for (int i = 0; i < 3; ++i) sf[i] += sf[3 + i];
        }
      } else {
        Birth(s, si, sf);
      }
    }
    RefPlot plot;
    plot.limitX = s.width - 1 - 1;
    plot.limitY = s.height - 2 - 2;
    plot.stride = s.width;
    for (int32_t j = 0; j < s.starCount; ++j) {
      const int32_t* si = &ints[8 * j];
      const float* sf = &floats[8 * j];
      const int32_t o = si[1];
      for (double sign : {1.0, -1.0}) {
        const double px = cx[o] + sign * sf[0], py = cy[o] + sign * sf[1], pz = cz[o] + sign * sf[2];
        if (pz <= 0) continue;
        const double f = s.projScale / pz;
        plot.Add(Trunc(px * f + s.centerX), Trunc(s.centerY - py * f), si[2]);
      }
    }
    plot.Flush(frame, 2 * s.width + 1);
  }

  void ExpectSame(const MellixScene& s) const {
    EXPECT_EQ(s.starInts.Values(), ints);
    EXPECT_EQ(s.starFloats.Values(), floats);
    EXPECT_EQ(s.orbRecords.Values(), records);
    EXPECT_EQ(s.ringAngle.Values(), ringAngle);
    EXPECT_EQ(s.frame.Values(), frame);
    EXPECT_EQ(s.falloffCounter, counter);
    rnd.ExpectSameAsLibrary();
  }
};

class MellixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keldra::ResetStaticsForTests();
    keldra::ResetOrbStateForTests();
    keldra::ResetMellixStateForTests();
  }
};

// One bulge orb of radius 10, 100 ahead, unit projection factor; the core
// table holds 0.5 everywhere and every draw is 0: the star is born on the
// sphere of radius 5 at its lowest point (0, -5, 0).
TEST_F(MellixTest, OneBulgeStarWorkedByHand) {
  MellixScene s(1, 1);
  s.orbRecords[3] = 0.25f;  // tilt angle speed
  s.Frame();

  // Tilt angle 0.25 about the axis (1, 0, 0): Q = [1, 0, 0; 0, c, -s; 0, s, c].
  const float* q = keldra::Mellix.tilt[0];
  EXPECT_EQ(q[0], 1.0f);
  EXPECT_EQ(q[4], static_cast<float>(std::cos(0.25)));
  EXPECT_EQ(q[5], static_cast<float>(-std::sin(0.25)));
  EXPECT_EQ(s.orbRecords[2], 0.25f);
  EXPECT_EQ(keldra::OrbStateBlock[0].inverseRadius, 0.1f);
  // Weight trunc(100 * 32768 / 10000) = 327, life scale 327^0.3 + 2.
  const float lifeScale = static_cast<float>(std::pow(327.0, static_cast<double>(0.3f)) + 2);
  EXPECT_EQ(keldra::Mellix.lifeScale[0], lifeScale);

  // Bulge star: height -5, orbit radius 0, angle 0, distance 5; life
  // trunc(2 * L); hue trunc(5 * 2) + 100; level trunc(5 * 0.1 * 63) = 31.
  const int32_t* si = s.Ints(0);
  const float* sf = s.Floats(0);
  EXPECT_EQ(si[0], static_cast<int32_t>(2 * lifeScale));
  EXPECT_EQ(si[1], 0);
  EXPECT_EQ(si[2], NamedColour(110 * 64 + 31));
  EXPECT_EQ(si[3], Sum3(NamedColour(110 * 64 + 31)));
  EXPECT_EQ(sf[4], -5.0f);
  EXPECT_EQ(sf[6], 0.0f);
  EXPECT_EQ(sf[7], 0.0f);
  EXPECT_EQ(sf[3], static_cast<float>(std::pow(0.2, 1.5) * 0.5));
  // Offset Q (0, -5, 0) = (0, -5 cos 0.25, -5 sin 0.25).
  EXPECT_EQ(sf[1], static_cast<float>(q[4] * -5.0));
  EXPECT_EQ(sf[2], static_cast<float>(q[7] * -5.0));
  // Drawn with its mirror: y = trunc(15 -/+ 4.84 * 100 / (100 -/+ 1.24)).
  const double y1 = 15 - sf[1] * 100.0 / (100.0 + sf[2]), y2 = 15 + sf[1] * 100.0 / (100.0 - sf[2]);
  EXPECT_EQ(s.Pixel(21, static_cast<int32_t>(y1) + 2), si[2]);
  EXPECT_EQ(s.Pixel(21, static_cast<int32_t>(y2) + 2), si[2]);
  EXPECT_EQ(LitPixels(s.frame.Values()), 2);
  EXPECT_EQ(s.falloffCounter, 1);

  // Next call: the star orbits (radius 0: it stays) and ages by one; the
  // tilt turns on.
  const int32_t lifeBefore = si[0];
  s.Frame();
  EXPECT_EQ(si[0], lifeBefore - 1);
  EXPECT_EQ(s.orbRecords[2], 0.5f);
  EXPECT_EQ(sf[7], static_cast<float>(std::pow(0.2, 1.5) * 0.5));
  EXPECT_TRUE(s.Intact());
}

TEST_F(MellixTest, FadingStarReachesZeroAndIsBornInTheNextCall) {
  MellixScene s(1, 1);
  int32_t* si = s.Ints(0);
  float* sf = s.Floats(0);
  si[0] = -1;
  si[4] = 7;
  sf[3] = 1.0f;  // velocity x
  sf[6] = 10.5f;
  sf[7] = -2.0f;
  s.Frame();
  EXPECT_EQ(si[0], 0);
  EXPECT_EQ(sf[0], 1.0f);
  EXPECT_EQ(sf[6], 8.5f);
  EXPECT_EQ(si[2], NamedColour(7 * 64 + 8));
  // Drawn at x = 20 +/- 1 (and its mirror).
  EXPECT_EQ(s.Pixel(22, 17), si[2]);
  EXPECT_EQ(s.Pixel(20, 17), si[2]);
  s.Frame();
  EXPECT_EQ(si[0], static_cast<int32_t>(2 * keldra::Mellix.lifeScale[0]));
  EXPECT_EQ(si[2], NamedColour(110 * 64 + 31));
}

// Kind-3 systems: every jet is born at the orb's centre, moves along the
// tilted axis and fades from level 63 to 0 over 16 to 79 frames.
TEST_F(MellixTest, JetsAreBornAtTheCentreAtLevel63AndFade) {
  InitRandomArray();
  MellixScene s(2, 400);
  s.orbKind[0] = s.orbKind[1] = kBulgeWithJets;
  s.orbHue[1] = 1000;
  s.orbX[1] = 30.0f;
  s.orbRecords[2] = 0.4f;  // orb 0 tilted
  s.Frame();
  int32_t jets = 0;
  for (int32_t j = 0; j < 400; ++j) {
    const int32_t* si = s.Ints(j);
    const float* sf = s.Floats(j);
    if (si[0] >= 0) continue;
    ++jets;
    EXPECT_GE(si[0], -79);
    EXPECT_LE(si[0], -16);
    EXPECT_EQ(sf[0], 0.0f);
    EXPECT_EQ(sf[2], 0.0f);
    EXPECT_EQ(sf[6], 63.0f);
    EXPECT_EQ(sf[7], static_cast<float>(63.0 / si[0]));
    EXPECT_EQ(si[2], NamedColour(s.orbHue[si[1]] * 64 + 63));
    // Along the tilted y axis, within 18.7 degrees.
    const float* q = keldra::Mellix.tilt[si[1]];
    const double along = q[1] * sf[3] + q[4] * sf[4] + q[7] * sf[5];
    const double speed = std::sqrt(double(sf[3]) * sf[3] + double(sf[4]) * sf[4] + double(sf[5]) * sf[5]);
    EXPECT_GT(along, speed * std::cos(18.8 * 3.14159265 / 180));
  }
  EXPECT_GT(jets, 120);
  EXPECT_LT(jets, 280);
  // After its frames a jet has level 0 (or just about).
  for (int32_t f = 0; f < 79; ++f) s.Frame();
  EXPECT_TRUE(s.Intact());
}

// Every kind with a turning camera, tilted systems, ring points and arms,
// against the reference frame; a falloff counter that rebuilds every fourth
// call.
TEST_F(MellixTest, LongRunsOfEveryKindMatchTheReferenceFrame) {
  InitRandomArray();
  Dice dice(44);
  MellixScene s(16, 3000, 40);
  s.SetFrame(240, 180);
  s.centerX = 120;
  s.centerY = 90;
  s.projScale = 150.0f;
  s.hueWedge = 300.0f;
  s.falloffExponent = 2.0f;
  s.splinePhase = 0.3f;
  s.SetSpline(9);
  s.segments = 5;
  s.SetArms(3);
  s.orbitSpeed = 0.8f;
  s.driftSpeed = 0.02f;
  for (int32_t i = 0; i < 12; ++i) {
    s.splineX[i] = static_cast<float>(std::cos(i % 9 * 0.7));
    s.splineY[i] = static_cast<float>(std::sin(i % 9 * 1.3) * 0.3);
    s.splineZ[i] = static_cast<float>(std::sin(i % 9 * 0.7));
  }
  for (int32_t i = 0; i < 30; ++i) {
    s.armX[i] = static_cast<float>(0.1 * (i % 10) * std::cos(i * 0.4));
    s.armY[i] = static_cast<float>(0.02 * (i % 3));
    s.armZ[i] = static_cast<float>(0.1 * (i % 10) * std::sin(i * 0.4));
  }
  for (int32_t k = 0; k < 40; ++k) {
    s.ringHueDistance[k] = static_cast<float>(dice.Real(0, 3));
    s.ringScatter[k] = static_cast<float>(dice.Real(0.01, 0.2));
    s.ringHeight[k] = static_cast<float>(dice.Real(-0.1, 0.1));
    s.ringAngle[k] = static_cast<float>(dice.Real(0, 6.28));
    s.ringSpeed[k] = static_cast<float>(dice.Real(0, 0.3));
    s.ringRadius[k] = static_cast<float>(dice.Real(0.3, 1));
  }
  for (int32_t i = 0; i < 16; ++i) {
    s.orbKind[i] = i % 8;
    s.orbX[i] = static_cast<float>(dice.Real(-60, 60));
    s.orbY[i] = static_cast<float>(dice.Real(-40, 40));
    s.orbZ[i] = static_cast<float>(dice.Real(60, 200));
    s.orbRadius[i] = static_cast<float>(dice.Real(4, 25));
    s.orbHue[i] = dice.Int(0, 1023);
    s.orbRate[i] = static_cast<float>(dice.Real(0, 5));
    float* rec = &s.orbRecords[8 * i];
    rec[0] = static_cast<float>(dice.Real(0, 6.28));
    rec[1] = static_cast<float>(dice.Real(0, 0.05));
    rec[2] = static_cast<float>(dice.Real(0, 6.28));
    rec[3] = static_cast<float>(dice.Real(0, 0.05));
    rec[4] = 6.2f;
    rec[5] = 0.1f;
    rec[6] = static_cast<float>(dice.Int(1, 5));
    rec[7] = static_cast<float>(dice.Real(0, 3));
  }
  double core = 0;
  for (int32_t i = 0; i < 4096; ++i) {
    core += 1.0 / 4096;
    s.coreTable[i] = static_cast<float>(std::pow(core, 0.7));
  }
  ReferenceMellix ref(s);
  int32_t rebirths = 0;
  for (int32_t f = 0; f < 40; ++f) {
    SCOPED_TRACE(f);
    s.camZ = -2.0f * f;
    s.matrix[0] = s.matrix[8] = static_cast<float>(std::cos(f * 0.01));
    s.matrix[2] = static_cast<float>(-std::sin(f * 0.01));
    s.matrix[6] = static_cast<float>(std::sin(f * 0.01));
    const std::vector<int32_t> before = s.starInts.Values();
    s.Frame();
    ref.Frame(s);
    ref.ExpectSame(s);
    if (HasFailure()) return;
    for (int32_t j = 0; j < s.starCount && f > 0; ++j) rebirths += before[8 * j] == 0;
  }
  // Every kind has stars, jets and shell stars fade, and stars are born
  // again after the first frame.
  std::vector<int32_t> kinds(8, 0);
  int32_t fading = 0;
  for (int32_t j = 0; j < s.starCount; ++j) {
    ++kinds[s.orbKind[s.Ints(j)[1]]];
    fading += s.Ints(j)[0] < 0;
  }
  for (int32_t k = 0; k < 8; ++k) EXPECT_GT(kinds[k], 0) << k;
  EXPECT_GT(fading, 50);
  EXPECT_GT(rebirths, 500);
  EXPECT_GT(LitPixels(ref.frame), 1000);
  EXPECT_TRUE(s.Intact());
}

// The bulge test compares the distance with 0.2 R, 0.2 a double. A core
// radius of 0.19926 at R = 10 and a height draw u = 7255 / 32768 put a
// plain-disk birth at sqrt(h^2 + rho^2) = 2.0000000149: not below 0.2 x 10
// = 2, though below the float 0.2 (0.200000003) times 10. The star stays in
// the disk with orbit radius rho and height h.
TEST_F(MellixTest, DiskBirthJustOutsideTheBulgeStaysInTheDisk) {
  std::vector<int32_t> table(16384, 0);
  table[1] = 7255;  // the orb pick reads it, then (mixed twice) the height's u
  LoadRandomTable(table);
  MellixScene s(1, 1);
  s.orbKind[0] = keldra::kPlainDisk;
  s.coreTable.Assign(4096, 0.19926f);
  s.Frame();
  const double R = 10, rho = static_cast<double>(0.19926f) * R, e = (R - rho) * static_cast<double>(0.1f);
  const double h = (std::sin(3.14159265358979 * std::pow(1 - e, e) + 1.5707963267949) + 1) *
                   std::pow(7255 / 32768.0, 1.5) * R * 0.1;
  const double d = std::sqrt(h * h + rho * rho);
  ASSERT_GE(d, 0.2 * R);
  ASSERT_LT(d, static_cast<double>(0.2f) * R);
  EXPECT_EQ(s.Floats(0)[6], static_cast<float>(rho));
  EXPECT_EQ(s.Floats(0)[4], static_cast<float>(h));
}

// Spiral-disk births in numbers: the arm jitter ((u - 0.5) x 0.1666, the
// constant a double) and the twist, against the reference frame.
TEST_F(MellixTest, SpiralDiskBirthsMatchTheReferenceFrame) {
  InitRandomArray();
  MellixScene s(2, 20000);
  for (int32_t i = 0; i < 2; ++i) {
    s.orbKind[i] = kSpiralDisk;
    s.orbX[i] = 10.0f * i;
    s.orbRecords[8 * i + 6] = 3.0f + i;  // arms
    s.orbRecords[8 * i + 7] = 1.3f;      // twist
  }
  for (int32_t i = 0; i < 4096; ++i) s.coreTable[i] = static_cast<float>((i + 1) / 4096.0);
  ReferenceMellix ref(s);
  s.Frame();
  ref.Frame(s);
  ref.ExpectSame(s);
}

// Spline-loop arguments outside the caller's contract (a phase outside
// 0..1, segment or control-point counts of 0 or less, a phase that is not a
// number) used to read past the loop arrays, which the scene passes at
// exactly C + 3 entries (none for C below 1). A place off the loop now goes
// round it; where there is no place at all the star sits at its orb's
// centre. The reference takes the place round the loop by floor and
// remainder.
TEST_F(MellixTest, SplineLoopArgumentsOutsideTheContractStayOnTheLoop) {
  InitRandomArray();
  struct Case {
    const char* name;
    int32_t ctrlPts, segments;
    float phase;
    bool onLoop;  // whether any star lands off the centre
  };
  const Case cases[] = {
      {"phase 1.7", 5, 3, 1.7f, true},
      {"phase -0.6", 5, 3, -0.6f, true},
      {"phase 37.25", 4, 2, 37.25f, true},
      {"negative segments", 6, -4, 0.3f, true},
      {"phase 3e9: beyond the 32-bit range", 4, 2, 3e9f, false},
      {"no segments", 5, 0, 0.3f, false},
      {"no control points", 0, 3, 0.3f, false},
      {"negative control points", -4, 3, 0.3f, false},
      {"NaN phase", 5, 3, NAN, false},
      {"infinite phase", 5, 3, INFINITY, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MellixScene s(3, 3000);
    s.SetSpline(c.ctrlPts);
    s.segments = c.segments;
    s.splinePhase = c.phase;
    s.hueWedge = 200.0f;
    s.driftSpeed = 0.0f;
    for (int32_t i = 0; i < static_cast<int32_t>(s.splineX.size()); ++i) {
      s.splineX[i] = static_cast<float>(std::cos(i * 1.1));
      s.splineY[i] = static_cast<float>(0.2 * std::sin(i * 0.7));
      s.splineZ[i] = static_cast<float>(std::sin(i * 1.1));
    }
    for (int32_t i = 0; i < 3; ++i) {
      s.orbKind[i] = keldra::kSplineLoop;
      s.orbX[i] = static_cast<float>(20 * i - 20);
      s.orbHue[i] = 1000 + 30 * i;  // wraps past the wheel's end
    }
    for (int32_t i = 0; i < 4096; ++i) s.coreTable[i] = static_cast<float>((i + 1) / 4096.0);
    ReferenceMellix ref(s);
    for (int32_t f = 0; f < 3; ++f) {
      s.Frame();
      ref.Frame(s);
      ref.ExpectSame(s);
      if (HasFailure()) return;
    }
    // Off the centre on the loop; at the centre, in the orb's own hue, without it.
    int32_t offCentre = 0, orbHue = 0;
    for (int32_t j = 0; j < 3000; ++j) {
      const int32_t* si = s.Ints(j);
      offCentre += s.Floats(j)[0] != 0.0f || s.Floats(j)[2] != 0.0f;
      const int32_t index = ((si[2] >> 16) & 0xFF) << 8 | ((si[2] >> 8) & 0xFF);  // NamedColour's index
      orbHue += index >> 6 == (s.orbHue[si[1]] & 0x3FF);
    }
    EXPECT_EQ(offCentre > 2000, c.onLoop) << offCentre;
    if (!c.onLoop) {
      EXPECT_EQ(offCentre, 0);
      EXPECT_EQ(orbHue, 3000);
    }
    EXPECT_TRUE(s.Intact());
  }
}

// Arguments outside the caller's contract. They used to write past the
// tables of 1,024 orbs and 1,000 ring points, read ring points or arms that
// are not there, index the colour table with a hue off the wheel, read the
// orb arrays at the index of an orb the caller no longer passes, or write
// past the plot list.
TEST_F(MellixTest, ArgumentsOutsideTheContractStayInsideTheArrays) {
  InitRandomArray();
  struct Case {
    const char* name;
    int32_t orbs, stars, rings, kind, hue, arms, ringEntry, staleOrb;
  };
  const Case cases[] = {
      {"1,300 orbs", 1300, 2000, 10, -1, 5, 1, 0, 0},
      {"5,000 ring points", 4, 500, 5000, kRingScatter, 5, 1, 0, 0},
      {"ring index past the ring points", 4, 500, 10, kRingScatter, 5, 1, 999, 0},
      {"negative ring index", 4, 500, 10, kRingScatter, 5, 1, -3, 0},
      {"no ring points", 4, 500, 0, kRingScatter, 5, 1, 0, 0},
      {"no arms", 4, 500, 10, kSpiralArms, 5, 0, 0, 0},
      {"negative arms", 4, 500, 10, kSpiralArms, 5, -4, 0, 0},
      {"jet hue off the wheel", 4, 500, 10, kBulgeWithJets, 70000, 1, 0, 0},
      {"shell hue off the wheel", 4, 500, 10, kFadingShell, -5000, 1, 0, 0},
      {"unknown kind", 4, 500, 10, 99, 5, 1, 0, 0},
      {"stars of an orb that is gone", 4, 500, 10, kSpiralDisk, 5, 1, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MellixScene s(c.orbs, c.stars, c.rings);
    s.SetArms(c.arms);
    for (int32_t i = 0; i < c.orbs; ++i) {
      s.orbKind[i] = c.kind >= 0 ? c.kind : i % 8;
      s.orbHue[i] = c.hue;
      s.orbX[i] = static_cast<float>((i % 37) * 3 - 54);
      s.orbRecords[8 * i + 6] = 3.0f;
    }
    for (int32_t k = 0; k < c.rings; ++k) {
      s.ringScatter[k] = 0.1f;
      s.ringRadius[k] = 0.5f;
      s.ringSpeed[k] = 0.01f;
    }
    for (int32_t k = 0; k < 32768; k += 7) s.ringIndex[k] = c.ringEntry;
    for (int32_t j = 0; j < c.stars && c.staleOrb > 0; ++j) {
      s.Ints(j)[0] = j % 3 - 1;
      s.Ints(j)[1] = c.staleOrb + j;
      s.Ints(j)[4] = 1 << 20;
    }
    for (int32_t f = 0; f < 6; ++f) s.Frame();
    EXPECT_TRUE(s.Intact());
    for (int32_t j = 0; j < c.stars; ++j) {
      ASSERT_GE(s.Ints(j)[1], 0);
      ASSERT_LT(s.Ints(j)[1], std::min(c.orbs, 1024));
    }
  }
  // 120,000 stars, two plot records each: the last 40,000 have no room.
  MellixScene s(1, 120000);
  s.Frame();
  EXPECT_TRUE(s.Intact());
  // No orbs: nothing is born or drawn.
  MellixScene none(0, 10);
  none.Frame();
  EXPECT_EQ(none.Ints(3)[0], 0);
  EXPECT_EQ(LitPixels(none.frame.Values()), 0);
  EXPECT_TRUE(none.Intact());
}

TEST_F(MellixTest, RandomCallsWriteNothingOutsideTheCallersArrays) {
  Dice dice(99);
  InitRandomArray();
  for (int32_t run = 0; run < 16; ++run) {
    SCOPED_TRACE(run);
    const int32_t orbs = run % 5 == 0 ? 1024 : dice.Int(1, 300);
    const int32_t rings = dice.Int(0, 1000);
    MellixScene s(orbs, dice.Int(1, 20000), rings);
    s.SetFrame(4 * dice.Int(4, 100), dice.Int(12, 300));
    s.centerX = s.width / 2;
    s.centerY = s.height / 2;
    s.projScale = static_cast<float>(s.width * dice.Real(0.3, 1.5));
    s.orbitSpeed = static_cast<float>(dice.Real(-2, 2));
    s.driftSpeed = static_cast<float>(dice.Real(-0.05, 0.05));
    s.hueWedge = static_cast<float>(dice.Real(0, 1023));
    s.SetSpline(dice.Int(4, 99));
    s.segments = dice.Int(1, 99);
    s.falloffExponent = static_cast<float>(dice.Real(0.1, 10));
    s.SetArms(dice.Int(1, 12));
    for (Guarded<float>* a : {&s.splineX, &s.splineY, &s.splineZ, &s.armX, &s.armY, &s.armZ}) {
      for (size_t i = 0; i < a->size(); ++i) (*a)[i] = static_cast<float>(dice.Real(-1, 1));
    }
    for (int32_t k = 0; k < rings; ++k) {
      s.ringHueDistance[k] = static_cast<float>(dice.Real(0, 50));
      s.ringScatter[k] = static_cast<float>(dice.Real(0.001, 0.5));
      s.ringHeight[k] = static_cast<float>(dice.Real(-1, 1));
      s.ringAngle[k] = static_cast<float>(dice.Real(0, 6.28));
      s.ringSpeed[k] = static_cast<float>(dice.Real(-0.1, 0.3));
      s.ringRadius[k] = static_cast<float>(dice.Real(0, 1.5));
    }
    for (int32_t i = 0; i < orbs; ++i) {
      s.orbKind[i] = dice.Int(0, 7);
      s.orbX[i] = static_cast<float>(dice.Real(-1000, 1000));
      s.orbY[i] = static_cast<float>(dice.Real(-1000, 1000));
      s.orbZ[i] = static_cast<float>(dice.Real(-1000, 1000));
      s.orbRadius[i] = static_cast<float>(dice.Real(0.01, 300));
      s.orbHue[i] = dice.Int(0, 1023);
      s.orbRate[i] = static_cast<float>(dice.Real(0, 20));
      for (int32_t k = 0; k < 6; ++k) s.orbRecords[8 * i + k] = static_cast<float>(dice.Real(0, 0.1));
      s.orbRecords[8 * i + 6] = static_cast<float>(dice.Int(1, 8));
      s.orbRecords[8 * i + 7] = static_cast<float>(dice.Real(-6, 6));
    }
    for (int32_t i = 0; i < 4096; ++i) s.coreTable[i] = static_cast<float>(std::pow((i + 1) / 4096.0, 1.5));
    for (int32_t f = 0; f < 12; ++f) {
      s.camX = static_cast<float>(dice.Real(-800, 800));
      s.camZ = static_cast<float>(dice.Real(-800, 800));
      s.splinePhase = static_cast<float>(dice.Unit() * 0.999);
      s.Frame();
      ASSERT_TRUE(s.Intact());
      ASSERT_TRUE(OnlyPlotAreaLit(s.frame.data(), s.width, s.height));
    }
  }
}

}  // namespace
