// The rules of the settings dialog's property-cycling panel that need no
// window: each cycle slot's range and digits (the settings store's range
// table), the caption range text, and the synch that turns every slot into a
// constant at its property's current value.
#pragma once

#include <cstdint>
#include <string>

#include "settings/working_copy.h"

namespace qz::dialogs {

// The dialog field whose current value the synch copies into a slot.
struct CycleSynchSource {
  WorkingCopy control;  // TxtStars or TxtBlendMult
  int index;            // the txtStars index; -1 for txtBlendMult
};
// Slot 0..11's source; nullptr for any other slot.
const CycleSynchSource* CycleSynchSourceOf(int32_t slot);

// The frames per cycle the synch gives every slot.
constexpr int32_t kSynchFramesPerCycle = 6000;
// The frames box's range.
constexpr int32_t kCycleFramesLow = 1;
constexpr int32_t kCycleFramesHigh = 99999;

// Slot s's minimum, maximum and digits from the range table; false (nothing
// set) for a slot outside 0..11, where the look-up fails.
bool CycleSlotRange(int32_t slot, float& lo, float& hi, int32_t& digits);

// "1 - 9999", "0 - 360": the slot's bounds, each as its shortest decimal
// text; "" for a slot outside 0..11.
std::string CycleRangeText(int32_t slot);

// The synch: for every slot, low := high := its source's text read as a
// number (a Single, not clamped; a number no Single holds leaves the low
// value as it was), then every slot's period := 6000 frames.
void SynchCycleProps(const SettingsWorkingCopy& dialog);

}  // namespace qz::dialogs
