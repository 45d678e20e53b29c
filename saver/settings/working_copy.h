// The settings dialog's controls as the whole-set transfers see them: the
// working copy of every setting, addressed by the control the catalogue row
// names (WorkingCopy and the row's index). The dialog implements it over its
// real controls; the settings store never sees a window.
//
// Setting a control behaves as the dialog's control does: a text box raises
// its change handler, a list or check box its click handler when the value
// changes; a value the control refuses leaves it as it was.
#pragma once

#include <cstdint>
#include <string>

#include "settings/catalogue.h"

namespace qz {

class SettingsWorkingCopy {
 public:
  virtual ~SettingsWorkingCopy() = default;

  // Text boxes (IsTextControl): the text of box `index` of the control.
  virtual std::string Text(WorkingCopy control, int index) const = 0;
  virtual void SetText(WorkingCopy control, int index, const std::string& text) = 0;

  // Lists (ListIndex, -1 for none) and check boxes (Value 0, 1 or 2).
  virtual int32_t Number(WorkingCopy control) const = 0;
  virtual void SetNumber(WorkingCopy control, int32_t value) = 0;

  // cboResolution: the selected item's text ("" when none); and the
  // selection of the first offered size equal to width x height; when none
  // is equal and nothing is selected, the screen's own size.
  virtual std::string ResolutionText() const = 0;
  virtual void SelectResolution(int32_t width, int32_t height) = 0;

  // Redraws the hue-wheel marker lines from the start angle and the two
  // wedge widths of the hue fields.
  virtual void RedrawHueWheelMarkers() = 0;
};

}  // namespace qz
