// KELDRA.dll as the program binds it, for the Wine tests: loaded by name from
// the program's folder once per test suite, exports found by name.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "support/wine_support.h"

class KeldraDllFixture : public ::testing::Test {
 protected:
  static inline HMODULE module = nullptr;
  static void SetUpTestSuite() {
    // Found by the system's search in the program's folder, as the program does.
    SetCurrentDirectoryA(qz::test::BinDir().c_str());
    module = LoadLibraryA("KELDRA.dll");
  }
  static void TearDownTestSuite() {
    if (module) FreeLibrary(module);
    module = nullptr;
  }
  template <class Fn>
  static Fn Find(const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
  }
};
