// The whole-number boxes of the settings dialog: the effect fields
// (txtStars with spnStars) and the boxes of the "Saver Resolution" frame
// (txtBlendMult, txtFilterRGB, txtDesktopBlend).
#include <functional>

#include "dialogs/field_helpers.h"
#include "dialogs/props_dialog.h"
#include "dialogs/props_fields.h"
#include "forms/placement.h"

namespace qz::dialogs {

namespace {

// A box's range and Up / Down step.
struct WholeBoxRule {
  float lo = 0, hi = 0;
  int32_t arrow = 0;
};

template <class Row>
bool RuleOf(const Row* row, WholeBoxRule& rule) {
  if (!row) return false;
  rule.lo = static_cast<float>(row->Low());
  rule.hi = static_cast<float>(row->High());
  rule.arrow = row->arrow;
  return true;
}

using BoxAt = std::function<forms::TextBox&(int index)>;
using RuleAt = std::function<bool(int index, WholeBoxRule& rule)>;

// What every whole-number box does: its whole text selected on focus, digits
// only, Up / Down stepping bounded on the side of the step (the key is not
// swallowed), and the integer clamp of its range on leaving. A box without
// a rule does nothing.
void AddWholeNumberBox(forms::ControlEvents& on, BoxAt box, RuleAt rule) {
  on.GotFocus = [](int) { forms::SelectActiveTextBox(); };
  on.KeyPress = [](int, int16_t& keyAscii) { FilterDigitKey(keyAscii); };
  on.KeyDown = [box, rule](int index, int16_t& keyCode, int16_t) {
    WholeBoxRule r;
    if ((keyCode != kKeyUp && keyCode != kKeyDown) || !rule(index, r)) return;
    forms::TextBox& t = box(index);
    t.SetText(StepFieldText(t.Text(), r.arrow, static_cast<int32_t>(r.lo), static_cast<int32_t>(r.hi),
                            keyCode == kKeyUp));
  };
  on.LostFocus = [box, rule](int index) {
    WholeBoxRule r;
    if (rule(index, r)) ClampTextBoxValue(box(index), kClampInteger, r.lo, r.hi);
  };
}

}  // namespace

void AddStarFieldHandlers(frmProps& f) {
  AddWholeNumberBox(
      f.txtStars.On(), [&f](int index) -> forms::TextBox& { return f.txtStars(index); },
      [](int index, WholeBoxRule& r) { return RuleOf(FindStarField(index), r); });
  // The box and its spin bar mirror each other; a number the spin bar cannot
  // take leaves it where it is. The round trip ends because neither takes
  // the value it already has as a change.
  f.txtStars.On().Change = [&f](int index) {
    int16_t v = 0;
    if (FindStarField(index) && SpinValueFromText(f.txtStars(index).Text(), v)) f.spnStars(index).SetValue(v);
  };
  f.spnStars.On().Change = [&f](int index) {
    if (FindStarField(index)) f.txtStars(index).SetText(std::to_string(f.spnStars(index).Value()));
  };
}

void AddDisplayFieldHandlers(frmProps& f) {
  AddWholeNumberBox(
      f.txtBlendMult.On(), [&f](int) -> forms::TextBox& { return f.txtBlendMult; },
      [](int, WholeBoxRule& r) { return RuleOf(FindDisplayField(WorkingCopy::TxtBlendMult, -1), r); });
  AddWholeNumberBox(
      f.txtFilterRGB.On(), [&f](int index) -> forms::TextBox& { return f.txtFilterRGB(index); },
      [](int index, WholeBoxRule& r) { return RuleOf(FindDisplayField(WorkingCopy::TxtFilterRGB, index), r); });
  AddWholeNumberBox(
      f.txtDesktopBlend.On(), [&f](int index) -> forms::TextBox& { return f.txtDesktopBlend(index); },
      [](int index, WholeBoxRule& r) { return RuleOf(FindDisplayField(WorkingCopy::TxtDesktopBlend, index), r); });
}

}  // namespace qz::dialogs
