// Driving a modal form from inside its own modal loop: a thread timer waits
// until a form of the wanted type is the active form, then runs the test's
// steps on it (as a user would act while the form is up). Message boxes the
// steps raise are answered through the toolkit's message-box seam.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/app.h"
#include "forms/forms.h"

namespace qz::test {

// While it lives, the first form of type F that becomes active gets the
// steps; a form the steps leave loaded is unloaded (and the test fails), so
// that a modal loop never hangs a test.
template <class F>
class ModalDriver {
 public:
  explicit ModalDriver(std::function<void(F&)> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 20, &ModalDriver::Tick);
  }
  ~ModalDriver() {
    if (timer_) KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;
  // Whether the steps ran.
  bool Ran() const { return ran_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalDriver* self = current_;
    if (!self || self->ran_) return;
    F* form = dynamic_cast<F*>(forms::ActiveForm());
    if (!form || !form->Visible()) {
      if (++self->waited_ > 250) {  // about five seconds
        KillTimer(nullptr, self->timer_);
        self->timer_ = 0;
        ADD_FAILURE() << "the modal form never became active";
      }
      return;
    }
    KillTimer(nullptr, self->timer_);
    self->timer_ = 0;
    self->ran_ = true;
    self->steps_(*form);
    if (form->Loaded()) {
      ADD_FAILURE() << "the steps left the modal form open";
      form->Unload();
    }
  }

  static inline ModalDriver* current_ = nullptr;
  std::function<void(F&)> steps_;
  UINT_PTR timer_ = 0;
  int waited_ = 0;
  bool ran_ = false;
};

// Records every message box and answers it with `answer`, while it lives.
class MessageBoxLog {
 public:
  explicit MessageBoxLog(int32_t answer = forms::vbOK) {
    forms::SetMsgBoxHandler([this, answer](const forms::MsgBoxCall& call) {
      calls.push_back(call);
      return answer;
    });
  }
  ~MessageBoxLog() { forms::SetMsgBoxHandler(nullptr); }
  MessageBoxLog(const MessageBoxLog&) = delete;
  MessageBoxLog& operator=(const MessageBoxLog&) = delete;
  std::vector<forms::MsgBoxCall> calls;
};

}  // namespace qz::test
