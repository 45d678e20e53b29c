// Where the program's own files go: the capture bitmaps and the default
// video folder belong in the program's folder, but an installed saver sits
// in a folder the user cannot write to (the system folder); they then go to
// the user's Pictures (bitmaps) and Documents (videos) folders, under the
// same file names. (Windows only.)
#pragma once

#include <string>

namespace qz::video {

// The program's folder (without a trailing "\").
std::string ProgramFolder();

// Whether a new file can be created in the folder (a probe file is made and
// removed at once).
bool FolderWritable(const std::string& folder);

// The path of a shell special folder (CSIDL), or "" when the shell cannot
// resolve it.
std::string SpecialFolder(int csidl);

// The folder of the capture bitmaps: the program's folder when writable,
// else the user's Pictures folder (the program's folder when there is none).
std::string CaptureFolder();

// The folder proposed for videos when none is stored: the program's folder
// when writable, else the user's Documents folder.
std::string DefaultVideoFolder();

// Tests: a program folder to use instead of the real one ("" restores it).
void SetProgramFolderForTests(const std::string& folder);

}  // namespace qz::video
