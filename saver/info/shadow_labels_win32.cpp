/*
 * Colours a label pair and sets the shadow dx right of and one below its front.
 */
#include "info/shadow_labels.h"

namespace qz::info {

void PlaceShadowPair(forms::Label& front, forms::Label& shadow, int32_t frontColour, int32_t shadowColour, int dx) {
  front.SetForeColor(frontColour);
  shadow.SetForeColor(shadowColour);
  front.ZOrder(0);
  shadow.Move(front.Left() + static_cast<float>(dx), front.Top() + 1, front.Width(), front.Height());
}

}  // namespace qz::info
