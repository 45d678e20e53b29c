// Run-time choice of the vector loops' code path.
#include "keldra_simd.h"

namespace keldra {

namespace {
SimdPath ForcedPath = SimdPath::kAuto;
}  // namespace

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

bool UseAvx2() { return ForcedPath == SimdPath::kAuto ? HasAvx2() : ForcedPath == SimdPath::kAvx2; }

bool SetSimdPathForTests(SimdPath path) {
  if (path == SimdPath::kAvx2 && !HasAvx2()) return false;
  ForcedPath = path;
  return true;
}

}  // namespace keldra
