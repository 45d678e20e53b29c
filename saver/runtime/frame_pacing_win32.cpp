// The system calls of the frame pacing.
#include <windows.h>

#include "runtime/frame_pacing.h"

namespace qz::pacing {

int32_t TickCount() { return static_cast<int32_t>(GetTickCount()); }

void SleepMs(int32_t ms) { Sleep(static_cast<DWORD>(ms)); }

bool IsWindowHandle(int32_t hwnd) { return IsWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(hwnd))) != FALSE; }

}  // namespace qz::pacing
