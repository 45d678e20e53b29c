/*
 * Writes and reads a form's stored placement text: the window state as "2" or "0", and a
 * 20-character size text of four fixed five-digit fields that are read back by position.
 */
#include "settings/window_placement_text.h"

#include <cstdio>

#include "base/vb.h"
#include "settings/helpers.h"

namespace qz {

namespace {

// Clamping keeps every field at five digits, so -30 prints as 00000 and 123456 as 99999.
int32_t Field(int32_t v) { return ClampLong(v, 0, 99999); }

double Part(std::string_view text, std::size_t first) {
  // A part past the text's end reads 0, so a ten-character text yields zero width and height.
  if (first >= text.size()) return 0.0;
  return vb::Val(text.substr(first, 5));
}

}  // namespace

std::string WindowStateText(int32_t windowState) { return windowState == kWindowMaximized ? "2" : "0"; }

std::string WindowSizeText(int32_t left, int32_t top, int32_t width, int32_t height) {
  char buf[32];
  // For example, (10, 20, 300, 400) gives "00010000200030000400".
  std::snprintf(buf, sizeof buf, "%05d%05d%05d%05d", static_cast<int>(Field(left)), static_cast<int>(Field(top)),
                static_cast<int>(Field(width)), static_cast<int>(Field(height)));
  return buf;
}

WindowSizeFields ParseWindowSize(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // An empty or all-blank text gives all four fields 0.
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  return {Part(text, 0), Part(text, 5), Part(text, 10), Part(text, 15)};
}

}  // namespace qz
