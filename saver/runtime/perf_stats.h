// The performance statistics the present step feeds (the hidden performance
// log): the milliseconds of the three parts of a frame and the end of the
// last present. Cleared by the per-run display init.
#pragma once

#include <cstdint>

namespace qz {

extern int32_t PerfMathMs;   // simulation, drawing, pacing and pumping between presents
extern int32_t PerfBlendMs;  // blur, filter, desktop blend and message plot
extern int32_t PerfBltMs;    // stretch to the window, other monitors, video frame
extern int32_t PerfLastTick;  // GetTickCount at the end of the last statistics step, 0 before

// The statistics step at the end of every present, given the tick taken
// when its blend step ended (0 with the statistics off): adds the present
// time and records the end of this present.
void UpdatePerfStats(int32_t markTick);

}  // namespace qz
