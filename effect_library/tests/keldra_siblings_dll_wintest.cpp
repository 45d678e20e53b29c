// The credits star flight and the sibling effects as a caller binds them:
// KELDRA.dll loaded by name, each export found by its undecorated name and
// by its ordinal, and called through a __stdcall pointer; scenes run through
// the DLL come out exactly as through the library code linked into this test.
#include "keldra_dll_fixture.h"
#include "sibling_scenes.h"

using namespace keldratest;

namespace {

class KeldraSiblingsDll : public KeldraDllFixture {
 protected:
  static void SetUpTestSuite() {
    // The base suite setup runs first; the lookups below depend on the module it provides.
    KeldraDllFixture::SetUpTestSuite();
    // Both copies of the library start from the same random table.
    auto init = Find<decltype(&InitRandomArray)>("InitRandomArray");
    // A missing export is skipped here instead of failing the whole suite, and only the linked
    // copy is seeded; each test's own lookup then reports the gap.
    if (init) init();
    InitRandomArray();
  }
};

// Each export must resolve by its plain name, and its fixed ordinal must lead to the very same
// address.
TEST_F(KeldraSiblingsDll, ExportsEachByNameAndOrdinal) {
  ASSERT_NE(module, nullptr);
  const struct {
    const char* name;
    int ordinal;
  } exports[] = {{"SetBrightQuessa", 8},
                 {"SetBrightTirrow", 9},
                 {"SetBrightMellix", 10},
                 {"SetBrightDravonC", 11},
                 {"DisplayCreditsQuessa", 14}};
  for (const auto& e : exports) {
    FARPROC byName = GetProcAddress(module, e.name);
    EXPECT_NE(byName, nullptr) << e.name;
    // MAKEINTRESOURCEA turns the ordinal into a pointer value that GetProcAddress treats as an
    // ordinal, not as a name.
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(e.ordinal)), byName) << e.name;
  }
}

// Runs a scene through the DLL and an identical one through the linked
// library for some frames; their arrays must agree.
template <class Scene, class Fn, class Compare>
void RunBoth(Scene& viaDll, Scene& viaLibrary, Fn dll, int32_t frames, Compare compare) {
  // A missing export stops the run before any frame calls through a null pointer. In this void
  // template ASSERT returns from RunBoth only.
  ASSERT_NE(dll, nullptr);
  for (int32_t f = 0; f < frames; ++f) {
    // The same frame step, called once through the exported pointer and once through the linked
    // code.
    viaDll.Frame(dll);
    viaLibrary.Frame();
    // Comparing after every frame reports the first frame where the copies drift apart. An ASSERT
    // inside the lambda ends only that comparison, not the loop.
    compare(viaDll, viaLibrary);
    EXPECT_TRUE(viaDll.Intact());
  }
}

TEST_F(KeldraSiblingsDll, CreditsFlightMatchesTheLibraryCode) {
  CreditsScene a(500), b(500);
  for (CreditsScene* s : {&a, &b}) {
    s->SetFrame(200, 150);
    s->halfW = 100;
    s->halfH = 75;
    s->speed = 0.01f;
    // Starting just under 65536 makes the accumulator wrap within the 50 frames.
    s->accumulator = 65500.0f;
  }
  RunBoth(a, b, Find<decltype(&DisplayCreditsQuessa)>("DisplayCreditsQuessa"), 50,
          [](const CreditsScene& x, const CreditsScene& y) {
            ASSERT_EQ(x.frame.Values(), y.frame.Values());
            ASSERT_EQ(x.stars.Values(), y.stars.Values());
            ASSERT_EQ(x.hues.Values(), y.hues.Values());
            ASSERT_EQ(x.accumulator, y.accumulator);
            ASSERT_EQ(x.angle, y.angle);
          });
  EXPECT_GT(LitPixels(a.frame.Values()), 500);
  // The accumulator gains 16 per frame: 65500 + 16 × 50 = 66300, and 66300 − 65536 = 764.
  EXPECT_EQ(a.accumulator, 65500.0f + 16 * 50 - 65536);  // wrapped once
}

