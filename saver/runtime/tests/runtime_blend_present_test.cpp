// Blend and present with the effect library linked in and surfaces in
// memory: which buffer is blurred, filtered or desktop-blended and which is
// shown where; the desktop shown only when its picture fits the frame; the
// message from the second full-screen frame; the other monitors; nothing
// presented without the library; the statistics hooks; the video frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/screen_metrics.h"
#include "keldra.h"
#include "runtime/blend_present.h"
#include "runtime/colour_filters.h"
#include "runtime/desktop_capture.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/hue_wheel.h"
#include "runtime/on_screen_message.h"
#include "runtime/perf_stats.h"
#include "runtime/render_surface.h"
#include "runtime/tests/fake_targets.h"
#include "runtime/video_frame.h"
#include "support/keldra_linked.h"

namespace qz {
namespace {

constexpr int32_t kW = 32, kH = 24;
constexpr int32_t kOutputMark = 0x00123456;

int32_t g_now = 1000;
int32_t Clock() { return g_now; }

int darkenCalls = 0;
void KELDRA_CALL CountingDarken(uint8_t* buffer, int32_t length, int32_t k) {
  ++darkenCalls;
  ::MultDesktopIntensity(buffer, length, k);
}
lib::AnyFunction CountingKeldra(const char* file, const char* name) {
  if (std::string(name) == "MultDesktopIntensity") return reinterpret_cast<lib::AnyFunction>(&CountingDarken);
  return test::LinkedKeldra(file, name);
}
lib::AnyFunction NoLibrary(const char*, const char*) { return nullptr; }

// A single-line rasteriser: 4 lit pixels.
bool FourPixels(const std::string&, const std::string&, int32_t, int32_t, MessageRaster& r) {
  r = {4, 1, {1, 1, 1, 1}};
  return true;
}

class Present : public ::testing::Test {
 protected:
  void SetUp() override {
    lib::SetExportResolver(&CountingKeldra);
    SetPresentClock(&Clock);
    SetMessageRasteriser(&FourPixels);
    SetScreenMetrics(15, 15, 640 * 15, 480 * 15);
    RunMode = 0;
    FrameWidth = FramePitch = kW, FrameHeight = kH;
    FrameBitmapInfo = MakeFrameBitmapInfo(kW, kH);
    GlowBuffer.assign(kW * kH + 1, 0);
    for (int i = 0; i < 40; ++i) GlowBuffer[(5 + i % 10) * kW + 3 + i] = 0x00C08040;  // some light
    OutputBuffer.assign(kW * kH + 1, kOutputMark);
    EffectRun.BlendMul = 96;
    FilterMode = FilterMask = 0;
    DesktopPercent = DesktopFrames = 0;
    DesktopFadeFrame = 0;
    StoreDesktopPicture({});
    MessageOverlay = MessageOverlayState{};
    LockMessage = "";
    FontHueV = 180, FontHInc = 10, FontTOff = 2, CMinutes = 0;
    SecondaryMonitorCount = 0;
    MultiMonitorMode = 0;
    PerfLogInterval = 0;
    PerfMathMs = PerfBlendMs = PerfBltMs = PerfLastTick = 0;
    VideoRecorder = nullptr;
    darkenCalls = 0;
    RenderTargetBox = &box;
    SaverSurface = &saver;
  }
  void TearDown() override {
    lib::SetExportResolver(nullptr);
    SetPresentClock(nullptr);
    SetMessageRasteriser(nullptr);
    RunMode = 0;
    SecondaryMonitorCount = 0;
    PerfLogInterval = 0;
    StoreDesktopPicture({});
  }
  // What one pass of the plain blur makes of the current glow frame.
  static std::vector<int32_t> Blurred(int32_t k) {
    std::vector<int32_t> f = GlowBuffer;
    ::BlendPixelRGB32(f.data(), kW, kH, k, -4 * kW, 4 * kW);
    return f;
  }
  // A desktop picture of the frame's size: bytes B, G, R of pixel (x, y from the top).
  static void StoreDesktop(int32_t w, int32_t h) {
    std::vector<uint8_t> d(3 * static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        uint8_t* p = &d[3 * (static_cast<size_t>(h - 1 - y) * w + x)];
        p[0] = 200, p[1] = static_cast<uint8_t>(4 * x), p[2] = static_cast<uint8_t>(8 * y);
      }
    StoreDesktopPicture(d);
  }
  test::FakeBox box{kW, kH, true};
  test::RecordingSurface saver;
};

TEST_F(Present, BlurFactor) {
  EXPECT_EQ(BlurFactor(90), 810);
  EXPECT_EQ(BlurFactor(-1), 816);
  EffectRun.BlendMul = 100;
  EXPECT_EQ(BlurFactor(-1), 820);
}

TEST_F(Present, NoFilterBlursTheGlowInPlaceAndShowsIt) {
  const std::vector<int32_t> expected = Blurred(816);
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(GlowBuffer, expected);
  ASSERT_EQ(box.surface.stretches.size(), 1u);
  const test::Stretch& s = box.surface.stretches[0];
  EXPECT_EQ(s.bits, GlowBuffer.data());
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.w, kW);  // one to one into the box
  EXPECT_EQ(s.h, kH);
  EXPECT_EQ(s.header.biHeight, -kH);
  for (size_t i = 0; i < OutputBuffer.size(); ++i) ASSERT_EQ(OutputBuffer[i], kOutputMark);  // untouched
  EXPECT_TRUE(saver.stretches.empty());

