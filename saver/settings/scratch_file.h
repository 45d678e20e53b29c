// Files written whole or not at all: the new content goes into a scratch
// file beside the target (same folder, so the move is a rename) and
// replaces the target in one step only once it is complete. A failed write
// (a full disk, a file in use) leaves the earlier file as it was. A name
// that some file or folder already holds is never opened.
#pragma once

#include <functional>
#include <string>

namespace qz {

// How the creation of a file that must be new went.
enum class NewFile { Created, AlreadyThere, Failed };

// Creates path as a new file holding content; never opens a file or folder
// that is already there (AlreadyThere). Failed when it cannot be created or
// written; a file it created is then removed again.
NewFile WriteNewFile(const std::string& path, const std::string& content);

// The scratch names beside a file: base, then base + "~1" ... base + "~99".
constexpr int kScratchNameCount = 100;

// Tries the scratch names of base in turn with create until one is made,
// leaving every name that is taken alone. The name made, or "" when a
// creation failed or every name is taken.
std::string CreateScratchFile(const std::string& base, const std::function<NewFile(const std::string&)>& create);

// As CreateScratchFile, with the n-th name (n of 0 .. kScratchNameCount - 1)
// given by nameOf: for files whose names must keep their own ending.
std::string CreateScratchFileNamedBy(const std::function<std::string(int n)>& nameOf,
                                     const std::function<NewFile(const std::string&)>& create);

// Creates a new, empty file beside target under the first free scratch name
// of target + ".~tmp". Its path, or "" when none could be created (the
// folder cannot be written).
std::string CreateScratchFileBeside(const std::string& target);

// Replaces target with source (same folder) in one step; false when the
// target could not be replaced (source is then left for the caller). A
// read-only target is never replaced, whatever the system's move would do
// with it.
bool ReplaceFileWith(const std::string& source, const std::string& target);

// Writes target through a scratch file: write fills the scratch file whose
// path it is given, and only when it returns true does that file replace
// target. On any failure the scratch file is removed and target is as it
// was. True when target now holds what write wrote.
bool WriteWholeOrNothing(const std::string& target, const std::function<bool(const std::string& scratch)>& write);

}  // namespace qz
