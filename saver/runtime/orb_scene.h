// The orbs and stars of the running light effect, and the creation of each
// scene: every orb starts at the origin with a burst velocity, a star
// pattern, a radius, a hue rate and a position on the hue wedge; the camera
// goes back to its starting point and the travel paths are seeded anew.
#pragma once

#include <cstdint>
#include <vector>

namespace qz {

// ---- Arrays of the running effect (sized at every run) ---------------------

// Orbs, entries 0..OrbTotal (OrbTotal of them used).
extern std::vector<float> OrbX, OrbY, OrbZ;
extern std::vector<float> OrbVelX, OrbVelY, OrbVelZ;
extern std::vector<float> OrbRadius, OrbHuePos, OrbRate;
extern std::vector<int32_t> OrbPattern, OrbColor, OrbHue;

// Stars, written by the library: 4 Longs (life, orb, colour, brightness)
// and 8 Singles (offset, velocity, two spare) per star.
extern std::vector<int32_t> StarInts;
extern std::vector<float> StarFloats;

// Radial distributions of core and halo stars.
constexpr int32_t kRadiusTableSize = 4096;
extern float CoreRadiusTable[kRadiusTableSize];
extern float HaloRadiusTable[kRadiusTableSize];

// Handed to the library every frame.
extern int32_t HaloLevel;             // current halo rate 0..32768
extern int32_t FirstFrameFlag;        // 1 at the start of a run; the library clears it
extern int32_t SplineRebuildCounter;  // 0 at each scene start; the library advances it

// Scene length and progress.
extern int32_t SceneFrames;
extern int32_t SceneFrameIndex;

// Sizes the arrays above (and the travel-path arrays) for the run copy's
// OrbTotal, StarCount and SplineCtrlPts; their previous contents are lost.
void SizeEffectArrays();

// Star-pattern codes of the library's emitters.
constexpr int32_t kPatternSpline = 32;
constexpr int32_t kPatternCluster = 64;
constexpr int32_t kPatternSpiral = 128;
constexpr int32_t kPatternChaos = 256;

// Starts a scene (run copy in engine units, arrays sized).
void CreateOrbScene();

// The position of orb i on the hue wedge by ColorScheme (needs its radius
// and velocity).
float CalcOrbHuePosition(int32_t i);

}  // namespace qz
