#include <windows.h>

namespace qz {

void HideCursorForRun() { ShowCursor(FALSE); }

}  // namespace qz
