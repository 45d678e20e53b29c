// Under Wine, the frame capture into real picture boxes: the clipboard gets
// a bitmap of the frame's size and picture; the ring of bitmap files is
// written in turn and read back with a reader of the test's own; the
// capture waits for a clipboard held elsewhere for a moment; the
// wallpaper is set to the saved file (screen-sized since Windows Vista) and
// only when it was saved; a write that fails (or an earlier file in use or
// read-only) keeps the earlier file of the ring byte for byte, leaves no
// scratch file and shows nothing; a program folder that cannot be written
// sends the bitmaps to the user's Pictures folder.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/screen_metrics.h"
#include "forms/app.h"
#include "forms/forms.h"
#include "runtime/colour_filters.h"
#include "runtime/globals.h"
#include "settings/registry.h"
#include "support/forms_support.h"
#include "support/modal_driver.h"
#include "support/wine_support.h"
#include "video/frame_capture.h"
#include "video/output_folders.h"
#include "video/tests/video_wine_support.h"
#include "video/video_dialog.h"

namespace qz::video {
namespace {

using test::PathExists;

constexpr int32_t kW = 48, kH = 36;

// A form holding the capture box, in pixels (the saver window) or in twips
// (the settings dialog).
class CaptureForm : public forms::Form {
 public:
  explicit CaptureForm(bool pixels) {
    SetCaption("Capture");
    if (pixels) SetScaleMode(forms::vbPixels);
    DesignClientWidth = pixels ? 300 : 4500;
    DesignClientHeight = pixels ? 200 : 3000;
    Add(picCapture, nullptr, pixels ? 10 : 150, pixels ? 10 : 150, pixels ? 20 : 300, pixels ? 20 : 300);
    picCapture.SetScaleMode(forms::vbPixels);
  }
  forms::PictureBox picCapture;
  std::vector<std::string> log;
};

// A frame with a pattern of its own per seed.
void FillFrame(int seed) {
  FrameWidth = FramePitch = kW;
  FrameHeight = kH;
  GlowBuffer.assign(static_cast<size_t>(kW) * kH + 1, 0);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x)
      GlowBuffer[static_cast<size_t>(y) * kW + x] = ((x * 5 + seed * 40) & 0xFF) << 16 | ((y * 7) & 0xFF) << 8 | seed * 50;
}

std::vector<int32_t> FramePixels() { return std::vector<int32_t>(GlowBuffer.begin(), GlowBuffer.end() - 1); }

std::string Wallpaper() { return ReadRegistryValue(RootKey::CurrentUser, "Control Panel\\Desktop", "Wallpaper"); }

class CaptureWine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ResetQorvRegistry());
    test::UseScreenMetrics();
    ring = test::BinDir() + "capture_ring";
    Clean();
    ASSERT_TRUE(CreateDirectoryA(ring.c_str(), nullptr));
    SetProgramFolderForTests(ring);
    FilterMode = 0;
    FilterMask = 0;
    CapturePasses = CapturePassState{};
  }
  void TearDown() override {
    SetProgramFolderForTests("");
    FilterMode = 0;
  }
  void Clean() {
    for (const std::string& name : RingNames()) {
      const std::string file = ring + "\\" + name;
      SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      RemoveDirectoryA(file.c_str());
      DeleteFileA(file.c_str());
    }
    RemoveDirectoryA(ring.c_str());
  }
  // Every name in the ring's folder.
  std::vector<std::string> RingNames() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE h = FindFirstFileA((ring + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string ring;
};

TEST_F(CaptureWine, TheClipboardHoldsTheFrame) {
  CaptureForm form(false);  // a box in a twips container, as the settings dialog's
  ASSERT_TRUE(form.Show());
  FillFrame(1);
  CopyFrameToClipboard(form.picCapture, false);
  const test::BitmapFile clip = test::ClipboardBitmap();
  ASSERT_TRUE(clip.ok);
  EXPECT_EQ(clip.width, kW);
  EXPECT_EQ(clip.height, kH);
  EXPECT_EQ(clip.pixels, FramePixels());
  EXPECT_TRUE(form.picCapture.AutoRedraw());
  EXPECT_EQ(form.picCapture.ScaleWidth(), kW);
  // A smaller frame afterwards: the clipboard bitmap follows it.
  FrameWidth = FramePitch = 24;
  FrameHeight = 20;
  CopyFrameToClipboard(form.picCapture, false);
  const test::BitmapFile smaller = test::ClipboardBitmap();
  EXPECT_EQ(smaller.width, 24);
  EXPECT_EQ(smaller.height, 20);
  form.Unload();
}

// A program that reads each new clipboard content keeps the clipboard open
// for a moment after each of the capture's puts: the capture waits for it, so
// the first capture (two passes) ends with the frame, not the cleared box,
// and so does a later one (one pass) with a new frame.
TEST_F(CaptureWine, AClipboardHeldForAMomentElsewhereStillGetsTheFrame) {
  CaptureForm form(true);
  ASSERT_TRUE(form.Show());
  ASSERT_TRUE(forms::ClipboardClear());
  for (int seed : {1, 2}) {
    FillFrame(seed);
    {
      test::ClipboardHeldElsewhere held(200);
      ASSERT_TRUE(held.ok());
      CopyFrameToClipboard(form.picCapture, true);
    }
    const test::BitmapFile clip = test::ClipboardBitmap();
    EXPECT_TRUE(clip.ok) << seed;
    EXPECT_EQ(clip.pixels, FramePixels()) << seed;
  }
  EXPECT_EQ(CapturePasses.passCount, 1);
  form.Unload();
}

// A program that keeps the clipboard open throughout: the capture gives the
// clipboard up after a second of waiting in all, not a second for each of
// its opens (its caller reads the keys that end the saver), and still saves
// its bitmap; the next capture with the clipboard free reaches it.
TEST_F(CaptureWine, AClipboardHeldThroughoutHoldsACaptureUpASecondInAll) {
  CaptureForm form(true);
  ASSERT_TRUE(form.Show());
  ASSERT_TRUE(forms::ClipboardClear());
  FillFrame(1);  // the first capture: two passes, six opens of the clipboard
  DWORD tookMs = 0;
  {
    test::ClipboardHeldElsewhere held(4000);
    ASSERT_TRUE(held.ok());
    const DWORD start = GetTickCount();
    SaveCaptureBitmap(form.picCapture, true, false);
    tookMs = GetTickCount() - start;
  }
  std::printf("capture with the clipboard held: %lu ms\n", static_cast<unsigned long>(tookMs));
  RecordProperty("capture_ms", static_cast<int>(tookMs));
  EXPECT_LT(tookMs, 2500u);
  EXPECT_EQ(test::ReadBitmapFile(ring + "\\QORV_Zavad_ScreenCapture_1.bmp").pixels, FramePixels());
  EXPECT_FALSE(test::ClipboardBitmap().ok);
  FillFrame(2);
  SaveCaptureBitmap(form.picCapture, true, false);
  EXPECT_EQ(test::ReadBitmapFile(ring + "\\QORV_Zavad_ScreenCapture_2.bmp").pixels, FramePixels());
  EXPECT_EQ(test::ClipboardBitmap().pixels, FramePixels());
  form.Unload();
}

TEST_F(CaptureWine, TheRingIsWrittenInTurnAndTheNextPositionStored) {
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "Adv_ImageBufferMax", "2"));
  CaptureForm form(true);  // a box in a pixel container, as the saver window's
  ASSERT_TRUE(form.Show());
  std::vector<std::vector<int32_t>> frames;
  std::vector<std::string> indexes;
  for (int save = 0; save < 3; ++save) {
    FillFrame(save + 1);
    frames.push_back(FramePixels());
    SaveCaptureBitmap(form.picCapture, true, false);
    std::string index;
    ASSERT_TRUE(test::ReadQorvValue("Zavad", "Advanced", "Adv_ImageBufferIndex", index));
    indexes.push_back(index);
    // The save just made is the one its name says.
    const test::BitmapFile b = test::ReadBitmapFile(ring + "\\" + CaptureFileName(save % 2));
    ASSERT_TRUE(b.ok) << save;
    EXPECT_EQ(b.width, kW);
    EXPECT_EQ(b.height, kH);
    EXPECT_EQ(b.pixels, frames.back()) << save;
  }
  EXPECT_EQ(indexes, (std::vector<std::string>{"1", "0", "1"}));
  EXPECT_TRUE(PathExists(ring + "\\QORV_Zavad_ScreenCapture_1.bmp"));
  EXPECT_TRUE(PathExists(ring + "\\QORV_Zavad_ScreenCapture_2.bmp"));
  EXPECT_FALSE(PathExists(ring + "\\QORV_Zavad_ScreenCapture_3.bmp"));
  // _1 holds the third save, _2 the second.
  EXPECT_EQ(test::ReadBitmapFile(ring + "\\QORV_Zavad_ScreenCapture_1.bmp").pixels, frames[2]);
  EXPECT_EQ(test::ReadBitmapFile(ring + "\\QORV_Zavad_ScreenCapture_2.bmp").pixels, frames[1]);
  EXPECT_EQ(test::ClipboardBitmap().pixels, frames[2]);
  form.Unload();
}

