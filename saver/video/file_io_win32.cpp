/*
 * Shows the Save As dialog through an OPENFILENAMEA record filled from the object's fields,
 * calling either the system or a test replacement through one pointer. On success the fields are
 * rewritten from what the dialog left in the record, and the folder is stored in the settings. On
 * failure they are reset. FileDialog creates the single instance on its first call.
 */
#include "video/file_io.h"

#include <commdlg.h>
#include <cderr.h>
#include <shlobj.h>

#include <memory>

#include "base/product.h"
#include "forms/app.h"
#include "settings/registry.h"
#include "video/file_dialog.h"
#include "video/output_folders.h"

namespace qz::video {

namespace {
// Null means the system's own dialog is used.
SaveFileDialogCall g_dialogCall = nullptr;

BOOL SystemSaveDialog(OPENFILENAMEA* record, DWORD* error) {
  const BOOL ok = GetSaveFileNameA(record);
  *error = ok ? 0 : CommDlgExtendedError();
  return ok;
}
}  // namespace

void SetSaveFileDialogForTests(SaveFileDialogCall call) { g_dialogCall = call; }

clsFileIO::clsFileIO() : DlgTitle(forms::App::Title()) {
  const std::string documents = SpecialFolder(CSIDL_PERSONAL);
  InitDirectory = GetZavadString("Video", "DefaultDirectory", documents);
}

bool clsFileIO::VBGetSaveFileName(std::string& fileName, const std::string& fileTitle) {
  // The system reads the filter list up to an empty string, so two NULs are added after the
  // converted filter.
  const std::string filter = GetPadFilter(Filter) + std::string(2, '\0');
  std::string file = FixedBuffer(fileName, kFileNameBuffer);
  std::string title = FixedBuffer(fileTitle, kFileTitleBuffer);

  OPENFILENAMEA record{};
  // The record without the fields added in Windows 2000.
  record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  record.hwndOwner = OwnerHwnd;
  record.lpstrFilter = filter.c_str();
  record.nFilterIndex = static_cast<DWORD>(FilterIndex);
  record.lpstrFile = file.data();
  // The limit is the whole 1024-character buffer, so a longer path comes back as
  // FNERR_BUFFERTOOSMALL rather than being cut.
  record.nMaxFile = static_cast<DWORD>(file.size());
  record.lpstrFileTitle = title.data();
  record.nMaxFileTitle = static_cast<DWORD>(title.size());
  record.lpstrInitialDir = InitDirectory.c_str();
  record.lpstrTitle = DlgTitle.c_str();
  record.Flags = SaveDialogFlags(OverwritePrompt, Flags);
  record.lpstrDefExt = DefaultExt.c_str();

  DWORD error = 0;
  // A test replacement, when set, takes the place of the system call.
  const BOOL chosen = (g_dialogCall ? g_dialogCall : SystemSaveDialog)(&record, &error);
  if (!chosen) {
    // Filter, Flags and FilterIndex are cleared as well, so the next call starts without the
    // previous choices.
    fileName = std::string(1, '\0');
    Flags = 0;
    FilterIndex = 0;
    Filter = std::string(1, '\0');
    // A path longer than the buffer is not silently dropped as a cancel.
    if (error == FNERR_BUFFERTOOSMALL) forms::MsgBox(kPathTooLongMessage, forms::vbExclamation, kProductName);
    return false;
  }
  fileName = UpToNul(file);
  const std::string chosenTitle = UpToNul(title);
  // The flags the dialog left in the record become the starting flags of the next call.
  Flags = static_cast<int32_t>(record.Flags);
  FilterIndex = static_cast<int32_t>(record.nFilterIndex);
  // Filter keeps only the chosen pair: index 2 of "Bitmaps|*.bmp|All|*.*" leaves "All\0*.*".
  Filter = GetFilterByIndex(filter, FilterIndex);
  InitDirectory = ChosenFolder(fileName, chosenTitle);
  SaveZavadSetting("Video", "DefaultDirectory", InitDirectory);
  return true;
}

clsFileIO& FileDialog() {
  // The object is built on the first call and then reused for the rest of the run.
  static std::unique_ptr<clsFileIO> instance;
  if (!instance) instance = std::make_unique<clsFileIO>();
  return *instance;
}

}  // namespace qz::video
