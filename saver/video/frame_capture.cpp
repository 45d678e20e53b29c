/*
 * Converts the glow buffer for capture: its rows, FramePitch apart, become a tightly packed
 * top-down pixel array with the colour filter applied in window order. It also provides the pass
 * count for clipboard captures and the ring index and file names for saved bitmaps. CapturePasses
 * is shared state that the capture code updates after each capture and that NextCapturePassCount
 * reads.
 */
#include "video/frame_capture.h"

#include "base/product.h"
#include "runtime/colour_filters.h"
#include "runtime/globals.h"
#include "settings/helpers.h"

namespace qz::video {

// A passCount of zero means no capture has been made yet.
CapturePassState CapturePasses;

namespace {
// 0x00RRGGBB <-> 0x00BBGGRR.
int32_t SwapRedBlue(int32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
}  // namespace

int32_t NextCapturePassCount(const CapturePassState& last, int32_t frameWidth, int32_t frameHeight) {
  // The first capture, or one after the frame size changed, takes 2 passes. After 2 passes the
  // next takes 1, and after 1 it stays at 1.
  if (last.passCount == 0 || last.width != frameWidth || last.height != frameHeight) return 2;
  return last.passCount == 2 ? 1 : last.passCount;
}

int32_t CaptureWindowColour(int32_t pixel, int32_t filterMode, int32_t windowMask) {
  // The display depth is always 32 bits: the frame's colour in window order.
  int32_t c = SwapRedBlue(pixel);
  // Mode 1 keeps only the mask's bits and mode 2 flips them; any other mode leaves the colour as
  // it is.
  if (filterMode == 1) c &= windowMask;
  if (filterMode == 2) c ^= windowMask;
  return c;
}

bool CaptureFramePixels(std::vector<uint32_t>& out) {
  out.clear();
  if (FrameWidth <= 0 || FrameHeight <= 0 || FramePitch < FrameWidth) return false;
  // The last row needs only FrameWidth elements, not a full pitch: pitch 8, height 3 and width 6
  // need 8*2+6 = 22.
  const int64_t need = static_cast<int64_t>(FramePitch) * (FrameHeight - 1) + FrameWidth;
  if (static_cast<int64_t>(GlowBuffer.size()) < need) return false;
  // The mask is swapped once, so that it lines up with the colours in window order.
  const int32_t windowMask = SwapRedBlue(FilterMask);
  out.resize(static_cast<size_t>(FrameWidth) * static_cast<size_t>(FrameHeight));
  for (int32_t y = 0; y < FrameHeight; ++y) {
    const int32_t* row = GlowBuffer.data() + static_cast<size_t>(y) * static_cast<size_t>(FramePitch);
    uint32_t* dest = out.data() + static_cast<size_t>(y) * static_cast<size_t>(FrameWidth);
    for (int32_t x = 0; x < FrameWidth; ++x) {
      // The bitmap's pixel order is red in the high byte again.
      dest[x] = static_cast<uint32_t>(SwapRedBlue(CaptureWindowColour(row[x], FilterMode, windowMask)));
    }
  }
  return true;
}

std::string ProductFileStem() {
  std::string stem = kProductName;
  // Spaces become underscores, keeping the file name free of blanks.
  for (char& c : stem)
    if (c == ' ') c = '_';
  return stem;
}

std::string CaptureFileName(int64_t position) {
  // The name counts from 1, so position 0 gives "..._ScreenCapture_1.bmp".
  return ProductFileStem() + "_ScreenCapture_" + std::to_string(position + 1) + ".bmp";
}

int32_t NextCaptureIndex(int32_t index, int32_t ringSize) {
  // A ring size below 1 is treated as 1, which keeps the index at 0. With index 99 and a ring of
  // 100, the next index is 0.
  const int64_t size = MaxLong(1, ringSize);
  return static_cast<int32_t>((static_cast<int64_t>(index) + 1) % size);
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
  // No second backslash is added when the folder already ends with one; an empty folder gives
  // "\name".
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

}  // namespace qz::video
