// The dialogs' field rules: number reading, rounding, clamps, the spin-bar
// set-up, the key filters and the list look-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/field_helpers.h"
#include "forms/app.h"

using namespace qz::forms;

namespace {

// Stands in for a text box: it holds the text and the selected text, logs every maximum length it
// is given and counts writes, so a test can see a write that left the text unchanged.
struct FakeBox {
  FakeBox(std::string t = "", std::string s = "") : text(std::move(t)), sel(std::move(s)) {}
  std::string text;
  std::string sel;
  int32_t maxLength = 0;
  // Keeps each SetMaxLength value in call order, because SetupSpinner sets the length twice (12,
  // then the requested length).
  std::vector<int32_t> maxLengths;
  int changes = 0;
  std::string Text() const { return text; }
  std::string SelText() const { return sel; }
  bool SetText(const std::string& t) {
    text = t;
    ++changes;
    return true;
  }
  bool SetMaxLength(int32_t n) {
    maxLength = n;
    maxLengths.push_back(n);
    return true;
  }
};

// Logs Min and Max calls as strings in call order, so a test can check which bound SetupSpinner
// hands to which setter.
struct FakeSpin {
  std::vector<std::string> calls;
  int32_t min = 0, max = 32767, small = 1;
  bool SetMin(int32_t v) {
    calls.push_back("Min=" + std::to_string(v));
    min = v;
    return true;
  }
  bool SetMax(int32_t v) {
    calls.push_back("Max=" + std::to_string(v));
    max = v;
    return true;
  }
  bool SetSmallChange(int32_t v) {
    small = v;
    return true;
  }
};

struct FakeList {
  std::vector<std::string> items;
  int32_t ListCount() const { return static_cast<int32_t>(items.size()); }
  // at() throws std::out_of_range, so a look-up that reads past the list fails the test instead of
  // reading stray memory.
  std::string List(int32_t i) const { return items.at(static_cast<size_t>(i)); }
};

// Reading stops at the first character that cannot continue a number, and spaces inside it are
// skipped ("4 5" gives 45). D also marks an exponent, &H and &O read hex and octal, and text with
// no number gives 0.
TEST(FieldNumber, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"", 0}, {"abc", 0}, {"12abc", 12}, {"4 5", 45}, {"2.5", 2.5}, {"-7", -7}, {"1e3", 1000},
      {"1D2", 100}, {"&H10", 16}, {"&O17", 15}, {" 3 . 25", 3.25}, {"1.2.3", 1.2},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(FieldNumber(c.text), c.want) << c.text;
}

// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2). A value outside the
// target type returns false and leaves the output as it was.
TEST(RoundingRule, HalvesToEvenAndFailsOutsideTheRange) {
  int32_t l = 99;
  EXPECT_TRUE(RoundToLong(2.5, l));
  EXPECT_EQ(l, 2);
  EXPECT_TRUE(RoundToLong(3.5, l));
  EXPECT_EQ(l, 4);
  EXPECT_TRUE(RoundToLong(-2.5, l));
  EXPECT_EQ(l, -2);
  l = 99;
  EXPECT_FALSE(RoundToLong(3e9, l));
  EXPECT_EQ(l, 99);
  int16_t i = 5;
  EXPECT_FALSE(RoundToInteger(32768, i));
  EXPECT_EQ(i, 5);
  // -32768.4 rounds to -32768, the int16 minimum, so it still fits.
  EXPECT_TRUE(RoundToInteger(-32768.4, i));
  EXPECT_EQ(i, -32768);
}

