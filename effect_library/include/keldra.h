// KELDRA: exported functions of the effect library.
//
// Every argument is 32 bits wide on the 32-bit build: integers are int32_t,
// reals float, arrays the address of element 0. No export returns a value.
#pragma once
#include <stdint.h>

// stdcall wherever the processor has it: the 32-bit Linux build of the tests
// calls the exports the way the program calls KELDRA.dll.
#if defined(_WIN32)
#define KELDRA_CALL __stdcall
#elif defined(__i386__)
#define KELDRA_CALL __attribute__((stdcall))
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

// 7: one frame of the Vorlan shell effect: every shell waits, climbs, bursts,
// ends and restarts; its stars are plotted into frameBuffer. activeShells is in/out.
void KELDRA_CALL SetBrightVorlan(int32_t* frameBuffer, const int32_t* colourTable, int32_t shellCount,
                                 int32_t starsPerShell, int32_t minStarAge, int32_t sizeSpread, int32_t hueJitter,
                                 float shellInner, float shellRadius, int32_t starKeep, float fallAccel, float drag,
                                 int32_t finishMode, int32_t hueBase, int32_t hueRange, int32_t launchChance,
                                 int32_t trailStars, float trailSpeed, int32_t* activeShells, int32_t* shells,
                                 float* motions, int32_t* starInts, float* starFloats);

// 8: one frame of the Quessa star flight: stars born on the closed spline
// path (pathX/Y/Z) drift, fall, come nearer and fade, plotted below plotTop.
void KELDRA_CALL SetBrightQuessa(int32_t halfWidth, int32_t halfHeight, int32_t plotWidth, int32_t pitch,
                                 int32_t plotTop, int32_t plotHeight, int32_t* frameBuffer,
                                 const int32_t* colourTable, int32_t starCount, int32_t* starInts, float* starFloats,
                                 const float* pathX, const float* pathY, const float* pathZ, float forwardSpeed,
                                 float respawnDensity, float hueBase, float fallAccel, int32_t hueSwing,
                                 int32_t shapeType, int32_t advanceFrames, int32_t fadeStep, int32_t falloffRebuild,
                                 int32_t pathPoints, int32_t respawnWindow, float falloffExponent, float pathOffset,
                                 float spreadRadius, float expansion, float unused);

// 9: one frame of the Tirrow attractor field: every particle is pulled by
// every attractor, moves and is plotted with a hue and level from its motion.
void KELDRA_CALL SetBrightTirrow(int32_t centerX, int32_t centerY, int32_t plotMaxX, int32_t pitch,
                                 int32_t plotMaxY, int32_t* frame, const int32_t* colourTable,
                                 int32_t attractorCount, const float* attractors, int32_t particleCount,
                                 float* particles, int32_t baseHue, int32_t hueScale, int32_t levelScale,
                                 int32_t hueSource, int32_t levelSource, int32_t levelWrap, float projScale,
                                 int32_t attractorSize, int32_t drawTwice, int32_t secondHueOffset,
                                 float secondOffsetX);

// 10: one frame of the Mellix star systems: stars born, orbiting, drifting or
// fading at tilted orbs of eight kinds, plotted with their mirror images. A
// place on the spline loop off the loop goes round it; with no place at all
// (no control points, no segments, a phase that is not a number) a star of
// the spline kind is born at its orb's centre in the orb's hue.
void KELDRA_CALL SetBrightMellix(int32_t centerX, int32_t centerY, int32_t plotMaxX, int32_t pitch,
                                 int32_t plotMaxY, int32_t* frame, const int32_t* colourTable, int32_t orbCount,
                                 const float* orbX, const float* orbY, const float* orbZ, const float* orbRadius,
                                 float* orbRecords, const int32_t* orbKind, const int32_t* orbHue,
                                 const float* orbRate, const float* coreRadiusTable, int32_t starCount,
                                 int32_t* starInts, float* starFloats, float projScale, float orbitSpeed,
                                 float driftSpeed, float hueWedge, float cameraX, float cameraY, float cameraZ,
                                 const float* cameraMatrix, int32_t splineCtrlPts, int32_t splineSegments,
                                 float falloffExponent, float splinePhase, int32_t* falloffCounter,
                                 const float* splineX, const float* splineY, const float* splineZ,
                                 int32_t armCount, const float* armX, const float* armY, const float* armZ,
                                 int32_t ringCount, const int32_t* ringIndex, const float* ringHueDistance,
                                 const float* ringScatter, const float* ringHeight, float* ringAngle,
                                 const float* ringSpeed, const float* ringRadius);

