// Vorlan shell effect, settings call (export 12, VorlanSetProps): keeps the
// settings for the frame call, derives five values from them, and points the
// shared plot limits, row stride and spline arrays at this effect's picture
// and shell path.
#include <math.h>
#include <string.h>

#include "keldra.h"
#include "keldra_internal.h"
#include "vorlan_state.h"

namespace keldra {

VorlanState VorlanStateBlock;

namespace {

constexpr float kRiseGuardF = 1e-9f;  // keeps 1 / (1 - drag) finite at drag 1
constexpr double kBurstScale = 0.0025;
constexpr double kMilli = 0.001;

}  // namespace

// (1 - ln G / ln N)^2 * 0.0025. No stars yet (N = 0) gives the quotient 0;
// so does N = 1 (ln N = 0) and a count below 0. A group count below 1 counts
// as 1.
float VorlanBurstRadiusScale(int32_t splitGroups, int32_t starsPerShell) {
  double quotient = 0.0;
  if (starsPerShell > 1) {
    const int32_t groups = splitGroups < 1 ? 1 : splitGroups;
    quotient = log(static_cast<double>(groups)) / log(static_cast<double>(starsPerShell));
  }
  const double d = 1.0 - quotient;
  return static_cast<float>(d * d * kBurstScale);
}

void ResetVorlanStateForTests() { memset(&VorlanStateBlock, 0, sizeof VorlanStateBlock); }

}  // namespace keldra

using namespace keldra;

extern "C" void KELDRA_CALL VorlanSetProps(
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
    float* shellPathY, float* shellPathZ) {
  // The frame call brings its own launch chance, trail count and trail speed.
  (void)unusedLaunchChance;
  (void)unusedTrailStars;
  (void)unusedTrailSpeed;

  VorlanSettings& s = VorlanStateBlock.settings;
  s.plotCenterX = plotCenterX;
  s.plotCenterY = plotCenterY;
  s.plotWidth = plotWidth;
  s.plotPitch = plotPitch;
  s.plotTop = plotTop;
  s.plotHeight = plotHeight;
  s.projectionScale = projectionScale;
  s.depthSparkleGain = depthSparkleGain;
  s.riseFrames = riseFrames;
  s.trailKeepStart = trailKeepStart;
  s.trailKeepEnd = trailKeepEnd;
  s.riseDrag = riseDrag;
  s.pathShapeChance = pathShapeChance;
  s.pathPoints = pathPoints;
  s.boxShapeChance = boxShapeChance;
  s.sphereShape = sphereShape;
  s.fadeFloor = fadeFloor;
  s.splitChance = splitChance;
  s.splitFrame = splitFrame;
  s.splitGroups = splitGroups;
  s.splitSparkleSize = splitSparkleSize;
  s.splitLevel = splitLevel;
  s.burstInheritVelocity = burstInheritVelocity;
  s.cometChance = cometChance;
  s.leaderMinAge = leaderMinAge;
  s.cometGroups = cometGroups;
  s.cometSparkSpeed = cometSparkSpeed;
  s.cometSparkKeep = cometSparkKeep;
  s.cometSparkLevel = cometSparkLevel;
  s.cometEndBurst = cometEndBurst;
  s.glitterChance = glitterChance;
  s.glitterClassRange = glitterClassRange;
  s.glitterSparkleSize = glitterSparkleSize;
  s.glitterLevel = glitterLevel;
  s.pointsChance = pointsChance;
  s.pointsTwinkleFrame = pointsTwinkleFrame;
  s.pointsGroup = pointsGroup;
  s.twinkleSparkleSize = twinkleSparkleSize;
  s.pointsLevel = pointsLevel;
  s.ringsChance = ringsChance;
  s.ringCount = ringCount;
  s.ringWidthDeg = ringWidthDeg;
  s.pinwheelChance = pinwheelChance;
  s.pinwheelGroups = pinwheelGroups;
  s.pinwheelSpinDeg = pinwheelSpinDeg;
  s.pinwheelSparkSpeed = pinwheelSparkSpeed;
  s.pinwheelArmSize = pinwheelArmSize;
  s.pinwheelSparkKeep = pinwheelSparkKeep;
  s.pinwheelRingMode = pinwheelRingMode;
  s.glintChance = glintChance;
  s.glintGroups = glintGroups;
  s.glintLifeRange = glintLifeRange;
  s.glintLevel = glintLevel;
  s.shellPathX = shellPathX;
  s.shellPathY = shellPathY;
  s.shellPathZ = shellPathZ;

  // 1 / (1 + d + ... + d^(n-1)) in closed form; the guard makes it exactly 1
  // at d = 1.
  const double a = 1.0 / (1.0 - static_cast<double>(riseDrag) + kRiseGuardF);
  s.riseVelocityFactor =
      static_cast<float>(1.0 / (a - pow(static_cast<double>(riseDrag), riseFrames - 1.0) * (a - 1.0)));
  s.burstRadiusScale = VorlanBurstRadiusScale(splitGroups, VorlanStateBlock.frame.starsPerShell);
  s.centerRangeX = static_cast<float>(static_cast<double>(plotCenterX) / projectionScale);
  s.centerRangeY = static_cast<float>(static_cast<double>(plotCenterY) / projectionScale);
  s.depthSparkleScale = static_cast<float>(static_cast<double>(depthSparkleSize) * depthSparkleGain /
                                           glintLifeRange * kMilli);
  s.sparkFadeFloor = fadeFloor >> 1;

  // The shared plot statics and spline arrays, until another effect sets them.
  PlotLimitX = PlotBound(plotWidth, 1);
  PlotLimitY = PlotBound(plotHeight, static_cast<int64_t>(plotTop) + 1);
  PlotStride = plotPitch;
  SplinePointX = shellPathX;
  SplinePointY = shellPathY;
  SplinePointZ = shellPathZ;
}
