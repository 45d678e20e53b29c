// The settings dialog's fields and panels driven as a user drives them, on
// the real dialog: every boxed property typed, stepped, pasted into and
// left; the themes; the two hue panels with their marker lines and the
// cone picture; the preview with the dialog locked while it plays, stopped
// by its button, by Esc and by the close box, and started again while the
// last one returns (never inside it), as are the video dialog and the About
// box opened then.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/screen_metrics.h"
#include "base/vb.h"
#include "dialogs/frm_advanced.h"
#include "dialogs/frm_props.h"
#include "dialogs/props_dialog.h"
#include "dialogs/props_fields.h"
#include "forms/app.h"
#include "forms/forms.h"
#include "info/frm_about.h"
#include "runtime/animation_loop.h"
#include "runtime/frame_loop.h"
#include "runtime/frame_surface.h"
#include "runtime/globals.h"
#include "runtime/render_surface.h"
#include "runtime/startup.h"
#include "settings/cycle_ranges.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "settings/registry.h"
#include "support/form_driving.h"
#include "support/frame_watch.h"
#include "support/forms_support.h"
#include "support/info_windows_support.h"
#include "support/window_pixels.h"
#include "support/wine_support.h"
#include "video/frame_capture.h"
#include "video/frm_video.h"
#include "video/output_folders.h"
#include "video/tests/video_wine_support.h"

using namespace qz::forms;
using namespace qz::test;
using qz::dialogs::frmProps;

namespace {

// ---- driving -------------------------------------------------------------------

// Pastes text from the clipboard over the box's whole text (no key filter
// sees it; the box's length limit does).
void Paste(TextBox& box, const std::string& text) {
  Focus(box);
  ASSERT_TRUE(OpenClipboard(box.hWnd()));
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
  GlobalUnlock(mem);
  SetClipboardData(CF_TEXT, mem);
  CloseClipboard();
  SendMessageA(box.hWnd(), EM_SETSEL, 0, -1);
  SendMessageA(box.hWnd(), WM_PASTE, 0, 0);
  Pump();
}

void SpinLine(VScrollBar& s, int code) {
  SendMessageA(GetParent(s.hWnd()), WM_VSCROLL, code, reinterpret_cast<LPARAM>(s.hWnd()));
  Pump();
}

std::string WindowText(HWND h) {
  char buf[256] = {};
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

// A whole number as the dialog writes it.
std::string Num(double v) { return qz::NumberToDotText(static_cast<float>(v)); }

// ---- steps run from inside a message pump --------------------------------------

// Runs its steps one per timer tick from whatever message pump is running
// (the preview's per-frame pump while it plays); a step that pumps itself
// does not start the next one.
class PumpScript {
 public:
  explicit PumpScript(int periodMs) { id_ = SetTimer(nullptr, 0, periodMs, &Tick); current_ = this; }
  ~PumpScript() {
    KillTimer(nullptr, id_);
    current_ = nullptr;
  }
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  bool Done() const { return next_ >= steps_.size(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    PumpScript* s = current_;
    if (!s || s->busy_) return;
    if (s->Done()) {
      // A preview the script did not stop ends here, so a failing test
      // cannot hang.
      if (++s->idleTicks_ > 100) qz::G_bCancel = qz::vb::kTrue;
      return;
    }
    s->busy_ = true;
    s->steps_[s->next_++]();
    s->busy_ = false;
  }
  static PumpScript* current_;
  UINT_PTR id_ = 0;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  bool busy_ = false;
  int idleTicks_ = 0;
};
PumpScript* PumpScript::current_ = nullptr;

// Stands between the frame pipeline and the preview's picture box: counts
// the frames, and those presented while the box has no window.
class WatchingTarget : public qz::RenderTarget {
 public:
  WatchingTarget(qz::RenderTarget& real, HWND box) : real_(real), box_(box) {}
  bool StretchFrame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH, const int32_t* bits,
                    const qz::FrameBitmapHeader& header) override {
    ++frames;
    if (!IsWindow(box_)) ++framesIntoDeadBox;
    return real_.StretchFrame(x, y, w, h, srcW, srcH, bits, header);
  }
  float ScaleWidth() const override { return real_.ScaleWidth(); }
  float ScaleHeight() const override { return real_.ScaleHeight(); }
  float Width() const override { return real_.Width(); }
  bool SetWidth(float width) override { return real_.SetWidth(width); }
  bool SetHeight(float height) override { return real_.SetHeight(height); }
  bool Clear() override { return real_.Clear(); }
  bool TrailFieldText(std::string& text) const override { return real_.TrailFieldText(text); }
  int frames = 0;
  int framesIntoDeadBox = 0;

 private:
  qz::RenderTarget& real_;
  HWND box_;
};

// ---- the fixture ------------------------------------------------------------------

class PropsFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ResetQorvRegistry());
    qz::InitStartupValues();
  }
  void TearDown() override {
    if (f && f->Loaded()) f->Unload();
    f.reset();
    qz::G_bCancel = 0;
    ResetQorvRegistry();
  }
  // A first run's dialog; with singleTheme, "Cycle Themes" unchecked so
  // that the single-theme editors take the focus.
  void Open(bool singleTheme = false) {
    f = std::make_unique<frmProps>();
    qz::dialogs::AddPropsHandlers(*f);
    ASSERT_TRUE(f->Show());
    SetForegroundWindow(f->hWnd());
    Pump();
    if (singleTheme) {
      ASSERT_EQ(f->chkCycleThemes.Value(), vbChecked);  // the factory setting
      Click(f->chkCycleThemes);
    }
  }
  // Leaves a box: the focus goes to a button that does nothing on focus.
  void Leave() { FocusOn(f->cmdAccept); }
  // The focus moved for sure (the window made active first when it is not).
  void FocusOn(Control& c) {
    if (GetActiveWindow() != f->hWnd()) {
      SetForegroundWindow(f->hWnd());
      SetActiveWindow(f->hWnd());
    }
    Focus(c);
    EXPECT_EQ(GetFocus(), c.hWnd()) << c.TypeName() << " " << c.Index();
  }
  void SetAndLeave(TextBox& box, const std::string& text) {
    box.SetText(text);
    FocusOn(box);
    Leave();
  }
  // Whether Windows greys the control out (frames, labels and lines have
  // the toolkit's state only).
  static bool Usable(Control& c) { return c.hWnd() ? IsWindowEnabled(c.hWnd()) != 0 : c.Enabled(); }

  std::unique_ptr<frmProps> f;
  // A first opening shows the welcome window modally: it is closed at once.
  WelcomeCloser welcome;
};

// ---- fields ------------------------------------------------------------------------

// One boxed property: its box, range, Up / Down step (0: the keys do
// nothing) and whether it takes a decimal point.
struct Boxed {
  std::string name;
  TextBox* box;
  VScrollBar* spin;
  double lo, hi;
  int arrow, chars;
  bool decimal;
  int panel;  // the "Extras" panel it stands on, -1 for none
};

std::vector<Boxed> EveryBoxedProperty(frmProps& f) {
  std::vector<Boxed> v;
  for (const auto& r : qz::dialogs::StarFields())
    v.push_back({std::string("txtStars(") + std::to_string(r.index) + ") " + r.Name(), &f.txtStars(r.index),
                 &f.spnStars(r.index), r.Low(), r.High(), r.arrow, r.chars, false,
                 r.index < 10 ? -1 : r.index / 10 - 1});
  for (const auto& r : qz::dialogs::HueFields())
    v.push_back({std::string("txtColorProps(") + std::to_string(r.index) + ") " + r.Name(), &f.txtColorProps(r.index),
                 f.spnHue.Exists(r.index) ? &f.spnHue(r.index) : nullptr, r.Low(), r.High(), r.arrow, r.chars,
                 r.Decimal(), -1});
  for (const auto& r : qz::dialogs::DisplayFields()) {
    TextBox* box = r.control == qz::WorkingCopy::TxtBlendMult   ? &f.txtBlendMult
                   : r.control == qz::WorkingCopy::TxtFilterRGB ? &f.txtFilterRGB(r.index)
                                                                : &f.txtDesktopBlend(r.index);
    v.push_back({r.Name(), box, nullptr, r.Low(), r.High(), r.arrow, r.chars, false, -1});
  }
  return v;
}

