/*
 * Zero-initialized storage for the twelve cycle slots' low, high and period values.
 */
#include "settings/cycle_ranges.h"

namespace qz {

float PropCycleMin[12] = {};
float PropCycleMax[12] = {};
int32_t PropCycleFra[12] = {};

}  // namespace qz
