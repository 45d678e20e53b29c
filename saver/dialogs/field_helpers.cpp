// The dialogs' field rules.
#include "dialogs/field_helpers.h"

#include <cmath>
#include <limits>

#include "base/vb.h"
#include "forms/app.h"
#include "settings/helpers.h"

namespace qz::dialogs {

double FieldNumber(std::string_view text) { return vb::Val(text); }

bool RoundToLong(double v, int32_t& out) { return vb::CLng(v, out); }
bool RoundToInteger(double v, int16_t& out) { return vb::CInt(v, out); }

namespace {
// The field's number for a clamp: a number too large for a double counts as
// beyond every bound on its side.
double ClampInput(std::string_view text) {
  double v = 0;
  if (vb::TryVal(text, v)) return v;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '-') return -std::numeric_limits<double>::infinity();
    break;
  }
  return std::numeric_limits<double>::infinity();
}

// Clamps in double first, so the conversion that follows always succeeds.
double ClampDouble(double v, double lo, double hi) {
  if (std::isnan(v)) return lo;
  // The upper bound first: when lo exceeds hi every number gives lo.
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}
}  // namespace

bool ClampFieldInteger(std::string_view text, float lo, float hi, int32_t& out) {
  int32_t loL = 0, hiL = 0;
  if (!RoundToLong(lo, loL) || !RoundToLong(hi, hiL)) return false;  // bounds that cannot be rounded
  return RoundToLong(ClampDouble(ClampInput(text), loL, hiL), out);
}

bool ClampFieldText(std::string_view text, int32_t kind, float lo, float hi, std::string& out) {
  if (kind == kClampInteger || kind == kClampInteger2) {
    int32_t r = 0;
    if (!ClampFieldInteger(text, lo, hi, r)) return false;
    out = std::to_string(r);
    return true;
  }
  const double x = ClampInput(text);
  if (kind == kClampDecimal) {
    // The number as a Single first (beyond the Single range it lies beyond
    // either bound: an infinity), then hi when above hi, else lo when not
    // at least lo.
    const double maxF = std::numeric_limits<float>::max();
    float f = x > maxF ? std::numeric_limits<float>::infinity()
              : x < -maxF ? -std::numeric_limits<float>::infinity()
                          : static_cast<float>(x);
    float v = f > hi ? hi : !(f >= lo) ? lo : f;
    out = NumberToDotText(v);
    return true;
  }
  return false;
}

int16_t SpinSmallChange(int16_t hi, int16_t smallChange) {
  if (smallChange >= 1) return smallChange;
  if (hi <= 100) return 1;
  if (hi <= 998) return 5;
  if (hi <= 9997) return 10;
  return 50;
}

std::string StepFieldText(std::string_view text, int32_t step, int32_t lo, int32_t hi, bool up) {
  double x = ClampInput(text);
  double v = up ? x + step : x - step;
  if (std::isnan(v)) v = up ? hi : lo;
  if (up) {
    if (v > hi) v = hi;
    if (v < std::numeric_limits<int32_t>::min()) v = lo;
  } else {
    if (v < lo) v = lo;
    if (v > std::numeric_limits<int32_t>::max()) v = hi;
  }
  int32_t r = up ? hi : lo;
  RoundToLong(v, r);
  return std::to_string(r);
}

// A number too large for a double does not read as 0 here: it lies beyond
// the 16-bit range, so the spin bar keeps its position.
bool SpinValueFromText(std::string_view text, int16_t& out) { return RoundToInteger(ClampInput(text), out); }

namespace {
bool IsDigitOrBack(int16_t k) { return (k >= '0' && k <= '9') || k == 8; }
void Refuse(int16_t& k) {
  k = 0;
  forms::Beep();
}
}  // namespace

void FilterDigitKey(int16_t& keyAscii) {
  if (!IsDigitOrBack(keyAscii)) Refuse(keyAscii);
}

void FilterDecimalKeyText(std::string_view text, std::string_view selText, int16_t& keyAscii) {
  if (!IsDigitOrBack(keyAscii) && keyAscii != '.') {
    Refuse(keyAscii);
    return;
  }
  size_t dots = 0;
  for (char c : text) dots += c == '.';
  if (selText.find('.') != std::string_view::npos) dots = 0;
  if (keyAscii == '.' && dots >= 1) Refuse(keyAscii);
}

}  // namespace qz::dialogs
