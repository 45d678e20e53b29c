/*
 * Holds the full-screen run's desktop picture in two byte arrays and works out how dark it should
 * be on each frame of the fade. CaptureDesktopToBuffer sizes the box and takes the screen through
 * the installed capturer or the platform's one. It keeps the bytes only when there are exactly 3 x
 * w x h of them; otherwise both arrays are emptied. DesktopMatchesFrame then lets the blend use
 * the picture only at the current frame size, and DesktopIntensityStep advances the caller's
 * fadeFrame as it goes.
 */
#include "runtime/desktop_capture.h"

#include <cmath>
#include <utility>

#include "base/vb.h"
#include "runtime/angles.h"
#include "runtime/globals.h"
#include "runtime/render_surface.h"

namespace qz {

std::vector<uint8_t> DesktopOriginal24;
std::vector<uint8_t> DesktopCopy24;
int32_t DesktopByteCount = 0;

namespace desk {
// The platform's capture (the Windows shell; none in the native build).
bool CaptureScreen(int32_t width, int32_t height, std::vector<uint8_t>& bytes);
}  // namespace desk

namespace {
// Null selects the platform's capture.
DesktopCapturer g_capturer = nullptr;
}  // namespace

void SetDesktopCapturer(DesktopCapturer capturer) { g_capturer = capturer; }

bool DesktopMatchesFrame() {
  const int64_t frameBytes = 3 * static_cast<int64_t>(FrameWidth) * FrameHeight;
  // A 640 x 480 frame needs 921,600 bytes; a count of 0 from a failed capture never matches, not
  // even an empty frame.
  return DesktopByteCount > 0 && DesktopByteCount == frameBytes &&
         static_cast<int64_t>(DesktopOriginal24.size()) >= frameBytes &&
         static_cast<int64_t>(DesktopCopy24.size()) >= frameBytes;
}

void StoreDesktopPicture(std::vector<uint8_t> bytes) {
  DesktopOriginal24 = std::move(bytes);
  DesktopByteCount = static_cast<int32_t>(DesktopOriginal24.size());
  DesktopCopy24.assign(DesktopOriginal24.size(), 0);
}

int32_t DesktopIntensityStep(int32_t percent, int32_t frames, int32_t& fadeFrame) {
  if (!(percent > 0 || frames > 0)) return 0;
  if (frames == 0) return static_cast<int32_t>(vb::Fix(percent * 256.0 / 100.0));
  // fadeFrame stops at frames + 1, so later frames hold the final value. With percent 50 and
  // frames 9, frame 10 gives sin(1.5 pi) = -1 and Fix(-63) + 64 + 127 = 128, which is Fix(50 x
  // 2.56).
  if (fadeFrame <= frames) fadeFrame += 1;
  const double target = percent * 256.0 / 200.0;
  const double m = std::sin(static_cast<double>(fadeFrame) / (static_cast<double>(frames) + 1) * kPi + kHalfPi);
  return vb::CLngOr(vb::Fix((127 - target) * m) + target + 127, 0);
}

void CaptureDesktopToBuffer(RenderTarget& box) {
  int32_t w, h;
  FullScreenFrameSize(w, h);
  box.SetWidth(static_cast<float>(w));
  box.SetHeight(static_cast<float>(h));
  std::vector<uint8_t> bytes;
  const bool taken = g_capturer ? g_capturer(w, h, bytes) : desk::CaptureScreen(w, h, bytes);
  // Any other size, including a partial capture, is treated as no picture.
  if (taken && bytes.size() == 3 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    StoreDesktopPicture(std::move(bytes));
  } else {
    StoreDesktopPicture({});
  }
}

#ifndef _WIN32
namespace desk {
// The native build has no screen.
bool CaptureScreen(int32_t, int32_t, std::vector<uint8_t>&) { return false; }
}  // namespace desk
#endif

}  // namespace qz
