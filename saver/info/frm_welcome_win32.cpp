#include "info/frm_welcome.h"

#include "base/screen_metrics.h"
#include "forms/placement.h"
#include "info/backdrop.h"
#include "info/shadow_labels.h"
#include "info/welcome.h"
#include "info/welcome_text.h"

namespace qz::info {

using namespace qz::forms;

frmWelcome::frmWelcome() {
  BorderStyle = vbFixedDialog;
  ControlBox = false;
  ShowInTaskbar = false;
  SetScaleMode(vbPixels);
  DesignClientWidth = 498;
  DesignClientHeight = 453;

  // The shadows first, so that the fronts lie over them.
  const FontSpec title{"Arial", 18, true};
  const FontSpec text{"MS Sans Serif", 9.75f};
  for (int i : {1, 0}) {
    Label& t = Add(lblProduct, i, nullptr, 16, 12, 468, 38);
    t.SetFont(title);
    t.BackStyle = 0;
    Label& s = Add(lblSmall, i, nullptr, 16, 42, 468, 400);
    s.SetFont(text);
    s.BackStyle = 0;
    s.AutoSize = true;
  }
  Add(cmdDismiss, nullptr, 424, 400, 58, 24);
  cmdDismiss.SetFont(FontSpec{"MS Sans Serif", 8.25f});
  cmdDismiss.SetDefault(true);
  cmdDismiss.SetCancel(true);

  On.Load = [this] { Form_Load(); };
  On.Activate = [this] { Form_Activate(); };
  cmdDismiss.On().Click = [this](int) { Hide(); };
}

void frmWelcome::Form_Load() {
  CenterForm(*this);
  const std::string text = WelcomeText();
  lblSmall(0).SetCaption(text);
  lblSmall(1).SetCaption(text);
  cmdDismiss.SetCaption("OK");
  // The button's bottom edge on the text's bottom line.
  cmdDismiss.SetTop(lblSmall(0).Top() + lblSmall(0).Height() - cmdDismiss.Height());
  // The client area ends 0.4 button heights below the button; the frame
  // keeps its size and the top stays where centring put it.
  const float t = static_cast<float>(TwipsPerPixelY);
  SetHeight((cmdDismiss.Top() + 1.4f * cmdDismiss.Height()) * t + (Height() - ScaleHeight() * t));
  PlaceShadowPair(lblSmall(0), lblSmall(1), kSmallPrintFront, kSmallPrintShadow, 1);
  lblProduct(0).SetCaption(WelcomeTitle());
  lblProduct(1).SetCaption(WelcomeTitle());
  PlaceShadowPair(lblProduct(0), lblProduct(1), kTitleFront, kTitleShadow, 2);
}

void frmWelcome::Form_Activate() {
  if (activated_) return;
  activated_ = true;
  SetAutoRedraw(true);
  PaintBackdrop(*this);
}

void ShowWelcomeWindow() {
  frmWelcome welcome;
  welcome.Show(vbModal);
  welcome.Unload();
}

}  // namespace qz::info
