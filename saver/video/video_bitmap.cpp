#include "video/video_bitmap.h"

#include <cstring>
#include <new>

#include "runtime/video_frame.h"

namespace qz::video {

clsBitmap VideoBitmap;

namespace {
constexpr int32_t kFileHeaderBytes = 14;
constexpr int32_t kInfoHeaderBytes = 40;
}  // namespace

bool clsBitmap::SetupImageProps(int32_t width, int32_t height) {
  file_.bfType = 0x4D42;  // "BM"
  file_.bfOffBits = kFileHeaderBytes + kInfoHeaderBytes;
  file_.bfReserved1 = 0;
  file_.bfReserved2 = 0;

  // Rows of exactly 3 x width bytes: the recorder only sets up widths that
  // are multiples of 4, so they are also the bitmap's 4-byte aligned rows.
  const int64_t image = 3 * static_cast<int64_t>(width) * height;
  const bool fits = width > 0 && height > 0 && image + file_.bfOffBits <= INT32_MAX;
  file_.bfSize = fits ? static_cast<int32_t>(image) + file_.bfOffBits : 0;

  info_ = FrameBitmapHeader{};
  info_.biSize = kInfoHeaderBytes;
  info_.biWidth = width;
  info_.biHeight = height;
  info_.biPlanes = 1;
  info_.biBitCount = 24;
  info_.biCompression = 0;  // BI_RGB
  info_.biSizeImage = fits ? static_cast<uint32_t>(image) : 0;

  VideoFrameBits.clear();
  infoBytes_.clear();
  if (!fits) return false;
  try {
    // The new frame is all zero; the previous frame's bytes are discarded.
    std::vector<uint8_t>(static_cast<size_t>(image), 0).swap(VideoFrameBits);
    infoBytes_.resize(kInfoHeaderBytes);
  } catch (const std::bad_alloc&) {
    VideoFrameBits.clear();
    infoBytes_.clear();
    return false;
  }
  std::memcpy(infoBytes_.data(), &info_, kInfoHeaderBytes);
  return true;
}

uint8_t* clsBitmap::PointerToBits() const { return VideoFrameBits.empty() ? nullptr : VideoFrameBits.data(); }

const uint8_t* clsBitmap::PointerToBitmapInfo() const { return infoBytes_.empty() ? nullptr : infoBytes_.data(); }

}  // namespace qz::video
