// Vorlan shell effect: the settings that VorlanSetProps stores, the values
// derived from them, the per-frame values that SetBrightVorlan stores for the
// burst and shape routines, and the scratch tables of a burst. Lives for the
// process; everything else the effect keeps is in the caller's records.
#pragma once

#include <cstdint>

namespace keldra {

constexpr int32_t kVorlanMaxRings = 99;    // ring orientations of a ring burst
constexpr int32_t kVorlanMaxLeaders = 99;  // leaders a secondary burst starts from

// The caller's records, as arrays of 32-bit fields.
// ShellRecord: eight integers per shell.
enum ShellRecordField : int32_t {
  kShellState = 0,
  kShellDelay = 1,      // frames waited before the first turn
  kShellLive = 2,       // counted stars still alive
  kShellGroup = 3,      // group size G: a group's first star is its leader
  kShellFrame = 4,      // turns taken in the current state
  kShellKind = 5,       // written for the caller only
  kShellCountdown = 6,  // written for the caller only
  kShellRecordSize = 8
};
// ShellMotion: twelve floats per shell.
enum ShellMotionField : int32_t {
  kMotionX = 0, kMotionY = 1, kMotionZ = 2,                   // centre
  kMotionPrevX = 3, kMotionPrevY = 4, kMotionPrevZ = 5,       // previous centre (rising)
  kMotionVelX = 6, kMotionVelY = 7, kMotionVelZ = 8,          // velocity (rising)
  kMotionFallSpeed = 9, kMotionFallOffset = 10, kMotionSpare = 11,
  kShellMotionSize = 12
};
// ShellStarInts: alive, age (or life), hue (or colour), level (or brightness).
enum StarIntField : int32_t { kStarAlive = 0, kStarAge = 1, kStarHue = 2, kStarLevel = 3, kStarIntsSize = 4 };
// ShellStarFloats: position and velocity; a pinwheel leader keeps its two
// angles, spin, arm radius and radial speed where others keep a velocity.
enum StarFloatField : int32_t {
  kStarX = 0, kStarY = 1, kStarZ = 2, kStarVX = 3, kStarVY = 4, kStarVZ = 5,
  kPinAngleA = 3, kPinAngleB = 4, kPinSpin = 5, kPinArm = 6, kPinRadialSpeed = 7,
  kStarFloatsSize = 8
};

// Shell states.
enum ShellState : int32_t {
  kShellRetired = -1,
  kShellRising = 0,
  kShellPlain = 1,
  kShellGlitter = 2,
  kShellSplit = 3,
  kShellComets = 4,
  kShellPoints = 5,
  kShellRings = 6,
  kShellPinwheels = 7,
  kShellGlints = 8,
  kShellTwinkle = 999
};

// The arguments of VorlanSetProps (9, 10 and 12 change nothing and are not
// kept; DepthSparkleSize only enters depthSparkleScale), then the derived
// values.
struct VorlanSettings {
  int32_t plotCenterX, plotCenterY, plotWidth, plotPitch, plotTop, plotHeight;
  float projectionScale, depthSparkleGain;
  int32_t riseFrames;
  float trailKeepStart, trailKeepEnd, riseDrag;
  int32_t pathShapeChance, pathPoints, boxShapeChance, sphereShape, fadeFloor;
  int32_t splitChance, splitFrame, splitGroups;
  float splitSparkleSize;
  int32_t splitLevel, burstInheritVelocity;
  int32_t cometChance, leaderMinAge, cometGroups;
  float cometSparkSpeed;
  int32_t cometSparkKeep, cometSparkLevel, cometEndBurst;
  int32_t glitterChance, glitterClassRange;
  float glitterSparkleSize;
  int32_t glitterLevel;
  int32_t pointsChance, pointsTwinkleFrame, pointsGroup;
  float twinkleSparkleSize;
  int32_t pointsLevel;
  int32_t ringsChance, ringCount, ringWidthDeg;
  int32_t pinwheelChance, pinwheelGroups, pinwheelSpinDeg;
  float pinwheelSparkSpeed, pinwheelArmSize;
  int32_t pinwheelSparkKeep, pinwheelRingMode;
  int32_t glintChance, glintGroups, glintLifeRange, glintLevel;
  float* shellPathX;
  float* shellPathY;
  float* shellPathZ;

