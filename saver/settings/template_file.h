// Template files (".lig"): the whole set of settings as text, under the same
// section and value names as the registry.
//
//   <empty line>
//   [Section]
//   Name=Value
//   ...            the writer ends every line in CR LF
//
// The reader takes the line ends of other systems as well (a template may
// pass through editors, scripts and mail that store LF or CR): a line ends
// at CR LF, at LF alone, at CR alone or at the end of the file. A UTF-8
// byte-order mark at the very start of the file is no part of its text; the
// rest is read byte for byte, in the system's code page.
//
// The reader caches the whole file on its first read and answers every later
// read from the cache, whatever file name it is given, until the cache is
// emptied (ClearTemplateCache). The writer collects a save in memory and
// puts it in place in one step when the save is closed
// (CloseTemplateOutput): a failed save leaves the old file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/registry.h"
#include "settings/scratch_file.h"

namespace qz {

// Full path of the current template; "" when none. An operation given an
// empty file name uses it.
extern std::string TemplatePath;
// The cached text of the template being read, followed by one "[" as an end
// mark; "" when nothing is cached.
extern std::string TemplateCache;
// Non-zero while a template save is open.
extern int16_t TemplateOutFile;
// Section of the value written last.
extern std::string TemplateLastSection;
// "LIG" and "Zavad Templates (*.lig)|*.lig|All Files (*.*)|*.*|", set at
// start-up.
extern std::string TemplateDefaultExt;
extern std::string TemplateFileFilter;

// ---- Reading ---------------------------------------------------------------

// The value of name in [section] of the cached template (filling the cache
// from file, or TemplatePath when file is "", when it is empty), or the
// default's text form when the file cannot be read or the section or the
// value is missing.
std::string ReadTemplateValue(const std::string& section, const std::string& name, const SettingValue& defaultValue,
                              const std::string& file);

// Fills the cache from file (TemplatePath when "") when it is empty; true
// when the file's text is cached.
bool TemplateCanBeRead(const std::string& file);

// Whether a file's text holds a template: a line of it (by the reader's
// own line rule) begins with the header of a section a template save
// writes other than [General]: [Admin], [DirectX], [GenColor], [Advanced],
// [Zavad] or [CycleProps]. Any other text holds no setting at all; it is
// not a template whose every value is missing (a UTF-16 file among them).
bool HoldsTemplateSection(std::string_view text);

// What a load finds at a template file.
enum class TemplateCheck { Template, NotATemplate, Unreadable };

// Fills the cache as TemplateCanBeRead does and judges the cached text by
// HoldsTemplateSection. Loads that apply a whole template ask this first
// and change nothing unless it finds a template.
TemplateCheck CheckTemplate(const std::string& file);

// Empties the cache; the next read loads its file afresh.
void ClearTemplateCache();

// The matching rules on a cached text (text + "[" end mark), all
// case-sensitive and only at the start of a line (the start of the text, or
// right after a byte-order mark there, or right after a line end: CR LF, LF
// or CR): the first line that begins with "[section]", its section up to
// the next line that begins with "[", the first line in it that begins with
// "name=", the value up to that line's end (so a value never holds a CR or
// an LF). A "[" or a "name=" inside a value, or at the tail of a longer
// name, is no match. False when not found. The section starts are found in
// one pass over the text, and a value is looked up within its section
// only; ReadTemplateValue keeps them for the cached file until it is
// emptied.
bool FindTemplateValue(const std::string& cache, const std::string& section, const std::string& name,
                       std::string& value);

// ---- Writing ---------------------------------------------------------------

// Adds "name=value" to the open save (opening one for file, or TemplatePath
// when "", if none is open), preceded by an empty line and "[section]" when
// the section differs from the one written last. The value stays on its
// line: each line break in it (a CR LF pair, a lone CR, a lone LF) is
// written as one blank.
void WriteTemplateValue(const std::string& section, const std::string& name, const SettingValue& value,
                        const std::string& file);

// Ends the open save: writes its text to a scratch file in the target's
// folder (target + ".~tmp", or the next free name after it) and replaces
// the target with it. True when the template is in place; on failure the
// old file (if any) is unchanged and no scratch file is left. A file that
// already holds a scratch name is never touched. True when no save is open.
bool CloseTemplateOutput();

// Drops the open save without writing anything.
void AbandonTemplateOutput();

// ---- Copies between the registry and the current template -----------------

// Writes the stored value (or the default) of [section] name into the open
// save of TemplatePath.
void CopyRegValueToTemplate(const std::string& section, const std::string& name, const std::string& defaultText);

// Stores the template's value (or the default when the template lacks it)
// in the registry.
void CopyTemplateValueToReg(const std::string& section, const std::string& name, const std::string& defaultText,
                            const std::string& file);

// ---- File system seam -------------------------------------------------------

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace qz
