#include "settings/template_file.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings/catalogue.h"

namespace qz {

std::string TemplatePath;
std::string TemplateCache;
int16_t TemplateOutFile = 0;
std::string TemplateLastSection;
std::string TemplateDefaultExt;
std::string TemplateFileFilter;

namespace {

// The save being written: its target and its text so far.
std::string g_outTarget;
std::string g_outText;

const std::string& FileOrCurrent(const std::string& file) { return file.empty() ? TemplatePath : file; }

// Lines as the reader sees them. The writer ends every line in CR LF, but a
// template that passed through an editor, version control, a mail or
// another system's tools may have its lines end in LF alone or in CR alone,
// or in all three kinds: a line ends at CR LF, at LF, at CR or at the end of
// the text, and the next one begins right after that end. A UTF-8
// byte-order mark at the very start is no part of the text (editors and
// scripts put one before the first line); anywhere else it is plain text.
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Where the text's first line begins.
std::size_t FirstLineStart(std::string_view text) {
  return text.substr(0, kUtf8Mark.size()) == kUtf8Mark ? kUtf8Mark.size() : 0;
}

bool IsLineEnd(char c) { return c == kCarriageReturn || c == kLineFeed; }

// Whether a line begins at pos, the first line beginning at first. The
// place between the CR and the LF of a pair is none.
bool IsLineStart(std::string_view text, std::size_t first, std::size_t pos) {
  if (pos <= first) return pos == first;
  const char before = text[pos - 1];
  return before == kLineFeed || (before == kCarriageReturn && (pos == text.size() || text[pos] != kLineFeed));
}

// The first position at or after from where a line begins with prefix; npos
// when there is none. Costs a search of the text, whatever its lines.
std::size_t FindAtLineStart(std::string_view text, std::size_t first, std::string_view prefix, std::size_t from) {
  for (std::size_t at = text.find(prefix, from); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
    if (IsLineStart(text, first, at)) return at;
  }
  return std::string_view::npos;
}

// The end of the line that holds pos: its first CR or LF, or the end of the
// text.
std::size_t LineEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
  return pos;
}

// The position right after the line that holds pos (after its line end), or
// the end of the text for the last line.
std::size_t NextLine(std::string_view text, std::size_t pos) {
  const std::size_t end = LineEnd(text, pos);
  if (end == text.size()) return end;
  const bool pair = text[end] == kCarriageReturn && end + 1 < text.size() && text[end + 1] == kLineFeed;
  return end + (pair ? 2 : 1);
}

// The rest of the line from pos, without its line end.
std::string_view RestOfLine(std::string_view text, std::size_t pos) {
  return text.substr(pos, LineEnd(text, pos) - pos);
}

// A cached text (text + "[" end mark) with its section starts found once,
// so that a value is looked up within its own section only: a lookup costs
// no more than its section's lines, however many lines stand around it.
class TemplateSections {
 public:
  explicit TemplateSections(std::string_view cache) : text_(cache) {
    // The end mark is no part of the file: a last line without a line end
    // runs to the end of the file.
    if (!text_.empty() && text_.back() == '[') text_.remove_suffix(1);
    const std::size_t first = FirstLineStart(text_);
    for (std::size_t at = FindAtLineStart(text_, first, "[", first); at != std::string_view::npos;
         at = FindAtLineStart(text_, first, "[", at + 1)) {
      brackets_.push_back(at);
    }
  }

  // Whether this object was made from cache, as it stands.
  bool Reads(const std::string& cache) const {
    return !cache.empty() && cache.data() == text_.data() && cache.size() == text_.size() + 1;
  }

  bool Find(const std::string& section, const std::string& name, std::string& value) {
    const std::optional<std::string_view> body = Body(section);
    if (!body) return false;
    // Names count only at the start of a line, so that a "name=" inside a
    // value, or the tail of a longer name, is never taken for one.
    const std::string prefix = name + "=";
    const std::size_t at = FindAtLineStart(*body, 0, prefix, 0);
    if (at == std::string_view::npos) return false;
    value = std::string(RestOfLine(*body, at + prefix.size()));
    return true;
  }

 private:
  // The lines of the first section headed "[section]": from the line after
  // its header up to the next line that begins with "[" (or the end of the
  // text). None when no line begins with that header.
  std::optional<std::string_view> Body(const std::string& section) {
    if (const auto known = bodies_.find(section); known != bodies_.end()) return known->second;
    std::optional<std::string_view> body;
    const std::string header = "[" + section + "]";
    for (std::size_t i = 0; i < brackets_.size(); ++i) {
      if (text_.compare(brackets_[i], header.size(), header) != 0) continue;
      const std::size_t start = NextLine(text_, brackets_[i]);
      const std::size_t end = i + 1 < brackets_.size() ? brackets_[i + 1] : text_.size();
      body = text_.substr(start, end - start);
      break;
    }
    bodies_.emplace(section, body);
    return body;
  }

