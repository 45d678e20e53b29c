/*
 * Per-run display setup: copies depth and pitch, hides the cursor in the full-screen run, clears
 * statistics and counts the start in the registry.
 */
#include "runtime/display_init.h"

#include "runtime/globals.h"
#include "runtime/perf_stats.h"
#include "settings/registry.h"

namespace qz {

void LoadPropsInitDX() {
  PerfBitsPerPixel = BitsPerPixel;
  FramePitch = FrameWidth;
  if (RunMode == 1) HideCursor();
  ClearPerfStats();
  // Any other RunMode gets no counter and writes nothing.
  const char* counter = RunMode == 0 ? "UseCountPreview" : RunMode == 1 ? "UseCountSaver" : nullptr;
  if (counter != nullptr) SaveZavadSetting("General", counter, GetZavadLong("General", counter, 0) + 1LL);
}

#ifndef _WIN32
// The native build has no cursor.
void RestoreCursor() {}
void HideCursor() {}
#endif

}  // namespace qz
