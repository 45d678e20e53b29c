// Program-wide state shared by the saver runtime and the windows that run
// the animation. Each value is owned by the operation that sets it; the
// comments say which.
#pragma once

#include <cstdint>
#include <vector>

#include "base/screen_metrics.h"

namespace qz {

// Stops the running animation loop; cleared by whatever starts a loop,
// tested once per frame and before every scene or theme.
extern int16_t G_bCancel;  // Boolean: 0 / -1

// 0 settings dialog and what it starts, 1 full-screen saver, 2 system preview.
extern int32_t RunMode;

// Start-up values (set by Main; the screen metrics are in
// base/screen_metrics.h).
extern int32_t OsPlatformId;       // 1 Windows 9x, 2 NT family
extern int32_t PreviewParentHwnd;  // window handle as a 32-bit number
extern int16_t MultiMonitorMode;   // 0 every monitor, 1 primary + others black, 2 primary only
extern int32_t PerfLogInterval;    // frames per statistics interval, 0 off

// Monitor layout: one entry per monitor other than the primary.
extern int16_t SecondaryMonitorCount;
extern std::vector<int32_t> MonTop, MonLeft, MonWidth, MonHeight;
extern int16_t VirtualRight, VirtualBottom;

// Always 32: every depth-dependent branch takes its 32-bit side.
extern int32_t BitsPerPixel;

// Frame pacing inputs.
extern int32_t FrameDelayMs;
extern int32_t FrameStartTick;

// Theme-cycling values of the render-surface set-up: the performance
// multiplier of the star count (1 when themes do not cycle) and the orbs
// visited per theme (0 when themes do not cycle).
extern float PerfMult;
extern int32_t EffectFPC;

// Frame geometry (set by the render-surface set-up; FramePitch by the
// per-run display init).
extern int32_t FrameWidth, FrameHeight, FramePitch;
extern int32_t CenterX, CenterY;
extern float ProjScale;
extern int32_t PlotMaxX, PlotMaxY;

// The frame (pixels 0x00RRGGBB, top-down, FramePitch pixels per row) and the
// filtered / desktop-blended picture shown instead of it.
extern std::vector<int32_t> GlowBuffer;
extern std::vector<int32_t> OutputBuffer;

// Star colours: 1024 hues x 64 levels (index hue * 64 + level), 0x00RRGGBB,
// rebuilt by the library from the hue wheel.
constexpr int32_t kHueConeTableSize = 65536;
extern int32_t HueConeTable[kHueConeTableSize];

}  // namespace qz