  zDX8_BlendBlit_Surface(90, -1);  // another trail: k = 810
  EXPECT_EQ(box.surface.stretches.size(), 2u);
}

TEST_F(Present, AFilterShowsTheFilteredPicture) {
  SetFilterEffect(8, 3);  // Film Negative
  const std::vector<int32_t> blurred = Blurred(816);
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(GlowBuffer, blurred);  // the glow itself stays unfiltered
  ASSERT_EQ(box.surface.stretches.size(), 1u);
  EXPECT_EQ(box.surface.stretches[0].bits, OutputBuffer.data());
  EXPECT_EQ(OutputBuffer[1 * kW + 1], blurred[1 * kW + 1] ^ 0xFFFFFF);
  EXPECT_EQ(OutputBuffer[0 * kW + 1], 0xFFFFFF);  // black turns white
}

TEST_F(Present, DesktopBlendShowsTheDesktopThrough) {
  RunMode = 1;
  DesktopPercent = 50;
  StoreDesktop(kW, kH);
  zDX8_BlendBlit_Surface(-1, -1);
  ASSERT_EQ(saver.stretches.size(), 1u);
  const test::Stretch& s = saver.stretches[0];
  EXPECT_EQ(s.bits, OutputBuffer.data());
  EXPECT_EQ(s.w, 640);  // stretched over the screen
  EXPECT_EQ(s.h, 480);
  // Where the glow is dark the darkened desktop shows: every byte x 128 / 256.
  const int32_t x = 20, y = 20;
  ASSERT_EQ(GlowBuffer[y * kW + x], 0);
  EXPECT_EQ(OutputBuffer[y * kW + x], (100 << 0) | ((4 * x / 2) << 8) | ((8 * y / 2) << 16));
  EXPECT_EQ(darkenCalls, 1);
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(darkenCalls, 1);  // the copy is darkened again only when the intensity changes
}

TEST_F(Present, ADesktopPictureThatDoesNotFitTheFrameIsLeftOut) {
  RunMode = 1;
  DesktopPercent = 50;
  for (int32_t w : {kW - 4, kW + 4, 0}) {
    SCOPED_TRACE(w);
    saver.stretches.clear();
    if (w > 0) StoreDesktop(w, kH);  // captured before the display changed
    else StoreDesktopPicture({});    // the capture failed
    const std::vector<int32_t> expected = Blurred(816);
    zDX8_BlendBlit_Surface(-1, -1);
    ASSERT_EQ(saver.stretches.size(), 1u);
    EXPECT_EQ(saver.stretches[0].bits, GlowBuffer.data());
    EXPECT_EQ(GlowBuffer, expected);
    EXPECT_EQ(OutputBuffer[kW + 1], kOutputMark);
    EXPECT_EQ(darkenCalls, 0);
  }
}

TEST_F(Present, TheOpeningFadeRunsOncePerProcess) {
  RunMode = 1;
  DesktopPercent = 0;
  DesktopFrames = 30;
  StoreDesktop(kW, kH);
  for (int f = 0; f < 30; ++f) zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(saver.stretches.back().bits, OutputBuffer.data());
  zDX8_BlendBlit_Surface(-1, -1);  // frame 31: intensity 0, the desktop is gone
  EXPECT_EQ(saver.stretches.back().bits, GlowBuffer.data());
  EXPECT_EQ(DesktopFadeFrame, 31);
  // An intensity passed in (the exit fade) is used as it is.
  zDX8_BlendBlit_Surface(-1, 200);
  EXPECT_EQ(saver.stretches.back().bits, OutputBuffer.data());
  EXPECT_EQ(MessageOverlay.LastDeskIntensity, 200);
}

TEST_F(Present, DesktopSettingsCountOnlyInTheFullScreenRun) {
  StoreDesktop(kW, kH);
  for (int32_t mode : {0, 2}) {
    RunMode = mode;
    DesktopPercent = 50;
    box.surface.stretches.clear();
    zDX8_BlendBlit_Surface(-1, 200);
    ASSERT_EQ(box.surface.stretches.size(), 1u);
    EXPECT_EQ(box.surface.stretches[0].bits, GlowBuffer.data());
  }
  // An intensity passed in while the blend is off has no effect.
  RunMode = 1;
  DesktopPercent = 0;
  zDX8_BlendBlit_Surface(-1, 200);
  EXPECT_EQ(saver.stretches.back().bits, GlowBuffer.data());
}

TEST_F(Present, TheMessageStartsOnTheSecondFullScreenFrame) {
  RunMode = 1;
  LockMessage = "Hi";
  GlowBuffer.assign(kW * kH + 1, 0);
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(MessagePointCount, 0);  // the first frame carries no message
  EXPECT_EQ(MessageOverlay.OverlayCounter, 1);
  zDX8_BlendBlit_Surface(-1, -1);
  ASSERT_EQ(MessagePointCount, 4);
  // Colour of FontHueV + 0.04 x FontHInc degrees, in frame order, at row FontTOff.
  const int32_t colour = ColorForDepth(HueColorFromDegrees(180));
  EXPECT_EQ(GlowBuffer[2 * kW + 14], colour);  // (32 - 4) / 2 = 14
  EXPECT_EQ(GlowBuffer[2 * kW + 17], colour);
  EXPECT_DOUBLE_EQ(*MessageOverlay.PlotHue, 180.4);

  // Outside the full-screen run the message is never plotted.
  RunMode = 0;
  GlowBuffer.assign(kW * kH + 1, 0);
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(GlowBuffer[2 * kW + 14], 0);
}

TEST_F(Present, AHugeHueStepKeepsPresentingFramesInTheDriftingHue) {
  RunMode = 1;
  LockMessage = "Hi";
  FontHInc = 999999999;  // 39,999,999.96 degrees a frame
  // 180 + m x 39,999,999.96 degrees: 40 a frame on, less 0.04 m.
  const int32_t firstDegrees[] = {220, 260, 300, 340, 20, 60};
  double hue = FontHueV;
  for (int frame = 1; frame <= 300; ++frame) {
    GlowBuffer.assign(kW * kH + 1, 0);
    zDX8_BlendBlit_Surface(-1, -1);
    ASSERT_EQ(saver.stretches.size(), static_cast<size_t>(frame)) << "frame " << frame << " was presented";
    if (frame == 1) continue;  // the first frame carries no message
    hue = NextMessageHue(hue, FontHInc);
    const int32_t degrees = frame - 2 < 6 ? firstDegrees[frame - 2] : MessageHueDegrees(hue);
    ASSERT_EQ(GlowBuffer[2 * kW + 14], ColorForDepth(HueColorFromDegrees(degrees))) << frame;
  }
  EXPECT_LT(std::fabs(*MessageOverlay.PlotHue), 360.0);
  EXPECT_LT(std::fabs(*MessageOverlay.TextHue), 360.0);
}

TEST_F(Present, OtherMonitorsShowTheGlowFrame) {
  RunMode = 1;
  SetFilterEffect(8, 3);
  SecondaryMonitorCount = 2;
  MonLeft = {640, -800}, MonTop = {0, 0}, MonWidth = {1280, 800}, MonHeight = {1024, 600};
  MultiMonitorMode = 0;
  zDX8_BlendBlit_Surface(-1, -1);
  ASSERT_EQ(saver.stretches.size(), 3u);
  EXPECT_EQ(saver.stretches[0].bits, OutputBuffer.data());  // the primary: filtered
  EXPECT_EQ(saver.stretches[1].bits, GlowBuffer.data());    // the others: unfiltered
  EXPECT_EQ(saver.stretches[1].x, 640);
  EXPECT_EQ(saver.stretches[1].w, 1280);
  EXPECT_EQ(saver.stretches[2].x, -800);
  for (int16_t mode : {1, 2}) {
    saver.stretches.clear();
    MultiMonitorMode = mode;
    zDX8_BlendBlit_Surface(-1, -1);
    EXPECT_EQ(saver.stretches.size(), 1u);
  }
  // A layout with fewer entries than its count: the frame is dropped there.
  MultiMonitorMode = 0;
  SecondaryMonitorCount = 3;
  saver.stretches.clear();
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(saver.stretches.size(), 3u);
  SecondaryMonitorCount = 0;
}

TEST_F(Present, NothingIsPresentedWithoutTheLibraryOrASurface) {
  lib::SetExportResolver(&NoLibrary);
  const std::vector<int32_t> before = GlowBuffer;
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_TRUE(box.surface.stretches.empty());
  EXPECT_EQ(GlowBuffer, before);

  lib::SetExportResolver(&CountingKeldra);
  RenderTargetBox = nullptr;
  zDX8_BlendBlit_Surface(-1, -1);  // nothing to draw on: dropped, no harm
  RunMode = 1;
  SaverSurface = nullptr;
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_TRUE(saver.stretches.empty());
  // Buffers that do not hold the frame are never handed to the library.
  RenderTargetBox = &box;
  RunMode = 0;
  GlowBuffer.resize(10);
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_TRUE(box.surface.stretches.empty());
}

TEST_F(Present, StatisticsHooks) {
  PerfLogInterval = 10;
  g_now = 5000;
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(PerfMathMs, 0);  // no previous present
  EXPECT_EQ(PerfLastTick, 5000);
  g_now = 5040;
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(PerfMathMs, 40);
  EXPECT_EQ(PerfLastTick, 5040);
  PerfLogInterval = 0;
  g_now = 6000;
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(PerfMathMs, 40);  // off: nothing gathered
  EXPECT_EQ(PerfLastTick, 5040);
}

// The video dialog in memory.
struct Recorder : VideoRecorderHooks {
  bool active = true;
  bool open = true;
  int32_t refuseAt = -1;  // the sample the stream refuses
  std::vector<int32_t> samples;
  std::string status;
  bool IsActiveForm() const override { return active; }
  bool StreamOpen() const override { return open; }
  bool WriteSample(int32_t index) override {
    if (index == refuseAt) return false;
    samples.push_back(index);
    return true;
  }
  int refusedFrames = 0;
  void FrameRefused() override { ++refusedFrames; }
  void ShowFrameStatus(const std::string& caption) override { status = caption; }

