// The rules of the template file dialog (frmFileIO) that need no window:
// the file-type pairs of its filter text, the full name it composes, the
// default extension, the write probe of a save and the texts it shows.
#pragma once

#include <string>
#include <vector>

#include "settings/scratch_file.h"

namespace qz::dialogs {

// One offered file type: the description cboTypes shows and the pattern
// cboFilter holds at the same position.
struct FileTypeEntry {
  std::string description;
  std::string pattern;
};

// The pairs of a filter text "description|pattern|description|pattern|":
// from the first character, while it lies before the last one, the text up
// to the next "|" is a description and the text after it up to the
// following "|" its pattern. A text that breaks off without its "|" ends
// the walk there (the pair it started is dropped).
std::vector<FileTypeEntry> ParseFileTypes(const std::string& fileTypes);

// The folder list's path, "\" unless it already ends with one, and the
// file-name box's text as typed (not trimmed).
std::string ComposeFullFileName(const std::string& folder, const std::string& typedName);

// A file name without any "." gets "." and the extension; a name with one
// is kept as it is. Only the file name counts (the part after the last
// "\" or "/", both folder separators to Windows): a dot in a folder name
// does not.
std::string WithDefaultExtension(const std::string& full, const std::string& extension);

// True when the text is empty or only blanks.
bool IsBlankName(const std::string& text);

// The refusals of AcceptSelection.
extern const char* const kSelectExistingFileText;  // open: no such file
extern const char* const kEnterFileNameText;       // save: empty name
extern const char* const kEnterValidPathText;      // save: the probe failed
// open: the file holds no template (the sentence, then the path).
std::string NotATemplateText(const std::string& path);

// Shows that the template `path` could not be written (the file in use,
// the disk full ...), that an earlier file of that name is unchanged:
// exclamation icon, OK, title "QORV Zavad".
void ReportTemplateNotSaved(const std::string& path);
std::string TemplateNotSavedText(const std::string& path);

// ---- the write probe ---------------------------------------------------------

// The file operations of the probe (real files on Windows, a fake in tests).
class ProbeFiles {
 public:
  virtual ~ProbeFiles() = default;
  // Creates path as a new empty file and closes it; never opens a file
  // that exists (AlreadyThere).
  virtual NewFile CreateNew(const std::string& path) = 0;
  virtual bool Remove(const std::string& path) = 0;
};

// Whether a file can be created beside `full`: a scratch file named full +
// "0" is created empty, closed and deleted. When a file of that name exists
// it is left alone and the next free name full + "0~1", "0~2" ... serves
// instead (the template writer's scratch names, CreateScratchFile). False
// when the creation or the removal fails (or no free name is found); no
// scratch file is left behind unless its removal failed.
bool ProbeWritable(const std::string& full, ProbeFiles& files);

// The Windows file system. (Windows only: file_io_probe_win32.cpp.)
ProbeFiles& SystemProbeFiles();

// True when path names a file the file list can show: it exists and is not
// a folder, a hidden or a system file. (Windows only.)
bool IsListableFile(const std::string& path);

}  // namespace qz::dialogs
