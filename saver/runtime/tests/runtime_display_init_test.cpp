// The per-run display init: the frame pitch, the statistics cleared and the
// start counted by run mode.
#include <gtest/gtest.h>

#include <string>

#include "runtime/display_init.h"
#include "runtime/globals.h"
#include "runtime/perf_stats.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"

namespace qz {
namespace {

// The counters are set to non-zero values before each call, so the test shows that LoadPropsInitDX
// zeroes them. The registry lives for all cases, so the use counts add up from row to row. Mode 0
// counts UseCountPreview, mode 1 counts UseCountSaver, and mode 2 counts neither: the fourth row
// leaves both counts as they were.
TEST(RuntimeDisplayInit, PitchStatisticsAndUseCounters) {
  MemoryRegistry reg;
  ScopedRegistryBackend use(reg);
  struct Case {
    int32_t runMode;
    const char* preview;
    const char* saver;
  } cases[] = {{0, "1", "<none>"}, {0, "2", "<none>"}, {1, "2", "1"}, {2, "2", "1"}, {1, "2", "2"}};
  for (const Case& c : cases) {
    RunMode = c.runMode;
    FrameWidth = 136;
    FramePitch = 0;
    BitsPerPixel = 32;
    PerfBitsPerPixel = 0;
    PerfMathMs = PerfBlendMs = PerfBltMs = PerfLastTick = PerfIntervalStart = 5;
    PerfFrameCounter = PerfElapsedMs = PerfIntervalCount = 7;
    // The pitch is set equal to the frame width, 136 here.
    LoadPropsInitDX();
    EXPECT_EQ(FramePitch, 136);
    EXPECT_EQ(PerfBitsPerPixel, 32);
    EXPECT_EQ(PerfMathMs + PerfBlendMs + PerfBltMs + PerfLastTick + PerfIntervalStart, 0);
    EXPECT_EQ(PerfFrameCounter + PerfElapsedMs + PerfIntervalCount, 0);
    EXPECT_EQ(GetZavadSetting("General", "UseCountPreview", "<none>"), c.preview) << c.runMode;
    EXPECT_EQ(GetZavadSetting("General", "UseCountSaver", "<none>"), c.saver) << c.runMode;
  }
  // RunMode is a global that other tests read.
  RunMode = 0;
}

}  // namespace
}  // namespace qz
