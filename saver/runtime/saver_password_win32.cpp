// The "/A" launch mode: the system's screen-saver password dialog.
#include <windows.h>

#include "runtime/launch.h"

namespace qz {

namespace {
using PwdChangePasswordFn = DWORD(WINAPI*)(LPCSTR, HWND, UINT, UINT);
}  // namespace

// mpr offers the dialog only on Windows 9x, so it is looked up when needed.
void ChangeSaverPassword(int32_t owner) {
  HMODULE mpr = LoadLibraryA("mpr.dll");
  if (!mpr) return;
  auto change = reinterpret_cast<PwdChangePasswordFn>(reinterpret_cast<void*>(GetProcAddress(mpr, "PwdChangePasswordA")));
  if (change) change("SCRSAVE", reinterpret_cast<HWND>(static_cast<INT_PTR>(owner)), 0, 0);
}

}  // namespace qz