// Kinds 0 and 2 write whole numbers, half-to-even, without leading zeros ("050" gives "50"). Kind
// 1 keeps decimals to seven significant digits ("1.23456789" gives "1.234568"). Any other kind
// returns false.
TEST(ClampFieldText, EveryKind) {
  struct Case {
    const char* text;
    int32_t kind;
    float lo, hi;
    const char* want;  // nullptr: nothing written
  } cases[] = {
      {"", 0, 10, 999, "10"},
      {"abc", 0, 10, 999, "10"},
      {"5", 0, 10, 999, "10"},
      {"1200", 0, 10, 999, "999"},
      {"12abc", 0, 10, 999, "12"},
      {"4 5", 0, 10, 999, "45"},
      {"2.5", 0, 0, 100, "2"},
      {"3.5", 0, 0, 100, "4"},
      {"050", 0, 0, 100, "50"},
      {"-999", 0, -999, 999, "-999"},
      {"-5000", 0, -999, 999, "-999"},
      // Mended: beyond the 32-bit range the clamp still applies.
      {"1e12", 0, 10, 999, "999"},
      {"-1e12", 0, 10, 999, "10"},
      {"1e400", 0, 10, 999, "999"},
      {"99999999999", 2, 1, 99999, "99999"},
      // lo above hi: every number gives lo.
      {"7", 0, 10, 5, "10"},
      {"12", 0, 10, 5, "10"},
      {"1200", 2, 10, 999, "999"},
      {"2.50", 1, 1, 99999, "2.5"},
      {"0", 1, 1, 99999, "1"},
      {"123456", 1, 1, 99999, "99999"},
      {"30000", 1, 1, 99999, "30000"},
      {"1e40", 1, 1, 99999, "99999"},
      {"0.1", 1, 0, 1, "0.1"},
      {"1.23456789", 1, 0, 10, "1.234568"},
      {"99999.000001", 1, 1, 99999, "99999"},  // reaches the bound only as a Single
      {"-1e40", 1, -5, 5, "-5"},
      // Decimal kind with crossed bounds: above hi gives hi, else below lo gives lo.
      {"7", 1, 10, 5, "5"},
      {"3", 1, 10, 5, "10"},
      {"5", 3, 0, 10, nullptr},
      {"5", -1, 0, 10, nullptr},
  };
  for (const auto& c : cases) {
    // Preset so that a case expecting no write can prove the output string was left alone.
    std::string out = "untouched";
    bool wrote = ClampFieldText(c.text, c.kind, c.lo, c.hi, out);
    if (c.want) {
      EXPECT_TRUE(wrote) << c.text;
      EXPECT_EQ(out, c.want) << c.text << " kind " << c.kind;
    } else {
      EXPECT_FALSE(wrote) << c.text;
      EXPECT_EQ(out, "untouched");
    }
  }
}

TEST(ClampTextBoxValue, WritesBackEvenInRangeAndNotForUnknownKinds) {
  FakeBox box{"50"};
  ClampTextBoxValue(box, kClampInteger, 0, 100);
  EXPECT_EQ(box.text, "50");
  // "50" already lies in 0..100, yet the box was written once; the unknown kind 3 then adds no
  // write.
  EXPECT_EQ(box.changes, 1);
  ClampTextBoxValue(box, 3, 0, 10);
  EXPECT_EQ(box.text, "50");
  EXPECT_EQ(box.changes, 1);
}

// With a step of zero or less, the step comes from hi: up to 100 gives 1, 101..998 gives 5,
// 999..9997 gives 10, and 9998 or more gives 50. A positive step is used as given, and -3 with hi
// 50 falls back to 1.
TEST(SetupSpinner, StepRuleAtItsThresholds) {
  struct Case {
    int16_t hi, small, want;
  } cases[] = {{100, 0, 1},  {101, 0, 5},   {998, 0, 5},   {999, 0, 10}, {9997, 0, 10},
               {9998, 0, 50}, {9999, 0, 50}, {9999, 5, 5}, {100, 5, 5},   {50, -3, 1}};
  for (const auto& c : cases) {
    FakeBox box{"1"};
    FakeSpin spin;
    SetupSpinner(box, spin, 0, c.hi, 4, c.small);
    EXPECT_EQ(spin.small, c.want) << c.hi << " " << c.small;
  }
}

TEST(SetupSpinner, OrderOfStepsInvertedRangeAndMaxLength) {
  FakeBox box{"123456"};
  FakeSpin spin;
  // The maximum length is first widened to 12, the text "123456" is clamped to "999", and then the
  // length is set to 3. The spinner's Min receives hi (999) and its Max receives lo (10).
  SetupSpinner(box, spin, 10, 999, 3, 0);
  EXPECT_EQ(box.text, "999");
  EXPECT_EQ(box.maxLengths, (std::vector<int32_t>{12, 3}));
  EXPECT_EQ(spin.calls, (std::vector<std::string>{"Min=999", "Max=10"}));
  FakeBox neg{"-2000"};
  SetupSpinner(neg, spin, -999, 999, 4, 5);
  EXPECT_EQ(neg.text, "-999");
  // The maximum length ends at maxLength even when the clamped text is longer.
  FakeBox longer{"5"};
  // The clamped text "1000" has four characters, but the maximum length still ends at the
  // requested 2.
  SetupSpinner(longer, spin, 1000, 9999, 2, 0);
  EXPECT_EQ(longer.text, "1000");
  EXPECT_EQ(longer.maxLength, 2);
}

class KeyFilters : public ::testing::Test {
 protected:
  // The lambda captures this, so TearDown clears the handler before the fixture is destroyed.
  void SetUp() override {
    qz::forms::SetBeepHandler([this]() { ++beeps; });
  }
  void TearDown() override { qz::forms::SetBeepHandler(nullptr); }
  int beeps = 0;
};

