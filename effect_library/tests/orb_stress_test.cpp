// Long run of the light-orb engine under the sanitizers: runs with new orb
// and star counts, radii, frame sizes and settings (as theme changes make
// them), scenes within a run, every shape type and every emitter flag, a
// turning and flying camera that also sits at an orb's centre. Every array is
// exactly as large as the program makes it, so a stray access shows.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "orb_scene.h"

using namespace orbtest;

namespace {

const int32_t kPatterns[] = {0,  1,  2,  3,  4,  5,   6,   7,   8,        9,        10,      11,
                             12, 13, 32, 64, 128, 256, 32 + 64, 64 + 256, 128 + 5, 256 + 13};

struct Rng {
  std::mt19937 gen{12345};
  double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen); }
  int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(gen); }
};

void RandomRotation(Rng& rng, float* m) {
  const double a = rng.Unit() * 6.283, b = rng.Unit() * 6.283, c = rng.Unit() * 6.283;
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
               sc = std::sin(c);
  const double r[9] = {cb * cc, -cb * sc, sb, sa * sb * cc + ca * sc, -sa * sb * sc + ca * cc, -sa * cb,
                       -ca * sb * cc + sa * sc, ca * sb * sc + sa * cc, ca * cb};
  for (int i = 0; i < 9; ++i) m[i] = static_cast<float>(r[i]);
}

void NewScene(Rng& rng, OrbScene& s, bool bigOrbs) {
  const int32_t n = static_cast<int32_t>(s.orbX.size());
  const double spread = rng.Unit() * 3000.0 + 1.0;
  // A later scene of a run changes the radii without a re-seed (as a new
  // pattern doubles a cluster orb's radius): the stored inverse radius and
  // cluster points no longer fit.
  const double sceneScale = std::pow(2.0, rng.Unit() * 4.0 - 2.0);
  for (int32_t i = 0; i < n; ++i) {
    s.orbX[i] = static_cast<float>((rng.Unit() - 0.5) * spread);
    s.orbY[i] = static_cast<float>((rng.Unit() - 0.5) * spread);
    s.orbZ[i] = static_cast<float>((rng.Unit() - 0.5) * spread);
    const double maxR = bigOrbs ? 800.0 : 2.0;
    s.orbRadius[i] = static_cast<float>(sceneScale * maxR * std::pow((n - i) / double(n), 3.0) + 0.00025);
    s.orbPattern[i] = kPatterns[(i + rng.Int(0, 21)) % 22];
    s.orbRate[i] = static_cast<float>(rng.Unit() * 50.0 / s.orbRadius[i]);
    s.orbHue[i] = rng.Int(0, 1023);
    s.orbColor[i] = 0x00020000 | rng.Int(0, 255);  // tells a halo star
  }
  s.rebuildCounter = 0;
  s.SetSpline(s.ctrlPts);
  for (int32_t i = 0; i < s.ctrlPts + 3; ++i) {
    s.splineX[i] = static_cast<float>(rng.Unit() * 2 - 1);
    s.splineY[i] = static_cast<float>(rng.Unit() * 2 - 1);
    s.splineZ[i] = static_cast<float>(rng.Unit() * 2 - 1);
  }
}

void NewRun(Rng& rng, OrbScene& s, int32_t run) {
  const int32_t n = run % 4 == 0 ? 1024 : rng.Int(1, 999);
  const int32_t m = rng.Int(1, 30000);
  s.SetOrbs(n);
  s.SetStars(m);  // fresh arrays: every life 0
  s.SetFrame(rng.Int(8, 400), rng.Int(8, 300));
  s.centerX = s.width / 2;
  s.centerY = s.height / 2;
  s.projScale = static_cast<float>(s.width * (0.3 + rng.Unit()));
  s.lifeExponent = static_cast<float>(rng.Unit() * 0.6);
  s.coreSpeed = static_cast<float>((rng.Unit() - 0.3) * 0.05);
  s.haloSpeed = static_cast<float>(-rng.Unit() * 0.05);
  s.coreAddend = static_cast<float>(rng.Unit() < 0.5 ? 0.0 : rng.Unit() * 3.0);
  s.hueWedge = static_cast<float>(rng.Unit() * 1023.0);
  s.ctrlPts = rng.Int(4, 99);
  s.biasPts = rng.Int(1, 99);
  s.biasExp = static_cast<float>(rng.Unit() * 10.0);
  s.arcs = rng.Int(0, 99);
  const double core = rng.Unit() * 5.0, haloExp = 0.1 + rng.Unit() * 99.9, haloMul = rng.Unit() * 3.0;
  double x = 0;
  for (int32_t i = 0; i < 4096; ++i) {
    x += 1.0 / 4096;
    s.coreTable[i] = static_cast<float>(std::pow(x, core) + 1e-12);
    s.haloTable[i] = static_cast<float>(std::pow(1 - x, 1 / haloExp) * haloMul + 1e-12);
  }
  s.firstFrameFlag = 1;
  InitRandomArray();
  // Big orbs in even runs, tiny ones in odd runs: spiral and chaos state of
  // an orb index outlives the run and no longer fits the next orb.
  NewScene(rng, s, run % 2 == 0);
}

TEST(OrbStress, ManyRunsScenesAndFramesStayInBounds) {
  ResetLibrary();
  Rng rng;
  OrbScene s(1, 1);
  int64_t lit = 0;
  for (int32_t run = 0; run < 24; ++run) {
    NewRun(rng, s, run);
    const int32_t n = static_cast<int32_t>(s.orbX.size());
    for (int32_t scene = 0; scene < 2; ++scene) {
      if (scene > 0) NewScene(rng, s, run % 2 == 0);
      for (int32_t frame = 0; frame < 15; ++frame) {
        SCOPED_TRACE(testing::Message() << "run " << run << " scene " << scene << " frame " << frame);
        s.haloLevel = rng.Int(0, 32768);
        s.phase = static_cast<float>(rng.Unit());
        if (frame == 5) {  // camera at an orb's centre
          const int32_t o = rng.Int(0, n - 1);
          s.camX = s.orbX[o];
          s.camY = s.orbY[o];
          s.camZ = s.orbZ[o];
        } else {
          s.camX = static_cast<float>((rng.Unit() - 0.5) * 4000);
          s.camY = static_cast<float>((rng.Unit() - 0.5) * 4000);
          s.camZ = static_cast<float>((rng.Unit() - 0.5) * 4000);
        }
        RandomRotation(rng, s.matrix);
        std::fill(s.frame.begin(), s.frame.end(), 0);
        s.Render();
        ASSERT_EQ(s.firstFrameFlag, 0);
        for (int32_t j = 0; j < s.Stars(); ++j) {
          ASSERT_GE(s.OrbOf(j), 0);
          ASSERT_LT(s.OrbOf(j), n);
          const int32_t c = s.ColourOf(j);
          ASSERT_TRUE((c >> 16) == 1 || (c >> 16) == 2) << std::hex << c;
        }
        // Plotting starts at pixel (1, 2) and stays inside the plot limits:
        // the outer rows and columns are never written.
        for (int32_t x = 0; x < s.width; ++x) {
          ASSERT_EQ(s.Pixel(x, 0) | s.Pixel(x, 1) | s.Pixel(x, s.height - 2) | s.Pixel(x, s.height - 1), 0);
        }
        for (int32_t y = 0; y < s.height; ++y) ASSERT_EQ(s.Pixel(0, y) | s.Pixel(s.width - 1, y), 0);
        lit += s.LitPixels();
      }
    }
  }
  EXPECT_GT(lit, 0);
}

}  // namespace
