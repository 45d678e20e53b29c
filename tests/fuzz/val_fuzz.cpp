// The leading-number reader on any text.
// Checks: the number is finite (a number too large for a double is a
// failed conversion, and Val gives 0 then); Val, TryVal and
// HasLeadingNumber agree; blanks are ignored anywhere (one inserted in the
// middle changes nothing) and a carriage return ends the number (anything
// after one changes nothing); the number's own standard text reads back as
// the number (15 digits for a Double, 7 for a Single).
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/vb.h"
#include "fuzz_support.h"

namespace {

bool Near(double a, double b, double relative) { return a == b || std::fabs(a - b) <= relative * std::fabs(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace vb = qz::vb;
  const std::string text = qz::fuzz::Text(data, size);

  const double v = vb::Val(text);
  FUZZ_CHECK(std::isfinite(v));
  double tried = 12345;
  if (vb::TryVal(text, tried)) {
    FUZZ_CHECK(tried == v);
  } else {
    FUZZ_CHECK(v == 0);
  }
  if (!vb::HasLeadingNumber(text)) FUZZ_CHECK(v == 0);

  // Blanks anywhere are no part of the number.
  std::string blank = text;
  blank.insert(text.size() / 2, 1, ' ');
  FUZZ_CHECK(vb::Val(blank) == v);
  // A carriage return ends it: nothing after one counts.
  FUZZ_CHECK(vb::Val(text + "\r" + text) == v);

  // The standard texts read back.
  FUZZ_CHECK(Near(vb::Val(vb::NumberText(v)), v, 1e-14));
  if (std::fabs(v) <= FLT_MAX) {
    const float f = static_cast<float>(v);
    if (std::isfinite(f)) FUZZ_CHECK(Near(vb::Val(vb::NumberText(f)), f, 1e-6));
  }
  return 0;
}
