// Calls into the effect library, bound lazily by name.
//
// Every export the program calls has its own binding: at its first call the
// library file is located by the system's library search, the export is
// looked up by name and its address is kept for every later call. Nothing
// checks beforehand that the library is there: when the file or the export
// cannot be had, the call does nothing and nothing is reported (it is tried
// again at the next call).
//
// Adding an export: one alias for its function type and one binding line at
// the end of this file.
#pragma once

#include <cstdint>

#include "keldra.h"  // KELDRA_CALL

namespace qz::lib {

// Any function address, before it is given its real type.
using AnyFunction = void (*)();

// Looks up an export: loads the library file when it is not loaded yet (it
// then stays loaded for the process) and returns the export's address, or
// nullptr when either cannot be had. The platform's lookup unless a test
// installed another.
AnyFunction ResolveExport(const char* libraryFile, const char* exportName);

// Tests: replace the lookup (nullptr restores the platform's). Every binding
// forgets what it had bound.
using ExportResolver = AnyFunction (*)(const char* libraryFile, const char* exportName);
void SetExportResolver(ExportResolver resolver);

// Tests: forget every bound address.
void ForgetBindings();

// Changes whenever the bindings must be made afresh.
uint32_t BindingGeneration();

// One export of one library, bound at its first call.
template <typename Fn>
class LibraryExport {
 public:
  constexpr LibraryExport(const char* libraryFile, const char* exportName)
      : file_(libraryFile), name_(exportName) {}

  // The export's address, or nullptr when it cannot be had.
  Fn Get() {
    const uint32_t generation = BindingGeneration();
    if (fn_ == nullptr || generation_ != generation) {
      generation_ = generation;
      fn_ = reinterpret_cast<Fn>(ResolveExport(file_, name_));
    }
    return fn_;
  }

  // Calls the export; false (and nothing done) when it cannot be bound.
  template <typename... Args>
  bool operator()(Args... args) {
    Fn fn = Get();
    if (fn == nullptr) return false;
    fn(args...);
    return true;
  }

  const char* file() const { return file_; }
  const char* name() const { return name_; }

 private:
  const char* file_;
  const char* name_;
  Fn fn_ = nullptr;
  uint32_t generation_ = 0;
};

inline constexpr const char* kKeldraFile = "KELDRA.dll";

// ---- Function types of the exports (as the library's header declares them;
// naming a function in decltype does not link against it) -------------------

using SetBrightDidorFn = decltype(&::SetBrightDidor);
using BlendPixelRGB32Fn = decltype(&::BlendPixelRGB32);
using BlendPixel32FilterFn = decltype(&::BlendPixel32Filter);
using BlendPixelDeskRGB32MaskFn = decltype(&::BlendPixelDeskRGB32Mask);
using CopyRGBtoBMPFn = decltype(&::CopyRGBtoBMP);
using MultDesktopIntensityFn = decltype(&::MultDesktopIntensity);
using CalcHueConeBrightnessFn = decltype(&::CalcHueConeBrightness);
using PlotMessageFn = decltype(&::PlotMessage);
using InitRandomArrayFn = decltype(&::InitRandomArray);
using DisplayCreditsQuessaFn = decltype(&::DisplayCreditsQuessa);

// ---- The bindings -----------------------------------------------------------

inline LibraryExport<SetBrightDidorFn> SetBrightDidor{kKeldraFile, "SetBrightDidor"};
inline LibraryExport<BlendPixelRGB32Fn> BlendPixelRGB32{kKeldraFile, "BlendPixelRGB32"};
inline LibraryExport<BlendPixel32FilterFn> BlendPixel32Filter{kKeldraFile, "BlendPixel32Filter"};
inline LibraryExport<BlendPixelDeskRGB32MaskFn> BlendPixelDeskRGB32Mask{kKeldraFile, "BlendPixelDeskRGB32Mask"};
inline LibraryExport<CopyRGBtoBMPFn> CopyRGBtoBMP{kKeldraFile, "CopyRGBtoBMP"};
inline LibraryExport<MultDesktopIntensityFn> MultDesktopIntensity{kKeldraFile, "MultDesktopIntensity"};
inline LibraryExport<CalcHueConeBrightnessFn> CalcHueConeBrightness{kKeldraFile, "CalcHueConeBrightness"};
inline LibraryExport<PlotMessageFn> PlotMessage{kKeldraFile, "PlotMessage"};
inline LibraryExport<InitRandomArrayFn> InitRandomArray{kKeldraFile, "InitRandomArray"};
inline LibraryExport<DisplayCreditsQuessaFn> DisplayCreditsQuessa{kKeldraFile, "DisplayCreditsQuessa"};

}  // namespace qz::lib
