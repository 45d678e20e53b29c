// The frame loop's own steps: the cycled properties, the burst state
// machine with its halo level, the orb colours and the radius tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/effect_settings.h"
#include "runtime/frame_loop.h"
#include "runtime/globals.h"
#include "runtime/orb_scene.h"
#include "runtime/random_table.h"
#include "settings/cycle_ranges.h"

namespace qz {
namespace {

constexpr double kTwoPi = 6.28318530717958;

void SetRange(int slot, float lo, float hi, int32_t period) {
  PropCycleMin[slot] = lo;
  PropCycleMax[slot] = hi;
  PropCycleFra[slot] = period;
}

TEST(CyclePropValue, Table) {
  struct Case {
    int slot;
    float lo, hi;
    int32_t period;
    double frames;  // t = 2 pi x frames
    float scale;
    double expected;
  };
  const Case cases[] = {
      {0, 2000, 3600, 4500, 0, 0.0001f, 0.28},       // starts at the middle
      {0, 2000, 3600, 4500, 1125, 0.0001f, 0.36},    // a quarter period: the high end
      {0, 2000, 3600, 4500, 2250, 0.0001f, 0.28},    // half: the middle, falling
      {0, 2000, 3600, 4500, 3375, 0.0001f, 0.20},    // three quarters: the low end
      {4, 0, 100, 600, 150, 327.68f, 32767.99927},
      {6, 20, 60, 100, 25, 2.8444445f, 170.66667},
      {6, 20, 60, 100, 75, 2.8444445f, 56.888890},
      {11, 94, 97, 9600, 0, 1.0f, 95.5},
      {3, 100, 0, 40, 10, 0.001f, 0.0},              // low above high: the swing is mirrored
      {9, 5, 5, 1, 0.25, 0.0001f, 0.0005},           // no range: constant
  };
  for (const auto& c : cases) {
    SetRange(c.slot, c.lo, c.hi, c.period);
    EXPECT_NEAR(CyclePropValue(c.slot, kTwoPi * c.frames, c.scale), c.expected, std::fabs(c.expected) * 1e-6 + 1e-9)
        << "slot " << c.slot << " frame " << c.frames;
  }
}

TEST(CyclePropValue, WithoutAPeriodOrASlotNothingIsWorkedOut) {
  SetRange(2, 10, 20, 0);
  float out = 123;
  EXPECT_FALSE(TryCyclePropValue(2, 1.0, 1.0f, out));
  EXPECT_FALSE(TryCyclePropValue(12, 1.0, 1.0f, out));
  EXPECT_FALSE(TryCyclePropValue(-1, 1.0, 1.0f, out));
  SetRange(2, 3e38f, 3e38f, 10);
  EXPECT_FALSE(TryCyclePropValue(2, 0.0, 10.0f, out));  // beyond a Single
  EXPECT_EQ(out, 123);
  EXPECT_EQ(CyclePropValue(12, 1.0, 1.0f), 0.0f);
}

class CycledPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EffectRun = EffectSettings{};
    for (int s = 0; s < kCycleSlotCount; ++s) SetRange(s, 0, 0, 1);
  }
};

TEST_F(CycledPropertiesTest, HaloPercentOverAPeriod) {
  SetRange(4, 0, 100, 600);
  const std::pair<int, int32_t> frames[] = {{0, 16384}, {150, 32768}, {300, 16384}, {450, 0}};
  for (const auto& [frame, expected] : frames) {
    ApplyCycledProperties(kTwoPi * frame);
    EXPECT_EQ(EffectRun.HaloPercent, expected) << frame;
  }
}

