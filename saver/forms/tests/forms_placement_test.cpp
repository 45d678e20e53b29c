// Window placement of forms through the settings store (in-memory registry).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/screen_metrics.h"
#include "forms/placement.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "support/placement_form.h"

namespace {

using FakeForm = qz::test::PlacementForm;

// Fixture for the placement tests. SetUp fixes the screen at 15360 by 11520 twips, and the centred
// position expected in FirstStartCentresTheForm depends on those two values.
class Placement : public ::testing::Test {
 protected:
  void SetUp() override {
    qz::ScreenWidthTwips = 15360;
    qz::ScreenHeightTwips = 11520;
  }
  // Returns the text stored under name, or "<missing>" (the default passed to GetRegSetting) when
  // nothing is stored.
  std::string Stored(const char* name) {
    return qz::GetRegSetting("General\\Main", name, "<missing>", qz::kHiveCurrentUser, qz::kAppName);
  }
  void Store(const char* name, const char* value) {
    qz::SaveRegSetting("General\\Main", name, value, qz::kHiveCurrentUser, qz::kAppName);
  }
  // reg is declared before scope, so it is built before the backend scope that takes it and
  // destroyed after it.
  qz::MemoryRegistry reg;
  qz::ScopedRegistryBackend scope{reg};
  FakeForm form;
};

// With neither WindowState nor WindowSize stored, the form is centred by a single move of position
// only: two numbers, no size.
TEST_F(Placement, FirstStartCentresTheForm) {
  qz::forms::RestoreFormPlacement(form, "General\\Main");
  EXPECT_EQ(form.moves, (std::vector<std::string>{"4680,3760"}));
}

TEST_F(Placement, CenterFormLeavesAMaximisedFormAlone) {
  form.state = 2;
  qz::forms::CenterForm(form);
  EXPECT_TRUE(form.moves.empty());
}

// WindowSize is four five-digit fields: left, top, width, height. Here they are 01200, 00345,
// 09180 and 08100, and restoring them gives one move with all four values.
TEST_F(Placement, SaveAndRestoreRoundTrip) {
  form.l = 1200;
  form.t = 345;
  form.w = 9180;
  form.h = 8100;
  qz::forms::SaveFormPlacement(form, "General\\Main");
  EXPECT_EQ(Stored("WindowState"), "0");
  EXPECT_EQ(Stored("WindowSize"), "01200003450918008100");
  FakeForm other;
  qz::forms::RestoreFormPlacement(other, "General\\Main");
  EXPECT_EQ(other.moves, (std::vector<std::string>{"1200,345,9180,8100"}));
}

// Each case shows one way the stored text departs from the raw values. A negative left or top is
// stored as 00000. A minimised form writes state "0" and leaves WindowSize untouched. A left of
// 100000 is capped at 99999 to fit five digits.
TEST_F(Placement, SaveCases) {
  struct Case {
    int16_t state;
    float l, t, w, h;
    const char* wantState;
    const char* wantSize;
  } cases[] = {
      {0, -300, -15, 6000, 4000, "0", "00000000000600004000"},
      {2, 0, 0, 15360, 11520, "2", "00000000001536011520"},
      {1, 50, 50, 100, 100, "0", "prev"},  // minimised keeps the stored size
      {0, 100000, 5, 5, 5, "0", "99999000050000500005"},
  };
  for (const auto& c : cases) {
    // Writing "prev" before every case makes a case that writes no size show up as "prev" rather
    // than as the previous case's value.
    Store("WindowSize", "prev");
    FakeForm f;
    f.state = c.state;
    f.l = c.l;
    f.t = c.t;
    f.w = c.w;
    f.h = c.h;
    qz::forms::SaveFormPlacement(f, "General\\Main");
    EXPECT_EQ(Stored("WindowState"), c.wantState);
    EXPECT_EQ(Stored("WindowSize"), c.wantSize);
  }
}

TEST_F(Placement, RestoreCases) {
  struct Case {
    const char* state;  // nullptr: not stored
    const char* size;
    int16_t border;
    int16_t wantState;
    std::vector<std::string> wantMoves;
  } cases[] = {
      {"2", "01200003450918008100", 2, 2, {}},              // maximised keeps its maximised size
      {"0", "", 2, 0, {}},                                  // no size: design position
      {"0", "   ", 2, 0, {}},
      {"0", nullptr, 2, 0, {}},
      {"0", "01200003450918008100", 3, 0, {"1200,345"}},   // fixed border: position only
      {"0", " 0120000345", 2, 0, {"1200,345,0,0"}},         // missing parts read 0
      {"1", "01200003450918008100", 2, 1, {}},
      // A stored state the form does not take, or one beyond the Integer
      // range (a failed conversion), changes no state and moves nothing.
      {"7", "01200003450918008100", 2, 0, {}},
      {"65538", "01200003450918008100", 2, 0, {}},
      {"-65535", "01200003450918008100", 2, 0, {}},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty store, so a value left by an earlier case cannot stand in for
    // a missing one.
    reg.Clear();
    if (c.state) Store("WindowState", c.state);
    if (c.size) Store("WindowSize", c.size);
    FakeForm f;
    f.BorderStyle = c.border;
    qz::forms::RestoreFormPlacement(f, "General\\Main");
    EXPECT_EQ(f.state, c.wantState) << (c.size ? c.size : "-");
    EXPECT_EQ(f.moves, c.wantMoves) << (c.size ? c.size : "-");
  }
}

}  // namespace