TEST_F(CaptureWine, TheColourFilterIsCaptured) {
  CaptureForm form(true);
  ASSERT_TRUE(form.Show());
  FillFrame(2);
  FilterMode = 2;  // XOR
  FilterMask = 0x00FF0000;
  CopyFrameToClipboard(form.picCapture, true);
  std::vector<int32_t> expected = FramePixels();
  for (int32_t& p : expected) p ^= 0x00FF0000;
  EXPECT_EQ(test::ClipboardBitmap().pixels, expected);
  form.Unload();
}

TEST_F(CaptureWine, TheWallpaperIsTheSavedFile) {
  CaptureForm form(false);
  ASSERT_TRUE(form.Show());
  FillFrame(3);
  SaveCaptureBitmap(form.picCapture, false, true);
  const std::string file = ring + "\\QORV_Zavad_ScreenCapture_1.bmp";
  EXPECT_EQ(Wallpaper(), file);
  const test::BitmapFile b = test::ReadBitmapFile(file);
  ASSERT_TRUE(b.ok);
  if (LOBYTE(LOWORD(GetVersion())) >= 6) {
    // Stretched to the screen; the box has its frame size back.
    EXPECT_EQ(b.width, ScreenWidthPx);
    EXPECT_EQ(b.height, ScreenHeightPx);
  } else {
    EXPECT_EQ(b.width, kW);
  }
  EXPECT_EQ(form.picCapture.ScaleWidth(), kW);
  EXPECT_EQ(form.picCapture.ScaleHeight(), kH);
  RecordProperty("windows_major", LOBYTE(LOWORD(GetVersion())));
  form.Unload();
}

