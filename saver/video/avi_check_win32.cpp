// The check of a finished AVI file, on the file on disk.
#include <windows.h>

#include "video/avi_check.h"

namespace qz::video {

namespace {

class FileBytes final : public AviBytes {
 public:
  explicit FileBytes(HANDLE file) : file_(file) {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size)) size_ = static_cast<uint64_t>(size.QuadPart);
  }
  uint64_t Size() const override { return size_; }
  bool Read(uint64_t offset, void* out, std::size_t n) const override {
    if (offset > size_ || n > size_ - offset) return false;
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN)) return false;
    auto* bytes = static_cast<char*>(out);
    while (n > 0) {
      const DWORD chunk = n > (1u << 20) ? (1u << 20) : static_cast<DWORD>(n);
      DWORD got = 0;
      if (!ReadFile(file_, bytes, chunk, &got, nullptr) || got == 0) return false;
      bytes += got;
      n -= got;
    }
    return true;
  }

 private:
  HANDLE file_;
  uint64_t size_ = 0;
};

}  // namespace

AviVerdict CheckFinishedAviFile(const std::string& path, int64_t framesWritten) {
  // Another program reading the new file (a virus scanner) does not stop
  // the check.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return AviVerdict::kNotAvi;
  const AviVerdict verdict = CheckFinishedAvi(FileBytes(file), framesWritten);
  CloseHandle(file);
  return verdict;
}

}  // namespace qz::video
