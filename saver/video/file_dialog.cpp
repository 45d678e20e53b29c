/*
 * Plain string rules behind the Save As dialog: a "|" filter turned into NUL-separated pairs, one
 * pair picked out by index, the dialog's flags composed, fixed-size buffers built and read back,
 * and the folder split off a chosen path. The functions share no state.
 */
#include "video/file_dialog.h"

namespace qz::video {

const char* const kPathTooLongMessage =
    "The chosen file name is too long.\r\n\r\n"
    "Please choose a folder and file name of at most 1023 characters.";

namespace {
constexpr uint32_t kOverwritePrompt = 0x2;   // OFN_OVERWRITEPROMPT
constexpr uint32_t kHideReadOnly = 0x4;      // OFN_HIDEREADONLY
constexpr uint32_t kHookAndTemplate = 0x60;  // OFN_ENABLEHOOK | OFN_ENABLETEMPLATE
}  // namespace

std::string GetPadFilter(std::string_view filter) {
  std::string out(filter);
  for (char& c : out)
    if (c == '|' || c == ':') c = '\0';
  return out;
}

std::string GetFilterByIndex(const std::string& filter, int32_t n) {
  // An empty filter, or one holding a single NUL, has no pairs.
  if (filter.empty() || filter == std::string(1, '\0')) return "";
  size_t start = 0;
  while (start < filter.size()) {
    const size_t first = filter.find('\0', start);
    // A last description with no NUL after it counts as no pair.
    if (first == std::string::npos) return "";
    const size_t second = filter.find('\0', first + 1);
    // With "Bitmaps\0*.bmp\0All\0*.*\0\0" and n of 2, the first pass skips past index 13, then
    // first is 17 and second 21, giving "All\0*.*".
    const std::string pair = filter.substr(start, second == std::string::npos ? std::string::npos : second - start);
    // An n of zero or below also gives the first pair.
    if (n <= 1) return pair;
    if (second == std::string::npos) return "";
    start = second + 1;
    --n;
  }
  return "";
}

uint32_t SaveDialogFlags(bool overwritePrompt, int32_t flags) {
  return (overwritePrompt ? kOverwritePrompt : 0u) | (static_cast<uint32_t>(flags) & ~kHookAndTemplate) |
         kHideReadOnly;
}

std::string ChosenFolder(const std::string& path, const std::string& title) {
  if (title.size() > path.size()) return "";
  // For a path "D:\x\a.bmp" and a title "a.bmp", this keeps "D:\x\".
  return path.substr(0, path.size() - title.size());
}

std::string FixedBuffer(const std::string& text, size_t size) {
  std::string buffer(size, '\0');
  // The test is strict, so a text of exactly size characters is refused too, and the buffer always
  // keeps a terminating NUL.
  if (text.size() < size) buffer.replace(0, text.size(), text);
  return buffer;
}

// A buffer with no NUL is returned whole, since find gives npos.
std::string UpToNul(const std::string& buffer) { return buffer.substr(0, buffer.find('\0')); }

}  // namespace qz::video
