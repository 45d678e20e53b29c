// Named moves of the twelve cycle ranges between PropCycleMin / PropCycleMax
// / PropCycleFra, the registry ([CycleProps]), the current template and the
// factory range table, and their clamp to the table's bounds.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// Performs the named operation for slots 0 to 11 in turn. The name is
// compared exactly (case included); any other name does nothing:
//   "CyclePropsArraysToReg"      arrays -> registry
//   "CyclePropsRegToArrays"      registry (table defaults) -> arrays
//   "CyclePropsArraysToTemp"     arrays -> open template save
//   "CyclePropsTempToArrays"     template (TemplatePath) -> arrays
//   "CyclePropsTempToRegArrays"  template -> registry; arrays unchanged
//   "CyclePropsResetToFactory"   table defaults -> registry; arrays unchanged
//   "CyclePropsSetMinMaxRange"   clamp low/high to the table bounds, period
//                                to 1..99999
// The two template reads change nothing when the template cannot be read.
void TransferCycleRanges(const std::string& operation);

// "PropCycle_" + two-digit slot + suffix ("_Min", "_Max", "_Fra").
std::string CycleValueName(int32_t slot, const char* suffix);

}  // namespace qz
