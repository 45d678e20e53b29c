// The settings dialog's layout on real windows at 96 dpi (15 twips per
// pixel): every control at its design place, the minimum-size spring-back
// and the resize rule; screenshots at the design size and enlarged.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/frm_props.h"
#include "dialogs/props_fields.h"
#include "forms/app.h"
#include "forms/forms.h"
#include "runtime/globals.h"
#include "support/forms_support.h"
#include "support/wine_support.h"

using namespace qz::forms;
using qz::dialogs::frmProps;

using qz::test::Pump;
using qz::test::SaveWindowShot;

namespace {

// One expected rectangle in twips, relative to the control's parent; name labels failures in the
// test output.
struct Place {
  const char* name;
  Control* c;
  float l, t, w, h;
};

// The rectangle of a control's window in its parent's client area, in twips.
bool NativeRect(Control& c, float& l, float& t, float& w, float& h) {
  // Windowless controls have no window handle, so false tells the caller to check properties only.
  HWND hw = c.hWnd();
  if (!hw) return false;
  RECT r;
  GetWindowRect(hw, &r);
  // The RECT's two corners are mapped as two POINTs from screen coordinates into the parent's
  // client coordinates, so the result is comparable to Left and Top.
  MapWindowPoints(nullptr, GetParent(hw), reinterpret_cast<POINT*>(&r), 2);
  // Pixels become twips by a fixed factor of 15, which holds only at 96 dpi; SetUp asserts this.
  // For example, 4 pixels gives 60 twips.
  l = static_cast<float>(r.left * 15);
  t = static_cast<float>(r.top * 15);
  w = static_cast<float>((r.right - r.left) * 15);
  h = static_cast<float>((r.bottom - r.top) * 15);
  return true;
}

// Compares a control with its place: windowed controls by their real window
// (to the nearest pixel), windowless ones by their properties.
void ExpectAt(const Place& p) {
  SCOPED_TRACE(p.name);
  // The properties must match exactly. The real window is checked below only when one exists.
  EXPECT_FLOAT_EQ(p.c->Left(), p.l);
  EXPECT_FLOAT_EQ(p.c->Top(), p.t);
  EXPECT_FLOAT_EQ(p.c->Width(), p.w);
  EXPECT_FLOAT_EQ(p.c->Height(), p.h);
  float l, t, w, h;
  if (!NativeRect(*p.c, l, t, w, h)) return;
  // A tolerance of 7.5 twips is half a pixel, so a property that rounds to the nearest pixel still
  // passes. For example, 1572 twips is 104.8 pixels, drawn as 105 pixels, which is 1575 twips.
  EXPECT_NEAR(l, p.l, 7.5f);
  EXPECT_NEAR(t, p.t, 7.5f);
  EXPECT_NEAR(w, p.w, 7.5f);
  EXPECT_NEAR(h, p.h, 7.5f);
}

// Coordinates are within each control's own container: for example, cboResolution at 120,240 sits
// inside fraDirectX, not at the form's corner. Control-array members are added by the loops below.
std::vector<Place> DesignTable(frmProps& f) {
  std::vector<Place> v = {
      {"cmdHueProps(0)", &f.cmdHueProps(0), 180, 90, 1125, 315},
      {"cmdHueProps(1)", &f.cmdHueProps(1), 1320, 90, 1560, 315},
      {"cmdSetThemes", &f.cmdSetThemes, 3060, 90, 2025, 315},
      {"picFrameBlocker", &f.picFrameBlocker, 60, 180, 5025, 210},
      {"picButtonBlock", &f.picButtonBlock, 195, 375, 1095, 90},
      {"fraColorProps", &f.fraColorProps, 60, 300, 5025, 2250},
      {"fraHueProps(0)", &f.fraHueProps(0), 60, 120, 3180, 1815},
      {"fraHueProps(1)", &f.fraHueProps(1), 60, 120, 3180, 1815},
      {"imgHueWheel", &f.imgHueWheel, 3270, 180, 1650, 1650},
      {"picHueWheel", &f.picHueWheel, 4920, 180, 1650, 1650},
      {"lblHueWedgeLegend", &f.lblHueWedgeLegend, 120, 1950, 4800, 240},
      {"fraDirectX", &f.fraDirectX, 60, 2580, 5025, 990},
      {"cboResolution", &f.cboResolution, 120, 240, 1320, 315},
      {"lblFilteringEffect", &f.lblFilteringEffect, 1530, 0, 1215, 195},
      {"cboFilterEffect", &f.cboFilterEffect, 1530, 240, 1980, 315},
      {"lblFilterRGB", &f.lblFilterRGB, 3570, 0, 1405, 195},
      {"txtFilterRGB(0)", &f.txtFilterRGB(0), 3570, 240, 450, 315},
      {"txtFilterRGB(1)", &f.txtFilterRGB(1), 4020, 240, 450, 315},
      {"txtFilterRGB(2)", &f.txtFilterRGB(2), 4470, 240, 450, 315},
      {"lblDesktopPercent", &f.lblDesktopPercent, 120, 660, 2595, 240},
      {"txtDesktopBlend(0)", &f.txtDesktopBlend(0), 2640, 600, 405, 315},
      {"txtDesktopBlend(1)", &f.txtDesktopBlend(1), 3060, 600, 450, 315},
      {"lblBlendingMult", &f.lblBlendingMult, 3570, 660, 945, 240},
      {"txtBlendMult", &f.txtBlendMult, 4470, 600, 450, 300},
      {"fraPreview", &f.fraPreview, 60, 3600, 5025, 3570},
      {"cmdDispPreview", &f.cmdDispPreview, 120, 0, 1260, 300},
      {"cmdCaptureImage(0)", &f.cmdCaptureImage(0), 1620, 0, 1260, 300},
      {"cmdCaptureImage(1)", &f.cmdCaptureImage(1), 2880, 0, 1140, 300},
      {"cmdCaptureImage(2)", &f.cmdCaptureImage(2), 4020, 0, 915, 300},
      {"cmdVideo", &f.cmdVideo, 1560, 0, 1935, 300},
      {"picPreview", &f.picPreview, 120, 300, 4800, 3180},
      {"picScreenCapture", &f.picScreenCapture, 4920, 60, 735, 675},
      {"cmdAccept", &f.cmdAccept, 60, 7230, 1572, 360},
      {"cmdDismiss", &f.cmdDismiss, 4260, 7230, 795, 360},
      {"chkCycleThemes", &f.chkCycleThemes, 5220, 90, 3960, 300},
      {"lblTheme", &f.lblTheme, 5160, 480, 735, 240},
      {"cboTheme", &f.cboTheme, 5880, 420, 3135, 315},
      {"fraMainProps", &f.fraMainProps, 5160, 780, 3855, 6765},
      {"lblStars(80)", &f.lblStars(80), 120, 3540, 1800, 240},
      {"cboEmitPattern", &f.cboEmitPattern, 1440, 3480, 2310, 315},
      {"cboExtras", &f.cboExtras, 900, 3840, 2850, 315},
      {"lblStars(99)", &f.lblStars(99), 120, 6480, 3600, 225},
      {"lblStars(9)", &f.lblStars(9), 120, 1800, 1800, 240},
      {"cboColorScheme", &f.cboColorScheme, 1620, 1740, 1890, 315},
      {"lblStars(15)", &f.lblStars(15), 120, 2160, 1800, 225},
      {"cboOrbStarDist", &f.cboOrbStarDist, 1620, 2100, 1890, 315},
      {"fraCycleProps", &f.fraCycleProps, 120, 360, 3375, 2070},
      {"chkCycleProps", &f.chkCycleProps, 120, 0, 1875, 195},
      {"lblCycleProp", &f.lblCycleProp, 120, 300, 1215, 240},
      {"cboCycleProp", &f.cboCycleProp, 840, 240, 2415, 315},
      {"cmdCyclePropsSynch", &f.cmdCyclePropsSynch, 120, 1650, 3135, 300},
  };
  // These label tops are not evenly spaced, unlike the boxes beside them, so they come from a
  // table rather than a formula.
  const float labelTops[4] = {105, 450, 780, 1110};
  for (int j = 0; j < 4; ++j) {
    v.push_back({"lblColorProps(j)", &f.lblColorProps(j), 60, labelTops[j], 2400, 240});
    // Box rows are 330 twips apart: j = 2 gives a top of 60 + 660 = 720.
    v.push_back({"txtColorProps(j)", &f.txtColorProps(j), 2340, 60.0f + 330 * j, 615, 300});
    v.push_back({"spnHue(j)", &f.spnHue(j), 2940, 60.0f + 330 * j, 192, 300});
  }
  for (int j = 0; j < 5; ++j) {
    // The second group of colour properties uses indexes 10 to 14, with wider labels and boxes
    // than the first four.
    v.push_back({"lblColorProps(10+j)", &f.lblColorProps(10 + j), 60, 120.0f + 330 * j, 2700, 240});
    v.push_back({"txtColorProps(10+j)", &f.txtColorProps(10 + j), 2490, 60.0f + 330 * j, 675, 300});
  }
  for (int i = 0; i <= 8; ++i) {
    // Each row is 360 twips apart and the label sits 60 below its box. For i = 3, the box top is
    // 1320 and the label top is 1380.
    v.push_back({"lblStars(i)", &f.lblStars(i), 120, 300.0f + 360 * i, 3000, 225});
    v.push_back({"txtStars(i)", &f.txtStars(i), 2880, 240.0f + 360 * i, 660, 300});
    v.push_back({"spnStars(i)", &f.spnStars(i), 3540, 240.0f + 360 * i, 192, 300});
  }
  // All five extras panels share one rectangle; which one shows depends on stacking order, not
  // position.
  for (int p = 0; p < 5; ++p) v.push_back({"fraExtras(p)", &f.fraExtras(p), 120, 3900, 3615, 2520});
  // Panel p holds the control indexes from firsts[p] to lasts[p] inclusive. For example, panel 1
  // covers 20 to 25, six rows, and k restarts at 0 for each panel.
  const int firsts[4] = {10, 20, 30, 40}, lasts[4] = {13, 25, 35, 43};
  for (int p = 0; p < 4; ++p) {
    for (int idx = firsts[p]; idx <= lasts[p]; ++idx) {
      int k = idx - firsts[p];
      // These names are not unique across the panels, so a failure here identifies the row only
      // through the expected numbers.
      v.push_back({"panel lblStars", &f.lblStars(idx), 120, 360.0f + 360 * k, 3000, 225});
      v.push_back({"panel txtStars", &f.txtStars(idx), 2640, 300.0f + 360 * k, 660, 300});
      v.push_back({"panel spnStars", &f.spnStars(idx), 3300, 300.0f + 360 * k, 192, 300});
    }
  }
  for (int j = 0; j < 3; ++j) {
    v.push_back({"lblCycleProps(j)", &f.lblCycleProps(j), 120, 660.0f + 330 * j, 3000, 240});
    v.push_back({"txtCycleProps(j)", &f.txtCycleProps(j), 2520, 600.0f + 330 * j, 735, 300});
  }
  return v;
}

// Fills the dialog the way its loading does, so that a screenshot shows
// what a person sees.
void FillForLooks(frmProps& f) {
  qz::dialogs::FillPropsLists(f);
  f.cboExtras.SetListIndex(0);
  f.cboTheme.SetListIndex(0);
  // Index 19 is the pattern the looks screenshot is taken with.
  f.cboEmitPattern.SetListIndex(19);
  f.cboColorScheme.SetListIndex(2);
  f.cboOrbStarDist.SetListIndex(0);
  f.cboCycleProp.SetListIndex(0);
  // The resolution and filter lists get a single item each, just enough for the boxes to show
  // text.
  f.cboResolution.AddItem("640 * 480");
  f.cboResolution.SetListIndex(0);
  f.cboFilterEffect.AddItem("Normal (Default)");
  f.cboFilterEffect.SetListIndex(0);
  // Each field's default is truncated to a whole number before it is written into its box.
  for (const auto& s : qz::dialogs::StarFields()) f.txtStars(s.index).SetText(std::to_string(static_cast<int>(s.Default())));
  for (const auto& h : qz::dialogs::HueFields()) f.txtColorProps(h.index).SetText(std::to_string(static_cast<int>(h.Default())));
  for (int i = 0; i < 3; ++i) f.txtFilterRGB(i).SetText("0");
  f.txtDesktopBlend(0).SetText("0");
  f.txtDesktopBlend(1).SetText("0");
  f.txtBlendMult.SetText("96");
  // ZOrder(1) sends panels 1 to 4 to the back, leaving panel 0 in front.
  for (int p = 1; p < 5; ++p) f.fraExtras(p).ZOrder(1);
}

class PropsLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // The twips-per-pixel globals are read from the screen. Every expected number here assumes 15,
    // so a different dpi stops the test at the assert.
    qz::TwipsPerPixelX = Screen::TwipsPerPixelX();
    qz::TwipsPerPixelY = Screen::TwipsPerPixelY();
    ASSERT_EQ(qz::TwipsPerPixelX, 15);
  }
  void TearDown() override {
    // Tests that fail before loading leave nothing to unload.
    if (f.Loaded()) f.Unload();
  }
  // Sets the client size (twips) by moving the outer size by the difference.
  void SetClient(float w, float h) {
    // Outer size minus client size is the frame and border, which is kept. For example, with an
    // outer width of 9255 and a client width of 9075, SetClient(4000, …) sets the outer width to
    // 4180.
    f.Move(f.Left(), f.Top(), f.Width() - f.ScaleWidth() + w, f.Height() - f.ScaleHeight() + h);
    // Messages are pumped so the form's resize handling runs before the test reads sizes.
    Pump();
  }
  frmProps f;
};