TEST_F(CaptureWine, NoWallpaperWithoutTheSavedFile) {
  ASSERT_TRUE(WriteRegString("Control Panel\\Desktop", "Wallpaper", "C:\\before.bmp"));
  // The ring's file name is taken by a folder: the bitmap cannot be saved.
  const std::string file = ring + "\\QORV_Zavad_ScreenCapture_1.bmp";
  ASSERT_TRUE(CreateDirectoryA(file.c_str(), nullptr));
  CaptureForm form(true);
  ASSERT_TRUE(form.Show());
  FillFrame(1);
  SaveCaptureBitmap(form.picCapture, true, true);
  EXPECT_EQ(Wallpaper(), "C:\\before.bmp");
  std::string index;
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "Advanced", "Adv_ImageBufferIndex", index));
  EXPECT_EQ(index, "1");  // the ring moved on all the same
  form.Unload();
}

// A write of the capture file that breaks off halfway, as on a full disk,
// at the writeToFail-th write (0: none fails).
int writeToFail = 0;
int writesSeen = 0;
bool WriteBreakingOff(forms::PictureBox& box, const std::string& path) {
  const bool ok = box.SavePicture(path);
  if (++writesSeen != writeToFail || !ok) return ok;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  SetFilePointer(h, static_cast<LONG>(GetFileSize(h, nullptr) / 2), nullptr, FILE_BEGIN);
  SetEndOfFile(h);
  CloseHandle(h);
  return false;
}

