#include "runtime/video_frame.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/vb.h"
#include "runtime/blend_present.h"
#include "runtime/colour_filters.h"
#include "runtime/globals.h"
#include "runtime/keldra_binding.h"

namespace qz {

VideoRecorderHooks* VideoRecorder = nullptr;
std::vector<uint8_t> VideoFrameBits;
int32_t VideoFrameIndex = 0;
int32_t VideoTotalFrames = 0;
int32_t VideoFps = 0;
int32_t VideoStartTick = 0;

namespace {

// Format(n, "00"): at least two digits, the sign in front.
std::string TwoDigits(int64_t n) {
  const std::string digits = std::to_string(std::llabs(n));
  return (n < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

// RunMode 0, the video dialog the active form, its stream open.
bool RecorderTakesFrames() {
  return RunMode == 0 && VideoRecorder != nullptr && VideoRecorder->IsActiveForm() && VideoRecorder->StreamOpen();
}

}  // namespace

bool VideoFrameStatusText(int32_t frameIndex, int32_t totalFrames, int32_t fps, int32_t elapsedMs,
                          std::string& caption) {
  if (frameIndex == 0 || fps == 0) return false;
  int32_t secondsLeft;
  if (!vb::CLng(elapsedMs * 0.001 * (static_cast<double>(totalFrames) - frameIndex) / frameIndex, secondsLeft))
    return false;
  const double minutes = vb::Fix(static_cast<double>(frameIndex) / fps / 60);
  const double seconds = vb::Fix((frameIndex - minutes * 60 * fps) / fps);
  const double hoursLeft = vb::Int((secondsLeft % 86400) / 3600.0);
  const double minutesLeft = vb::Int((secondsLeft % 3600) / 60.0);
  caption = "Frame: " + std::to_string(frameIndex) + "  Time (min:sec): " +
            std::to_string(static_cast<int64_t>(minutes)) + " : " + TwoDigits(static_cast<int64_t>(seconds)) +
            "\r\nEst. Time Left: " + TwoDigits(static_cast<int64_t>(hoursLeft)) + ":" +
            TwoDigits(static_cast<int64_t>(minutesLeft)) + ":" + TwoDigits(secondsLeft % 60);
  return true;
}

bool CaptureVideoFrame() {
  if (!RecorderTakesFrames()) return true;
  // A frame that cannot become a video frame stops the recording like a
  // frame the stream refuses: the recorder's frame must hold the whole frame
  // (it is never copied past), and the frame its rows.
  const auto refused = [] {
    VideoRecorder->FrameRefused();
    G_bCancel = vb::kTrue;
    return false;
  };
  const int64_t videoBytes = 3 * static_cast<int64_t>(FrameWidth) * FrameHeight;
  const int64_t framePixels = static_cast<int64_t>(FramePitch) * (FrameHeight - 1) + FrameWidth;
  if (FrameWidth <= 0 || FrameHeight <= 0 || FramePitch < FrameWidth ||
      static_cast<int64_t>(VideoFrameBits.size()) < videoBytes ||
      static_cast<int64_t>(GlowBuffer.size()) < framePixels)
    return refused();
  if (!lib::CopyRGBtoBMP(GlowBuffer.data(), VideoFrameBits.data(), FrameWidth, FramePitch, FrameHeight, FilterMode,
                         FilterMask, BitsPerPixel))
    return refused();
  if (!VideoRecorder->WriteSample(VideoFrameIndex)) return refused();
  VideoFrameIndex += 1;
  // The file ends with its last frame whether or not the progress can be
  // shown.
  if (VideoFrameIndex == VideoTotalFrames) G_bCancel = vb::kTrue;
  // Milliseconds since the file started, across a wrap of the tick count.
  const int32_t elapsed =
      static_cast<int32_t>(static_cast<uint32_t>(PresentTickCount()) - static_cast<uint32_t>(VideoStartTick));
  std::string caption;
  if (!VideoFrameStatusText(VideoFrameIndex, VideoTotalFrames, VideoFps, elapsed, caption)) return false;
  VideoRecorder->ShowFrameStatus(caption);
  return true;
}

void VideoSceneEnded() {
  if (RecorderTakesFrames()) VideoRecorder->SceneEnded();
}

}  // namespace qz
