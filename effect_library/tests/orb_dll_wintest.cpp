// SetBrightDidor as the program binds it: KELDRA.dll loaded by name, the
// export found by its undecorated name (and ordinal 6) and called with its 42
// arguments through a __stdcall pointer; the designed one-orb scene must come
// out exactly as from the library code.
#include <gtest/gtest.h>
#include <windows.h>

#include "orb_scene.h"
#include "support/wine_support.h"

using namespace orbtest;

namespace {

TEST(OrbDll, DesignedSceneThroughTheExport) {
  SetCurrentDirectoryA(qz::test::BinDir().c_str());
  HMODULE module = LoadLibraryA("KELDRA.dll");
  ASSERT_NE(module, nullptr);
  FARPROC byName = GetProcAddress(module, "SetBrightDidor");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(6)), byName);
  auto engine = reinterpret_cast<decltype(&SetBrightDidor)>(reinterpret_cast<void*>(byName));

  // The DLL's statics are fresh: a zero random table, as in the designed
  // scene of the library tests.
  OrbScene s(1, 1);
  s.orbX[0] = 10.0f;
  s.orbY[0] = -5.0f;
  s.Render(engine);
  EXPECT_EQ(s.Pixel(31, 22), TestColour(5, 63));
  EXPECT_EQ(s.LitPixels(), 1);
  EXPECT_EQ(s.Life(0), 3);
  EXPECT_EQ(s.BrightnessOf(0), 258);
  EXPECT_EQ(s.rebuildCounter, 1);
  EXPECT_EQ(s.firstFrameFlag, 0);

  // Four more calls: the star ages to 0 and is respawned.
  for (int32_t i = 0; i < 4; ++i) s.Render(engine);
  EXPECT_EQ(s.Life(0), 3);
  EXPECT_EQ(s.rebuildCounter, 1);
  FreeLibrary(module);
}

}  // namespace
