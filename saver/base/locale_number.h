// Numbers in the user's locale: the "is numeric" test and conversion of the
// typed registry readers, and the locale's own text form of a number.
#pragma once

#include <string>
#include <string_view>

namespace qz {

// The separators of the user's number format.
struct NumberFormat {
  char decimal = '.';
  char group = ',';
};

// True when text is a number by the locale's rules: surrounding blanks, an
// optional sign, digits with group separators after the first digit of the
// whole part, one decimal separator, an optional exponent (E, sign, digits).
// out gets its value (infinite when it overflows a double).
bool ParseLocaleNumber(std::string_view text, const NumberFormat& format, double& out);

// The standard text of a number (Single: 7 significant digits, Double: 15)
// with the locale's decimal separator.
std::string LocaleNumberText(float value, const NumberFormat& format);
std::string LocaleNumberText(double value, const NumberFormat& format);

}  // namespace qz
