// An animation loop runs inside the event handler that starts it and pumps
// the window messages every frame, so the click that starts it again can
// come while the last run is still returning from its loop. An
// AnimationLoop keeps its runs apart: a start while one of its runs is on
// the stack waits, and the call that started that run plays the waiting
// one once its own run has returned. Runs of two different loops may nest
// (the credits window's animation inside the About box's).
#pragma once

#include <cstdint>
#include <functional>

namespace qz {

class AnimationLoop {
 public:
  AnimationLoop() = default;
  AnimationLoop(const AnimationLoop&) = delete;
  AnimationLoop& operator=(const AnimationLoop&) = delete;

  // Plays run now; while a run of this loop is on the stack, keeps it
  // instead (a later start replaces it) and returns at once. A kept run
  // plays after the running one has returned, so it tests for itself
  // whether its window was stopped or closed meanwhile.
  void Start(std::function<void()> run);

  // Whether a run of this loop is on the stack.
  bool Running() const { return running_; }
  // Whether a start waits for the running run to return.
  bool StartWaiting() const { return static_cast<bool>(waiting_); }

 private:
  bool running_ = false;
  std::function<void()> waiting_;
};

// Runs of every AnimationLoop on the stack now, all windows together.
int32_t AnimationLoopsRunning();

}  // namespace qz
