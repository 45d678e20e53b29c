// The screen-saver command line: which road a start takes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

enum class Road {
  Settings,     // "/C", or an empty or all-blank text
  Saver,        // "/S": full screen, only when no saver window is open
  Preview,      // "/P" + window handle
  Password,     // "/A" + window handle
  Template,     // a text ending in ".lig": apply it, then full screen
  SaverDefault  // anything else: full screen, no single-instance test
};

struct CommandLineRoad {
  Road road = Road::Settings;
  // The window handle after "/P" or "/A" as a 32-bit number; 0 on every
  // other road, and when no number follows or it does not fit a Long.
  int32_t handle = 0;
};

// The argument text of a full process command line: what follows the
// program's own name (quoted or not) and the one blank that separates it.
// Further blanks are kept.
std::string ArgumentText(std::string_view commandLine);

// Chooses the road for an argument text. templateExt is the template
// file extension without its dot ("LIG").
CommandLineRoad ClassifyCommandLine(std::string_view args, std::string_view templateExt = "LIG");

// The window handle that follows a two-character switch: the leading
// number of the rest of the text, rounded to a Long; 0 when there is none
// or it does not fit.
int32_t SwitchHandle(std::string_view args);

}  // namespace qz
