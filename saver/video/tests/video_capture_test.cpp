// Frame capture rules: the passes, the window colour of a pixel with the
// colour filters, the captured picture, the ring's file names and next
// position; and the file dialog's filter, flags and folder rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/colour_filters.h"
#include "runtime/globals.h"
#include "video/file_dialog.h"
#include "video/frame_capture.h"

namespace qz::video {
namespace {

using namespace std::string_literals;

TEST(CapturePasses, TwoForTheFirstCaptureAndAfterASizeChange) {
  CapturePassState s;
  EXPECT_EQ(NextCapturePassCount(s, 320, 240), 2);
  s = {2, 320, 240};
  EXPECT_EQ(NextCapturePassCount(s, 320, 240), 1);
  s = {1, 320, 240};
  EXPECT_EQ(NextCapturePassCount(s, 320, 240), 1);
  EXPECT_EQ(NextCapturePassCount(s, 324, 240), 2);
  EXPECT_EQ(NextCapturePassCount(s, 320, 200), 2);
}

TEST(CaptureColours, WindowOrderWithTheFilters) {
  struct Case {
    int32_t pixel, mode, mask, window;
  } cases[] = {
      {0x00123456, 0, 0x00FFFFFF, 0x00563412},  // red and blue exchanged
      {0x00123456, 1, 0x000000FF, 0x00000012},  // AND keeps the red (window order)
      {0x00FF8040, 2, 0x000000FF, 0x00408000},  // XOR inverts the red
      {0x00000000, 2, 0x00FFFFFF, 0x00FFFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(CaptureWindowColour(c.pixel, c.mode, c.mask), c.window) << c.pixel;
}

TEST(CaptureColours, TheCapturedPictureIsTheFilteredFrame) {
  FrameWidth = 3, FrameHeight = 2, FramePitch = 4;
  GlowBuffer = {0x00FF8040, 0x00010203, 0x00000000, -1, 0x0000FF00, 0x00FFFFFF, 0x00800000, -1};
  // XOR with red ("red in frame order"): the red channel inverted, as the
  // filtered frame shows it.
  FilterMode = 2;
  FilterMask = 0x00FF0000;
  std::vector<uint32_t> px;
  ASSERT_TRUE(CaptureFramePixels(px));
  EXPECT_EQ(px, (std::vector<uint32_t>{0x008040, 0xFE0203, 0xFF0000, 0xFFFF00, 0x00FFFF, 0x7F0000}));
  FilterMode = 0;
  ASSERT_TRUE(CaptureFramePixels(px));
  EXPECT_EQ(px[0], 0xFF8040u);
  EXPECT_EQ(px[3], 0x00FF00u);
  // A buffer that does not hold the frame gives nothing.
  GlowBuffer.resize(6);
  EXPECT_FALSE(CaptureFramePixels(px));
  EXPECT_TRUE(px.empty());
}

TEST(CaptureRing, FileNamesAndNextPositions) {
  EXPECT_EQ(ProductFileStem(), "QORV_Zavad");
  EXPECT_EQ(CaptureFileName(0), "QORV_Zavad_ScreenCapture_1.bmp");
  EXPECT_EQ(CaptureFileName(99), "QORV_Zavad_ScreenCapture_100.bmp");
  // Five saves in a ring of three: files 1, 2, 3, 1, 2, and position 2 next.
  int32_t n = 0;
  std::string files;
  for (int i = 0; i < 5; ++i) {
    files += std::to_string(n + 1);
    n = NextCaptureIndex(n, 3);
  }
  EXPECT_EQ(files, "12312");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(NextCaptureIndex(0, 0), 0);   // a ring of 0 counts as 1
  EXPECT_EQ(NextCaptureIndex(5, -4), 0);
  EXPECT_EQ(NextCaptureIndex(7, 3), 2);   // a stored position beyond a lowered ring
  EXPECT_EQ(NextCaptureIndex(INT32_MAX, 100), static_cast<int32_t>((2147483648LL) % 100));
  EXPECT_EQ(NextCaptureIndex(-5, 3), -1);  // the remainder keeps the sign
  EXPECT_EQ(JoinFolder("C:\\x", "a.bmp"), "C:\\x\\a.bmp");
  EXPECT_EQ(JoinFolder("C:\\x\\", "a.bmp"), "C:\\x\\a.bmp");
}

TEST(SaveFileDialog, FilterFlagsAndFolder) {
  EXPECT_EQ(GetPadFilter("AVI Files|*.avi"), "AVI Files\0*.avi"s);
  EXPECT_EQ(GetPadFilter("Clips: AVI|*.avi"), "Clips\0 AVI\0*.avi"s);  // a ":" cuts the description
  const std::string two = "AVI Files\0*.avi\0All Files\0*.*\0\0"s;
  EXPECT_EQ(GetFilterByIndex("AVI Files\0*.avi\0\0"s, 1), "AVI Files\0*.avi"s);
  EXPECT_EQ(GetFilterByIndex(two, 2), "All Files\0*.*"s);
  EXPECT_EQ(GetFilterByIndex("\0"s, 1), "");
  EXPECT_EQ(GetFilterByIndex("", 1), "");

  EXPECT_EQ(SaveDialogFlags(true, 0), 0x6u);
  EXPECT_EQ(SaveDialogFlags(false, 0x60 | 0x100), 0x104u);  // hook and template bits dropped
  EXPECT_EQ(SaveDialogFlags(true, 0x800), 0x806u);

  EXPECT_EQ(ChosenFolder("C:\\Videos\\clip.avi", "clip.avi"), "C:\\Videos\\");
  EXPECT_EQ(ChosenFolder("a", "long.avi"), "");

  const std::string buffer = FixedBuffer("C:\\a.avi", kFileNameBuffer);
  EXPECT_EQ(buffer.size(), 1024u);
  EXPECT_EQ(UpToNul(buffer), "C:\\a.avi");
  // A proposal that does not fit is not cut: the buffer stays empty.
  EXPECT_EQ(UpToNul(FixedBuffer(std::string(1024, 'x'), kFileNameBuffer)), "");
  EXPECT_EQ(UpToNul(FixedBuffer(std::string(1023, 'x'), kFileNameBuffer)).size(), 1023u);
}

}  // namespace
}  // namespace qz::video
