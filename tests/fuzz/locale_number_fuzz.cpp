// The locale number reader (the typed registry readers' "is numeric" test)
// on any text, in the usual number formats and in one whose separators are
// the text's first two characters (a user may set any).
// Checks: a number read is never NaN (infinite only when it overflows a
// double); surrounding blanks change nothing; the locale's own text of a
// number reads back as that number; with "." as decimal point and no group
// separator in the text, a plain number reads as the leading-number reader
// reads it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/locale_number.h"
#include "base/vb.h"
#include "fuzz_support.h"

namespace {

bool Near(double a, double b, double relative) { return a == b || std::fabs(a - b) <= relative * std::fabs(b); }

bool PlainDecimal(const std::string& text) {
  int points = 0, digits = 0;
  for (char c : text) {
    if (c == '.') ++points;
    else if (c >= '0' && c <= '9') ++digits;
    else return false;
  }
  return points <= 1 && digits > 0;
}

void Check(const std::string& text, const qz::NumberFormat& format, bool usual) {
  double v = 0;
  if (!qz::ParseLocaleNumber(text, format, v)) return;
  FUZZ_CHECK(!std::isnan(v));
  if (!usual) return;
  double padded = 0;
  FUZZ_CHECK(qz::ParseLocaleNumber(" \t" + text + "\t ", format, padded));
  FUZZ_CHECK(padded == v);
  if (std::isfinite(v)) {
    double back = 0;
    FUZZ_CHECK(qz::ParseLocaleNumber(qz::LocaleNumberText(v, format), format, back));
    FUZZ_CHECK(Near(back, v, 1e-14));
  }
  // (Val fails on a number too large for a double, where this reader
  // gives an infinity.)
  if (format.decimal == '.' && PlainDecimal(text) && std::isfinite(v)) FUZZ_CHECK(v == qz::vb::Val(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = qz::fuzz::Text(data, size);
  for (const qz::NumberFormat& usual : {qz::NumberFormat{'.', ','}, qz::NumberFormat{',', '.'},
                                        qz::NumberFormat{',', '\xA0'}, qz::NumberFormat{'.', '\''}}) {
    Check(text, usual, true);
  }
  if (size >= 2) Check(text.substr(2), qz::NumberFormat{text[0], text[1]}, false);
  return 0;
}
