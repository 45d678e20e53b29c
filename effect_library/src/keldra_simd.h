// The code paths of the library's vector loops (the glow blur and its
// filter and desktop blend, the light-orb engine's motion and projection),
// chosen at run time; tests reach the choice directly (not exported from the
// DLL).
#pragma once

namespace keldra {

// The widest path the processor offers (the default), or one named path.
// Every path gives the same results.
enum class SimdPath { kAuto, kSse2, kAvx2 };

// The processor and the system both support AVX2 (the YMM state is saved).
bool HasAvx2();

// Whether the loops take their AVX2 path now.
bool UseAvx2();

// Tests only: runs every later loop on the given path. Returns false, leaving
// the choice as it was, when the processor lacks the path.
bool SetSimdPathForTests(SimdPath path);

}  // namespace keldra
