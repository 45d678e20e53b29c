// The settings dialog's controls as the settings store's working copy.
#pragma once

#include "dialogs/frm_props.h"
#include "settings/working_copy.h"

namespace qz::dialogs {

// Reads and sets the controls of one frmProps; a control-array index that
// has no box is ignored (reads "" or -1).
class PropsWorkingCopy : public SettingsWorkingCopy {
 public:
  explicit PropsWorkingCopy(frmProps& form) : form_(form) {}

  std::string Text(WorkingCopy control, int index) const override;
  void SetText(WorkingCopy control, int index, const std::string& text) override;
  int32_t Number(WorkingCopy control) const override;
  void SetNumber(WorkingCopy control, int32_t value) override;
  std::string ResolutionText() const override;
  void SelectResolution(int32_t width, int32_t height) override;
  void RedrawHueWheelMarkers() override;

 private:
  forms::TextBox* Box(WorkingCopy control, int index) const;
  forms::ListControl* List(WorkingCopy control) const;
  forms::CheckBox* Check(WorkingCopy control) const;
  frmProps& form_;
};

}  // namespace qz::dialogs
