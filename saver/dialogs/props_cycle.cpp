/*
 * Maps each of the twelve cycle slots to the dialog field it cycles, reads a slot's bounds and
 * digits from the range table, and formats them as caption text. The synch reads every slot's
 * source field, collapses the slot to a constant at that value, then gives every slot the same
 * period.
 */
#include "dialogs/props_cycle.h"

#include <cfloat>
#include <cmath>

#include "base/vb.h"
#include "settings/cycle_ranges.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"

namespace qz::dialogs {

namespace {

constexpr WorkingCopy kStars = WorkingCopy::TxtStars;

// In slot order: the property each slot cycles, by its field.
constexpr CycleSynchSource kSynchSources[kCycleSlotCount] = {
    {kStars, 3},  {kStars, 4},  {kStars, 5},  {kStars, 6},  {kStars, 20}, {kStars, 22},
    {kStars, 23}, {kStars, 25}, {kStars, 33}, {kStars, 34}, {kStars, 43}, {WorkingCopy::TxtBlendMult, -1},
};

// Every lookup below goes through this guard, so slot -1 (an empty combo) never indexes the
// tables.
bool IsSlot(int32_t slot) { return slot >= 0 && slot < kCycleSlotCount; }

}  // namespace

const CycleSynchSource* CycleSynchSourceOf(int32_t slot) { return IsSlot(slot) ? &kSynchSources[slot] : nullptr; }

bool CycleSlotRange(int32_t slot, float& lo, float& hi, int32_t& digits) {
  if (!IsSlot(slot)) return false;
  lo = GetCyclePropRange(slot, kCycleColMin);
  hi = GetCyclePropRange(slot, kCycleColMax);
  digits = vb::CLngOr(GetCyclePropRange(slot, kCycleColDigits), 0);
  return true;
}

std::string CycleRangeText(int32_t slot) {
  float lo = 0, hi = 0;
  int32_t digits = 0;
  if (!CycleSlotRange(slot, lo, hi, digits)) return "";
  return NumberToDotText(lo) + " - " + NumberToDotText(hi);
}

void SynchCycleProps(const SettingsWorkingCopy& dialog) {
  for (int32_t s = 0; s < kCycleSlotCount; ++s) {
    const CycleSynchSource& source = kSynchSources[s];
    const double v = vb::Val(dialog.Text(source.control, source.index));
    // A value no float can hold, such as "1e39", leaves the old low value in place.
    if (std::fabs(v) <= FLT_MAX) PropCycleMin[s] = static_cast<float>(v);
    // The high value is copied even then, so the slot always ends as a constant.
    PropCycleMax[s] = PropCycleMin[s];
  }
  for (int32_t s = 0; s < kCycleSlotCount; ++s) PropCycleFra[s] = kSynchFramesPerCycle;
}

}  // namespace qz::dialogs