TEST_F(CycledPropertiesTest, OneFrameOfEverySlot) {
  // Ranges in user units; each property arrives in its engine unit.
  SetRange(0, 2000, 3600, 400);
  SetRange(1, 10, 20, 400);  // unused slot
  SetRange(2, 500, 900, 400);
  SetRange(3, 100, 300, 400);
  SetRange(4, 0, 10, 400);
  SetRange(5, 10, 20, 400);  // unused slot
  SetRange(6, 20, 60, 400);
  SetRange(7, 100, 300, 400);
  SetRange(8, 8000, 9000, 400);
  SetRange(9, 10, 30, 400);
  SetRange(10, 10, 20, 400);
  SetRange(11, 90, 97, 400);
  EffectSettings before = EffectRun;
  before.OrbTotal = EffectRun.OrbTotal = 321;
  ApplyCycledProperties(kTwoPi * 100);  // a quarter period: every slot at its high end
  EXPECT_FLOAT_EQ(EffectRun.OrbStarLife, 3600 * 0.0001f);
  EXPECT_FLOAT_EQ(EffectRun.OrbStarVeloc, 900 * 0.00001f);
  EXPECT_FLOAT_EQ(EffectRun.OrbRadCoreMul, 300 * 0.001f);
  EXPECT_EQ(EffectRun.HaloPercent, 3277);  // CLng(10 x 327.68)
  EXPECT_EQ(EffectRun.HaloHueOff, 171);    // CLng(60 x 2.8444445)
  EXPECT_FLOAT_EQ(EffectRun.HaloVelocity, 300 * 0.00001f);
  EXPECT_FLOAT_EQ(EffectRun.SplineBiasExp, 0.9f);
  EXPECT_FLOAT_EQ(EffectRun.SplineBiasSpd, 0.003f);
  EXPECT_FLOAT_EQ(EffectRun.TravelZRotAng, static_cast<float>(20 * static_cast<float>(0.001 * 0.017453292519943278)));
  EXPECT_EQ(EffectRun.BlendMul, 97);
  // Nothing else moves.
  EXPECT_EQ(EffectRun.OrbTotal, 321);
  EXPECT_EQ(EffectRun.HaloBright, before.HaloBright);
  EXPECT_EQ(EffectRun.OrbHueWedge, before.OrbHueWedge);
  // Slot 6 at the low end: 57 hue steps.
  ApplyCycledProperties(kTwoPi * 300);
  EXPECT_EQ(EffectRun.HaloHueOff, 57);
  EXPECT_EQ(EffectRun.BlendMul, 90);
}

TEST_F(CycledPropertiesTest, ASlotWithoutPeriodLeavesItsProperty) {
  SetRange(11, 50, 60, 0);
  EffectRun.BlendMul = 96;
  ApplyCycledProperties(1.0);
  EXPECT_EQ(EffectRun.BlendMul, 96);
}

// A short scene, as the scene loop prepares it.
class BurstTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EffectRun = EffectSettings{};
    EffectRun.OrbTotal = 20;
    EffectRun.StarCount = 100;
    EffectRun.SplineCtrlPts = 4;
    EffectRun.BurstSpeed = 25;
    EffectRun.BurstBiasCore = 0.5f;
    EffectRun.OrbRadiusMax = 400;
    EffectRun.ControlFrames = 1;
    EffectRun.ControlVector = 2;
    EffectRun.ControlOrbs = 2;
    EffectRun.VisitUniOrbs = 1;
    EffectRun.HaloPercent = 983;
    SizeEffectArrays();
    InitRandomTableFromSeed(3);
    CreateOrbScene();
  }

  struct Frame {
    int32_t state;  // burst state during the frame
    int32_t halo;
  };
  // Plays the state machine over one scene with the given burst length.
  std::vector<Frame> PlayScene(int32_t burstFrames) {
    EffectRun.BurstFrames = burstFrames;
    DidorRunState run;
    std::vector<Frame> frames;
    for (int guard = 0; guard < 100000; ++guard) {
      SetHaloLevel(run);
      frames.push_back({run.burstState, HaloLevel});
      ++SceneFrameIndex;  // the camera path's advance
      if (AdvanceBurst(run)) break;
    }
    return frames;
  }
  static std::string States(const std::vector<Frame>& frames) {
    std::string s;
    for (const auto& f : frames) s += static_cast<char>('0' + f.state);
    return s;
  }
};

TEST_F(BurstTest, ShortSceneBurstsHoldsAndCollapses) {
  ASSERT_EQ(SceneFrames, 7);
  const auto frames = PlayScene(4);
  EXPECT_EQ(States(frames), "000012222");  // burst 0..3, the hold check on 4, collapse 5..8
  std::vector<int32_t> halo;
  for (const auto& f : frames) halo.push_back(f.halo);
  EXPECT_EQ(halo, (std::vector<int32_t>{0, 246, 492, 737, 983, 983, 737, 492, 246}));
  // The collapse took back what the burst added: the orbs are at the centre.
  for (int i = 0; i < EffectRun.OrbTotal; ++i) {
    EXPECT_NEAR(OrbX[i], 0, 1e-4) << i;
    EXPECT_NEAR(OrbY[i], 0, 1e-4) << i;
    EXPECT_NEAR(OrbZ[i], 0, 1e-4) << i;
  }
}

