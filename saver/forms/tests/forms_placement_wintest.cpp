// Window placement of real forms stored in the real registry.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/screen_metrics.h"
#include "forms/app.h"
#include "forms/forms.h"
#include "forms/placement.h"
#include "support/forms_support.h"
#include "support/wine_support.h"

using namespace qz::forms;

using qz::test::Pump;

namespace {

// Restores its placement from "General\\Main" on Load and saves it there on Unload. A second form
// therefore sees whatever the first one stored.
class PlacedForm : public Form {
 public:
  TextBox txtA;
  PlacedForm() {
    SetCaption("Placed");
    DesignClientWidth = 6000;
    DesignClientHeight = 4000;
    Add(txtA, nullptr, 120, 120, 2000, 300);
    On.Load = [this]() { RestoreFormPlacement(*this, "General\\Main"); };
    On.Unload = [this](int16_t&) { SaveFormPlacement(*this, "General\\Main"); };
  }
};

// SetUp resets the stored settings and copies the real screen's metrics into the qz globals the
// placement code reads. Expectations then follow the display the test runs on.
class FormsPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qz::test::ResetQorvRegistry());
    qz::TwipsPerPixelX = Screen::TwipsPerPixelX();
    qz::TwipsPerPixelY = Screen::TwipsPerPixelY();
    qz::ScreenWidthTwips = Screen::Width();
    qz::ScreenHeightTwips = Screen::Height();
  }
  std::string Stored(const char* name) {
    std::string v;
    if (!qz::test::ReadQorvValue("Zavad", "General\\Main", name, v)) return "<missing>";
    return v;
  }
};

// The inner block destroys f before g is built, so g can only know f's placement through the
// stored values. The first opening is centred within 15 twips. After the move, WindowSize holds
// 01500, 00900, 07500 and 06000.
TEST_F(FormsPlacement, FirstOpeningIsCentredThenThePlaceIsStoredAndRestored) {
  {
    PlacedForm f;
    ASSERT_TRUE(f.Show());
    Pump();
    EXPECT_NEAR(f.Left(), (qz::ScreenWidthTwips - f.Width()) / 2, 15);
    EXPECT_NEAR(f.Top(), (qz::ScreenHeightTwips - f.Height()) / 2, 15);
    f.Move(1500, 900, 7500, 6000);
    Pump();
    ASSERT_TRUE(f.Unload());
  }
  EXPECT_EQ(Stored("WindowState"), "0");
  EXPECT_EQ(Stored("WindowSize"), "01500009000750006000");
  PlacedForm g;
  ASSERT_TRUE(g.Show());
  Pump();
  EXPECT_FLOAT_EQ(g.Left(), 1500);
  EXPECT_FLOAT_EQ(g.Top(), 900);
  EXPECT_FLOAT_EQ(g.Width(), 7500);
  EXPECT_FLOAT_EQ(g.Height(), 6000);
  g.Unload();
}

// A maximised form stores state "2", and the next form opens zoomed, checked with IsZoomed on its
// real window.
TEST_F(FormsPlacement, AMaximisedFormReopensMaximised) {
  {
    PlacedForm f;
    ASSERT_TRUE(f.Show());
    f.SetWindowState(vbMaximized);
    Pump();
    EXPECT_EQ(f.WindowState(), vbMaximized);
    f.Unload();
  }
  EXPECT_EQ(Stored("WindowState"), "2");
  PlacedForm g;
  ASSERT_TRUE(g.Show());
  Pump();
  EXPECT_TRUE(IsZoomed(g.hWnd()));
  g.Unload();
}

// The values are written beforehand. Minimising and then unloading must leave both exactly as
// written, with state "0" and not the minimised state.
TEST_F(FormsPlacement, AMinimisedFormKeepsTheStoredSize) {
  ASSERT_TRUE(qz::test::WriteQorvValue("Zavad", "General\\Main", "WindowSize", "01500009000750006000"));
  ASSERT_TRUE(qz::test::WriteQorvValue("Zavad", "General\\Main", "WindowState", "0"));
  PlacedForm f;
  ASSERT_TRUE(f.Show());
  f.SetWindowState(vbMinimized);
  Pump();
  f.Unload();
  EXPECT_EQ(Stored("WindowState"), "0");
  EXPECT_EQ(Stored("WindowSize"), "01500009000750006000");
}

// Log-off or shutdown: the form unloads, and so stores its placement.
TEST_F(FormsPlacement, TheEndOfTheWindowsSessionStoresThePlacement) {
  PlacedForm f;
  ASSERT_TRUE(f.Show());
  Pump();
  f.Move(1500, 900, 7500, 6000);
  Pump();
  // The query must return nonzero, because PlacedForm has no QueryUnload handler to cancel.
  // WM_ENDSESSION with TRUE then unloads the form, which runs its Unload handler and saves the
  // placement.
  ASSERT_TRUE(SendMessageA(f.hWnd(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
  SendMessageA(f.hWnd(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(Stored("WindowState"), "0");
  EXPECT_EQ(Stored("WindowSize"), "01500009000750006000");
}

// Sizes round up to whole pixels: a form is never smaller than it was told.
TEST_F(FormsPlacement, AFormSizeInTwipsIsNeverRoundedDown) {
  PlacedForm f;
  ASSERT_TRUE(f.Show());
  const int32_t tpp = Screen::TwipsPerPixelX();
  // At 15 twips per pixel, 7500 twips is exactly 500 pixels, and one twip more needs a 501st
  // pixel. The expected width and height are both 7500 + tpp or 6000 + tpp. The height also uses
  // the horizontal twips per pixel.
  ASSERT_TRUE(f.Move(1500, 900, 7500 + 1, 6000 + tpp / 2 + 1));
  Pump();
  EXPECT_FLOAT_EQ(f.Width(), 7500 + tpp);
  EXPECT_FLOAT_EQ(f.Height(), 6000 + tpp);
  f.Unload();
}

// SetForegroundWindow comes first so that SetFocus can land in the text box. Unlocked,
// SelectActiveTextBox selects all 5 characters. Locked, the caret stays at 3 with nothing
// selected.
TEST_F(FormsPlacement, SelectActiveTextBoxSelectsAllUnlessLocked) {
  PlacedForm f;
  ASSERT_TRUE(f.Show());
  SetForegroundWindow(f.hWnd());
  f.txtA.SetText("12345");
  f.txtA.SetFocus();
  f.txtA.SetSelStart(2);
  SelectActiveTextBox();
  EXPECT_EQ(f.txtA.SelStart(), 0);
  EXPECT_EQ(f.txtA.SelLength(), 5);
  f.txtA.SetSelStart(3);
  f.txtA.SetLocked(true);
  SelectActiveTextBox();
  EXPECT_EQ(f.txtA.SelStart(), 3);
  EXPECT_EQ(f.txtA.SelLength(), 0);
  f.Unload();
}

}  // namespace
