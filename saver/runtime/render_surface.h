// The render-surface set-up that every animation loop makes first: the
// run-time part of the advanced settings (frame delay, focal length,
// theme-cycling pace, the on-screen message settings, the hue wheel), the
// frame geometry of the target box, the bitmap header, the present target
// and fresh black frame buffers. Everything the library and the present step
// need to know about the frame is fixed here until the next set-up.
#pragma once

#include <cstdint>

#include "runtime/frame_surface.h"

namespace qz {

// Projection focal length, 0.01..10 (1 when the view is reset).
extern float FocalLength;

// Describes GlowBuffer and OutputBuffer to StretchDIBits: 32 bits per pixel,
// top-down rows of FrameWidth pixels.
extern FrameBitmapHeader FrameBitmapInfo;

// The box of the last set-up, into which every frame outside the
// full-screen run is copied. Cleared when that box's target is destroyed.
extern RenderTarget* RenderTargetBox;

// The frame geometry of a frame size (before the minimum and the rounding).
struct FrameGeometry {
  int32_t FrameWidth = 0, FrameHeight = 0;  // at least 16 x 12, width a multiple of 4
  int32_t PlotMaxX = 0, PlotMaxY = 0;       // FrameWidth - 1, FrameHeight - 2
  int32_t CenterX = 0, CenterY = 0;         // half the frame, halves to even
  float ProjScale = 0;                      // (CenterX + CenterY) / 2 x focal length x scale
};
FrameGeometry ComputeFrameGeometry(int32_t width, int32_t height, float focalLength, float scale);

// The frame size a run in RunMode 1 gets, minimum and rounding applied: the
// stored DX_WinWidth x DX_WinHeight when DisplayModes offers exactly that
// pair, else the screen's size.
void FullScreenFrameSize(int32_t& width, int32_t& height);

// The bitmap header of a frame: 32 bits, biHeight -height, the image size.
FrameBitmapHeader MakeFrameBitmapInfo(int32_t width, int32_t height);

// Sets up the render surface on target (its scale unit is the pixel): loads
// the settings, sizes the frame (RunMode 1: the full-screen size, the box
// resized to it; RunMode 0 and 2: the box's inner size; the box widened to
// the rounded width), fills FrameBitmapInfo, clears the box, makes it
// RenderTargetBox and allocates GlowBuffer and OutputBuffer afresh (all
// black, FrameWidth x FrameHeight + 1 pixels). resetView gives focal length
// 1 and a 20 ms frame delay; scale multiplies ProjScale (callers pass 1).
// The target must outlive the loop that follows. FramePitch is left to the
// per-run display init.
void InitRenderSurface(RenderTarget& target, bool resetView, float scale);

}  // namespace qz
