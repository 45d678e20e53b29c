#include "settings/template_file.h"

#include <cstdio>
#include <string_view>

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

void FillCache(const std::string& file) {
  if (!TemplateCache.empty()) return;
  std::string content;
  if (ReadWholeFile(FileOrCurrent(file), content)) TemplateCache = content + "[";
}

// Lines as the reader sees them. The writer ends every line in CR LF, but a
// template that passed through an editor, version control or a mail may
// have its lines end in LF alone, or in both kinds: a line ends at an LF
// (with the CR before it, if any) or at the end of the text, and the next
// one begins right after that LF.
constexpr char kLineFeed = '\n';

// The first position at or after from (a line start) where a line begins
// with prefix. npos when there is none.
std::size_t FindAtLineStart(std::string_view text, std::string_view prefix, std::size_t from) {
  for (std::size_t at = from; at <= text.size(); ) {
    if (text.substr(at, prefix.size()) == prefix) return at;
    const std::size_t eol = text.find(kLineFeed, at);
    if (eol == std::string_view::npos) return std::string_view::npos;
    at = eol + 1;
  }
  return std::string_view::npos;
}

// The position right after the line that holds pos (after its LF), or the
// end of the text for the last line.
std::size_t NextLine(std::string_view text, std::size_t pos) {
  const std::size_t eol = text.find(kLineFeed, pos);
  return eol == std::string_view::npos ? text.size() : eol + 1;
}

// The rest of the line from pos, without its line end: up to its LF or the
// end of the text, less one CR right before that end.
std::string_view RestOfLine(std::string_view text, std::size_t pos) {
  std::size_t end = text.find(kLineFeed, pos);
  if (end == std::string_view::npos) end = text.size();
  if (end > pos && text[end - 1] == '\r') --end;
  return text.substr(pos, end - pos);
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
  std::string_view text(cache);
  // The end mark is no part of the file: a last line without a line end
  // runs to the end of the file.
  if (!text.empty() && text.back() == '[') text.remove_suffix(1);
  // Headers and names count only at the start of a line, so that a "[" or a
  // "name=" inside a value, or the tail of a longer name, is never taken for
  // one.
  const std::size_t header = FindAtLineStart(text, "[" + section + "]", 0);
  if (header == std::string_view::npos) return false;
  const std::size_t bodyStart = NextLine(text, header);
  std::size_t bodyEnd = FindAtLineStart(text, "[", bodyStart);
  if (bodyEnd == std::string_view::npos) bodyEnd = text.size();
  const std::string_view body = text.substr(bodyStart, bodyEnd - bodyStart);
  const std::size_t at = FindAtLineStart(body, name + "=", 0);
  if (at == std::string_view::npos) return false;
  value = std::string(RestOfLine(body, at + name.size() + 1));
  return true;
}

std::string ReadTemplateValue(const std::string& section, const std::string& name, const SettingValue& defaultValue,
                              const std::string& file) {
  FillCache(file);
  std::string value;
  if (!TemplateCache.empty() && FindTemplateValue(TemplateCache, section, name, value)) return value;
  return SettingText(defaultValue);
}

bool TemplateCanBeRead(const std::string& file) {
  FillCache(file);
  return !TemplateCache.empty();
}

bool HoldsTemplateSection(std::string_view text) {
  // [General] does not count: its one value is always written as 0, and
  // many other programs' settings files have a section of that name.
  for (const char* section : {kAdminSection, kDirectXGroup.section, kGenColorGroup.section, kAdvancedGroup.section,
                              kZavadGroup.section, kCyclePropsSection}) {
    if (FindAtLineStart(text, "[" + std::string(section) + "]", 0) != std::string_view::npos) return true;
  }
  return false;
}

TemplateCheck CheckTemplate(const std::string& file) {
  if (!TemplateCanBeRead(file)) return TemplateCheck::Unreadable;
  // The end mark is no part of the file.
  const std::string_view text(TemplateCache.data(), TemplateCache.size() - 1);
  return HoldsTemplateSection(text) ? TemplateCheck::Template : TemplateCheck::NotATemplate;
}

void ClearTemplateCache() { TemplateCache.clear(); }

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
