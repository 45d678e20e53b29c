/*
 * Cursor steps; ShowCursor keeps a display counter, so hides and shows pair.
 */
#include <windows.h>

#include "runtime/display_init.h"

namespace qz {

void RestoreCursor() { ShowCursor(TRUE); }

void HideCursor() { ShowCursor(FALSE); }

}  // namespace qz
