// The hue panels of the settings dialog: the two tab-like buttons over the
// colour frame, the nine hue boxes, the four spin bars of the cone values,
// and when the hue picture is redrawn.
#include "dialogs/field_helpers.h"
#include "dialogs/props_dialog.h"
#include "dialogs/props_fields.h"
#include "dialogs/props_pictures.h"
#include "forms/placement.h"

namespace qz::dialogs {

constexpr int kHueConeTab = 0;
constexpr int kHueDynamicsTab = 1;

void SelectHuePropsTab(frmProps& f, int index) {
  f.cmdHueProps(kHueConeTab).SetFontBold(index == kHueConeTab);
  f.cmdHueProps(kHueDynamicsTab).SetFontBold(index == kHueDynamicsTab);
  f.fraHueProps(kHueConeTab).SetVisible(index == kHueConeTab);
  f.fraHueProps(kHueDynamicsTab).SetVisible(index == kHueDynamicsTab);
  // The blocker covers the chosen button's lower edge, where it meets the
  // frame, so that the button looks like the frame's tab.
  const forms::CommandButton& tab = f.cmdHueProps(index);
  const float px = static_cast<float>(PropsTwipsPerPixelX());
  const float py = static_cast<float>(PropsTwipsPerPixelY());
  f.picButtonBlock.Move(tab.Left() + px, tab.Top() + tab.Height() - 2 * py, tab.Width() - 3 * px);
  for (int i : f.linWedge.Indexes()) f.linWedge(i).SetVisible(index == kHueDynamicsTab);
  if (index == kHueDynamicsTab) RefreshHuePanel(f);
}

void StepColorPropsKey(frmProps& f, int index, int16_t keyCode) {
  const HueField* row = FindHueField(index);
  if (!row || row->arrow == 0 || (keyCode != kKeyUp && keyCode != kKeyDown)) return;
  forms::TextBox& t = f.txtColorProps(index);
  t.SetText(StepFieldText(t.Text(), row->arrow, static_cast<int32_t>(row->Low()), static_cast<int32_t>(row->High()),
                          keyCode == kKeyUp));
}

void ValidateColorProps(frmProps& f, int index) {
  const HueField* row = FindHueField(index);
  if (!row) return;
  ClampTextBoxValue(f.txtColorProps(index), row->Decimal() ? kClampDecimal : kClampInteger,
                    static_cast<float>(row->Low()), static_cast<float>(row->High()));
  switch (row->redraw) {
    case HueRedraw::Cone: RedrawHueCone(f); break;
    case HueRedraw::Panel: RefreshHuePanel(f); break;
    case HueRedraw::None: break;
  }
}

void AddHuePanelHandlers(frmProps& f) {
  f.cmdHueProps.On().Click = [&f](int index) { SelectHuePropsTab(f, index); };

  forms::ControlEvents& box = f.txtColorProps.On();
  box.GotFocus = [](int) { forms::SelectActiveTextBox(); };
  box.KeyPress = [&f](int index, int16_t& keyAscii) {
    const HueField* row = FindHueField(index);
    if (row && row->Decimal()) FilterDecimalKey(f.txtColorProps(index), keyAscii);
    else FilterDigitKey(keyAscii);
  };
  box.KeyDown = [&f](int index, int16_t& keyCode, int16_t) { StepColorPropsKey(f, index, keyCode); };
  box.LostFocus = [&f](int index) { ValidateColorProps(f, index); };
  // Boxes 0..3 and their spin bars mirror each other; every new spin value
  // redraws the cone. The boxes without a spin bar only change their text.
  box.Change = [&f](int index) {
    int16_t v = 0;
    if (f.spnHue.Exists(index) && SpinValueFromText(f.txtColorProps(index).Text(), v)) f.spnHue(index).SetValue(v);
  };
  f.spnHue.On().Change = [&f](int index) {
    f.txtColorProps(index).SetText(std::to_string(f.spnHue(index).Value()));
    RedrawHueCone(f);
  };
}

}  // namespace qz::dialogs
