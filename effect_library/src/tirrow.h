// Sibling effect Tirrow (export 9): particles pulled by fixed attractors. The
// effect keeps nothing between calls; these are its steps that tests check on
// their own.
#pragma once

#include <cstdint>

namespace keldra {

// Attractor: x, y, z, strength. Particle: x, y, z, vx, vy, vz, speed,
// previous speed.
constexpr int32_t kAttractorFloats = 4;
constexpr int32_t kTirrowParticleFloats = 8;

// Every particle is pulled by every attractor (strength over distance, along
// the line to it) and moves; then every particle's speeds are updated.
void MoveAttractedParticles(int32_t attractorCount, int32_t particleCount, const float* attractors,
                            float* particles);
// trunc(|position| x scale).
int32_t DistanceLevel(float scale, const float* particle);
// trunc((|p| - |p - v|) x scale): positive when the last move went outward.
int32_t RadialMotionLevel(float scale, const float* particle);

}  // namespace keldra