// Every boxed property: the typed value -> the value after leaving, Up and
// Down at both ends of the range, pasted garbage, and texts beyond a Long
// and a Double (as a template or the registry may bring them).
TEST_F(PropsFieldsTest, EveryBoxedPropertyTypedSteppedPastedAndLeft) {
  Open(true);
  const std::vector<Boxed> boxes = EveryBoxedProperty(*f);
  ASSERT_EQ(boxes.size(), 29u + 9u + 6u);
  for (const Boxed& b : boxes) {
    SCOPED_TRACE(b.name);
    TextBox& box = *b.box;
    if (b.panel >= 0) Pick(f->cboExtras, b.panel);  // only the chosen panel takes input
    FocusOn(box);
    Leave();
    // What leaving turns 0 into (an empty box, a text without a number).
    const std::string zero = Num(std::clamp(0.0, b.lo, b.hi));
    // Typed: the empty box becomes 0 held to the range; as many nines as
    // fit become the maximum when they lie above it; a letter is refused.
    Type(box, "\b");
    // An empty box reads as 0, which a spin bar that can take it writes back.
    EXPECT_EQ(box.Text(), b.spin && b.lo <= 0 ? "0" : "");
    Leave();
    EXPECT_EQ(box.Text(), zero);
    Type(box, std::string(b.chars, '9'));
    EXPECT_EQ(box.Text(), std::string(b.chars, '9'));  // the limit: no more digits than that
    Type(box, std::string(b.chars + 1, '9'));
    EXPECT_EQ(box.Text(), std::string(b.chars, '9'));
    Leave();
    EXPECT_EQ(box.Text(), Num(std::min(std::pow(10.0, b.chars) - 1, b.hi)));
    Type(box, "1x");
    EXPECT_EQ(box.Text(), "1");
    Leave();
    EXPECT_EQ(box.Text(), Num(std::max(1.0, b.lo)));
    // Up and Down at both ends: the end holds; one step in from it.
    box.SetText(Num(b.hi));
    Key(box, VK_UP);
    EXPECT_EQ(box.Text(), Num(b.hi));
    Key(box, VK_DOWN);
    EXPECT_EQ(box.Text(), Num(b.hi - b.arrow));
    box.SetText(Num(b.lo));
    Key(box, VK_DOWN);
    EXPECT_EQ(box.Text(), Num(b.lo));
    Key(box, VK_UP);
    EXPECT_EQ(box.Text(), Num(b.lo + b.arrow));
    if (b.spin) {
      EXPECT_EQ(b.spin->Value(), static_cast<int>(b.lo + b.arrow));  // the spin bar follows
    }
    // Pasted garbage reaches the box past the key filter; leaving reads its
    // leading number (or none) and clamps it.
    Paste(box, "-7x");
    // A spin bar that can take -7 writes it back.
    EXPECT_EQ(box.Text(), b.spin && b.lo <= -7 ? "-7" : std::string("-7x").substr(0, b.chars));
    Leave();
    EXPECT_EQ(box.Text(), Num(std::max(-7.0, b.lo)));
    Paste(box, "x5");
    Leave();
    EXPECT_EQ(box.Text(), zero);
    // Beyond a Long, beyond a Double, and below both.
    for (const char* big : {"99999999999999999999", "4294967296", "1e999", "9e99999"}) {
      SetAndLeave(box, big);
      EXPECT_EQ(box.Text(), Num(b.hi)) << big;
    }
    SetAndLeave(box, "-" + std::string(400, '9'));
    EXPECT_EQ(box.Text(), Num(b.lo));
  }
}

// A box emptied with Backspace and typed again: the digits follow the 0 its
// spin bar writes back (33, not 330 clamped to the maximum on leaving).
TEST_F(PropsFieldsTest, DigitsTypedIntoAnEmptiedBoxFollowTheWrittenBackZero) {
  Open(true);
  for (const Boxed& b : EveryBoxedProperty(*f)) {
    SCOPED_TRACE(b.name);
    TextBox& box = *b.box;
    if (b.panel >= 0) Pick(f->cboExtras, b.panel);
    Type(box, "\b33");
    EXPECT_EQ(box.Text(), "33");
    EXPECT_EQ(box.SelStart(), 2);
    Leave();
    EXPECT_EQ(box.Text(), Num(std::clamp(33.0, b.lo, b.hi)));
  }
}

// The cases users meet, field by field.
TEST_F(PropsFieldsTest, FieldCases) {
  Open(true);
  enum Act { kTypeLeave, kUp, kDown, kSetLeave, kSpinUp };
  struct Case {
    TextBox* box;
    const char* start;
    Act act;
    const char* text;   // typed, for kTypeLeave
    const char* after;  // the box's text afterwards
  } cases[] = {
      {&f->txtStars(0), "995", kUp, "", "999"},          {&f->txtStars(0), "15", kDown, "", "10"},
      {&f->txtStars(0), "10", kDown, "", "10"},          {&f->txtStars(0), "3", kUp, "", "13"},
      {&f->txtStars(0), "", kTypeLeave, "3", "10"},       {&f->txtStars(43), "5", kDown, "", "0"},
      {&f->txtStars(20), "100", kSpinUp, "", "100"},      {&f->txtStars(1), "9990", kSpinUp, "", "9999"},
      {&f->txtStars(4), "30", kSpinUp, "", "35"},         {&f->txtColorProps(3), "997", kUp, "", "999"},
      {&f->txtColorProps(3), "-996", kDown, "", "-999"},  {&f->txtColorProps(3), "-999", kDown, "", "-999"},
      {&f->txtColorProps(2), "995", kUp, "", "999"},      {&f->txtColorProps(2), "5", kDown, "", "0"},
      {&f->txtColorProps(13), "", kTypeLeave, "2.5", "2.5"}, {&f->txtColorProps(13), "", kTypeLeave, "0.5", "1"},
      {&f->txtColorProps(13), "", kTypeLeave, "2.5.1", "2.51"}, {&f->txtColorProps(13), "", kTypeLeave, "1234567", "99999"},
      {&f->txtColorProps(12), "", kTypeLeave, "1.5", "15"}, {&f->txtColorProps(12), "", kTypeLeave, "0", "1"},
      {&f->txtColorProps(10), "", kTypeLeave, "400", "360"}, {&f->txtColorProps(11), "200", kUp, "", "200"},
      {&f->txtColorProps(3), "", kTypeLeave, "-5", "5"},  {&f->txtDesktopBlend(0), "99", kUp, "", "99"},
      {&f->txtDesktopBlend(1), "99", kUp, "", "100"},     {&f->txtFilterRGB(1), "300", kDown, "", "299"},
      {&f->txtFilterRGB(1), "", kTypeLeave, "300", "255"}, {&f->txtBlendMult, "", kTypeLeave, "\b", "0"},
      {&f->txtBlendMult, "0", kDown, "", "0"},            {&f->txtBlendMult, "100", kUp, "", "100"},
      {&f->txtBlendMult, "", kSetLeave, "", "0"},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    c.box->SetText(c.start);
    switch (c.act) {
      case kTypeLeave:
        Type(*c.box, c.text);
        Leave();
        break;
      case kUp: Key(*c.box, VK_UP); break;
      case kDown: Key(*c.box, VK_DOWN); break;
      case kSetLeave: SetAndLeave(*c.box, c.start); break;
      case kSpinUp: {
        const int index = c.box->Index();
        SpinLine(f->spnStars(index), SB_LINEUP);
        break;
      }
    }
    EXPECT_EQ(c.box->Text(), c.after);
  }
  // A number beyond the spin bar's range while typing leaves it at the last
  // one it could take; leaving the box brings both into the range.
  Type(f->txtStars(4), "999");
  EXPECT_EQ(f->spnStars(4).Value(), 99);
  Key(f->txtStars(4), VK_DOWN);
  EXPECT_EQ(f->txtStars(4).Text(), "998");
  Leave();
  EXPECT_EQ(f->txtStars(4).Text(), "360");
  EXPECT_EQ(f->spnStars(4).Value(), 360);
  // Typing goes on at the caret though every digit comes back through the
  // spin bar.
  Type(f->txtStars(1), "4207");
  EXPECT_EQ(f->txtStars(1).Text(), "4207");
  EXPECT_EQ(f->spnStars(1).Value(), 4207);
}

// A filter preset writes its mask into the three boxes; a typed component
// keeps the preset chosen.
TEST_F(PropsFieldsTest, FilterPresetsWriteTheirMasks) {
  Open();
  struct Case {
    int preset;
    const char *r, *g, *b;
  } cases[] = {{1, "255", "0", "0"}, {0, "0", "0", "0"}, {14, "31", "15", "7"}, {8, "255", "255", "255"}};
  for (const Case& c : cases) {
    Pick(f->cboFilterEffect, c.preset);
    EXPECT_EQ(f->txtFilterRGB(0).Text(), c.r) << c.preset;
    EXPECT_EQ(f->txtFilterRGB(1).Text(), c.g) << c.preset;
    EXPECT_EQ(f->txtFilterRGB(2).Text(), c.b) << c.preset;
  }
  Type(f->txtFilterRGB(0), "128");
  Leave();
  EXPECT_EQ(f->cboFilterEffect.ListIndex(), 8);
  EXPECT_EQ(f->txtFilterRGB(0).Text(), "128");
}

// ---- themes -------------------------------------------------------------------------

