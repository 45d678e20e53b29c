// A finished recording confirmed from the file on disk, and the room a
// recording has left on its drive. The AVI library reports every write as
// done, even one whose data never reached the disk (it buffers, and a failed
// flush or index write is never returned), so a recording is taken for whole
// only when its file reads back whole, and it stops once its next frame can
// no longer fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz::video {

// The bytes of a file, read at any offset.
class AviBytes {
 public:
  virtual ~AviBytes() = default;
  virtual uint64_t Size() const = 0;
  // Reads n bytes at offset into out; false unless all of them are there.
  virtual bool Read(uint64_t offset, void* out, std::size_t n) const = 0;
};

// The bytes of a file already in memory (they must outlive it).
class AviBytesInMemory final : public AviBytes {
 public:
  explicit AviBytesInMemory(std::string_view bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool Read(uint64_t offset, void* out, std::size_t n) const override;

 private:
  std::string_view bytes_;
};

// What reading a finished AVI file back found.
enum class AviVerdict {
  kWhole,
  kNotAvi,          // no "RIFF" ... "AVI " header (or the file cannot be read)
  kSizeMismatch,    // the RIFF size is not the file's size: cut short, or data behind it
  kChunkPastEnd,    // a chunk runs past the end of the RIFF
  kNoMovieData,     // no "movi" list
  kNoIndex,         // no "idx1" index
  kFramesMissing,   // the index lists other than the frames written
  kEntryOutside,    // an index entry points outside the movie data
};

// Whether file is a whole AVI file of framesWritten video frames: its outer
// RIFF size matches the file's size (a few zero bytes behind it, as the
// library may leave them, are no data), it holds its "movi" list and its "idx1"
// index, the index lists exactly framesWritten frames of stream 0 ("00db" or
// "00dc"), every entry's chunk lies inside the movie data, and the first
// and the last frame's entries point at chunks of their own id and size.
// The index offsets may count from the "movi" list or from the start of the
// file.
AviVerdict CheckFinishedAvi(const AviBytes& file, int64_t framesWritten);

// The same on the file at path (kNotAvi when it cannot be opened). Windows
// only.
AviVerdict CheckFinishedAviFile(const std::string& path, int64_t framesWritten);

// ---- Room on the drive ---------------------------------------------------------------

// Kept free beyond the frames and the index: the file's headers, the
// library's buffers and the file system's own rounding.
constexpr uint64_t kDiskReserveBytes = 256 * 1024;
// The most frames written between two looks at the free space: about a
// second at the highest frame rate.
constexpr int64_t kMaxFramesBetweenRoomChecks = 30;

// How many more frames of frameBytes each fit on a drive with freeBytes
// free, for a file that holds framesWritten frames: each frame takes its
// chunk (8 bytes of header, the frame, a pad byte to an even size) and an
// index entry of 16 bytes, the whole index (8 bytes of header and one entry
// a frame written) is still to be written when the file is closed, and
// kDiskReserveBytes stay free. 0 when not even the next frame fits.
int64_t FramesThatFit(uint64_t freeBytes, int64_t framesWritten, int64_t frameBytes);

// The frames to write before the free space is looked at again, given how
// many fit now: half of them (the drive may be filled by others meanwhile),
// at least 1, at most kMaxFramesBetweenRoomChecks; 0 when none fits.
int64_t FramesBeforeNextRoomCheck(int64_t framesThatFit);

}  // namespace qz::video
