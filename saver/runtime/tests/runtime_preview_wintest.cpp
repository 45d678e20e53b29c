// The Display Properties preview inside the test program under Wine, with
// the host window in the same process (Wine shows nothing one process draws
// into another's window): the box fitted one pixel larger than the host, made
// its child, lit frames in the host (saved as runtime_preview_host.bmp), the
// preview ending within a frame when the host goes, and a stop message to
// the box taking it back from the host.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "forms/forms.h"
#include "runtime/globals.h"
#include "runtime/launch.h"
#include "runtime/preview_host.h"
#include "runtime/saver_run.h"
#include "runtime/startup.h"
#include "runtime/window_hooks.h"
#include "settings/registry.h"
#include "support/frame_watch.h"
#include "support/saver_process.h"
#include "support/wine_support.h"

namespace qz {
namespace {

void NoEnd() {}

int32_t AsLong(HWND h) { return static_cast<int32_t>(reinterpret_cast<INT_PTR>(h)); }

class PreviewInProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ResetQorvRegistry());
    InitStartupValues();
    host = test::MakePreviewHost(300, 200);
    ASSERT_NE(host, nullptr);
    PreviewParentHwnd = AsLong(host);
    RunMode = 2;
    SetProgramEnd(&NoEnd);
  }
  void TearDown() override {
    SetProgramEnd(nullptr);
    if (IsWindow(host)) DestroyWindow(host);
    ShowCursor(FALSE);  // the preview's end shows the cursor once
    G_bCancel = 0;
    RunMode = 0;
    PreviewParentHwnd = 0;
    test::ResetQorvRegistry();
  }
  HWND host = nullptr;
  test::ScopedFrameWatch watch_;
};

class BoxForm : public forms::Form {
 public:
  forms::PictureBox box;
  BoxForm() {
    SetScaleMode(forms::vbPixels);
    Add(box, nullptr, 0, 0, 40, 30);
    box.SetScaleMode(forms::vbPixels);
    box.BorderStyle = 0;
  }
};

TEST_F(PreviewInProcess, TheBoxIsFittedOnePixelLargerThanTheHost) {
  BoxForm f;
  ASSERT_TRUE(f.Load());
  const std::pair<int32_t, SIZE> cases[] = {{AsLong(host), {153, 113}}, {0, {1, 1}}, {0x7654321, {1, 1}}};
  for (const auto& c : cases) {
    PreviewParentHwnd = c.first;
    FitPreviewToParent(f.box);
    RECT r{};
    GetWindowRect(f.box.hWnd(), &r);
    EXPECT_EQ(r.right - r.left, c.second.cx) << c.first;
    EXPECT_EQ(r.bottom - r.top, c.second.cy) << c.first;
  }
  f.Unload();
}

TEST_F(PreviewInProcess, PlaysInTheHostUntilTheHostGoes) {
  HWND box = nullptr;
  int litInHost = 0, framesAfterHost = -1;
  bool childOfHost = false;
  SIZE size{};
  test::Watch().onFrame = [&](int frame) {
    if (framesAfterHost >= 0) ++framesAfterHost;
    if (frame == 2) {
      box = PreviewBoxHwnd;
      childOfHost = GetParent(box) == host && (GetWindowLongA(box, GWL_STYLE) & WS_CHILD);
      RECT r{};
      GetWindowRect(box, &r);
      size = {r.right - r.left, r.bottom - r.top};
    }
    if (frame == 40) {
      int w = 0, h = 0;
      const std::vector<int32_t> screen = test::ReadScreen(w, h);
      std::vector<int32_t> picture;
      for (int y = 200; y < 312; ++y)
        for (int x = 300; x < 452; ++x) picture.push_back(screen[static_cast<size_t>(y) * w + x]);
      for (int32_t p : picture) litInHost += p != 0 && p != 0xFFFFFF;
      test::SaveScreen("runtime_preview_host.bmp");
      framesAfterHost = 0;
      DestroyWindow(host);
    }
  };
  RunPreviewHost();
  EXPECT_TRUE(childOfHost);
  EXPECT_EQ(size.cx, 156) << "153 from the host, widened to the frame width";
  EXPECT_EQ(size.cy, 113);
  EXPECT_GT(litInHost, 1000) << "frames in the host";
  EXPECT_EQ(test::Watch().frames, 40) << "the preview ends within the frame the host went";
  EXPECT_EQ(framesAfterHost, 0);
  EXPECT_FALSE(IsWindow(box));
  // The system preview counts no start.
  EXPECT_EQ(GetZavadString("General", "UseCountPreview", "none"), "none");
  EXPECT_EQ(GetZavadString("General", "UseCountSaver", "none"), "none");
}

TEST_F(PreviewInProcess, AStopMessageTakesTheBoxBackFromTheHost) {
  HWND box = nullptr;
  test::Watch().onFrame = [&](int frame) {
    if (frame != 5) return;
    box = PreviewBoxHwnd;
    EXPECT_EQ(SendMessageA(box, WM_POWERBROADCAST, PBT_APMSUSPEND, 0), 0);
    EXPECT_EQ(GetParent(box), PreviewFormHwnd);
  };
  RunPreviewHost();
  EXPECT_EQ(test::Watch().frames, 5);
  EXPECT_TRUE(IsWindow(host));
  EXPECT_FALSE(IsWindow(box)) << "gone with the preview form";
}

}  // namespace
}  // namespace qz
