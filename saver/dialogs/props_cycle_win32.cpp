// The property-cycling panel of the settings dialog: it edits the twelve
// cycle ranges in the program-wide arrays directly, one slot at a time.
#include "base/vb.h"
#include "dialogs/field_helpers.h"
#include "dialogs/props_cycle.h"
#include "dialogs/props_dialog.h"
#include "dialogs/props_working_copy.h"
#include "forms/placement.h"
#include "settings/cycle_ranges.h"
#include "settings/helpers.h"

namespace qz::dialogs {

namespace {

enum : int { kLowBox = 0, kHighBox = 1, kFramesBox = 2 };

// The synch, then slot 0 shown afresh (also when it was shown already).
void cmdCyclePropsSynch_Click(frmProps& f) {
  SynchCycleProps(PropsWorkingCopy(f));
  f.cboCycleProp.SetListIndex(-1);
  f.cboCycleProp.SetListIndex(0);
}

}  // namespace

void EnableCycleControls(frmProps& f, bool enabled) {
  f.lblCycleProp.SetEnabled(enabled);
  f.cboCycleProp.SetEnabled(enabled);
  for (int i : {kLowBox, kHighBox, kFramesBox}) {
    f.lblCycleProps(i).SetEnabled(enabled);
    f.txtCycleProps(i).SetEnabled(enabled);
  }
  f.cmdCyclePropsSynch.SetEnabled(enabled);
}

void ShowCycleProperty(frmProps& f) {
  const int32_t slot = f.cboCycleProp.ListIndex();
  // No slot: the captions with empty brackets, the rest as it was.
  const std::string range = CycleRangeText(slot);
  f.lblCycleProps(kLowBox).SetCaption("Cycle Low Value (" + range + "):");
  f.lblCycleProps(kHighBox).SetCaption("Cycle High Value (" + range + "):");
  float lo, hi;
  int32_t digits;
  if (!CycleSlotRange(slot, lo, hi, digits)) return;
  f.txtCycleProps(kLowBox).SetMaxLength(digits);
  f.txtCycleProps(kHighBox).SetMaxLength(f.txtCycleProps(kLowBox).MaxLength());
  f.txtCycleProps(kLowBox).SetText(NumberToDotText(PropCycleMin[slot]));
  f.txtCycleProps(kHighBox).SetText(NumberToDotText(PropCycleMax[slot]));
  f.txtCycleProps(kFramesBox).SetText(std::to_string(PropCycleFra[slot]));
}

void StoreCyclePropsText(frmProps& f, int index, int32_t slot) {
  forms::TextBox& box = f.txtCycleProps(index);
  if (index == kFramesBox) {
    // Clamped whether or not a slot takes it.
    ClampTextBoxValue(box, kClampInteger2, kCycleFramesLow, kCycleFramesHigh);
    int32_t frames;
    if (slot >= 0 && slot < kCycleSlotCount && vb::CLng(vb::Val(box.Text()), frames)) PropCycleFra[slot] = frames;
    return;
  }
  if (index != kLowBox && index != kHighBox) return;
  float lo, hi;
  int32_t digits;
  if (!CycleSlotRange(slot, lo, hi, digits)) return;
  ClampTextBoxValue(box, kClampInteger, lo, hi);
  // No check relates the two: a low value above the high one is kept.
  const float value = static_cast<float>(vb::Val(box.Text()));
  if (index == kLowBox) PropCycleMin[slot] = value;
  else PropCycleMax[slot] = value;
}

void AddCyclePanelHandlers(frmProps& f) {
  f.chkCycleProps.On().Click = [&f](int) { EnableCycleControls(f, f.chkCycleProps.Value() == forms::vbChecked); };
  f.cboCycleProp.On().Click = [&f](int) { ShowCycleProperty(f); };
  f.cmdCyclePropsSynch.On().Click = [&f](int) { cmdCyclePropsSynch_Click(f); };
  forms::ControlEvents& box = f.txtCycleProps.On();
  box.GotFocus = [](int) { forms::SelectActiveTextBox(); };
  box.KeyPress = [](int, int16_t& keyAscii) { FilterDigitKey(keyAscii); };
  box.LostFocus = [&f](int index) { StoreCyclePropsText(f, index, f.cboCycleProp.ListIndex()); };
}

}  // namespace qz::dialogs
