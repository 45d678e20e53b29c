// Small free helpers used all over the program: larger/smaller of two
// numbers, clamping, one field of a comma-separated parameter line, the
// twelve cycle ranges from such a line, a file-existence test and the
// locale-independent text form of a number. None of them reports an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// Larger / smaller of two numbers: a when a > b (a < b), else b.
int16_t MaxInteger(int16_t a, int16_t b);
int16_t MinInteger(int16_t a, int16_t b);
int32_t MaxLong(int32_t a, int32_t b);
int32_t MinLong(int32_t a, int32_t b);
float MaxSingle(float a, float b);

// Clamp: t := high when value > high, else value; then low when value is
// below low (ClampSingle: when value >= low does not hold, so NaN gives
// low), else t. The low bound wins: with low > high every value below low
// gives low and every other value gives high.
int32_t ClampLong(int32_t value, int32_t low, int32_t high);
float ClampSingle(float value, float low, float high);

// Field number index (from 0) of a comma-separated line, without leading
// and trailing blanks. The line is read as if it ended in one more ","; an
// index past the last piece or a negative index gives "".
std::string GetListField(std::string_view line, int32_t index);

// For each slot s (0..11): PropCycleMin(s), PropCycleMax(s) and
// PropCycleFra(s) := the leading number of fields firstField + 3s, + 3s + 1
// and + 3s + 2 (the period rounded to a Long, halves to even). Missing or
// non-numeric fields give 0; nothing is clamped. A value that cannot be
// converted (overflow) leaves its slot unchanged.
void LoadCycleRangesFromList(std::string_view line, int32_t firstField);

// True when the length of the named file can be read.
bool FileExists(const std::string& path);

// Standard text form of a number with "." as the decimal point whatever
// the locale: a Single with at most 7 significant digits, a Double with at
// most 15 (no trailing zeros; "0.5", "2.5", "30000", "1E+20", "1E-05",
// "1.234568E+07"), whole numbers in plain decimal. Text has every ","
// replaced by ".".
std::string NumberToDotText(float value);
std::string NumberToDotText(double value);
std::string NumberToDotText(int32_t value);
std::string NumberToDotText(int16_t value);
std::string NumberToDotText(std::string_view text);
inline std::string NumberToDotText(const char* text) { return NumberToDotText(std::string_view(text)); }
inline std::string NumberToDotText(const std::string& text) { return NumberToDotText(std::string_view(text)); }

}  // namespace qz
