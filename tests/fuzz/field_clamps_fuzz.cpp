// The settings dialog's field rules on any typed text, for the range of
// every numeric field (the effect and hue fields of the dialog's tables,
// the cycle ranges, the filter and desktop-blend fields).
// Checks: a clamp writes back decimal text whose number lies within the
// field's range, and clamping that text again leaves it as it is; an arrow
// step stays within the bound on its side; the spin-bar set-up leaves the
// box within range; a refused key becomes 0 and an accepted one is kept.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/vb.h"
#include "dialogs/field_helpers.h"
#include "dialogs/props_fields.h"
#include "forms/app.h"
#include "fuzz_support.h"
#include "settings/cycle_ranges.h"
#include "settings/factory_tables.h"

namespace {

using namespace qz::dialogs;

struct Range {
  float lo, hi;
  int16_t arrow;
};

const std::vector<Range>& Ranges() {
  static const std::vector<Range> ranges = [] {
    std::vector<Range> r;
    for (const StarField& f : StarFields()) r.push_back({float(f.Low()), float(f.High()), f.arrow});
    for (const HueField& f : HueFields()) r.push_back({float(f.Low()), float(f.High()), f.arrow});
    for (int s = 0; s < qz::kCycleSlotCount; ++s) {
      r.push_back({qz::GetCyclePropRange(s, qz::kCycleColMin), qz::GetCyclePropRange(s, qz::kCycleColMax), 1});
    }
    for (float hi : {255.0f, 99.0f, 999.0f}) r.push_back({0, hi, 1});
    r.push_back({1, 99999, 10});
    return r;
  }();
  return ranges;
}

struct FakeBox {
  std::string text;
  std::string Text() const { return text; }
  std::string SelText() const { return ""; }
  bool SetText(const std::string& t) {
    text = t;
    return true;
  }
  bool SetMaxLength(int32_t) { return true; }
};

struct FakeSpin {
  bool SetMin(int32_t) { return true; }
  bool SetMax(int32_t) { return true; }
  bool SetSmallChange(int32_t) { return true; }
};

// The whole text as a Long, false when it is not plain decimal.
bool WholeLong(const std::string& text, int32_t& out) {
  if (text.empty() || text.size() > 11) return false;
  std::size_t used = 0;
  const long long v = std::stoll(text, &used);
  if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

void CheckInteger(const std::string& text, int32_t kind, const Range& r) {
  std::string out;
  FUZZ_CHECK(ClampFieldText(text, kind, r.lo, r.hi, out));
  int32_t v = 0;
  FUZZ_CHECK(WholeLong(out, v));
  FUZZ_CHECK(v >= r.lo && v <= r.hi);
  std::string again;
  FUZZ_CHECK(ClampFieldText(out, kind, r.lo, r.hi, again) && again == out);
}

void CheckDecimal(const std::string& text, const Range& r) {
  std::string out;
  FUZZ_CHECK(ClampFieldText(text, kClampDecimal, r.lo, r.hi, out));
  const double v = qz::vb::Val(out);
  FUZZ_CHECK(std::isfinite(v));
  // The text holds 7 significant digits of the Single.
  const double slack = 1e-6 * std::fmax(std::fabs(r.lo), std::fabs(r.hi));
  FUZZ_CHECK(v >= r.lo - slack && v <= r.hi + slack);
  std::string again;
  FUZZ_CHECK(ClampFieldText(out, kClampDecimal, r.lo, r.hi, again) && again == out);
}

void CheckSteps(const std::string& text, const Range& r) {
  const int32_t lo = static_cast<int32_t>(r.lo), hi = static_cast<int32_t>(r.hi);
  int32_t v = 0;
  FUZZ_CHECK(WholeLong(StepFieldText(text, r.arrow, lo, hi, true), v) && v <= hi);
  FUZZ_CHECK(WholeLong(StepFieldText(text, r.arrow, lo, hi, false), v) && v >= lo);
}

void CheckSpinner(const std::string& text, const Range& r) {
  if (r.hi > 32767 || r.lo < -32768) return;  // spin bars hold 16-bit values
  FakeBox box{text};
  FakeSpin spin;
  SetupSpinner(box, spin, static_cast<int16_t>(r.lo), static_cast<int16_t>(r.hi), 5, 0);
  int32_t v = 0;
  FUZZ_CHECK(WholeLong(box.text, v) && v >= r.lo && v <= r.hi);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qz::forms::SetBeepHandler([] {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = qz::fuzz::Text(data, size);
  for (const Range& r : Ranges()) {
    CheckInteger(text, kClampInteger, r);
    CheckInteger(text, kClampInteger2, r);
    CheckDecimal(text, r);
    CheckSteps(text, r);
    CheckSpinner(text, r);
  }
  int16_t spin = 0;
  SpinValueFromText(text, spin);
  std::string unknown = "untouched";
  FUZZ_CHECK(!ClampFieldText(text, 3, 0, 1, unknown) && unknown == "untouched");

  // The key filters, with each of the text's first characters as the key.
  for (std::size_t i = 0; i < size && i < 4; ++i) {
    const int16_t key = static_cast<int16_t>(static_cast<unsigned char>(text[i]));
    int16_t digit = key;
    FilterDigitKey(digit);
    FUZZ_CHECK(digit == key || digit == 0);
    int16_t decimal = key;
    FilterDecimalKeyText(text, "", decimal);
    FUZZ_CHECK(decimal == key || decimal == 0);
    if (key == '.' && text.find('.') != std::string::npos) FUZZ_CHECK(decimal == 0);
  }
  return 0;
}
