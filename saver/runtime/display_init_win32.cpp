#include "runtime/display_init.h"

#include <windows.h>

#include <cstdint>

#include "runtime/globals.h"
#include "runtime/perf_stats.h"
#include "settings/registry.h"

namespace qz {

void LoadPropsInitDX() {
  PerfBitsPerPixel = BitsPerPixel;
  FramePitch = FrameWidth;
  if (RunMode == 1) ShowCursor(FALSE);
  ClearPerfStats();
  const char* counter = RunMode == 0 ? "UseCountPreview" : RunMode == 1 ? "UseCountSaver" : nullptr;
  if (counter) SaveZavadSetting("General", counter, static_cast<int64_t>(GetZavadLong("General", counter, 0)) + 1);
}

}  // namespace qz
