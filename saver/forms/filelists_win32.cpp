// Drive, folder and file lists over the file system (no current-directory
// changes).
#include <windows.h>

#include <algorithm>
#include <cctype>

#include "forms/forms_internal_win32.h"

namespace qz::forms {

namespace {
std::string Lower(std::string s) {
  // The unsigned char cast keeps tolower defined for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
bool IsFolder(const std::string& p) {
  DWORD a = GetFileAttributesA(p.c_str());
  // A path that does not exist counts as no folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}
std::string WithSlash(std::string p) {
  // An empty path stays empty rather than becoming a lone backslash.
  if (!p.empty() && p.back() != '\\' && p.back() != '/') p += '\\';
  return p;
}
// "c:", "c: [label]", "c:\x\", "relative" -> a full folder path without a
// trailing backslash (except at a drive's root), or "" when it is no folder.
std::string FullFolder(const std::string& in, const std::string& base) {
  std::string p = in;
  // A drive-list entry such as "c: [label]" is cut down to its drive, "c:".
  if (p.size() >= 2 && p[1] == ':' && (p.size() == 2 || p[2] == ' ')) p = p.substr(0, 2);  // a drive
  std::string full;
  if (p.size() == 2 && p[1] == ':') {
    char buf[MAX_PATH + 1] = {};
    // GetFullPathNameA on a bare "c:" gives that drive's current folder. If the call fails, the
    // drive's root is used.
    DWORD n = GetFullPathNameA(p.c_str(), MAX_PATH, buf, nullptr);  // that drive's current folder
    full = n ? std::string(buf, n) : p + "\\";
  } else {
    // Paths with a drive letter or a UNC prefix are taken as they are; anything else is joined to
    // base.
    bool absolute = (p.size() >= 2 && p[1] == ':') || (p.size() >= 2 && p[0] == '\\' && p[1] == '\\');
    std::string joined = absolute ? p : WithSlash(base) + p;
    char buf[MAX_PATH + 1] = {};
    DWORD n = GetFullPathNameA(joined.c_str(), MAX_PATH, buf, nullptr);
    // A return above MAX_PATH is the size the buffer would need, so an over-long path counts as a
    // failure.
    if (!n || n > MAX_PATH) return std::string();
    full = std::string(buf, n);
  }
  while (full.size() > 3 && (full.back() == '\\' || full.back() == '/')) full.pop_back();
  if (full.size() == 2 && full[1] == ':') full += '\\';
  if (!IsFolder(full)) return std::string();
  return full;
}
std::string StartFolder() {
  char buf[MAX_PATH + 1] = {};
  // Only reads the process's current directory; nothing in these lists changes it.
  DWORD n = GetCurrentDirectoryA(MAX_PATH, buf);
  return std::string(buf, n);
}
}  // namespace

// ---------------------------------------------------------------------------

DriveListBox::DriveListBox() { Rescan(); }

void DriveListBox::Rescan() {
  // The selected entry is remembered so the same drive can be selected again after the list is
  // rebuilt. GetLogicalDrives sets bit 0 for a:, so entries are lower-case letters in order.
  scanned_ = true;
  std::string current = Text();
  Clear();
  DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(mask & (1u << i))) continue;
    std::string root = std::string(1, static_cast<char>('a' + i)) + ":";
    std::string item = root;
    char label[MAX_PATH + 1] = {};
    UINT type = GetDriveTypeA((root + "\\").c_str());
    // Volume labels are read only for fixed and RAM drives. SEM_FAILCRITICALERRORS suppresses the
    // system's critical-error dialog while the volume is queried, and the old mode is restored
    // afterwards.
    if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
      UINT old = SetErrorMode(SEM_FAILCRITICALERRORS);
      if (GetVolumeInformationA((root + "\\").c_str(), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0) &&
          label[0])
        item += std::string(" [") + label + "]";
      SetErrorMode(old);
    }
    AddItem(item);
  }
  // Start on the current drive without a Change.
  std::string want = current.empty() ? Lower(StartFolder().substr(0, 2)) : current.substr(0, 2);
  for (int32_t i = 0; i < ListCount(); ++i) {
    if (List(i).compare(0, 2, want) == 0) {
      // listIndex_ is set directly and Change is not raised. Each drive letter appears only once,
      // so at most one entry matches.
      listIndex_ = i;
      NativeSelect(i);
    }
  }
}

bool DriveListBox::Refresh() {
  Rescan();
  return true;
}

bool DriveListBox::SetDrive(const std::string& drive) {
  if (missing_ || drive.empty()) return false;
  if (!scanned_) Rescan();
  // Only the first character counts, case-insensitively: "D:\x" selects the d: entry. Selecting
  // the current drive raises no Change, and an unknown letter returns false.
  char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive[0])));
  for (int32_t i = 0; i < ListCount(); ++i) {
    if (List(i)[0] == letter) {
      if (i == listIndex_) return true;
      listIndex_ = i;
      NativeSelect(i);
      Raise(on_->Change);
      return true;
    }
  }
  return false;
}

