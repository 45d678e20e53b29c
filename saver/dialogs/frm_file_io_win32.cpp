// The template file dialog: its design, its handlers, AcceptSelection and
// ShowTemplateFileDialog.
#include <windows.h>

#include <memory>

#include "base/product.h"
#include "dialogs/file_io_rules.h"
#include "dialogs/fixed_dialog.h"
#include "dialogs/frm_file_io.h"
#include "dialogs/frm_props.h"
#include "dialogs/props_dialog.h"
#include "dialogs/template_dialog.h"
#include "forms/app.h"
#include "forms/placement.h"
#include "settings/registry.h"
#include "settings/template_file.h"

namespace qz::dialogs {

using namespace qz::forms;

namespace {

constexpr const char* kPlacementSection = "General\\Template";
constexpr const char* kTemplateSection = "Template";
constexpr const char* kPathDrive = "Path_Drive";
constexpr const char* kPathDir = "Path_Dir";
constexpr int32_t kHelpContext = 500;

}  // namespace

frmFileIO::frmFileIO() {
  // The height is set at load: five pixels below the file-name box.
  DesignFixedDialog(*this, "Select Template File", 7920, 3735);

  // In tab order.
  Add(lblDriveDir, nullptr, 120, 60, 2715, 216).SetCaption("Drive / Directory:");
  Add(drvTemp, nullptr, 120, 300, 2715, 315);
  Add(dirTemp, nullptr, 120, 660, 2715, 2565);
  Add(lblTypes, nullptr, 3000, 60, 2715, 210).SetCaption("List Files of Type:");
  Add(cboTypes, nullptr, 3000, 300, 3675, 315);
  Add(filTemp, nullptr, 3000, 660, 3675, 2625);
  Add(lblFilename, nullptr, 120, 3405, 1500, 210).SetCaption("File name:");
  Add(txtFile, nullptr, 1380, 3360, 5295, 300).SetMaxLength(100);
  Add(cmdOK, nullptr, 6840, 300, 960, 330).SetCaption("OK");
  cmdOK.SetDefault(true);
  Add(cmdDismiss, nullptr, 6840, 720, 960, 330).SetCaption("Cancel");
  cmdDismiss.SetCancel(true);
  Add(cmdHelp, nullptr, 6840, 1320, 960, 330).SetCaption("&Help");
  Add(cboFilter, nullptr, 6840, 2400, 960, 315).SetVisible(false);

  On.Load = [this]() { Form_Load(); };
  On.Unload = [this](int16_t&) { SaveFormPlacement(*this, kPlacementSection); };  // also after the close box
  cboTypes.On().Click = [this](int) { filTemp.SetPattern(cboFilter.List(cboTypes.ListIndex())); };
  drvTemp.On().Change = [this](int) { dirTemp.SetPath(drvTemp.Drive()); };
  dirTemp.On().Change = [this](int) { filTemp.SetPath(dirTemp.Path()); };
  filTemp.On().Click = [this](int) { txtFile.SetText(filTemp.List(filTemp.ListIndex())); };
  filTemp.On().DblClick = [this](int) { AcceptSelection(); };
  txtFile.On().GotFocus = [](int) { SelectActiveTextBox(); };
  cmdOK.On().Click = [this](int) { AcceptSelection(); };
  cmdDismiss.On().Click = [this](int) { Unload(); };  // Accepted stays False
  cmdHelp.On().Click = [this](int) { ShowHelp(hWnd(), HELP_CONTEXT, kHelpContext); };
}

void frmFileIO::FormLet(bool open, bool action, const std::string& title, const std::string& fileTypes,
                        const std::string& fileExtension) {
  bOpen = open;
  bAction = action;
  sTitle = title;
  sFileTypes = fileTypes;
  sFileExtension = fileExtension;
  accepted_ = false;
  fullFileName_.clear();
}

void frmFileIO::Form_Load() {
  RestoreFormPlacement(*this, kPlacementSection);
  // The window ends five pixels below the file-name box.
  SetHeight(txtFile.Top() + txtFile.Height() + 5.0f * PropsTwipsPerPixelY() + (Height() - ScaleHeight()));
  SetCaption(sTitle);
  // Each assignment runs its list's change handler, so the folder and file
  // lists follow; a drive or folder that is gone leaves the start-up one.
  const std::string drive = GetZavadString(kTemplateSection, kPathDrive, "");
  const std::string folder = GetZavadString(kTemplateSection, kPathDir, "");
  if (!drive.empty()) drvTemp.SetDrive(drive);
  if (!folder.empty()) dirTemp.SetPath(folder);
  LoadFilterTypes();
}

void frmFileIO::LoadFilterTypes() {
  for (const FileTypeEntry& type : ParseFileTypes(sFileTypes)) {
    cboTypes.AddItem(type.description);
    cboFilter.AddItem(type.pattern);
  }
  cboTypes.SetListIndex(0);
}

void frmFileIO::Refuse(const std::string& text) {
  MsgBox(text, vbOKOnly + vbInformation, kProductName);
  txtFile.SetFocus();
}

void frmFileIO::AcceptSelection() {
  const std::string typed = txtFile.Text();
  std::string full = ComposeFullFileName(dirTemp.Path(), typed);
  if (bOpen) {
    if (IsBlankName(typed) || !IsListableFile(full)) return Refuse(kSelectExistingFileText);
  } else {
    if (IsBlankName(typed)) return Refuse(kEnterFileNameText);
    if (!ProbeWritable(full, SystemProbeFiles())) return Refuse(kEnterValidPathText);
    full = WithDefaultExtension(full, sFileExtension);
  }

  const std::string previous = TemplatePath;
  TemplatePath = full;
  frmProps* settings = LoadedSettingsDialog();
  if (bAction && settings) {
    if (bOpen) {
      // A file that holds no template changed nothing: the user may choose another.
      if (CyclePropsTempToArrays(*settings) == TemplateCheck::NotATemplate) {
        TemplatePath = previous;
        return Refuse(NotATemplateText(full));
      }
    } else if (!CyclePropsArraysToTemp(*settings)) {
      // The save failed after the probe (the file in use, the disk full):
      // the old file is unchanged; the user may choose another name.
      TemplatePath = previous;
      ReportTemplateNotSaved(full);
      txtFile.SetFocus();
      return;
    }
  }
  accepted_ = true;
  fullFileName_ = full;
  SaveZavadSetting(kTemplateSection, kPathDrive, drvTemp.Drive());
  SaveZavadSetting(kTemplateSection, kPathDir, dirTemp.Path());
  Unload();
}

std::string ShowTemplateFileDialog(bool openFile, bool actOnAccept, const std::string& title,
                                   const std::string& fileFilter, const std::string& defaultExt) {
  // The program's template-dialog object: made on first use, released after
  // every showing so that the next one starts afresh.
  static std::unique_ptr<frmFileIO> dialog;
  if (!dialog) dialog = std::make_unique<frmFileIO>();
  frmFileIO& f = *dialog;
  f.FormLet(openFile, actOnAccept, title, fileFilter, defaultExt);
  f.Show(vbModal);
  const std::string chosen = f.Accepted() ? f.FullFileName() : std::string();
  dialog.reset();
  return chosen;
}

}  // namespace qz::dialogs
