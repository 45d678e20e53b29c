#include "runtime/frame_capture_calls.h"

namespace qz {

FrameCaptureCalls FrameCapture;

}  // namespace qz
