#include "runtime/perf_stats.h"

#include <cstdint>
#include <cstdlib>

#include "runtime/blend_present.h"
#include "runtime/globals.h"

namespace qz {

int32_t PerfMathMs = 0;
int32_t PerfBlendMs = 0;
int32_t PerfBltMs = 0;
int32_t PerfLastTick = 0;

// The present's part of the statistics step; the interval counting and the
// statistics line belong to the performance log.
void UpdatePerfStats(int32_t markTick) {
  if (PerfLogInterval <= 0) return;
  const int64_t e = std::llabs(static_cast<int64_t>(PresentTickCount()) - markTick);
  if (e > 0) PerfBltMs += static_cast<int32_t>(e);
  PerfLastTick = PresentTickCount();
}

}  // namespace qz