TEST_F(KeyFilters, DigitKeyAdmitsDigitsAndBackspaceOnly) {
  struct Case {
    int16_t key;
    bool passes;
  } cases[] = {{'0', true}, {'9', true}, {8, true}, {'-', false}, {'.', false}, {'a', false},
               {3, false},  {22, false}, {13, false}, {' ', false}};
  int wantBeeps = 0;
  for (const auto& c : cases) {
    int16_t k = c.key;
    // A rejected key is set to 0 and beeps once. Only '0'..'9' and 8 pass.
    FilterDigitKey(k);
    EXPECT_EQ(k, c.passes ? c.key : 0) << c.key;
    wantBeeps += c.passes ? 0 : 1;
  }
  EXPECT_EQ(beeps, wantBeeps);
}

// A '.' is refused when the text keeps a '.' outside the selection: "2.5" wholly selected admits
// one, "1.5" with "5" selected does not. The four refusals give the four beeps.
TEST_F(KeyFilters, DecimalKeyAdmitsOneDecimalPoint) {
  struct Case {
    const char* text;
    const char* sel;
    int16_t key;
    bool passes;
  } cases[] = {
      {"12.5", "", '.', false}, {"2.5", "2.5", '.', true}, {"125", "", '.', true}, {"125", "", '-', false},
      {"12.5", "", '7', true},  {"12.5", "", 8, true},     {"", "", 'e', false},   {"1.5", "5", '.', false},
  };
  for (const auto& c : cases) {
    int16_t k = c.key;
    FakeBox box{c.text, c.sel};
    FilterDecimalKey(box, k);
    EXPECT_EQ(k, c.passes ? c.key : 0) << c.text << " / " << c.sel << " / " << c.key;
  }
  EXPECT_EQ(beeps, 4);
}

TEST(FindListIndex, ExactCaseSensitiveMatchOrZero) {
  FakeList list{{"Alpha", "Beta", "Beta", "gamma"}};
  // With duplicates, the first match wins ("Beta" gives 1, not 2).
  EXPECT_EQ(FindListIndex(list, "Beta"), 1);
  EXPECT_EQ(FindListIndex(list, "gamma"), 3);
  EXPECT_EQ(FindListIndex(list, "beta"), 0);
  // A miss, or an empty list, gives 0, the same as a match on the first item.
  EXPECT_EQ(FindListIndex(list, "Delta"), 0);
  EXPECT_EQ(FindListIndex(FakeList{}, "x"), 0);
}

// Up adds the step and caps it at hi; down subtracts it and floors it at lo. The bound on the
// other side is not checked, so "999" down by 1 in 0..360 gives "998". "2.5" with step 0 rounds
// half-to-even to "2". "1e12" gives hi in either direction, and "-1e12" up gives lo.
TEST(StepFieldText, ArrowStepsBoundOnlyOnTheStepSide) {
  struct Case {
    const char* text;
    int32_t step, lo, hi;
    bool up;
    const char* want;
  } cases[] = {
      {"995", 10, 10, 999, true, "999"},  {"15", 10, 10, 999, false, "10"}, {"10", 10, 10, 999, false, "10"},
      {"3", 10, 10, 999, true, "13"},     {"999", 1, 0, 360, false, "998"}, {"5", 10, 0, 9999, false, "0"},
      {"100", 1, 0, 100, true, "100"},    {"2.5", 0, 0, 100, true, "2"},
      // Mended: numbers beyond the 32-bit range step to the bound.
      {"1e12", 10, 10, 999, true, "999"}, {"1e12", 10, 10, 999, false, "999"},
      {"-1e12", 10, 10, 999, true, "10"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StepFieldText(c.text, c.step, c.lo, c.hi, c.up), c.want) << c.text << (c.up ? " up" : " down");
}

// Succeeds only for values that fit in 16 bits; each failure leaves v at its last good value, 750.
TEST(SpinValueFromText, SixteenBitsOrFails) {
  int16_t v = 7;
  EXPECT_TRUE(SpinValueFromText("750", v));
  EXPECT_EQ(v, 750);
  EXPECT_FALSE(SpinValueFromText("40000", v));
  EXPECT_FALSE(SpinValueFromText("1e12", v));
  EXPECT_FALSE(SpinValueFromText("1e999", v));  // beyond a double: not read as 0
  EXPECT_FALSE(SpinValueFromText("-1e999", v));
  EXPECT_EQ(v, 750);
}

}  // namespace