// Every theme loads exactly its preset's fields into the controls; "< NONE >"
// changes nothing.
TEST_F(PropsFieldsTest, PickingAThemeLoadsExactlyItsPresetFields) {
  Open();
  for (int theme = 1; theme <= qz::kThemePresetCount; ++theme) {
    SCOPED_TRACE(theme);
    // Cycle ranges that a theme without cycling must leave alone.
    for (int s = 0; s < qz::kCycleSlotCount; ++s) qz::PropCycleFra[s] = 77;
    Pick(f->cboTheme, theme);
    const std::string preset = qz::GetThemePreset(theme);
    auto field = [&](int k) { return qz::GetListField(preset, k); };
    for (const auto& r : qz::dialogs::StarFields())
      EXPECT_EQ(f->txtStars(r.index).Text(), field(r.PresetField())) << r.Name();
    for (const auto& r : qz::dialogs::HueFields())
      EXPECT_EQ(f->txtColorProps(r.index).Text(), field(r.PresetField())) << r.Name();
    EXPECT_EQ(f->txtBlendMult.Text(), field(15));
    EXPECT_EQ(f->cboEmitPattern.ListIndex(), std::stoi(field(10)));
    EXPECT_EQ(f->cboColorScheme.ListIndex(), std::stoi(field(11)));
    EXPECT_EQ(f->cboOrbStarDist.ListIndex(), std::stoi(field(12)));
    const int cycling = std::stoi(field(70));
    EXPECT_EQ(f->chkCycleProps.Value(), cycling);
    for (int s = 0; s < qz::kCycleSlotCount; ++s) {
      if (cycling) {
        EXPECT_FLOAT_EQ(qz::PropCycleMin[s], std::stof(field(71 + 3 * s))) << s;
        EXPECT_FLOAT_EQ(qz::PropCycleMax[s], std::stof(field(72 + 3 * s))) << s;
        EXPECT_EQ(qz::PropCycleFra[s], std::stoi(field(73 + 3 * s))) << s;
      } else {
        EXPECT_EQ(qz::PropCycleFra[s], 77) << s;
      }
    }
    if (cycling) {
      EXPECT_EQ(f->cboCycleProp.ListIndex(), 0);
      EXPECT_EQ(f->txtCycleProps(2).Text(), field(73));
    }
    // The cycling panel follows "Use Property Cycling".
    EXPECT_EQ(Usable(f->cboCycleProp), cycling == 1);
    EXPECT_EQ(Usable(f->txtCycleProps(0)), cycling == 1);
    // The spin bars moved with their boxes.
    EXPECT_EQ(f->spnStars(0).Value(), std::stoi(field(0)));
    EXPECT_EQ(f->spnHue(3).Value(), std::stoi(field(63)));
  }
  // "< NONE >" keeps the last theme's values.
  const std::string orbs = f->txtStars(0).Text(), cone = f->txtColorProps(0).Text();
  Pick(f->cboTheme, 0);
  EXPECT_EQ(f->txtStars(0).Text(), orbs);
  EXPECT_EQ(f->txtColorProps(0).Text(), cone);
  EXPECT_EQ(f->cboTheme.Text(), "< NONE >");
}

// "Cycle Themes" greys every single-theme editor; unchecking restores them,
// the cycling controls only with "Use Property Cycling" checked.
TEST_F(PropsFieldsTest, CyclingThemesGreysTheSingleThemeControls) {
  Open();
  ASSERT_EQ(f->chkCycleThemes.Value(), vbChecked);  // the factory setting
  auto editors = [&] {
    std::vector<std::pair<std::string, Control*>> v = {
        {"cboTheme", &f->cboTheme}, {"cboExtras", &f->cboExtras}, {"cboEmitPattern", &f->cboEmitPattern},
        {"cboColorScheme", &f->cboColorScheme}, {"cboOrbStarDist", &f->cboOrbStarDist},
        {"chkCycleProps", &f->chkCycleProps}, {"lblTheme", &f->lblTheme}, {"lblHueWedgeLegend", &f->lblHueWedgeLegend}};
    for (const auto& r : qz::dialogs::StarFields()) {
      v.push_back({"txtStars" + std::to_string(r.index), &f->txtStars(r.index)});
      v.push_back({"spnStars" + std::to_string(r.index), &f->spnStars(r.index)});
      v.push_back({"lblStars" + std::to_string(r.index), &f->lblStars(r.index)});
    }
    for (int i : {9, 15, 80, 99}) v.push_back({"lblStars" + std::to_string(i), &f->lblStars(i)});
    for (const auto& r : qz::dialogs::HueFields()) v.push_back({"txtColorProps", &f->txtColorProps(r.index)});
    for (int i = 0; i < 4; ++i) v.push_back({"spnHue", &f->spnHue(i)});
    return v;
  };
  std::vector<std::pair<std::string, Control*>> cyclers = {
      {"cboCycleProp", &f->cboCycleProp}, {"txtCycleProps0", &f->txtCycleProps(0)},
      {"txtCycleProps2", &f->txtCycleProps(2)}, {"cmdCyclePropsSynch", &f->cmdCyclePropsSynch}};
  std::vector<std::pair<std::string, Control*>> untouched = {
      {"txtBlendMult", &f->txtBlendMult}, {"txtFilterRGB0", &f->txtFilterRGB(0)}, {"cmdHueProps1", &f->cmdHueProps(1)},
      {"cmdDispPreview", &f->cmdDispPreview}, {"cmdAccept", &f->cmdAccept}, {"chkCycleThemes", &f->chkCycleThemes}};
  auto expect = [](const std::vector<std::pair<std::string, Control*>>& list, bool usable, const char* when) {
    for (const auto& [name, c] : list) EXPECT_EQ(Usable(*c), usable) << name << " " << when;
  };
  expect(editors(), false, "opened cycling");
  Click(f->chkCycleThemes);
  expect(editors(), true, "cycling off");
  expect(cyclers, false, "cycling off, properties not cycled");
  Click(f->chkCycleProps);
  expect(cyclers, true, "properties cycled");
  Click(f->chkCycleThemes);
  expect(editors(), false, "cycling on");
  expect(cyclers, false, "cycling on, properties cycled");
  expect(untouched, true, "cycling on");
  Click(f->chkCycleThemes);
  expect(editors(), true, "cycling off again");
  expect(cyclers, true, "cycling off again, properties cycled");
}

// ---- the cycling panel ---------------------------------------------------------------------

// The panel edits the cycle arrays directly: a slot's range in the captions
// and the box lengths, a left box clamped into its slot, the synch.
TEST_F(PropsFieldsTest, CyclingPanelEditsTheArrays) {
  Open(true);
  Pick(f->cboExtras, 4);
  Click(f->chkCycleProps);
  ASSERT_TRUE(Usable(f->cboCycleProp));
  Pick(f->cboCycleProp, 6);  // "Halo Hue Offset"
  EXPECT_EQ(f->lblCycleProps(0).Caption(), "Cycle Low Value (0 - 360):");
  EXPECT_EQ(f->lblCycleProps(1).Caption(), "Cycle High Value (0 - 360):");
  EXPECT_EQ(f->txtCycleProps(0).MaxLength(), 3);
  EXPECT_EQ(f->txtCycleProps(1).MaxLength(), 3);
  Pick(f->cboCycleProp, 4);  // "Halo Percentage", 0 - 100
  struct Case {
    int box;
    const char* typed;
    const char* after;
  } cases[] = {{0, "250", "100"}, {0, "\b", "0"}, {1, "80", "80"}, {0, "90", "90"},  // low above high is kept
               {2, "0", "1"},     {2, "\b", "1"}, {2, "999999", "99999"}};
  for (const Case& c : cases) {
    Type(f->txtCycleProps(c.box), c.typed);
    Leave();
    EXPECT_EQ(f->txtCycleProps(c.box).Text(), c.after) << c.box << " " << c.typed;
  }
  EXPECT_FLOAT_EQ(qz::PropCycleMin[4], 90);
  EXPECT_FLOAT_EQ(qz::PropCycleMax[4], 80);
  EXPECT_EQ(qz::PropCycleFra[4], 99999);
  // The synch: every slot a constant at its field's value, 6000 frames, slot
  // 0 shown afresh; a value beyond a slot's range is kept until its box is left.
  Pick(f->cboExtras, 0);
  f->txtStars(4).SetText("200");
  Pick(f->cboExtras, 4);
  Click(f->cmdCyclePropsSynch);
  EXPECT_EQ(f->cboCycleProp.ListIndex(), 0);
  EXPECT_EQ(f->txtCycleProps(0).Text(), f->txtStars(3).Text());
  for (int s = 0; s < qz::kCycleSlotCount; ++s) {
    EXPECT_EQ(qz::PropCycleFra[s], 6000) << s;
    EXPECT_EQ(qz::PropCycleMin[s], qz::PropCycleMax[s]) << s;
  }
  EXPECT_FLOAT_EQ(qz::PropCycleMin[1], 200);
  Pick(f->cboCycleProp, 1);
  EXPECT_EQ(f->txtCycleProps(0).Text(), "200");
  FocusOn(f->txtCycleProps(0));
  Leave();
  EXPECT_EQ(f->txtCycleProps(0).Text(), "100");
  EXPECT_FLOAT_EQ(qz::PropCycleMin[1], 100);
  EXPECT_EQ(f->chkCycleProps.Value(), vbChecked);
}

