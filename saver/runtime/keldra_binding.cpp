#include "runtime/keldra_binding.h"

namespace qz::lib {

// The platform's lookup (the Windows shell; none in the native build).
AnyFunction PlatformResolveExport(const char* libraryFile, const char* exportName);

namespace {

ExportResolver g_resolver = nullptr;
uint32_t g_generation = 1;

}  // namespace

AnyFunction ResolveExport(const char* libraryFile, const char* exportName) {
  if (libraryFile == nullptr || exportName == nullptr) return nullptr;
  return g_resolver ? g_resolver(libraryFile, exportName) : PlatformResolveExport(libraryFile, exportName);
}

void SetExportResolver(ExportResolver resolver) {
  g_resolver = resolver;
  ForgetBindings();
}

void ForgetBindings() { ++g_generation; }

uint32_t BindingGeneration() { return g_generation; }

#ifndef _WIN32
// The native build has no library to load: every call is skipped.
AnyFunction PlatformResolveExport(const char*, const char*) { return nullptr; }
#endif

}  // namespace qz::lib
