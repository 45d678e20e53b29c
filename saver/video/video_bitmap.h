// clsBitmap: one video frame as a device-independent bitmap (24 bits per
// pixel, uncompressed, bottom row first). It holds the frame's info header
// and file header, a byte copy of the info header that the video stream
// takes as its format, and it sizes the program-wide frame VideoFrameBits
// that every recorded frame passes through (the frame writer fills it).
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/frame_surface.h"

namespace qz::video {

// The values of the system's BITMAPFILEHEADER (held and reported only).
struct BitmapFileHeader {
  int16_t bfType = 0;
  int32_t bfSize = 0;
  int16_t bfReserved1 = 0;
  int16_t bfReserved2 = 0;
  int32_t bfOffBits = 0;
};

class clsBitmap {
 public:
  // Sets the frame size: the headers for width x height at 24 bits, the
  // 40 info-header bytes, and VideoFrameBits re-created all zero with
  // width x height x 3 bytes. False when the frame cannot be had (a size
  // of 0 or below, an image of 2^31 bytes or more, no memory): the headers
  // then hold the new size and VideoFrameBits and the info-header bytes are
  // empty, so nothing can be written through them.
  bool SetupImageProps(int32_t width, int32_t height);

  // The header's fields as 32-bit signed numbers (the 16-bit ones widened).
  int32_t BitCount() const { return info_.biBitCount; }
  int32_t Height() const { return info_.biHeight; }
  int32_t Width() const { return info_.biWidth; }
  int32_t Compression() const { return static_cast<int32_t>(info_.biCompression); }
  int32_t SizeInfoHeader() const { return static_cast<int32_t>(info_.biSize); }
  int32_t SizeImage() const { return static_cast<int32_t>(info_.biSizeImage); }
  int32_t Planes() const { return info_.biPlanes; }
  int32_t ClrImportant() const { return static_cast<int32_t>(info_.biClrImportant); }
  int32_t ClrUsed() const { return static_cast<int32_t>(info_.biClrUsed); }
  int32_t XPPM() const { return info_.biXPelsPerMeter; }
  int32_t YPPM() const { return info_.biYPelsPerMeter; }
  int32_t FileType() const { return file_.bfType; }
  // The size of a whole bitmap file of the frame (image + 54 bytes).
  int32_t SizeFileHeader() const { return file_.bfSize; }
  int32_t BitOffset() const { return file_.bfOffBits; }

  // Element 0 of VideoFrameBits, and the first info-header byte; nullptr
  // before a set-up (or after a failed one). Valid until the next set-up.
  uint8_t* PointerToBits() const;
  const uint8_t* PointerToBitmapInfo() const;
  int32_t SizeBitmapInfo() const { return static_cast<int32_t>(infoBytes_.size()); }

 private:
  std::vector<uint8_t> infoBytes_;
  FrameBitmapHeader info_;  // the system's 40-byte BITMAPINFOHEADER
  BitmapFileHeader file_;
};

// The recorder's one instance, describing VideoFrameBits.
extern clsBitmap VideoBitmap;

}  // namespace qz::video