// ---- hue panels ---------------------------------------------------------------------------

// The hue picture as the screen shows it.
std::vector<int32_t> HuePicture(frmProps& f) {
  const int px = 15;
  const int x = static_cast<int>(f.imgHueWheel.Left()) / px, y = static_cast<int>(f.imgHueWheel.Top()) / px;
  const int w = static_cast<int>(f.imgHueWheel.Width()) / px, h = static_cast<int>(f.imgHueWheel.Height()) / px;
  RedrawWindow(f.fraColorProps.hWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  const std::vector<int32_t> all = ReadWindow(f.fraColorProps.hWnd(), x + w, y + h);
  std::vector<int32_t> v;
  for (int r = y; r < y + h; ++r)
    for (int c = x; c < x + w; ++c) v.push_back(all[static_cast<size_t>(r) * (x + w) + c]);
  return v;
}

// The share of pixels two pictures of one size differ in.
double Differ(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return a.empty() ? 0 : static_cast<double>(n) / a.size();
}

TEST_F(PropsFieldsTest, HuePanelsSwitchAndRedraw) {
  Open(true);
  // At load: "Hue Cone" chosen, the markers hidden.
  EXPECT_TRUE(f->cmdHueProps(0).Font().bold);
  EXPECT_FALSE(f->cmdHueProps(1).Font().bold);
  EXPECT_TRUE(IsWindowVisible(f->fraHueProps(0).hWnd()));
  EXPECT_FALSE(IsWindowVisible(f->fraHueProps(1).hWnd()));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(f->linWedge(i).Visible()) << i;
  EXPECT_NE(SaveWindowShot(f->hWnd(), "props_fields_hue_cone.bmp"), "");

  // The cone picture is redrawn as a cone value changes (through the spin
  // bar's mirror) and when a cone box is left.
  const std::vector<int32_t> full = HuePicture(*f);
  size_t black = 0;
  for (int32_t p : full) black += p == 0;
  EXPECT_LT(black, full.size() / 2);  // a disk is drawn
  Type(f->txtColorProps(0), "0");  // typed: the spin bar takes it and redraws
  EXPECT_EQ(f->spnHue(0).Value(), 0);
  const std::vector<int32_t> dim = HuePicture(*f);
  EXPECT_GT(Differ(full, dim), 0.2);
  Leave();
  SpinLine(f->spnHue(0), SB_LINEUP);
  EXPECT_EQ(f->txtColorProps(0).Text(), "1");
  EXPECT_GT(Differ(dim, HuePicture(*f)), 0.05);
  Type(f->txtColorProps(0), "100");
  Leave();
  EXPECT_LT(Differ(full, HuePicture(*f)), 0.01);
  Type(f->txtColorProps(2), "0");  // the bias, redrawn when the box is left
  Leave();
  const std::vector<int32_t> bias0 = HuePicture(*f);
  EXPECT_GT(Differ(full, bias0), 0.05);
  Type(f->txtColorProps(2), "900");
  Leave();
  EXPECT_GT(Differ(bias0, HuePicture(*f)), 0.05);
  Type(f->txtColorProps(2), "200");
  Leave();

  Click(f->cmdHueProps(1));
  EXPECT_FALSE(f->cmdHueProps(0).Font().bold);
  EXPECT_TRUE(f->cmdHueProps(1).Font().bold);
  EXPECT_FALSE(IsWindowVisible(f->fraHueProps(0).hWnd()));
  EXPECT_TRUE(IsWindowVisible(f->fraHueProps(1).hWnd()));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(f->linWedge(i).Visible()) << i;
  // The blocker lies over the chosen button's lower edge.
  EXPECT_FLOAT_EQ(f->picButtonBlock.Left(), f->cmdHueProps(1).Left() + 15);
  EXPECT_FLOAT_EQ(f->picButtonBlock.Top(), f->cmdHueProps(1).Top() + f->cmdHueProps(1).Height() - 30);
  EXPECT_FLOAT_EQ(f->picButtonBlock.Width(), f->cmdHueProps(1).Width() - 45);

  // The marker lines' outer ends for a few wedge settings: the black median
  // at the start angle, blue at the minimum wedge's edges, red at the
  // maximum's (angles counter-clockwise from three o'clock).
  const float cx = f->imgHueWheel.Left() + f->imgHueWheel.Width() / 2;
  const float cy = f->imgHueWheel.Top() + f->imgHueWheel.Height() / 2;
  const float r = 0.475f * f->imgHueWheel.Width();
  struct Wedge {
    const char *start, *min, *max;
    double angle[5];  // degrees of lines 0..4
  } wedges[] = {
      {"90", "100", "180", {90, 40, 140, 0, 180}},
      {"0", "60", "360", {0, 330, 30, 180, 180}},
      {"235", "100", "150", {235, 185, 285, 160, 310}},
  };
  for (const Wedge& w : wedges) {
    SCOPED_TRACE(w.start);
    SetAndLeave(f->txtColorProps(14), w.start);
    SetAndLeave(f->txtColorProps(10), w.min);
    SetAndLeave(f->txtColorProps(11), w.max);
    for (int i = 0; i < 5; ++i) {
      const double a = w.angle[i] * 3.14159265358979 / 180;
      EXPECT_NEAR(f->linWedge(i).X2(), cx + r * std::cos(a), 8) << i;
      EXPECT_NEAR(f->linWedge(i).Y2(), cy - r * std::sin(a), 8) << i;
    }
  }
  // A period box changes no picture: the lines stay where they are.
  const float x2 = f->linWedge(1).X2();
  SetAndLeave(f->txtColorProps(12), "0");
  EXPECT_EQ(f->txtColorProps(12).Text(), "1");
  EXPECT_EQ(f->linWedge(1).X2(), x2);
  // Boxes 10 to 14 ignore the arrow keys.
  Key(f->txtColorProps(10), VK_UP);
  EXPECT_EQ(f->txtColorProps(10).Text(), "100");
  SetAndLeave(f->txtColorProps(14), "90");
  SetAndLeave(f->txtColorProps(10), "100");
  SetAndLeave(f->txtColorProps(11), "180");
  SetAndLeave(f->txtColorProps(12), "7200");
  EXPECT_NE(SaveWindowShot(f->hWnd(), "props_fields_hue_dynamics.bmp"), "");

  Click(f->cmdHueProps(0));
  EXPECT_TRUE(f->cmdHueProps(0).Font().bold);
  EXPECT_TRUE(IsWindowVisible(f->fraHueProps(0).hWnd()));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(f->linWedge(i).Visible()) << i;
}

// ---- the preview --------------------------------------------------------------------------

// The share of picPreview's pixels that are not black.
double LitShare(frmProps& f) {
  RECT rc;
  GetClientRect(f.picPreview.hWnd(), &rc);
  const std::vector<int32_t> px = ReadWindow(f.picPreview.hWnd(), rc.right, rc.bottom);
  size_t lit = 0;
  for (int32_t p : px) lit += p != 0;
  return px.empty() ? 0 : static_cast<double>(lit) / px.size();
}

// The captions of the menu bar (File, Edit, Help) as the screen shows them:
// per menu, its pixels in the menu text colour and in grey.
struct MenuInk {
  int text = 0, grey = 0;
};
std::vector<MenuInk> MenuBarInk(frmProps& f) {
  Pump();  // the bar's pending redraw
  auto rgb = [](COLORREF c) { return static_cast<int32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); };
  // Disabled captions are drawn in the grey-text colour, or (Wine) mid-grey.
  const int32_t text = rgb(GetSysColor(COLOR_MENUTEXT)), grey = rgb(GetSysColor(COLOR_GRAYTEXT)), mid = 0x808080;
  std::vector<MenuInk> ink;
  for (int item = 1; item <= GetMenuItemCount(GetMenu(f.hWnd())); ++item) {
    MENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    EXPECT_TRUE(GetMenuBarInfo(f.hWnd(), OBJID_MENU, item, &bar)) << item;
    MenuInk one;
    for (int32_t p : ReadScreen(bar.rcBar)) {
      one.text += p == text;
      one.grey += p == grey || p == mid;
    }
    ink.push_back(one);
  }
  return ink;
}

