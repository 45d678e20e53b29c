// The effect fields of the settings dialog: txtStars with their spin bars.
#include "dialogs/field_helpers.h"
#include "dialogs/props_dialog.h"
#include "dialogs/props_fields.h"
#include "forms/placement.h"

namespace qz::dialogs {

namespace {
constexpr int16_t kKeyUp = 38;
constexpr int16_t kKeyDown = 40;
}  // namespace

void AddStarFieldHandlers(frmProps& f) {
  forms::ControlEvents& box = f.txtStars.On();
  box.GotFocus = [](int) { forms::SelectActiveTextBox(); };
  box.KeyPress = [](int, int16_t& keyAscii) { FilterDigitKey(keyAscii); };
  // Up and Down step the number, bounded only on the side of the step; the
  // key is not swallowed.
  box.KeyDown = [&f](int index, int16_t& keyCode, int16_t) {
    const StarField* row = FindStarField(index);
    if (!row || (keyCode != kKeyUp && keyCode != kKeyDown)) return;
    forms::TextBox& t = f.txtStars(index);
    t.SetText(StepFieldText(t.Text(), row->arrow, static_cast<int32_t>(row->Low()), static_cast<int32_t>(row->High()),
                            keyCode == kKeyUp));
  };
  box.LostFocus = [&f](int index) {
    if (const StarField* row = FindStarField(index))
      ClampTextBoxValue(f.txtStars(index), kClampInteger, static_cast<float>(row->Low()),
                        static_cast<float>(row->High()));
  };
  // The box and its spin bar mirror each other; a number the spin bar cannot
  // take leaves it where it is. A box that already shows the spin bar's
  // number is left alone, so that typing keeps its caret.
  box.Change = [&f](int index) {
    int16_t v = 0;
    if (FindStarField(index) && SpinValueFromText(f.txtStars(index).Text(), v)) f.spnStars(index).SetValue(v);
  };
  f.spnStars.On().Change = [&f](int index) {
    if (!FindStarField(index)) return;
    const std::string text = std::to_string(f.spnStars(index).Value());
    if (f.txtStars(index).Text() != text) f.txtStars(index).SetText(text);
  };
}

}  // namespace qz::dialogs
