#include "runtime/perf_stats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "base/product.h"
#include "base/vb.h"
#include "runtime/blend_present.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"

namespace qz {

int32_t PerfMathMs = 0;
int32_t PerfBlendMs = 0;
int32_t PerfBltMs = 0;
int32_t PerfLastTick = 0;
int32_t PerfIntervalStart = 0;
int32_t PerfFrameCounter = 0;
int32_t PerfElapsedMs = 0;
int32_t PerfIntervalCount = 0;
std::string PerfSummary;
int32_t PerfBitsPerPixel = 0;
int32_t StarCountLogged = 0;

namespace perf {
// The system's calls (perf_stats_win32.cpp; stand-ins in the native build).
PerfDateTime LocalTime();
std::string ProgramTitle();
}  // namespace perf

namespace {

const PerfClock kSystem = {&perf::LocalTime, &perf::ProgramTitle};
const PerfClock* g_clock = &kSystem;

// The statistics run on the present step's clock.
int32_t Now() { return PresentTickCount(); }

// |a - b| without overflow.
int64_t Distance(int32_t a, int32_t b) { return std::llabs(static_cast<int64_t>(a) - b); }

// total += ms when ms is above 0; a sum beyond a Long is a failed statement
// and leaves the total as it was.
void AddMs(int32_t& total, int64_t ms) {
  if (ms <= 0) return;
  const int64_t sum = static_cast<int64_t>(total) + ms;
  if (sum > std::numeric_limits<int32_t>::max()) return;
  total = static_cast<int32_t>(sum);
}

// The Single value of 0.001, as the log's arithmetic uses it.
constexpr double kMsToSeconds = static_cast<double>(0.001f);

// At least two digits.
std::string TwoDigits(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  return buf;
}

// Padded on the left with blanks to width characters.
std::string PadLeft(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Decimal(int64_t v) { return std::to_string(v); }

// One of the three share rows: caption, whole seconds in seven columns,
// share of the total in six. The share is taken of the total's own
// milliseconds, not its whole seconds, so the three add up to 100.
std::string ShareRow(const char* caption, int32_t ms, int64_t totalMs) {
  const int64_t seconds = static_cast<int64_t>(vb::Fix(ms * kMsToSeconds));
  // No time at all: no share to divide out.
  const double share = totalMs == 0 ? 0.0 : static_cast<double>(ms) / static_cast<double>(totalMs) * 100;
  return caption + PadLeft(Decimal(seconds), 7) + "   " + PadLeft(PerfTwoDecimals(share), 6) + " %\r\n";
}

}  // namespace

void SetPerfClock(const PerfClock* clock) { g_clock = clock ? clock : &kSystem; }

void ClearPerfStats() {
  PerfMathMs = PerfBlendMs = PerfBltMs = 0;
  PerfIntervalStart = PerfLastTick = PerfElapsedMs = 0;
  PerfFrameCounter = PerfIntervalCount = 0;
}

int32_t PerfPresentStarted() {
  if (PerfLogInterval <= 0) return 0;
  const int32_t now = Now();
  if (PerfLastTick != 0) AddMs(PerfMathMs, Distance(now, PerfLastTick));
  return Now();
}

int32_t PerfBlendEnded(int32_t mark) {
  if (PerfLogInterval <= 0) return 0;
  AddMs(PerfBlendMs, Distance(Now(), mark));
  return Now();
}

void UpdatePerfStats(int32_t markTick) {
  if (PerfLogInterval <= 0) return;
  AddMs(PerfBltMs, Distance(Now(), markTick));
  PerfLastTick = Now();
  if (PerfIntervalStart == 0) {
    PerfIntervalStart = Now();
    PerfElapsedMs = 0;
    PerfIntervalCount = 0;
  }
  PerfFrameCounter += 1;
  if (PerfFrameCounter != PerfLogInterval) return;
  PerfFrameCounter = 0;
  const int64_t g = Distance(Now(), PerfIntervalStart);
  // The interval start stays: the next interval is measured from it.
  if (g <= 0) return;
  const int64_t elapsed = static_cast<int64_t>(PerfElapsedMs) + g;
  if (elapsed > std::numeric_limits<int32_t>::max()) return;
  PerfElapsedMs = static_cast<int32_t>(elapsed);
  PerfIntervalCount += 1;
  PerfSummary = PerfStatisticsLine(PerfElapsedMs, PerfIntervalCount, PerfLogInterval, g_clock->localTime());
  PerfIntervalStart = Now();
}

std::string PerfTwoDecimals(double value) {
  // Halves away from zero, as the number formats of the log round.
  const double hundredths = std::floor(std::fabs(value) * 100 + 0.5);
  if (!std::isfinite(hundredths) || hundredths > 9.0e15) return value < 0 ? "-" : "";
  const int64_t n = static_cast<int64_t>(hundredths);
  const int64_t whole = n / 100;
  const std::string sign = value < 0 && n != 0 ? "-" : "";
  return sign + (whole == 0 ? "" : Decimal(whole)) + "." + TwoDigits(n % 100);
}

std::string PerfStatisticsLine(int32_t elapsedMs, int32_t intervalCount, int32_t logInterval, const PerfDateTime& now) {
  const double seconds = elapsedMs * kMsToSeconds;
  const int64_t frames = static_cast<int64_t>(intervalCount) * logInterval;
  const int32_t s = vb::CLngOr(seconds, 0);
  const int64_t days = static_cast<int64_t>(vb::Int(seconds / 86400));
  const int32_t hours = (s % 86400) / 3600;
  const int32_t minutes = (s % 3600) / 60;
  const int32_t secs = s % 60;
  char date[64];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d %02d:%02d", static_cast<int>(now.month), static_cast<int>(now.day),
                static_cast<int>(now.year), static_cast<int>(now.hour), static_cast<int>(now.minute));
  return "fps: " + PerfTwoDecimals(static_cast<double>(frames) / seconds) + "  F: " + Decimal(frames) + "  T: " +
         TwoDigits(days) + ":" + TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs) + "  " + date;
}

