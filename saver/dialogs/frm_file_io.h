// The template file dialog frmFileIO: a drive list, a folder list, a file
// list, a file-type list and a file-name box for choosing a template to open
// or to save. With bAction its OK itself opens the chosen template into the
// settings dialog or saves the settings dialog into it. It remembers the
// drive and folder last used ("Template" Path_Drive, Path_Dir) and its
// window placement ("General\Template").
//
// ShowTemplateFileDialog (dialogs/template_dialog.h) is its one caller in
// the program.
#pragma once

#include <string>

#include "forms/forms.h"

namespace qz::dialogs {

class frmFileIO : public forms::Form {
 public:
  // Builds the design and gives the controls their handlers.
  frmFileIO();

  // Stores the five arguments, Accepted := False, the full file name := "".
  // Called before the window loads.
  void FormLet(bool open, bool action, const std::string& title, const std::string& fileTypes,
               const std::string& fileExtension);

  // Valid once the window has closed (the object outlives its window).
  bool Accepted() const { return accepted_; }
  const std::string& FullFileName() const { return fullFileName_; }

  forms::Label lblDriveDir;
  forms::DriveListBox drvTemp;
  forms::DirListBox dirTemp;
  forms::Label lblTypes;
  forms::ComboBox cboTypes;
  forms::FileListBox filTemp;
  forms::Label lblFilename;
  forms::TextBox txtFile;
  forms::CommandButton cmdOK, cmdDismiss, cmdHelp;
  forms::ComboBox cboFilter;  // invisible: the patterns of cboTypes

  bool bOpen = true;
  bool bAction = false;
  std::string sTitle;
  std::string sFileTypes;
  std::string sFileExtension;

 private:
  void Form_Load();
  void LoadFilterTypes();
  void AcceptSelection();
  // Shows a refusal and puts the focus into the file-name box.
  void Refuse(const std::string& text);

  bool accepted_ = false;
  std::string fullFileName_;
};

}  // namespace qz::dialogs
