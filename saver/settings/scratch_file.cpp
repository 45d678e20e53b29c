#include "settings/scratch_file.h"

#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace qz {

std::string CreateScratchFile(const std::string& base, const std::function<NewFile(const std::string&)>& create) {
  return CreateScratchFileNamedBy([&base](int n) { return n == 0 ? base : base + "~" + std::to_string(n); }, create);
}

std::string CreateScratchFileNamedBy(const std::function<std::string(int n)>& nameOf,
                                     const std::function<NewFile(const std::string&)>& create) {
  for (int n = 0; n < kScratchNameCount; ++n) {
    const std::string name = nameOf(n);
    switch (create(name)) {
      case NewFile::Created: return name;
      case NewFile::Failed: return std::string();
      case NewFile::AlreadyThere: break;  // someone's file: the next name
    }
  }
  return std::string();
}

std::string CreateScratchFileBeside(const std::string& target) {
  return CreateScratchFile(target + ".~tmp", [](const std::string& name) { return WriteNewFile(name, std::string()); });
}

bool WriteWholeOrNothing(const std::string& target, const std::function<bool(const std::string& scratch)>& write) {
  if (target.empty()) return false;
  const std::string scratch = CreateScratchFileBeside(target);
  if (scratch.empty()) return false;
  if (write(scratch) && ReplaceFileWith(scratch, target)) return true;
  std::remove(scratch.c_str());
  return false;
}

#ifndef _WIN32
// On Windows these two are in scratch_file_win32.cpp.

NewFile WriteNewFile(const std::string& path, const std::string& content) {
  // O_EXCL never opens what is already there, not even through a link.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? NewFile::AlreadyThere : NewFile::Failed;
  bool written = true;
  for (std::size_t done = 0; written && done < content.size();) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR) continue;
    else written = false;
  }
  const bool closed = ::close(fd) == 0;
  if (written && closed) return NewFile::Created;
  ::unlink(path.c_str());  // no partial file stays behind
  return NewFile::Failed;
}

// rename replaces an existing target in one step, a read-only one too: a
// target without any write permission counts as read-only (by its mode, as
// the superuser may write anything).
bool ReplaceFileWith(const std::string& source, const std::string& target) {
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) == 0 && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return std::rename(source.c_str(), target.c_str()) == 0;
}
#endif

}  // namespace qz
