// The program's uniform generator (the one the language runtime's Rnd
// gives): a 24-bit linear congruential generator, values in [0, 1) as
// multiples of 2^-24. Seeded from the clock at its first use; the orb scene
// draws its star-pattern choices from it.
#pragma once

#include <cstdint>

namespace qz {

// The next uniform value in [0, 1).
float Rnd();

// Restarts the generator from a known seed (tests, or a caller that wants
// a repeatable sequence).
void SeedRnd(uint32_t seed);

}  // namespace qz
