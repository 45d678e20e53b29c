// The real frame pacing with a look at every frame: the Wine tests of the
// runtime's loops install it to act between frames (post input, read the
// screen, destroy a window) as a user would while the loop runs.
#pragma once

#include <windows.h>

#include <functional>

#include "forms/app.h"
#include "runtime/frame_loop.h"
#include "runtime/frame_pacing.h"

namespace qz::test {

struct FrameWatch {
  int frames = 0;                          // frames paced so far
  std::function<void(int frame)> onFrame;  // called once per frame, before its messages are pumped
};

inline FrameWatch& Watch() {
  static FrameWatch watch;
  return watch;
}

// The pump of the watched pacing: a frame is counted when the innermost
// run's phase has moved on (the pump may run more than once a frame).
inline void WatchedPump() {
  static double lastPhase = -1;
  const DidorRunState* run = ActiveDidorRun();
  if (run && run->phase != lastPhase) {
    lastPhase = run->phase;
    FrameWatch& w = Watch();
    ++w.frames;
    if (w.onFrame) w.onFrame(w.frames);
  }
  forms::DoEvents();
}

// Installs the watched pacing (a fresh watch) for the life of the object.
class ScopedFrameWatch {
 public:
  ScopedFrameWatch() {
    Watch() = FrameWatch{};
    static const PacingPlatform kWatched = {
        [] { return static_cast<int32_t>(GetTickCount()); },
        [](int32_t ms) { Sleep(static_cast<DWORD>(ms)); },
        [](int32_t hwnd) { return IsWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(hwnd))) != FALSE; },
        &WatchedPump,
    };
    SetPacingPlatform(&kWatched);
  }
  ~ScopedFrameWatch() { SetPacingPlatform(nullptr); }
  ScopedFrameWatch(const ScopedFrameWatch&) = delete;
  ScopedFrameWatch& operator=(const ScopedFrameWatch&) = delete;
};

}  // namespace qz::test
