/*
 * Maps each WorkingCopy identifier onto a control of one frmProps, so the settings code reads and
 * writes the dialog through the SettingsWorkingCopy interface. Box, List and Check turn an
 * identifier into a text box, list or check box, or null when it names another kind of control or
 * its array has no such index. Text, SetText, Number and SetNumber go only through them, so an
 * unknown pair reads "" or -1 and a write to it does nothing.
 */
#include "dialogs/props_working_copy.h"

#include "base/screen_metrics.h"
#include "dialogs/props_display.h"
#include "dialogs/props_pictures.h"
#include "runtime/display_modes.h"

namespace qz::dialogs {

namespace {
// Null, not an indexing call, for an index the control array lacks.
template <class T>
T* Element(forms::ControlArray<T>& array, int index) {
  return array.Exists(index) ? &array(index) : nullptr;
}
}  // namespace

forms::TextBox* PropsWorkingCopy::Box(WorkingCopy control, int index) const {
  switch (control) {
    case WorkingCopy::TxtStars: return Element(form_.txtStars, index);
    case WorkingCopy::TxtColorProps: return Element(form_.txtColorProps, index);
    case WorkingCopy::TxtFilterRGB: return Element(form_.txtFilterRGB, index);
    case WorkingCopy::TxtDesktopBlend: return Element(form_.txtDesktopBlend, index);
    // A single box, not an array: the index is ignored.
    case WorkingCopy::TxtBlendMult: return &form_.txtBlendMult;
    default: return nullptr;
  }
}

forms::ListControl* PropsWorkingCopy::List(WorkingCopy control) const {
  switch (control) {
    case WorkingCopy::CboEmitPattern: return &form_.cboEmitPattern;
    case WorkingCopy::CboColorScheme: return &form_.cboColorScheme;
    case WorkingCopy::CboOrbStarDist: return &form_.cboOrbStarDist;
    case WorkingCopy::CboFilterEffect: return &form_.cboFilterEffect;
    case WorkingCopy::CboCycleProp: return &form_.cboCycleProp;
    case WorkingCopy::CboResolution: return &form_.cboResolution;
    default: return nullptr;
  }
}

forms::CheckBox* PropsWorkingCopy::Check(WorkingCopy control) const {
  switch (control) {
    case WorkingCopy::ChkCycleProps: return &form_.chkCycleProps;
    case WorkingCopy::ChkCycleThemes: return &form_.chkCycleThemes;
    default: return nullptr;
  }
}

std::string PropsWorkingCopy::Text(WorkingCopy control, int index) const {
  forms::TextBox* box = Box(control, index);
  return box ? box->Text() : "";
}

void PropsWorkingCopy::SetText(WorkingCopy control, int index, const std::string& text) {
  if (forms::TextBox* box = Box(control, index)) box->SetText(text);
}

// Lists are tried before check boxes; an identifier that is neither reads -1.
int32_t PropsWorkingCopy::Number(WorkingCopy control) const {
  if (forms::ListControl* list = List(control)) return list->ListIndex();
  if (forms::CheckBox* check = Check(control)) return check->Value();
  return -1;
}

// A value for a text-box identifier, or an unknown one, is dropped.
void PropsWorkingCopy::SetNumber(WorkingCopy control, int32_t value) {
  if (forms::ListControl* list = List(control)) list->SetListIndex(value);
  else if (forms::CheckBox* check = Check(control)) check->SetValue(value);
}

std::string PropsWorkingCopy::ResolutionText() const { return form_.cboResolution.Text(); }

void PropsWorkingCopy::SelectResolution(int32_t width, int32_t height) {
  forms::ComboBox& list = form_.cboResolution;
  // The row to select for width by height, from the display modes, the list's row count, its
  // current row and the screen size.
  const int32_t at = ResolutionToSelect(DisplayModes, list.ListCount(), list.ListIndex(), width, height,
                                        ScreenWidthPx, ScreenHeightPx);
  // A negative row leaves the current selection as it stands.
  if (at >= 0) list.SetListIndex(at);
}

void PropsWorkingCopy::RedrawHueWheelMarkers() { RedrawHueMarkers(form_); }

}  // namespace qz::dialogs
