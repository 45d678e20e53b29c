// The welcome window on real windows: its texts and layout, the shadows,
// the backdrop painted once and kept, OK / Enter / Esc hiding it; and the
// program showing it on its first start only.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/screen_metrics.h"
#include "forms/forms.h"
#include "info/backdrop.h"
#include "info/frm_welcome.h"
#include "info/welcome.h"
#include "info/welcome_text.h"
#include "runtime/startup.h"
#include "support/forms_support.h"
#include "support/info_windows_support.h"
#include "support/wine_support.h"

using namespace qz::forms;
using qz::info::frmWelcome;
using qz::test::Pump;

namespace {

// 0x00BBGGRR as the screen gives it back (0x00RRGGBB).
uint32_t Screen(int32_t bgr) {
  // Swaps the low and high bytes and keeps the middle one, so 0x00112233 becomes 0x00332211; any
  // bits above the low 24 are dropped.
  const uint32_t c = static_cast<uint32_t>(bgr);
  return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

// Each test starts from a reset QORV registry and fresh start-up values, and resets the registry
// again afterwards, so no test sees values another stored. SetUp asserts the reset; TearDown
// ignores its result.
class WelcomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qz::test::ResetQorvRegistry());
    qz::InitStartupValues();
  }
  void TearDown() override { qz::test::ResetQorvRegistry(); }
};

TEST_F(WelcomeTest, TextsLayoutShadowsAndBackdrop) {
  frmWelcome w;
  ASSERT_TRUE(w.Show());
  SetForegroundWindow(w.hWnd());
  Pump();
  EXPECT_EQ(w.lblProduct(0).Caption(), "Welcome to QORV Zavad 4.2.");
  EXPECT_EQ(w.lblProduct(1).Caption(), w.lblProduct(0).Caption());
  EXPECT_EQ(w.lblSmall(0).Caption(), qz::info::WelcomeText());
  EXPECT_EQ(w.lblSmall(1).Caption(), qz::info::WelcomeText());
  EXPECT_EQ(w.cmdDismiss.Caption(), "OK");
  EXPECT_EQ(w.Caption(), "");
  // The text grew to hold itself; the button's bottom is the text's bottom;
  // the client area ends 0.4 button heights below it.
  EXPECT_GT(w.lblSmall(0).Height(), 300);
  EXPECT_FLOAT_EQ(w.cmdDismiss.Top() + w.cmdDismiss.Height(), w.lblSmall(0).Top() + w.lblSmall(0).Height());
  // With the button's Top at 400 and Height at 25, the expected client height is 400 + 35 = 435,
  // give or take one unit.
  EXPECT_NEAR(w.ScaleHeight(), w.cmdDismiss.Top() + 1.4f * w.cmdDismiss.Height(), 1.0f);
  EXPECT_FLOAT_EQ(w.ScaleWidth(), 498);
  // Shadows (1, 1) and (2, 1) from their fronts, at the fronts' size.
  EXPECT_FLOAT_EQ(w.lblSmall(1).Left(), w.lblSmall(0).Left() + 1);
  EXPECT_FLOAT_EQ(w.lblSmall(1).Top(), w.lblSmall(0).Top() + 1);
  EXPECT_FLOAT_EQ(w.lblSmall(1).Height(), w.lblSmall(0).Height());
  EXPECT_FLOAT_EQ(w.lblProduct(1).Left(), w.lblProduct(0).Left() + 2);
  EXPECT_FLOAT_EQ(w.lblProduct(1).Top(), w.lblProduct(0).Top() + 1);
  EXPECT_EQ(w.lblSmall(0).ForeColor(), 0xFFE080);
  EXPECT_EQ(w.lblSmall(1).ForeColor(), 0xC0B020);
  EXPECT_EQ(w.lblProduct(0).ForeColor(), 0xB0FF60);
  EXPECT_EQ(w.lblProduct(1).ForeColor(), 0x40C020);
  // Centred on the screen.
  EXPECT_NEAR(w.Left() + w.Width() / 2, qz::ScreenWidthTwips / 2.0f, 15);

  int cw = 0, ch = 0;
  std::vector<uint32_t> px = qz::test::ClientPixels(w.hWnd(), cw, ch);
  // ClientPixels sets cw and ch and returns the pixels row by row, so pixel (x, y) is at index y *
  // cw + x.
  ASSERT_EQ(static_cast<size_t>(cw * ch), px.size());
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y * cw + x)]; };
  EXPECT_EQ(at(0, 0), Screen(qz::info::kBorderTop));
  EXPECT_EQ(at(cw - 1, 0), Screen(qz::info::kBorderRight));
  EXPECT_EQ(at(0, ch - 1), Screen(qz::info::kBorderBottom));
  // The left border is sampled at mid-height, away from the corners that the top and bottom
  // borders hold in the checks above.
  EXPECT_EQ(at(2, ch / 2), Screen(qz::info::kBorderLeft));
  EXPECT_EQ(at(cw - 6, ch - 6), Screen(qz::info::kBackdropFrom));  // the far corner: the outer circle
  EXPECT_FALSE(qz::test::SaveWindowShot(w.hWnd(), "info_welcome.bmp").empty());

  // Covered and uncovered: the backdrop stays (painted once, kept).
  RedrawWindow(w.hWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Pump lets the invalidate, erase and paint messages be handled before the pixels are read
  // again.
  Pump();
  // The lambda captures px and cw by reference, so the checks below read the fresh capture.
  px = qz::test::ClientPixels(w.hWnd(), cw, ch);
  EXPECT_EQ(at(0, 0), Screen(qz::info::kBorderTop));
  EXPECT_EQ(at(cw - 6, ch - 6), Screen(qz::info::kBackdropFrom));
  w.Unload();
}

