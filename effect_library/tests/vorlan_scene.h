// Test fixture of the Vorlan shell effect: the 60 settings and the 23 frame
// arguments as fields, and every caller array held with guard words on both
// sides (checked after each call) so that a stray write shows even where the
// sanitizer cannot see it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "keldra.h"
#include "keldra_internal.h"
#include "vorlan_state.h"

namespace vorlantest {

// Colour-table stand-in: the colour tells its hue (red byte and the low bits
// of blue) and level (green byte / 4); brightness grows with the level.
inline int32_t TestColour(int32_t hue, int32_t level) {
  // The hue's low byte goes to red, level times 4 to green, and hue bits 8 and 9 to the low bits
  // of blue; hue 300 (0x12C) at level 10 gives 0x2C2801.
  return ((hue & 0xFF) << 16) | ((level * 4) << 8) | ((hue >> 8) & 3);
}

// A caller array with guard words around it.
template <class T>
struct Guarded {
  // Count of guard elements on each side of the payload, not bytes.
  static constexpr size_t kGuard = 64;
  // Copied into each guard element with memcpy of sizeof(T) bytes, so it fills a whole element
  // only for the 4-byte types used here, int32_t and float.
  static constexpr uint32_t kPattern = 0xA5C3E1F7u;
  std::vector<T> store;
  // Payload length only; the backing store holds count + 128 elements.
  size_t count = 0;

  Guarded() { Resize(0); }
  explicit Guarded(size_t n) { Resize(n); }
  void Resize(size_t n) {
    count = n;
    // The store is rebuilt and zero-filled, so earlier contents and any pointer from data() are
    // lost; n = 10 gives 138 elements, payload at 64 to 73.
    store.assign(n + 2 * kGuard, T());
    for (size_t i = 0; i < kGuard; ++i) {
      memcpy(&store[i], &kPattern, sizeof(T));
      memcpy(&store[kGuard + n + i], &kPattern, sizeof(T));
    }
  }
  // Points just past the leading guards; with count 0 it points at the first trailing guard.
  T* data() { return store.data() + kGuard; }
  const T* data() const { return store.data() + kGuard; }
  // No bounds check: index count writes the first trailing guard, which GuardsIntact then reports.
  T& operator[](size_t i) { return store[kGuard + i]; }
  const T& operator[](size_t i) const { return store[kGuard + i]; }
  size_t size() const { return count; }
  // Touches only the payload, never the guards.
  void Fill(T v) { std::fill(store.begin() + kGuard, store.begin() + kGuard + count, v); }
  bool GuardsIntact() const {
    for (size_t i = 0; i < kGuard; ++i) {
      uint32_t a, b;
      // Read back as raw bits through memcpy, so float guards are compared bit for bit rather than
      // as float values.
      memcpy(&a, &store[i], sizeof a);
      memcpy(&b, &store[kGuard + count + i], sizeof b);
      if (a != kPattern || b != kPattern) return false;
    }
    return true;
  }
  std::vector<T> Contents() const { return std::vector<T>(data(), data() + count); }
};

// Every argument of VorlanSetProps, in call order.
struct VorlanProps {
  // Defaults give a frame 121 pixels wide inside rows of 128, so each row has spare pixels past
  // the plot.
  int32_t plotCenterX = 60, plotCenterY = 45, plotWidth = 121, plotPitch = 128, plotTop = 3, plotHeight = 94;
  float projectionScale = 100.0f, depthSparkleGain = 1.0f;
  int32_t unused9 = 0, unused10 = 0;
  int32_t riseFrames = 10;
  float unused12 = 0.0f;
  float trailKeepStart = 0.9f, trailKeepEnd = 0.4f, riseDrag = 0.92f;
  int32_t pathShapeChance = 0, pathPoints = 8, boxShapeChance = 0, sphereShape = 0, fadeFloor = 10;
  int32_t splitChance = 0, splitFrame = 20, splitGroups = 8;
  float splitSparkleSize = 3.0f;
  int32_t splitLevel = 50, burstInheritVelocity = 0;
  int32_t cometChance = 0, leaderMinAge = 8, cometGroups = 8;
  float cometSparkSpeed = 0.0008f;
  int32_t cometSparkKeep = 29000, cometSparkLevel = 60, cometEndBurst = 0;
  int32_t glitterChance = 0, glitterClassRange = 8;
  float glitterSparkleSize = 3.0f;
  int32_t glitterLevel = 50;
  int32_t pointsChance = 0, pointsTwinkleFrame = 25, pointsGroup = 4;
  float twinkleSparkleSize = 3.0f;
  int32_t pointsLevel = 50;
  int32_t ringsChance = 0, ringCount = 3, ringWidthDeg = 12;
  int32_t pinwheelChance = 0, pinwheelGroups = 8, pinwheelSpinDeg = 12;
  float pinwheelSparkSpeed = 0.0008f, pinwheelArmSize = 0.03f;
  int32_t pinwheelSparkKeep = 29000, pinwheelRingMode = 0;
  int32_t glintChance = 0, glintGroups = 8;
  float depthSparkleSize = 20.0f;
  int32_t glintLifeRange = 30, glintLevel = 50;
};

// Every scalar argument of SetBrightVorlan.
struct VorlanFrameArgs {
  int32_t shellCount = 4, starsPerShell = 64, minStarAge = 5, sizeSpread = 4, hueJitter = 40;
  float shellInner = 0.3f, shellRadius = 4.0f;
  int32_t starKeep = 31000;
  float fallAccel = 0.0002f, drag = 0.97f;
  int32_t finishMode = 0, hueBase = 300, hueRange = 400, launchChance = 12000, trailStars = 12;
  float trailSpeed = 0.002f;
};

// One caller of the effect: its settings, its arrays and its frame.
struct VorlanScene {
  VorlanProps props;
  VorlanFrameArgs args;
  int32_t frameRows = 96;
  Guarded<int32_t> frame, colourTable, shells, starInts, activeShells;
  Guarded<float> motions, starFloats, pathX, pathY, pathZ;

