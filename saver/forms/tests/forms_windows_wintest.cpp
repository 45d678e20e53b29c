// How the toolkit's windows look under Wine: title bars, wrapping captions
// and fonts, with screenshots beside the test programs for looking at.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "forms/app.h"
#include "forms/forms.h"
#include "support/forms_support.h"

using namespace qz::forms;

using qz::test::Pump;
using qz::test::SaveWindowShot;

namespace {

// The face, height and weight a window's font really has on the screen.
struct FontSeen {
  std::string face;
  LONG height = 0, aveWidth = 0, weight = 0;
};
FontSeen SeenFont(HFONT font) {
  FontSeen s;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  s.face = face;
  s.height = tm.tmHeight;
  s.aveWidth = tm.tmAveCharWidth;
  s.weight = tm.tmWeight;
  return s;
}
FontSeen SeenFont(HWND h) { return SeenFont(reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0))); }

// ---------------------------------------------------------------------------
// Title bars.

class BareForm : public Form {
 public:
  CommandButton cmdOK;
  BareForm() {
    DesignClientWidth = 3000;
    DesignClientHeight = 1500;
    Add(cmdOK, nullptr, 120, 120, 900, 360);
    cmdOK.SetCaption("OK");
  }
};

// No control box and an empty caption: no title bar, whatever the border
// (the About box, the credits and the welcome window).
TEST(FormsWindows, TitleBarOnlyWithAControlBoxOrACaption) {
  struct Case {
    int16_t border;
    bool controlBox;
    const char* caption;
    bool titleBar;
  };
  const Case cases[] = {
      {vbFixedDialog, false, "", false},      {vbFixedDialog, true, "", true},
      {vbFixedDialog, false, "About", true},  {vbFixedSingle, false, "", false},
      {vbSizable, false, "", false},          {vbFixedToolWindow, false, "", false},
      {vbSizable, true, "Sized", true},       {vbBSNone, true, "None", false},
  };
  for (const Case& c : cases) {
    BareForm f;
    f.BorderStyle = c.border;
    f.ControlBox = c.controlBox;
    f.SetCaption(c.caption);
    ASSERT_TRUE(f.Show());
    const LONG style = GetWindowLongA(f.hWnd(), GWL_STYLE);
    EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, c.titleBar) << c.border << " " << c.controlBox << " " << c.caption;
    RECT wr, cr;
    GetWindowRect(f.hWnd(), &wr);
    GetClientRect(f.hWnd(), &cr);
    const int frameHeight = (wr.bottom - wr.top) - cr.bottom;
    if (c.titleBar) EXPECT_GE(frameHeight, GetSystemMetrics(SM_CYCAPTION) - 1) << c.caption;
    else EXPECT_LT(frameHeight, GetSystemMetrics(SM_CYCAPTION)) << c.border;
    EXPECT_FLOAT_EQ(f.ScaleWidth(), 3000);  // the client size is as designed either way
    f.Unload();
  }
}

// ---------------------------------------------------------------------------
// An information window: captionless fixed dialog in pixel scale whose
// labels take the form's bold font, with wrapping button and check-box
// captions.

class InfoForm : public Form {
 public:
  Label lblTitle, lblText;
  Label lblOwn;
  CommandButton cmdOK, cmdVideo;
  CheckBox chkCycle;
  InfoForm() {
    BorderStyle = vbFixedDialog;
    ControlBox = false;
    SetScaleMode(vbPixels);
    DesignClientWidth = 320;
    DesignClientHeight = 150;
    Add(lblTitle, nullptr, 10, 8, 300, 16);
    lblTitle.SetCaption("&Labels take the form's font");
    Add(lblText, nullptr, 10, 28, 300, 30);
    lblText.SetCaption("Small print that has no font of its own wraps inside the label as the form's bold face.");
    Add(lblOwn, nullptr, 10, 62, 300, 16);
    lblOwn.SetFont(FontSpec{});  // a font of its own: the default, regular
    lblOwn.SetCaption("This label names its own regular font.");
    Add(cmdVideo, nullptr, 10, 86, 90, 40);
    cmdVideo.SetCaption("Record Video to File");
    Add(chkCycle, nullptr, 110, 86, 120, 40);
    chkCycle.SetCaption("Cycle themes while recording");
    Add(cmdOK, nullptr, 250, 110, 60, 24);
    cmdOK.SetFont(FontSpec{});
    cmdOK.SetCaption("OK");
    FontSpec bold;
    bold.bold = true;
    SetFont(bold);  // after the controls were added, as a design may
  }
};

