// The per-run display init that every animation loop makes right after its
// render-surface set-up and before its first frame: the frame pitch, the
// performance statistics cleared, and the start counted.
#pragma once

namespace qz {

// PerfBitsPerPixel := BitsPerPixel and FramePitch := FrameWidth; in the
// full-screen run (RunMode 1) the cursor is hidden; the statistics are
// cleared; the start is counted in "General": UseCountPreview in RunMode 0,
// UseCountSaver in RunMode 1, nothing in the system preview.
void LoadPropsInitDX();

}  // namespace qz