class PreviewTest : public PropsFieldsTest {
 protected:
  void OpenForPreview(const char* screenCapture) {
    Open(true);  // a single theme: the editors enabled
    if (screenCapture) WriteQorvValue("Zavad", "Advanced", "Adv_ScreenCapt", screenCapture);
    ASSERT_EQ(f->chkCycleProps.Value(), vbUnchecked);
    Pick(f->cboExtras, 1);
  }
  bool Running() { return f->cmdDispPreview.Caption() == "Stop Preview"; }
  // Everything a locked dialog must have disabled, and what it must not.
  void ExpectLocked() {
    HMENU bar = GetMenu(f->hWnd());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(GetMenuState(bar, i, MF_BYPOSITION) & MF_GRAYED) << "menu " << i;
    // ... and drawn grey.
    const std::vector<MenuInk> ink = MenuBarInk(*f);
    ASSERT_EQ(ink.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ink[i].text, 0) << "menu " << i;
      EXPECT_GT(ink[i].grey, 20) << "menu " << i;
    }
    EXPECT_FALSE(Usable(f->cmdAccept));
    EXPECT_FALSE(Usable(f->cmdDismiss));
    EXPECT_FALSE(Usable(f->cboTheme));
    EXPECT_FALSE(Usable(f->chkCycleThemes));
    EXPECT_FALSE(Usable(f->cmdHueProps(1)));
    for (Control* c : f->Controls()) {
      const auto t = c->Type();
      if (t == ControlType::TextBox || t == ControlType::ComboBox || t == ControlType::VScrollBar ||
          t == ControlType::CheckBox) {
        EXPECT_FALSE(Usable(*c)) << c->TypeName() << " " << c->Index() << " " << c->Left();
      }
      if (t == ControlType::Frame) {
        EXPECT_TRUE(Usable(*c)) << "frame " << c->Index();
      }
    }
    EXPECT_TRUE(Usable(f->cmdDispPreview));
    EXPECT_FALSE(IsWindowVisible(f->cmdVideo.hWnd()));
  }
  // The enable rules after a stop: single theme, no property cycling, the
  // chosen "Extras" panel only.
  void ExpectUnlocked() {
    EXPECT_FALSE(Running());
    EXPECT_EQ(WindowText(f->cmdDispPreview.hWnd()), "Preview");
    HMENU bar = GetMenu(f->hWnd());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(GetMenuState(bar, i, MF_BYPOSITION) & MF_GRAYED) << "menu " << i;
    const std::vector<MenuInk> ink = MenuBarInk(*f);
    ASSERT_EQ(ink.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GT(ink[i].text, 20) << "menu " << i;
      EXPECT_EQ(ink[i].grey, 0) << "menu " << i;
    }
    EXPECT_TRUE(Usable(f->cmdAccept));
    EXPECT_TRUE(Usable(f->cmdDismiss));
    EXPECT_TRUE(Usable(f->txtStars(0)));
    EXPECT_TRUE(Usable(f->txtColorProps(0)));
    EXPECT_TRUE(Usable(f->txtBlendMult));
    EXPECT_FALSE(Usable(f->cboCycleProp));
    EXPECT_FALSE(Usable(f->txtCycleProps(0)));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f->fraExtras(i).Enabled(), i == 1) << i;
    EXPECT_TRUE(IsWindowVisible(f->cmdVideo.hWnd()));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(IsWindowVisible(f->cmdCaptureImage(i).hWnd())) << i;
    EXPECT_TRUE(f->cmdDismiss.Cancel());
    EXPECT_FALSE(f->cmdDispPreview.Cancel());
  }

 public:
  // Starts the preview; returns when it has ended (the script stops it).
  void Play(PumpScript& script) {
    (void)script;
    Click(f->cmdDispPreview);
  }
};

TEST_F(PreviewTest, PlaysLockedAndStopsByItsButton) {
  OpenForPreview("1");
  const DWORD t0 = GetTickCount();
  double lit = 0;
  DWORD litAt = 0;
  bool sawRun = false;
  PumpScript script(100);
  // Lit frames soon after the start (the time is printed, not judged: a
  // busy test machine is no measure of speed).
  DWORD firstPumpAt = 0;  // the loop pumps first after its first frame
  for (int i = 0; i < 50; ++i)
    script.Then([&] {
      if (!firstPumpAt) firstPumpAt = GetTickCount() - t0;
      if (litAt) return;
      lit = LitShare(*f);
      if (lit > 0.005) litAt = GetTickCount() - t0;
    });
  script.Then([&] {
    sawRun = Running() && qz::ActiveDidorRun() != nullptr;
    ExpectLocked();
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(IsWindowVisible(f->cmdCaptureImage(i).hWnd())) << i;
      EXPECT_TRUE(Usable(f->cmdCaptureImage(i))) << i;
    }
    EXPECT_EQ(WindowText(f->cmdCaptureImage(0).hWnd()), "Set Clipboard");
    EXPECT_TRUE(f->cmdDispPreview.Cancel());
    // Not redrawn first: a redraw would wipe the last frame off the box.
    EXPECT_NE(SaveWindowShot(f->hWnd(), "props_fields_preview.bmp", false), "");
  });
  script.Then([&] { Click(f->cmdDispPreview); });
  Play(script);
  EXPECT_TRUE(sawRun);
  EXPECT_GT(litAt, 0u) << "lit share " << lit;
  std::printf("first frame's pump %lu ms, first lit frame seen %lu ms after the click (lit share %.3f)\n",
              static_cast<unsigned long>(firstPumpAt), static_cast<unsigned long>(litAt), lit);
  EXPECT_EQ(qz::ActiveDidorRun(), nullptr);
  EXPECT_EQ(qz::G_bCancel, qz::vb::kTrue);
  ExpectUnlocked();
  EXPECT_TRUE(f->Loaded());
}

TEST_F(PreviewTest, EscStopsItAndTheNextEscCloses) {
  OpenForPreview(nullptr);
  bool locked = false;
  PumpScript script(100);
  script.Then([] {});
  script.Then([&] {
    locked = Running();
    // No capture buttons unless the advanced option is exactly "1".
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(IsWindowVisible(f->cmdCaptureImage(i).hWnd())) << i;
    ExpectLocked();
    PostKey(f->cmdDispPreview.hWnd(), VK_ESCAPE);
  });
  Play(script);
  EXPECT_TRUE(locked);
  EXPECT_TRUE(f->Loaded());
  ExpectUnlocked();
  // Idle, Esc is Cancel: the dialog closes without storing.
  Type(f->txtStars(0), "420");
  PostKey(f->txtStars(0).hWnd(), VK_ESCAPE);
  EXPECT_FALSE(f->Loaded());
  std::string v;
  ReadQorvValue("Zavad", "Zavad", "OrbTotal", v);
  EXPECT_NE(v, "420");
}

// With "Cycle Themes" checked the stop greys the single-theme editors
// again, though the unlock enabled every control.
TEST_F(PreviewTest, AStopKeepsTheEditorsGreyWhileThemesCycle) {
  Open();
  ASSERT_EQ(f->chkCycleThemes.Value(), vbChecked);
  ASSERT_FALSE(Usable(f->txtStars(0)));
  PumpScript script(100);
  script.Then([&] { Click(f->cmdDispPreview); });
  Play(script);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(Usable(f->txtStars(0)));
  EXPECT_FALSE(Usable(f->cboTheme));
  EXPECT_FALSE(Usable(f->txtColorProps(0)));
  EXPECT_FALSE(Usable(f->cboCycleProp));
  EXPECT_TRUE(Usable(f->chkCycleThemes));
  EXPECT_TRUE(Usable(f->txtBlendMult));
  EXPECT_TRUE(Usable(f->cmdAccept));
}

TEST_F(PreviewTest, CaptureButtonsOnlyForExactlyOne) {
  for (const char* value : {"0", "true", "01", ""}) {
    SCOPED_TRACE(value);
    OpenForPreview(value);
    bool shown = true;
    PumpScript script(100);
    script.Then([&] {
      shown = false;
      for (int i = 0; i < 3; ++i) shown = shown || IsWindowVisible(f->cmdCaptureImage(i).hWnd());
      Click(f->cmdDispPreview);
    });
    Play(script);
    EXPECT_FALSE(shown);
    f->Unload();
  }
}

