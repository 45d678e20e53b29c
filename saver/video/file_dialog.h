// clsFileIO: the system's "Save As" dialog behind a small object. It turns
// a filter written with "|" into the system's NUL-separated form, proposes
// the caller's file name, returns the chosen path and remembers the chosen
// file's folder, in memory and in [Video] DefaultDirectory.
//
// The rules are plain functions (file_dialog.cpp); the object and the
// system calls are Windows only (file_dialog_win32.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz::video {

// The file-name buffer handed to the system holds this many characters (the
// terminating NUL included); a chosen path that does not fit is refused.
constexpr size_t kFileNameBuffer = 1024;
constexpr size_t kFileTitleBuffer = 512;

// The filter with every "|" and ":" made a NUL (a ":" inside a description
// splits it as well).
std::string GetPadFilter(std::string_view filter);

// The n-th pair (1-based) of a NUL-separated filter: description, NUL,
// pattern. "" when there is no such pair.
std::string GetFilterByIndex(const std::string& filter, int32_t n);

// The dialog's flags: OFN_OVERWRITEPROMPT when overwritePrompt, the
// caller's flags without the hook and template bits, and always
// OFN_HIDEREADONLY.
uint32_t SaveDialogFlags(bool overwritePrompt, int32_t flags);

// The folder of a chosen path: its first (length of path - length of title)
// characters, ending with "\"; "" when the title is longer than the path.
std::string ChosenFolder(const std::string& path, const std::string& title);

// text in a buffer of size characters, the rest NUL; a text that does not
// fit leaves the buffer empty (all NUL) rather than cut.
std::string FixedBuffer(const std::string& text, size_t size);

// The text of a buffer up to its first NUL.
std::string UpToNul(const std::string& buffer);

// The message shown when the chosen path is longer than the buffer holds.
extern const char* const kPathTooLongMessage;

}  // namespace qz::video