std::string PerfRecordText(const std::string& programTitle) {
  std::string text(120, '-');
  text += "\r\n";
  text += std::string(kProductName) + " " + kVersionText + "  " + Decimal(kVersionMajor) + "." +
          Decimal(kVersionMinor) + "." + Decimal(kVersionRevision) + "  " + Decimal(PerfBitsPerPixel) + "-bpp" +
          "   Screen: " + Decimal(FrameWidth) + "*" + Decimal(FrameHeight) + "   Pitch: " + Decimal(FramePitch) +
          "   Blend: " + Decimal(EffectRun.BlendMul) + "   Delay: " + Decimal(FrameDelayMs) +
          "   Pixels: " + Decimal(StarCountLogged) + "\r\n";
  text += programTitle + "\r\n";
  text += PerfSummary + "\r\n";
  const int64_t totalMs = static_cast<int64_t>(PerfMathMs) + PerfBlendMs + PerfBltMs;
  const int64_t total = static_cast<int64_t>(vb::Fix(static_cast<double>(totalMs) * kMsToSeconds));
  text += ShareRow("   Math     :  ", PerfMathMs, totalMs);
  text += ShareRow("   Blending :  ", PerfBlendMs, totalMs);
  text += ShareRow("   Blt/Flip :  ", PerfBltMs, totalMs);
  text += "   Total    :  " + PadLeft(Decimal(total), 7) + "   " + PadLeft(PerfTwoDecimals(100), 6) + " %\r\n";
  return text;
}

bool AppendPerfRecord() {
  if (PerfSummary.empty() || PerfLogInterval < 1) return false;
  const std::string text = PerfRecordText(g_clock->programTitle());
  std::FILE* f = std::fopen("QORVPerf.log", "ab");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool closed = std::fclose(f) == 0;
  return written && closed;
}

#ifndef _WIN32
namespace perf {
// The native build: the local time of the C library and the program's own
// name.
PerfDateTime LocalTime() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}
std::string ProgramTitle() { return kProductName; }
}  // namespace perf
#endif

}  // namespace qz
