// Under Wine: the light effect's real frame loop plays a few short scenes
// into a picture box (the library drawing, the present copying each frame
// into the box, the message pump running the form's Stop button), and ends
// when that button sets G_bCancel. The box shows lit frames; one of them is
// saved beside the test program as frame_loop_box.bmp.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/app.h"
#include "forms/forms.h"
#include "runtime/effect_settings.h"
#include "runtime/form_targets.h"
#include "runtime/frame_loop.h"
#include "runtime/frame_pacing.h"
#include "runtime/globals.h"
#include "runtime/orb_scene.h"
#include "runtime/perf_stats.h"
#include "runtime/render_surface.h"
#include "support/forms_support.h"
#include "support/window_pixels.h"
#include "support/wine_support.h"

namespace qz {
namespace {

using namespace forms;

class LoopForm : public Form {
 public:
  PictureBox picPreview;
  CommandButton cmdStop;
  std::vector<std::string> log;
  LoopForm() {
    SetCaption("Frame loop");
    SetScaleMode(vbPixels);
    DesignClientWidth = 340;
    DesignClientHeight = 300;
    Add(picPreview, nullptr, 10, 10, 320, 240);
    picPreview.SetScaleMode(vbPixels);
    picPreview.BorderStyle = 0;
    picPreview.SetBackColor(0x000000);
    Add(cmdStop, nullptr, 10, 260, 100, 30);
    cmdStop.SetCaption("Stop");
    cmdStop.On().Click = [](int) { G_bCancel = -1; };
  }
};

// One frame as the pacing step sees it.
struct Seen {
  int32_t burstState;
  int32_t sceneFrame;
  int lit;  // lit pixels of the box when sampled, else -1
};

struct Observer {
  LoopForm* form = nullptr;
  std::vector<Seen> frames;
  double lastPhase = -1;
  size_t stopAfter = 0;  // frames before Stop is clicked
  size_t sampleAt = 0;   // the frame whose picture is read back
};
Observer watch;

// Lit pixels of the box's window; with save, also written as a bitmap.
int LitPixelsOfBox(HWND box, bool save) {
  RECT rc;
  GetClientRect(box, &rc);
  int lit = 0;
  for (int32_t p : test::ReadWindow(box, rc.right, rc.bottom)) lit += p != 0;
  if (save) test::SaveWindow(box, rc.right, rc.bottom, "frame_loop_box.bmp");
  return lit;
}

// The real pacing calls, with a look at every frame in the message pump.
const PacingPlatform kWatchedPacing = {
    [] { return static_cast<int32_t>(GetTickCount()); },
    [](int32_t ms) { Sleep(static_cast<DWORD>(ms)); },
    [](int32_t hwnd) { return IsWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(hwnd))) != FALSE; },
    [] {
      // Each frame moves the phase on (the pump may run more than once a
      // frame).
      const DidorRunState* run = ActiveDidorRun();
      if (run && run->phase != watch.lastPhase) {
        watch.lastPhase = run->phase;
        const bool sample = watch.frames.size() == watch.sampleAt;
        watch.frames.push_back({run->burstState, SceneFrameIndex,
                                sample ? LitPixelsOfBox(watch.form->picPreview.hWnd(), true) : -1});
        // The user clicks Stop; its handler runs in this pump.
        if (watch.frames.size() == watch.stopAfter) PostMessageA(watch.form->cmdStop.hWnd(), BM_CLICK, 0, 0);
      }
      DoEvents();
    },
};

class FrameLoopWine : public test::ShownFormTest<LoopForm> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ResetQorvRegistry());
    test::ShownFormTest<LoopForm>::SetUp();
    watch = Observer{};
    watch.form = &f;
    SetPacingPlatform(&kWatchedPacing);
    RunMode = 0;  // a dialog's preview: scene after scene until stopped
    G_bCancel = 0;
    PerfLogInterval = 10;  // the statistics of every present
    ClearPerfStats();
    PerfSummary.clear();
  }
  void TearDown() override {
    PerfLogInterval = 0;
    SetPacingPlatform(nullptr);
    G_bCancel = 0;
    test::ShownFormTest<LoopForm>::TearDown();
  }
};

TEST_F(FrameLoopWine, ShortScenesIntoAPictureBoxUntilStopped) {
  PictureBoxTarget target(f.picPreview);
  InitRenderSurface(target, false, 1);
  FramePitch = FrameWidth;  // the per-run display init
  ASSERT_EQ(FrameWidth, 320);
  ASSERT_EQ(FrameHeight, 240);

  // Theme 1 with short scenes: 5 x ((1 + 1) x 1 + 3) = 25 frames, the burst
  // narrowed to one visit (10 frames).
  LoadEffectSettings(1, 1);
  EffectUser.OrbTotal = 40;
  EffectUser.StarCount = 400;
  EffectUser.ControlFrames = 5;
  EffectUser.ControlVector = 1;
  EffectUser.ControlOrbs = 1;
  EffectUser.VisitUniOrbs = 1;
  EffectUser.BurstFrames = 400;
  watch.stopAfter = 3 * 25 + 7;
  watch.sampleAt = 25 + 12;  // the second scene, holding
  RunDidorEffect(false);

  EXPECT_EQ(G_bCancel, -1);
  ASSERT_EQ(watch.frames.size(), watch.stopAfter);  // the run ended in the frame Stop was clicked
  EXPECT_EQ(EffectRun.BurstFrames, 10);
  for (size_t i = 0; i < watch.frames.size(); ++i) {
    const int32_t frame = static_cast<int32_t>(i % 25);
    EXPECT_EQ(watch.frames[i].sceneFrame, frame) << i;
    const int32_t expected = frame < 10 ? kBurstOut : frame < 15 ? kBurstHold : kBurstCollapse;
    EXPECT_EQ(watch.frames[i].burstState, expected) << i;
  }
  const int lit = watch.frames[watch.sampleAt].lit;
  EXPECT_GT(lit, 300) << "lit pixels of the presented frame";
  EXPECT_LT(lit, 320 * 240);
  RecordProperty("lit_pixels", lit);
  // Every frame was presented into the box and timed: eight intervals of ten.
  EXPECT_EQ(PerfIntervalCount, 8);
  EXPECT_EQ(PerfFrameCounter, 2);
  EXPECT_EQ(PerfSummary.rfind("fps: ", 0), 0u) << PerfSummary;
  EXPECT_NE(PerfSummary.find("  F: 80  T: 00:00:00:0"), std::string::npos) << PerfSummary;
  RecordProperty("statistics", PerfSummary);
}

}  // namespace
}  // namespace qz
