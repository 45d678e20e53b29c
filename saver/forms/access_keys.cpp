/*
 * Finds the access key a caption marks with "&" and tests a typed character against it, comparing
 * both in upper case.
 */
#include "forms/access_keys.h"

#include <cctype>

namespace qz::forms {

namespace {
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

char AccessKeyOf(const std::string& caption) {
  // The loop stops before the last character, so a trailing "&" marks nothing; in "&&x" both
  // ampersands are skipped and "x" stays unmarked.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // a literal "&"
      continue;
    }
    return Upper(caption[i + 1]);
  }
  return 0;
}

bool MatchesAccessKey(const std::string& caption, char typed) {
  const char key = AccessKeyOf(caption);
  // A marked space, as in "& Go", never matches.
  return key != 0 && key != ' ' && key == Upper(typed);
}

}  // namespace qz::forms
