// Named moves of the twelve cycle ranges between PropCycleMin / PropCycleMax
// / PropCycleFra, the registry ([CycleProps]), the current template and the
// factory range table, and their clamp to the table's bounds.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// The moves of the cycle ranges.
enum class CycleTransfer {
  ArraysToReg,      // arrays -> registry
  RegToArrays,      // registry (table defaults) -> arrays
  ArraysToTemp,     // arrays -> open template save
  TempToArrays,     // template (TemplatePath) -> arrays
  TempToRegArrays,  // template -> registry; arrays unchanged
  ResetToFactory,   // table defaults -> registry; arrays unchanged
  SetMinMaxRange,   // clamp low/high to the table bounds, period to 1..99999
};

// Performs the operation for slots 0 to 11 in turn; a value outside the
// enumeration does nothing. The two template reads change nothing when the
// file cannot be read or holds no template (CheckTemplate).
void TransferCycleRanges(CycleTransfer operation);

// "PropCycle_" + two-digit slot + suffix ("_Min", "_Max", "_Fra").
std::string CycleValueName(int32_t slot, const char* suffix);

}  // namespace qz
