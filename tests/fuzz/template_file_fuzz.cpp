// The template file reader on any file: every value the program reads, and
// every section and name the file itself offers, looked up in its text.
// Checks: the reader answers from the whole file it was given; what it
// answers is what a plain walk over the file's lines picks (the first line
// that begins with "[section]", then the first line of that section, before
// the next line that begins with "[", that begins with "name=": the rest of
// that line, or the default when there is none), where a line ends at CR
// LF, at LF, at CR or at the end of the file, and a UTF-8 byte-order mark at
// the very start is no part of the text; the file holds a template exactly
// when one of its lines begins with the header of a template section other
// than [General], and in a file that holds none the reader finds no value
// of those sections; and a save made of the file's own lines (as values)
// reads back value for value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "settings/template_file.h"
#include "template_names.h"

namespace {

using qz::fuzz::TemplateValueNames;

const char* const kDefault = "\x01 the default \x02";

// The text's lines, without their line ends: a line ends at CR LF, at LF,
// at CR or at the end of the text; a UTF-8 byte-order mark at the very start
// comes before the first line.
std::vector<std::string_view> Lines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    lines.push_back(text.substr(start, at - start));
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

bool BeginsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// The value the matching rules pick, walked line by line; kDefault when
// there is none.
std::string Picked(std::string_view text, const std::string& section, const std::string& name) {
  const std::vector<std::string_view> lines = Lines(text);
  const std::string header = "[" + section + "]", prefix = name + "=";
  std::size_t i = 0;
  while (i < lines.size() && !BeginsWith(lines[i], header)) ++i;
  for (++i; i < lines.size() && !BeginsWith(lines[i], "["); ++i) {
    if (BeginsWith(lines[i], prefix)) return std::string(lines[i].substr(prefix.size()));
  }
  return kDefault;
}

void CheckLookUp(const std::string& text, const std::string& section, const std::string& name) {
  // A section or a name that holds a line end matches no line in the walk.
  if (section.find_first_of("\r\n") != std::string::npos || name.find_first_of("\r\n") != std::string::npos) return;
  FUZZ_CHECK(qz::ReadTemplateValue(section, name, kDefault, "") == Picked(text, section, name));
}

// Sections and names as the file's own lines offer them: "[x]" headers and
// the part of a line before its first "=".
void LookUpWhatTheFileOffers(const std::string& text) {
  std::string section;
  int lookups = 0;
  for (std::string_view line : Lines(text)) {
    if (lookups >= 64) break;
    if (!line.empty() && line[0] == '[') {
      const std::size_t close = line.find(']');
      if (close != std::string_view::npos) section = std::string(line.substr(1, close - 1));
    } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
      CheckLookUp(text, section, std::string(line.substr(0, eq)));
      ++lookups;
    }
  }
}

// Whether a line of text begins with the header of a section the template
// rule names.
bool SomeLineBeginsWithATemplateSection(const std::string& text) {
  static const std::string_view headers[] = {"[Admin]", "[DirectX]", "[GenColor]", "[Advanced]", "[Zavad]",
                                             "[CycleProps]"};
  for (std::string_view line : Lines(text)) {
    for (std::string_view header : headers)
      if (BeginsWith(line, header)) return true;
  }
  return false;
}

// The file's lines saved as the values of every template name, then read
// back.
void SaveLinesAndReadThemBack(const std::string& text) {
  const std::vector<std::string_view> lines = Lines(text);
  static const std::string saved = qz::fuzz::ScratchFile("saved.lig");
  const auto& names = TemplateValueNames();
  auto valueOf = [&](std::size_t i) { return std::string(lines[i % lines.size()]); };
  for (std::size_t i = 0; i < names.size(); ++i) {
    qz::WriteTemplateValue(names[i].section, names[i].name, valueOf(i), saved);
  }
  FUZZ_CHECK(qz::CloseTemplateOutput());
  qz::ClearTemplateCache();
  for (std::size_t i = 0; i < names.size(); ++i) {
    FUZZ_CHECK(qz::ReadTemplateValue(names[i].section, names[i].name, kDefault, saved) == valueOf(i));
  }
  qz::ClearTemplateCache();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = qz::fuzz::Text(data, size);
  static const std::string path = qz::fuzz::ScratchFile("read.lig");
  qz::fuzz::WriteFileOrExit(path, text);

  qz::ClearTemplateCache();
  qz::TemplatePath = path;
  FUZZ_CHECK(qz::TemplateCanBeRead(""));
  FUZZ_CHECK(qz::TemplateCache == text + "[");
  const bool holds = qz::HoldsTemplateSection(text);
  FUZZ_CHECK(holds == SomeLineBeginsWithATemplateSection(text));
  FUZZ_CHECK(qz::CheckTemplate("") == (holds ? qz::TemplateCheck::Template : qz::TemplateCheck::NotATemplate));
  for (const auto& n : TemplateValueNames()) {
    CheckLookUp(text, n.section, n.name);
    if (!holds && n.section != qz::kGeneralGroup.section) {
      FUZZ_CHECK(qz::ReadTemplateValue(n.section, n.name, kDefault, "") == kDefault);
    }
  }
  LookUpWhatTheFileOffers(text);
  qz::ClearTemplateCache();
  qz::TemplatePath.clear();

  SaveLinesAndReadThemBack(text);
  return 0;
}
