// Every vector code path this processor runs, for tests that run the same
// case on each path in turn.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "keldra_simd.h"

namespace simdtest {

inline std::vector<keldra::SimdPath> SimdPaths() {
  std::vector<keldra::SimdPath> paths{keldra::SimdPath::kSse2};
  if (keldra::SetSimdPathForTests(keldra::SimdPath::kAvx2)) paths.push_back(keldra::SimdPath::kAvx2);
  keldra::SetSimdPathForTests(keldra::SimdPath::kAuto);
  return paths;
}

// Runs the loops on one path for its lifetime.
struct ScopedSimdPath {
  explicit ScopedSimdPath(keldra::SimdPath path) { EXPECT_TRUE(keldra::SetSimdPathForTests(path)); }
  ~ScopedSimdPath() { keldra::SetSimdPathForTests(keldra::SimdPath::kAuto); }
};

}  // namespace simdtest
