// The library lookup on Windows: LoadLibraryA (the system's library search)
// and GetProcAddress by name.
#include <windows.h>

#include "runtime/keldra_binding.h"

namespace qz::lib {

AnyFunction PlatformResolveExport(const char* libraryFile, const char* exportName) {
  HMODULE module = GetModuleHandleA(libraryFile);
  if (module == nullptr) module = LoadLibraryA(libraryFile);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<AnyFunction>(GetProcAddress(module, exportName));
}

}  // namespace qz::lib