// The capture buttons pressed while the preview plays, each on the frame it
// last drew: "Set Clipboard" puts it on the clipboard; "Save File" also
// writes it into the next file of the bitmap ring; "Set Desktop" does that
// and makes the file the desktop wallpaper.
TEST_F(PreviewTest, CaptureButtonsCaptureTheLastFrame) {
  const std::string ring = BinDir() + "props_capture_ring";
  auto clean = [&] {
    for (int n = 1; n <= 3; ++n) DeleteFileA((ring + "\\QORV_Zavad_ScreenCapture_" + std::to_string(n) + ".bmp").c_str());
    RemoveDirectoryA(ring.c_str());
  };
  clean();
  ASSERT_TRUE(CreateDirectoryA(ring.c_str(), nullptr));
  qz::video::SetProgramFolderForTests(ring);
  const std::string before = "C:\\before.bmp";
  ASSERT_TRUE(qz::WriteRegString("Control Panel\\Desktop", "Wallpaper", before));
  auto wallpaper = [] {
    return qz::ReadRegistryValue(qz::RootKey::CurrentUser, "Control Panel\\Desktop", "Wallpaper");
  };
  struct Press {
    int index;
    const char* file;   // the ring file it writes, "" none
    const char* stored; // Adv_ImageBufferIndex afterwards, "" none stored
    bool wallpaper;
  } presses[] = {
      {0, "", "", false},
      {2, "QORV_Zavad_ScreenCapture_1.bmp", "1", false},
      {1, "QORV_Zavad_ScreenCapture_2.bmp", "2", true},
  };
  OpenForPreview("1");
  int pressed = 0;
  PumpScript script(100);
  for (int i = 0; i < 20; ++i) script.Then([] {});  // frames drawn meanwhile
  for (const Press& p : presses)
    script.Then([&, p] {
      SCOPED_TRACE(p.index);
      ASSERT_TRUE(Running());
      std::vector<uint32_t> frame;
      ASSERT_TRUE(qz::video::CaptureFramePixels(frame));
      const int32_t w = qz::FrameWidth, h = qz::FrameHeight;
      ASSERT_GT(std::count_if(frame.begin(), frame.end(), [](uint32_t px) { return px != 0; }), 0);
      const std::vector<int32_t> expected(frame.begin(), frame.end());
      ASSERT_TRUE(OpenClipboard(nullptr));
      EmptyClipboard();
      CloseClipboard();
      Click(f->cmdCaptureImage(p.index));
      ++pressed;
      // Every button puts the frame on the clipboard.
      const BitmapFile clip = ClipboardBitmap();
      EXPECT_EQ(clip.width, w);
      EXPECT_EQ(clip.height, h);
      EXPECT_EQ(clip.pixels, expected);
      std::string stored;
      EXPECT_EQ(ReadQorvValue("Zavad", "Advanced", "Adv_ImageBufferIndex", stored), *p.stored != 0);
      EXPECT_EQ(stored, p.stored);
      EXPECT_EQ(wallpaper(), p.wallpaper ? ring + "\\" + p.file : before);
      if (*p.file == 0) {
        EXPECT_FALSE(PathExists(ring + "\\QORV_Zavad_ScreenCapture_1.bmp"));
        return;
      }
      const BitmapFile saved = ReadBitmapFile(ring + "\\" + p.file);
      ASSERT_TRUE(saved.ok);
      if (!p.wallpaper || LOBYTE(LOWORD(GetVersion())) < 6) {
        EXPECT_EQ(saved.width, w);
        EXPECT_EQ(saved.height, h);
        EXPECT_EQ(saved.pixels, expected);
        return;
      }
      // Since Windows Vista the wallpaper file is the frame stretched over
      // the screen: the middle of each stretched pixel is that pixel.
      ASSERT_EQ(saved.width, qz::ScreenWidthPx);
      ASSERT_EQ(saved.height, qz::ScreenHeightPx);
      for (int32_t y = 0; y < h; y += 7)
        for (int32_t x = 0; x < w; x += 7) {
          const int64_t sx = (2 * x + 1) * static_cast<int64_t>(saved.width) / (2 * w);
          const int64_t sy = (2 * y + 1) * static_cast<int64_t>(saved.height) / (2 * h);
          ASSERT_EQ(saved.pixels[static_cast<size_t>(sy * saved.width + sx)], expected[static_cast<size_t>(y) * w + x])
              << x << "," << y;
        }
    });
  script.Then([&] { Click(f->cmdDispPreview); });
  Play(script);
  qz::video::SetProgramFolderForTests("");
  EXPECT_EQ(pressed, 3);
  ExpectUnlocked();
  clean();
}