TEST_F(WelcomeTest, OkEnterAndEscHideTheWindowWithoutUnloadingIt) {
  // A key of 0 stands for clicking OK; the other two post a key press to whichever control has the
  // focus.
  for (int key : {0, VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(key);
    frmWelcome w;
    ASSERT_TRUE(w.Show());
    SetForegroundWindow(w.hWnd());
    Pump();
    if (key == 0) {
      qz::test::PostClick(w.cmdDismiss.hWnd());
    } else {
      PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
      // The key-up lParam has a repeat count of 1, with the previous-state and transition bits
      // set, as a real release would.
      PostMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
    }
    Pump();
    // Dismissing only hides the form: it stays loaded until the test unloads it.
    EXPECT_TRUE(w.Loaded());
    EXPECT_FALSE(w.Visible());
    w.Unload();
  }
}

TEST_F(WelcomeTest, ModalShowReturnsWhenTheUserClosesIt) {
  qz::test::WelcomeCloser closer;
  qz::info::ShowWelcomeWindow();
  // The closer has closed exactly one welcome window, ShowWelcomeWindow returned after that, and
  // no form is left loaded.
  EXPECT_EQ(closer.Closed(), 1);
  EXPECT_EQ(LoadedFormCount(), 0);
}

TEST_F(WelcomeTest, TheProgramWelcomesOnItsFirstStartOnly) {
  // The registry is reset only in SetUp, so the second start sees whatever the first one stored.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    qz::test::StartedProgram program;
    ASSERT_TRUE(qz::test::StartProgram("/c", program));
    void* dialog = nullptr;
    int welcomed = 0;
    {
      // The closer exists only inside this block, so it stops watching before the dialog is closed
      // below.
      qz::test::WelcomeCloser closer(program.id);
      dialog = qz::test::WaitForVisibleWindow("QORV Zavad Properties", 10000);
      welcomed = closer.Closed();
    }
    ASSERT_NE(dialog, nullptr);
    // Only the first start shows the welcome window; on the second start the closer finds none to
    // close.
    EXPECT_EQ(welcomed, start == 1 ? 1 : 0);
    PostMessageA(static_cast<HWND>(dialog), WM_CLOSE, 0, 0);
    // Closing the properties dialog must end the process within ten seconds; the handles are
    // closed either way.
    EXPECT_EQ(WaitForSingleObject(program.process, 10000), WAIT_OBJECT_0);
    CloseHandle(program.thread);
    CloseHandle(program.process);
  }
}

}  // namespace
