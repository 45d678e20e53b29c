#include "runtime/display_init.h"

#include "runtime/globals.h"
#include "runtime/perf_stats.h"
#include "settings/registry.h"

namespace qz {

// ShowCursor(FALSE) on Windows; nothing natively.
void HideCursorForRun();

void LoadPropsInitDX() {
  PerfBitsPerPixel = BitsPerPixel;
  FramePitch = FrameWidth;
  if (RunMode == 1) HideCursorForRun();
  ClearPerfStats();
  const char* counter = RunMode == 0 ? "UseCountPreview" : RunMode == 1 ? "UseCountSaver" : nullptr;
  if (counter != nullptr) SaveZavadSetting("General", counter, GetZavadLong("General", counter, 0) + 1LL);
}

#ifndef _WIN32
void HideCursorForRun() {}
#endif

}  // namespace qz
