// The check of a finished recording on any bytes: the first two bytes are
// the frames the recording wrote, the rest is the file. Checks: a file
// taken for whole starts with the RIFF "AVI " header, is no shorter than
// its RIFF size says, and holds exactly the frames written (one frame more
// is never whole too).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "video/avi_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qz::video::AviVerdict;
  if (size < 2) return 0;
  const int64_t frames = data[0] | data[1] << 8;
  const std::string file = qz::fuzz::Text(data + 2, size - 2);
  const qz::video::AviBytesInMemory bytes(file);
  if (qz::video::CheckFinishedAvi(bytes, frames) != AviVerdict::kWhole) return 0;
  FUZZ_CHECK(file.size() >= 12 && file.compare(0, 4, "RIFF") == 0 && file.compare(8, 4, "AVI ") == 0);
  const uint64_t riffSize = static_cast<uint8_t>(file[4]) | static_cast<uint8_t>(file[5]) << 8 |
                            static_cast<uint8_t>(file[6]) << 16 | static_cast<uint64_t>(static_cast<uint8_t>(file[7])) << 24;
  FUZZ_CHECK(file.size() >= 8 + riffSize);
  FUZZ_CHECK(qz::video::CheckFinishedAvi(bytes, frames + 1) == AviVerdict::kFramesMissing);
  return 0;
}
