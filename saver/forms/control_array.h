// The toolkit's control arrays: controls (or menus) indexed by number,
// sharing one set of event handlers. The index logic is IndexedArray.
#pragma once

#include "forms/control.h"
#include "forms/indexed_array.h"

namespace qz::forms {

// An indexed control array; gaps allowed. A missing index gives that
// index's inert placeholder, whose setters change nothing that lasts.
template <class T>
class ControlArray : public IndexedArray<T, ControlEvents> {};

}  // namespace qz::forms
