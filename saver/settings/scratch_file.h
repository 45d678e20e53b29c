// Files written whole or not at all: the new content goes into a scratch
// file beside the target (same folder, so the move is a rename) and
// replaces the target in one step only once it is complete. A failed write
// (a full disk, a file in use) leaves the earlier file as it was.
#pragma once

#include <functional>
#include <string>

namespace qz {

// Creates path as a new, empty file and closes it; never opens a file that
// is already there (Taken). (Windows: scratch_file_win32.cpp.)
enum class NewFile { Created, Taken, Failed };
NewFile CreateNewEmptyFile(const std::string& path);

// Creates a new, empty file beside target under a name no file holds:
// target + ".~tmp", else target + ".~tmp1", ".~tmp2" ... A name that is
// taken belongs to someone else and is left alone. The scratch file's path,
// or "" when none could be created (the folder cannot be written).
std::string CreateScratchFileBeside(const std::string& target);

// Writes target through a scratch file: write fills the scratch file whose
// path it is given, and only when it returns true does that file replace
// target (ReplaceFileWith). On any failure the scratch file is removed and
// target is as it was. True when target now holds what write wrote.
bool WriteWholeOrNothing(const std::string& target, const std::function<bool(const std::string& scratch)>& write);

}  // namespace qz
