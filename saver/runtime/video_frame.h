// The video frame writer: while the video dialog records, every presented
// frame is converted into the recorder's 24-bit frame, appended to the AVI
// stream as a key frame, and the progress is shown in the dialog. The
// recorder (file, stream, compressor) belongs to the video dialog, which
// registers itself in VideoRecorder while it is loaded and keeps the values
// below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz {

// What the writer needs of the video dialog.
class VideoRecorderHooks {
 public:
  virtual ~VideoRecorderHooks() = default;
  // Whether the video dialog is the application's active form.
  virtual bool IsActiveForm() const = 0;
  // Whether a file's stream is open for frames (between the recorder's
  // stream set-up and its release); no frame is taken without one.
  virtual bool StreamOpen() const { return true; }
  // AVIStreamWrite of VideoFrameBits (the recorder's bitmap: its bits and
  // image size) at sample index, one sample, a key frame. False when the
  // stream refused the frame (a full disk): the recorder stops there.
  virtual bool WriteSample(int32_t sampleIndex) = 0;
  // A frame that could not be made into a video frame (it does not fit the
  // recorder's frame): the recorder stops as for a refused frame.
  virtual void FrameRefused() {}
  // A scene of the recording played to its end (a stop or a met count cuts
  // it short): a scene that wrote no frame tells the recorder that no later
  // one will (no working library draws it).
  virtual void SceneEnded() {}
  // lblFrameStatus.Caption := caption, repainted at once.
  virtual void ShowFrameStatus(const std::string& caption) = 0;
};
extern VideoRecorderHooks* VideoRecorder;

// The recorder's frame and counters (kept by the video dialog).
extern std::vector<uint8_t> VideoFrameBits;  // 24-bit, bottom row first, width x height x 3 bytes
extern int32_t VideoFrameIndex;              // frames written to the current file
extern int32_t VideoTotalFrames;             // frames of the current file, lead-in and lead-out included
extern int32_t VideoFps;                     // 1..30
extern int32_t VideoStartTick;               // GetTickCount when the current file started

// The progress caption after frame `frameIndex` of `totalFrames` at fps,
// elapsedMs after the file started: "Frame: n  Time (min:sec): m : ss",
// CR LF, "Est. Time Left: hh:mm:ss". False (caption untouched) when it
// cannot be worked out (no frame written yet, no frame rate).
bool VideoFrameStatusText(int32_t frameIndex, int32_t totalFrames, int32_t fps, int32_t elapsedMs,
                          std::string& caption);

// The hook of the present step: does something only in RunMode 0 while the
// video dialog is the active form and its stream is open. Converts
// GlowBuffer (filtered) into VideoFrameBits, writes it, counts it, shows the
// progress, and sets G_bCancel once the file has all its frames. A frame the
// stream refuses, or one that does not fit the recorder's frame, is not
// counted and sets G_bCancel, so the recording stops at the first one.
// False when a step failed (the present then drops the rest of its frame).
bool CaptureVideoFrame();

// The hook of the frame loop after a scene that played to its end: tells
// the recorder on the same terms as CaptureVideoFrame takes a frame.
void VideoSceneEnded();

}  // namespace qz
