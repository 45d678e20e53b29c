// Helpers for Wine tests that drive the program's forms.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "forms/app.h"
#include "forms/forms.h"

namespace qz::test {

// Pumps the queue a few rounds (for messages that post more).
inline void Pump() {
  for (int i = 0; i < 5; ++i) {
    forms::DoEvents();
    Sleep(5);
  }
}

// A fixture whose form is shown, in front and idle when a test starts (its
// event log emptied), and unloaded afterwards.
template <class FormT>
class ShownFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f.Show());
    SetForegroundWindow(f.hWnd());
    Pump();
    f.log.clear();
  }
  void TearDown() override {
    if (f.Loaded()) f.Unload();
  }
  FormT f;
};

}  // namespace qz::test
