// The texts of the first-run welcome window.
#pragma once

#include <string>

namespace qz::info {

// "Welcome to QORV Zavad 4.2."
std::string WelcomeTitle();

// The welcome page: thanks, notes, the feature list and the contact block,
// CR LF between lines, ending in "Cheers." without a line break.
std::string WelcomeText();

}  // namespace qz::info
