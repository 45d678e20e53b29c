// Under Wine: one frame rendered through the lazy library binding lights
// pixels of GlowBuffer when KELDRA.dll is beside the program, and the same
// call does nothing (and the caller goes on) when the library is absent;
// the stored effect settings from the real registry; the preview's pacing
// step noticing that its host window has gone.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "runtime/camera.h"
#include "runtime/effect_settings.h"
#include "runtime/frame_loop.h"
#include "runtime/frame_pacing.h"
#include "runtime/globals.h"
#include "runtime/keldra_binding.h"
#include "runtime/orb_scene.h"
#include "runtime/random_table.h"
#include "runtime/render_call.h"
#include "runtime/uniform_random.h"
#include "settings/cycle_ranges.h"
#include "support/wine_support.h"

namespace qz {
namespace {

constexpr const char* kChildVariable = "QZ_SCENE_ABSENT_CHILD";

// A small frame, a plain colour table and theme 1 scaled down, the scene
// created: everything the render call needs, as a run prepares it.
void PrepareFrame() {
  FrameWidth = 160, FrameHeight = 120, FramePitch = 160;
  CenterX = 80, CenterY = 60, PlotMaxX = 159, PlotMaxY = 118;
  ProjScale = 160;
  GlowBuffer.assign(static_cast<size_t>(FramePitch) * FrameHeight, 0);
  std::fill(std::begin(HueConeTable), std::end(HueConeTable), 0x00808080);

  PerfMult = 1;
  LoadEffectSettings(1, 1.0f);
  EffectUser.OrbTotal = 40;
  EffectUser.StarCount = 300;
  ClampEffectSettings();
  FinishEffectClamps(false);
  SizeEffectArrays();
  BuildRadiusTables();
  FirstFrameFlag = 1;
  InitRandomTableFromSeed(11);
  SeedRnd(11);
  CreateOrbScene();
  for (int i = 0; i < EffectRun.OrbTotal; ++i) {
    OrbHue[i] = (i * 25) & 1023;
    OrbColor[i] = 0x00FFFFFF;
  }
  HaloLevel = EffectRun.HaloPercent;
}

int LitPixels() {
  return static_cast<int>(std::count_if(GlowBuffer.begin(), GlowBuffer.end(), [](int32_t p) { return p != 0; }));
}

TEST(SceneRenderWine, OneFrameThroughTheLibraryLightsPixels) {
  if (std::getenv(kChildVariable)) GTEST_SKIP() << "child run without the library";
  ASSERT_EQ(GetModuleHandleA("KELDRA.dll"), nullptr);  // not a load-time import
  PrepareFrame();
  MoveCameraAndRender();
  EXPECT_NE(GetModuleHandleA("KELDRA.dll"), nullptr);  // bound at the first call
  EXPECT_GT(LitPixels(), 0);
  EXPECT_EQ(FirstFrameFlag, 0);        // the library re-seeded and cleared it
  EXPECT_EQ(SplineRebuildCounter, 1);  // and advanced its counter
  // Later frames go through the kept binding.
  AdvanceCameraPath();
  MoveCameraAndRender();
  EXPECT_EQ(SplineRebuildCounter, 2);
}

TEST(SceneRenderWine, MissingLibraryFileIsSkippedQuietly) {
  lib::LibraryExport<lib::SetBrightDidorFn> absent{"QZ_NO_SUCH_LIBRARY.dll", "SetBrightDidor"};
  lib::LibraryExport<lib::SetBrightDidorFn> noExport{"KELDRA.dll", "NoSuchExport"};
  PrepareFrame();
  EXPECT_EQ(absent.Get(), nullptr);
  EXPECT_EQ(noExport.Get(), nullptr);
  EXPECT_FALSE(absent(0, 0, 0, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f,
                      0.0f, 0.0f, 0.0f, nullptr, 0, 0, 0.0f, 0.0f, 0, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(LitPixels(), 0);
}

// Run in a copy of this program in a folder without KELDRA.dll.
TEST(SceneRenderWine, AbsentChild) {
  if (!std::getenv(kChildVariable)) GTEST_SKIP() << "only in the child run";
  ASSERT_EQ(GetModuleHandleA("KELDRA.dll"), nullptr);
  PrepareFrame();
  for (int f = 0; f < 3; ++f) {
    MoveCameraAndRender();
    AdvanceCameraPath();
  }
  EXPECT_EQ(GetModuleHandleA("KELDRA.dll"), nullptr);
  EXPECT_EQ(LitPixels(), 0);
  EXPECT_EQ(FirstFrameFlag, 1);  // nobody cleared it
  EXPECT_EQ(SceneFrameIndex, 3);  // the caller went on
}

TEST(SceneRenderWine, WithoutTheLibraryTheCallDoesNothing) {
  if (std::getenv(kChildVariable)) GTEST_SKIP() << "child run";
  char temp[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
  const std::string folder = std::string(temp) + "qz_scene_absent";
  CreateDirectoryA(folder.c_str(), nullptr);
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string copy = folder + "\\scene_render_child.exe";
  ASSERT_TRUE(CopyFileA(self, copy.c_str(), FALSE));
  ASSERT_EQ(GetFileAttributesA((folder + "\\KELDRA.dll").c_str()), INVALID_FILE_ATTRIBUTES);

  SetEnvironmentVariableA(kChildVariable, "1");
  std::string cmd = "\"" + copy + "\" --gtest_filter=SceneRenderWine.AbsentChild";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessA(copy.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi);
  SetEnvironmentVariableA(kChildVariable, nullptr);
  ASSERT_TRUE(started);
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  DeleteFileA(copy.c_str());
  RemoveDirectoryA(folder.c_str());
  EXPECT_EQ(code, 0u);
}

TEST(SceneSettingsWine, StoredSettingsFromTheRegistry) {
  if (std::getenv(kChildVariable)) GTEST_SKIP();
  ASSERT_TRUE(test::ResetQorvRegistry());
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Zavad", "OrbTotal", "lots"));     // not numeric
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Zavad", "OrbStars", "4000"));
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Zavad", "OrbRadiusExp", "2.5"));  // halves to even
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Zavad", "HaloBright", "50"));
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Zavad", "DidorCycleProps", "1"));
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "CycleProps", "PropCycle_04_Fra", "600"));
  EffectUser = EffectSettings{};
  LoadEffectSettings(0, 0.5f);
  EXPECT_EQ(EffectUser.OrbTotal, 750);   // default
  EXPECT_EQ(EffectUser.StarCount, 2000);
  EXPECT_EQ(EffectUser.OrbRadiusExp, 2);
  EXPECT_EQ(EffectUser.HaloBright, 50);
  EXPECT_EQ(EffectUser.ControlFrames, 400);  // missing: default
  EXPECT_EQ(EffectUser.DidorCycleProps, -1);
  EXPECT_EQ(PropCycleFra[4], 600);
  ClampEffectSettings();
  EXPECT_EQ(EffectRun.HaloBright, 32);
  EXPECT_EQ(EffectRun.StarCount, 20000);
  EXPECT_FLOAT_EQ(EffectRun.OrbRadiusExp, 0.2f);
  test::ResetQorvRegistry();
}

TEST(ScenePacingWine, PreviewStopsWhenTheHostWindowIsDestroyed) {
  if (std::getenv(kChildVariable)) GTEST_SKIP();
  HWND host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  G_bCancel = 0;
  RunMode = 2;
  FrameDelayMs = 1;
  FrameStartTick = static_cast<int32_t>(GetTickCount());
  PreviewParentHwnd = static_cast<int32_t>(reinterpret_cast<intptr_t>(host));
  EXPECT_FALSE(WaitFrameAndCheckPreview());
  EXPECT_EQ(G_bCancel, 0);
  DestroyWindow(host);
  EXPECT_TRUE(WaitFrameAndCheckPreview());
  EXPECT_EQ(G_bCancel, -1);
  G_bCancel = 0;
  RunMode = 0;
  PreviewParentHwnd = 0;
}

TEST(ScenePacingWine, MessagesAreHandledInsideThePacingStep) {
  if (std::getenv(kChildVariable)) GTEST_SKIP();
  HWND w = CreateWindowExA(0, "STATIC", "pump", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  PostMessageA(w, WM_NULL, 0, 0);
  G_bCancel = 0;
  RunMode = 1;
  FrameDelayMs = 0;
  EXPECT_FALSE(WaitFrameDelay());
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, w, 0, 0, PM_NOREMOVE));  // the pump took it
  DestroyWindow(w);
  RunMode = 0;
}

}  // namespace
}  // namespace qz
