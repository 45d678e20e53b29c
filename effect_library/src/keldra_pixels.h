// Glow blur internals that tests reach directly (not exported from the DLL).
#pragma once

namespace keldra {

// The blur's code paths: the widest the processor offers (the default), or
// one named path. Every path gives the same bytes.
enum class BlurPath { kAuto, kSse2, kAvx2 };

// Tests only: runs every later blur on the given path. Returns false, leaving
// the choice as it was, when the processor lacks the path.
bool SetBlurPathForTests(BlurPath path);

}  // namespace keldra
