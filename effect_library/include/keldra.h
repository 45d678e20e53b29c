// KELDRA: exported functions of the effect library.
//
// Every argument is 32 bits wide on the 32-bit build: integers are int32_t,
// reals float, arrays the address of element 0. No export returns a value.
#pragma once
#include <stdint.h>

#if defined(_WIN32)
#define KELDRA_CALL __stdcall
#else
#define KELDRA_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// 1: glow blur of a 32-bit frame (w x h pixels, rows of exactly w pixels) in
// place; k is the gain (x k / 4096), up / down the byte offsets to the rows
// above and below. Like exports 2 and 3, does nothing when w or h is 2 or less
// (negative included).
void KELDRA_CALL BlendPixelRGB32(int32_t* frame, int32_t w, int32_t h, int32_t k, int32_t up, int32_t down);

// 2: the glow blur, and the blurred frame through an AND (mode 1) or XOR
// (any other mode) mask into output (rows 0..h-3, columns 1..w-2).
void KELDRA_CALL BlendPixel32Filter(int32_t* frame, int32_t* output, int32_t w, int32_t h, int32_t k, int32_t up,
                                    int32_t down, int32_t mode, int32_t mask);

// 3: the glow blur, and desktop + filtered glow x gain / 256 into output.
// desktop is the address of the top picture row of a bottom-up 24-bit
// picture (the last row in memory).
void KELDRA_CALL BlendPixelDeskRGB32Mask(int32_t* frame, const uint8_t* desktop, int32_t* output, int32_t w,
                                         int32_t h, int32_t k, int32_t gain, int32_t up, int32_t down, int32_t mode,
                                         int32_t mask);

// 4: frame (rows stride pixels apart) through mode / mask into a bottom-up
// 24-bit picture; depth 32 writes B, G, R, any other depth R, G, B.
void KELDRA_CALL CopyRGBtoBMP(const int32_t* frame, uint8_t* video, int32_t w, int32_t stride, int32_t h,
                              int32_t mode, int32_t mask, int32_t depth);

// 5: every byte b of buffer := (b x k) >> 8.
void KELDRA_CALL MultDesktopIntensity(uint8_t* buffer, int32_t length, int32_t k);

// 6: one frame of the light-orb engine: moves, respawns and projects every
// star (and its mirror image) of every orb and plots them into glowBuffer.
// splineRebuildCounter and firstFrameFlag are in/out 32-bit variables. An orb
// count below 1 does nothing; above 1024 the first 1024 orbs are used.
void KELDRA_CALL SetBrightDidor(int32_t centerX, int32_t centerY, int32_t plotMaxX, int32_t framePitch,
                                int32_t plotMaxY, int32_t* glowBuffer, const int32_t* hueConeTable,
                                int32_t orbTotal, const float* orbX, const float* orbY, const float* orbZ,
                                const float* orbRadius, const int32_t* orbPattern, const int32_t* orbColor,
                                const int32_t* orbHue, const float* orbRate, const float* coreRadiusTable,
                                const float* haloRadiusTable, int32_t starCount, int32_t* starInts,
                                float* starFloats, float projScale, float lifeExponent, float coreSpeed,
                                float haloSpeed, int32_t haloLevel, float coreAddend, float hueWedge,
                                float cameraX, float cameraY, float cameraZ, const float* cameraMatrix,
                                int32_t splineCtrlPts, int32_t splineBiasPts, float splineBiasExp,
                                float splinePhase, int32_t splineNebArcs, int32_t* splineRebuildCounter,
                                const float* splineX, const float* splineY, const float* splineZ,
                                int32_t* firstFrameFlag);

// 13: builds the 1024 x 64 hue-cone table from the 1024 hue-wheel colours.
void KELDRA_CALL CalcHueConeBrightness(const int32_t* source, int32_t* dest, int32_t force, int32_t coneBright,
                                       int32_t coneBlack, int32_t coneBBias, int32_t coneTwist, float bubbleLevel,
                                       float bubbleSpan, float bubbleStart);

// 15: refills the library's random table from its generator.
void KELDRA_CALL InitRandomArray(void);

// 16: pixel firstPixel[ys[i] * stride + xs[i]] := colour for i < count (the
// offset a 32-bit number, wrapping as the 32-bit build's addresses do).
void KELDRA_CALL PlotMessage(int32_t* firstPixel, int32_t stride, int32_t count, int32_t colour, const int32_t* xs,
                             const int32_t* ys);

#ifdef __cplusplus
}
#endif
