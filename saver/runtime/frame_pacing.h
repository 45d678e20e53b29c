// The pacing step at the end of every animation frame: pump the pending
// window messages (input handlers and stop buttons run here), stop when
// G_bCancel is set, and sleep what is left of the frame time.
#pragma once

#include <cstdint>

namespace qz {

// Warm-up pauses made so far by this process (at most six).
extern int32_t WarmupPauseCount;

// The sleep of a frame: FrameDelayMs - |now - FrameStartTick| when that is
// between 1 and 999 ms, else 0 (a frame that took longer is not slowed, a
// wait of a second or more is not slept).
int32_t FrameSleepMs(int32_t delayMs, int32_t now, int32_t frameStart);

// The pacing's clock now (GetTickCount, or the clock a test installed):
// the frame loops take FrameStartTick from it.
int32_t PacingTickCount();

// Pumps messages, then True when G_bCancel is set; otherwise sleeps the rest
// of the frame and returns False.
bool WaitFrameDelay();

// WaitFrameDelay, and in the Display Properties preview (RunMode 2) also
// stops (G_bCancel set, True) when the host window has gone.
bool WaitFrameAndCheckPreview();

// The first six calls of a process pump messages for at least 20 ms each;
// later calls return at once.
void PreviewWarmupPause();

// The platform calls of the pacing; tests install their own.
struct PacingPlatform {
  int32_t (*tickCount)();          // milliseconds since start-up
  void (*sleep)(int32_t ms);       // sleeps ms milliseconds
  bool (*isWindow)(int32_t hwnd);  // whether the handle names a window
  void (*pumpMessages)();          // pumps every pending message once
};
// nullptr restores the platform's own calls.
void SetPacingPlatform(const PacingPlatform* platform);

}  // namespace qz
