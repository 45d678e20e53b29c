// Helpers for Wine tests of the information windows: finding and closing the
// first-run welcome window from a second thread, a script of steps run on
// the test's own thread while a modal window's loop pumps messages, and
// reading a window's pixels back.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace qz::test {

// The welcome window of a process: a visible form window without a caption
// whose only child window is its OK button. nullptr when none is shown.
HWND FindWelcomeWindow(DWORD processId);

// Watches from a second thread for the welcome window of a process and
// presses its OK button each time one appears.
class WelcomeCloser {
 public:
  explicit WelcomeCloser(DWORD processId = GetCurrentProcessId());
  ~WelcomeCloser();
  WelcomeCloser(const WelcomeCloser&) = delete;
  WelcomeCloser& operator=(const WelcomeCloser&) = delete;
  // How many welcome windows it has closed.
  int Closed() const { return closed_; }

 private:
  void Run();
  DWORD pid_;
  std::atomic<bool> stop_{false};
  std::atomic<int> closed_{0};
  std::thread thread_;
};

// Steps run one after the other on the calling thread from a thread timer,
// so they run inside whatever message loop the thread is in (a modal
// window's, an animation's). A step returns how many milliseconds to wait
// before the next one, or kAgain to be run again a little later (a step that
// waits for something to happen). Steps should post messages rather than
// send them, so that a window they open runs in its own loop, not inside the
// step.
class UiScript {
 public:
  using Step = std::function<int()>;
  static constexpr int kAgain = -1;
  explicit UiScript(std::vector<Step> steps);
  ~UiScript();
  UiScript(const UiScript&) = delete;
  UiScript& operator=(const UiScript&) = delete;
  bool Done() const { return next_ >= steps_.size(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
  void OnTick();
  std::vector<Step> steps_;
  size_t next_ = 0;
  DWORD due_ = 0;
  bool running_ = false;
  UINT_PTR timer_ = 0;
};

// The client area of a window as 0x00RRGGBB pixels, top row first (empty
// when it cannot be read).
std::vector<uint32_t> ClientPixels(HWND window, int& width, int& height);

// Presses a button as a click does: its BN_CLICKED posted to its parent.
void PostClick(HWND button);

}  // namespace qz::test

namespace qz::test {

// Denies (or allows again) writing values and creating subkeys of one
// registry key to everyone, through its access list: a key a normal user
// may only read.
bool SetKeyWriteDenied(HKEY root, const char* path, bool denied);

}  // namespace qz::test
