/*
 * Holds the computations behind the credits window: clamping its settings, building the printed
 * lines with their sizes, choosing a print style from a size, seeding the star arrays, and
 * advancing the scrolling strip and the trail value. Each line's size from ComposeCreditLines is
 * what CreditStyleForSize takes. InitCreditStars draws three values per star from the program's
 * shared random sequence.
 */
#include "info/credits.h"

#include "base/product.h"
#include "base/vb.h"
#include "info/build_settings.h"
#include "runtime/random_table.h"
#include "settings/helpers.h"

namespace qz::info {

namespace {
// Only spaces are trimmed, and an all-space string becomes empty.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}
}  // namespace

CreditsSettings ClampCreditsSettings(const CreditsSettings& s) {
  return {ClampLong(s.starCount, 10, 2000), ClampSingle(s.starSpeed, 0.0025f, 0.25f),
          ClampSingle(s.scrollSpeed, 0.5f, 10.0f)};
}

// Splits at the second space, so "A B C D" gives "A B" and "C D". With fewer than two spaces the
// whole name stays first and the second part is empty.
std::pair<std::string, std::string> SplitAfterSecondWord(const std::string& name) {
  const auto first = name.find(' ');
  if (first == std::string::npos) return {name, ""};
  const auto second = name.find(' ', first + 1);
  if (second == std::string::npos) return {name, ""};
  return {name.substr(0, second), name.substr(second + 1)};
}

std::vector<CreditLine> ComposeCreditLines(const std::vector<std::string>& creditLines, int32_t twipsPerPixelX) {
  std::vector<CreditLine> out;
  // Only a twipsPerPixelX of exactly 12 picks 20 points; any other value gives 18.
  out.push_back({kProductName, twipsPerPixelX == 12 ? 20 : 18});
  out.push_back({"", 8});
  const auto family = SplitAfterSecondWord(FamilyDisplayName);
  out.push_back({family.first, 14});
  out.push_back({family.second, 14});
  out.push_back({"", 8});
  out.push_back({std::string("Version ") + kVersionText, 12});
  std::vector<std::string> lines = creditLines;
  lines.push_back(" ");
  lines.push_back(" Product designed and developed");
  lines.push_back(" in the United States of America.");
  for (const std::string& entry : lines) {
    // An empty entry counts as a heading and prints a blank line followed by an empty 10-point
    // line.
    if (entry.empty() || entry[0] != ' ') {
      out.push_back({"", 8});
      out.push_back({Trim(entry).substr(0, 32), 10});
    } else {
      out.push_back({"     " + Trim(entry).substr(0, 40), 8});
    }
  }
  return out;
}

CreditLineStyle CreditStyleForSize(int32_t size) {
  if (size > 9) return {true, 0x40C020, 0xB0FF60};
  return {false, 0xC0B020, 0xFFE080};
}

// 1024 x 0.66 x 64 = 43253.76 is computed in double precision and then narrowed to float.
float CreditsAccumulatorStart() { return static_cast<float>(1024 * 0.66 * 64); }

void InitCreditStars(int32_t count, float accumulator, std::vector<float>& stars, std::vector<int32_t>& hues) {
  if (count < 0) count = 0;
  // One element is allocated past count x 8. A negative count has already been raised to 0, so the
  // arrays then hold 1 and 0 elements.
  stars.assign(static_cast<size_t>(count) * kCreditStarFloats + 1, 0.0f);
  hues.assign(static_cast<size_t>(count), 0);
  // The accumulator is rounded once, so every star gets the same colour index.
  const int32_t hue = vb::CLngOr(accumulator, 0);
  for (int32_t i = 0; i < count; ++i) {
    float* s = &stars[static_cast<size_t>(i) * kCreditStarFloats];
    s[0] = static_cast<float>(2.0 * NextRandomUnit() - 1);
    s[1] = static_cast<float>(2.0 * NextRandomUnit() - 1);
    s[2] = static_cast<float>(0.9 * NextRandomUnit() + 0.1);
    s[3] = 0.0f;
    s[4] = 0.005f;
    hues[static_cast<size_t>(i)] = hue;
  }
}

// Integer division truncates toward zero: 7.0 gives 3 and -7.0 gives -3.
int32_t HalfSize(float size) { return vb::CLngOr(size, 0) / 2; }

float NextCreditsScrollTop(float top, float stripHeight, float panelHeight, float speed) {
  // With stripHeight 500, a top of -501 has fully left the panel and restarts at panelHeight - 10.
  if (top < -stripHeight) return panelHeight - 10;
  return top - speed;
}

int32_t TrailAfterPress(int32_t blendMul, int16_t button) {
  // A value already outside 0 to 100 moves by one at most. For example, 150 with the left button
  // becomes 149, and with the right button it becomes 100.
  if (button == 1) return blendMul > 0 ? blendMul - 1 : 0;
  if (button == 2) return blendMul < 100 ? blendMul + 1 : 100;
  return blendMul;
}

}  // namespace qz::info
