// The settings dialog frmProps: its controls, menus and design (captions,
// places in twips, initial states), and the resize rule LayoutPropsForm.
// The dialog's behaviour is added by its handlers.
#pragma once

#include <cstdint>

#include "forms/forms.h"

namespace qz::dialogs {

class frmProps : public forms::Form {
 public:
  // Builds the design: every control at its place with its caption, the
  // menus, and Form_Resize running LayoutPropsForm.
  frmProps();

  // Left column: top strip and colour frame.
  forms::ControlArray<forms::CommandButton> cmdHueProps;
  forms::CommandButton cmdSetThemes;
  forms::PictureBox picFrameBlocker, picButtonBlock;
  forms::Frame fraColorProps;
  forms::ControlArray<forms::Frame> fraHueProps;
  forms::Image imgHueWheel;
  forms::PictureBox picHueWheel;
  forms::Label lblHueWedgeLegend;
  forms::ControlArray<forms::LineShape> linWedge;
  forms::ControlArray<forms::Label> lblColorProps;
  forms::ControlArray<forms::TextBox> txtColorProps;
  forms::ControlArray<forms::VScrollBar> spnHue;

  // Left column: "Saver Resolution" frame.
  forms::Frame fraDirectX;
  forms::ComboBox cboResolution;
  forms::Label lblFilteringEffect;
  forms::ComboBox cboFilterEffect;
  forms::Label lblFilterRGB;
  forms::ControlArray<forms::TextBox> txtFilterRGB;
  forms::Label lblDesktopPercent;
  forms::ControlArray<forms::TextBox> txtDesktopBlend;
  forms::Label lblBlendingMult;
  forms::TextBox txtBlendMult;

  // Left column: preview frame and the bottom row.
  forms::Frame fraPreview;
  forms::CommandButton cmdDispPreview;
  forms::ControlArray<forms::CommandButton> cmdCaptureImage;
  forms::CommandButton cmdVideo;
  forms::PictureBox picPreview;
  forms::PictureBox picScreenCapture;
  forms::CommandButton cmdAccept, cmdDismiss;

  // Right column.
  forms::CheckBox chkCycleThemes;
  forms::Label lblTheme;
  forms::ComboBox cboTheme;
  forms::Frame fraMainProps;
  forms::ControlArray<forms::Label> lblStars;
  forms::ControlArray<forms::TextBox> txtStars;
  forms::ControlArray<forms::VScrollBar> spnStars;
  forms::ComboBox cboEmitPattern;
  forms::ComboBox cboExtras;
  forms::ControlArray<forms::Frame> fraExtras;
  forms::ComboBox cboColorScheme, cboOrbStarDist;
  forms::Frame fraCycleProps;
  forms::CheckBox chkCycleProps;
  forms::Label lblCycleProp;
  forms::ComboBox cboCycleProp;
  forms::ControlArray<forms::Label> lblCycleProps;
  forms::ControlArray<forms::TextBox> txtCycleProps;
  forms::CommandButton cmdCyclePropsSynch;

  // Separator lines along the top of the client area.
  forms::LineShape linDark, linDidor;

  // Menus.
  forms::Menu mnuFile, mnuEdit, mnuHelp;
  forms::ControlArray<forms::Menu> mnuFileArray, mnuEditArray, mnuHelpArray;

  // The minimum client size (twips), computed from the controls' design
  // sizes (ComputePropsMinimumSize).
  int32_t MinScaleWidth = 0;
  int32_t MinScaleHeight = 0;
};

// Design client size of frmProps (twips).
constexpr float kPropsDesignWidth = 9075;
constexpr float kPropsDesignHeight = 7620;

// MinScaleWidth := fraMainProps.Width + fraColorProps.Width + 20 pixels;
// MinScaleHeight := fraPreview.Height + cmdAccept.Height + fraPreview.Top +
// 4 pixels (rounded to integers).
void ComputePropsMinimumSize(frmProps& form);

// Adds the fixed list contents in the order of the dialog's loading:
// cboExtras, cboTheme (themes with "< NONE >"), cboOrbStarDist,
// cboEmitPattern, cboColorScheme, cboCycleProp. Selects nothing.
void FillPropsLists(frmProps& form);

// Twips per pixel for the dialog's layout: the start-up value, or the
// screen's while start-up has set none.
int32_t PropsTwipsPerPixelX();
int32_t PropsTwipsPerPixelY();

// The resize rule: springs back to the minimum client size, else places the
// preview frame, the right column and the bottom buttons (twips).
void LayoutPropsForm(frmProps& form, int32_t minWidth, int32_t minHeight);

}  // namespace qz::dialogs
