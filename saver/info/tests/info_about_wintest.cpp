// The About box and the credits window on real windows: the live animation
// (two pictures a second apart differ), closing mid-animation by OK, Esc and
// the window menu (the loop has ended before the window goes), the labels
// and their shadows, the links handed to the shell, the two hidden switches,
// the credits window's star field, scroll and trail clicks, the About
// animation restarted after the credits and credits opened again at once,
// neither inside its own last run; screenshots of both windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "base/screen_metrics.h"
#include "forms/forms.h"
#include "info/about_texts.h"
#include "info/frm_about.h"
#include "info/frm_credits.h"
#include "info/help_commands.h"
#include "info/help_menu.h"
#include "info/mail_links.h"
#include "info/web_page.h"
#include "runtime/animation_loop.h"
#include "runtime/effect_settings.h"
#include "runtime/frame_loop.h"
#include "runtime/globals.h"
#include "runtime/render_surface.h"
#include "runtime/startup.h"
#include "settings/cycle_ranges.h"
#include "support/forms_support.h"
#include "support/info_windows_support.h"
#include "support/wine_support.h"

using namespace qz::forms;
using qz::info::frmAbout;
using qz::info::frmCredits;
using qz::test::ClientPixels;
using qz::test::PostClick;
using qz::test::UiScript;

namespace {

std::vector<uint32_t> Pixels(const Control& c) {
  int w = 0, h = 0;
  return ClientPixels(c.hWnd(), w, h);
}

// Pixels that differ between two pictures of the same window.
size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// Pixels brighter than the credits field's dark blue background.
size_t BrightPixels(const std::vector<uint32_t>& px) {
  return static_cast<size_t>(std::count_if(px.begin(), px.end(), [](uint32_t p) {
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 120;
  }));
}

// A left click (or double-click) at a point of a window's client area.
void PostLeftClick(HWND w, int x, int y, bool twice = false) {
  const LPARAM at = MAKELPARAM(x, y);
  PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(w, WM_LBUTTONUP, 0, at);
  if (twice) {
    PostMessageA(w, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageA(w, WM_LBUTTONUP, 0, at);
  }
}

// The centre of a windowless control, in its form's pixels.
POINT Centre(const Control& c) {
  return {static_cast<LONG>(c.Left() + c.Width() / 2), static_cast<LONG>(c.Top() + c.Height() / 2)};
}

class AboutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qz::test::ResetQorvRegistry());
    qz::InitStartupValues();
    qz::info::SetShellOpenHandler([this](const qz::info::ShellOpenRequest& r) {
      shell.push_back(std::to_string(r.owner) + " " + r.verb + " " + r.address);
      return true;
    });
    SetInputBoxHandler([this](const InputBoxCall& c) {
      inputTitles.push_back(c.title);
      inputDefaults.push_back(c.defaultText);
      const std::string a = answers.empty() ? "" : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return a;
    });
  }
  void TearDown() override {
    qz::info::SetShellOpenHandler(nullptr);
    SetInputBoxHandler(nullptr);
    qz::test::ResetQorvRegistry();
  }
  std::string Stored(const char* name) {
    std::string v;
    return qz::test::ReadQorvValue("Zavad", "DirectX", name, v) ? v : "<missing>";
  }

  std::vector<std::string> shell, inputTitles, inputDefaults, answers;
};

TEST_F(AboutTest, AnimatesAndClosesCleanlyByOk) {
  frmAbout about;
  about.FormLet(qz::info::AboutCreditLines());
  int loopsAtUnload = -1;
  about.On.Unload = [&](int16_t&) { loopsAtUnload = about.AnimationLoops(); };
  std::vector<uint32_t> first, second;
  int loopsWhileShown = 0;
  UiScript script({
      [&] { return 1500; },
      [&] {
        loopsWhileShown = about.AnimationLoops();
        first = Pixels(about.picZAVI);
        return 1000;
      },
      [&] {
        second = Pixels(about.picZAVI);
        EXPECT_FALSE(qz::test::SaveWindowShot(about.hWnd(), "info_about.bmp", false).empty());
        return 0;
      },
      [&] {
        PostClick(about.cmdDismiss.hWnd());
        return 0;
      },
  });
  about.Show(vbModal);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(loopsWhileShown, 1);
  ASSERT_FALSE(first.empty());
  EXPECT_GT(Differing(first, second), 100u) << "the picture box did not change in a second";
  EXPECT_GT(BrightPixels(second), 20u) << "no light in the picture box";
  EXPECT_FALSE(about.Loaded());
  EXPECT_EQ(loopsAtUnload, 0) << "the window went while its animation still ran";
  EXPECT_EQ(qz::G_bCancel, -1);
}