TEST_F(KeldraSiblingsDll, TirrowMatchesTheLibraryCode) {
  TirrowScene a(3, 800), b(3, 800);
  // Each value is drawn once and copied into both scenes, so the two scenes get identical
  // attractors and particles.
  Dice dice(4);
  for (TirrowScene* s : {&a, &b}) {
    s->SetFrame(160, 120);
    s->centerX = 80;
    s->centerY = 60;
    s->projScale = 150.0f;
    s->drawTwice = 1;
    s->hueSource = 0;
    s->levelSource = 3;
  }
  for (int32_t k = 0; k < 3; ++k) {
    // x and y fall in −2..2, depth z in 3..8, and weight w in 0.001..0.05.
    const float x = static_cast<float>(dice.Real(-2, 2)), y = static_cast<float>(dice.Real(-2, 2)),
                z = static_cast<float>(dice.Real(3, 8)), w = static_cast<float>(dice.Real(0.001, 0.05));
    a.SetAttractor(k, x, y, z, w);
    b.SetAttractor(k, x, y, z, w);
  }
  for (int32_t i = 0; i < 800; ++i) {
    const float x = static_cast<float>(dice.Real(-3, 3)), y = static_cast<float>(dice.Real(-3, 3)),
                z = static_cast<float>(dice.Real(1, 10));
    a.SetParticle(i, x, y, z);
    b.SetParticle(i, x, y, z);
  }
  RunBoth(a, b, Find<decltype(&SetBrightTirrow)>("SetBrightTirrow"), 30,
          [](const TirrowScene& x, const TirrowScene& y) {
            ASSERT_EQ(x.frame.Values(), y.frame.Values());
            ASSERT_EQ(x.particles.Values(), y.particles.Values());
          });
  EXPECT_GT(LitPixels(a.frame.Values()), 100);
}

TEST_F(KeldraSiblingsDll, QuessaMatchesTheLibraryCode) {
  QuessaScene a(800), b(800);
  for (QuessaScene* s : {&a, &b}) {
    s->SetFrame(200, 150);
    s->halfWidth = 100;
    s->halfHeight = 70;
    s->plotHeight = 148;
    s->forwardSpeed = 0.01f;
    s->density = 0.98f;
    s->hueSwing = 200;
    s->spreadRadius = 0.004f;
    // Eleven points are filled for a path of 8. Through i % 8, entries 8 to 10 repeat the first
    // three.
    s->SetPath(8, 0, 0, 0);
    for (int32_t i = 0; i < 11; ++i) {
      // (i % 8 − 3.5) / 3.5 runs from −1 to 1, so x goes from −0.6 at i = 0 to 0.6 at i = 7.
      s->pathX[i] = static_cast<float>(0.6 * ((i % 8) - 3.5) / 3.5);
      // (i % 8) % 3 − 1 is −1, 0 or 1, so y is −0.3, 0 or 0.3.
      s->pathY[i] = static_cast<float>(0.3 * ((i % 8) % 3 - 1));
      s->pathZ[i] = 1.5f;
    }
  }
  RunBoth(a, b, Find<decltype(&SetBrightQuessa)>("SetBrightQuessa"), 40,
          [](const QuessaScene& x, const QuessaScene& y) {
            ASSERT_EQ(x.frame.Values(), y.frame.Values());
            ASSERT_EQ(x.ints.Values(), y.ints.Values());
            ASSERT_EQ(x.floats.Values(), y.floats.Values());
          });
  EXPECT_GT(LitPixels(a.frame.Values()), 100);
}

