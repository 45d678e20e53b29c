// clsFileIO: the object over the system's "Save As" dialog (the rules it
// follows are in file_dialog.h). (Windows only.)
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <cstdint>
#include <string>

namespace qz::video {

class clsFileIO {
 public:
  // OwnerHwnd none, the application's title as the caption, and the folder
  // the dialog opens in: [Video] DefaultDirectory, else the user's
  // documents folder.
  clsFileIO();

  HWND OwnerHwnd = nullptr;
  std::string Filter;
  int32_t FilterIndex = 0;
  std::string InitDirectory;
  std::string DlgTitle;
  std::string DefaultExt;
  int32_t Flags = 0;
  bool OverwritePrompt = true;

  // Shows the dialog proposing fileName; true when a file was chosen:
  // fileName is then the chosen path, InitDirectory its folder (also stored
  // as [Video] DefaultDirectory). Cancelled or failed: false, fileName one
  // NUL character. A chosen path longer than the 1024-character buffer is
  // refused with a message (and gives false), never cut.
  bool VBGetSaveFileName(std::string& fileName, const std::string& fileTitle = "");
};

// The program's one instance, created at its first use.
clsFileIO& FileDialog();

// Tests: the system's dialog call replaced (nullptr restores it); the
// replacement fills the record as the system would and returns its result,
// with the error CommDlgExtendedError would give.
using SaveFileDialogCall = BOOL (*)(OPENFILENAMEA* record, DWORD* error);
void SetSaveFileDialogForTests(SaveFileDialogCall call);

}  // namespace qz::video