TEST(FormsWindows, ControlsWithoutAFontOfTheirOwnTakeTheFormsFont) {
  InfoForm f;
  EXPECT_TRUE(f.lblTitle.Font().bold);
  EXPECT_TRUE(f.cmdVideo.Font().bold);
  EXPECT_FALSE(f.lblOwn.Font().bold);
  f.lblText.SetFontUnderline(true);  // one attribute: starts from the form's font
  EXPECT_TRUE(f.lblText.Font().bold);
  EXPECT_TRUE(f.lblText.Font().underline);
  ASSERT_TRUE(f.Show());
  Pump();
  EXPECT_EQ(SeenFont(f.cmdVideo.hWnd()).weight, FW_BOLD);
  EXPECT_EQ(SeenFont(f.chkCycle.hWnd()).weight, FW_BOLD);
  EXPECT_EQ(SeenFont(f.cmdOK.hWnd()).weight, FW_NORMAL);
  // Once loaded, a change of the form's font is the form's alone (as in VB).
  FontSpec italic;
  italic.italic = true;
  f.SetFont(italic);
  EXPECT_TRUE(f.lblTitle.Font().bold);
  EXPECT_FALSE(f.lblTitle.Font().italic);
  EXPECT_TRUE(f.Font().italic);
  f.Unload();
}

TEST(FormsWindows, ButtonAndCheckBoxCaptionsWrap) {
  InfoForm f;
  ASSERT_TRUE(f.Show());
  Pump();
  for (HWND h : {f.cmdVideo.hWnd(), f.chkCycle.hWnd(), f.cmdOK.hWnd()})
    EXPECT_TRUE(GetWindowLongA(h, GWL_STYLE) & BS_MULTILINE);
  f.cmdOK.SetDefault(true);  // a change of the button's kind keeps the wrapping
  EXPECT_TRUE(GetWindowLongA(f.cmdOK.hWnd(), GWL_STYLE) & BS_MULTILINE);
  // The caption really takes two lines: the height DrawText needs for it
  // in the button's width is two lines of its font.
  HDC dc = GetDC(f.cmdVideo.hWnd());
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(f.cmdVideo.hWnd(), WM_GETFONT, 0, 0)));
  RECT r{0, 0, 90 - 8, 0};
  const int height = DrawTextA(dc, "Record Video to File", -1, &r, DT_WORDBREAK | DT_CALCRECT);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(f.cmdVideo.hWnd(), dc);
  EXPECT_EQ(height, 2 * tm.tmHeight);
  EXPECT_FALSE(SaveWindowShot(f.hWnd(), "forms_info_window.bmp").empty());
  f.Unload();
}

// ---------------------------------------------------------------------------
// The default font: VB's MS Sans Serif 8 pt, as Windows draws it (11 pixel
// em, 13 pixel lines, 5 pixel average width at 96 dpi). Under Wine the face
// exists only with Wine's own fonts installed in the prefix; without them
// every control falls back to a wider face and the settings dialog's labels
// wrap and are cut.

class DefaultFontForm : public Form {
 public:
  TextBox txtField;
  Label lblField;
  DefaultFontForm() {
    DesignClientWidth = 4000;
    DesignClientHeight = 1200;
    Add(lblField, nullptr, 60, 105, 2400, 240);
    lblField.SetCaption("Hue Cone Brightness (0 - 100):");
    Add(txtField, nullptr, 2340, 60, 615, 300);
  }
};

TEST(FormsWindows, TheDefaultFontIsMsSansSerifEightPoint) {
  DefaultFontForm f;
  EXPECT_EQ(f.txtField.Font().name, "MS Sans Serif");
  EXPECT_FLOAT_EQ(f.txtField.Font().size, 8.25f);
  ASSERT_TRUE(f.Show());
  Pump();
  LOGFONTA lf{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(f.txtField.hWnd(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
  EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(lf.lfHeight, -11);
  const FontSeen seen = SeenFont(f.txtField.hWnd());
  EXPECT_EQ(seen.face, "MS Sans Serif") << "the face the control really gets";
  EXPECT_EQ(seen.height, 13);
  EXPECT_EQ(seen.aveWidth, 5);
  // The longest hue-cone caption fits its 2400-twip label on one line.
  EXPECT_LE(f.TextWidth("Hue Cone Brightness (0 - 100):"), 2400.0f);
  EXPECT_FALSE(SaveWindowShot(f.hWnd(), "forms_default_font.bmp").empty());
  f.Unload();
}

}  // namespace
