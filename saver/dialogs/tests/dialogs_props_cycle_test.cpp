// The property-cycling panel's rules: each slot's range and digits from the
// range table, the caption range text, and the synch, whose sources must be
// the fields of the properties the slots cycle.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dialogs/props_cycle.h"
#include "dialogs/props_fields.h"
#include "dialogs/props_lists.h"
#include "settings/cycle_ranges.h"
#include "support/fake_working_copy.h"

namespace qz::dialogs {
namespace {

TEST(CyclePanel, SlotRangesAndCaptionTexts) {
  struct Case {
    int32_t slot;
    const char* range;
    int32_t digits;
  } cases[] = {
      {0, "1 - 9999", 4}, {1, "0 - 100", 3}, {4, "0 - 100", 3},  {6, "0 - 360", 3},
      {7, "0 - 9999", 4}, {10, "0 - 9999", 4}, {11, "0 - 100", 3},
      {-1, "", 0},  // no slot selected
      {12, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(CycleRangeText(c.slot), c.range);
    float lo = -7, hi = -7;
    int32_t digits = -7;
    const bool slot = *c.range != '\0';
    EXPECT_EQ(CycleSlotRange(c.slot, lo, hi, digits), slot);
    EXPECT_EQ(digits, slot ? c.digits : -7);
  }
}

// Apart from the two slots the animation does not read, a slot's synch
// source is a field whose caption is underlined as cyclable, and every
// cyclable field (and the trail) is the source of exactly one slot.
TEST(CyclePanel, SynchSourcesAreTheCyclableFields) {
  std::set<int> sources, cyclable;
  int trail = 0;
  for (int32_t s = 0; s < kCycleSlotCount; ++s) {
    const CycleSynchSource* src = CycleSynchSourceOf(s);
    ASSERT_NE(src, nullptr);
    if (CyclePropNames()[s].find("[UNUSED]") != std::string::npos) continue;
    if (src->control == WorkingCopy::TxtBlendMult) ++trail;
    else sources.insert(src->index);
  }
  for (const StarField& f : StarFields())
    if (f.cyclable) cyclable.insert(f.index);
  EXPECT_EQ(sources, cyclable);
  EXPECT_EQ(trail, 1);
  EXPECT_EQ(CycleSynchSourceOf(1)->index, 4);   // Orb Core Bright [UNUSED]: the hue wedge box
  EXPECT_EQ(CycleSynchSourceOf(5)->index, 22);  // Halo Bright [UNUSED]
  EXPECT_EQ(CycleSynchSourceOf(-1), nullptr);
  EXPECT_EQ(CycleSynchSourceOf(12), nullptr);
}

TEST(CyclePanel, SynchMakesEverySlotAConstantAtItsFieldsValue) {
  for (int s = 0; s < kCycleSlotCount; ++s) {
    PropCycleMin[s] = 5;
    PropCycleMax[s] = 9;
    PropCycleFra[s] = 77;
  }
  test::FakeDialog d;
  d.texts["txtStars(3)"] = "2500";
  d.texts["txtStars(4)"] = "200";  // slot 1's range is 0 - 100: not clamped
  d.texts["txtStars(5)"] = "12.75";
  d.texts["txtStars(6)"] = "abc";
  d.texts["txtStars(20)"] = "1e39";  // no Single holds it: the low value stays
  d.texts["txtStars(43)"] = "-40";
  d.texts["txtBlendMult"] = "97";
  SynchCycleProps(d);
  const float want[kCycleSlotCount] = {2500, 200, 12.75f, 0, 5, 0, 0, 0, 0, 0, -40, 97};
  for (int s = 0; s < kCycleSlotCount; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(PropCycleMin[s], want[s]);
    EXPECT_EQ(PropCycleMax[s], want[s]);
    EXPECT_EQ(PropCycleFra[s], 6000);
  }
}

}  // namespace
}  // namespace qz::dialogs
