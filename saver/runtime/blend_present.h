// Blend and present: once the library has drawn a frame's stars into
// GlowBuffer, the library blurs it in place (glow and trails) and, with a
// colour filter or the desktop blend on, writes the filtered or blended
// picture into OutputBuffer; in the full-screen run the message is plotted
// and the desktop fades in; the finished buffer is stretched to the saver
// window (and the other monitors) or copied into the loop's picture box; the
// video recorder takes the frame; the statistics get their times.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/frame_surface.h"

namespace qz {

// The full-screen saver window's surface (set by the full-screen run while
// its window exists; cleared when that surface is destroyed).
extern FrameSurface* SaverSurface;

// The frame counter of the opening desktop fade: starts at 0 with the
// process and is never reset.
extern int32_t DesktopFadeFrame;

// The blur gain handed to the library: (blurBase, or BlendMul for -1) + 720.
int32_t BlurFactor(int32_t blurBase);

// The desktop intensity of this frame (0..255, 0 no desktop): only in the
// full-screen run with a blend level or fade set; deskIntensity 0 or more
// is used as it is, -1 takes the fade of the blend settings.
int32_t FrameDesktopIntensity(int32_t deskIntensity);

// Presents the current frame once (blurBase: -1 for BlendMul; deskIntensity:
// -1 for the automatic fade). Errors never leave it.
void zDX8_BlendBlit_Surface(int32_t blurBase, int32_t deskIntensity);

// The present itself. Any failing step (the library not bound, no surface to
// draw on) drops the rest of the frame and hands "BlendBlitNonDX" to
// WriteErrorLog; the next frame starts afresh.
void BlendBlitNonDX(int32_t blurBase, int32_t deskIntensity);

// The display module's error log: writes nothing anywhere.
void WriteErrorLog(const std::string& moduleName, const std::string& message);

// The tick clock of the present (GetTickCount); tests install their own.
// nullptr restores the platform's.
using TickClock = int32_t (*)();
void SetPresentClock(TickClock clock);
// The present step's tick clock now (milliseconds).
int32_t PresentTickCount();

}  // namespace qz
