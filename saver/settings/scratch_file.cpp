#include "settings/scratch_file.h"

#include <cstdio>

#include "settings/template_file.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace qz {

#ifndef _WIN32
// O_EXCL never opens a file that is already there.
NewFile CreateNewEmptyFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return errno == EEXIST ? NewFile::Taken : NewFile::Failed;
  return ::close(fd) == 0 ? NewFile::Created : NewFile::Failed;
}
#endif

std::string CreateScratchFileBeside(const std::string& target) {
  constexpr int kScratchNames = 100;
  for (int n = 0; n < kScratchNames; ++n) {
    const std::string scratch = target + ".~tmp" + (n == 0 ? std::string() : std::to_string(n));
    switch (CreateNewEmptyFile(scratch)) {
      case NewFile::Created: return scratch;
      case NewFile::Failed: return "";
      case NewFile::Taken: break;
    }
  }
  return "";
}

bool WriteWholeOrNothing(const std::string& target, const std::function<bool(const std::string& scratch)>& write) {
  if (target.empty()) return false;
  const std::string scratch = CreateScratchFileBeside(target);
  if (scratch.empty()) return false;
  if (write(scratch) && ReplaceFileWith(scratch, target)) return true;
  std::remove(scratch.c_str());
  return false;
}

}  // namespace qz