TEST_F(CaptureWine, AFailedWriteKeepsTheEarlierCapture) {
  const bool vista = LOBYTE(LOWORD(GetVersion())) >= 6;
  // What the ring's file holds afterwards: the earlier capture byte for
  // byte, or the new one whole (frame-sized, or the screen-sized copy that
  // was saved after the first save failed).
  enum class Holds { Earlier, NewFrameSized, NewScreenSized };
  // The earlier file open elsewhere without sharing, or read-only.
  enum class Target { Free, InUse, ReadOnly };
  struct Case {
    const char* name;
    bool setWallpaper;
    int writeToFail;  // 1: the capture's save, 2: the wallpaper's screen-sized save
    Target target;
    Holds holds;
  } cases[] = {
      {"save only: the write breaks off", false, 1, Target::Free, Holds::Earlier},
      {"wallpaper: the first write breaks off", true, 1, Target::Free, vista ? Holds::NewScreenSized : Holds::Earlier},
      {"wallpaper: the screen-sized write breaks off", true, 2, Target::Free, Holds::NewFrameSized},
      {"the earlier file in use", false, 0, Target::InUse, Holds::Earlier},
      {"wallpaper: the earlier file in use", true, 0, Target::InUse, Holds::Earlier},
      {"the earlier file read-only", false, 0, Target::ReadOnly, Holds::Earlier},
      {"wallpaper: the earlier file read-only", true, 0, Target::ReadOnly, Holds::Earlier},
  };
  // A failed capture is silent, as every failed capture is.
  test::MessageBoxLog boxes;
  const std::string file = ring + "\\QORV_Zavad_ScreenCapture_1.bmp";
  CaptureForm form(false);
  ASSERT_TRUE(form.Show());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.writeToFail == 2 && !vista) continue;  // no screen-sized copy before Vista
    // The earlier capture in the ring's first file.
    ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "Adv_ImageBufferIndex", "0"));
    FillFrame(1);
    SaveCaptureBitmap(form.picCapture, false, false);
    const std::string earlier = test::FileBytes(file);
    ASSERT_EQ(test::ReadBitmapFile(file).pixels, FramePixels());
    ASSERT_TRUE(WriteRegString("Control Panel\\Desktop", "Wallpaper", "C:\\before.bmp"));
    // The next capture of a new frame goes to the same file and fails.
    ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "Adv_ImageBufferIndex", "0"));
    FillFrame(2);
    writeToFail = c.writeToFail;
    writesSeen = 0;
    SetCaptureFileWriterForTests(&WriteBreakingOff);
    const bool inUse = c.target == Target::InUse;
    HANDLE lock = inUse ? CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                      nullptr)
                        : INVALID_HANDLE_VALUE;
    ASSERT_EQ(lock != INVALID_HANDLE_VALUE, inUse);
    if (c.target == Target::ReadOnly) {
      ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    SaveCaptureBitmap(form.picCapture, false, c.setWallpaper);
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    SetCaptureFileWriterForTests(nullptr);
    EXPECT_TRUE(boxes.calls.empty());
    if (c.target == Target::ReadOnly) {
      EXPECT_EQ(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
      SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    const test::BitmapFile b = test::ReadBitmapFile(file);
    switch (c.holds) {
      case Holds::Earlier:
        EXPECT_TRUE(test::FileBytes(file) == earlier) << "the earlier capture is gone";
        break;
      case Holds::NewFrameSized:
        EXPECT_EQ(b.width, kW);
        EXPECT_EQ(b.pixels, FramePixels());
        break;
      case Holds::NewScreenSized:
        EXPECT_TRUE(b.ok);
        EXPECT_EQ(b.width, ScreenWidthPx);
        EXPECT_EQ(b.height, ScreenHeightPx);
        break;
    }
    // A failed save never becomes the wallpaper.
    EXPECT_EQ(Wallpaper(), "C:\\before.bmp");
    EXPECT_EQ(RingNames(), (std::vector<std::string>{"QORV_Zavad_ScreenCapture_1.bmp"}));
    std::string index;
    ASSERT_TRUE(test::ReadQorvValue("Zavad", "Advanced", "Adv_ImageBufferIndex", index));
    EXPECT_EQ(index, "1");  // the ring moved on all the same
    // Once the write goes through the capture replaces the file.
    ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "Adv_ImageBufferIndex", "0"));
    FillFrame(3);
    SaveCaptureBitmap(form.picCapture, false, c.setWallpaper);
    const test::BitmapFile now = test::ReadBitmapFile(file);
    ASSERT_TRUE(now.ok);
    if (!c.setWallpaper || !vista) {
      EXPECT_EQ(now.pixels, FramePixels());
    }
    EXPECT_EQ(Wallpaper(), c.setWallpaper ? file : "C:\\before.bmp");
    EXPECT_EQ(RingNames(), (std::vector<std::string>{"QORV_Zavad_ScreenCapture_1.bmp"}));
  }
  form.Unload();
}

