/*
 * Picks where the program's own files go by testing whether a folder can be written with a
 * short-lived probe file, and by falling back to a shell special folder when the program's folder
 * cannot be written. A folder set for tests replaces the program's folder in every choice, and
 * both folder choices go through WritableOr.
 */
#include "video/output_folders.h"

#include <windows.h>
#include <shlobj.h>

#include "forms/app.h"
#include "video/frame_capture.h"

namespace qz::video {

namespace {
std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

// A folder, or fallback when the folder is not writable and fallback names
// a folder.
std::string WritableOr(const std::string& folder, const std::string& fallback) {
  // An empty fallback, when the shell could not resolve the special folder, keeps the program's
  // folder even though it cannot be written.
  if (FolderWritable(folder) || fallback.empty()) return folder;
  return fallback;
}
}  // namespace

void SetProgramFolderForTests(const std::string& folder) { FolderOverride() = folder; }

std::string ProgramFolder() { return FolderOverride().empty() ? forms::App::Path() : FolderOverride(); }

bool FolderWritable(const std::string& folder) {
  const std::string probe =
      JoinFolder(folder, "~qz" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(GetTickCount()) + ".tmp");
  // CREATE_NEW fails rather than opening a file that is already there, and the name built from the
  // process id and tick count keeps probes from colliding. Delete-on-close removes the file when
  // its handle closes.
  HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  DeleteFileA(probe.c_str());  // in case the system kept it
  return true;
}

std::string SpecialFolder(int csidl) {
  LPITEMIDLIST list = nullptr;
  if (SHGetSpecialFolderLocation(nullptr, csidl, &list) != S_OK || list == nullptr) return "";
  char path[1024] = {};
  const BOOL ok = SHGetPathFromIDListA(list, path);
  // The item list from the shell is freed whether or not a path was found.
  CoTaskMemFree(list);
  return ok ? std::string(path) : std::string();
}

std::string CaptureFolder() { return WritableOr(ProgramFolder(), SpecialFolder(CSIDL_MYPICTURES)); }

std::string DefaultVideoFolder() { return WritableOr(ProgramFolder(), SpecialFolder(CSIDL_PERSONAL)); }

}  // namespace qz::video
