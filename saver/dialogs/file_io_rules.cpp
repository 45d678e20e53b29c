/*
 * Holds the template dialog's rules that need no window: splitting a filter text into description
 * and pattern pairs, joining the folder and the typed name, adding a default extension, the
 * refusal and failure texts, and the write probe. ProbeWritable touches files only through the
 * ProbeFiles it is given, so SystemProbeFiles or a test fake can serve, while CreateScratchFile
 * chooses the scratch name.
 */
#include "dialogs/file_io_rules.h"

#include "base/product.h"
#include "forms/app.h"

namespace qz::dialogs {

const char* const kSelectExistingFileText = "Please select an existing file.";
const char* const kEnterFileNameText = "Please enter a file name.";
const char* const kEnterValidPathText = "Please enter a valid path and file.";

std::vector<FileTypeEntry> ParseFileTypes(const std::string& fileTypes) {
  std::vector<FileTypeEntry> out;
  std::size_t at = 0;
  // Example: "Text|*.txt|All|*.*|" yields (Text, *.txt) and (All, *.*); then at equals the length
  // and the loop ends.
  while (at + 1 < fileTypes.size()) {
    const std::size_t bar = fileTypes.find('|', at);
    if (bar == std::string::npos) break;
    const std::size_t next = fileTypes.find('|', bar + 1);
    if (next == std::string::npos) break;
    out.push_back({fileTypes.substr(at, bar - at), fileTypes.substr(bar + 1, next - bar - 1)});
    at = next + 1;
  }
  return out;
}

std::string ComposeFullFileName(const std::string& folder, const std::string& typedName) {
  // An empty folder gives "\" followed by the name.
  if (!folder.empty() && folder.back() == '\\') return folder + typedName;
  return folder + "\\" + typedName;
}

std::string WithDefaultExtension(const std::string& full, const std::string& extension) {
  const std::size_t slash = full.find_last_of("\\/");
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // Example: "C:\a.b\tpl" has no dot after its last separator, so it becomes "C:\a.b\tpl." plus
  // the extension.
  if (full.find('.', nameStart) != std::string::npos) return full;
  return full + "." + extension;
}

bool IsBlankName(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

std::string NotATemplateText(const std::string& path) {
  return std::string("This file is not a ") + kProductName + " template.\r\n\r\n" + path;
}

std::string TemplateNotSavedText(const std::string& path) {
  return "The template could not be saved:\r\n" + path +
         "\r\n\r\nThe file may be read-only or in use, or the disk may be full.  "
         "An earlier file of that name is unchanged.";
}

void ReportTemplateNotSaved(const std::string& path) {
  forms::MsgBox(TemplateNotSavedText(path), forms::vbOKOnly + forms::vbExclamation, kProductName);
}

bool ProbeWritable(const std::string& full, ProbeFiles& files) {
  // A scratch file that is already there belongs to someone: another name.
  const std::string scratch =
      CreateScratchFile(full + "0", [&files](const std::string& name) { return files.CreateNew(name); });
  // Remove runs only when a scratch name was created.
  return !scratch.empty() && files.Remove(scratch);
}

}  // namespace qz::dialogs