TEST_F(PropsLayout, EveryControlAtItsDesignPlace) {
  ASSERT_TRUE(f.Load());  // loaded, not shown: no resize has run yet
  // These are the design client sizes: the width is below the minimum width, and the height is
  // above the minimum height.
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 9075);
  EXPECT_FLOAT_EQ(f.ScaleHeight(), 7620);
  for (const Place& p : DesignTable(f)) ExpectAt(p);
  // The marker lines and the separators.
  EXPECT_FLOAT_EQ(f.linWedge(3).Y1(), 420);
  EXPECT_FLOAT_EQ(f.linWedge(0).X1(), 3960);
  EXPECT_FLOAT_EQ(f.linWedge(0).X2(), 3480);
  EXPECT_FLOAT_EQ(f.linDidor.X2(), 24060);
  // The minimum client is 9180 by 7590 twips; the tests below rely on the form springing back to
  // it.
  EXPECT_EQ(f.MinScaleWidth, 9180);
  EXPECT_EQ(f.MinScaleHeight, 7590);
}

TEST_F(PropsLayout, CaptionsStatesAndMenus) {
  ASSERT_TRUE(f.Load());
  char buf[128];
  GetWindowTextA(f.hWnd(), buf, sizeof buf);
  EXPECT_STREQ(buf, "QORV Zavad Properties");
  EXPECT_EQ(f.cmdAccept.Caption(), "&Accept Settings");
  EXPECT_TRUE(f.cmdAccept.Default());
  EXPECT_TRUE(f.cmdDismiss.Cancel());
  EXPECT_TRUE(f.cmdHueProps(0).Font().bold);
  EXPECT_FALSE(f.cmdHueProps(1).Font().bold);
  // The Hue Dynamics panel's own window is hidden, the Hue Cone panel's is
  // not (the form is loaded, not shown: IsWindowVisible is false for both).
  ASSERT_NE(f.fraHueProps(1).hWnd(), nullptr);
  // The style bit is tested directly because Visible and IsWindowVisible both read false until the
  // form is shown.
  EXPECT_FALSE(GetWindowLongPtrA(f.fraHueProps(1).hWnd(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(GetWindowLongPtrA(f.fraHueProps(0).hWnd(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(f.fraHueProps(1).Visible());
  EXPECT_FALSE(f.cmdCaptureImage(0).Visible());
  EXPECT_TRUE(f.cmdVideo.Visible());
  EXPECT_FALSE(f.cboCycleProp.Enabled());
  EXPECT_TRUE(f.chkCycleProps.Enabled());
  EXPECT_TRUE(f.lblStars(3).Font().underline);
  EXPECT_FALSE(f.lblStars(4).Font().underline);
  EXPECT_TRUE(f.lblBlendingMult.Font().underline);
  EXPECT_EQ(f.lblStars(21).Caption(), "Halo Exponent (1 - 999)");
  EXPECT_EQ(f.lblColorProps(13).Caption(), "Hue Cycle Frames (1.0-99999):");
  HMENU bar = GetMenu(f.hWnd());
  ASSERT_EQ(GetMenuItemCount(bar), 3);
  HMENU help = GetSubMenu(bar, 2);
  ASSERT_EQ(GetMenuItemCount(help), 10);
  GetMenuStringA(help, 9, buf, sizeof buf, MF_BYPOSITION);
  EXPECT_STREQ(buf, "&About QORV Zavad...");
  // The help array keeps its indexes: the last item is index 11.
  std::vector<int> clicked;
  // The handler records the array index the form passes, not the menu position.
  f.mnuHelpArray.On().Click = [&](int i) { clicked.push_back(i); };
  // WM_COMMAND is sent with the menu item's command ID, just as a click on the menu would send it.
  SendMessageA(f.hWnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(help, 9), 0), 0);
  SendMessageA(f.hWnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(help, 5), 0), 0);
  EXPECT_EQ(clicked, (std::vector<int>{11, 7}));
  // Lists.
  qz::dialogs::FillPropsLists(f);
  EXPECT_EQ(f.cboTheme.ListCount(), 29);
  EXPECT_EQ(f.cboTheme.List(28), "Matrix Space:  3 Axes");
  EXPECT_EQ(f.cboEmitPattern.ListCount(), 23);
  EXPECT_EQ(f.cboEmitPattern.List(22), "Fractal IFS");
  EXPECT_EQ(f.cboOrbStarDist.ListCount(), 14);
  EXPECT_EQ(f.cboColorScheme.ListCount(), 3);
  EXPECT_EQ(f.cboCycleProp.ListCount(), 12);
  EXPECT_EQ(f.cboExtras.List(4), "Cycle Property Settings");
  // The native combo box must hold as many items as the wrapper reports.
  EXPECT_EQ(SendMessageA(f.cboTheme.hWnd(), CB_GETCOUNT, 0, 0), 29);
  // Shown, the Hue Cone panel is on the screen and the other is not.
  ASSERT_TRUE(f.Show());
  Pump();
  EXPECT_FALSE(IsWindowVisible(f.fraHueProps(1).hWnd()));
  EXPECT_TRUE(IsWindowVisible(f.fraHueProps(0).hWnd()));
}

TEST_F(PropsLayout, SpringsBackToTheMinimumSize) {
  // Showing the form runs the resize handling, which widens the design client to the minimum.
  ASSERT_TRUE(f.Show());
  Pump();
  // The design client (9075 wide) is narrower than the minimum: widened.
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 9180);
  EXPECT_FLOAT_EQ(f.ScaleHeight(), 7620);
  // A client below both minimums springs back to exactly 9180 by 7590.
  SetClient(4000, 3000);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 9180);
  EXPECT_FLOAT_EQ(f.ScaleHeight(), 7590);
  ExpectAt({"fraPreview", &f.fraPreview, 60, 3600, 5040, 3510});
  ExpectAt({"picPreview", &f.picPreview, 120, 300, 4800, 3135});
  // The left edge is 9180 − 75 − 3855 = 5250, so the right column keeps a 5-pixel gap at the
  // right.
  ExpectAt({"fraMainProps", &f.fraMainProps, 5250, 780, 3855, 6765});
  ExpectAt({"cmdAccept", &f.cmdAccept, 60, 7185, 1572, 360});
  // Dismiss is right-aligned with the preview frame: 60 + 5040 − 795 = 4305.
  ExpectAt({"cmdDismiss", &f.cmdDismiss, 60 + 5040 - 795, 7185, 795, 360});
  ExpectAt({"cmdVideo", &f.cmdVideo, 5040 - 1935 - 150, 0, 1935, 300});
  ExpectAt({"chkCycleThemes", &f.chkCycleThemes, 5250, 90, 3960, 300});
  // cboTheme sits directly after lblTheme's 735-twip width.
  ExpectAt({"cboTheme", &f.cboTheme, 5250 + 735, 420, 3135, 315});
  // The right edge of fraMainProps lies 5 pixels inside the client area.
  EXPECT_FLOAT_EQ(f.ScaleWidth() - (f.fraMainProps.Left() + f.fraMainProps.Width()), 75);
  // Too narrow but tall enough: only the width grows.
  SetClient(5000, 9000);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 9180);
  EXPECT_FLOAT_EQ(f.ScaleHeight(), 9000);
  // Too low but wide enough: only the height.
  SetClient(10500, 2000);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 10500);
  EXPECT_FLOAT_EQ(f.ScaleHeight(), 7590);
}

