// SelectActiveTextBox over the toolkit's active control.
#include "forms/placement.h"

#include "forms/forms.h"

namespace qz::forms {

void SelectActiveTextBox() {
  Control* c = ActiveControl();
  if (!c || c->Type() != ControlType::TextBox) return;
  auto* t = static_cast<TextBox*>(c);
  if (t->Locked()) return;
  t->SetSelStart(0);
  t->SetSelLength(static_cast<int32_t>(t->Text().size()));
}

}  // namespace qz::forms
