// The Vorlan exports as a sibling saver binds them: KELDRA.dll loaded by
// name, VorlanSetProps and SetBrightVorlan found by their undecorated names
// (and ordinals 12 and 7) and called through __stdcall pointers. A trail
// worked out by hand, then a long scene of every burst kind, must come out
// of the DLL exactly as from the library code linked into this test.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/wine_support.h"
#include "vorlan_scene.h"

using namespace vorlantest;

namespace {

bool SameArrays(VorlanScene& a, VorlanScene& b) {
  return a.frame.Contents() == b.frame.Contents() && a.shells.Contents() == b.shells.Contents() &&
         a.starInts.Contents() == b.starInts.Contents() &&
         memcmp(a.motions.data(), b.motions.data(), a.motions.size() * 4) == 0 &&
         memcmp(a.starFloats.data(), b.starFloats.data(), a.starFloats.size() * 4) == 0 &&
         memcmp(a.pathX.data(), b.pathX.data(), a.pathX.size() * 4) == 0 && a.activeShells[0] == b.activeShells[0];
}

TEST(VorlanDll, ExportsRunTheSceneOfTheLibraryCode) {
  SetCurrentDirectoryA(qz::test::BinDir().c_str());
  HMODULE module = LoadLibraryA("KELDRA.dll");
  ASSERT_NE(module, nullptr);
  FARPROC frameByName = GetProcAddress(module, "SetBrightVorlan");
  FARPROC propsByName = GetProcAddress(module, "VorlanSetProps");
  ASSERT_NE(frameByName, nullptr);
  ASSERT_NE(propsByName, nullptr);
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(7)), frameByName);
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(12)), propsByName);
  auto frameCall = reinterpret_cast<decltype(&SetBrightVorlan)>(reinterpret_cast<void*>(frameByName));
  auto setProps = reinterpret_cast<decltype(&VorlanSetProps)>(reinterpret_cast<void*>(propsByName));
  auto init = reinterpret_cast<decltype(&InitRandomArray)>(
      reinterpret_cast<void*>(GetProcAddress(module, "InitRandomArray")));
  ASSERT_NE(init, nullptr);

  // Both libraries fresh: a zero random table makes the shell climb at once;
  // its still trail shows on the second frame at frame pixel (14, 22).
  ResetLibrary();
  VorlanScene viaDll, linked;
  for (VorlanScene* s : {&viaDll, &linked}) {
    s->props.plotCenterX = 20;
    s->props.plotCenterY = 10;
    s->props.plotWidth = 41;
    s->props.plotPitch = 48;
    s->props.plotTop = 1;
    s->props.plotHeight = 30;
    s->props.trailKeepStart = 1.0f;
    s->props.trailKeepEnd = 1.0f;
    s->args.shellCount = 1;
    s->args.starsPerShell = 4;
    s->args.launchChance = 1;
    s->args.trailStars = 2;
    s->args.trailSpeed = 0.0f;
    s->args.fallAccel = 0.0f;
    s->frameRows = 40;
    s->Allocate();
  }
  viaDll.ApplyProps(setProps);
  linked.ApplyProps();
  for (int32_t f = 0; f < 2; ++f) {
    viaDll.Frame(frameCall);
    linked.Frame();
  }
  EXPECT_EQ(viaDll.Pixel(14, 22), 0xFFFFFF);
  EXPECT_TRUE(SameArrays(viaDll, linked));

  // Then a filled random table on both sides and every kind of burst.
  init();
  InitRandomArray();
  VorlanScene a, b;
  for (VorlanScene* s : {&a, &b}) {
    VorlanProps& p = s->props;
    p.glitterChance = p.splitChance = p.cometChance = p.pointsChance = 2800;
    p.ringsChance = p.pinwheelChance = p.glintChance = 2800;
    p.pathShapeChance = 6000;
    p.boxShapeChance = 9000;
    p.cometEndBurst = 1;
    p.splitFrame = 14;
    p.pointsTwinkleFrame = 12;
    s->args.shellCount = 6;
    s->args.starsPerShell = 200;
    s->Allocate();
  }
  a.ApplyProps(setProps);
  b.ApplyProps();
  int64_t lit = 0;
  for (int32_t f = 0; f < 300; ++f) {
    a.frame.Fill(0);
    b.frame.Fill(0);
    a.Frame(frameCall);
    b.Frame();
    ASSERT_TRUE(SameArrays(a, b)) << "frame " << f;
    for (size_t i = 0; i < a.frame.size(); ++i) lit += a.frame[i] != 0;
  }
  EXPECT_GT(lit, 3000);
  EXPECT_TRUE(a.GuardsIntact());
  FreeLibrary(module);
}

}  // namespace