// A scratch name that is taken belongs to someone else: it is left alone.
TEST_F(CaptureWine, SomeoneElsesFileOnTheScratchNameIsLeftAlone) {
  const std::string file = ring + "\\QORV_Zavad_ScreenCapture_1.bmp";
  test::WriteFileBytes(file + ".~tmp", "someone's");
  CaptureForm form(true);
  ASSERT_TRUE(form.Show());
  FillFrame(1);
  SaveCaptureBitmap(form.picCapture, true, false);
  EXPECT_EQ(test::ReadBitmapFile(file).pixels, FramePixels());
  EXPECT_EQ(test::FileBytes(file + ".~tmp"), "someone's");
  EXPECT_EQ(RingNames(), (std::vector<std::string>{"QORV_Zavad_ScreenCapture_1.bmp",
                                                    "QORV_Zavad_ScreenCapture_1.bmp.~tmp"}));
  form.Unload();
}

TEST_F(CaptureWine, AnUnwritableProgramFolderSendsTheBitmapsToPictures) {
  // A "folder" that is a file: nothing can be created in it.
  const std::string notAFolder = ring + "\\program.scr";
  test::WriteFileBytes(notAFolder, "x");
  SetProgramFolderForTests(notAFolder);
  EXPECT_FALSE(FolderWritable(notAFolder));
  const std::string pictures = SpecialFolder(CSIDL_MYPICTURES);
  ASSERT_FALSE(pictures.empty());
  EXPECT_EQ(CaptureFolder(), pictures);
  CaptureForm form(true);
  ASSERT_TRUE(form.Show());
  FillFrame(1);
  SaveCaptureBitmap(form.picCapture, true, false);
  const std::string file = JoinFolder(pictures, "QORV_Zavad_ScreenCapture_1.bmp");
  EXPECT_EQ(test::ReadBitmapFile(file).pixels, FramePixels());
  DeleteFileA(file.c_str());
  DeleteFileA(notAFolder.c_str());
  // The default video folder goes to Documents likewise.
  EXPECT_EQ(DefaultVideoFolder(), SpecialFolder(CSIDL_PERSONAL));
  SetProgramFolderForTests(ring);
  EXPECT_EQ(DefaultVideoFolder(), ring);
  form.Unload();
}

TEST(CaptureProgramFolder, TheRealProgramFolderWhenWritable) {
  SetProgramFolderForTests("");
  EXPECT_EQ(ProgramFolder(), forms::App::Path());
  EXPECT_EQ(CaptureFolder(), forms::App::Path());
}

}  // namespace
}  // namespace qz::video
