// The twelve cycle ranges: at once the working copy (edited by the settings
// dialog's cycle fields) and the run copy (read by the frame loop every
// frame). Slot s (0 to 11): low value, high value and period in frames.
#pragma once

#include <cstdint>

namespace qz {

constexpr int kCycleSlotCount = 12;

extern float PropCycleMin[12];    // low value of slot 0..11
extern float PropCycleMax[12];    // high value of slot 0..11
extern int32_t PropCycleFra[12];  // period in frames of slot 0..11

}  // namespace qz