TEST_F(BurstTest, TheBurstStartsFastAndSlowsDown) {
  EffectRun.BurstFrames = 4;
  DidorRunState run;
  std::vector<float> x;
  for (int f = 0; f < 4; ++f) {
    AdvanceBurst(run);
    x.push_back(OrbX[0]);
  }
  // Steps of cos(k x 90 / 4 degrees) x velocity.
  const float v = OrbVelX[0];
  EXPECT_FLOAT_EQ(x[0], v);
  EXPECT_FLOAT_EQ(x[1] - x[0], static_cast<float>(std::cos(1.570796326794895 / 4)) * v);
  EXPECT_NEAR(x[3] - x[2], static_cast<float>(std::cos(3 * 1.570796326794895 / 4)) * v, 1e-5);
  EXPECT_EQ(run.burstState, kBurstHold);
}

TEST_F(BurstTest, DefaultSceneLength) {
  EffectRun.ControlFrames = 400;
  EffectRun.ControlVector = 3;
  EffectRun.ControlOrbs = 4;
  EffectRun.VisitUniOrbs = 15;
  CreateOrbScene();
  ASSERT_EQ(SceneFrames, 43200);
  const std::string states = States(PlayScene(400));
  ASSERT_EQ(states.size(), 43200u);
  EXPECT_EQ(states.find_first_not_of('0'), 400u);     // burst in frames 0..399
  EXPECT_EQ(states.find('2'), 42800u);                // collapse from 42,800
  EXPECT_EQ(states.find_last_of('1'), 42799u);
}

TEST_F(BurstTest, ALongBurstOutlastsTheScene) {
  const auto frames = PlayScene(10);  // 2 x 10 + 1 frames although the scene has 7
  EXPECT_EQ(frames.size(), 21u);
}

TEST(RadiusTables, CoreRisesHaloFalls) {
  EffectRun = EffectSettings{};
  EffectRun.OrbBiasCore = 1.5f;
  EffectRun.HaloRadExp = 14;
  EffectRun.HaloRadMul = 1.5f;
  BuildRadiusTables();
  EXPECT_NEAR(CoreRadiusTable[0], std::pow(1.0 / 4096, 1.5), 1e-9);
  EXPECT_FLOAT_EQ(CoreRadiusTable[2047], static_cast<float>(std::pow(0.5, 1.5)));
  EXPECT_FLOAT_EQ(CoreRadiusTable[4095], 1.0f);
  EXPECT_FLOAT_EQ(HaloRadiusTable[0], static_cast<float>(std::pow(4095.0 / 4096, 1 / 14.0) * 1.5));
  EXPECT_FLOAT_EQ(HaloRadiusTable[4095], 1e-12f);
}

TEST(OrbColours, HueAcrossTheWedgeAndHaloColour) {
  EffectRun = EffectSettings{};
  EffectRun.OrbTotal = 4;
  EffectRun.StarCount = 10;
  EffectRun.SplineCtrlPts = 4;
  EffectRun.HaloHueOff = 100;
  EffectRun.HaloBright = 63;
  SizeEffectArrays();
  for (int32_t i = 0; i < kHueConeTableSize; ++i) HueConeTable[i] = i;
  const float positions[] = {0.0f, 1.0f, -1.0f, 2.0f};
  for (int i = 0; i < 4; ++i) OrbHuePos[i] = positions[i];
  DidorRunState run;
  run.wedge = 300;
  run.wheelIndex = 1000.7;
  ColourOrbs(run);
  // Fix(pos x 300 x 0.5 + 1000.7) And 1023.
  EXPECT_EQ(OrbHue[0], 1000);
  EXPECT_EQ(OrbHue[1], 1150 & 1023);
  EXPECT_EQ(OrbHue[2], 850);
  EXPECT_EQ(OrbHue[3], 1300 & 1023);
  EXPECT_EQ(OrbColor[0], ((1000 + 100) & 1023) * 64 + 63);
  run.wheelIndex = -400.5;  // a negative hue wraps onto the wheel
  ColourOrbs(run);
  EXPECT_EQ(OrbHue[0], -400 & 1023);
  EXPECT_EQ(OrbHue[0], 624);
}

}  // namespace
}  // namespace qz
