// Under Wine, the capture keys of the real full-screen saver ("QORV Zavad.scr
// /S" run from a folder of its own, with the capture keys on and a ring of
// two bitmaps): Space puts the frame on the clipboard, F saves the next
// bitmap of the ring beside the program, D saves the next one and makes it
// the wallpaper; the saver plays on after each and ends on another key. The
// first saved bitmap is kept as video_saver_capture.bmp beside the tests.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/saver_process.h"
#include "support/wine_support.h"
#include "video/tests/video_wine_support.h"

namespace qz::test {
namespace {

constexpr DWORD kStartMs = 15000;   // the saver window appears
constexpr DWORD kCaptureMs = 30000;  // a full-screen frame drawn pixel by pixel, twice
constexpr const char* kRingName = "QORV_Zavad_ScreenCapture_";

std::string Advanced(const char* name) {
  std::string v;
  return ReadQorvValue("Zavad", "Advanced", name, v) ? v : "<missing>";
}

// The wallpaper as the user profile stores it (this process's own system
// parameters would not see another process's change).
std::string Wallpaper() {
  char path[MAX_PATH] = {};
  DWORD size = sizeof path;
  if (RegGetValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "Wallpaper", RRF_RT_REG_SZ, nullptr, path, &size) !=
      ERROR_SUCCESS)
    return "";
  return path;
}

void EmptyTheClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

// Keeps the test's messages pumped until done() holds or ms went by (or the
// saver ended); whether done() held.
bool WaitUntil(SaverProcess& p, DWORD ms, const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms || !p.RunsFor(100)) return done();
  }
  return true;
}

// A bitmap of the expected size that the frames lit.
bool LitBitmap(const BitmapFile& b, int32_t width, int32_t height) {
  if (!b.ok || b.width != width || b.height != height) return false;
  int lit = 0;
  for (int32_t px : b.pixels) lit += px != 0;
  return lit > 0;
}

class SaverCaptureKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ResetQorvRegistry());
    DeleteSaverSetting();
    wallpaperBefore = Wallpaper();
    folder = FolderWithProgram("saver_capture_keys");
    ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", "Adv_ScreenCapt", "1"));
    ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", "Adv_ImageBufferMax", "2"));
    EmptyTheClipboard();
    MovePointerTo(0, 0);
    PumpFor(50);
  }
  void TearDown() override {
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(wallpaperBefore.c_str()),
                          SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
    RemoveFolder(folder);
    ResetQorvRegistry();
    DeleteSaverSetting();
  }
  std::string RingFile(int number) const { return folder + kRingName + std::to_string(number) + ".bmp"; }

  std::string folder;
  std::string wallpaperBefore;
};

TEST_F(SaverCaptureKeys, SpaceFAndDCaptureTheFrameAndTheSaverPlaysOn) {
  SaverProcess p(folder, "/S");
  ASSERT_TRUE(p.Started());
  ASSERT_NE(p.WaitForWindow(kSaverWindowCaption, kStartMs), nullptr);
  ASSERT_TRUE(p.RunsFor(1000));
  // The frame is the screen's size (the width a multiple of 4).
  const int32_t width = (GetSystemMetrics(SM_CXSCREEN) + 3) / 4 * 4;
  const int32_t height = GetSystemMetrics(SM_CYSCREEN);

  // Space: the frame on the clipboard.
  PressKey(VK_SPACE);
  BitmapFile clip;
  // Between its passes the capture leaves the cleared box on the clipboard:
  // only the lit frame ends the wait.
  EXPECT_TRUE(WaitUntil(p, kCaptureMs, [&] {
    clip = ClipboardBitmap();
    return LitBitmap(clip, width, height);
  }));
  EXPECT_TRUE(LitBitmap(clip, width, height)) << clip.width << " x " << clip.height;
  EXPECT_FALSE(PathExists(RingFile(1)));
  EXPECT_EQ(Advanced("Adv_ImageBufferIndex"), "<missing>");

  // F: the ring's first file, of the frame's size; the next position stored.
  PressKey('F');
  BitmapFile first;
  EXPECT_TRUE(WaitUntil(p, kCaptureMs, [&] {
    first = ReadBitmapFile(RingFile(1));
    return first.ok;
  }));
  EXPECT_TRUE(LitBitmap(first, width, height));
  EXPECT_EQ(Advanced("Adv_ImageBufferIndex"), "1");
  // Kept beside the test programs for looking at.
  CopyFileA(RingFile(1).c_str(), (BinDir() + "video_saver_capture.bmp").c_str(), FALSE);

  // D: the ring's second file, made the wallpaper; the ring wraps.
  PressKey('D');
  EXPECT_TRUE(WaitUntil(p, kCaptureMs, [&] { return Wallpaper() == RingFile(2); })) << Wallpaper();
  const BitmapFile second = ReadBitmapFile(RingFile(2));
  // Since Windows Vista the wallpaper file is stretched to the screen.
  if (LOBYTE(LOWORD(GetVersion())) >= 6) {
    EXPECT_TRUE(LitBitmap(second, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
  } else {
    EXPECT_TRUE(LitBitmap(second, width, height));
  }
  EXPECT_EQ(Advanced("Adv_ImageBufferIndex"), "0");

  // The saver played on through the three captures; another key ends it.
  EXPECT_TRUE(p.RunsFor(500));
  PressKey('G');
  EXPECT_EQ(p.WaitForExit(10000), 0);
}

}  // namespace
}  // namespace qz::test