// 11: one frame of the Dravon stream: particles flow along the closed path
// (pointX/Y/Z) in spinning arms around it, fade and are born again.
void KELDRA_CALL SetBrightDravonC(int32_t centerX, int32_t centerY, int32_t plotWidth, int32_t pitch,
                                  int32_t plotHeight, int32_t* frameBuffer, const int32_t* colourTable,
                                  int32_t pointCount, const float* pointX, const float* pointY,
                                  const float* pointZ, float projectionScale, float cameraX, float cameraY,
                                  float cameraZ, const float* cameraMatrix, int32_t reset, int32_t particleCount,
                                  int32_t armCount, int32_t drifterChance, float tubeRadius, float streamSpeed,
                                  float armSpin, float spreadExponent, float spreadPulse, int32_t* brightness,
                                  int32_t* fadeStep, float* pathPos, float* pathSpeed, float* offsetX,
                                  float* offsetY, float* offsetZ, int32_t unused33, int32_t unused34,
                                  int32_t unused35, int32_t unused36, int32_t unused37, int32_t unused38,
                                  int32_t unused39, int32_t unused40, int32_t unused41);

// 12: settings of the Vorlan shell effect, kept until the next call; also sets the
// shared plot limits, row stride and spline arrays (the shell path, rewritten by bursts).
void KELDRA_CALL VorlanSetProps(
    int32_t plotCenterX, int32_t plotCenterY, int32_t plotWidth, int32_t plotPitch, int32_t plotTop,
    int32_t plotHeight, float projectionScale, float depthSparkleGain, int32_t unusedLaunchChance,
    int32_t unusedTrailStars, int32_t riseFrames, float unusedTrailSpeed, float trailKeepStart, float trailKeepEnd,
    float riseDrag, int32_t pathShapeChance, int32_t pathPoints, int32_t boxShapeChance, int32_t sphereShape,
    int32_t fadeFloor, int32_t splitChance, int32_t splitFrame, int32_t splitGroups, float splitSparkleSize,
    int32_t splitLevel, int32_t burstInheritVelocity, int32_t cometChance, int32_t leaderMinAge,
    int32_t cometGroups, float cometSparkSpeed, int32_t cometSparkKeep, int32_t cometSparkLevel,
    int32_t cometEndBurst, int32_t glitterChance, int32_t glitterClassRange, float glitterSparkleSize,
    int32_t glitterLevel, int32_t pointsChance, int32_t pointsTwinkleFrame, int32_t pointsGroup,
    float twinkleSparkleSize, int32_t pointsLevel, int32_t ringsChance, int32_t ringCount, int32_t ringWidthDeg,
    int32_t pinwheelChance, int32_t pinwheelGroups, int32_t pinwheelSpinDeg, float pinwheelSparkSpeed,
    float pinwheelArmSize, int32_t pinwheelSparkKeep, int32_t pinwheelRingMode, int32_t glintChance,
    int32_t glintGroups, float depthSparkleSize, int32_t glintLifeRange, int32_t glintLevel, float* shellPathX,
    float* shellPathY, float* shellPathZ);

// 13: builds the 1024 x 64 hue-cone table from the 1024 hue-wheel colours.
void KELDRA_CALL CalcHueConeBrightness(const int32_t* source, int32_t* dest, int32_t force, int32_t coneBright,
                                       int32_t coneBlack, int32_t coneBBias, int32_t coneTwist, float bubbleLevel,
                                       float bubbleSpan, float bubbleStart);

// 14: one frame of the credits star flight: the stars (8 floats each) come
// nearer, drift and are reborn; hueAccumulator and windAngle are in/out.
void KELDRA_CALL DisplayCreditsQuessa(int32_t halfWidth, int32_t halfHeight, int32_t frameWidth, int32_t pitch,
                                      int32_t plotMaxY, int32_t* frame, const int32_t* colourTable,
                                      int32_t starCount, float* stars, int32_t* colourIndexes, float speed,
                                      float* hueAccumulator, float* windAngle);

// 15: refills the library's random table from its generator.
void KELDRA_CALL InitRandomArray(void);

// 16: pixel firstPixel[ys[i] * stride + xs[i]] := colour for i < count (the
// offset a 32-bit number, wrapping as the 32-bit build's addresses do).
void KELDRA_CALL PlotMessage(int32_t* firstPixel, int32_t stride, int32_t count, int32_t colour, const int32_t* xs,
                             const int32_t* ys);

#ifdef __cplusplus
}
#endif
