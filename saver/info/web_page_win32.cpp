#include <windows.h>

#include "info/web_page.h"

namespace qz::info {

bool PlatformShellOpen(const ShellOpenRequest& request) {
  // Looked up at the call, so that a shell that cannot be had is reported
  // instead of ending the program at its start.
  using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
  HMODULE shell = GetModuleHandleA("shell32.dll");
  if (shell == nullptr) shell = LoadLibraryA("shell32.dll");
  if (shell == nullptr) return false;
  const auto open = reinterpret_cast<ShellExecuteFn>(reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteA")));
  if (open == nullptr) return false;
  open(reinterpret_cast<HWND>(request.owner), request.verb.c_str(), request.address.c_str(), nullptr, nullptr,
       SW_SHOWNORMAL);
  return true;
}

}  // namespace qz::info
