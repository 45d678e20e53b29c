#include "video/avi_check.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qz::video {

namespace {

constexpr std::size_t kIndexEntryBytes = 16;
// Index entries read in one go: 64 KiB.
constexpr std::size_t kIndexBlockEntries = 4096;
// The most zero bytes taken behind the RIFF.
constexpr uint64_t kMaxZeroTail = 64 * 1024;

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool IsFourCc(const uint8_t* p, const char* code) { return std::memcmp(p, code, 4) == 0; }

// A chunk of stream 0 that holds a video frame: "00db" (uncompressed) or
// "00dc" (compressed).
bool IsVideoFrame(const uint8_t* id) {
  return id[0] == '0' && id[1] == '0' && id[2] == 'd' && (id[3] == 'b' || id[3] == 'c');
}

// Whether the bytes from `from` to the end of the file are a short run of
// zeros: the library may leave a few behind the RIFF (none is data).
bool OnlyZerosFrom(const AviBytes& file, uint64_t from) {
  const uint64_t size = file.Size();
  if (size == from) return true;
  if (size - from > kMaxZeroTail) return false;
  std::vector<uint8_t> tail(static_cast<std::size_t>(size - from));
  return file.Read(from, tail.data(), tail.size()) &&
         std::all_of(tail.begin(), tail.end(), [](uint8_t b) { return b == 0; });
}

struct Layout {
  uint64_t moviType = 0;  // where the list type "movi" stands; 0 when none
  uint64_t moviEnd = 0;   // the end of the list's data
  uint64_t index = 0;     // the first entry of "idx1"; 0 when none
  uint64_t indexBytes = 0;
};

// Walks the chunks of the outer RIFF, which ends at riffEnd.
AviVerdict FindChunks(const AviBytes& file, uint64_t riffEnd, Layout& out) {
  for (uint64_t at = 12; at < riffEnd;) {
    uint8_t header[12];
    if (at + 8 > riffEnd || !file.Read(at, header, 8)) return AviVerdict::kChunkPastEnd;
    const uint64_t size = Le32(header + 4);
    const uint64_t end = at + 8 + size;
    if (end > riffEnd) return AviVerdict::kChunkPastEnd;
    if (IsFourCc(header, "LIST") && size >= 4 && out.moviType == 0) {
      if (!file.Read(at + 8, header + 8, 4)) return AviVerdict::kChunkPastEnd;
      if (IsFourCc(header + 8, "movi")) {
        out.moviType = at + 8;
        out.moviEnd = end;
      }
    } else if (IsFourCc(header, "idx1") && out.index == 0) {
      out.index = at + 8;
      out.indexBytes = size;
    }
    at = end + (size & 1);
  }
  return AviVerdict::kWhole;
}

// Whether an index entry's chunk, with its offset counted from base, lies in
// the movie data; header (when given) receives the chunk's 8 header bytes.
bool EntryInside(const AviBytes& file, const Layout& l, uint64_t base, const uint8_t* entry, uint8_t* header) {
  const uint64_t at = base + Le32(entry + 8);
  const uint64_t length = Le32(entry + 12);
  if (at < l.moviType + 4 || at + 8 + length > l.moviEnd) return false;
  return header == nullptr || file.Read(at, header, 8);
}

// Whether the chunk that the entry points at from base is the one it names.
bool EntryMatches(const AviBytes& file, const Layout& l, uint64_t base, const uint8_t* entry) {
  uint8_t header[8];
  return EntryInside(file, l, base, entry, header) && std::memcmp(header, entry, 4) == 0 &&
         Le32(header + 4) == Le32(entry + 12);
}

}  // namespace

bool AviBytesInMemory::Read(uint64_t offset, void* out, std::size_t n) const {
  if (offset > bytes_.size() || n > bytes_.size() - offset) return false;
  if (n > 0) std::memcpy(out, bytes_.data() + offset, n);
  return true;
}

AviVerdict CheckFinishedAvi(const AviBytes& file, int64_t framesWritten) {
  const uint64_t fileSize = file.Size();
  uint8_t riff[12];
  if (fileSize < 12 || !file.Read(0, riff, 12) || !IsFourCc(riff, "RIFF") || !IsFourCc(riff + 8, "AVI "))
    return AviVerdict::kNotAvi;
  const uint64_t riffSize = Le32(riff + 4);
  const uint64_t riffEnd = 8 + riffSize;
  if (fileSize < riffEnd || !OnlyZerosFrom(file, riffEnd)) return AviVerdict::kSizeMismatch;

  Layout l;
  if (const AviVerdict found = FindChunks(file, riffEnd, l); found != AviVerdict::kWhole) return found;
  if (l.moviType == 0) return AviVerdict::kNoMovieData;
  if (l.index == 0) return AviVerdict::kNoIndex;

  // Entries count from the "movi" list type (the common form) or from the
  // start of the file; the first entry tells which.
  const uint64_t entries = l.indexBytes / kIndexEntryBytes;
  std::vector<uint8_t> block;
  uint64_t base = 0;
  int64_t frames = 0;
  uint8_t lastFrame[kIndexEntryBytes] = {};
  for (uint64_t first = 0; first < entries; first += kIndexBlockEntries) {
    const uint64_t n = std::min<uint64_t>(kIndexBlockEntries, entries - first);
    block.resize(static_cast<std::size_t>(n * kIndexEntryBytes));
    if (!file.Read(l.index + first * kIndexEntryBytes, block.data(), block.size())) return AviVerdict::kChunkPastEnd;
    if (first == 0) {
      if (EntryMatches(file, l, l.moviType, block.data())) base = l.moviType;
      else if (!EntryMatches(file, l, 0, block.data())) return AviVerdict::kEntryOutside;
    }
    for (uint64_t i = 0; i < n; ++i) {
      const uint8_t* entry = block.data() + i * kIndexEntryBytes;
      if (!EntryInside(file, l, base, entry, nullptr)) return AviVerdict::kEntryOutside;
      if (!IsVideoFrame(entry)) continue;
      ++frames;
      std::memcpy(lastFrame, entry, kIndexEntryBytes);
    }
  }
  if (frames != framesWritten) return AviVerdict::kFramesMissing;
  // The last frame is where its entry says: the index was not written over
  // data that never landed.
  if (frames > 0 && !EntryMatches(file, l, base, lastFrame)) return AviVerdict::kEntryOutside;
  return AviVerdict::kWhole;
}

int64_t FramesThatFit(uint64_t freeBytes, int64_t framesWritten, int64_t frameBytes) {
  if (frameBytes < 0 || framesWritten < 0) return 0;
  const uint64_t closing = kDiskReserveBytes + 8 + kIndexEntryBytes * static_cast<uint64_t>(framesWritten);
  if (freeBytes <= closing) return 0;
  const uint64_t perFrame = 8 + static_cast<uint64_t>(frameBytes) + (frameBytes & 1) + kIndexEntryBytes;
  const uint64_t fit = (freeBytes - closing) / perFrame;
  return fit > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(fit);
}

int64_t FramesBeforeNextRoomCheck(int64_t framesThatFit) {
  if (framesThatFit < 1) return 0;
  return std::clamp<int64_t>(framesThatFit / 2, 1, kMaxFramesBetweenRoomChecks);
}

}  // namespace qz::video
