/*
 * Checks and converts numbers typed in the user's format. ParseLocaleNumber walks the text once
 * and builds a plain C-form copy with '.' as the point and the group separators dropped. It then
 * hands that copy to ReadPlain for strtod. LocaleNumberText goes the other way, taking
 * vb::NumberText's '.'-form text and putting the format's decimal character in place of the point.
 */
#include "base/locale_number.h"

#include <clocale>
#include <cstdlib>
#include <limits>

#include "base/vb.h"

namespace qz {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a plain C-form number ("-12.5E3"); the text has been checked.
double ReadPlain(const std::string& plain) {
  // strtod follows the C locale's decimal point; the program never changes
  // it from "C", but make sure the text uses whatever it is.
  std::string s = plain;
  // strtod reads the current C locale's point, so each '.' in the copy is swapped for that point
  // when it differs; a null or empty point string leaves the text as built.
  const char* point = std::localeconv()->decimal_point;
  if (point && point[0] && point[0] != '.') {
    for (char& c : s) {
      if (c == '.') c = point[0];
    }
  }
  // A value too large for a double comes back from strtod as plus or minus HUGE_VAL, which is the
  // infinity the header promises.
  return std::strtod(s.c_str(), nullptr);
}

std::string WithDecimal(std::string text, char decimal) {
  for (char& c : text) {
    if (c == '.') c = decimal;
  }
  return text;
}

}  // namespace

bool ParseLocaleNumber(std::string_view text, const NumberFormat& format, double& out) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  std::string plain;
  // At most one sign is taken, and only '-' is carried into the copy, so '+5' becomes '5'.
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  int digits = 0;
  while (i < n) {
    const char c = text[i];
    if (IsDigit(c)) {
      plain += c;
      ++digits;
    } else if (c == format.group && c != format.decimal && digits > 0) {
      // group separators are skipped
    } else {
      // A group separator before the first digit ends the whole part, so ',5' with group ',' fails
      // below for want of digits; separators after it are not checked for position, so '1,2,3'
      // reads as 123.
      break;
    }
    ++i;
  }
  if (i < n && text[i] == format.decimal) {
    plain += '.';
    ++i;
    while (i < n && IsDigit(text[i])) {
      plain += text[i];
      ++digits;
      ++i;
    }
  }
  // Digits of either part count, so '.5' passes while '.' or '-' alone fails.
  if (digits == 0) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    size_t j = i + 1;
    std::string exponent = "E";
    if (j < n && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    size_t expDigits = 0;
    while (j < n && IsDigit(text[j])) {
      exponent += text[j++];
      ++expDigits;
    }
    // An exponent marker needs at least one digit, so '1E' and '1E+' fail rather than reading as
    // 1.
    if (expDigits == 0) return false;
    plain += exponent;
    i = j;
  }
  while (i < n && IsBlank(text[i])) ++i;
  // Anything but trailing blanks makes the whole text non-numeric ('12abc' fails), and out is
  // written only on success.
  if (i != n) return false;
  out = ReadPlain(plain);
  return true;
}

std::string LocaleNumberText(float value, const NumberFormat& format) {
  // With decimal ',' the value 2.5 gives '2,5'; an exponent's 'E' is left as it is.
  return WithDecimal(vb::NumberText(value), format.decimal);
}

std::string LocaleNumberText(double value, const NumberFormat& format) {
  return WithDecimal(vb::NumberText(value), format.decimal);
}

}  // namespace qz
