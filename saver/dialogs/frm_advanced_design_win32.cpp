// The design of the advanced dialog: every control at its place (twips,
// relative to its container), captions and initial states.
#include "dialogs/advanced_settings.h"
#include "dialogs/fixed_dialog.h"
#include "dialogs/frm_advanced.h"

namespace qz::dialogs {

using namespace qz::forms;

namespace {

// A text field of the table at its place, with its maximum length.
TextBox& AddField(frmAdvanced& f, ControlArray<TextBox>& boxes, AdvancedBox box, int index, Control* container,
                  float left, float top, float width, float height) {
  TextBox& t = f.Add(boxes, index, container, left, top, width, height);
  // The maximum length comes from the field table's chars; a box the table has no row for keeps
  // the toolkit's own limit.
  if (const AdvancedField* row = FindAdvancedField(box, index)) t.SetMaxLength(row->chars);
  return t;
}

// A field's spin bar beside it.
void AddSpin(frmAdvanced& f, ControlArray<VScrollBar>& spins, int index, Control* container, float left, float top) {
  // Every spin bar is 192 by 300 twips; callers put its left at the field's right edge, e.g.
  // txtAdv(0) at 3000 plus 660 gives 3660.
  f.Add(spins, index, container, left, top, 192, 300);
}

}  // namespace

frmAdvanced::frmAdvanced() {
  // Fixed border without minimise, maximise or taskbar button, and the 9150 by 9075 twip client
  // size.
  DesignFixedDialog(*this, "Advanced Settings", kAdvancedDesignWidth, kAdvancedDesignHeight);
  HelpContextID = kAdvancedHelpContext;
  // Short names for the three text-box arrays whose rows AddField looks up.
  const AdvancedBox adv = AdvancedBox::TxtAdv, msg = AdvancedBox::TxtMessage, hue = AdvancedBox::TxtHueWheel;

  // ---- "Display Enhancement / Operation Properties" ----
  Add(fraDelay, nullptr, 60, 60, 3975, 1260).SetCaption("Display Enhancement / Operation Properties");
  Add(lblAdv, 0, &fraDelay, 120, 285, 3300, 240).SetCaption("Frame Delay in milliseconds (0 - 999):");
  AddField(*this, txtAdv, adv, 0, &fraDelay, 3000, 240, 660, 315);
  AddSpin(*this, spnAdv, 0, &fraDelay, 3660, 240);
  Add(lblAdv, 1, &fraDelay, 120, 645, 3300, 240).SetCaption("Focal Length Distance (0.01 - 10.0):");
  // The focal length is a decimal field, 855 twips wide and without a spin bar.
  AddField(*this, txtAdv, adv, 1, &fraDelay, 3000, 600, 855, 315);
  Add(chkMouseM, &fraDelay, 120, 960, 3780, 240).SetCaption("Ignore mouse moves in screen saver mode");

  // ---- Frame capture: the check box lies on the frame's top edge ----
  Add(chkScreenCapture, nullptr, 180, 1380, 3045, 240).SetCaption("Enable Screen Capture / Max. Files:");
  // The frame has the check box's top of 1380 but starts left of it at 60, so the check box sits
  // on the frame's top edge and the frame has no caption.
  Add(fraScreenCapture, nullptr, 60, 1380, 3975, 1170);
  // The buffer-size list sits at frame-relative top 0, on that same edge, and starts disabled.
  Add(cboCaptureImageBuffer, &fraScreenCapture, 3180, 0, 675, 315).SetEnabled(false);
  Add(txtScreenCapture, &fraScreenCapture, 120, 360, 3735, 720).SetLocked(true);
  txtScreenCapture.MultiLine = true;
  // ScrollBars 2 gives the multi-line box a vertical scroll bar; SetLocked makes it read-only, and
  // it also starts disabled.
  txtScreenCapture.ScrollBars = 2;
  txtScreenCapture.SetEnabled(false);

  // ---- Theme cycling: the check box lies on the frame's top edge ----
  Add(chkThemes, nullptr, 180, 2610, 2400, 210).SetCaption("Cycle Themes / Templates:");
  chkThemes.SetVisible(false);
  Add(fraExtraCycleThemes, nullptr, 60, 2610, 3975, 6390).SetVisible(false);
  Control* cyc = &fraExtraCycleThemes;
  Add(lblAdv, 4, cyc, 120, 300, 3000, 255).SetCaption("Visit Orbs per Theme (1 - 500):");
  AddField(*this, txtAdv, adv, 4, cyc, 3000, 240, 660, 315);
  AddSpin(*this, spnAdv, 4, cyc, 3660, 240);
  Add(lblAdv, 5, cyc, 120, 660, 3000, 255).SetCaption("Performance Multiplier (0.1 - 9.9):");
  AddField(*this, txtAdv, adv, 5, cyc, 3000, 600, 855, 315);
  Add(lblCycleStyle, cyc, 120, 1020, 1095, 240).SetCaption("Cycle Style:");
  Add(cboCycleStyle, cyc, 1140, 960, 2715, 315);
  Add(cmdToggleThemeView, cyc, 120, 1320, 3720, 300).SetCaption("Select Themes for Cycling");
  Add(lblThemeNotes, cyc, 120, 1620, 3735, 900);
  // MultiSelect is set before Add here and for filTemplates, unlike the properties set after Add
  // elsewhere.
  lstThemes.MultiSelect = 2;
  Add(lstThemes, cyc, 120, 2460, 3735, 2985);
  // The drive, folder and file lists stack over the theme list's area (tops 2460, 2820 and 4260,
  // ending at 5325 within its 5445) and start hidden; ShowingTemplates records which set is shown.
  Add(drvTemplates, cyc, 120, 2460, 3735, 315).SetVisible(false);
  Add(dirTemplates, cyc, 120, 2820, 3735, 1440).SetVisible(false);
  filTemplates.MultiSelect = 2;
  Add(filTemplates, cyc, 120, 4260, 3735, 1065).SetVisible(false);
  Add(chkDispThemeName, cyc, 120, 5460, 3735, 240).SetCaption("Display Theme / Template Name On Screen ");
  Add(chkCycleProducts, cyc, 120, 5730, 3735, 240).SetCaption("Cycle thru QORV Products on Saver start");
  Add(cboMultimonitor, cyc, 120, 6000, 3735, 315);

  // ---- "On Screen Message" ----
  Add(fraMessage, nullptr, 4140, 2610, 4935, 4320).SetCaption("On Screen Message");
  Control* m = &fraMessage;
  Add(lblFontName, m, 120, 300, 660, 240).SetCaption("Font:");
  Add(cboFont, m, 660, 240, 4170, 315);
  Add(lblFontSize, m, 120, 645, 660, 240).SetCaption("Size:");
  AddField(*this, txtMessage, msg, 0, m, 660, 600, 540, 315);
  AddSpin(*this, spnMessage, 0, m, 1200, 600);
  Add(lblMsgTopOffset, m, 1500, 645, 2760, 240).SetCaption("Vertical Offset from top (0 - 99):");
  AddField(*this, txtMessage, msg, 1, m, 4080, 600, 540, 315);
  AddSpin(*this, spnMessage, 1, m, 4620, 600);
  Add(lblFontHue, m, 120, 1005, 3420, 240).SetCaption("Starting Hue (0 - 359), Increment (0 - 99):");
  AddField(*this, txtMessage, msg, 2, m, 3240, 960, 540, 315);
  AddSpin(*this, spnMessage, 2, m, 3780, 960);
  AddField(*this, txtMessage, msg, 3, m, 4080, 960, 540, 315);
  AddSpin(*this, spnMessage, 3, m, 4620, 960);
  Add(lblMsgText, m, 120, 1320, 660, 240).SetCaption("Text:");
  // The message text box is 1500 twips tall with a black background.
  AddField(*this, txtMessage, msg, 4, m, 660, 1320, 4170, 1500).SetBackColor(0);
  txtMessage(4).MultiLine = true;  // design-time: set before the form loads
  // ScrollBars 2 is a vertical scroll bar only.
  txtMessage(4).ScrollBars = 2;
  Add(lblMsgMinutes, m, 120, 2925, 3420, 240).SetCaption("Message count down minutes (0 - 60), 0=None:");
  AddField(*this, txtMessage, msg, 5, m, 4080, 2880, 540, 315);
  AddSpin(*this, spnMessage, 5, m, 4620, 2880);
  Add(lblMsgSubText, m, 120, 3180, 3900, 660);
  // Fields 4, 6 and 7 have no spin bars; spnMessage holds only indices 0, 1, 2, 3 and 5.
  AddField(*this, txtMessage, msg, 6, m, 4080, 3240, 735, 315);
  AddField(*this, txtMessage, msg, 7, m, 120, 3870, 4710, 330).SetBackColor(0);

  // ---- "Customize Hue Wheel / Hue Brightness Bias Bubble" ----
  Add(fraHueWheel, nullptr, 4140, 7020, 4935, 1980).SetCaption("Customize Hue Wheel / Hue Brightness Bias Bubble");
  // The hue-wheel frame starts hidden.
  fraHueWheel.SetVisible(false);
  Control* h = &fraHueWheel;
  Add(lblHueWheelInst, 0, h, 120, 270, 3015, 480)
      .SetCaption("Set values for Hue Wheel Divisions between 0 and 360 per favorite colors:");
  const float boundLefts[5] = {120, 720, 1320, 1920, 2520};
  // The five boundary boxes, indices 0 to 4, stand 600 twips apart and are 585 wide, which leaves
  // 15 twips between them.
  for (int i = 0; i < 5; ++i) AddField(*this, txtHueWheel, hue, i, h, boundLefts[i], 750, 585, 315);
  Add(lblHueWheelInst, 1, h, 120, 1080, 3105, 480);
  const float bubbleLefts[4] = {120, 720, 1320, 2220}, bubbleWidths[4] = {585, 585, 855, 855};
  // Bubble boxes 5 to 8 take the next row; the last two are 855 wide, so box 7 ends at 2175 and
  // box 8 starts at 2220.
  for (int i = 0; i < 4; ++i) AddField(*this, txtHueWheel, hue, 5 + i, h, bubbleLefts[i], 1560, bubbleWidths[i], 315);
  Add(imgHueWheel, h, 3180, 240, 1650, 1650);
  // The image stretches its picture to the 1650-twip square.
  imgHueWheel.Stretch = true;
  Add(picHueWheel, h, 4800, 240, 1650, 1650);
  // The picture box measures in pixels, has no border and a black background, and starts hidden.
  picHueWheel.SetScaleMode(vbPixels);
  picHueWheel.BorderStyle = 0;
  picHueWheel.SetBackColor(0);
  picHueWheel.SetVisible(false);

  // ---- Buttons ----
  Add(cmdOK, nullptr, 8100, 120, 960, 330).SetCaption("OK");
  // OK is the default button and Cancel is the cancel button, so Enter and Esc reach them.
  cmdOK.SetDefault(true);
  Add(cmdDefaults, nullptr, 8100, 600, 960, 330).SetCaption("&Defaults");
  Add(cmdHelp, nullptr, 8100, 1020, 960, 330).SetCaption("&Help");
  Add(cmdDismiss, nullptr, 8100, 2220, 960, 330).SetCaption("Cancel");
  cmdDismiss.SetCancel(true);
}

}  // namespace qz::dialogs
