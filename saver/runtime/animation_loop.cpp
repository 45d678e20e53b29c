#include "runtime/animation_loop.h"

#include <utility>

namespace qz {

namespace {

int32_t g_running = 0;

// Marks a loop's run as on the stack for the scope's lifetime.
class RunningScope {
 public:
  explicit RunningScope(bool& running) : running_(running) {
    running_ = true;
    ++g_running;
  }
  ~RunningScope() {
    running_ = false;
    --g_running;
  }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  bool& running_;
};

}  // namespace

int32_t AnimationLoopsRunning() { return g_running; }

void AnimationLoop::Start(std::function<void()> run) {
  waiting_ = std::move(run);
  if (running_) return;  // the call below this one plays it
  const RunningScope scope(running_);
  while (waiting_) {
    std::function<void()> next = std::move(waiting_);
    waiting_ = nullptr;
    next();
  }
}

}  // namespace qz
