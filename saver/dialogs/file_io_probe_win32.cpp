// The template dialog's file checks on the Windows file system.
#include <windows.h>

#include "dialogs/file_io_rules.h"

namespace qz::dialogs {

namespace {

class WindowsProbeFiles : public ProbeFiles {
 public:
  // Passes an empty text to WriteNewFile, so the probe's scratch file is created empty.
  NewFile CreateNew(const std::string& path) override { return WriteNewFile(path, std::string()); }
  bool Remove(const std::string& path) override { return DeleteFileA(path.c_str()) != 0; }
};

}  // namespace

ProbeFiles& SystemProbeFiles() {
  static WindowsProbeFiles files;
  return files;
}

bool IsListableFile(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  // A missing or unreadable path gives INVALID_FILE_ATTRIBUTES and is not listed.
  if (a == INVALID_FILE_ATTRIBUTES) return false;
  // Any folder, hidden or system bit excludes the file; read-only files are still listed.
  return (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

}  // namespace qz::dialogs
