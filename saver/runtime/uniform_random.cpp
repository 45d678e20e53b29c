/*
 * One 24-bit state is shared by SeedRnd and Rnd. Rnd seeds itself from the microsecond clock on
 * first use, then steps the state and scales it into [0, 1).
 */
#include "runtime/uniform_random.h"

#include <chrono>

namespace qz {

namespace {

uint32_t g_state = 0;
bool g_seeded = false;

}  // namespace

void SeedRnd(uint32_t seed) {
  g_state = seed & 0xFFFFFFu;
  g_seeded = true;
}

float Rnd() {
  if (!g_seeded) {
    auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    SeedRnd(static_cast<uint32_t>(ticks ^ (ticks >> 24)));
  }
  g_state = (g_state * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<float>(g_state) / 16777216.0f;
}

}  // namespace qz
