// Binds the saver's library calls to the effect library linked into the
// program itself (keldra_core), as KELDRA.dll would bind them: for native
// tests and benchmarks of the runtime's frame steps.
#pragma once

#include <cstring>

#include "keldra.h"
#include "runtime/keldra_binding.h"

namespace qz::test {

inline lib::AnyFunction LinkedKeldra(const char* /*file*/, const char* name) {
  struct Export {
    const char* name;
    lib::AnyFunction fn;
  };
  static const Export kExports[] = {
      {"SetBrightDidor", reinterpret_cast<lib::AnyFunction>(&::SetBrightDidor)},
      {"BlendPixelRGB32", reinterpret_cast<lib::AnyFunction>(&::BlendPixelRGB32)},
      {"BlendPixel32Filter", reinterpret_cast<lib::AnyFunction>(&::BlendPixel32Filter)},
      {"BlendPixelDeskRGB32Mask", reinterpret_cast<lib::AnyFunction>(&::BlendPixelDeskRGB32Mask)},
      {"CopyRGBtoBMP", reinterpret_cast<lib::AnyFunction>(&::CopyRGBtoBMP)},
      {"MultDesktopIntensity", reinterpret_cast<lib::AnyFunction>(&::MultDesktopIntensity)},
      {"CalcHueConeBrightness", reinterpret_cast<lib::AnyFunction>(&::CalcHueConeBrightness)},
      {"PlotMessage", reinterpret_cast<lib::AnyFunction>(&::PlotMessage)},
      {"InitRandomArray", reinterpret_cast<lib::AnyFunction>(&::InitRandomArray)},
  };
  for (const Export& e : kExports)
    if (std::strcmp(e.name, name) == 0) return e.fn;
  return nullptr;
}

// Installs LinkedKeldra for the lifetime of the object.
struct ScopedLinkedKeldra {
  ScopedLinkedKeldra() { lib::SetExportResolver(&LinkedKeldra); }
  ~ScopedLinkedKeldra() { lib::SetExportResolver(nullptr); }
};

}  // namespace qz::test
