// The check of a finished recording read back from its bytes (small AVI
// files built here, whole and broken in the ways a full disk breaks them),
// and the room a recording needs on its drive.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "video/avi_check.h"

namespace qz::video {

// Verdicts by name in a failure's message.
void PrintTo(AviVerdict v, std::ostream* os) {
  static const char* const kNames[] = {"kWhole",        "kNotAvi",        "kSizeMismatch", "kChunkPastEnd",
                                       "kNoMovieData",  "kNoIndex",       "kFramesMissing", "kEntryOutside"};
  *os << kNames[static_cast<int>(v)];
}

namespace {

std::string Le32(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>(v >> 24)};
}

std::string Chunk(const std::string& id, const std::string& data) {
  return id + Le32(static_cast<uint32_t>(data.size())) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}

// A recording as the AVI library lays it out: the headers, the "movi" list
// of `frames` chunks of frameBytes each, then the "idx1" index.
struct AviFixture {
  int frames = 3;
  int frameBytes = 36;
  bool absoluteOffsets = false;  // index offsets from the start of the file
  bool writeIndex = true;
  int indexedFrames = -1;        // frames the index lists (-1: all)
  int32_t lastEntryShift = 0;    // moves the last entry's offset

  std::string Build() const {
    const std::string headers = Chunk("LIST", "hdrl" + Chunk("avih", std::string(56, '\x01')));
    std::string movi = "movi";
    std::string index;
    const uint64_t moviType = 12 + headers.size() + 8;
    const int listed = indexedFrames < 0 ? frames : indexedFrames;
    for (int i = 0; i < frames; ++i) {
      const uint32_t at = static_cast<uint32_t>(movi.size() + (absoluteOffsets ? moviType : 0));
      movi += Chunk("00db", std::string(static_cast<size_t>(frameBytes), static_cast<char>('a' + i % 26)));
      if (i >= listed) continue;
      const int32_t shift = i == listed - 1 ? lastEntryShift : 0;
      index += "00db" + Le32(0x10) + Le32(static_cast<uint32_t>(static_cast<int64_t>(at) + shift)) +
               Le32(static_cast<uint32_t>(frameBytes));
    }
    std::string body = "AVI " + headers + Chunk("LIST", movi) + (writeIndex ? Chunk("idx1", index) : "");
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
  }
};

// Where a fixture's parts begin: the "movi" list's data and the index.
size_t MoviAt(const std::string& avi) { return avi.find("movi") + 4; }
size_t IndexAt(const std::string& avi) { return avi.find("idx1") + 8; }

std::string WithRiffSize(std::string avi, uint32_t size) { return avi.replace(4, 4, Le32(size)); }

TEST(AviCheck, AWholeFileAndTheWaysAFullDiskBreaksOne) {
  const std::string whole = AviFixture{}.Build();
  AviFixture absolute;
  absolute.absoluteOffsets = true;
  AviFixture oddFrames;
  oddFrames.frameBytes = 35;  // each chunk padded to an even size
  AviFixture noIndex;
  noIndex.writeIndex = false;
  AviFixture fewer;
  fewer.indexedFrames = 2;
  AviFixture pastEnd;
  pastEnd.lastEntryShift = 1000;
  AviFixture misplaced;
  misplaced.lastEntryShift = -4;  // inside the data, but not where its chunk is
  AviFixture manyFrames;
  manyFrames.frames = 5000;      // an index read in more than one block
  manyFrames.frameBytes = 2;

  std::string badInnerChunk = whole;
  badInnerChunk.replace(MoviAt(whole) - 8, 4, Le32(100000));  // the "movi" list's size

  const struct {
    const char* label;
    std::string bytes;
    int64_t framesWritten;
    AviVerdict verdict;
  } cases[] = {
      {"whole", whole, 3, AviVerdict::kWhole},
      {"whole, offsets from the file's start", absolute.Build(), 3, AviVerdict::kWhole},
      {"whole, frames of an odd size", oddFrames.Build(), 3, AviVerdict::kWhole},
      {"whole, 5000 frames", manyFrames.Build(), 5000, AviVerdict::kWhole},
      {"cut short inside movi", whole.substr(0, MoviAt(whole) + 50), 3, AviVerdict::kSizeMismatch},
      {"cut short inside the index", whole.substr(0, IndexAt(whole) + 20), 3, AviVerdict::kSizeMismatch},
      {"cut short before the index", whole.substr(0, IndexAt(whole) - 8), 3, AviVerdict::kSizeMismatch},
      {"cut short before the index, RIFF size fixed up",
       WithRiffSize(whole.substr(0, IndexAt(whole) - 8), static_cast<uint32_t>(IndexAt(whole) - 16)), 3,
       AviVerdict::kNoIndex},
      {"RIFF size larger than the file", WithRiffSize(whole, static_cast<uint32_t>(whole.size() + 4000)), 3,
       AviVerdict::kSizeMismatch},
      {"zeros behind the RIFF, as the library leaves them", whole + std::string(20, '\0'), 3, AviVerdict::kWhole},
      {"data behind the RIFF", whole + std::string(20, '\0') + "00db", 3, AviVerdict::kSizeMismatch},
      {"a long run of zeros behind the RIFF", whole + std::string(70000, '\0'), 3, AviVerdict::kSizeMismatch},
      {"no index", noIndex.Build(), 3, AviVerdict::kNoIndex},
      {"index lists fewer frames than written", fewer.Build(), 3, AviVerdict::kFramesMissing},
      {"more frames written than the index lists", whole, 4, AviVerdict::kFramesMissing},
      {"an entry past the end", pastEnd.Build(), 3, AviVerdict::kEntryOutside},
      {"the last entry off its chunk", misplaced.Build(), 3, AviVerdict::kEntryOutside},
      {"a list that runs past the RIFF", badInnerChunk, 3, AviVerdict::kChunkPastEnd},
      {"no movie data", "RIFF" + Le32(4 + 8) + "AVI " + Chunk("idx1", ""), 0, AviVerdict::kNoMovieData},
      {"empty file", "", 0, AviVerdict::kNotAvi},
      {"not an AVI", "RIFF" + Le32(4) + "WAVE", 0, AviVerdict::kNotAvi},
      // The reproduction's file: its header claims more than it holds, and
      // it has no index.
      {"header of 600 frames over 155", WithRiffSize(whole.substr(0, IndexAt(whole) - 20), 1898344), 3,
       AviVerdict::kSizeMismatch},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckFinishedAvi(AviBytesInMemory(c.bytes), c.framesWritten), c.verdict) << c.label;
}

TEST(AviRoom, FramesThatFitCountTheFramesTheIndexAndTheReserve) {
  // A frame of 100 bytes takes 8 + 100 + 16 = 124; the index, 8 + 16 a frame.
  const uint64_t closing = kDiskReserveBytes + 8;
  const struct {
    uint64_t freeBytes;
    int64_t written, frameBytes, fit;
  } cases[] = {
      {0, 0, 100, 0},
      {closing, 0, 100, 0},
      {closing + 123, 0, 100, 0},
      {closing + 124, 0, 100, 1},
      {closing + 10 * 124, 0, 100, 10},
      {closing + 10 * 16 + 124, 10, 100, 1},  // the index of the frames written comes first
      {closing + 10 * 16 + 123, 10, 100, 0},
      {closing + 126, 0, 101, 1},              // an odd frame is padded
      {closing + 125, 0, 101, 0},
      {uint64_t{1} << 40, 0, 1920 * 1080 * 3, 176746},  // a terabyte of full-size frames
  };
  for (const auto& c : cases)
    EXPECT_EQ(FramesThatFit(c.freeBytes, c.written, c.frameBytes), c.fit)
        << c.freeBytes << " free, " << c.written << " written, " << c.frameBytes << " bytes";
}

TEST(AviRoom, TheFreeSpaceIsAskedMoreOftenAsItRunsOut) {
  const struct {
    int64_t fit, before;
  } cases[] = {{0, 0}, {-1, 0}, {1, 1}, {2, 1}, {3, 1}, {10, 5}, {60, 30}, {61, 30}, {100000, 30}};
  for (const auto& c : cases) EXPECT_EQ(FramesBeforeNextRoomCheck(c.fit), c.before) << c.fit;
}

}  // namespace
}  // namespace qz::video
