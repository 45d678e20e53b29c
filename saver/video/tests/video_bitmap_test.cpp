// clsBitmap: the 24-bit bottom-up frame header, its 40 bytes as the stream
// takes them, and VideoFrameBits sized (and zeroed) by every set-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "runtime/video_frame.h"
#include "video/video_bitmap.h"

namespace qz::video {
namespace {

// Reads four bytes little-endian as a signed value, so header fields compare directly with ints;
// shifting as unsigned keeps the top byte from overflowing a signed int.
int32_t Le32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
// Reads two bytes little-endian and sign-extends them through int16_t, as the header's 16-bit
// planes and bit-count fields are laid out.
int32_t Le16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

TEST(VideoBitmap, NothingBeforeTheFirstSetUp) {
  clsBitmap b;
  EXPECT_EQ(b.SizeImage(), 0);
  EXPECT_EQ(b.FileType(), 0);
  EXPECT_EQ(b.SizeBitmapInfo(), 0);
  EXPECT_EQ(b.PointerToBitmapInfo(), nullptr);
}

TEST(VideoBitmap, SetUpFor320By240) {
  clsBitmap b;
  // Seven stray bytes of 0xAB beforehand show that the set-up both resizes and zeroes the shared
  // frame buffer instead of keeping its old contents.
  VideoFrameBits.assign(7, 0xAB);
  ASSERT_TRUE(b.SetupImageProps(320, 240));
  EXPECT_EQ(b.SizeImage(), 320 * 240 * 3);
  // The pixels follow 54 bytes of headers: 320 * 240 * 3 = 230400, so the file size is 230454.
  EXPECT_EQ(b.SizeFileHeader(), 320 * 240 * 3 + 54);
  EXPECT_EQ(b.BitOffset(), 54);
  EXPECT_EQ(b.SizeBitmapInfo(), 40);
  EXPECT_EQ(b.FileType(), 19778);
  EXPECT_EQ(b.BitCount(), 24);
  EXPECT_EQ(b.Planes(), 1);
  EXPECT_EQ(b.Compression(), 0);
  EXPECT_EQ(b.SizeInfoHeader(), 40);
  EXPECT_EQ(b.Width(), 320);
  EXPECT_EQ(b.Height(), 240);
  EXPECT_EQ(b.XPPM() | b.YPPM() | b.ClrUsed() | b.ClrImportant(), 0);
  ASSERT_EQ(VideoFrameBits.size(), 320u * 240 * 3);
  EXPECT_EQ(std::count(VideoFrameBits.begin(), VideoFrameBits.end(), 0), 320 * 240 * 3);
  EXPECT_EQ(b.PointerToBits(), VideoFrameBits.data());

  // The 40 bytes read back field by field as the system's header.
  const uint8_t* h = b.PointerToBitmapInfo();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Le32(h + 0), 40);
  EXPECT_EQ(Le32(h + 4), 320);
  EXPECT_EQ(Le32(h + 8), 240);  // positive: the bottom row first
  EXPECT_EQ(Le16(h + 12), 1);
  EXPECT_EQ(Le16(h + 14), 24);
  EXPECT_EQ(Le32(h + 16), 0);
  EXPECT_EQ(Le32(h + 20), 320 * 240 * 3);
  for (int at = 24; at < 40; at += 4) EXPECT_EQ(Le32(h + at), 0) << at;
}

TEST(VideoBitmap, ANewSizeMakesAFreshZeroFrame) {
  clsBitmap b;
  ASSERT_TRUE(b.SetupImageProps(1920, 1080));
  EXPECT_EQ(b.SizeImage(), 1920 * 1080 * 3);
  EXPECT_EQ(b.SizeFileHeader(), 1920 * 1080 * 3 + 54);
  // A byte marked before the second set-up must read 0 after it, while the frame shrinks from
  // 6220800 bytes to 36 * 32 * 3 = 3456.
  VideoFrameBits[5] = 9;
  ASSERT_TRUE(b.SetupImageProps(36, 32));
  EXPECT_EQ(VideoFrameBits.size(), 36u * 32 * 3);
  EXPECT_EQ(VideoFrameBits[5], 0);
  EXPECT_EQ(b.PointerToBits(), VideoFrameBits.data());
  EXPECT_EQ(Le32(b.PointerToBitmapInfo() + 4), 36);
}

TEST(VideoBitmap, ASizeWithoutAFrameLeavesNothingToWriteInto) {
  clsBitmap b;
  // Zero width, negative height and sizes this large (50000 * 50000 * 3 is 7.5 billion bytes) must
  // all fail; each case starts from nine filled bytes so that emptying the buffer is seen.
  for (auto wh : {std::pair<int32_t, int32_t>{0, 240}, {320, -1}, {50000, 50000}, {INT32_MAX, 2}}) {
    VideoFrameBits.assign(9, 1);
    EXPECT_FALSE(b.SetupImageProps(wh.first, wh.second)) << wh.first << " x " << wh.second;
    EXPECT_TRUE(VideoFrameBits.empty());
    EXPECT_EQ(b.PointerToBits(), nullptr);
    EXPECT_EQ(b.PointerToBitmapInfo(), nullptr);
    EXPECT_EQ(b.SizeImage(), 0);
  }
}

}  // namespace
}  // namespace qz::video
