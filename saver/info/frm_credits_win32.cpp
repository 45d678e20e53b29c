/*
 * Drives the credits window. The constructor stacks a full-window star field under a centred
 * panel, picFrame, whose child picCredits holds the credit text. FormLet stores the settings and
 * lines before loading, and Form_Load prints every composed line into picCredits. The first
 * activation runs the animation loop: each frame draws the stars into the shared glow buffer when
 * it matches the render surface, blends and presents, waits for the frame delay, and moves
 * picCredits up inside picFrame. Form_Resize keeps the field filling the window and the panel and
 * button centred.
 */
#include "info/frm_credits.h"

#include "base/screen_metrics.h"
#include "base/vb.h"
#include "info/build_settings.h"
#include "runtime/blend_present.h"
#include "runtime/display_init.h"
#include "runtime/effect_settings.h"
#include "runtime/frame_pacing.h"
#include "runtime/globals.h"
#include "runtime/hue_wheel.h"
#include "runtime/keldra_binding.h"
#include "settings/helpers.h"

namespace qz::info {

using namespace qz::forms;

namespace {
constexpr int32_t kFieldBack = 0x180000;  // a very dark blue

// The frame the library draws into is the one the render surface set up.
bool FrameReady() {
  // The product is taken in 64 bits so a large pitch times height cannot overflow before the
  // comparison. For example, pitch 1600 and height 1200 require GlowBuffer to hold at least
  // 1,920,000 elements.
  const int64_t pixels = static_cast<int64_t>(FramePitch) * FrameHeight;
  return FrameWidth > 0 && FramePitch >= FrameWidth && PlotMaxY <= FrameHeight &&
         static_cast<int64_t>(GlowBuffer.size()) >= pixels;
}
}  // namespace

frmCredits::frmCredits() {
  BorderStyle = vbFixedDialog;
  ControlBox = false;
  ShowInTaskbar = false;
  SetScaleMode(vbPixels);
  DesignClientWidth = 415;
  DesignClientHeight = 311;
  SetFont(FontSpec{"MS Sans Serif", 8.25f, true});

  for (PictureBox* box : {&picField, &picFrame, &picCredits}) {
    box->SetScaleMode(vbPixels);
    box->SetBackColor(kFieldBack);
    box->SetTabStop(false);
  }
  Add(picField, nullptr, 0, 0, 415, 311);
  picField.BorderStyle = 0;
  Add(picFrame, nullptr, 77, 45, 260, 221);
  picFrame.BorderStyle = 0;
  // picCredits lies inside picFrame, starting at top 211 in a 221-high frame, which is 10 pixels
  // above the frame's bottom; Form_Resize returns it to the same place.
  Add(picCredits, &picFrame, 0, 211, 260, 40);
  picCredits.BorderStyle = 0;
  Add(cmdDismiss, nullptr, 175, 282, 64, 23);
  cmdDismiss.SetCaption("OK");
  cmdDismiss.SetFont(FontSpec{"MS Sans Serif", 8.25f});
  cmdDismiss.SetDefault(true);
  cmdDismiss.SetCancel(true);

  On.Load = [this] { Form_Load(); };
  On.Activate = [this] { Form_Activate(); };
  On.Resize = [this] { Form_Resize(); };
  cmdDismiss.On().Click = [this](int) { Dismiss(); };
  // Shorter trails with the left button, longer with the right; not stored.
  picField.On().MouseDown = [](int, int16_t button, int16_t, float, float) {
    // The change lasts only for the current run, since RunCreditsAnimation sets BlendMul to 96
    // when it starts.
    EffectRun.BlendMul = TrailAfterPress(EffectRun.BlendMul, button);
  };
}

void frmCredits::FormLet(int32_t count, float speed, float scroll, const std::vector<std::string>& lines) {
  settings_ = {count, speed, scroll};
  CreditLines = lines;
}

void frmCredits::Form_Load() {
  // The field lies under the panel and the button.
  picField.ZOrder(1);
  ComposeCredits();
}

void frmCredits::ComposeCredits() {
  LayoutCreditsFrame();
  for (const CreditLine& line : ComposeCreditLines(CreditLines, TwipsPerPixelX)) PrintCreditLine(line.text, line.size);
}

void frmCredits::LayoutCreditsFrame() {
  // CreditY returns to 10 so the first printed line starts near the top of picCredits.
  CreditY = 10;
  picFrame.SetFontSize(10);
  const int16_t textWidth = vb::CIntOr(picFrame.TextWidth(std::string(CopyrightLine) + "      "), 0);
  picFrame.SetWidth(MaxInteger(260, textWidth));
  picFrame.SetLeft((ScaleWidth() - picFrame.Width()) * 0.5f);
  picCredits.SetWidth(picFrame.Width());
  // AutoRedraw keeps the printed lines in picCredits' persistent image while it scrolls.
  picCredits.SetAutoRedraw(true);
}

void frmCredits::PrintCreditLine(const std::string& line, int32_t size) {
  // An empty line is printed as a blank so it still takes up a row.
  const std::string text = line.empty() ? " " : line;
  picCredits.SetFontSize(static_cast<float>(size));
  // picCredits grows by 1.2 line heights at this size for every line, so its height keeps pace
  // with CreditY.
  picCredits.SetHeight(picCredits.Height() + picCredits.TextHeight("Spuds") * 1.2f);
  const float centred = (picCredits.ScaleWidth() - picCredits.TextWidth(text)) * 0.5f;
  const CreditLineStyle style = CreditStyleForSize(size);
  // The shadow sits one pixel right of and below the main text, and is printed first so the main
  // text lies over it. For example, with ScaleWidth 260 and a text width of 100, a centred line
  // has its main text at x 80 and its shadow at 81; other styles use x 5 and 6.
  const float shadowX = style.centred ? static_cast<float>(vb::Int(centred + 1.0)) : 6.0f;
  const float mainX = style.centred ? static_cast<float>(vb::Int(centred)) : 5.0f;
  const float y = static_cast<float>(vb::Int(CreditY));
  picCredits.CurrentX = shadowX;
  picCredits.CurrentY = y + 1;
  picCredits.SetForeColor(style.shadowColour);
  picCredits.Print(text);
  picCredits.CurrentX = mainX;
  picCredits.CurrentY = y;
  picCredits.SetForeColor(style.mainColour);
  picCredits.Print(text);
  CreditY += picCredits.TextHeight("ABC") * 1.2f;
  printed_.push_back({text, size});
}

void frmCredits::Form_Resize() {
  const float w = ScaleWidth(), h = ScaleHeight();
  // Sizes below 240 by 160 are ignored, which keeps the panel height h - 90 at 70 or more.
  if (w < 240 || h < 160) return;
  picField.Move(0, 0, w, h);
  picFrame.Move((w - picFrame.Width()) * 0.5f, 45, picFrame.Width(), h - 90);
  // This also puts the text back at its start, 10 pixels above the panel's bottom, so the scroll
  // begins again after a resize.
  picCredits.SetTop(picFrame.Height() - 10);
  // The button's bottom edge lies a quarter of its height above the window's bottom.
  cmdDismiss.Move((w - cmdDismiss.Width()) * 0.5f, h - cmdDismiss.Height() * 1.25f);
}

void frmCredits::Form_Activate() {
  if (!FirstActivation()) return;
  G_bCancel = 0;
  RunCreditsAnimation();
  UnloadIfClosedMeanwhile();
}

void frmCredits::RunCreditsAnimation() {
  if (!MayAnimate()) return;
  const LoopScope loop(*this);
  // The settings are clamped here rather than in FormLet, and the star count is read only after
  // clamping.
  settings_ = ClampCreditsSettings(settings_);
  const int32_t count = settings_.starCount;
  LoadPropsInitDX();
  EffectRun.BlendMul = 96;
  const int32_t halfW = HalfSize(picField.ScaleWidth());
  const int32_t halfH = HalfSize(picField.ScaleHeight());
  float angle = kCreditsAngleStart;
  // The accumulator and the angle are passed by address each frame, which carries them from one
  // frame to the next.
  float accumulator = CreditsAccumulatorStart();
  std::vector<float> stars;
  std::vector<int32_t> hues;
  InitCreditStars(count, accumulator, stars, hues);
  lib::CalcHueConeBrightness(HueWheelTable, HueConeTable, 1, 100, 0, 100, 90, 0.0f, 0.0f, 0.0f);
  while (true) {
    FrameStartTick = PacingTickCount();
    // On a frame that does not match the buffer, only the star drawing is skipped; the blend, the
    // wait and the scrolling go on, so the loop keeps its pace and can still end.
    if (FrameReady()) {
      lib::DisplayCreditsQuessa(halfW, halfH, FrameWidth, FramePitch, PlotMaxY, GlowBuffer.data(), HueConeTable,
                                count, stars.data(), hues.data(), settings_.starSpeed, &accumulator, &angle);
    }
    zDX8_BlendBlit_Surface(-1, -1);
    // WaitFrameDelay returning true is the loop's only exit.
    if (WaitFrameDelay()) break;
    picCredits.SetTop(NextCreditsScrollTop(picCredits.Top(), picCredits.Height(), picFrame.Height(),
                                           settings_.scrollSpeed));
  }
}

}  // namespace qz::info
