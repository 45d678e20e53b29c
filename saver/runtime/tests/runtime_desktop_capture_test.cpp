// The desktop picture: the intensity sequence of the opening fade for a
// few (percent, frames) settings, whether a picture fits the frame, and the
// capture at the full-screen frame size (capturer in memory).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/screen_metrics.h"
#include "runtime/desktop_capture.h"
#include "runtime/display_modes.h"
#include "runtime/globals.h"
#include "runtime/tests/fake_targets.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"

namespace qz {
namespace {

// Calls DesktopIntensityStep count times with one fade counter that starts at 0 and is passed by
// reference, as the frame loop does. It collects the intensity returned for each frame.
std::vector<int32_t> Sequence(int32_t percent, int32_t frames, int count) {
  int32_t fade = 0;
  std::vector<int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(DesktopIntensityStep(percent, frames, fade));
  return out;
}

// With 0 frames there is no fade, so each frame gives the final level at once: about 2.56 times
// the percent, cut to a whole number (50 gives 128, 1 gives 2, 99 gives 253).
TEST(DesktopIntensity, WithoutAFadeTheLevelHoldsFromTheFirstFrame) {
  EXPECT_EQ(Sequence(50, 0, 3), (std::vector<int32_t>{128, 128, 128}));
  EXPECT_EQ(Sequence(99, 0, 2), (std::vector<int32_t>{253, 253}));
  EXPECT_EQ(Sequence(1, 0, 1), (std::vector<int32_t>{2}));
  EXPECT_EQ(Sequence(0, 0, 2), (std::vector<int32_t>{0, 0}));  // blend off
}

TEST(DesktopIntensity, TheFadeEasesOnAHalfCosineToTheLevel) {
  // Another route to the same curve: the level plus the rest of the way to
  // 127 + level scaled by cos(pi n / (F + 1)), the scaled part cut to whole.
  auto expected = [](int p, int f, int n) {
    const double level = p * 1.28;
    const double rest = 127 - level;
    // min(n, F + 1) holds the angle at pi once the fade is over. For 50% over 100 frames, level is
    // 64 and rest is 63. Frame 1 gives trunc(62.97) + 191 = 253, and frame 101 on gives -63 + 191
    // = 128.
    const double v = std::trunc(rest * std::cos(3.14159265358979 * std::min(n, f + 1) / (f + 1))) + level + 127;
    // The sum still carries the fraction of level, so it is rounded to the nearest whole number.
    return static_cast<int32_t>(std::nearbyint(v));
  };
  const struct {
    int percent, frames;
  } settings[] = {{50, 100}, {0, 30}, {25, 1}, {99, 10}, {75, 7}, {10, 250}};
  for (const auto& s : settings) {
    SCOPED_TRACE(std::to_string(s.percent) + "% over " + std::to_string(s.frames));
    const std::vector<int32_t> seq = Sequence(s.percent, s.frames, s.frames + 5);
    for (int n = 1; n <= s.frames + 5; ++n) EXPECT_EQ(seq[n - 1], expected(s.percent, s.frames, n)) << n;
    for (size_t i = 1; i < seq.size(); ++i) EXPECT_LE(seq[i], seq[i - 1]);  // never brightens again
  }
  const std::vector<int32_t> half = Sequence(50, 100, 103);
  EXPECT_EQ(half[0], 253);
  EXPECT_EQ(half[100], 128);
  EXPECT_EQ(half[102], 128);
  const std::vector<int32_t> gone = Sequence(0, 30, 32);
  EXPECT_EQ((std::vector<int32_t>(gone.begin(), gone.begin() + 3)), (std::vector<int32_t>{253, 251, 248}));
  EXPECT_EQ(gone[28], 3);
  EXPECT_EQ(gone[29], 1);
  EXPECT_EQ(gone[30], 0);
  EXPECT_EQ(gone[31], 0);
  // With 25%, level is 32 and rest is 95. Frame 1 is at angle pi/2, where the cosine term cuts to
  // 0, giving 159. Every later frame gives -95 + 159 = 64.
  EXPECT_EQ(Sequence(25, 1, 4), (std::vector<int32_t>{159, 64, 64, 64}));
  // At 99%, rest is only 0.28, so the cosine term always cuts to 0. Every frame rounds 253.72 to
  // 254, and the fade is flat.
  EXPECT_EQ(Sequence(99, 10, 12), std::vector<int32_t>(12, 254));
}

TEST(DesktopIntensity, TheFadeCounterStopsOneFramePastTheFade) {
  int32_t fade = 0;
  for (int i = 0; i < 50; ++i) DesktopIntensityStep(40, 20, fade);
  // The counter stops at frames + 1, here 21, however many more frames run.
  EXPECT_EQ(fade, 21);
}

// The screen is 1280x1024 at 15 twips per pixel, and the display modes are built for it. The
// stored picture is cleared before and after each test. The capturer is reset in TearDown so that
// no later test calls these static functions.
class DesktopCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreenMetrics(15, 15, 1280 * 15, 1024 * 15);
    DisplayModes = DisplayModesForScreen(1280, 1024);
    StoreDesktopPicture({});
    asked_w = asked_h = 0;
  }
  void TearDown() override {
    SetDesktopCapturer(nullptr);
    StoreDesktopPicture({});
  }
  // Records the size asked for and fills 3 bytes per pixel with the byte index mod 256, so a known
  // offset holds a known value (byte 5 is 5).
  static bool Gradient(int32_t w, int32_t h, std::vector<uint8_t>& bytes) {
    asked_w = w, asked_h = h;
    bytes.resize(3 * static_cast<size_t>(w) * h);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    return true;
  }
  // Returns one pixel (3 bytes) short of the size asked for.
  static bool WrongSize(int32_t w, int32_t h, std::vector<uint8_t>& bytes) {
    bytes.assign(3 * static_cast<size_t>(w) * h - 3, 7);
    return true;
  }
  static bool Fails(int32_t, int32_t, std::vector<uint8_t>&) { return false; }
  // Static, because a capturer is a plain function pointer with no object to hold what it was
  // asked; SetUp zeroes them.
  static inline int32_t asked_w = 0, asked_h = 0;
  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

TEST_F(DesktopCapture, TakesThePictureAtTheFullScreenFrameSize) {
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_WinWidth", "800"));
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_WinHeight", "600"));
  SetDesktopCapturer(&Gradient);
  test::FakeBox box(10, 10, true, 0);
  // 800x600 is a pair the display modes offer, so it is captured at that size: 800 * 600 * 3 =
  // 1,440,000 bytes. The working copy is filled with zeros to the same length.
  CaptureDesktopToBuffer(box);
  EXPECT_EQ(asked_w, 800);
  EXPECT_EQ(asked_h, 600);
  EXPECT_FLOAT_EQ(box.ScaleWidth(), 800);
  EXPECT_EQ(DesktopByteCount, 1440000);
  EXPECT_EQ(DesktopOriginal24.size(), 1440000u);
  EXPECT_EQ(DesktopOriginal24[5], 5);
  EXPECT_EQ(DesktopCopy24, std::vector<uint8_t>(1440000, 0));

  // A pair that is not offered: the screen's size.
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_WinHeight", "500"));
  CaptureDesktopToBuffer(box);
  EXPECT_EQ(asked_w, 1280);
  // 3 * 1280 * 1024 = 3,932,160 bytes.
  EXPECT_EQ(DesktopByteCount, 3 * 1280 * 1024);
}

TEST_F(DesktopCapture, AFailedOrMisshapenCaptureLeavesNoPicture) {
  for (DesktopCapturer c : {&WrongSize, &Fails}) {
    // A 16x12 picture is put straight into the buffer first, so each case also shows that a failed
    // capture clears an earlier picture.
    Gradient(16, 12, DesktopOriginal24);
    SetDesktopCapturer(c);
    test::FakeBox box(10, 10, true, 0);
    CaptureDesktopToBuffer(box);
    EXPECT_TRUE(DesktopOriginal24.empty());
    EXPECT_TRUE(DesktopCopy24.empty());
    EXPECT_EQ(DesktopByteCount, 0);
  }
}

// The check holds only when a picture is stored, its size equals 3 * FrameWidth * FrameHeight (576
// bytes for 16x12) and the working copy can hold it.
TEST_F(DesktopCapture, APictureFitsOnlyAFrameOfItsOwnSize) {
  FrameWidth = 16, FrameHeight = 12;
  EXPECT_FALSE(DesktopMatchesFrame());  // none taken
  std::vector<uint8_t> bytes;
  Gradient(16, 12, bytes);
  StoreDesktopPicture(bytes);
  EXPECT_TRUE(DesktopMatchesFrame());
  FrameWidth = 20;  // the display changed between capture and blend
  EXPECT_FALSE(DesktopMatchesFrame());
  FrameWidth = 16;
  DesktopCopy24.resize(10);  // a working copy that cannot hold it
  EXPECT_FALSE(DesktopMatchesFrame());
}

}  // namespace
}  // namespace qz
