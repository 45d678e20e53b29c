// The rules of the credits window: its three settings and their bounds, the
// lines it prints (the caller's credit lines with the product's title, name
// and version before them and a closing sentence after), the two print
// styles, the star field's first state, the scroll of the text strip and
// the trail change of a click.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qz::info {

// FormLet's arguments, clamped when the animation starts.
struct CreditsSettings {
  int32_t starCount = 0;   // 10..2000
  float starSpeed = 0;     // depth step per frame, 0.0025..0.25
  float scrollSpeed = 0;   // pixels per frame, 0.5..10
};
CreditsSettings ClampCreditsSettings(const CreditsSettings& s);

// What the About box hands in.
constexpr int32_t kAboutCreditStars = 1200;
constexpr float kAboutCreditStarSpeed = 0.005f;
constexpr float kAboutCreditScroll = 1.0f;

// One printed line: its text and its font size in points.
struct CreditLine {
  std::string text;
  int32_t size = 0;
  bool operator==(const CreditLine& o) const { return text == o.text && size == o.size; }
};

// The family name split after its second word.
std::pair<std::string, std::string> SplitAfterSecondWord(const std::string& name);

// Every line the window prints, in order: the product name (20 points when
// twips per pixel is 12, else 18), the family name in two lines, the
// version, then for each credit line (and the three closing lines) a
// heading (a blank 8-point line, then the trimmed text cut to 32
// characters at 10 points) or a detail line (five blanks and the trimmed
// text cut to 40 characters, 8 points).
std::vector<CreditLine> ComposeCreditLines(const std::vector<std::string>& creditLines, int32_t twipsPerPixelX);

// The two print styles: sizes above 9 points print centred in green over a
// darker green shadow one pixel right and below; smaller ones print at
// x = 5 in pale yellow over a shadow at (6, +1).
struct CreditLineStyle {
  bool centred = false;
  int32_t shadowColour = 0;  // 0x00BBGGRR
  int32_t mainColour = 0;
};
CreditLineStyle CreditStyleForSize(int32_t size);

// The star field's start: accumulator 1024 x 0.66 x 64 as a Single, the
// wind angle pi / 2.
float CreditsAccumulatorStart();
constexpr float kCreditsAngleStart = 1.5707964f;
// Eight floats per star (x, y, z, vx, vy, three unused) and count x 8 + 1
// elements in all; one colour index per star.
constexpr int32_t kCreditStarFloats = 8;

// Every star at x, y = 2u - 1, z = 0.9u + 0.1 (fresh program random values
// drawn in the order x, y, z), drift (0, 0.005), colour index the
// accumulator rounded. Sizes the arrays.
void InitCreditStars(int32_t count, float accumulator, std::vector<float>& stars, std::vector<int32_t>& hues);

// Half a box's size: the size rounded, integer-divided by 2.
int32_t HalfSize(float size);

// The strip's next top: back 10 pixels above the panel's bottom once it has
// wholly left the panel at the top, else `speed` higher.
float NextCreditsScrollTop(float top, float stripHeight, float panelHeight, float speed);

// The trail value after a mouse press on the star field: the left button
// one less (not below 0), the right one more (not above 100), any other
// button no change.
int32_t TrailAfterPress(int32_t blendMul, int16_t button);

}  // namespace qz::info