  std::string_view text_;
  std::vector<std::size_t> brackets_;  // every line start that holds a "[", in order
  std::unordered_map<std::string, std::optional<std::string_view>> bodies_;  // found so far
};

// The sections of TemplateCache, found when it is first read after a fill.
std::optional<TemplateSections> g_sections;

TemplateSections& CachedSections() {
  if (!g_sections || !g_sections->Reads(TemplateCache)) g_sections.emplace(TemplateCache);
  return *g_sections;
}

void FillCache(const std::string& file) {
  if (!TemplateCache.empty()) return;
  std::string content;
  if (ReadWholeFile(FileOrCurrent(file), content)) TemplateCache = content + "[";
  g_sections.reset();
}

// A value with each line break (a CR LF pair, a lone CR, a lone LF) as one
// blank: a line of its own could end the section or pass for another value.
std::string OnOneLine(const std::string& text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    line += c == '\r' || c == '\n' ? ' ' : c;
  }
  return line;
}

}  // namespace

bool FindTemplateValue(const std::string& cache, const std::string& section, const std::string& name,
                       std::string& value) {
  return TemplateSections(cache).Find(section, name, value);
}

std::string ReadTemplateValue(const std::string& section, const std::string& name, const SettingValue& defaultValue,
                              const std::string& file) {
  FillCache(file);
  std::string value;
  if (!TemplateCache.empty() && CachedSections().Find(section, name, value)) return value;
  return SettingText(defaultValue);
}

bool TemplateCanBeRead(const std::string& file) {
  FillCache(file);
  return !TemplateCache.empty();
}

bool HoldsTemplateSection(std::string_view text) {
  // [General] does not count: its one value is always written as 0, and
  // many other programs' settings files have a section of that name.
  const std::size_t first = FirstLineStart(text);
  for (const char* section : {kAdminSection, kDirectXGroup.section, kGenColorGroup.section, kAdvancedGroup.section,
                              kZavadGroup.section, kCyclePropsSection}) {
    if (FindAtLineStart(text, first, "[" + std::string(section) + "]", first) != std::string_view::npos) return true;
  }
  return false;
}

TemplateCheck CheckTemplate(const std::string& file) {
  if (!TemplateCanBeRead(file)) return TemplateCheck::Unreadable;
  // The end mark is no part of the file.
  const std::string_view text(TemplateCache.data(), TemplateCache.size() - 1);
  return HoldsTemplateSection(text) ? TemplateCheck::Template : TemplateCheck::NotATemplate;
}

void ClearTemplateCache() {
  TemplateCache.clear();
  g_sections.reset();
}

void WriteTemplateValue(const std::string& section, const std::string& name, const SettingValue& value,
                        const std::string& file) {
  if (TemplateOutFile == 0) {
    TemplateOutFile = 1;
    g_outTarget = FileOrCurrent(file);
    g_outText.clear();
    // Every save starts with a header, whatever section the last save
    // ended with.
    TemplateLastSection.clear();
  }
  if (section != TemplateLastSection) {
    g_outText += "\r\n[" + section + "]\r\n";
    TemplateLastSection = section;
  }
  g_outText += name + "=" + OnOneLine(SettingText(value)) + "\r\n";
}

bool CloseTemplateOutput() {
  if (TemplateOutFile == 0) return true;
  TemplateOutFile = 0;
  const std::string target = g_outTarget;
  const std::string text = g_outText;
  g_outTarget.clear();
  g_outText.clear();
  if (target.empty()) return false;
  const std::string temp =
      CreateScratchFile(target + ".~tmp", [&text](const std::string& name) { return WriteNewFile(name, text); });
  if (temp.empty()) return false;
  if (!ReplaceFileWith(temp, target)) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

void AbandonTemplateOutput() {
  TemplateOutFile = 0;
  g_outTarget.clear();
  g_outText.clear();
}

void CopyRegValueToTemplate(const std::string& section, const std::string& name, const std::string& defaultText) {
  WriteTemplateValue(section, name, GetZavadString(section, name, defaultText), "");
}

void CopyTemplateValueToReg(const std::string& section, const std::string& name, const std::string& defaultText,
                            const std::string& file) {
  SaveZavadSetting(section, name, ReadTemplateValue(section, name, defaultText, FileOrCurrent(file)));
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string text;
  char buf[8192];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  if (!ok) return false;
  content = std::move(text);
  return true;
}

}  // namespace qz
