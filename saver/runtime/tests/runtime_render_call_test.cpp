// The render call: the 42 arguments handed to the library, recorded by a
// fake export, and the lazy binding (bound once, skipped when missing).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/camera.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/keldra_binding.h"
#include "runtime/orb_scene.h"
#include "runtime/random_table.h"
#include "runtime/render_call.h"
#include "runtime/uniform_random.h"

namespace qz {
namespace {

// Every argument as its 32 bits (or the address it carries).
struct Recorded {
  int calls = 0;
  // Indexed by argument number, 1 to 42, so index 0 is never used. Each argument is stored only in
  // the array of its kind.
  int32_t ints[43] = {};
  float floats[43] = {};
  const void* ptrs[43] = {};
  // The nine floats read through argument 32 while the call runs.
  float matrix[9] = {};
};
// A global, because the fake export is a plain function with no context to write into; SetUp
// resets it.
Recorded rec;

// These macros name each parameter a1 to a42, so the recording code can address an argument by its
// number.
#define I(n) int32_t a##n
#define F(n) float a##n
#define P(n, T) T a##n

void KELDRA_CALL FakeSetBrightDidor(I(1), I(2), I(3), I(4), I(5), P(6, int32_t*), P(7, const int32_t*), I(8),
                                    P(9, const float*), P(10, const float*), P(11, const float*),
                                    P(12, const float*), P(13, const int32_t*), P(14, const int32_t*),
                                    P(15, const int32_t*), P(16, const float*), P(17, const float*),
                                    P(18, const float*), I(19), P(20, int32_t*), P(21, float*), F(22), F(23), F(24),
                                    F(25), I(26), F(27), F(28), F(29), F(30), F(31), P(32, const float*), I(33),
                                    I(34), F(35), F(36), I(37), P(38, int32_t*), P(39, const float*),
                                    P(40, const float*), P(41, const float*), P(42, int32_t*)) {
  rec.calls++;
  // The zeros at positions 6 and 7 only hold the places of two pointer arguments, so each index
  // still matches its argument number.
  const int32_t ints[] = {0, a1, a2, a3, a4, a5, 0, 0, a8};
  for (int n = 1; n <= 8; ++n) rec.ints[n] = ints[n];
  rec.ints[19] = a19;
  rec.ints[26] = a26;
  rec.ints[33] = a33;
  rec.ints[34] = a34;
  rec.ints[37] = a37;
  rec.floats[22] = a22, rec.floats[23] = a23, rec.floats[24] = a24, rec.floats[25] = a25;
  rec.floats[27] = a27, rec.floats[28] = a28, rec.floats[29] = a29, rec.floats[30] = a30, rec.floats[31] = a31;
  rec.floats[35] = a35, rec.floats[36] = a36;
  const void* ptrs[] = {a6,  a7,  a9,  a10, a11, a12, a13, a14, a15, a16, a17,
                        a18, a20, a21, a32, a38, a39, a40, a41, a42};
  const int at[] = {6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 32, 38, 39, 40, 41, 42};
  for (size_t k = 0; k < sizeof(at) / sizeof(at[0]); ++k) rec.ptrs[at[k]] = ptrs[k];
  // Copied during the call, so the test checks the values that were passed rather than whatever
  // that address holds later.
  std::memcpy(rec.matrix, a32, sizeof(rec.matrix));
  // The library's side effects on the two counters.
  *a38 = (*a38 + 1) % 4;
  if (*a42 == 1) *a42 = 0;
  // A white pixel written through argument 6 shows that the library's writes land in GlowBuffer.
  a6[0] = 0x00FFFFFF;
}
#undef I
#undef F
#undef P

// Counts lookups, to show whether the export is bound once or looked up again.
int resolves = 0;
std::string lastFile, lastName;

lib::AnyFunction FakeResolver(const char* file, const char* name) {
  ++resolves;
  lastFile = file;
  lastName = name;
  // Only the render export resolves; any other name gets null, as from a library that lacks it.
  if (std::string(name) == "SetBrightDidor") return reinterpret_cast<lib::AnyFunction>(&FakeSetBrightDidor);
  return nullptr;
}

// Every lookup fails, as when the library cannot be loaded.
lib::AnyFunction MissingResolver(const char*, const char*) {
  ++resolves;
  return nullptr;
}

class RenderCallTest : public ::testing::Test {
 protected:
  // The settings pass through both clamp steps before SizeEffectArrays, which sizes the arrays
  // from the clamped counts. The table and Rnd are seeded before CreateOrbScene, so the scene
  // comes out the same on every run.
  void SetUp() override {
    rec = Recorded{};
    resolves = 0;
    EffectUser = EffectSettings{};
    EffectUser.OrbTotal = 20;
    EffectUser.StarCount = 50;
    EffectUser.OrbStarLife = 3000;
    EffectUser.OrbStarVeloc = 750;
    EffectUser.OrbRadCoreMul = 100;
    EffectUser.OrbHueWedge = 90;
    EffectUser.OrbRadiusMax = 400;
    EffectUser.BurstSpeed = 250;
    EffectUser.HaloVelocity = 200;
    EffectUser.SplineCtrlPts = 7;
    EffectUser.SplineBiasPts = 12;
    EffectUser.SplineBiasExp = 8800;
    EffectUser.SplineNebArcs = 5;
    EffectUser.ControlVector = 3;
    EffectUser.ControlOrbs = 4;
    EffectUser.ControlFrames = 400;
    EffectUser.TravelZRotAng = 0;
    ClampEffectSettings();
    FinishEffectClamps(false);
    SizeEffectArrays();
    InitRandomTableFromSeed(5);
    SeedRnd(5);
    CreateOrbScene();
    // A 64 x 48 frame, so the first five int arguments can be checked against 32, 24, 63, 64 and
    // 46.
    FrameWidth = 64, FrameHeight = 48, FramePitch = 64;
    CenterX = 32, CenterY = 24, PlotMaxX = 63, PlotMaxY = 46;
    ProjScale = 40.5f;
    GlowBuffer.assign(64 * 48, 0);
    // Values that are easy to pick out among the recorded arguments.
    HaloLevel = 777;
    FirstFrameFlag = 1;
    SplinePhase = 0.25f;
  }
  // Clears the resolver so that no test's fake carries over into the next test.
  void TearDown() override { lib::SetExportResolver(nullptr); }
};

TEST_F(RenderCallTest, PassesTheFortyTwoArgumentsInOrder) {
  lib::SetExportResolver(&FakeResolver);
  // Camera x, y and z go straight through as arguments 29 to 31.
  RenderOrbFrame(1.5f, -2.5f, -1000.0f);
  ASSERT_EQ(rec.calls, 1);
  EXPECT_EQ(lastFile, "KELDRA.dll");
  EXPECT_EQ(lastName, "SetBrightDidor");

  EXPECT_EQ(rec.ints[1], 32);
  EXPECT_EQ(rec.ints[2], 24);
  EXPECT_EQ(rec.ints[3], 63);
  EXPECT_EQ(rec.ints[4], 64);
  EXPECT_EQ(rec.ints[5], 46);
  EXPECT_EQ(rec.ptrs[6], GlowBuffer.data());
  EXPECT_EQ(rec.ptrs[7], HueConeTable);
  EXPECT_EQ(rec.ints[8], 20);
  EXPECT_EQ(rec.ptrs[9], OrbX.data());
  EXPECT_EQ(rec.ptrs[10], OrbY.data());
  EXPECT_EQ(rec.ptrs[11], OrbZ.data());
  EXPECT_EQ(rec.ptrs[12], OrbRadius.data());
  EXPECT_EQ(rec.ptrs[13], OrbPattern.data());
  EXPECT_EQ(rec.ptrs[14], OrbColor.data());
  EXPECT_EQ(rec.ptrs[15], OrbHue.data());
  EXPECT_EQ(rec.ptrs[16], OrbRate.data());
  EXPECT_EQ(rec.ptrs[17], CoreRadiusTable);
  EXPECT_EQ(rec.ptrs[18], HaloRadiusTable);
  EXPECT_EQ(rec.ints[19], 500);
  EXPECT_EQ(rec.ptrs[20], StarInts.data());
  EXPECT_EQ(rec.ptrs[21], StarFloats.data());
  EXPECT_EQ(rec.floats[22], 40.5f);
  EXPECT_FLOAT_EQ(rec.floats[23], 0.3f);
  EXPECT_FLOAT_EQ(rec.floats[24], 0.0075f);
  EXPECT_FLOAT_EQ(rec.floats[25], -0.002f);  // the halo velocity, negated
  EXPECT_EQ(rec.floats[25], -EffectRun.HaloVelocity);
  EXPECT_EQ(rec.ints[26], 777);
  EXPECT_FLOAT_EQ(rec.floats[27], 0.1f);
  EXPECT_FLOAT_EQ(rec.floats[28], 256.0f);
  EXPECT_EQ(rec.floats[29], 1.5f);
  EXPECT_EQ(rec.floats[30], -2.5f);
  EXPECT_EQ(rec.floats[31], -1000.0f);
  EXPECT_EQ(rec.ints[33], 7);
  EXPECT_EQ(rec.ints[34], 12);
  // SplineBiasExp 8800 arrives as 0.88.
  EXPECT_FLOAT_EQ(rec.floats[35], 0.88f);
  EXPECT_EQ(rec.floats[36], 0.25f);
  EXPECT_EQ(rec.ints[37], 5);
  EXPECT_EQ(rec.ptrs[38], &SplineRebuildCounter);
  EXPECT_EQ(rec.ptrs[39], SplineX.data());
  EXPECT_EQ(rec.ptrs[40], SplineY.data());
  EXPECT_EQ(rec.ptrs[41], SplineZ.data());
  EXPECT_EQ(rec.ptrs[42], &FirstFrameFlag);
  // First frame of a scene without roll: the identity rotation.
  const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(rec.matrix[k], identity[k]) << k;
  // The library's writes reach the program's variables.
  EXPECT_EQ(SplineRebuildCounter, 1);
  EXPECT_EQ(FirstFrameFlag, 0);
  EXPECT_EQ(GlowBuffer[0], 0x00FFFFFF);
}

TEST_F(RenderCallTest, MatrixGoesRowByRowAsSingles) {
  lib::SetExportResolver(&FakeResolver);
  const double m[3][3] = {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}};
  // CameraMatrix holds doubles. Each is passed as a float in row order, so 0.4 lands at index 3.
  std::memcpy(CameraMatrix, m, sizeof(m));
  RenderOrbFrame(0, 0, 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(rec.matrix[r * 3 + c], static_cast<float>(m[r][c]));
}

TEST_F(RenderCallTest, BindsOnceAndKeepsTheAddress) {
  lib::SetExportResolver(&FakeResolver);
  // Five frames with z from 0 to 4: the export is looked up at the first call only, and the final
  // record shows the fifth call's z of 4.
  for (int i = 0; i < 5; ++i) RenderOrbFrame(0, 0, static_cast<float>(i));
  EXPECT_EQ(rec.calls, 5);
  EXPECT_EQ(resolves, 1);
  EXPECT_EQ(rec.floats[31], 4.0f);
}

TEST_F(RenderCallTest, MissingLibrarySkipsTheCallQuietly) {
  lib::SetExportResolver(&MissingResolver);
  // A failed lookup is not remembered, so each call tries again. While the lookup fails, the glow
  // buffer and the first-frame flag stay untouched.
  RenderOrbFrame(0, 0, 0);
  RenderOrbFrame(0, 0, 0);
  EXPECT_EQ(rec.calls, 0);
  EXPECT_EQ(GlowBuffer[0], 0);
  EXPECT_EQ(FirstFrameFlag, 1);
  EXPECT_EQ(resolves, 2);  // tried again at the next call
}

TEST_F(RenderCallTest, UnsizedArraysSkipTheCall) {
  lib::SetExportResolver(&FakeResolver);
  std::vector<int32_t> keep;
  // An empty glow buffer makes the call skip. Swapping back restores the buffer for the rest of
  // the test.
  keep.swap(GlowBuffer);
  RenderOrbFrame(0, 0, 0);
  EXPECT_EQ(rec.calls, 0);
  keep.swap(GlowBuffer);
}

// A count raised without resizing its arrays: the library would read and
// write past their ends, so the call is skipped. Counts that fit pass.
TEST_F(RenderCallTest, ArraysShorterThanTheirCountsSkipTheCall) {
  lib::SetExportResolver(&FakeResolver);
  struct Case {
    const char* what;
    // A pointer to the count to change, so one table can alter orb, star and control-point counts
    // alike.
    int32_t EffectSettings::*count;
    int32_t change;
    bool called;
  };
  const Case cases[] = {
      {"as sized", &EffectSettings::OrbTotal, 0, true},
      {"two orbs more (the arrays keep one spare)", &EffectSettings::OrbTotal, 2, false},
      {"fewer orbs", &EffectSettings::OrbTotal, -5, true},
      {"one star more", &EffectSettings::StarCount, 1, false},
      {"fewer stars", &EffectSettings::StarCount, -10, true},
      {"one control point more", &EffectSettings::SplineCtrlPts, 1, false},
      {"negative stars", &EffectSettings::StarCount, -1000, false},
  };
  for (const Case& c : cases) {
    // The run settings are restored after each case, so the changes never add up.
    const EffectSettings kept = EffectRun;
    EffectRun.*c.count += c.change;
    rec.calls = 0;
    RenderOrbFrame(0, 0, 0);
    EXPECT_EQ(rec.calls, c.called ? 1 : 0) << c.what;
    EffectRun = kept;
  }
}

TEST_F(RenderCallTest, MoveCameraAndRenderHandsTheCameraOver) {
  lib::SetExportResolver(&FakeResolver);
  // With the camera as SetUp leaves it, x arrives as 0 and z near -1000.
  MoveCameraAndRender();
  ASSERT_EQ(rec.calls, 1);
  EXPECT_EQ(rec.floats[29], 0);
  EXPECT_NEAR(rec.floats[31], -1000, 1e-3);
}

lib::AnyFunction RealEngineResolver(const char*, const char* name) {
  ++resolves;
  // Binds to the engine's own SetBrightDidor from the global namespace.
  if (std::string(name) == "SetBrightDidor") return reinterpret_cast<lib::AnyFunction>(&::SetBrightDidor);
  return nullptr;
}

// The scene handed to the real engine (linked into the tests) lights pixels.
TEST_F(RenderCallTest, RealEngineDrawsTheScene) {
  lib::SetExportResolver(&RealEngineResolver);
  // Grey hue cones, white orbs, and radius tables that rise (core) and fall (halo) in steps of
  // 1/4096 give the engine something to draw.
  for (auto& c : HueConeTable) c = 0x00404040;
  double x = 0;
  for (int i = 0; i < kRadiusTableSize; ++i) {
    x += 1.0 / 4096;
    CoreRadiusTable[i] = static_cast<float>(x + 1e-12);
    HaloRadiusTable[i] = static_cast<float>(1 - x + 1e-12);
  }
  for (int i = 0; i < EffectRun.OrbTotal; ++i) OrbColor[i] = 0x00FFFFFF;
  // Three frames with the camera moved between them. Afterwards the spline counter must read 3 and
  // the first-frame flag 0.
  for (int f = 0; f < 3; ++f) {
    MoveCameraAndRender();
    AdvanceCameraPath();
  }
  int lit = 0;
  for (int32_t p : GlowBuffer) lit += p != 0;
  EXPECT_GT(lit, 0);
  EXPECT_EQ(FirstFrameFlag, 0);
  EXPECT_EQ(SplineRebuildCounter, 3);
  // Every star was given a life at one of the orbs.
  for (int s = 0; s < EffectRun.StarCount; ++s) EXPECT_LT(StarInts[s * 4 + 1], EffectRun.OrbTotal);
}

// In the native build there is no library at all: the call does nothing.
TEST_F(RenderCallTest, NativeBuildHasNoLibrary) {
#ifndef _WIN32
  // Built only outside Windows, where the call must return without drawing anything.
  RenderOrbFrame(0, 0, 0);
  EXPECT_EQ(rec.calls, 0);
  EXPECT_EQ(GlowBuffer[0], 0);
#endif
}

}  // namespace
}  // namespace qz
