// The About box's texts and hidden switches, the credits window's rules and
// the welcome window's texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "info/about_texts.h"
#include "info/credits.h"
#include "info/welcome_text.h"
#include "runtime/random_table.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"

namespace qz::info {

// Declared in qz::info, outside the anonymous namespace, so gtest finds it by argument-dependent
// lookup and prints CreditLine values in failure messages.
void PrintTo(const CreditLine& l, std::ostream* os) { *os << "{\"" << l.text << "\", " << l.size << "}"; }

namespace {

class Switches : public ::testing::Test {
 protected:
  std::string Stored(const char* name) { return GetZavadSetting("DirectX", name, "<none>"); }
  void Store(const char* name, const char* v) { SaveZavadSetting("DirectX", name, v); }
  MemoryRegistry reg;
  ScopedRegistryBackend use{reg};
};

// Before each case the log is 7 and the FPS switch 1. A number, with inner blanks dropped ("1 2"
// gives 12), "&H10" read as 16 and signs kept, becomes the log value and turns the FPS switch on.
// Zero or non-numeric text ("abc") stores 0 in both. Empty or blank text changes nothing.
TEST_F(Switches, PerformanceLogAnswers) {
  struct Case {
    const char* answer;
    const char* writeLog;
    const char* showFps;
  } cases[] = {
      {"0", "0", "0"},       {"abc", "0", "0"},    {" 25 ", "25", "1"},  {"", "7", "1"},
      {"   ", "7", "1"},     {"&H10", "16", "1"},  {"1 2", "12", "1"},   {"-3", "-3", "1"},
  };
  for (const Case& c : cases) {
    Store("DX_WriteLog", "7");
    Store("DX_ShowFPS", "1");
    ApplyPerformanceLogAnswer(c.answer);
    EXPECT_EQ(Stored("DX_WriteLog"), c.writeLog) << "'" << c.answer << "'";
    EXPECT_EQ(Stored("DX_ShowFPS"), c.showFps) << "'" << c.answer << "'";
  }
}

// Before each case the FPS switch is 5 and the log 33. Only a value of exactly one (" 1.0"
// included) turns the FPS switch on and sets the log to 100. Any other text stores 0 and leaves
// the log alone. Empty or blank text changes nothing.
TEST_F(Switches, FrameRateDisplayAnswers) {
  struct Case {
    const char* answer;
    const char* showFps;
    const char* writeLog;
  } cases[] = {
      {"1", "1", "100"}, {" 1.0", "1", "100"}, {"2", "0", "33"}, {"1.5", "0", "33"},
      {"x", "0", "33"},  {"", "5", "33"},      {"  ", "5", "33"},
  };
  for (const Case& c : cases) {
    Store("DX_WriteLog", "33");
    Store("DX_ShowFPS", "5");
    ApplyFrameRateDisplayAnswer(c.answer);
    EXPECT_EQ(Stored("DX_ShowFPS"), c.showFps) << "'" << c.answer << "'";
    EXPECT_EQ(Stored("DX_WriteLog"), c.writeLog) << "'" << c.answer << "'";
  }
}

// With nothing stored, each default reads as "0".
TEST_F(Switches, DefaultAnswersAreTheStoredValues) {
  EXPECT_EQ(PerformanceLogDefault(), "0");
  EXPECT_EQ(FrameRateDisplayDefault(), "0");
  Store("DX_WriteLog", "250");
  Store("DX_ShowFPS", "1");
  EXPECT_EQ(PerformanceLogDefault(), "250");
  EXPECT_EQ(FrameRateDisplayDefault(), "1");
}

TEST(InfoAboutTexts, VersionAndCreditLines) {
  EXPECT_EQ(AboutVersionText(), "Version 4.2    Build: 1000 for Windows Vista++");
  const std::vector<std::string> lines = AboutCreditLines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "Software Engineer:");
  EXPECT_EQ(lines[1].substr(0, 6), "     Q");
  EXPECT_EQ(lines[6].substr(0, 9), "     -   ");
  EXPECT_EQ(lines[8].substr(0, 9), "     -   ");
  EXPECT_EQ(lines[11], "     the memory of my parents. ");
  EXPECT_EQ(lines[12], " ");
  EXPECT_EQ(lines[13], "Copyright \xA9 2008 QORV");
}

// The cases bound star count to 10..2000, star speed to 0.0025..0.25 and scroll speed to 0.5..10.
// Values inside pass unchanged.
TEST(InfoCredits, SettingsClamped) {
  struct Case {
    CreditsSettings in, out;
  } cases[] = {
      {{5, 0, 20}, {10, 0.0025f, 10}},
      {{5000, 1, 0.1f}, {2000, 0.25f, 0.5f}},
      {{1200, 0.005f, 1}, {1200, 0.005f, 1}},
  };
  for (const Case& c : cases) {
    const CreditsSettings s = ClampCreditsSettings(c.in);
    EXPECT_EQ(s.starCount, c.out.starCount);
    EXPECT_EQ(s.starSpeed, c.out.starSpeed);
    EXPECT_EQ(s.scrollSpeed, c.out.scrollSpeed);
  }
}

// A heading is cut to 32 characters at size 10. A detail line is trimmed, indented with five
// blanks and cut to 40 characters after the indent, at size 8. The title size follows the second
// argument: 15 gives 18, and 12 gives 20.
TEST(InfoCredits, LinesPrintedInOrder) {
  const std::vector<CreditLine> got =
      ComposeCreditLines({"Algorithms:", "     B-Splines", "", "A heading that is much longer than thirty-two",
                          "   a detail line that is far longer than forty characters  "},
                         15);
  const std::vector<CreditLine> want = {
      {"QORV Zavad", 18},
      {"", 8},
      {"QORV Real-Time", 14},
      {"Particle Graphics", 14},
      {"", 8},
      {"Version 4.2", 12},
      {"", 8},
      {"Algorithms:", 10},
      {"     B-Splines", 8},
      {"", 8},
      {"", 10},
      {"", 8},
      {"A heading that is much longer th", 10},
      {"     a detail line that is far longer than fo", 8},
      {"     ", 8},  // the closing " " entry: a detail line of five blanks and nothing
      {"     Product designed and developed", 8},
      {"     in the United States of America.", 8},
  };
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << i;
  EXPECT_EQ(ComposeCreditLines({}, 12)[0], (CreditLine{"QORV Zavad", 20}));
}

// Every size from 10 up shares one centred style; size 8 gets the other, uncentred style.
TEST(InfoCredits, StylesEitherSideOfNinePoints) {
  for (int32_t size : {10, 12, 14, 18, 20}) {
    const CreditLineStyle s = CreditStyleForSize(size);
    EXPECT_TRUE(s.centred) << size;
    EXPECT_EQ(s.mainColour, 0xB0FF60);
    EXPECT_EQ(s.shadowColour, 0x40C020);
  }
  const CreditLineStyle d = CreditStyleForSize(8);
  EXPECT_FALSE(d.centred);
  EXPECT_EQ(d.mainColour, 0xFFE080);
  EXPECT_EQ(d.shadowColour, 0xC0B020);
}

TEST(InfoCredits, StarsStartInTheBoxWithTheBandsHue) {
  const float acc = CreditsAccumulatorStart();
  // Each star's hue below is this value rounded, 43254.
  EXPECT_EQ(acc, 43253.76f);
  const int32_t values[] = {0, 32767, 16384, 8192, 100, 200};
  LoadRandomTable(values, 6);
  std::vector<float> stars;
  std::vector<int32_t> hues;
  InitCreditStars(10, acc, stars, hues);
  // Eight floats per star plus one trailing zero: 10 × 8 + 1 = 81.
  ASSERT_EQ(stars.size(), 81u);
  ASSERT_EQ(hues.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const float* s = &stars[static_cast<size_t>(i) * 8];
    EXPECT_GE(s[0], -1.0f);
    EXPECT_LT(s[0], 1.0f);
    EXPECT_GE(s[1], -1.0f);
    EXPECT_LT(s[1], 1.0f);
    EXPECT_GE(s[2], 0.1f);
    EXPECT_LT(s[2], 1.0f);
    EXPECT_EQ(s[3], 0.0f);
    EXPECT_EQ(s[4], 0.005f);
    EXPECT_EQ(s[5], 0.0f);
    EXPECT_EQ(s[6], 0.0f);
    EXPECT_EQ(s[7], 0.0f);
    EXPECT_EQ(hues[static_cast<size_t>(i)], 43254);
  }
  // The draws of the first star, in the order x, y, z, as the table hands them out.
  LoadRandomTable(values, 6);
  const float u0 = NextRandomUnit(), u1 = NextRandomUnit(), u2 = NextRandomUnit();
  EXPECT_EQ(stars[0], 2 * u0 - 1);
  EXPECT_EQ(stars[1], 2 * u1 - 1);
  // Computed in double and then narrowed, so it matches the stored float exactly.
  EXPECT_EQ(stars[2], static_cast<float>(0.9 * u2 + 0.1));
  EXPECT_EQ(stars[80], 0.0f);
}

TEST(InfoCredits, ScrollHalfSizesAndTrail) {
  EXPECT_EQ(NextCreditsScrollTop(100, 500, 200, 1.0f), 99);
  // At -500 the top still moves on to -501, but -500.5 wraps to 190. The wrap happens only once
  // the top is already below minus the second argument.
  EXPECT_EQ(NextCreditsScrollTop(-500, 500, 200, 1.0f), -501);
  EXPECT_EQ(NextCreditsScrollTop(-500.5f, 500, 200, 1.0f), 190);
  // Halving rounds to whole numbers: 415 gives 207, 414.5 gives 207, and 311.5 gives 156.
  EXPECT_EQ(HalfSize(415), 207);
  EXPECT_EQ(HalfSize(414.5f), 207);
  EXPECT_EQ(HalfSize(311.5f), 156);
  struct Case {
    int32_t before;
    int16_t button;
    int32_t after;
  } cases[] = {{96, 1, 95}, {0, 1, 0}, {96, 2, 97}, {100, 2, 100}, {50, 4, 50}, {-5, 1, 0}, {150, 2, 100}};
  for (const Case& c : cases) EXPECT_EQ(TrailAfterPress(c.before, c.button), c.after);
}

TEST(InfoWelcome, TitleAndText) {
  EXPECT_EQ(WelcomeTitle(), "Welcome to QORV Zavad 4.2.");
  const std::string t = WelcomeText();
  const std::string start = "Thank you for installing QORV Zavad 4.2.  Zavad is the ultimate blending of math, "
                            "color, motion and creation.\r\n\r\nPlease consider the following:\r\n";
  // Checked by its start, its end and three inner passages rather than in full.
  EXPECT_EQ(t.substr(0, start.size()), start);
  EXPECT_EQ(t.substr(t.size() - 9), "\r\nCheers.");
  EXPECT_NE(t.find("*   Features in QORV Zavad 4.2:\r\n      -  Capture Video Files from Animation.\r\n"),
            std::string::npos);
  EXPECT_NE(t.find("      -  Travel through the World of Zavad.\r\n\r\n*   Contact the author"), std::string::npos);
  EXPECT_NE(t.find("      -   email:        author@qorv.example\r\n"
                   "      -   Home:       www.qorv.example\r\n"
                   "      -   FAQ:          www.qorv.example/faq.htm\r\n"
                   "      This information can be found in the About Box from the Help menu.\r\n\r\nCheers."),
            std::string::npos);
}

}  // namespace
}  // namespace qz::info
