// The advanced dialog frmAdvanced ("Advanced Settings"): frame delay and
// focal length, the mouse-move rule, frame capture, theme cycling (themes,
// templates, style, orbs per theme, performance multiplier, name display,
// the family hand-over, the multi-monitor mode), the on-screen message with
// its font, colour and countdown, and the hue wheel's boundaries and bubble.
// It reads section "Advanced" when it opens and writes it on OK; Cancel and
// the close box write only its window placement ("General\Advanced").
//
// ShowAdvancedSettings (dialogs/advanced_dialog.h) shows it.
#pragma once

#include "forms/forms.h"

namespace qz::dialogs {

class frmAdvanced : public forms::Form {
 public:
  // Builds the design (AddAdvancedHandlers gives it its behaviour).
  frmAdvanced();

  forms::CommandButton cmdOK, cmdDefaults, cmdHelp, cmdDismiss;

  // "Display Enhancement / Operation Properties".
  forms::Frame fraDelay;
  forms::ControlArray<forms::Label> lblAdv;        // 0, 1, 4, 5
  forms::ControlArray<forms::TextBox> txtAdv;      // 0, 1, 4, 5
  forms::ControlArray<forms::VScrollBar> spnAdv;   // 0, 4
  forms::CheckBox chkMouseM;

  // Frame capture.
  forms::CheckBox chkScreenCapture;
  forms::Frame fraScreenCapture;
  forms::ComboBox cboCaptureImageBuffer;
  forms::TextBox txtScreenCapture;

  // Theme cycling.
  forms::CheckBox chkThemes;
  forms::Frame fraExtraCycleThemes;
  forms::Label lblCycleStyle;
  forms::ComboBox cboCycleStyle;
  forms::CommandButton cmdToggleThemeView;
  forms::Label lblThemeNotes;
  forms::ListBox lstThemes;
  forms::DriveListBox drvTemplates;
  forms::DirListBox dirTemplates;
  forms::FileListBox filTemplates;
  forms::CheckBox chkDispThemeName, chkCycleProducts;
  forms::ComboBox cboMultimonitor;

  // "On Screen Message".
  forms::Frame fraMessage;
  forms::Label lblFontName, lblFontSize, lblMsgTopOffset, lblFontHue, lblMsgText, lblMsgMinutes, lblMsgSubText;
  forms::ComboBox cboFont;
  forms::ControlArray<forms::TextBox> txtMessage;     // 0 .. 7
  forms::ControlArray<forms::VScrollBar> spnMessage;  // 0, 1, 2, 3, 5

  // "Customize Hue Wheel / Hue Brightness Bias Bubble".
  forms::Frame fraHueWheel;
  forms::ControlArray<forms::Label> lblHueWheelInst;  // 0, 1
  forms::ControlArray<forms::TextBox> txtHueWheel;    // 0 .. 8
  forms::Image imgHueWheel;
  forms::PictureBox picHueWheel;

  // True while the drive, folder and file lists are shown in place of the
  // theme list.
  bool ShowingTemplates = false;
};

// The help topic of the dialog (F1 and its Help button).
constexpr int32_t kAdvancedHelpContext = 8000;

// The design client size (twips).
constexpr float kAdvancedDesignWidth = 9150;
constexpr float kAdvancedDesignHeight = 9075;

// Gives a built frmAdvanced its handlers (frm_advanced_win32.cpp).
void AddAdvancedHandlers(frmAdvanced& form);

}  // namespace qz::dialogs
