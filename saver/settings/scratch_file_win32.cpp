// Scratch files on the Windows file system: a new file, and a finished file
// put in place of the old one in one step.
#include <windows.h>

#include <algorithm>
#include <string>

#include "settings/scratch_file.h"

namespace qz {

NewFile WriteNewFile(const std::string& path, const std::string& content) {
  // CREATE_NEW never opens a file that is already there.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return NewFile::AlreadyThere;
    // A folder of that name may be refused with another error: still taken.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES ? NewFile::AlreadyThere : NewFile::Failed;
  }
  bool written = true;
  for (std::size_t done = 0; written && done < content.size();) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 20));
    DWORD n = 0;
    written = WriteFile(h, content.data() + done, chunk, &n, nullptr) && n == chunk;
    done += n;
  }
  const bool closed = CloseHandle(h) != 0;
  if (written && closed) return NewFile::Created;
  DeleteFileA(path.c_str());  // no partial file stays behind
  return NewFile::Failed;
}

bool ReplaceFileWith(const std::string& source, const std::string& target) {
  // Wine's move replaces a read-only file (and drops the flag); Windows' refuses.
  const DWORD existing = GetFileAttributesA(target.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0) return false;
  return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace qz