  VorlanScene() {
    // Index i splits into hue i >> 6 (0 to 1023) and level i & 63; i = 19210 gives hue 300, level
    // 10.
    colourTable.Resize(65536);
    for (int32_t i = 0; i < 65536; ++i) colourTable[i] = TestColour(i >> 6, i & 63);
    activeShells.Resize(1);
    // Call Allocate again after changing plotPitch, frameRows, pathPoints, shellCount or
    // starsPerShell, since every size comes from them and each Resize discards contents.
    Allocate();
  }
  // Arrays sized from the current settings; records zero-filled, every state 1.
  void Allocate() {
    frame.Resize(static_cast<size_t>(props.plotPitch) * frameRows);
    // Negative counts size arrays as empty instead of wrapping to huge sizes; the unclamped values
    // still go to the library in Frame.
    const size_t shellsN = args.shellCount > 0 ? args.shellCount : 0;
    const size_t n = args.starsPerShell > 0 ? args.starsPerShell : 0;
    // Each shell record is 8 ints, and its first int starts at 1.
    shells.Resize(8 * shellsN);
    for (size_t i = 0; i < shellsN; ++i) shells[8 * i] = 1;
    motions.Resize(12 * shellsN);
    // The default 4 shells of 64 stars give 1024 ints here and 2048 floats next.
    starInts.Resize(4 * shellsN * n);
    starFloats.Resize(8 * shellsN * n);
    // One more point than pathPoints, so the default 8 gives 9 entries per axis.
    const size_t points = props.pathPoints > 0 ? props.pathPoints + 1 : 0;
    pathX.Resize(points);
    pathY.Resize(points);
    pathZ.Resize(points);
    // Stores shellCount unclamped, unlike the sizes above.
    activeShells[0] = args.shellCount;
  }
  // Through the linked library, or through the same export found in the DLL.
  void ApplyProps(decltype(&VorlanSetProps) setProps = &VorlanSetProps) {
    const VorlanProps& p = props;
    // The three path arrays go by pointer, so their length must still match pathPoints from the
    // last Allocate.
    setProps(p.plotCenterX, p.plotCenterY, p.plotWidth, p.plotPitch, p.plotTop, p.plotHeight,
                   p.projectionScale, p.depthSparkleGain, p.unused9, p.unused10, p.riseFrames, p.unused12,
                   p.trailKeepStart, p.trailKeepEnd, p.riseDrag, p.pathShapeChance, p.pathPoints, p.boxShapeChance,
                   p.sphereShape, p.fadeFloor, p.splitChance, p.splitFrame, p.splitGroups, p.splitSparkleSize,
                   p.splitLevel, p.burstInheritVelocity, p.cometChance, p.leaderMinAge, p.cometGroups,
                   p.cometSparkSpeed, p.cometSparkKeep, p.cometSparkLevel, p.cometEndBurst, p.glitterChance,
                   p.glitterClassRange, p.glitterSparkleSize, p.glitterLevel, p.pointsChance, p.pointsTwinkleFrame,
                   p.pointsGroup, p.twinkleSparkleSize, p.pointsLevel, p.ringsChance, p.ringCount, p.ringWidthDeg,
                   p.pinwheelChance, p.pinwheelGroups, p.pinwheelSpinDeg, p.pinwheelSparkSpeed, p.pinwheelArmSize,
                   p.pinwheelSparkKeep, p.pinwheelRingMode, p.glintChance, p.glintGroups, p.depthSparkleSize,
                   p.glintLifeRange, p.glintLevel, pathX.data(), pathY.data(), pathZ.data());
  }
  void Frame(decltype(&SetBrightVorlan) frameCall = &SetBrightVorlan) {
    const VorlanFrameArgs& a = args;
    // activeShells and the four record arrays are passed as pointers, so the effect can change
    // them in place.
    frameCall(frame.data(), colourTable.data(), a.shellCount, a.starsPerShell, a.minStarAge, a.sizeSpread,
                    a.hueJitter, a.shellInner, a.shellRadius, a.starKeep, a.fallAccel, a.drag, a.finishMode,
                    a.hueBase, a.hueRange, a.launchChance, a.trailStars, a.trailSpeed, activeShells.data(),
                    shells.data(), motions.data(), starInts.data(), starFloats.data());
  }
  // Covers all ten arrays; check after each ApplyProps or Frame so a stray write is tied to the
  // call that made it.
  bool GuardsIntact() const {
    return frame.GuardsIntact() && colourTable.GuardsIntact() && shells.GuardsIntact() && starInts.GuardsIntact() &&
           activeShells.GuardsIntact() && motions.GuardsIntact() && starFloats.GuardsIntact() &&
           pathX.GuardsIntact() && pathY.GuardsIntact() && pathZ.GuardsIntact();
  }
  // Row-major with stride plotPitch and no bounds check; x below plotPitch and y below frameRows
  // stay inside the payload.
  int32_t Pixel(int32_t x, int32_t y) const { return frame[static_cast<size_t>(y) * props.plotPitch + x]; }
  // Shell i starts at int 8 * i and its motion record at float 12 * i.
  int32_t* Shell(int32_t i) { return shells.data() + 8 * i; }
  float* Motion(int32_t i) { return motions.data() + 12 * i; }
  // Star j of a shell is record shell * starsPerShell + j; shell 2, star 5 with 64 stars is record
  // 133, int offset 532.
  int32_t* StarInts(int32_t shell, int32_t j) { return starInts.data() + 4 * (shell * args.starsPerShell + j); }
  float* StarFloats(int32_t shell, int32_t j) { return starFloats.data() + 8 * (shell * args.starsPerShell + j); }
};

// The library as loaded: zeroed statics, LcgRandom at 1, no Vorlan settings.
inline void ResetLibrary() {
  // Call before each test so the statics, the random state and the Vorlan settings start as at
  // load.
  keldra::ResetStaticsForTests();
  keldra::ResetVorlanStateForTests();
}

}  // namespace vorlantest
