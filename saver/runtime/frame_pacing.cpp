/*
 * Carries out the pacing step through one table of platform calls. Every public step reads the
 * clock, sleeps, checks a window or pumps messages only through g_platform. g_platform starts at
 * the system's calls, and SetPacingPlatform replaces it or, given nullptr, restores it.
 * WaitFrameDelay pumps before anything else so that input handlers can set G_bCancel before any
 * sleep. WaitFrameAndCheckPreview adds the preview host check on top of it.
 */
#include "runtime/frame_pacing.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "forms/app.h"
#include "runtime/globals.h"

namespace qz {

int32_t WarmupPauseCount = 0;

namespace pacing {
// The system's calls (the Windows shell; stand-ins in the native build).
int32_t TickCount();
void SleepMs(int32_t ms);
bool IsWindowHandle(int32_t hwnd);
}  // namespace pacing

namespace {

void PumpWithToolkit() { forms::DoEvents(); }

const PacingPlatform kSystem = {&pacing::TickCount, &pacing::SleepMs, &pacing::IsWindowHandle, &PumpWithToolkit};
const PacingPlatform* g_platform = &kSystem;

// The absolute gap is taken in 64 bits so the subtraction cannot overflow. A tick count that wraps
// between the two reads gives a gap of about 2^32 ms, which FrameSleepMs turns into no sleep.
int64_t Elapsed(int32_t now, int32_t start) { return std::llabs(static_cast<int64_t>(now) - start); }

}  // namespace

void SetPacingPlatform(const PacingPlatform* platform) { g_platform = platform ? platform : &kSystem; }

int32_t FrameSleepMs(int32_t delayMs, int32_t now, int32_t frameStart) {
  // With a delay of 10 and a frame that took 4 ms, this gives 6 and the loop sleeps 6 ms. A frame
  // that took 12 ms gives -2, which becomes 0.
  const int64_t ms = static_cast<int64_t>(delayMs) - Elapsed(now, frameStart);
  return (ms > 0 && ms < 1000) ? static_cast<int32_t>(ms) : 0;
}

int32_t PacingTickCount() { return g_platform->tickCount(); }

bool WaitFrameDelay() {
  g_platform->pumpMessages();
  if (G_bCancel) return true;
  const int32_t ms = FrameSleepMs(FrameDelayMs, g_platform->tickCount(), FrameStartTick);
  if (ms > 0) g_platform->sleep(ms);
  return false;
}

bool WaitFrameAndCheckPreview() {
  const bool result = WaitFrameDelay();
  // Only the preview (RunMode 2) checks its host window. A vanished host sets G_bCancel as well,
  // so the scene, theme and preview loops above all stop too.
  if (RunMode != 2 || g_platform->isWindow(PreviewParentHwnd)) return result;
  G_bCancel = -1;
  return true;
}

void PreviewWarmupPause() {
  // The count passes at 0 through 5, which gives six pauses per process.
  if (WarmupPauseCount > 5) return;
  WarmupPauseCount += 1;
  const int32_t t0 = g_platform->tickCount();
  do {
    g_platform->pumpMessages();
  } while (Elapsed(g_platform->tickCount(), t0) < 20);
}

#ifndef _WIN32
namespace pacing {
// The native build has no windows; its clock is the steady clock.
int32_t TickCount() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  // The count is cut to 32 bits through an unsigned value, so it wraps the way GetTickCount does.
  return static_cast<int32_t>(static_cast<uint32_t>(ms.count()));
}
void SleepMs(int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
bool IsWindowHandle(int32_t) { return false; }
}  // namespace pacing
#endif

}  // namespace qz