void DriveListBox::OnCommand(int code) {
  if (code == CBN_SELCHANGE && hwnd_) {
    int32_t i = static_cast<int32_t>(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0));
    // Change is raised only when the selected index actually moves.
    if (i != listIndex_) {
      listIndex_ = i;
      Raise(on_->Change);
    }
  }
}

// ---------------------------------------------------------------------------

DirListBox::DirListBox() { SetPath(StartFolder()); }

bool DirListBox::SetPath(const std::string& path) {
  if (missing_) return false;
  // A relative path is resolved against the current folder of the list, or against the process's
  // folder on the first call.
  std::string full = FullFolder(path, path_.empty() ? StartFolder() : path_);
  if (full.empty()) return false;
  // The comparison ignores case. "C:\Temp" replacing "c:\temp" is stored and rebuilt but raises no
  // Change.
  bool changed = Lower(full) != Lower(path_);
  path_ = full;
  Rebuild();
  if (changed) Raise(on_->Change);
  return true;
}

void DirListBox::Rebuild() {
  Clear();
  paths_.clear();
  // Ancestors from the root down to the folder itself.
  std::vector<std::string> chain;
  std::string p = path_;
  chain.push_back(p);
  while (p.size() > 3) {
    size_t slash = p.find_last_of('\\');
    if (slash == std::string::npos) break;
    // A last slash at index 2 or less means the parent is the root, which keeps its backslash.
    // "c:\a\b" gives the chain c:\a\b, c:\a, c:\.
    p = slash <= 2 ? p.substr(0, 3) : p.substr(0, slash);
    chain.push_back(p);
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  for (const auto& c : chain) {
    std::string name = c.size() <= 3 ? c : c.substr(c.find_last_of('\\') + 1);
    // Each level is indented two more spaces, and paths_ grows in step with the list, so an item
    // index is also a paths_ index.
    AddItem(std::string(static_cast<size_t>(depth) * 2, ' ') + name);
    paths_.push_back(c);
    ++depth;
  }
  // The current folder is the last ancestor item; its subfolders follow it, one level deeper.
  int32_t current = ListCount() - 1;
  std::vector<std::string> subs;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((WithSlash(path_) + "*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string n = fd.cFileName;
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && n != "." && n != ".." &&
          !(fd.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
        subs.push_back(n);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  // Subfolders are sorted without regard to case, and hidden and system folders are left out.
  std::sort(subs.begin(), subs.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  for (const auto& s : subs) {
    AddItem(std::string(static_cast<size_t>(depth) * 2, ' ') + s);
    paths_.push_back(WithSlash(path_) + s);
  }
  listIndex_ = current;
  // The current folder is selected without raising Click.
  NativeSelect(current);
}

std::string DirListBox::ItemPath(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(paths_.size())) return std::string();
  return paths_[static_cast<size_t>(index)];
}

void DirListBox::OnCommand(int code) {
  if (!hwnd_) return;
  int32_t i = static_cast<int32_t>(SendMessageA(hwnd_, LB_GETCURSEL, 0, 0));
  // A single click only moves the selection and raises Click. A double-click opens the clicked
  // folder through SetPath, which raises Change.
  if (code == LBN_SELCHANGE) {
    if (i != listIndex_) {
      listIndex_ = i;
      Raise(on_->Click);
    }
  } else if (code == LBN_DBLCLK) {
    SetPath(ItemPath(i));  // opens the folder
  }
}

// ---------------------------------------------------------------------------

FileListBox::FileListBox() { path_ = StartFolder(); }

bool FileListBox::SetPath(const std::string& path) {
  if (missing_) return false;
  // Changing the folder rebuilds the file list but raises no event.
  std::string full = FullFolder(path, path_);
  if (full.empty()) return false;
  path_ = full;
  Rescan();
  return true;
}

bool FileListBox::SetPattern(const std::string& pattern) {
  if (missing_) return false;
  // An empty pattern lists every file.
  pattern_ = pattern.empty() ? "*.*" : pattern;
  Rescan();
  return true;
}

bool FileListBox::Refresh() {
  Rescan();
  return true;
}

void FileListBox::Rescan() {
  Clear();
  std::vector<std::string> names;
  size_t start = 0;
  // The pattern is split at semicolons and each piece is trimmed: "*.txt; *.log" searches "*.txt"
  // and then "*.log". After the last piece, start is set past the end to stop the loop, and empty
  // pieces are skipped.
  while (start <= pattern_.size()) {
    size_t semi = pattern_.find(';', start);
    std::string one = pattern_.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    start = semi == std::string::npos ? pattern_.size() + 1 : semi + 1;
    while (!one.empty() && one.front() == ' ') one.erase(one.begin());
    while (!one.empty() && one.back() == ' ') one.pop_back();
    if (one.empty()) continue;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((WithSlash(path_) + one).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) continue;
    do {
      // Folders, hidden files and system files are never listed.
      if (fd.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
      std::string n = fd.cFileName;
      // A name found by more than one pattern is listed once (exact-case match).
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  for (const auto& n : names) AddItem(n);
}

}  // namespace qz::forms
