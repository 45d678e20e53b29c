// The shared helpers of the dialogs' numeric fields: the field-number rule,
// the integer rounding rule, the clamp of a field's text, the spin-bar
// set-up, the key filters and the list look-up.
//
// The helpers work on any control type with the toolkit's property names
// (Text/SetText, SelText, SetMaxLength; SetMin/SetMax/SetSmallChange;
// ListCount/List), so the pure rules are tested without windows.
//
// Integer conversions never fail here: a number beyond the range is clamped
// in double precision first, so "1e12" in a 10..999 field becomes 999 (and
// never stays as typed).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz::dialogs {

// The key codes the fields step with (KeyDown's keyCode).
constexpr int16_t kKeyUp = 38;
constexpr int16_t kKeyDown = 40;

// Clamp kinds of ClampTextBoxValue.
enum : int32_t { kClampInteger = 0, kClampDecimal = 1, kClampInteger2 = 2 };

// Field-number rule: the text's leading number ("." decimal point, blanks
// ignored anywhere, E/D exponent, &H/&O); no number gives 0.
double FieldNumber(std::string_view text);

// Integer rounding rule: nearest, halves to even; false when the number does
// not fit 32 (16) bits.
bool RoundToLong(double v, int32_t& out);
bool RoundToInteger(double v, int16_t& out);

// The text ClampTextBoxValue writes back for a field's text; false for an
// unknown kind (nothing is written).
bool ClampFieldText(std::string_view text, int32_t kind, float lo, float hi, std::string& out);

// The integer clamp as a number: the whole number ClampTextBoxValue (kind 0)
// writes for that text. False only for bounds that cannot be rounded.
bool ClampFieldInteger(std::string_view text, float lo, float hi, int32_t& out);

// The spin bar's small step: smallChange when at least 1, else from hi:
// 1 up to 100, 5 up to 998, 10 up to 9997, else 50.
int16_t SpinSmallChange(int16_t hi, int16_t smallChange);

// Up / Down arrow stepping of an integer field: the number plus (Up) or
// minus (Down) step, bounded only on the side of the step (Up: at most hi,
// Down: at least lo), as decimal text. Beyond the 32-bit range the bound of
// the other side is used instead of failing.
std::string StepFieldText(std::string_view text, int32_t step, int32_t lo, int32_t hi, bool up);

// The field's number as a spin-bar value (16 bits); false when it does not
// fit (the spin bar then keeps its position).
bool SpinValueFromText(std::string_view text, int16_t& out);

// Key filters: keyAscii := 0 (and a beep) for a refused character.
void FilterDigitKey(int16_t& keyAscii);
void FilterDecimalKeyText(std::string_view text, std::string_view selText, int16_t& keyAscii);

// ---- the helpers on controls ----

template <class Box>
void ClampTextBoxValue(Box& box, int32_t kind, float lo, float hi) {
  std::string out;
  if (ClampFieldText(box.Text(), kind, lo, hi, out)) box.SetText(out);
}

template <class Box, class Spin>
void SetupSpinner(Box& box, Spin& spin, int16_t lo, int16_t hi, int16_t maxLength, int16_t smallChange) {
  box.SetMaxLength(12);
  std::string out;
  if (ClampFieldText(box.Text(), kClampInteger, lo, hi, out)) box.SetText(out);
  box.SetMaxLength(maxLength);
  spin.SetMin(hi);
  spin.SetMax(lo);
  spin.SetSmallChange(SpinSmallChange(hi, smallChange));
}

template <class Box>
void FilterDecimalKey(Box& box, int16_t& keyAscii) {
  FilterDecimalKeyText(box.Text(), box.SelText(), keyAscii);
}

// Index of the first item equal to text (exact, case-sensitive); 0 when
// none is equal or the list is empty.
template <class List>
int32_t FindListIndex(const List& list, const std::string& text) {
  for (int32_t i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == text) return i;
  return 0;
}

}  // namespace qz::dialogs
