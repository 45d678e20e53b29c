// Scratch files on the Windows file system.
#include <windows.h>

#include "settings/scratch_file.h"

namespace qz {

NewFile CreateNewEmptyFile(const std::string& path) {
  // CREATE_NEW never opens a file that is already there.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? NewFile::Taken : NewFile::Failed;
  }
  return CloseHandle(h) ? NewFile::Created : NewFile::Failed;
}

}  // namespace qz
