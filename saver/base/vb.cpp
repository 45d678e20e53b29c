#include "base/vb.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qz::vb {

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

bool CLng(double v, int32_t& out) {
  double r = RoundHalfEven(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;  // NaN fails too
  out = static_cast<int32_t>(r);
  return true;
}

bool CInt(double v, int16_t& out) {
  double r = RoundHalfEven(v);
  if (!(r >= -32768.0 && r <= 32767.0)) return false;
  out = static_cast<int16_t>(r);
  return true;
}

int32_t CLngOr(double v, int32_t fallback) {
  int32_t r = fallback;
  CLng(v, r);
  return r;
}

int16_t CIntOr(double v, int16_t fallback) {
  int16_t r = fallback;
  CInt(v, r);
  return r;
}

double Fix(double v) { return std::trunc(v); }
double Int(double v) { return std::floor(v); }

bool ModLong(int32_t a, int32_t b, int32_t& out) {
  if (b == 0) return false;
  if (b == -1) {  // INT32_MIN % -1 would trap
    out = 0;
    return true;
  }
  out = a % b;
  return true;
}

bool Mod(double a, double b, int32_t& out) {
  int32_t la, lb;
  if (!CLng(a, la) || !CLng(b, lb)) return false;
  return ModLong(la, lb, out);
}

namespace {

// Blanks, tabs and line feeds; a carriage return is not one of them and
// ends the number like any other character.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Radix number after "&H" / "&O": up to 4 hex digits (or 6 octal) fit an
// Integer and are read as signed 16-bit; longer ones as a signed Long.
double ReadRadix(std::string_view s, size_t i, int radix, bool& found) {
  uint64_t value = 0;
  int digits = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsBlank(c)) continue;
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    if (d >= radix) break;
    value = value * radix + d;
    ++digits;
    if (value > 0xFFFFFFFFull) value &= 0xFFFFFFFFull;  // more digits wrap like the 32-bit reader
  }
  found = digits > 0;
  if (value <= 0xFFFF && ((radix == 16 && digits <= 4) || (radix == 8 && value <= 0xFFFF)))
    return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(value)));
  return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

// Val's reading; found tells whether the text starts with a number at all
// (Val gives 0 both for "0" and for no number).
bool ScanVal(std::string_view s, double& out, bool& found) {
  found = false;
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  if (i < s.size() && s[i] == '&') {
    size_t j = i + 1;
    while (j < s.size() && IsBlank(s[j])) ++j;  // "& H10" reads as "&H10"
    char r = j < s.size() ? s[j] : '\0';
    if (r == 'H' || r == 'h') {
      out = ReadRadix(s, j + 1, 16, found);
      return true;
    }
    if (r == 'O' || r == 'o') {
      out = ReadRadix(s, j + 1, 8, found);
      return true;
    }
    out = 0;
    return true;
  }
  // Collect the number's characters with the blanks taken out.
  std::string num;
  bool sign = false, digits = false, point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsBlank(c)) continue;
    if ((c == '+' || c == '-') && !sign && !digits && !point) {
      sign = true;
      if (c == '-') num += '-';
      continue;
    }
    if (c >= '0' && c <= '9') {
      digits = true;
      num += c;
      continue;
    }
    if (c == '.' && !point) {
      point = true;
      num += '.';
      continue;
    }
    break;
  }
  if (!digits) {
    out = 0;
    return true;
  }
  found = true;
  // Exponent: E or D, optional sign, at least one digit.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::string exp = "e";
    bool expSign = false, expDigits = false;
    size_t k = i + 1;
    for (; k < s.size(); ++k) {
      char c = s[k];
      if (IsBlank(c)) continue;
      if ((c == '+' || c == '-') && !expSign && !expDigits) {
        expSign = true;
        if (c == '-') exp += '-';
        continue;
      }
      if (c >= '0' && c <= '9') {
        expDigits = true;
        exp += c;
        continue;
      }
      break;
    }
    if (expDigits) num += exp;
  }
  const char* b = num.data();
  if (*b == '-' && num.size() > 1 && num[1] == '.') {
    // from_chars needs a digit before the point: "-.5" -> "-0.5"
    num.insert(1, "0");
    b = num.data();
  } else if (*b == '.') {
    num.insert(0, "0");
    b = num.data();
  }
  double v = 0;
  auto res = std::from_chars(b, b + num.size(), v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; overflow is a failed conversion.
    size_t e = num.find('e');
    if (e != std::string::npos && num.find('-', e) != std::string::npos) {
      out = (num[0] == '-') ? -0.0 : 0.0;
      return true;
    }
    return false;
  }
  if (res.ec != std::errc()) {
    out = 0;
    return true;
  }
  out = v;
  return true;
}

}  // namespace

bool TryVal(std::string_view s, double& out) {
  bool found = false;
  return ScanVal(s, out, found);
}

bool HasLeadingNumber(std::string_view text) {
  double v = 0;
  bool found = false;
  ScanVal(text, v, found);
  return found;
}

double Val(std::string_view text) {
  double v = 0;
  if (!TryVal(text, v)) return 0;
  return v;
}

namespace {

std::string StandardText(double value, int digits) {
  if (std::isnan(value)) return std::signbit(value) ? "-1.#IND" : "1.#QNAN";
  if (std::isinf(value)) return value < 0 ? "-1.#INF" : "1.#INF";
  if (value == 0) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  std::string s(buf, r.ptr);
  for (char& c : s) {
    if (c == 'e') c = 'E';
  }
  return s;
}

}  // namespace

std::string NumberText(float value) { return StandardText(static_cast<double>(value), 7); }
std::string NumberText(double value) { return StandardText(value, 15); }

}  // namespace qz::vb