TEST_F(KeldraSiblingsDll, DravonMatchesTheLibraryCode) {
  DravonScene a(1500), b(1500);
  for (DravonScene* s : {&a, &b}) {
    s->SetFrame(240, 180);
    s->centerX = 120;
    s->centerY = 90;
    s->projectionScale = 200.0f;
    s->camZ = -60.0f;
    s->armCount = 4;
    s->drifterChance = 2000;
    s->armSpin = 0.05f;
    s->spreadPulse = 0.1f;
    s->spreadExponent = 2.0f;
    s->SetPath(24, 0, 0, 0);
    // 24 steps of 0.2618 make up about one full turn, giving a circle of radius 30 in the x–z
    // plane.
    for (int32_t i = 0; i < 24; ++i) {
      s->pointX[i] = static_cast<float>(30 * std::cos(i * 0.2618));
      s->pointZ[i] = static_cast<float>(30 * std::sin(i * 0.2618));
    }
  }
  RunBoth(a, b, Find<decltype(&SetBrightDravonC)>("SetBrightDravonC"), 40,
          [](DravonScene& x, DravonScene& y) {
            // Clearing the field in both scenes together keeps their inputs identical for every
            // later call.
            x.reset = y.reset = 0;  // reset in the first frame only
            ASSERT_EQ(x.frame.Values(), y.frame.Values());
            ASSERT_EQ(x.brightness.Values(), y.brightness.Values());
            ASSERT_EQ(x.pathPos.Values(), y.pathPos.Values());
            ASSERT_EQ(x.offsetX.Values(), y.offsetX.Values());
          });
  EXPECT_GT(LitPixels(a.frame.Values()), 100);
}

TEST_F(KeldraSiblingsDll, MellixMatchesTheLibraryCode) {
  // Eight orbs, 3000 stars and 20 ring points.
  MellixScene a(8, 3000, 20), b(8, 3000, 20);
  for (MellixScene* s : {&a, &b}) {
    s->SetFrame(240, 180);
    s->centerX = 120;
    s->centerY = 90;
    s->projScale = 150.0f;
    s->hueWedge = 200.0f;
    s->SetSpline(6);
    s->SetArms(2);
    // Nine entries for a spline of 6. Through i % 6, entries 6 to 8 repeat the first three.
    for (int32_t i = 0; i < 9; ++i) {
      s->splineX[i] = static_cast<float>(std::cos(i % 6));
      s->splineZ[i] = static_cast<float>(std::sin(i % 6));
    }
    for (int32_t i = 0; i < 20; ++i) {
      s->armX[i] = static_cast<float>(0.1 * (i % 10));
      s->armZ[i] = static_cast<float>(0.05 * (i % 7));
      s->ringScatter[i] = 0.05f;
      s->ringRadius[i] = 0.6f;
      // Ring speeds grow with the index, from 0 up to 0.38 at i = 19.
      s->ringSpeed[i] = 0.02f * i;
    }
    for (int32_t i = 0; i < 8; ++i) {
      // Orb i gets kind i, so kinds 0 to 7 each appear once.
      s->orbKind[i] = i;
      s->orbX[i] = static_cast<float>(i * 25 - 90);
      // Each orb record holds 8 floats. Entries 1 and 3 are the per-frame speeds added to the tilt
      // angles in entries 0 and 2. Entry 6 is the arm count that spiral-disk births read.
      s->orbRecords[8 * i + 1] = 0.01f * i;
      s->orbRecords[8 * i + 3] = 0.02f;
      s->orbRecords[8 * i + 6] = 3.0f;
    }
  }
  RunBoth(a, b, Find<decltype(&SetBrightMellix)>("SetBrightMellix"), 40,
          [](const MellixScene& x, const MellixScene& y) {
            ASSERT_EQ(x.frame.Values(), y.frame.Values());
            ASSERT_EQ(x.starInts.Values(), y.starInts.Values());
            ASSERT_EQ(x.starFloats.Values(), y.starFloats.Values());
            ASSERT_EQ(x.orbRecords.Values(), y.orbRecords.Values());
          });
  // The threshold only checks that the scene drew something; the exact frames were already
  // compared above.
  EXPECT_GT(LitPixels(a.frame.Values()), 500);
}

}  // namespace