TEST_F(PropsLayout, EnlargingMovesAndGrowsWhatTheRuleSays) {
  ASSERT_TRUE(f.Show());
  // The form starts from the minimum size, so the "before" values are ones the resize rule has
  // already produced.
  SetClient(9180, 7590);
  std::vector<Place> before = DesignTable(f);
  // The design numbers are replaced with the current ones, so only the change caused by enlarging
  // is checked.
  for (auto& p : before) {
    p.l = p.c->Left();
    p.t = p.c->Top();
    p.w = p.c->Width();
    p.h = p.c->Height();
  }
  const float dx = 1500, dy = 900;
  SetClient(9180 + dx, 7590 + dy);
  // Under the rule, the preview grows by both deltas; the right column and the video button move
  // right; Accept moves down; Dismiss moves both ways; everything else stays put.
  for (const Place& p : before) {
    std::string n = p.name;
    Place want = p;
    if (n == "fraPreview" || n == "picPreview") {
      want.w += dx;
      want.h += dy;
    } else if (n == "fraMainProps" || n == "chkCycleThemes" || n == "lblTheme" || n == "cboTheme" ||
               n == "cmdVideo") {
      want.l += dx;
    } else if (n == "cmdAccept") {
      want.t += dy;
    } else if (n == "cmdDismiss") {
      want.l += dx;
      want.t += dy;
    }
    ExpectAt(want);
  }
  // A non-empty result is expected from saving the screenshot.
  EXPECT_NE(SaveWindowShot(f.hWnd(), "props_enlarged.bmp"), "");
  // Minimising and restoring changes nothing in the arrangement.
  ShowWindow(f.hWnd(), SW_MINIMIZE);
  Pump();
  ShowWindow(f.hWnd(), SW_RESTORE);
  Pump();
  // After restoring, the preview keeps its enlarged size rather than being recomputed from the
  // minimised size.
  ExpectAt({"fraPreview", &f.fraPreview, 60, 3600, 5040 + dx, 3510 + dy});
}

