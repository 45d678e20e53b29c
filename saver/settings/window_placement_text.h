// The stored text of a form's placement (section "General\Main" and the
// like): WindowState "2" (maximised) or "0", and WindowSize, 20 digits
// LLLLLTTTTTWWWWWHHHHH: left, top, width and height in twips, five digits
// each with leading zeros.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// Form window states.
constexpr int32_t kWindowNormal = 0;
constexpr int32_t kWindowMinimized = 1;
constexpr int32_t kWindowMaximized = 2;

// "2" when the state is maximised, "0" otherwise (minimised included).
std::string WindowStateText(int32_t windowState);

// The 20-digit WindowSize. Each field is kept within 0..99999 so that the
// text always has its four fixed five-digit fields (a negative left or top
// is stored as 00000; 100,000 twips or more as 99999).
std::string WindowSizeText(int32_t left, int32_t top, int32_t width, int32_t height);

struct WindowSizeFields {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Reads a stored WindowSize: surrounding blanks removed, then characters 1
// to 5, 6 to 10, 11 to 15 and 16 to 20 each read as the leading number of
// the part ("." decimal point, blanks ignored); a missing part reads 0.
WindowSizeFields ParseWindowSize(std::string_view text);

}  // namespace qz
