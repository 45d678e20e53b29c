// The per-run display init that every animation loop makes right after its
// render-surface set-up and before its first frame (the full-screen run,
// the preview host, the settings dialog's preview, the video recorder, the
// About animation and the credits), and the cursor steps of the runs.
#pragma once

namespace qz {

// PerfBitsPerPixel := BitsPerPixel and FramePitch := FrameWidth; in the
// full-screen run (RunMode 1) the cursor is hidden; the statistics are
// cleared; the start is counted in "General": UseCountPreview in RunMode 0,
// UseCountSaver in RunMode 1, nothing in the system preview.
void LoadPropsInitDX();

// One cursor-show call (ShowCursor TRUE): the full-screen run's exit
// sequence and its end, the preview host's end, the settings dialog's unload.
void RestoreCursor();

// One cursor-hide call (ShowCursor FALSE).
void HideCursor();

}  // namespace qz
