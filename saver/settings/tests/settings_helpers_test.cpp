// Numeric, list and file helpers.
#include "settings/helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "settings/cycle_ranges.h"

namespace qz {
namespace {

// Equal arguments give that value back, and the extreme int32 and int16 pairs check that comparing
// the bounds of each range gives the right answer.
TEST(MinMax, PicksLargerOrSmaller) {
  EXPECT_EQ(MaxLong(3, 3), 3);
  EXPECT_EQ(MinLong(3, 3), 3);
  EXPECT_EQ(MaxLong(-7, 2), 2);
  EXPECT_EQ(MinLong(-7, 2), -7);
  EXPECT_EQ(MaxLong(INT32_MIN, INT32_MAX), INT32_MAX);
  EXPECT_EQ(MinLong(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(MaxInteger(int16_t{-32768}, int16_t{32767}), 32767);
  EXPECT_EQ(MinInteger(int16_t{-32768}, int16_t{32767}), -32768);
  EXPECT_EQ(MaxInteger(int16_t{5}, int16_t{5}), 5);
  EXPECT_EQ(MaxSingle(-0.5f, 2.0f), 2.0f);
  EXPECT_EQ(MaxSingle(2.0f, -0.5f), 2.0f);
  // a > b fails for NaN on either side: the second argument is taken.
  EXPECT_EQ(MaxSingle(std::nanf(""), 1.5f), 1.5f);
  // With NaN as the second argument the comparison fails too, so the NaN itself comes back.
  EXPECT_TRUE(std::isnan(MaxSingle(1.5f, std::nanf(""))));
}

// The low bound is tested before the high one, so when the bounds cross (lo 10, hi 5) any value
// below 10 gives 10 and every other value gives 5: 7 gives 10, while 10 and 12 give 5.
TEST(ClampLong, TableIncludingCrossedBounds) {
  struct Case { int32_t v, lo, hi, want; };
  const Case cases[] = {
      {150, 0, 100, 100}, {-5, 0, 100, 0},   {50, 0, 100, 50},  {0, 0, 100, 0},
      {100, 0, 100, 100}, {7, 10, 5, 10},    {12, 10, 5, 5},    {10, 10, 5, 5},
      {3, 10, 5, 10},     {6, 10, 5, 10},     {INT32_MIN, 1, 99999, 1},
      {INT32_MAX, 1, 99999, 99999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampLong(c.v, c.lo, c.hi), c.want) << c.v << " in " << c.lo << ".." << c.hi;
  }
}

// The same order holds for Singles, and infinities are limited like any other number.
TEST(ClampSingle, TableIncludingCrossedBoundsAndNaN) {
  struct Case { float v, lo, hi, want; };
  const Case cases[] = {
      {150.5f, 0, 100, 100}, {-0.25f, 0, 100, 0}, {2.5f, 0, 100, 2.5f},
      {7, 10, 5, 10},        {12, 10, 5, 5},      {10, 10, 5, 5},
      {std::numeric_limits<float>::infinity(), 0, 360, 360},
      {-std::numeric_limits<float>::infinity(), 0, 360, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampSingle(c.v, c.lo, c.hi), c.want) << c.v << " in " << c.lo << ".." << c.hi;
  }
  // NaN is below nothing and above nothing, yet the expected result is the low bound, even with
  // crossed bounds (10 rather than 5).
  EXPECT_EQ(ClampSingle(std::nanf(""), 1.0f, 9999.0f), 1.0f);
  EXPECT_EQ(ClampSingle(std::nanf(""), 10.0f, 5.0f), 10.0f);
}

// Fields are counted from zero between commas and lose blanks at both ends. Any index past the
// last field, or any negative index, gives "", as does an empty field such as the one after a
// trailing comma.
TEST(GetListField, PiecesAndEdges) {
  struct Case { const char* line; int32_t index; const char* want; };
  const Case cases[] = {
      {"1, 2 ,3", 0, "1"},   {"1, 2 ,3", 1, "2"},   {"1, 2 ,3", 2, "3"},
      {"1, 2 ,3", 3, ""},    {"1, 2 ,3", 4, ""},    {"1, 2 ,3", 9, ""},
      {"1, 2 ,3", -1, ""},   {"1, 2 ,3", INT32_MIN, ""}, {"1, 2 ,3", INT32_MAX, ""},
      {"", 0, ""},           {"", 1, ""},           {"", -1, ""},
      {"5,", 0, "5"},        {"5,", 1, ""},         {"5,", 2, ""},
      {",,7", 2, "7"},       {",,7", 1, ""},        {"  -30  ,x", 0, "-30"},
      {"   ", 0, ""},         {"a b , c", 0, "a b"}, {" 1.5 ,2", 0, "1.5"},
      // Only blanks are removed, not tabs.
      {"\t4 ,", 0, "\t4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetListField(c.line, c.index), c.want) << '"' << c.line << "\" #" << c.index;
  }
}

// Twelve slots of the PropCycle arrays. SetUp fills them with -1 so that a slot the reader never
// writes stays visible.
class CycleRangesTest : public ::testing::Test {
 protected:
  void SetUp() override { Fill(-1.0f, -1); }
  static void Fill(float v, int32_t fra) {
    for (int s = 0; s < 12; ++s) {
      PropCycleMin[s] = v;
      PropCycleMax[s] = v;
      PropCycleFra[s] = fra;
    }
  }
  // With lead 0 slot 0 is "1 , 2,1000,". The blanks around the first comma check that fields are
  // trimmed.
  static std::string Line(int lead) {
    // `lead` empty fields, then slot s = (s*10+1, s*10+2, 1000+s).
    std::string line(static_cast<size_t>(lead), ',');
    for (int s = 0; s < 12; ++s) {
      line += std::to_string(s * 10 + 1) + " , " + std::to_string(s * 10 + 2) + "," + std::to_string(1000 + s) + ",";
    }
    return line;
  }
};

// Slot s takes fields lead+3s, lead+3s+1 and lead+3s+2. With lead 71 the first 71 fields are empty
// and are skipped.
TEST_F(CycleRangesTest, ReadsThreeFieldsPerSlotFromFirstField) {
  for (int lead : {0, 5, 71}) {
    Fill(-1.0f, -1);
    LoadCycleRangesFromList(Line(lead), lead);
    for (int s = 0; s < 12; ++s) {
      EXPECT_EQ(PropCycleMin[s], s * 10 + 1) << lead << " slot " << s;
      EXPECT_EQ(PropCycleMax[s], s * 10 + 2) << lead << " slot " << s;
      EXPECT_EQ(PropCycleFra[s], 1000 + s) << lead << " slot " << s;
    }
  }
}

// "1,2,3,4,5,6,7" fills slot 0 with 1,2,3 and slot 1 with 4,5,6. Slot 2 gets only 7, and every
// later field reads as 0 over the -1 fill.
TEST_F(CycleRangesTest, MissingFieldsGiveZero) {
  // Slots 0 and 1 complete, slot 2 only its low value; the rest missing.
  LoadCycleRangesFromList("1,2,3,4,5,6,7", 0);
  EXPECT_EQ(PropCycleMin[1], 4);
  EXPECT_EQ(PropCycleFra[1], 6);
  EXPECT_EQ(PropCycleMin[2], 7);
  EXPECT_EQ(PropCycleMax[2], 0);
  EXPECT_EQ(PropCycleFra[2], 0);
  for (int s = 3; s < 12; ++s) {
    EXPECT_EQ(PropCycleMin[s], 0);
    EXPECT_EQ(PropCycleMax[s], 0);
    EXPECT_EQ(PropCycleFra[s], 0);
  }
  // The refill shows that the zeros from an empty line come from this read and are not left over
  // from the one before.
  Fill(-1.0f, -1);
  LoadCycleRangesFromList("", 0);
  EXPECT_EQ(PropCycleMin[0], 0);
  EXPECT_EQ(PropCycleFra[11], 0);
}

TEST_F(CycleRangesTest, NumberReadingRoundingAndNoClamp) {
  // The slots read ("1.5","abc","2.5"), (" 12x ","-20000","3.5"), (" 1 000","1e3","-2.5") and ("
  // ","&H10","99999999"). The third field rounds halves to even (2.5 to 2, 3.5 to 4, -2.5 to -2),
  // "&H10" reads as 16, and -20000 and 99999999 are kept as they are.
  LoadCycleRangesFromList("1.5,abc,2.5, 12x ,-20000,3.5, 1 000,1e3,-2.5, ,&H10,99999999,", 0);
  EXPECT_EQ(PropCycleMin[0], 1.5f);
  EXPECT_EQ(PropCycleMax[0], 0.0f);  // not a number
  EXPECT_EQ(PropCycleFra[0], 2);     // halves to even
  EXPECT_EQ(PropCycleMin[1], 12.0f); // leading number
  EXPECT_EQ(PropCycleMax[1], -20000.0f);
  EXPECT_EQ(PropCycleFra[1], 4);
  EXPECT_EQ(PropCycleMin[2], 1000.0f);  // blanks inside are ignored
  EXPECT_EQ(PropCycleMax[2], 1000.0f);
  EXPECT_EQ(PropCycleFra[2], -2);
  EXPECT_EQ(PropCycleMin[3], 0.0f);
  EXPECT_EQ(PropCycleMax[3], 16.0f);
  EXPECT_EQ(PropCycleFra[3], 99999999);
}

// A field beyond the Single or Long range is not stored at all, so the slot keeps its earlier -1
// instead of taking 0.
TEST_F(CycleRangesTest, UnconvertibleValueLeavesSlotUnchanged) {
  LoadCycleRangesFromList("1E+39,2,1E+10,-1E+300,5,6", 0);
  EXPECT_EQ(PropCycleMin[0], -1.0f);  // beyond a Single
  EXPECT_EQ(PropCycleMax[0], 2.0f);
  EXPECT_EQ(PropCycleFra[0], -1);     // beyond a Long
  EXPECT_EQ(PropCycleMin[1], -1.0f);
  EXPECT_EQ(PropCycleMax[1], 5.0f);
  EXPECT_EQ(PropCycleFra[1], 6);
}

TEST(FileExists, ExistingMissingAndBadPaths) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string name = (dir / "qz_file_exists_probe.tmp").string();
  // Removing first means a probe file left by an earlier run cannot make the first check fail.
  std::remove(name.c_str());
  EXPECT_FALSE(FileExists(name));
  FILE* f = std::fopen(name.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);  // an empty file exists too (length 0)
  EXPECT_TRUE(FileExists(name));
  std::remove(name.c_str());
  EXPECT_FALSE(FileExists(name));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists((dir / "no such folder" / "x.lig").string()));
}

// Singles keep 7 significant digits. From 1E+07 up, and below 0.0001, they switch to "E" form with
// a signed exponent of at least two digits. Negative zero prints as "0".
TEST(NumberToDotText, Singles) {
  struct Case { float v; const char* want; };
  const Case cases[] = {
      {0.5f, "0.5"},          {2.5f, "2.5"},           {30000.0f, "30000"},
      {-0.5f, "-0.5"},        {0.0f, "0"},             {-0.0f, "0"},
      {0.1f, "0.1"},          {1.0f / 3.0f, "0.3333333"}, {2.0f / 3.0f, "0.6666667"},
      {3.14159265f, "3.141593"}, {1234567.0f, "1234567"}, {9999999.0f, "9999999"},
      {12345678.0f, "1.234568E+07"}, {10000000.0f, "1E+07"}, {1e20f, "1E+20"},
      {0.0001f, "0.0001"},    {0.00012f, "0.00012"},   {1e-5f, "1E-05"},
      {1.5e-5f, "1.5E-05"},   {-2.5e-7f, "-2.5E-07"},  {1e38f, "1E+38"},
      {2.8444445f, "2.844445"}, {9999.0f, "9999"},     {-75.0f, "-75"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberToDotText(c.v), c.want) << c.want;
  }
}

// Doubles keep 15 significant digits and switch to "E" form from 1E+15, so 999999999999999 still
// prints in full.
TEST(NumberToDotText, Doubles) {
  struct Case { double v; const char* want; };
  const Case cases[] = {
      {0.5, "0.5"},      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333333333333"},
      {3.14159265358979, "3.14159265358979"},
      {123456789.123, "123456789.123"},
      {1e14, "100000000000000"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {1e-5, "1E-05"},   {0.0001, "0.0001"}, {-1e100, "-1E+100"}, {-0.0, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberToDotText(c.v), c.want) << c.want;
  }
}

// Whole numbers print in decimal. Text comes back with each comma turned into a point and nothing
// else changed.
TEST(NumberToDotText, WholeNumbersAndText) {
  EXPECT_EQ(NumberToDotText(int32_t{-5}), "-5");
  EXPECT_EQ(NumberToDotText(int32_t{99999}), "99999");
  EXPECT_EQ(NumberToDotText(INT32_MIN), "-2147483648");
  EXPECT_EQ(NumberToDotText(int16_t{-32768}), "-32768");
  EXPECT_EQ(NumberToDotText("2,5"), "2.5");
  EXPECT_EQ(NumberToDotText(std::string("a,b,,c")), "a.b..c");
  EXPECT_EQ(NumberToDotText(""), "");
  EXPECT_EQ(NumberToDotText("1.5"), "1.5");
}

}  // namespace
}  // namespace qz
