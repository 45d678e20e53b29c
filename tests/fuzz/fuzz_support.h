// Shared by the fuzz targets: the check that turns a broken property into a
// finding, the input as text, and a scratch file of the process's own for
// the readers that take a file.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

// A property every input must keep. A broken one aborts, which libFuzzer
// reports as a crash with the input that broke it.
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::qz::fuzz::Fail(#cond, __FILE__, __LINE__))

namespace qz::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
  std::fflush(stderr);
  std::abort();
}

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A file in a folder of this process's own, on a memory file system where
// there is one (the template readers read a whole file on every input).
inline std::string ScratchFile(const char* name) {
  namespace fs = std::filesystem;
  static const fs::path dir = [] {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                      : fs::temp_directory_path();
    fs::path d = base / ("qz_fuzz_" + std::to_string(getpid()));
    fs::create_directories(d, ec);
    // Gone again when the run ends normally (a crash leaves it for a look).
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(fs::path("/dev/shm") / ("qz_fuzz_" + std::to_string(getpid())), ignored);
      fs::remove_all(fs::temp_directory_path(ignored) / ("qz_fuzz_" + std::to_string(getpid())), ignored);
    });
    return d;
  }();
  return (dir / name).string();
}

// Writes bytes to path; a failure here is the machine's, not a finding.
inline void WriteFileOrExit(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write the scratch file %s\n", path.c_str());
    std::exit(2);
  }
}

}  // namespace qz::fuzz