TEST_F(PropsLayout, ScreenshotAtTheDesignSize) {
  ASSERT_TRUE(f.Load());
  FillForLooks(f);
  ASSERT_TRUE(f.Show());
  SetForegroundWindow(f.hWnd());
  // Only left and top are given, so the size stays at the design size.
  f.Move(300, 300);
  Pump();
  EXPECT_NE(SaveWindowShot(f.hWnd(), "props_design.bmp"), "");
  // Hue Dynamics panel and the cycling panel, for a second look.
  f.cmdHueProps(0).SetFontBold(false);
  f.cmdHueProps(1).SetFontBold(true);
  f.fraHueProps(0).SetVisible(false);
  f.fraHueProps(1).SetVisible(true);
  for (int i = 0; i < 5; ++i) f.linWedge(i).SetVisible(true);
  // The block is placed under cmdHueProps(1): left 1320 + 15 = 1335, top 90 + 315 − 30 = 375 (the
  // same top as the design block), and width 1560 − 45 = 1515.
  f.picButtonBlock.Move(1320 + 15, 90 + 315 - 30, 1560 - 45);
  for (int p = 0; p < 4; ++p) f.fraExtras(p).ZOrder(1);  // as choosing panel 4 does
  f.cmdVideo.SetVisible(false);
  for (int i = 0; i < 3; ++i) f.cmdCaptureImage(i).SetVisible(true);
  EXPECT_NE(SaveWindowShot(f.hWnd(), "props_panels.bmp"), "");
}

}  // namespace
