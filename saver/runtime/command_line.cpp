/*
 * Takes the program's own name off the command line and sorts the rest into a road. The rest is
 * read by its first two characters, compared case-insensitively with /C, /S, /P and /A. /P and /A
 * also carry a number. An argument ending in the template extension opens a template, and anything
 * else runs the saver.
 */
#include "runtime/command_line.h"

#include <cctype>

#include "base/vb.h"

namespace qz {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Trim$: only spaces count as blanks.
bool AllSpaces(std::string_view s) {
  for (char c : s)
    if (c != ' ') return false;
  return true;
}

}  // namespace

// A quoted program name ends at its closing quote, or takes the whole line when unclosed; an
// unquoted one ends at the first space or tab. One following blank is skipped. "\"a b.scr\" /s"
// gives "/s".
std::string ArgumentText(std::string_view line) {
  size_t i = 0;
  if (!line.empty() && line[0] == '"') {
    size_t close = line.find('"', 1);
    i = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && !IsBlank(line[i])) ++i;
  }
  if (i < line.size() && IsBlank(line[i])) ++i;
  return std::string(line.substr(i));
}

// The number after the two switch characters, so "/p 1234" reads " 1234"; 0 when TryVal fails or
// CLngOr cannot convert the value.
int32_t SwitchHandle(std::string_view args) {
  std::string_view rest = args.size() > 2 ? args.substr(2) : std::string_view();
  double v = 0;
  if (!vb::TryVal(rest, v)) return 0;
  return vb::CLngOr(v, 0);
}

CommandLineRoad ClassifyCommandLine(std::string_view args, std::string_view templateExt) {
  CommandLineRoad r;
  // An empty or all-space argument opens the settings; a tab counts as text here.
  if (AllSpaces(args)) {
    r.road = Road::Settings;
    return r;
  }
  std::string sw = Upper(args.substr(0, 2));
  if (sw == "/C") {
    r.road = Road::Settings;
  } else if (sw == "/S") {
    r.road = Road::Saver;
  } else if (sw == "/P") {
    r.road = Road::Preview;
    r.handle = SwitchHandle(args);
  } else if (sw == "/A") {
    r.road = Road::Password;
    r.handle = SwitchHandle(args);
  } else if (args.size() >= 4 && Upper(args.substr(args.size() - 4)) == "." + Upper(templateExt)) {
    r.road = Road::Template;
  } else {
    r.road = Road::SaverDefault;
  }
  return r;
}

}  // namespace qz
