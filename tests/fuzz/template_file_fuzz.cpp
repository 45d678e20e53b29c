// The template file reader on any file: every value the program reads, and
// every section and name the file itself offers, looked up in its text.
// Checks: the reader answers from the whole file it was given; a value it
// finds is the rest of a line that begins with "name=" (never more than
// that line); a value it does not find gives the default; the file holds a
// template exactly when one of its lines begins with the header of a
// template section other than [General], and in a file that holds none the
// reader finds no value of those sections; and a save made of the file's
// own lines (as values) reads back value for value, each lone CR or LF in
// them as a blank.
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

constexpr std::string_view kLineEnd = "\r\n";
const char* const kDefault = "\x01 the default \x02";

// True when some line of text begins with "name=" and its rest, up to its
// CR LF or the end of the text, is value.
bool IsRestOfALine(std::string_view text, const std::string& name, const std::string& value) {
  const std::string line = name + "=" + value;
  for (std::size_t at = text.find(line); at != std::string_view::npos; at = text.find(line, at + 1)) {
    const bool startsLine = at == 0 || (at >= 2 && text.substr(at - 2, 2) == kLineEnd);
    const std::size_t end = at + line.size();
    const bool endsLine = end == text.size() || text.substr(end, 2) == kLineEnd;
    if (startsLine && endsLine) return true;
  }
  return false;
}

void CheckLookUp(const std::string& text, const std::string& section, const std::string& name) {
  // A value that is not found reads as the default (a file holding the
  // default's own text as a value passes for one that lacks it).
  const std::string found = qz::ReadTemplateValue(section, name, kDefault, "");
  if (found == kDefault) return;
  FUZZ_CHECK(found.find(kLineEnd) == std::string::npos);
  FUZZ_CHECK(IsRestOfALine(text, name, found));
}

// Sections and names as the file's own lines offer them: "[x]" headers and
// the part of a line before its first "=".
void LookUpWhatTheFileOffers(const std::string& text) {
  std::string section;
  int lookups = 0;
  for (std::size_t at = 0; at <= text.size() && lookups < 64;) {
    std::size_t eol = text.find(kLineEnd, at);
    if (eol == std::string::npos) eol = text.size();
    const std::string_view line(text.data() + at, eol - at);
    if (!line.empty() && line[0] == '[') {
      const std::size_t close = line.find(']');
      if (close != std::string_view::npos) section = std::string(line.substr(1, close - 1));
    } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
      CheckLookUp(text, section, std::string(line.substr(0, eq)));
      ++lookups;
    }
    at = eol + kLineEnd.size();
  }
}

// Whether a line of text (split at CR LF) begins with the header of a
// section the template rule names.
bool SomeLineBeginsWithATemplateSection(const std::string& text) {
  static const std::string headers[] = {"[Admin]", "[DirectX]", "[GenColor]", "[Advanced]", "[Zavad]", "[CycleProps]"};
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t eol = text.find(kLineEnd, at);
    if (eol == std::string::npos) eol = text.size();
    const std::string_view line(text.data() + at, eol - at);
    for (const std::string& header : headers)
      if (line.substr(0, header.size()) == header) return true;
    at = eol + kLineEnd.size();
  }
  return false;
}

// The file's lines (split at CR LF, so none holds one) saved as the values
// of every template name, then read back: a lone CR or LF left in a line is
// written as a blank, so that the value stays on its line.
void SaveLinesAndReadThemBack(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t eol = text.find(kLineEnd, at);
    if (eol == std::string::npos) eol = text.size();
    lines.emplace_back(text, at, eol - at);
    at = eol + kLineEnd.size();
  }
  static const std::string saved = qz::fuzz::ScratchFile("saved.lig");
  const auto& names = TemplateValueNames();
  auto valueOf = [&](std::size_t i) -> const std::string& { return lines[i % lines.size()]; };
  auto readBackOf = [&](std::size_t i) {
    std::string line = valueOf(i);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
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
