// Access keys of captions: "&" marks the character after it ("&&" is a
// literal "&"), which Alt and that character then reach.
#pragma once

#include <string>

namespace qz::forms {

// The access key of a caption in upper case ('A' for "&Accept"), or 0 when
// it has none. Only the first marked character counts.
char AccessKeyOf(const std::string& caption);

// Whether a typed character reaches a caption's access key (letters in
// either case).
bool MatchesAccessKey(const std::string& caption, char typed);

}  // namespace qz::forms
