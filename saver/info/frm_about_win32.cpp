/*
 * Builds and runs the About box. The constructor lays out the buttons, the black picZAVI picture
 * box and front/shadow label pairs, and wires the events; Form_Load fills the pairs and places
 * each shadow under its front. The first activation paints the backdrop and starts the orb
 * animation, which loops until G_bCancel is set. The credits button runs the credits window on the
 * credits_ loop, then sets G_bCancel to end the running About loop and starts a fresh one that
 * repaints and animates again. ShowAboutCredits creates the box, hands it the credit lines and
 * shows it modally.
 */
#include "info/frm_about.h"

#include <memory>

#include "base/product.h"
#include "base/screen_metrics.h"
#include "base/vb.h"
#include "forms/app.h"
#include "forms/placement.h"
#include "info/about_texts.h"
#include "info/backdrop.h"
#include "info/build_settings.h"
#include "info/credits.h"
#include "info/frm_credits.h"
#include "info/info_windows.h"
#include "info/mail_links.h"
#include "info/shadow_labels.h"
#include "info/web_page.h"
#include "runtime/display_init.h"
#include "runtime/frame_loop.h"
#include "runtime/globals.h"
#include "runtime/render_surface.h"
#include "runtime/theme_cycler.h"

namespace qz::info {

using namespace qz::forms;

namespace {
// The pale cyan of the contact texts and the green of the links.
constexpr int32_t kContactFront = 0xFFFF00;
constexpr int32_t kLinkFront = 0xC0FF20;

// A pair of transparent labels at the front's place (pixels); the shadow
// first, so that the front lies over it.
void AddPair(Form& f, ControlArray<Label>& a, int front, float x, float y, float w, float h, const FontSpec* font,
             const std::string& text) {
  // The front index must be even and its shadow is the next odd index: front 2 adds index 3, then
  // 2. Two pairs in one array therefore need fronts at least 2 apart, as lblWeb's 0, 2, 4 and 6
  // are.
  for (int i : {front + 1, front}) {
    Label& l = f.Add(a, i, nullptr, x, y, w, h);
    l.BackStyle = 0;
    if (font) l.SetFont(*font);
    l.SetCaption(text);
  }
}

// The shadow copies the caption back from the front after it is set, so both labels of a pair
// always carry the same text.
void SetPairText(ControlArray<Label>& a, int front, const std::string& text) {
  a(front).SetCaption(text);
  a(front + 1).SetCaption(a(front).Caption());
}
}  // namespace

frmAbout::frmAbout() {
  BorderStyle = vbFixedDialog;
  ControlBox = false;
  ShowInTaskbar = false;
  SetScaleMode(vbPixels);
  DesignClientWidth = 612;
  DesignClientHeight = 263;
  SetFont(FontSpec{"MS Sans Serif", 8.25f, true});

  // The buttons in their tab order: OK, the credits, the recommendation.
  const FontSpec plain{"MS Sans Serif", 8.25f};
  // OK is both the default and the cancel button, so Enter and Esc close the box through Dismiss,
  // just as a click does.
  Add(cmdDismiss, nullptr, 552, 224, 44, 24);
  cmdDismiss.SetCaption("OK");
  cmdDismiss.SetFont(plain);
  cmdDismiss.SetDefault(true);
  cmdDismiss.SetCancel(true);
  Add(cmdCredits, nullptr, 304, 224, 26, 24);
  cmdCredits.SetCaption("\xA9");
  cmdCredits.SetFont(FontSpec{"MS Sans Serif", 12, true});
  Add(cmdTellFriend, nullptr, 444, 224, 101, 25);
  cmdTellFriend.SetCaption("&Email a Friend...");
  cmdTellFriend.SetFont(plain);

  // zaviTarget_ wraps this box as the render target the animation draws into; it measures in
  // pixels, starts black and takes no tab stop.
  Add(picZAVI, nullptr, 16, 16, 140, 136);
  picZAVI.SetScaleMode(vbPixels);
  picZAVI.SetBackColor(0);
  picZAVI.SetTabStop(false);

  // The label pairs (the texts but the family name's are set at load).
  const FontSpec product{"Arial", 24, true};
  const FontSpec family{"Arial", 14.25f, true};
  const FontSpec version{"MS Sans Serif", 9.75f, true};
  const FontSpec link{"Courier New", 9, true};
  // lblEmail holds two pairs (0/1 the "Email:" caption, 2/3 the address link). lblWeb holds four
  // (0/1 "Web:", 2/3 "FAQ:", 4/5 the home page link, 6/7 the FAQ link), matching the table in
  // Form_Load.
  AddPair(*this, lblProduct, 0, 164, 10, 300, 40, &product, "");
  AddPair(*this, lblQORV, 0, 165, 48, 440, 24, &family, FamilyDisplayName);
  AddPair(*this, lblVersion, 0, 167, 72, 440, 18, &version, "");
  AddPair(*this, lblContact, 0, 167, 92, 440, 16, nullptr, "");
  AddPair(*this, lblEmail, 0, 176, 110, 40, 16, nullptr, "");
  AddPair(*this, lblEmail, 2, 216, 108, 300, 16, &link, "");
  AddPair(*this, lblWeb, 0, 176, 126, 40, 16, nullptr, "");
  AddPair(*this, lblWeb, 4, 216, 124, 300, 16, &link, "");
  AddPair(*this, lblWeb, 2, 176, 142, 40, 16, nullptr, "");
  AddPair(*this, lblWeb, 6, 216, 140, 300, 16, &link, "");
  AddPair(*this, lblSmall, 0, 16, 160, 577, 64, nullptr, "");
  AddPair(*this, lblCopy, 0, 16, 217, 373, 36, &version, "");
  // The three links: their fronts underlined.
  lblEmail(2).SetFontUnderline(true);
  lblWeb(4).SetFontUnderline(true);
  lblWeb(6).SetFontUnderline(true);

  On.Load = [this] { Form_Load(); };
  On.Activate = [this] { Form_Activate(); };
  cmdDismiss.On().Click = [this](int) { Dismiss(); };
  cmdCredits.On().Click = [this](int) { ShowCredits(); };
  cmdTellFriend.On().Click = [](int) { OpenWebPage(0, RecommendMailLink()); };
  // A click on either label of the address pair (front 2 or shadow 3) opens the author mail link;
  // the caption pair 0/1 does nothing.
  lblEmail.On().Click = [](int index) {
    if (index == 2 || index == 3) OpenWebPage(0, AuthorMailLink());
  };
  lblWeb.On().Click = [this](int index) {
    // The web links pass this window's handle as the owner, while both mail links pass 0.
    const auto owner = reinterpret_cast<intptr_t>(hWnd());
    if (index == 4 || index == 5) OpenWebPage(owner, HomePageAddress);
    if (index == 6 || index == 7) OpenWebPage(owner, FaqPageAddress);
  };
  lblCopy.On().DblClick = [](int) {
    ApplyPerformanceLogAnswer(InputBox(kPerformanceLogPrompt, kPerformanceLogTitle, PerformanceLogDefault()));
  };
  lblSmall.On().DblClick = [](int) {
    ApplyFrameRateDisplayAnswer(
        InputBox(kFrameRateDisplayPrompt, kFrameRateDisplayTitle, FrameRateDisplayDefault()));
  };
}

void frmAbout::Form_Load() {
  CenterForm(*this);
  lblProduct(0).SetCaption(kProductName);
  lblProduct(1).SetCaption(kProductName);
  struct Pair {
    ControlArray<Label>* labels;
    int front;
    std::string text;
    int32_t frontColour, shadowColour;
  };
  // Each row gives the array, its front index, the text, and the front and shadow colours. Every
  // row is placed with the final argument 1, while the product title below alone gets 2.
  const Pair pairs[] = {
      {&lblVersion, 0, AboutVersionText(), kTitleFront, kTitleShadow},
      {&lblContact, 0, kAboutContactText, kContactFront, kSmallPrintShadow},
      {&lblEmail, 0, "Email: ", kContactFront, kSmallPrintShadow},
      {&lblEmail, 2, AuthorMailAddress, kLinkFront, kSmallPrintShadow},
      {&lblWeb, 0, "Web:   ", kContactFront, kSmallPrintShadow},
      {&lblWeb, 2, "FAQ:   ", kContactFront, kSmallPrintShadow},
      {&lblWeb, 4, HomePageAddress, kLinkFront, kSmallPrintShadow},
      {&lblWeb, 6, FaqPageAddress, kLinkFront, kSmallPrintShadow},
      {&lblSmall, 0, kAboutSmallPrint, kContactFront, kSmallPrintShadow},
  };
  for (const Pair& p : pairs) {
    SetPairText(*p.labels, p.front, p.text);
    PlaceShadowPair((*p.labels)(p.front), (*p.labels)(p.front + 1), p.frontColour, p.shadowColour, 1);
  }
  SetPairText(lblCopy, 0, CopyrightLine);
  PlaceShadowPair(lblCopy(0), lblCopy(1), kSmallPrintFront, kSmallPrintShadow, 1);
  PlaceShadowPair(lblQORV(0), lblQORV(1), kTitleFront, kTitleShadow, 1);
  PlaceShadowPair(lblProduct(0), lblProduct(1), kTitleFront, kTitleShadow, 2);
}

void frmAbout::Form_Activate() {
  // Activate can fire again whenever the box regains focus; only the first activation paints and
  // starts the animation.
  if (!FirstActivation()) return;
  // The animation loop runs only while G_bCancel is 0, so a value left set by another window would
  // end it at once.
  G_bCancel = 0;
  PaintAboutBackdrop();
  // Lets the freshly painted backdrop show before the animation loop takes over.
  DoEvents();
  animation_.Start([this] { RunAboutAnimation(); });
  // Once Start returns, a close requested while the loop ran is completed here.
  UnloadIfClosedMeanwhile();
}

void frmAbout::PaintAboutBackdrop() {
  // AutoRedraw keeps the backdrop as the form's persistent image, so it is redrawn after being
  // covered.
  SetAutoRedraw(true);
  PaintBackdrop(*this);
}

void frmAbout::RunAboutAnimation() {
  if (!MayAnimate()) return;
  const LoopScope loop(*this);
  InitRenderSurface(zaviTarget_, true, 1.0f);
  LoadPropsInitDX();
  // Each pass picks the next theme and runs one effect on it. The loop ends only when G_bCancel is
  // set, which ShowCredits does to end it.
  while (!G_bCancel) {
    SelectNextTheme();
    RunDidorEffect(false);
  }
}

void frmAbout::ShowCredits() {
  // A click while the last credits window is still returning from its loop
  // opens the next window once it has returned; that click's call ends here.
  credits_.Start([this] { PlayCredits(); });
  if (credits_.Running()) return;
  // The box may have been closed meanwhile (the session ending): no restart.
  if (!MayAnimate()) return;
  // The About loop this click came through ends first (its surface went to
  // the credits); the restart plays after it, not inside it.
  G_bCancel = vb::kTrue;
  // The restart clears G_bCancel again and repaints the backdrop. RunAboutAnimation then sets up
  // picZAVI's render surface anew, since PlayCredits pointed the surface at the credits field.
  animation_.Start([this] {
    if (!MayAnimate()) return;
    G_bCancel = 0;
    PaintAboutBackdrop();
    RunAboutAnimation();
  });
}

void frmAbout::PlayCredits() {
  if (!MayAnimate()) return;
  auto credits = std::make_unique<frmCredits>();
  credits->FormLet(kAboutCreditStars, kAboutCreditStarSpeed, kAboutCreditScroll, CreditLines);
  credits->Load();
  // The credits window is 1.05 times the About box's width and 1.25 times its own loaded height,
  // centred on the screen in twips. For example, a width of 9300 gives 9765, and a 19200-twip
  // screen puts its left edge at (19200 - 9765) / 2 = 4717.5.
  const float width = Width() * 1.05f, height = credits->Height() * 1.25f;
  credits->Move((ScreenWidthTwips - width) * 0.5f, (ScreenHeightTwips - height) * 0.5f, width, height);
  // The surface must point at the star field before Show: the modal Show blocks, and the credits
  // window's first activation starts drawing at once.
  InitRenderSurface(credits->FieldTarget(), true, 1.0f);
  credits->Show(vbModal);
  credits.reset();
}

void ShowAboutCredits() {
  auto about = std::make_unique<frmAbout>();
  about->FormLet(AboutCreditLines());
  about->Show(vbModal);
  // The box may already be unloaded when the modal Show returns; Unload is called only if it is
  // still loaded.
  if (about->Loaded()) about->Unload();
}

}  // namespace qz::info