// Closing the dialog while the preview plays, by the close box or by code:
// the loop ends before the controls go (no frame reaches the destroyed
// box), the dialog closes and its placement is stored, nothing else.
TEST_F(PreviewTest, ClosingWhileItPlaysEndsThePreviewCleanly) {
  struct Way {
    const char* name;
    std::function<void(frmProps&)> close;
  } ways[] = {
      {"close box", [](frmProps& form) { SendMessageA(form.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"unloaded by code", [](frmProps& form) { form.Unload(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    OpenForPreview("1");
    Type(f->txtStars(0), "420");
    f->Move(600, 450);
    Pump();
    std::unique_ptr<WatchingTarget> watch;
    int framesBeforeClose = 0;
    PumpScript script(100);
    script.Then([&] {
      ASSERT_NE(qz::RenderTargetBox, nullptr);
      watch = std::make_unique<WatchingTarget>(*qz::RenderTargetBox, f->picPreview.hWnd());
      qz::RenderTargetBox = watch.get();
    });
    script.Then([] {});
    script.Then([&] {
      framesBeforeClose = watch->frames;
      way.close(*f);
    });
    Play(script);
    EXPECT_FALSE(f->Loaded());
    EXPECT_EQ(qz::ActiveDidorRun(), nullptr);
    ASSERT_TRUE(watch);
    EXPECT_GT(framesBeforeClose, 0);
    EXPECT_EQ(watch->framesIntoDeadBox, 0);
    EXPECT_EQ(watch->frames, framesBeforeClose);
    char want[32];
    snprintf(want, sizeof want, "%05d%05d", 600, 450);
    std::string placement;
    ASSERT_TRUE(ReadQorvValue("Zavad", "General\\Main", "WindowSize", placement));
    EXPECT_EQ(placement.substr(0, 10), want);
    // Nothing else was stored: closing is no Accept.
    std::string v;
    ReadQorvValue("Zavad", "Zavad", "OrbTotal", v);
    EXPECT_NE(v, "420");
    watch.reset();
    EXPECT_EQ(qz::RenderTargetBox, nullptr);
    f.reset();
    ResetQorvRegistry();
  }
}

// ---- a preview started again while the last one returns ------------------------

// Stop and Preview pressed together, fifty times, each time as soon as the
// new preview plays: each preview plays after the last one has returned
// from its loop, at the same place on the stack, never inside it; then Stop
// and Cancel pressed together close the dialog.
TEST_F(PreviewTest, QuickStopsAndStartsNeverNestPreviews) {
  OpenForPreview(nullptr);
  const HWND button = f->cmdDispPreview.hWnd();
  const HWND cancel = f->cmdDismiss.hWnd();
  int cycles = 0, deepest = 0;
  std::set<const qz::DidorRunState*> places;
  bool closing = false;
  ScopedFrameWatch watch;
  Watch().onFrame = [&](int frame) {
    deepest = std::max(deepest, qz::DidorRunsOnStack());
    places.insert(qz::ActiveDidorRun());
    // Only a playing preview has the stop flag clear.
    if (closing || qz::G_bCancel) return;
    if (cycles == 50 || deepest > 1 || frame > 20000) {
      closing = true;
      PostClick(button);
      PostClick(cancel);
      return;
    }
    ++cycles;
    PostClick(button);
    PostClick(button);
  };
  Click(f->cmdDispPreview);
  EXPECT_EQ(cycles, 50);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(places.size(), 1u) << "a preview played deeper on the stack than the first";
  EXPECT_FALSE(f->Loaded());
  EXPECT_EQ(qz::ActiveDidorRun(), nullptr);
  EXPECT_EQ(qz::AnimationLoopsRunning(), 0);
}

// Stop and Preview pressed in one frame's pump, then what the user does
// before the stopped loop has returned: the new start locks the dialog at
// once and plays once that loop has returned; a stop, Esc or the close box
// before then leaves nothing to play.
TEST_F(PreviewTest, AStartWhileTheLastPreviewReturnsWaitsForIt) {
  struct Case {
    const char* name;
    std::function<void(frmProps&)> then;
    bool plays;
    bool loaded;
  } cases[] = {
      {"nothing more", [](frmProps&) {}, true, true},
      {"Stop", [](frmProps& form) { Click(form.cmdDispPreview); }, false, true},
      {"Esc", [](frmProps& form) { PostKey(form.cmdDispPreview.hWnd(), VK_ESCAPE); }, false, true},
      {"close box", [](frmProps& form) { SendMessageA(form.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenForPreview(nullptr);
    bool clicked = false, waitedInTheOldRun = false;
    int framesAfter = 0, deepest = 0;
    std::string captionWaiting;
    ScopedFrameWatch watch;
    Watch().onFrame = [&](int frame) {
      deepest = std::max(deepest, qz::DidorRunsOnStack());
      if (clicked) {
        // The new preview plays a few frames and is stopped (a preview
        // nobody stops ends anyway, so a failing test cannot hang).
        if (++framesAfter == 5) Click(f->cmdDispPreview);
        if (framesAfter > 100) qz::G_bCancel = qz::vb::kTrue;
        return;
      }
      if (frame < 3) return;
      clicked = true;
      const qz::DidorRunState* old = qz::ActiveDidorRun();
      Click(f->cmdDispPreview);
      Click(f->cmdDispPreview);
      captionWaiting = WindowText(f->cmdDispPreview.hWnd());
      ExpectLocked();
      waitedInTheOldRun = qz::ActiveDidorRun() == old && qz::DidorRunsOnStack() == 1 && qz::G_bCancel != 0;
      if (c.plays) {
        EXPECT_NE(SaveWindowShot(f->hWnd(), "props_fields_preview_waiting.bmp", false), "");
      }
      c.then(*f);
    };
    Click(f->cmdDispPreview);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(captionWaiting, "Stop Preview");
    EXPECT_TRUE(waitedInTheOldRun);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(framesAfter > 0, c.plays) << framesAfter << " frames after the start";
    EXPECT_EQ(qz::ActiveDidorRun(), nullptr);
    EXPECT_EQ(f->Loaded(), c.loaded);
    if (c.loaded) {
      ExpectUnlocked();
      f->Unload();
    }
  }
}

// ---- a window opened while the last preview returns ----------------------------

// Stop and a button or menu item that opens a window with an animation of
// its own, pressed in one frame's pump. A theme cycle recorded in the video
// dialog ends with the stop flag clear, and its close box leaves it so.
class WindowAfterPreviewTest : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    folder = BinDir() + "props_video_recordings";
    RemoveFolder();
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    SetMsgBoxHandler([this](const MsgBoxCall& c) {
      messages.push_back(c.prompt);
      return vbOK;
    });
    SetBeepHandler([] {});
  }
  void TearDown() override {
    SetMsgBoxHandler(nullptr);
    SetBeepHandler(nullptr);
    PreviewTest::TearDown();
    RemoveFolder();
  }
  // The dialog open for the preview, and the video dialog set to record a
  // theme cycle of one short template, 64 x 48 (written after the dialog's
  // first run has stored its defaults).
  void OpenWithThemeCycle() {
    OpenForPreview(nullptr);
    for (const auto& [name, value] : std::vector<std::pair<const char*, std::string>>{
             {"AgreeEULA", "1"}, {"DefaultDirectory", folder}, {"VideoFilename", folder + "\\clip.avi"},
             {"FrameRate", "12"}, {"ImageWidth", "64"}, {"ImageHeight", "48"}, {"BlackFramesBegin", "1"},
             {"BlackFramesEnd", "1"}, {"CycleThemes", "1"}})
      ASSERT_TRUE(WriteQorvValue("Zavad", "Video", name, value));
    for (const auto& [name, value] : std::vector<std::pair<const char*, std::string>>{
             {"Adv_ThemeFlags", "0"}, {"Adv_TimeDelay", "1"}, {"Adv_EffectFPC", "1"}, {"Adv_TempFileCount", "1"},
             {"Adv_TempDirectory", folder}, {"Adv_TempFile0000", "short.lig"}})
      ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", name, value));
    WriteFileBytes(folder + "\\short.lig",
                   "\r\n[Zavad]\r\nOrbTotal=15\r\nOrbStars=100\r\nControlVector=1\r\nControlOrbs=1\r\n"
                   "ControlFrames=2\r\n");
  }
  void RemoveFolder() {
    for (const std::string& name : Recordings()) DeleteFileA((folder + "\\" + name).c_str());
    DeleteFileA((folder + "\\short.lig").c_str());
    RemoveDirectoryA(folder.c_str());
  }
  // The video files in the folder.
  std::vector<std::string> Recordings() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((folder + "\\*.avi").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return names;
    do names.push_back(d.cFileName);
    while (FindNextFileA(h, &d));
    FindClose(h);
    return names;
  }
  // Once the windows have gone: nothing plays, nothing was said, the dialog
  // is unlocked, and Cancel closes it.
  void ExpectIdleAndCancelCloses() {
    EXPECT_EQ(qz::ActiveDidorRun(), nullptr);
    EXPECT_EQ(qz::AnimationLoopsRunning(), 0);
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(f->Loaded());
    ExpectUnlocked();
    Click(f->cmdDismiss);
    EXPECT_FALSE(f->Loaded());
  }
  // The window (the video dialog, else the advanced dialog) and Preview
  // pressed in one instant; then the window closed.
  void PreviewAskedForAsAWindowOpens(bool video);
  void PostAbout() {
    HMENU help = GetSubMenu(GetMenu(f->hWnd()), 2);
    PostMessageA(f->hWnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(help, 9), 0), 0);
  }

  std::string folder;
  std::vector<std::string> messages;
};

// "Create Video Files..." and Help > About: the window opens once the
// stopped preview has returned from its loop, so only the window's own
// frame loop is ever on the stack. After the video dialog's theme cycle
// and its close box (the stop flag clear) no frame loop runs on; the
// dialog is unlocked and Cancel closes it.
TEST_F(WindowAfterPreviewTest, AWindowOpenedWhileTheLastPreviewReturnsOpensAfterIt) {
  struct Case {
    const char* name;
    bool video;  // else the About box
  } cases[] = {{"Create Video Files...", true}, {"Help > About", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWithThemeCycle();
    bool clicked = false, opened = false, closing = false, flagClearAtClose = false;
    int deepest = 0, runsAtOpen = -1, framesAfterClose = 0, recordings = 0;
    HWND window = nullptr;
    ScopedFrameWatch watch;
    Watch().onFrame = [&](int frame) {
      deepest = std::max(deepest, qz::DidorRunsOnStack());
      if (closing && !IsWindow(window)) {
        // A loop playing on after the window has gone is stopped, so that
        // a failing test ends.
        if (++framesAfterClose > 30) qz::G_bCancel = qz::vb::kTrue;
        return;
      }
      if (clicked || frame < 3) return;
      clicked = true;
      PostClick(f->cmdDispPreview.hWnd());
      if (c.video) {
        PostClick(f->cmdVideo.hWnd());
      } else {
        PostAbout();
      }
    };
    UiScript script({[&] {
      if (c.video) {
        auto* video = dynamic_cast<qz::video::frmVideo*>(ActiveForm());
        if (!video || !video->Visible()) return UiScript::kAgain;
        opened = true;
        runsAtOpen = qz::DidorRunsOnStack();
        window = video->hWnd();
        {
          CompressionDialogAnswer compression(IDOK);
          video->cmdDispPreview.PressByKey();
          recordings = compression.Answered();
        }
        // Over the dialog, unlocked behind it, once the recording is done.
        EXPECT_NE(SaveWindowShot(f->hWnd(), "props_fields_video_after_preview.bmp"), "");
      } else {
        auto* about = dynamic_cast<qz::info::frmAbout*>(ActiveForm());
        if (!about || about->AnimationLoops() == 0 || qz::DidorRunsOnStack() == 0) return UiScript::kAgain;
        opened = true;
        runsAtOpen = qz::DidorRunsOnStack() - 1;  // the box's own
        window = about->hWnd();
      }
      flagClearAtClose = qz::G_bCancel == 0;
      closing = true;
      PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    }});
    Click(f->cmdDispPreview);
    Pump();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(opened);
    EXPECT_EQ(runsAtOpen, 0) << "the window opened inside the preview's loop";
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(framesAfterClose, 0) << "a frame loop played on after the window had gone";
    EXPECT_FALSE(IsWindow(window));
    if (c.video) {
      EXPECT_EQ(recordings, 1);
      EXPECT_TRUE(flagClearAtClose);
      EXPECT_EQ(Recordings().size(), 1u);
    }
    ExpectIdleAndCancelCloses();
  }
}

// With no preview run, "Create Video Files..." opens the video dialog at
// once, modally over the dialog, and its recording plays alone.
TEST_F(WindowAfterPreviewTest, WithNoPreviewTheVideoDialogOpensAtOnce) {
  OpenWithThemeCycle();
  bool opened = false, dialogDisabled = false;
  int runsAtOpen = -1, deepest = 0, recordings = 0;
  ScopedFrameWatch watch;
  Watch().onFrame = [&](int) { deepest = std::max(deepest, qz::DidorRunsOnStack()); };
  UiScript script({[&] {
    auto* video = dynamic_cast<qz::video::frmVideo*>(ActiveForm());
    if (!video || !video->Visible()) return UiScript::kAgain;
    opened = true;
    runsAtOpen = qz::DidorRunsOnStack();
    dialogDisabled = !IsWindowEnabled(f->hWnd());
    {
      CompressionDialogAnswer compression(IDOK);
      video->cmdDispPreview.PressByKey();
      recordings = compression.Answered();
    }
    PostClick(video->cmdClose.hWnd());
    return 0;
  }});
  Click(f->cmdVideo);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(opened);
  EXPECT_EQ(runsAtOpen, 0);
  EXPECT_TRUE(dialogDisabled);
  EXPECT_EQ(recordings, 1);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(Recordings().size(), 1u);
  EXPECT_EQ(qz::AnimationLoopsRunning(), 0);
  EXPECT_TRUE(messages.empty());
  ExpectUnlocked();
}

// Counts the form windows (top-level ones) this thread creates while it
// is armed.
class FormWindowsCreated {
 public:
  FormWindowsCreated() : hook_(SetWindowsHookExA(WH_CBT, &Proc, nullptr, GetCurrentThreadId())) { current_ = this; }
  ~FormWindowsCreated() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  FormWindowsCreated(const FormWindowsCreated&) = delete;
  FormWindowsCreated& operator=(const FormWindowsCreated&) = delete;
  bool armed = false;
  int count = 0;

 private:
  static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && current_ && current_->armed) {
      char cls[32] = {};
      GetClassNameA(reinterpret_cast<HWND>(wParam), cls, sizeof cls);
      const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
      if (std::string(cls) == "QzForm" && !(cs->style & WS_CHILD)) ++current_->count;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline FormWindowsCreated* current_ = nullptr;
  HHOOK hook_;
};

// Stop, "Create Video Files..." and Cancel pressed in one frame's pump: the
// dialog closes and no video dialog opens, then or after the preview has
// returned.
TEST_F(WindowAfterPreviewTest, NoWindowOpensOnceTheDialogIsClosed) {
  OpenWithThemeCycle();
  bool clicked = false;
  int opened = 0;
  FormWindowsCreated created;
  ScopedFrameWatch watch;
  Watch().onFrame = [&](int frame) {
    if (clicked || frame < 3) return;
    clicked = true;
    created.armed = true;
    PostClick(f->cmdDispPreview.hWnd());
    PostClick(f->cmdVideo.hWnd());
    PostClick(f->cmdDismiss.hWnd());
  };
  // A video dialog that opens all the same is counted and closed.
  UiScript script({[&] {
    auto* video = dynamic_cast<qz::video::frmVideo*>(ActiveForm());
    if (!video) return UiScript::kAgain;
    ++opened;
    PostMessageA(video->hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
  }});
  Click(f->cmdDispPreview);
  for (int i = 0; i < 10; ++i) Pump();
  EXPECT_TRUE(clicked);
  EXPECT_EQ(created.count, 0) << "a window opened";
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(f->Loaded());
  EXPECT_EQ(qz::ActiveDidorRun(), nullptr);
  EXPECT_EQ(qz::AnimationLoopsRunning(), 0);
}

// ---- a window asked for while the last one's recording returns ------------------

// The video dialog's close box and "Create Video Files..." pressed in one
// pump while it records: the second dialog opens once the first one's
// recording has returned from its loop, never inside it, and its own record
// button records (the compression dialog, "Stop Video Creation", the whole
// count in the file). Nothing of either dialog plays after they are gone.
TEST_F(WindowAfterPreviewTest, AVideoDialogAskedForWhileTheLastOneRecordsOpensAfterIt) {
  OpenWithThemeCycle();
  ASSERT_TRUE(WriteQorvValue("Zavad", "Video", "CycleThemes", "0"));
  ASSERT_TRUE(WriteQorvValue("Zavad", "Video", "FrameTimeQty", "0"));
  ASSERT_TRUE(WriteQorvValue("Zavad", "Video", "FrameTotal", "40"));
  qz::video::frmVideo* first = nullptr;
  qz::video::frmVideo* second = nullptr;
  HWND firstWindow = nullptr, secondWindow = nullptr;
  bool firstGoneAtOpen = false, stopCaption = false, closing = false;
  int runsAtSecondOpen = -1, deepest = 0, secondFrames = 0, framesAfterClose = 0, waits = 0;
  CompressionDialogAnswer compression(IDOK);
  ScopedFrameWatch watch;
  Watch().onFrame = [&](int) {
    deepest = std::max(deepest, qz::DidorRunsOnStack());
    if (closing && !IsWindow(secondWindow)) {
      // A loop playing on after both windows have gone is stopped, so that
      // a failing test ends.
      if (++framesAfterClose > 30) qz::G_bCancel = qz::vb::kTrue;
      return;
    }
    if (second && second->Recording()) {
      ++secondFrames;
      stopCaption = stopCaption || WindowText(second->cmdDispPreview.hWnd()) == "Stop Video Creation";
    }
  };
  UiScript script({[&] {
                     first = dynamic_cast<qz::video::frmVideo*>(ActiveForm());
                     if (!first || !first->Visible()) return UiScript::kAgain;
                     firstWindow = first->hWnd();
                     PostClick(first->cmdDispPreview.hWnd());
                     return 0;
                   },
                   [&] {
                     if (!first->Recording() || qz::VideoFrameIndex < 5) return UiScript::kAgain;
                     // The two clicks of one moment.
                     PostClick(first->cmdClose.hWnd());
                     PostClick(f->cmdVideo.hWnd());
                     first = nullptr;
                     return 0;
                   },
                   [&] {
                     auto* video = dynamic_cast<qz::video::frmVideo*>(ActiveForm());
                     if (!video || !video->Visible() || video->hWnd() == firstWindow) return UiScript::kAgain;
                     second = video;
                     secondWindow = video->hWnd();
                     runsAtSecondOpen = qz::DidorRunsOnStack();
                     firstGoneAtOpen = !IsWindow(firstWindow);
                     PostClick(second->cmdDispPreview.hWnd());
                     return 0;
                   },
                   [&] {
                     // The recording has played and ended (or never begins).
                     const bool over = secondFrames > 0 && !second->Recording();
                     if (!over && ++waits < 250) return UiScript::kAgain;
                     closing = true;
                     PostClick(second->cmdClose.hWnd());
                     second = nullptr;
                     return 0;
                   }});
  Click(f->cmdVideo);
  for (int i = 0; i < 5; ++i) Pump();
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(firstGoneAtOpen);
  EXPECT_EQ(runsAtSecondOpen, 0) << "the second dialog opened inside the first one's recording";
  EXPECT_EQ(compression.Answered(), 2);
  EXPECT_TRUE(stopCaption);
  EXPECT_GT(secondFrames, 0);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(framesAfterClose, 0) << "a recording played on after its dialog had gone";
  EXPECT_FALSE(IsWindow(secondWindow));
  // The second recording replaced the stopped one: its lead-in, all 40
  // frames and its lead-out.
  EXPECT_EQ(ReadAvi(folder + "\\clip.avi").frames.size(), 42u);
  ExpectIdleAndCancelCloses();
}

// "Create Video Files..." (or "Advanced...") and Preview pressed in one
// instant: the preview asked for while the window opens is not started
// behind it, so once the window has closed the dialog reads "Preview",
// unlocked, and its preview starts and stops as ever.
TEST_F(WindowAfterPreviewTest, APreviewAskedForAsAWindowOpensIsNotStartedBehindIt) {
  struct Case {
    const char* name;
    bool video;  // else the advanced dialog
  } cases[] = {{"Create Video Files...", true}, {"Advanced...", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewAskedForAsAWindowOpens(c.video);
  }
}

void WindowAfterPreviewTest::PreviewAskedForAsAWindowOpens(bool video) {
  OpenWithThemeCycle();
  std::string captionBehind;
  int previewFrames = 0;
  HWND window = nullptr;
  ScopedFrameWatch watch;
  Watch().onFrame = [&](int) {
    // A preview that plays on is stopped, so that a failing test ends.
    if (++previewFrames > 200) qz::G_bCancel = qz::vb::kTrue;
  };
  UiScript script({[&] {
                     Form* form = ActiveForm();
                     const bool wanted = video ? dynamic_cast<qz::video::frmVideo*>(form) != nullptr
                                               : dynamic_cast<qz::dialogs::frmAdvanced*>(form) != nullptr;
                     if (!wanted || !form->Visible()) return UiScript::kAgain;
                     window = form->hWnd();
                     return 300;
                   },
                   [&] {
                     captionBehind = WindowText(f->cmdDispPreview.hWnd());
                     PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                     return 0;
                   }});
  PostClick(video ? f->cmdVideo.hWnd() : f->cmdSetThemes.hWnd());
  PostClick(f->cmdDispPreview.hWnd());
  for (int i = 0; i < 100 && !(script.Done() && !IsWindow(window)); ++i) Pump();
  for (int i = 0; i < 5; ++i) Pump();
  EXPECT_TRUE(script.Done());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(captionBehind, "Preview");
  EXPECT_EQ(previewFrames, 0) << "a preview played behind the video dialog";
  EXPECT_EQ(qz::ActiveDidorRun(), nullptr);
  EXPECT_EQ(qz::AnimationLoopsRunning(), 0);
  ASSERT_TRUE(f->Loaded());
  ExpectUnlocked();
  // The preview still starts and stops.
  bool stopped = false;
  Watch().onFrame = [&](int frame) {
    if (stopped || frame < 3) return;
    stopped = true;
    PostClick(f->cmdDispPreview.hWnd());
  };
  Click(f->cmdDispPreview);
  Pump();
  EXPECT_TRUE(stopped);
  ExpectUnlocked();
  Click(f->cmdDismiss);
  EXPECT_FALSE(f->Loaded());
}

}  // namespace
