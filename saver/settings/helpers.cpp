#include "settings/helpers.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/vb.h"
#include "settings/cycle_ranges.h"

namespace qz {

int16_t MaxInteger(int16_t a, int16_t b) { return a > b ? a : b; }
int16_t MinInteger(int16_t a, int16_t b) { return a < b ? a : b; }
int32_t MaxLong(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t MinLong(int32_t a, int32_t b) { return a < b ? a : b; }
float MaxSingle(float a, float b) { return a > b ? a : b; }

int32_t ClampLong(int32_t value, int32_t low, int32_t high) {
  int32_t t = value > high ? high : value;
  return value < low ? low : t;
}

float ClampSingle(float value, float low, float high) {
  float t = value > high ? high : value;
  return !(value >= low) ? low : t;
}

std::string GetListField(std::string_view line, int32_t index) {
  if (index < 0) return std::string();
  // Walk to the start of piece number index; the line is read as if it
  // ended in one more ",".
  size_t start = 0;
  for (int32_t k = 0; k < index; ++k) {
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      // Piece number k is the last one of the line, the empty piece after
      // the appended "," is number k + 1, and nothing lies beyond.
      return std::string();
    }
    start = comma + 1;
  }
  size_t end = line.find(',', start);
  if (end == std::string_view::npos) end = line.size();
  std::string_view piece = line.substr(start, end - start);
  size_t a = piece.find_first_not_of(' ');
  if (a == std::string_view::npos) return std::string();
  size_t b = piece.find_last_not_of(' ');
  return std::string(piece.substr(a, b - a + 1));
}

void LoadCycleRangesFromList(std::string_view line, int32_t firstField) {
  for (int32_t s = 0; s < kCycleSlotCount; ++s) {
    // Field numbers past the Long range read as missing fields.
    int64_t f = static_cast<int64_t>(firstField) + 3 * s;
    auto field = [&](int64_t n) {
      return n > INT32_MAX ? std::string() : GetListField(line, static_cast<int32_t>(n));
    };
    double v;
    if (vb::TryVal(field(f), v) && std::fabs(v) <= FLT_MAX) PropCycleMin[s] = static_cast<float>(v);
    if (vb::TryVal(field(f + 1), v) && std::fabs(v) <= FLT_MAX) PropCycleMax[s] = static_cast<float>(v);
    if (vb::TryVal(field(f + 2), v)) vb::CLng(v, PropCycleFra[s]);
  }
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  const auto length = std::filesystem::file_size(std::filesystem::path(path), ec);
  (void)length;
  return !ec;
}

std::string NumberToDotText(float value) { return vb::NumberText(value); }
std::string NumberToDotText(double value) { return vb::NumberText(value); }
std::string NumberToDotText(int32_t value) { return std::to_string(value); }
std::string NumberToDotText(int16_t value) { return std::to_string(value); }

std::string NumberToDotText(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c == ',') c = '.';
  }
  return s;
}

}  // namespace qz
