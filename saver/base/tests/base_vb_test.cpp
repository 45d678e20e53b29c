/*
 * Pins down the number rules in base/vb: half-to-even rounding in CLng and CInt, and failed
 * conversions leaving their target untouched. It also covers Fix, Int and Mod, and Val's
 * leading-number reading together with TryVal and HasLeadingNumber. Each case table is looped with
 * its input streamed into the failure message, so a failing row names itself.
 */
#include "base/vb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qz::vb;

TEST(VbRounding, CLngHalvesToEven) {
  // Near the limits, 2147483647.4 rounds down to INT32_MAX, and -2147483648.5 rounds to the even
  // -2147483648, which still fits.
  struct Case { double in; int32_t out; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {-3.5, -4},
      {2.4999999, 2}, {2.5000001, 3}, {-2.5000001, -3}, {1e9, 1000000000},
      {2147483647.0, 2147483647}, {2147483647.4, 2147483647}, {-2147483648.0, INT32_MIN},
      {-2147483648.5, INT32_MIN},  // halves to the even neighbour, which fits
  };
  for (auto c : cases) {
    // Starting at 77 makes an untouched target show up as a wrong value rather than a lucky match.
    int32_t v = 77;
    EXPECT_TRUE(CLng(c.in, v)) << c.in;
    EXPECT_EQ(v, c.out) << c.in;
  }
}

TEST(VbRounding, FailedConversionsKeepTheTarget) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 2147483647.5 rounds to the even 2147483648, one past INT32_MAX, so it fails although
  // 2147483647.4 passes.
  for (double in : {nan, inf, -inf, 2147483647.5, 2147483648.0, -2147483649.0, 1e300}) {
    int32_t v = 77;
    EXPECT_FALSE(CLng(in, v)) << in;
    EXPECT_EQ(v, 77);
    EXPECT_EQ(CLngOr(in, -5), -5);
  }
  // -32768.5 - 1 is -32769.5, which rounds to -32770 and overflows, while -32768.5 itself rounds
  // to the even -32768 and fits.
  for (double in : {nan, 32767.5, 32768.0, -32769.0, -32768.5 - 1}) {
    int16_t v = 9;
    EXPECT_FALSE(CInt(in, v)) << in;
    EXPECT_EQ(v, 9);
  }
  int16_t v = 0;
  EXPECT_TRUE(CInt(-32768.5, v));  // rounds to -32768 (even)
  EXPECT_EQ(v, -32768);
  EXPECT_TRUE(CInt(32766.5, v));
  EXPECT_EQ(v, 32766);
}

TEST(VbRounding, FixIntMod) {
  EXPECT_EQ(Fix(-2.7), -2.0);
  EXPECT_EQ(Fix(2.7), 2.0);
  EXPECT_EQ(Int(-2.7), -3.0);
  EXPECT_EQ(Int(2.7), 2.0);
  // Mod rounds both operands half-to-even and then takes the C remainder, so the result keeps the
  // dividend's sign: -7 mod 3 is -1.
  struct Case { double a, b; int32_t r; } cases[] = {
      {7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {-7, -3, -1},
      {7.5, 3, 2},   // 7.5 rounds to 8
      {6.5, 3, 0},   // 6.5 rounds to 6
      {10, 2.5, 0},  // 2.5 rounds to 2
      {-2147483648.0, -1, 0},
  };
  // The INT32_MIN by -1 row goes through ModLong's -1 branch, which gives 0 without dividing.
  for (auto c : cases) {
    int32_t r = 99;
    EXPECT_TRUE(Mod(c.a, c.b, r)) << c.a << " mod " << c.b;
    EXPECT_EQ(r, c.r) << c.a << " mod " << c.b;
  }
  int32_t r = 99;
  // 0.4 rounds to 0, so Mod fails on the divisor; 1e12 fails on the dividend, which does not fit a
  // Long.
  EXPECT_FALSE(Mod(5, 0.4, r));  // divisor rounds to 0
  EXPECT_FALSE(Mod(1e12, 3, r));
  EXPECT_EQ(r, 99);
}

// '&HFFFF' is -1 because four hex digits are read as a signed 16-bit value, while '&H10000' has
// five and reads as a Long. A 'D' exponent works like 'E', '3,25' stops at the comma, and '1e-400'
// underflows to 0.
TEST(VbVal, LeadingNumberTable) {
  struct Case { const char* in; double out; } cases[] = {
      {"", 0}, {"abc", 0}, {"12", 12}, {"  12  ", 12}, {"1 2 3", 123}, {"\t-4\n5", -45},
      {"3.25", 3.25}, {"3,25", 3}, {".5", 0.5}, {"-.5", -0.5}, {"1.2.3", 1.2}, {"12abc", 12},
      {"+7", 7}, {"+-7", 0}, {"--7", 0}, {"1e3", 1000}, {"1E-2", 0.01}, {"2D2", 200}, {"1e", 1},
      {"1e+", 1}, {"5 e 2", 500}, {"&H10", 16}, {"&hff", 255}, {"&HFFFF", -1}, {"&H10000", 65536},
      {"&HFFFFFFFF", -1}, {"&O17", 15}, {"&o777", 511}, {"&Hxyz", 0}, {"&", 0}, {"-", 0}, {".", 0},
      {"1e-400", 0}, {"0.1", 0.1}, {"100,", 100}, {" 71 ,", 71},
      // Only blanks, tabs and line feeds are skipped: a carriage return ends
      // the number; skipping holds between "&" and its radix letter too.
      {"1\r2", 1}, {"\r5", 0}, {"12\r\n", 12}, {"4\n\n2", 42}, {"& H1F", 31}, {"&\tO17", 15},
      {"&\rH1F", 0}, {"5.e2", 500}, {"-5.", -5},
  };
  for (auto c : cases) EXPECT_EQ(Val(c.in), c.out) << '"' << c.in << '"';
}

// Val gives 0 for "0" and for no number alike; HasLeadingNumber tells them
// apart.
TEST(VbVal, WhetherThereIsANumber) {
  // '1e400' counts as a number even though TryVal fails on it, since found is set before the
  // overflow is met.
  for (const char* in : {"0", " -0.0", ".5", "-.5", "1e", "5abc", "&H0", "& hF", "&O7", "1e400", "1\r2"}) {
    EXPECT_TRUE(HasLeadingNumber(in)) << '"' << in << '"';
  }
  for (const char* in : {"", " ", ".", "-", "-.", "+-7", "abc", "v1.2", "&", "&Hxyz", "&O9", "\r5", "e5"}) {
    EXPECT_FALSE(HasLeadingNumber(in)) << '"' << in << '"';
  }
}

TEST(VbVal, OverflowIsAFailedConversion) {
  double v = 3;
  // On overflow TryVal returns false and leaves v at its earlier 3.
  EXPECT_FALSE(TryVal("1e400", v));
  EXPECT_EQ(v, 3);
  EXPECT_TRUE(TryVal("1e300", v));
  EXPECT_EQ(v, 1e300);
}

TEST(VbBoolean, TrueIsMinusOne) {
  EXPECT_EQ(kTrue, -1);
  EXPECT_EQ(FromBool(true), -1);
  EXPECT_EQ(FromBool(false), 0);
}
