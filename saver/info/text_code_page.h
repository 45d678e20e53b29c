// The program's texts are in the system's ANSI code page; mail links carry
// UTF-8. (Windows only.)
#pragma once

#include <string>

namespace qz::info {

// The ANSI text as UTF-8 (unchanged when it cannot be converted).
std::string AnsiToUtf8(const std::string& ansi);

}  // namespace qz::info
