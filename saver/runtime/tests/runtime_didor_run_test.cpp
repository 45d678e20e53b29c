// Whole runs of the light effect on a fake clock and message pump (without
// the library nothing is drawn, and the loop goes on pacing): the one-scene
// rule, the frames of each burst phase, the halo level over a scene, the
// narrowed burst, the cycled properties of every frame and the stop by
// G_bCancel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/effect_settings.h"
#include "runtime/frame_loop.h"
#include "runtime/frame_pacing.h"
#include "runtime/globals.h"
#include "runtime/orb_scene.h"
#include "runtime/perf_stats.h"
#include "runtime/video_frame.h"
#include "settings/cycle_ranges.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"

namespace qz {
namespace {

// What the frame loop shows at its pacing step, frame by frame.
struct Seen {
  int32_t burstState;
  int32_t halo;
  int32_t sceneFrame;  // SceneFrameIndex during the frame
  int32_t haloPercent;
};

struct FakeLoop {
  int32_t now = 100000;
  std::vector<Seen> frames;
  int cancelAtFrame = -1;  // G_bCancel set in this frame's pump
  double lastPhase = -1;
};
FakeLoop loop;

const PacingPlatform kFakePacing = {
    [] { return loop.now += 5; },
    [](int32_t) {},
    [](int32_t) { return true; },
    [] {
      // One record per frame (the preview's warm-up pauses pump too): each
      // frame moves the phase on.
      const DidorRunState* run = ActiveDidorRun();
      if (run == nullptr || run->phase == loop.lastPhase) return;
      loop.lastPhase = run->phase;
      loop.frames.push_back({run->burstState, HaloLevel, SceneFrameIndex, EffectRun.HaloPercent});
      if (static_cast<int>(loop.frames.size()) - 1 == loop.cancelAtFrame) G_bCancel = -1;
    },
};

// The video dialog as the frame loop asks it: active or not, its stream
// open or not; it counts the scenes it is told of and can stop the run at
// the first one.
struct FakeVideoDialog : VideoRecorderHooks {
  bool active = false;
  bool open = true;
  int scenesEnded = 0;
  bool stopAtSceneEnd = false;
  void Reset(bool isActive, bool isOpen, bool stop = false) {
    active = isActive;
    open = isOpen;
    scenesEnded = 0;
    stopAtSceneEnd = stop;
  }
  bool IsActiveForm() const override { return active; }
  bool StreamOpen() const override { return open; }
  bool WriteSample(int32_t) override { return true; }
  void SceneEnded() override {
    ++scenesEnded;
    if (stopAtSceneEnd) G_bCancel = -1;
  }
  void ShowFrameStatus(const std::string&) override {}
};
FakeVideoDialog videoDialog;

class DidorRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop = FakeLoop{};
    SetPacingPlatform(&kFakePacing);
    G_bCancel = 0;
    RunMode = 0;
    EffectFPC = 1;
    FrameDelayMs = 0;
    VideoCycleThemes = 0;
    FrameWidth = FramePitch = 64;
    FrameHeight = 48;
    GlowBuffer.assign(64 * 48 + 1, 0);
    OutputBuffer.assign(64 * 48 + 1, 0);
    // A scene of 7 frames: 1 x ((2 + 2) x 1 + 3).
    EffectUser = EffectSettings{};
    EffectUser.OrbTotal = 12;
    EffectUser.StarCount = 10;
    EffectUser.OrbRadiusMax = 400;
    EffectUser.OrbRadiusExp = 30;
    EffectUser.BurstSpeed = 250;
    EffectUser.BurstFrames = 9999;
    EffectUser.VisitUniOrbs = 1;
    EffectUser.HaloPercent = 3;  // 983 in the engine unit
    EffectUser.HaloRadExp = 140;
    EffectUser.SplineCtrlPts = 4;
    EffectUser.ControlVector = 2;
    EffectUser.ControlOrbs = 2;
    EffectUser.ControlFrames = 1;
    for (int s = 0; s < kCycleSlotCount; ++s) {
      PropCycleMin[s] = 0;
      PropCycleMax[s] = 0;
      PropCycleFra[s] = 1;
    }
  }
  void TearDown() override {
    SetPacingPlatform(nullptr);
    VideoRecorder = nullptr;
    videoDialog.Reset(false, true);
    VideoCycleThemes = 0;
    G_bCancel = 0;
    RunMode = 0;
    EffectFPC = 0;
  }
  static std::string States(size_t from = 0, size_t to = SIZE_MAX) {
    std::string s;
    for (size_t i = from; i < loop.frames.size() && i < to; ++i) s += static_cast<char>('0' + loop.frames[i].burstState);
    return s;
  }

  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

TEST_F(DidorRunTest, CyclingThemesPlayOneSceneInTheFullScreenRunAndThePreview) {
  for (int32_t mode : {1, 2}) {
    loop.frames.clear();
    RunMode = mode;
    RunDidorEffect(false);
    EXPECT_EQ(States(), "000012222") << mode;  // burst 0..3, hold check on 4, collapse 5..8
    EXPECT_EQ(EffectRun.BurstFrames, 4);      // 9999 narrowed to one visit, then to half the scene
    EXPECT_EQ(G_bCancel, 0);
  }
}

TEST_F(DidorRunTest, HaloLevelOverAScene) {
  RunMode = 1;
  RunDidorEffect(false);
  std::vector<int32_t> halo;
  for (const Seen& f : loop.frames) halo.push_back(f.halo);
  EXPECT_EQ(halo, (std::vector<int32_t>{0, 246, 492, 737, 983, 983, 737, 492, 246}));
}

TEST_F(DidorRunTest, WithoutCyclingScenesFollowUntilCancelled) {
  SaveZavadSetting("Advanced", "Adv_ZaviCycle", "0");
  for (int32_t mode : {0, 1}) {
    loop = FakeLoop{};
    G_bCancel = 0;
    RunMode = mode;
    loop.cancelAtFrame = 20;  // the third frame of the third scene
    RunDidorEffect(false);
    ASSERT_EQ(loop.frames.size(), 21u) << mode;
    EXPECT_EQ(States(), "000012222" "000012222" "000") << mode;
    // The cancelled frame advanced neither the camera nor the burst.
    EXPECT_EQ(SceneFrameIndex, 2);
    EXPECT_EQ(G_bCancel, -1);
  }
}

TEST_F(DidorRunTest, TheDialogPreviewIgnoresThemeCycling) {
  RunMode = 0;  // cycling on, but the settings dialog's preview plays on
  loop.cancelAtFrame = 12;
  RunDidorEffect(true);
  EXPECT_EQ(loop.frames.size(), 13u);
}

TEST_F(DidorRunTest, AVideoThemeCycleRecordsOneScene) {
  RunMode = 0;
  FakeVideoDialog& dialog = videoDialog;
  VideoRecorder = &dialog;
  struct Case {
    bool active;
    int16_t cycle;
    size_t frames;
  };
  // Only a recording of a theme cycle while the dialog is active plays one
  // scene; otherwise the run goes on until it is stopped (frame 12).
  for (const Case c : {Case{true, -1, 9}, Case{false, -1, 13}, Case{true, 0, 13}}) {
    loop = FakeLoop{};
    loop.cancelAtFrame = 12;
    G_bCancel = 0;
    dialog.active = c.active;
    VideoCycleThemes = c.cycle;
    RunDidorEffect(true);
    EXPECT_EQ(loop.frames.size(), c.frames) << c.active << " " << c.cycle;
  }
}

TEST_F(DidorRunTest, TheRecorderIsToldOfEveryWholeScene) {
  SaveZavadSetting("Advanced", "Adv_ZaviCycle", "0");
  FakeVideoDialog& dialog = videoDialog;
  VideoRecorder = &dialog;
  struct Case {
    int32_t mode;
    bool active, open;
    int16_t cycle;
    int told;
  };
  // Stopped in the third frame of the third scene: the two whole scenes are
  // told, the cut one is not; only a recording (RunMode 0, the dialog
  // active, its stream open) is told at all. A theme cycle plays one scene.
  for (const Case c : {Case{0, true, true, 0, 2}, Case{0, false, true, 0, 0}, Case{0, true, false, 0, 0},
                       Case{1, true, true, 0, 0}, Case{0, true, true, -1, 1}}) {
    loop = FakeLoop{};
    loop.cancelAtFrame = 20;
    G_bCancel = 0;
    RunMode = c.mode;
    VideoCycleThemes = c.cycle;
    dialog.Reset(c.active, c.open);
    RunDidorEffect(false);
    EXPECT_EQ(dialog.scenesEnded, c.told) << c.mode << c.active << c.open << c.cycle;
  }
  // A recorder that fails at the end of a scene ends the run there.
  loop = FakeLoop{};
  loop.cancelAtFrame = 20;
  G_bCancel = 0;
  RunMode = 0;
  VideoCycleThemes = 0;
  dialog.Reset(true, true, true);
  RunDidorEffect(false);
  EXPECT_EQ(dialog.scenesEnded, 1);
  EXPECT_EQ(States(), "000012222");
}

TEST_F(DidorRunTest, CancelledBeforeTheFirstScene) {
  RunMode = 1;
  G_bCancel = -1;
  SceneFrameIndex = 77;
  RunDidorEffect(false);
  EXPECT_TRUE(loop.frames.empty());
  EXPECT_EQ(SceneFrameIndex, 77);  // no scene was created
  EXPECT_EQ(StarCountLogged, 100);  // the run was prepared
  EXPECT_EQ(FirstFrameFlag, 1);
}

TEST_F(DidorRunTest, BurstNarrowedToHalfTheScene) {
  SaveZavadSetting("Advanced", "Adv_ZaviCycle", "0");
  RunMode = 0;
  EffectUser.ControlFrames = 10;
  EffectUser.ControlVector = 1;
  EffectUser.ControlOrbs = 1;
  EffectUser.BurstFrames = 30;  // one visit allows 20; the scene (50 frames) 25
  loop.cancelAtFrame = 0;
  RunDidorEffect(false);
  EXPECT_EQ(EffectRun.BurstFrames, 20);
  EffectUser.ControlFrames = 1;  // a scene of 5 frames: CLng(2.5) = 2
  loop = FakeLoop{};
  loop.cancelAtFrame = 0;
  G_bCancel = 0;
  RunDidorEffect(false);
  EXPECT_EQ(EffectRun.BurstFrames, 2);
}

TEST_F(DidorRunTest, CycledPropertiesChangeEveryFrame) {
  RunMode = 1;
  EffectUser.DidorCycleProps = -1;
  PropCycleMin[4] = 0;
  PropCycleMax[4] = 100;
  PropCycleFra[4] = 4;  // a period of four frames
  RunDidorEffect(false);
  std::vector<int32_t> percent;
  for (const Seen& f : loop.frames) percent.push_back(f.haloPercent);
  EXPECT_EQ(percent, (std::vector<int32_t>{16384, 32768, 16384, 0, 16384, 32768, 16384, 0, 16384}));
  // The halo follows the cycled value while holding.
  EXPECT_EQ(loop.frames[4].halo, 16384);
}

TEST_F(DidorRunTest, WithoutCyclingThePropertiesStay) {
  RunMode = 1;
  PropCycleMax[4] = 100;
  RunDidorEffect(false);
  for (const Seen& f : loop.frames) EXPECT_EQ(f.haloPercent, 983);
}

TEST_F(DidorRunTest, RunningTwiceGivesTheSameRunCopy) {
  RunMode = 1;
  EffectUser.DidorCycleProps = -1;
  PropCycleMin[11] = 50;
  PropCycleMax[11] = 60;
  PropCycleFra[11] = 3;
  RunDidorEffect(false);
  const float life = EffectRun.OrbStarLife;
  const int32_t stars = EffectRun.StarCount;
  RunDidorEffect(false);  // the same loaded settings again: clamped and scaled once
  EXPECT_EQ(EffectRun.StarCount, stars);
  EXPECT_EQ(EffectRun.StarCount, 100);
  EXPECT_FLOAT_EQ(EffectRun.OrbStarLife, life);
  EXPECT_EQ(EffectRun.HaloBright, 0);
}

}  // namespace
}  // namespace qz
