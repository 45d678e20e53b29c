// The per-run display init that every animation loop makes after the
// render-surface set-up and before its first frame (the full-screen run,
// the preview host, the settings dialog's preview, the video recorder, the
// About animation and the credits).
#pragma once

namespace qz {

// The frame pitch and the colour depth of the statistics, the cursor hidden
// in the full-screen run, the statistics cleared, and the start counted
// (RunMode 0: General\UseCountPreview, RunMode 1: General\UseCountSaver).
void LoadPropsInitDX();

}  // namespace qz
