// The template file reader on any file: every value the program reads, and
// every section and name the file itself offers, looked up in its text.
// Checks: the reader answers from the whole file it was given; a value it
// finds is the rest of a line that begins with "name=" (never more than
// that line; a line ends in CR LF, in LF alone or at the end of the file);
// a value it does not find gives the default; the file holds a template
// exactly when one of its lines begins with the header of a template
// section other than [General], and in a file that holds none the reader
// finds no value of those sections; and a save made of the file's own
// lines (as values) reads back value for value, each lone CR in them as a
// blank.
#include <algorithm>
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

// The text's lines, without their line ends: a line ends at an LF (with one
// CR right before it) or at the end of the text.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t next = text.find('\n', at);
    if (next == std::string_view::npos) next = text.size();
    std::string_view line = text.substr(at, next - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = next + 1;
  }
  return lines;
}

// True when some line of text is "name=" + value.
bool IsRestOfALine(std::string_view text, const std::string& name, const std::string& value) {
  const std::string whole = name + "=" + value;
  for (std::string_view line : Lines(text))
    if (line == whole) return true;
  return false;
}

void CheckLookUp(const std::string& text, const std::string& section, const std::string& name) {
  // A value that is not found reads as the default (a file holding the
  // default's own text as a value passes for one that lacks it).
  const std::string found = qz::ReadTemplateValue(section, name, kDefault, "");
  if (found == kDefault) return;
  FUZZ_CHECK(found.find('\n') == std::string::npos);
  FUZZ_CHECK(IsRestOfALine(text, name, found));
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
      if (line.substr(0, header.size()) == header) return true;
  }
  return false;
}

// The file's lines saved as the values of every template name, then read
// back: a lone CR left in a line is written as a blank, so that the value
// stays on its line.
void SaveLinesAndReadThemBack(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string_view line : Lines(text)) lines.emplace_back(line);
  static const std::string saved = qz::fuzz::ScratchFile("saved.lig");
  const auto& names = TemplateValueNames();
  auto valueOf = [&](std::size_t i) -> const std::string& { return lines[i % lines.size()]; };
  auto readBackOf = [&](std::size_t i) {
    std::string line = valueOf(i);
    std::replace(line.begin(), line.end(), '\r', ' ');
    return line;
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    qz::WriteTemplateValue(names[i].section, names[i].name, valueOf(i), saved);
  }
  FUZZ_CHECK(qz::CloseTemplateOutput());
  qz::ClearTemplateCache();
  for (std::size_t i = 0; i < names.size(); ++i) {
    FUZZ_CHECK(qz::ReadTemplateValue(names[i].section, names[i].name, kDefault, saved) == readBackOf(i));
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