  float riseVelocityFactor;  // a shell slowed by riseDrag reaches its target after riseFrames moves
  float burstRadiusScale;    // size of every secondary burst
  float centerRangeX, centerRangeY;  // half-size of the picture in world units at depth 1
  float depthSparkleScale;   // glint sparkle size per unit of life at depth 1
  int32_t sparkFadeFloor;    // fadeFloor >> 1: floor of comet and pinwheel sparks
};

// What each frame call stores for the burst and shape routines.
struct VorlanFrameValues {
  int32_t starsPerShell;  // as passed: it also enters the next burstRadiusScale
  int32_t sizeSpread, hueJitter;
  float shellInner, shellRadius;
  int32_t hueBase, hueRange, launchChance, trailStars;
  float trailSpeed;
};

// The burst being set up.
struct VorlanBurst {
  int32_t shapeFamily;   // 0 sphere shapes, 1 the closed path, 2 boxes
  int32_t shapeVariant;  // box variant 0..3
  float shellSize;
  struct Leader {
    float x, y, z, vx, vy, vz;
  } leaders[kVorlanMaxLeaders];
  // Last: a ring count past the table would run into the global's guard zone.
  struct Ring {
    float angleA, angleB;
  } rings[kVorlanMaxRings];
};

struct VorlanState {
  VorlanSettings settings;
  VorlanFrameValues frame;
  VorlanBurst burst;
};

extern VorlanState VorlanStateBlock;

// (1 - ln splitGroups / ln starsPerShell)^2 * 0.0025; the quotient is 0 when
// there are fewer than two stars per shell, and a group count below 1 counts
// as 1.
float VorlanBurstRadiusScale(int32_t splitGroups, int32_t starsPerShell);

// ---------------------------------------------------------------------------
// Star shapes. u is a NextParticleRandomUnit value, a draw a NextParticleRandom
// value, taken in the order written. Outputs are written as floats.

// ((1 - shellInner) u + shellInner) * shellRadius * s (unrounded).
double RandomShellRadius(float s);
// A shape point relative to (cx, cy, cz): family 0 ParticleShapePoint of the
// radius and sphere shape, 1 the closed path, 2 a box shape; any other family
// writes nothing.
void RandomShellPoint(float* outX, float* outY, float* outZ, float cx, float cy, float cz, float radius,
                      int32_t family, int32_t variant, float s, int32_t half, int32_t sphereShape);
// A point of the closed shell path relative to the centre, scaled by
// shellRadius * s (halved when half is 1). A path of fewer than three points
// gives (0, 0, 0).
void RandomSplinePathPoint(float* outX, float* outY, float* outZ, float cx, float cy, float cz, float s,
                           int32_t half);
// Lays a new closed path of pathPoints random points within 2 of the centre
// into the spline arrays (the last three repeat the first three).
void RandomizeSplinePath(float cx, float cy, float cz);
// Variant 0 cube surface, 1 pyramid, 2 upside-down pyramid, 3 double cone;
// any other variant writes nothing.
void RandomBoxShapePoint(float* outX, float* outY, float* outZ, int32_t variant, float s);
// Uniform point on the sphere of radius r, from two LcgRandom draws.
void RandomSpherePointRand(float* outX, float* outY, float* outZ, float r);

// ---------------------------------------------------------------------------
// Sparkles: fixed point patterns around (sx, sy) through AddPlotPoint; nothing
// at all when the centre is outside the plot limits.

void PlotSparkleBySize(int32_t sx, int32_t sy, float s, int32_t cls, int32_t colour, int32_t brightness);
void PlotSparkleDiagonal(int32_t sx, int32_t sy, float s, int32_t cls, int32_t colour, int32_t brightness);
// Its class is the pointsGroup setting.
void PlotSparkleByShape(int32_t sx, int32_t sy, float s, int32_t colour, int32_t brightness);
void PlotSparkleByDepth(int32_t sx, int32_t sy, float z, int32_t life, int32_t colour, int32_t brightness);

// Tests only: the Vorlan statics back to their load-time zeros.
void ResetVorlanStateForTests();

}  // namespace keldra