TEST_F(AboutTest, EscAndTheWindowMenuCloseMidFrameToo) {
  for (int how = 0; how < 2; ++how) {
    SCOPED_TRACE(how);
    frmAbout about;
    about.FormLet(qz::info::AboutCreditLines());
    int loopsAtUnload = -1;
    about.On.Unload = [&](int16_t&) { loopsAtUnload = about.AnimationLoops(); };
    UiScript script({
        [&] { return 700; },
        [&] {
          if (how == 0) {
            PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
            PostMessageA(GetFocus(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
          } else {
            PostMessageA(about.hWnd(), WM_CLOSE, 0, 0);
          }
          return 0;
        },
    });
    about.Show(vbModal);
    EXPECT_FALSE(about.Loaded());
    EXPECT_EQ(loopsAtUnload, 0);
    EXPECT_EQ(qz::G_bCancel, -1);
  }
}

TEST_F(AboutTest, LabelsLinksAndHiddenSwitches) {
  frmAbout about;
  about.FormLet(qz::info::AboutCreditLines());
  answers = {" 25 ", "1"};
  std::string aboutWindow;
  UiScript script({
      [&] { return 300; },
      [&] {
        aboutWindow = std::to_string(reinterpret_cast<intptr_t>(about.hWnd()));
        const HWND w = about.hWnd();
        for (const Control* c : {&about.lblEmail(0), &about.lblEmail(2), &about.lblWeb(0), &about.lblWeb(2),
                                 &about.lblWeb(4), &about.lblWeb(6)}) {
          const POINT p = Centre(*c);
          PostLeftClick(w, p.x, p.y);
        }
        // The shadow's own strip, one pixel right of the front's area.
        const Label& shadow = about.lblWeb(5);
        PostLeftClick(w, static_cast<int>(shadow.Left() + shadow.Width() - 1), static_cast<int>(shadow.Top() + 8));
        const POINT home = Centre(about.lblWeb(4));
        PostLeftClick(w, home.x, home.y, true);  // a double-click opens the page once
        PostClick(about.cmdTellFriend.hWnd());
        const POINT copy = Centre(about.lblCopy(0));
        PostLeftClick(w, copy.x, copy.y, true);
        const POINT small = Centre(about.lblSmall(0));
        PostLeftClick(w, small.x, small.y - 20, true);
        return 300;
      },
      [&] {
        PostClick(about.cmdDismiss.hWnd());
        return 0;
      },
  });
  about.Show(vbModal);
  ASSERT_TRUE(script.Done());

  // The texts and their shadows.
  EXPECT_EQ(about.lblProduct(0).Caption(), "QORV Zavad");
  EXPECT_EQ(about.lblQORV(0).Caption(), "QORV Real-Time Particle Graphics");
  EXPECT_EQ(about.lblVersion(0).Caption(), "Version 4.2    Build: 1000 for Windows Vista++");
  EXPECT_EQ(about.lblEmail(2).Caption(), "author@qorv.example");
  EXPECT_EQ(about.lblWeb(4).Caption(), "www.qorv.example");
  EXPECT_EQ(about.lblWeb(6).Caption(), "www.qorv.example/faq.htm");
  EXPECT_EQ(about.lblCopy(0).Caption(), "Copyright \xA9 2008 QORV");
  struct Pair {
    ControlArray<Label>* a;
    int front, dx;
  } pairs[] = {{&about.lblProduct, 0, 2}, {&about.lblQORV, 0, 1}, {&about.lblVersion, 0, 1},
               {&about.lblContact, 0, 1}, {&about.lblEmail, 0, 1}, {&about.lblEmail, 2, 1},
               {&about.lblWeb, 0, 1},     {&about.lblWeb, 2, 1},   {&about.lblWeb, 4, 1},
               {&about.lblWeb, 6, 1},     {&about.lblSmall, 0, 1}, {&about.lblCopy, 0, 1}};
  for (const Pair& p : pairs) {
    Label& front = (*p.a)(p.front);
    Label& shadow = (*p.a)(p.front + 1);
    SCOPED_TRACE(front.Caption());
    EXPECT_EQ(shadow.Caption(), front.Caption());
    EXPECT_FLOAT_EQ(shadow.Left(), front.Left() + static_cast<float>(p.dx));
    EXPECT_FLOAT_EQ(shadow.Top(), front.Top() + 1);
    EXPECT_NE(shadow.ForeColor(), front.ForeColor());
  }

  // The links: each address once, the mails without an owner, the pages
  // owned by the box; the labels before them open nothing.
  const std::vector<std::string> expected = {
      "0 Open " + qz::info::AuthorMailLink(),
      aboutWindow + " Open www.qorv.example",
      aboutWindow + " Open www.qorv.example/faq.htm",
      aboutWindow + " Open www.qorv.example",
      aboutWindow + " Open www.qorv.example",
      "0 Open " + qz::info::RecommendMailLink(),
  };
  EXPECT_EQ(shell, expected);

  // The hidden switches: the stored values offered, the answers stored.
  EXPECT_EQ(inputTitles, (std::vector<std::string>{"QORV Product Performance Logging",
                                                   "QORV Product Performance Display"}));
  EXPECT_EQ(inputDefaults, (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(Stored("DX_WriteLog"), "100");  // 25 from the first box, 100 with the display switched on
  EXPECT_EQ(Stored("DX_ShowFPS"), "1");
}

TEST_F(AboutTest, CreditsFlyScrollTakeTrailClicksAndTheAboutAnimationComesBack) {
  auto owned = std::make_unique<frmAbout>();
  frmAbout& about = *owned;
  about.FormLet(qz::info::AboutCreditLines());
  float aboutWidth = 0;
  frmCredits* credits = nullptr;
  float top1 = 0, top2 = 0;
  std::vector<int32_t> trails;
  std::vector<uint32_t> field;
  int creditsLoops = 0, aboutLoopsDuringCredits = 0, aboutLoopsAfter = 0, aboutRunsAfter = 0;
  std::vector<uint32_t> zavi1, zavi2;
  qz::info::CreditsSettings settings;
  float creditsWidth = 0, creditsLeft = 0, creditsTop = 0;
  int waits = 0;
  UiScript script({
      [&] { return 500; },
      [&] {
        aboutWidth = about.Width();
        PostClick(about.cmdCredits.hWnd());
        return 1200;
      },
      [&] {
        credits = dynamic_cast<frmCredits*>(ActiveForm());
        if (!credits) return 0;
        settings = credits->Settings();
        creditsLoops = credits->AnimationLoops();
        aboutLoopsDuringCredits = about.AnimationLoops();
        creditsWidth = credits->Width();
        creditsLeft = credits->Left();
        creditsTop = credits->Top();
        top1 = credits->picCredits.Top();
        trails.push_back(qz::EffectRun.BlendMul);
        const HWND f = credits->picField.hWnd();
        PostMessageA(f, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        PostMessageA(f, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        return 100;
      },
      [&] {
        if (!credits) return 0;
        trails.push_back(qz::EffectRun.BlendMul);
        const HWND f = credits->picField.hWnd();
        for (int i = 0; i < 2; ++i) {
          PostMessageA(f, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
          PostMessageA(f, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
        }
        PostMessageA(f, WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(10, 10));
        PostMessageA(f, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
        PostMessageA(f, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 10));
        PostMessageA(f, WM_MBUTTONUP, 0, MAKELPARAM(10, 10));
        return 900;
      },
      [&] {
        if (!credits) return 0;
        trails.push_back(qz::EffectRun.BlendMul);
        top2 = credits->picCredits.Top();
        field = Pixels(credits->picField);
        EXPECT_FALSE(qz::test::SaveWindowShot(credits->hWnd(), "info_credits.bmp", false).empty());
        PostClick(credits->cmdDismiss.hWnd());
        return 700;
      },
      [&] {
        // The credits window closes, then the About animation starts again
        // (the stop flag clear again).
        if ((qz::G_bCancel || qz::DidorRunsOnStack() == 0) && ++waits < 200) return UiScript::kAgain;
        aboutLoopsAfter = about.AnimationLoops();
        aboutRunsAfter = qz::DidorRunsOnStack();
        return 300;
      },
      [&] {
        zavi1 = Pixels(about.picZAVI);
        return 600;
      },
      [&] {
        zavi2 = Pixels(about.picZAVI);
        EXPECT_FALSE(qz::test::SaveWindowShot(about.hWnd(), "info_about_after_credits.bmp", false).empty());
        PostClick(about.cmdDismiss.hWnd());
        return 0;
      },
  });
  about.Show(vbModal);
  ASSERT_TRUE(script.Done());
  ASSERT_NE(credits, nullptr) << "the credits window did not open";
  EXPECT_EQ(settings.starCount, 1200);
  EXPECT_FLOAT_EQ(settings.starSpeed, 0.005f);
  EXPECT_FLOAT_EQ(settings.scrollSpeed, 1.0f);
  EXPECT_EQ(creditsLoops, 1);
  EXPECT_EQ(aboutLoopsDuringCredits, 1);  // suspended under the credits' loop
  // A little wider than the About box and centred on the screen.
  EXPECT_NEAR(creditsWidth, aboutWidth * 1.05f, 15);
  EXPECT_NEAR(creditsLeft + creditsWidth / 2, qz::ScreenWidthTwips / 2.0f, 15);
  EXPECT_GT(creditsTop, 0);
  // About a frame's pixel per frame upwards.
  EXPECT_LT(top2, top1 - 10);
  EXPECT_GT(BrightPixels(field), 30u) << "no stars in the field";
  EXPECT_EQ(trails, (std::vector<int32_t>{96, 95, 98}));
  // After the credits: the About animation runs again, once the first loop
  // has returned, not inside it.
  EXPECT_EQ(aboutLoopsAfter, 1);
  EXPECT_EQ(aboutRunsAfter, 1);
  EXPECT_GT(Differing(zavi1, zavi2), 100u);
  EXPECT_FALSE(about.Loaded());
  EXPECT_EQ(about.AnimationLoops(), 0);
  // Released with the box: nothing presents into its picture box any more.
  owned.reset();
  EXPECT_EQ(qz::RenderTargetBox, nullptr);
}

// OK on the credits window and the credits button pressed together, twice:
// each credits window opens once the last one has returned from its loop
// (that window already gone), never inside it; the About animation comes
// back once at the end, not inside itself. The first click comes while the
// animation plays, or at once, before it has started.
TEST_F(AboutTest, CreditsOpenedAgainAtOnceNeverNest) {
  for (const int firstClickAfterMs : {500, 0}) {
    SCOPED_TRACE(firstClickAfterMs);
    frmAbout about;
    about.FormLet(qz::info::AboutCreditLines());
    int opened = 0, deepestLoops = 0, deepestRuns = 0, waits = 0;
    int aboutLoopsAfter = 0, aboutRunsAfter = 0;
    bool lastWindowGoneFirst = true;
    HWND lastCredits = nullptr;
    std::vector<UiScript::Step> steps = {[&] { return firstClickAfterMs; },
                                         [&] {
                                           PostClick(about.cmdCredits.hWnd());
                                           return 300;
                                         }};
    for (int i = 0; i < 3; ++i)
      steps.push_back([&, i] {
        auto* credits = dynamic_cast<frmCredits*>(ActiveForm());
        const bool anew = credits && credits->AnimationLoops() > 0 && credits->hWnd() != lastCredits;
        if (!anew) return ++waits < 400 ? UiScript::kAgain : 0;
        ++opened;
        if (lastCredits && IsWindow(lastCredits)) lastWindowGoneFirst = false;
        lastCredits = credits->hWnd();
        deepestLoops = std::max(deepestLoops, qz::AnimationLoopsRunning());
        deepestRuns = std::max(deepestRuns, qz::DidorRunsOnStack());
        PostClick(credits->cmdDismiss.hWnd());
        if (i < 2) PostClick(about.cmdCredits.hWnd());
        return 200;
      });
    steps.push_back([&] {
      const bool aboutPlays = !qz::G_bCancel && qz::DidorRunsOnStack() > 0 && ActiveForm() == &about;
      if (!aboutPlays && ++waits < 400) return UiScript::kAgain;
      aboutLoopsAfter = about.AnimationLoops();
      aboutRunsAfter = qz::DidorRunsOnStack();
      // A credits window still open after a failed step closes too.
      if (auto* credits = dynamic_cast<frmCredits*>(ActiveForm())) PostClick(credits->cmdDismiss.hWnd());
      PostClick(about.cmdDismiss.hWnd());
      return 0;
    });
    UiScript script(steps);
    about.Show(vbModal);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(lastWindowGoneFirst) << "a credits window opened inside the last one's loop";
    // At most the About animation and one credits window.
    EXPECT_LE(deepestLoops, 2);
    EXPECT_LE(deepestRuns, 1);
    EXPECT_EQ(aboutLoopsAfter, 1);
    EXPECT_EQ(aboutRunsAfter, 1);
    EXPECT_FALSE(about.Loaded());
    EXPECT_EQ(qz::AnimationLoopsRunning(), 0);
  }
}

TEST_F(AboutTest, CreditsWithFewStarsAndTheFastestScroll) {
  frmCredits credits;
  credits.FormLet(5, 0, 20, qz::info::AboutCreditLines());
  credits.Load();
  credits.Move(1000, 1000, 9735, credits.Height() * 1.25f);
  qz::InitRenderSurface(credits.FieldTarget(), true, 1.0f);
  qz::info::CreditsSettings during;
  UiScript script({
      [&] { return 1200; },
      [&] {
        during = credits.Settings();
        EXPECT_FALSE(qz::test::SaveWindowShot(credits.hWnd(), "info_credits_text.bmp", false).empty());
        PostClick(credits.cmdDismiss.hWnd());
        return 0;
      },
  });
  credits.Show(vbModal);
  ASSERT_TRUE(script.Done());
  // Clamped when the animation starts.
  EXPECT_EQ(during.starCount, 10);
  EXPECT_FLOAT_EQ(during.starSpeed, 0.0025f);
  EXPECT_FLOAT_EQ(during.scrollSpeed, 10.0f);
  // Every line printed, the title at 18 points on a 96-dpi screen.
  const auto& printed = credits.Printed();
  ASSERT_EQ(printed.size(), qz::info::ComposeCreditLines(qz::info::AboutCreditLines(), 15).size());
  EXPECT_EQ(printed[0].text, "QORV Zavad");
  EXPECT_EQ(printed[0].size, 18);
  EXPECT_FALSE(credits.Loaded());
}

TEST_F(AboutTest, CyclesComeBackAfterTheAboutBoxOfTheHelpMenu) {
  for (int s = 0; s < qz::kCycleSlotCount; ++s) {
    qz::PropCycleMin[s] = 0.5f + s;
    qz::PropCycleMax[s] = 77.25f + s;
    qz::PropCycleFra[s] = 1234 + s;
  }
  Form owner;
  ASSERT_TRUE(owner.Show());
  bool sawAbout = false;
  float minDuring = 0;
  UiScript script({
      [&] { return 1000; },
      [&] {
        auto* about = dynamic_cast<frmAbout*>(ActiveForm());
        sawAbout = about != nullptr;
        minDuring = qz::PropCycleMin[0];
        if (about) PostClick(about->cmdDismiss.hWnd());
        return 0;
      },
  });
  qz::info::RunHelpMenuCommand(owner, qz::info::kHelpItemAbout);
  EXPECT_TRUE(sawAbout);
  EXPECT_NE(minDuring, 0.5f) << "the animation's theme did not load its own cycle ranges";
  for (int s = 0; s < qz::kCycleSlotCount; ++s) {
    EXPECT_EQ(qz::PropCycleMin[s], 0.5f + s);
    EXPECT_EQ(qz::PropCycleMax[s], 77.25f + s);
    EXPECT_EQ(qz::PropCycleFra[s], 1234 + s);
  }
  EXPECT_EQ(LoadedFormCount(), 1);
  owner.Unload();
}

}  // namespace