  // Installs itself as the video dialog at the start of a file of
  // `frames` frames at 24 per second.
  void StartFile(int32_t frames) {
    VideoRecorder = this;
    VideoFrameBits.assign(3 * kW * kH, 0xEE);
    VideoFrameIndex = 0;
    VideoTotalFrames = frames;
    VideoFps = 24;
    VideoStartTick = g_now;
    G_bCancel = 0;
  }
  ~Recorder() override {
    VideoRecorder = nullptr;
    G_bCancel = 0;
  }
};

TEST_F(Present, TheVideoRecorderTakesEveryPresentedFrame) {
  Recorder rec;
  rec.StartFile(3);
  SetFilterEffect(8, 3);
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(rec.samples, std::vector<int32_t>{0});
  EXPECT_EQ(VideoFrameIndex, 1);
  // The blurred frame, filtered like the preview, bottom row first, B G R.
  const int32_t top = GlowBuffer[0] ^ 0xFFFFFF;
  const size_t lastRow = 3 * static_cast<size_t>(kW) * (kH - 1);
  EXPECT_EQ(VideoFrameBits[lastRow + 0], top & 0xFF);
  EXPECT_EQ(VideoFrameBits[lastRow + 2], (top >> 16) & 0xFF);
  EXPECT_EQ(rec.status.substr(0, 9), "Frame: 1 ");
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(G_bCancel, 0);
  zDX8_BlendBlit_Surface(-1, -1);  // the last frame is written, then the loop stops
  EXPECT_EQ(rec.samples.size(), 3u);
  EXPECT_EQ(G_bCancel, -1);
  G_bCancel = 0;

  // Another active form, or another run mode: nothing written.
  rec.active = false;
  zDX8_BlendBlit_Surface(-1, -1);
  rec.active = true;
  RunMode = 2;
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(rec.samples.size(), 3u);
  // A video frame too small for the frame is never written into: the
  // recording stops as for a refused frame.
  RunMode = 0;
  VideoFrameBits.assign(10, 0);
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(rec.samples.size(), 3u);
  EXPECT_EQ(VideoFrameBits, std::vector<uint8_t>(10, 0));
  EXPECT_EQ(rec.refusedFrames, 1);
  EXPECT_EQ(G_bCancel, -1);
}

TEST_F(Present, TheLastFrameStopsTheLoopAcrossATickWrap) {
  Recorder rec;
  rec.StartFile(2);
  // The tick count wrapped since the file started: 30 ms have passed.
  VideoStartTick = INT32_MAX - 9;
  g_now = INT32_MIN + 20;
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(rec.status, "Frame: 1  Time (min:sec): 0 : 00\r\nEst. Time Left: 00:00:00");
  // Without a frame rate no progress can be shown; the file still ends.
  VideoFps = 0;
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(rec.samples.size(), 2u);
  EXPECT_EQ(G_bCancel, -1);
  g_now = 1000;
}

TEST_F(Present, NoFrameWithoutAnOpenStreamAndTheFirstRefusedFrameStops) {
  Recorder rec;
  rec.StartFile(10);
  // A released stream takes nothing: no conversion, no count, no stop.
  rec.open = false;
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_TRUE(rec.samples.empty());
  EXPECT_EQ(VideoFrameIndex, 0);
  EXPECT_EQ(VideoFrameBits[0], 0xEE);
  EXPECT_EQ(G_bCancel, 0);
  // The stream refuses sample 1: it is not counted and the loop stops.
  rec.open = true;
  rec.refuseAt = 1;
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(G_bCancel, 0);
  zDX8_BlendBlit_Surface(-1, -1);
  EXPECT_EQ(rec.samples, std::vector<int32_t>{0});
  EXPECT_EQ(VideoFrameIndex, 1);
  EXPECT_EQ(G_bCancel, -1);
}

TEST(VideoStatus, ProgressCaption) {
  std::string caption;
  ASSERT_TRUE(VideoFrameStatusText(1500, 3000, 24, 60000, caption));
  EXPECT_EQ(caption, "Frame: 1500  Time (min:sec): 1 : 02\r\nEst. Time Left: 00:01:00");
  ASSERT_TRUE(VideoFrameStatusText(1, 90001, 30, 1000, caption));  // 25 hours left wrap at a day
  EXPECT_EQ(caption, "Frame: 1  Time (min:sec): 0 : 00\r\nEst. Time Left: 01:00:00");
  ASSERT_TRUE(VideoFrameStatusText(3000, 3000, 25, 123456, caption));
  EXPECT_EQ(caption, "Frame: 3000  Time (min:sec): 2 : 00\r\nEst. Time Left: 00:00:00");
  caption = "kept";
  EXPECT_FALSE(VideoFrameStatusText(0, 10, 24, 0, caption));
  EXPECT_FALSE(VideoFrameStatusText(5, 10, 0, 0, caption));
  EXPECT_EQ(caption, "kept");
}

}  // namespace
}  // namespace qz
