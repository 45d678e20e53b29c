// A dialog's row of text boxes (a control array) as the runtime reads and
// sets it, without knowing the dialog: the settings dialog hands its
// colour-filter, hue-cone or trail boxes, the advanced dialog its hue-wheel
// boxes. The Windows adaptor over a control array is TextBoxArrayFields
// (runtime/form_targets.h).
#pragma once

#include <string>

namespace qz {

class DialogTextFields {
 public:
  virtual ~DialogTextFields() = default;
  // The text of box index; false when it cannot be read (no such box, the
  // dialog not loaded).
  virtual bool GetText(int index, std::string& text) const = 0;
  // Sets the text of box index (raising its Change); false when it failed.
  virtual bool SetText(int index, const std::string& text) = 0;
};

}  // namespace qz
