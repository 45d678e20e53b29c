// Number semantics of the program, in one place: the conversions, rounding
// and remainder rules and the leading-number reader that all of the
// program's code uses.
//
// A conversion that cannot be made (NaN, infinity, out of range) is a failed
// conversion: the checked forms return false and leave the target untouched,
// so a caller "continues with the next statement" and keeps the old value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz::vb {

// Boolean values as stored and compared: True is -1.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
constexpr int16_t FromBool(bool b) { return b ? kTrue : kFalse; }

// Rounds to the nearest integer, halves to the even neighbour (as a double;
// NaN and infinities pass through).
double RoundHalfEven(double v);

// CLng / CInt: halves to even; false (target untouched) when v is NaN or the
// rounded value does not fit 32 / 16 bits.
bool CLng(double v, int32_t& out);
bool CInt(double v, int16_t& out);

// CLng / CInt with a value to use when the conversion fails.
int32_t CLngOr(double v, int32_t fallback);
int16_t CIntOr(double v, int16_t fallback);

// Fix: toward zero. Int: toward minus infinity. (Doubles; no conversion.)
double Fix(double v);
double Int(double v);

// a Mod b: both operands rounded half-to-even to Long first; the result has
// the sign of the dividend. False when an operand does not fit a Long or the
// divisor rounds to 0.
bool Mod(double a, double b, int32_t& out);

// Long Mod Long without rounding (divisor 0 fails).
bool ModLong(int32_t a, int32_t b, int32_t& out);

// The leading-number reader: blanks, tabs and line feeds are ignored
// anywhere (a carriage return is not, and ends the number);
// an optional sign, digits, one "." as decimal point (whatever the locale)
// and an exponent (E or D, optional sign, digits); or "&H" hex / "&O" octal
// digits. Reading stops at the first character that cannot continue the
// number; no number gives 0.
double Val(std::string_view text);

// As Val, but false when the number overflows a double (a failed statement).
bool TryVal(std::string_view text, double& out);

// True when Val finds a number at the start of text (digits, or "&H" / "&O"
// with digits), false when it gives 0 for want of one ("", ".", "v1.2").
bool HasLeadingNumber(std::string_view text);

// The standard text of a number with "." as the decimal point: a Single
// with at most 7 significant digits, a Double with at most 15; plain decimal
// for exponents -4 .. digits-1, else mantissa and "E+nn" / "E-nn"; trailing
// zeros dropped.
std::string NumberText(float value);
std::string NumberText(double value);

}  // namespace qz::vb
