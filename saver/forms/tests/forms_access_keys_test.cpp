// Access keys of captions.
#include <gtest/gtest.h>

#include "forms/access_keys.h"

namespace qz::forms {
namespace {

TEST(FormsAccessKeys, TheCharacterAfterASingleAmpersand) {
  struct Case {
    const char* caption;
    // The expected key is upper case for letters, as "E&xit" gives 'X', and 0 when the caption has
    // no access key.
    char key;
  };
  const Case cases[] = {
      {"&Accept Settings", 'A'},
      {"Save Template &As...", 'A'},
      {"E&xit", 'X'},
      {"Q&ORV Frequently Asked Questions", 'O'},
      {"Salt && &Pepper", 'P'},  // "&&" is a literal ampersand
      {"Salt && Pepper", 0},
      {"Cancel", 0},
      {"Trailing &", 0},
      {"&1 two", '1'},
      {"", 0},
  };
  // Streaming the caption names the failing case in the test output.
  for (const Case& c : cases) EXPECT_EQ(AccessKeyOf(c.caption), c.key) << c.caption;
}

TEST(FormsAccessKeys, MatchingIgnoresTheCaseOfLetters) {
  // Both cases of the letter match, since the key is compared without regard to case.
  EXPECT_TRUE(MatchesAccessKey("&Accept", 'a'));
  EXPECT_TRUE(MatchesAccessKey("&Accept", 'A'));
  EXPECT_FALSE(MatchesAccessKey("&Accept", 'c'));
  EXPECT_FALSE(MatchesAccessKey("Accept", 'a'));
  // A space after the ampersand gives no match.
  EXPECT_FALSE(MatchesAccessKey("& blank", ' '));
}

}  // namespace
}  // namespace qz::forms
