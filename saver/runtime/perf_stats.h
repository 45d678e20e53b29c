// The hidden performance log: with DX_WriteLog above 0 every present is
// timed in three parts (simulation, blending, presenting), the frame rate is
// worked out every PerfLogInterval frames, and the full-screen run appends a
// record of itself to "QORVPerf.log".
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// ---- Statistics (cleared by the per-run display init) ----------------------

extern int32_t PerfMathMs;         // end of one present's statistics step to the next blend step
extern int32_t PerfBlendMs;        // blur, filter, desktop blend and message of the presents
extern int32_t PerfBltMs;          // end of the blend step to the statistics step
extern int32_t PerfLastTick;       // tick at the end of the last statistics step; 0 before the first
extern int32_t PerfIntervalStart;  // tick at the start of the current interval; 0 before the first frame
extern int32_t PerfFrameCounter;   // frames of the current interval
extern int32_t PerfElapsedMs;      // length of all completed intervals together
extern int32_t PerfIntervalCount;  // completed intervals

// The statistics line of the last completed interval; "" until one
// completes. Lives for the process (the display init does not clear it).
extern std::string PerfSummary;

// The colour depth of the run (set by the per-run display init) and the
// star count of the last light-effect run, printed in the record.
extern int32_t PerfBitsPerPixel;
extern int32_t StarCountLogged;

// Sets the eight statistics to 0 (not PerfSummary): the per-run display
// init does this before every animation loop.
void ClearPerfStats();

// ---- The hooks of the present step ------------------------------------------

// At the start of a present: the time since the end of the previous present
// goes to PerfMathMs. Returns the mark the blend time is measured from (0
// when the statistics are off).
int32_t PerfPresentStarted();

// After the blend and message steps: the time since `mark` goes to
// PerfBlendMs. Returns the mark UpdatePerfStats is called with (0 when the
// statistics are off).
int32_t PerfBlendEnded(int32_t mark);

// At the end of every present, with the tick taken when its blend step
// ended: the present time goes to PerfBltMs, the frame is counted, and every
// PerfLogInterval frames the interval is closed and PerfSummary rewritten.
// Does nothing while PerfLogInterval is 0 or below.
void UpdatePerfStats(int32_t markTick);

// ---- Texts -------------------------------------------------------------------

// A local date and time of the clock.
struct PerfDateTime {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// The statistics line: "fps: " rate "  F: " frames "  T: " d:h:m:s "  "
// MM/DD/YYYY hh:mm.
std::string PerfStatisticsLine(int32_t elapsedMs, int32_t intervalCount, int32_t logInterval, const PerfDateTime& now);

// A number with exactly two decimals and no leading zero below 1 (".75",
// "12.50", "100.00").
std::string PerfTwoDecimals(double value);

// The eight lines of the record (each ending in CR LF), from the current
// statistics, frame geometry and run values; programTitle is the program
// file's name without its extension.
std::string PerfRecordText(const std::string& programTitle);

// Appends the record to "QORVPerf.log" in the current folder when a
// statistics interval has completed (PerfSummary not empty) and
// PerfLogInterval is 1 or more. False when nothing was written (not due, or
// the file could not be opened or written); nothing is reported.
bool AppendPerfRecord();

// ---- Clock seam ----------------------------------------------------------------

// The system's calls behind the texts; tests install their own. (The ticks
// are the present step's clock, PresentTickCount.)
struct PerfClock {
  PerfDateTime (*localTime)();     // the current local date and time
  std::string (*programTitle)();   // the program file's name without its extension
};
// nullptr restores the system's calls.
void SetPerfClock(const PerfClock* clock);

}  // namespace qz
