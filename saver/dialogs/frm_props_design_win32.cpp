// The design of the settings dialog: every control at its place (twips,
// relative to its container), captions, initial states, help contexts and
// the menus.
#include "dialogs/frm_props.h"

#include "base/vb.h"
#include "dialogs/props_fields.h"
#include "dialogs/props_lists.h"
#include "forms/app.h"
#include "runtime/globals.h"
#include "runtime/startup.h"

namespace qz::dialogs {

using namespace qz::forms;

namespace {
// Two overloads so that one call name sets the caption of a button or a label alike; the design
// code below uses them for every control whose type has no SetCaption call written out directly.
void SetCap(CommandButton& b, const char* c) { b.SetCaption(c); }
void SetCap(Label& l, const char* c) { l.SetCaption(c); }
}  // namespace

// Builds every control with its container, place and size in twips; frames, panels and control
// arrays are added before the controls placed inside them, because each Add takes its container by
// pointer.
frmProps::frmProps() {
  SetCaption(kPropertiesCaption);
  BorderStyle = vbSizable;
  DesignClientWidth = kPropsDesignWidth;
  DesignClientHeight = kPropsDesignHeight;

  // ---- Menus ----
  AddMenu(mnuFile, "&File");
  // The File, Edit and Help items are control-array elements whose index is given explicitly; "-"
  // captions are separators and still take an index.
  AddMenuItem(mnuFileArray, 0, mnuFile, "&Open Template...");
  AddMenuItem(mnuFileArray, 1, mnuFile, "-");
  AddMenuItem(mnuFileArray, 2, mnuFile, "&Save Template");
  AddMenuItem(mnuFileArray, 3, mnuFile, "Save Template &As...");
  AddMenuItem(mnuFileArray, 4, mnuFile, "-");
  AddMenuItem(mnuFileArray, 5, mnuFile, "E&xit");
  AddMenu(mnuEdit, "&Edit");
  AddMenuItem(mnuEditArray, 0, mnuEdit, "&Reset Properties").HelpContextID = 610;
  AddMenuItem(mnuEditArray, 1, mnuEdit, "-");
  AddMenuItem(mnuEditArray, 2, mnuEdit, "&Advanced Settings...");
  AddMenu(mnuHelp, "&Help");
  AddMenuItem(mnuHelpArray, 0, mnuHelp, "&Contents...");
  AddMenuItem(mnuHelpArray, 1, mnuHelp, "&Search...");
  AddMenuItem(mnuHelpArray, 2, mnuHelp, "-");
  AddMenuItem(mnuHelpArray, 3, mnuHelp, "&Diagnostics...");
  AddMenuItem(mnuHelpArray, 4, mnuHelp, "-");
  // The Help indices jump from 4 to 7, so the items here are 0 to 4 and 7 to 11, and any handler
  // keyed by index sees these numbers.
  AddMenuItem(mnuHelpArray, 7, mnuHelp, "QORV &Feedback...");
  AddMenuItem(mnuHelpArray, 8, mnuHelp, "&QORV Home Page...");
  AddMenuItem(mnuHelpArray, 9, mnuHelp, "Q&ORV Frequently Asked Questions (FAQ)...");
  AddMenuItem(mnuHelpArray, 10, mnuHelp, "-");
  AddMenuItem(mnuHelpArray, 11, mnuHelp, "&About QORV Zavad...");

  // ---- Separator lines along the top edge ----
  Add(linDark, nullptr, 0, 0, 24000, 0);
  // Both lines have zero height and are 24000 twips long, wider than the window, so they span the
  // top edge at any width; the shadow line with the highlight 15 twips below gives a two-tone
  // edge.
  linDark.SetPoints(0, 0, 24000, 0);
  linDark.BorderColor = vbButtonShadow;
  Add(linDidor, nullptr, 0, 15, 24060, 0);
  linDidor.SetPoints(0, 15, 24060, 15);
  linDidor.BorderColor = vb3DHighlight;

  // ---- Left column: top strip and colour frame ----
  // picButtonBlock lies over the chosen tab button, the buttons over
  // picFrameBlocker, and picFrameBlocker over the frame's top edge.
  Add(picButtonBlock, nullptr, 195, 375, 1095, 90);
  picButtonBlock.BorderStyle = 0;
  // Button 0 starts bold as the chosen tab, which matches panel 0 being the one left visible at
  // 803.
  Add(cmdHueProps, 0, nullptr, 180, 90, 1125, 315);
  SetCap(cmdHueProps(0), "Hue Cone");
  cmdHueProps(0).SetFontBold(true);
  Add(cmdHueProps, 1, nullptr, 1320, 90, 1560, 315);
  SetCap(cmdHueProps(1), "Hue Dynamics");
  Add(cmdSetThemes, nullptr, 3060, 90, 2025, 315);
  SetCap(cmdSetThemes, "Advanced Settings...");
  cmdSetThemes.HelpContextID = 200;
  Add(picFrameBlocker, nullptr, 60, 180, 5025, 210);
  picFrameBlocker.BorderStyle = 0;
  picFrameBlocker.SetTabStop(false);

  Add(fraColorProps, nullptr, 60, 300, 5025, 2250);
  // Both hue panels take the same place and size in the colour frame; only panel 0 stays visible.
  for (int p = 0; p < 2; ++p) Add(fraHueProps, p, &fraColorProps, 60, 120, 3180, 1815);
  fraHueProps(1).SetVisible(false);
  Add(imgHueWheel, &fraColorProps, 3270, 180, 1650, 1650);
  imgHueWheel.Stretch = true;
  // Its left of 4920 in a 5025-wide frame leaves all but 105 twips of the picture outside the
  // frame, and it is hidden; its pixel scale suits drawing, while the stretched image at 804 is
  // what shows.
  Add(picHueWheel, &fraColorProps, 4920, 180, 1650, 1650);
  picHueWheel.SetScaleMode(vbPixels);
  picHueWheel.BorderStyle = 0;
  picHueWheel.SetVisible(false);
  picHueWheel.HelpContextID = 255;
  Add(lblHueWedgeLegend, &fraColorProps, 120, 1950, 4800, 240);
  SetCap(lblHueWedgeLegend, "Black=Current median angle; Blue=Min Wedge, Red=Max Wedge");
  {
    const float ys[5] = {540, 600, 660, 420, 480};
    // COLORREF keeps blue in the high byte, so 0xFF0000 is blue and 0x0000FF red, matching the
    // legend: black median at 540, blue wedges below it at 600 and 660, red above at 420 and 480,
    // all hidden and 480 twips long.
    const int32_t colors[5] = {0x000000, 0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF};
    const int16_t widths[5] = {1, 2, 2, 3, 3};
    for (int i = 0; i < 5; ++i) {
      LineShape& l = Add(linWedge, i, &fraColorProps, 3480, ys[i], 480, 0);
      l.SetPoints(3960, ys[i], 3480, ys[i]);
      l.BorderColor = colors[i];
      l.BorderWidth = widths[i];
      l.SetVisible(false);
    }
  }
  // Hue Cone panel: fields 0..3 with spin bars.
  {
    // Box rows sit at 60, 390, 720 and 1050, and each label sits 45 to 60 twips lower so its text
    // lines up; label, box and spin bar share help context 250 plus the row.
    const float labelTops[4] = {105, 450, 780, 1110};
    for (int j = 0; j < 4; ++j) {
      const HueField* f = FindHueField(j);
      Label& l = Add(lblColorProps, j, &fraHueProps(0), 60, labelTops[j], 2400, 240);
      SetCap(l, f->caption);
      l.HelpContextID = 250 + j;
      TextBox& t = Add(txtColorProps, j, &fraHueProps(0), 2340, 60.0f + 330 * j, 615, 300);
      t.HelpContextID = 250 + j;
      VScrollBar& s = Add(spnHue, j, &fraHueProps(0), 2940, 60.0f + 330 * j, 192, 300);
      s.HelpContextID = 250 + j;
    }
  }
  // Hue Dynamics panel: fields 10..14.
  for (int j = 0; j < 5; ++j) {
    // FindHueField must have an entry for each of 10 to 14; these panel-1 boxes go into the same
    // txtColorProps array as fields 0 to 3, take their length from that entry and have no spin
    // bars.
    const HueField* f = FindHueField(10 + j);
    Label& l = Add(lblColorProps, 10 + j, &fraHueProps(1), 60, 120.0f + 330 * j, 2700, 240);
    SetCap(l, f->caption);
    l.HelpContextID = 260 + j;
    TextBox& t = Add(txtColorProps, 10 + j, &fraHueProps(1), 2490, 60.0f + 330 * j, 675, 300);
    t.SetMaxLength(f->chars);
    t.HelpContextID = 260 + j;
  }

  // ---- Left column: "Saver Resolution" ----
  Add(fraDirectX, nullptr, 60, 2580, 5025, 990);
  fraDirectX.SetCaption("Saver Resolution");
  Add(cboResolution, &fraDirectX, 120, 240, 1320, 315).HelpContextID = 270;
  Add(lblFilteringEffect, &fraDirectX, 1530, 0, 1215, 195).HelpContextID = 275;
  SetCap(lblFilteringEffect, "Filtering Effect:");
  Add(cboFilterEffect, &fraDirectX, 1530, 240, 1980, 315).HelpContextID = 275;
  Add(lblFilterRGB, &fraDirectX, 3570, 0, 1405, 195).HelpContextID = 275;
  SetCap(lblFilterRGB, "Red   Green  Blue");
  for (int i = 0; i < 3; ++i) {
    // Three 450-wide boxes at 3570, 4020 and 4470 end at 4920, inside the 5025-wide frame.
    TextBox& t = Add(txtFilterRGB, i, &fraDirectX, 3570.0f + 450 * i, 240, 450, 315);
    t.SetMaxLength(FindDisplayField(WorkingCopy::TxtFilterRGB, i)->chars);
    t.HelpContextID = 275;
  }
  Add(lblDesktopPercent, &fraDirectX, 120, 660, 2595, 240).HelpContextID = 277;
  SetCap(lblDesktopPercent, "Desktop Percent / Blend Frames:");
  Add(txtDesktopBlend, 0, &fraDirectX, 2640, 600, 405, 315);
  Add(txtDesktopBlend, 1, &fraDirectX, 3060, 600, 450, 315);
  for (int i = 0; i < 2; ++i) txtDesktopBlend(i).SetMaxLength(FindDisplayField(WorkingCopy::TxtDesktopBlend, i)->chars);
  txtDesktopBlend(0).HelpContextID = 277;
  txtDesktopBlend(1).HelpContextID = 277;
  Add(lblBlendingMult, &fraDirectX, 3570, 660, 945, 240);
  SetCap(lblBlendingMult, "Blending:");
  lblBlendingMult.SetFontUnderline(true);
  Add(txtBlendMult, &fraDirectX, 4470, 600, 450, 300);
  // Index -1 looks up the single box that is not part of an array.
  txtBlendMult.SetMaxLength(FindDisplayField(WorkingCopy::TxtBlendMult, -1)->chars);
  txtBlendMult.HelpContextID = 271;

  // ---- Left column: preview frame and bottom row ----
  Add(fraPreview, nullptr, 60, 3600, 5025, 3570);
  fraPreview.HelpContextID = 635;
  Add(cmdDispPreview, &fraPreview, 120, 0, 1260, 300);
  SetCap(cmdDispPreview, "Preview");
  cmdDispPreview.ToolTipText = "Display effects in the Preview window for the current properties";
  cmdDispPreview.HelpContextID = 635;
  {
    // The three capture buttons are hidden and lie over the strip from 1620 to 4935, the same
    // strip as cmdVideo, which spans 1560 to 3495.
    const float lefts[3] = {1620, 2880, 4020}, widths[3] = {1260, 1140, 915};
    const char* captions[3] = {"Set Clipboard", "Set Desktop", "Save File"};
    const char* tips[3] = {"Capture preview image to Windows Clipboard",
                           "Set Windows Desktop Wallpaper to preview image",
                           "Save preview image to Bitmap file in Screen Saver folder"};
    for (int i = 0; i < 3; ++i) {
      CommandButton& b = Add(cmdCaptureImage, i, &fraPreview, lefts[i], 0, widths[i], 300);
      SetCap(b, captions[i]);
      b.ToolTipText = tips[i];
      b.SetVisible(false);
    }
  }
  Add(cmdVideo, &fraPreview, 1560, 0, 1935, 300);
  SetCap(cmdVideo, "Create Video Files...");
  Add(picPreview, &fraPreview, 120, 300, 4800, 3180);
  picPreview.SetScaleMode(vbPixels);
  picPreview.SetBackColor(0);
  picPreview.HelpContextID = 635;
  Add(picScreenCapture, &fraPreview, 4920, 60, 735, 675);
  picScreenCapture.SetScaleMode(vbPixels);
  picScreenCapture.SetVisible(false);
  // A top of 7230 is 60 twips below the preview frame's bottom (3600 + 3570 = 7170).
  Add(cmdAccept, nullptr, 60, 7230, 1572, 360);
  SetCap(cmdAccept, "&Accept Settings");
  cmdAccept.SetDefault(true);
  cmdAccept.HelpContextID = 620;
  Add(cmdDismiss, nullptr, 4260, 7230, 795, 360);
  SetCap(cmdDismiss, "Cancel");
  cmdDismiss.SetCancel(true);
  cmdDismiss.HelpContextID = 638;

  // ---- Right column ----
  Add(chkCycleThemes, nullptr, 5220, 90, 3960, 300);
  chkCycleThemes.SetCaption("Cycle Themes (Turn off to set properties)");
  chkCycleThemes.HelpContextID = 200;
  Add(lblTheme, nullptr, 5160, 480, 735, 240).HelpContextID = 3010;
  SetCap(lblTheme, "Theme:");
  Add(cboTheme, nullptr, 5880, 420, 3135, 315).HelpContextID = 1080;
  Add(fraMainProps, nullptr, 5160, 780, 3855, 6765);
  fraMainProps.SetCaption("Zavad Properties");
  const int32_t mainHelp[9] = {7110, 7120, 7130, 7140, 7150, 7160, 7165, 7170, 7180};
  // Rows 0 to 8 are 360 twips apart, so row 8's box sits at 3120 and the emitter pattern row
  // follows at 3480; underlined labels mark the fields the table flags as cyclable.
  for (int i = 0; i <= 8; ++i) {
    const StarField* f = FindStarField(i);
    Label& l = Add(lblStars, i, &fraMainProps, 120, 300.0f + 360 * i, 3000, 225);
    SetCap(l, f->caption);
    if (f->cyclable) l.SetFontUnderline(true);
    l.HelpContextID = mainHelp[i];
    Add(txtStars, i, &fraMainProps, 2880, 240.0f + 360 * i, 660, 300).HelpContextID = mainHelp[i];
    Add(spnStars, i, &fraMainProps, 3540, 240.0f + 360 * i, 192, 300).HelpContextID = mainHelp[i];
  }
  // Indices 80, 99, 9 and 15 are plain labels in the lblStars array, so they must not clash with
  // field indices 0 to 8, 10 to 13, 20 to 25, 30 to 35 and 40 to 43; none of them does.
  Add(lblStars, 80, &fraMainProps, 120, 3540, 1800, 240).HelpContextID = 7190;
  SetCap(lblStars(80), "Emitter Pattern:");
  Add(cboEmitPattern, &fraMainProps, 1440, 3480, 2310, 315).HelpContextID = 7190;
  Add(cboExtras, &fraMainProps, 900, 3840, 2850, 315).HelpContextID = 1081;
  // The five Extras frames all share one place and caption inside fraMainProps.
  for (int p = 0; p < 5; ++p) {
    Frame& fr = Add(fraExtras, p, &fraMainProps, 120, 3900, 3615, 2520);
    fr.SetCaption("Extras");
  }
  Add(lblStars, 99, &fraMainProps, 120, 6480, 3600, 225).HelpContextID = 1090;
  SetCap(lblStars(99), "Properties that are underscored can be Cycled.");

  // Panels 0..3: rows of effect fields.
  struct PanelRows {
    int panel, first, last, help0, helpStep;
  };
  // Help runs from help0 by helpStep per row; for example field 22 in panel 1 has k = 2, help
  // 7330, its label at 1080 and its box at 1020.
  const PanelRows panels[4] = {{0, 10, 13, 7210, 10}, {1, 20, 25, 7310, 10}, {2, 30, 35, 7510, 10},
                               {3, 40, 43, 7410, 10}};
  for (const auto& pr : panels) {
    Frame* box = &fraExtras(pr.panel);
    for (int idx = pr.first; idx <= pr.last; ++idx) {
      int k = idx - pr.first;
      const StarField* f = FindStarField(idx);
      int32_t help = pr.help0 + pr.helpStep * k;
      Label& l = Add(lblStars, idx, box, 120, 360.0f + 360 * k, 3000, 225);
      SetCap(l, f->caption);
      if (f->cyclable) l.SetFontUnderline(true);
      l.HelpContextID = help;
      Add(txtStars, idx, box, 2640, 300.0f + 360 * k, 660, 300).HelpContextID = help;
      Add(spnStars, idx, box, 3300, 300.0f + 360 * k, 192, 300).HelpContextID = help;
    }
  }
  // Panel 0's field rows end with k = 3 at 1440, so the two lists are placed below them at 1740
  // and 2100.
  Add(lblStars, 9, &fraExtras(0), 120, 1800, 1800, 240).HelpContextID = 7250;
  SetCap(lblStars(9), "Orb Color Scheme:");
  Add(cboColorScheme, &fraExtras(0), 1620, 1740, 1890, 315).HelpContextID = 7250;
  Add(lblStars, 15, &fraExtras(0), 120, 2160, 1800, 225).HelpContextID = 7260;
  SetCap(lblStars(15), "Orb Distribution:");
  Add(cboOrbStarDist, &fraExtras(0), 1620, 2100, 1890, 315).HelpContextID = 7260;

  // Panel 4: property cycling.
  Add(fraCycleProps, &fraExtras(4), 120, 360, 3375, 2070);
  Add(chkCycleProps, &fraCycleProps, 120, 0, 1875, 195);
  chkCycleProps.SetCaption("Use Property Cycling");
  chkCycleProps.HelpContextID = 1090;
  Add(lblCycleProp, &fraCycleProps, 120, 300, 1215, 240);
  SetCap(lblCycleProp, "Property:");
  Add(cboCycleProp, &fraCycleProps, 840, 240, 2415, 315).HelpContextID = 1091;
  {
    const char* captions[3] = {"Cyclic Low Point (0 - 100):", "Cycling High Point (0 - 100):",
                               "Frames per Cycle (1 - 99999):"};
    // The lengths 3, 3 and 5 are the digit counts of the caption maxima 100, 100 and 99999.
    const int16_t lengths[3] = {3, 3, 5};
    for (int j = 0; j < 3; ++j) {
      Label& l = Add(lblCycleProps, j, &fraCycleProps, 120, 660.0f + 330 * j, 3000, 240);
      SetCap(l, captions[j]);
      TextBox& t = Add(txtCycleProps, j, &fraCycleProps, 2520, 600.0f + 330 * j, 735, 300);
      t.SetMaxLength(lengths[j]);
      t.HelpContextID = 1092 + j;
      // Everything in the cycling frame except chkCycleProps starts disabled here and at 998 to
      // 1000.
      l.SetEnabled(false);
      t.SetEnabled(false);
    }
  }
  Add(cmdCyclePropsSynch, &fraCycleProps, 120, 1650, 3135, 300);
  SetCap(cmdCyclePropsSynch, "Synch Props with Current Settings");
  cmdCyclePropsSynch.HelpContextID = 1095;
  lblCycleProp.SetEnabled(false);
  cboCycleProp.SetEnabled(false);
  cmdCyclePropsSynch.SetEnabled(false);

  // Must run after every Add, since it reads the design sizes, and before the Resize handler is
  // set, which uses its result. At 15 twips per pixel the width is 3855 + 5025 + 300 = 9180, wider
  // than the 9075 design width, and the height is 3570 + 360 + 3600 + 60 = 7590.
  ComputePropsMinimumSize(*this);
  On.Resize = [this]() { LayoutPropsForm(*this, MinScaleWidth, MinScaleHeight); };
}

void ComputePropsMinimumSize(frmProps& form) {
  int32_t tx = PropsTwipsPerPixelX();
  int32_t ty = PropsTwipsPerPixelY();
  form.MinScaleWidth =
      vb::CLngOr(static_cast<double>(form.fraMainProps.Width()) + form.fraColorProps.Width() + 20.0 * tx, 0);
  form.MinScaleHeight = vb::CLngOr(static_cast<double>(form.fraPreview.Height()) + form.cmdAccept.Height() +
                                       form.fraPreview.Top() + 4.0 * ty,
                                   0);
}

void FillPropsLists(frmProps& form) {
  AddItems(form.cboExtras, ExtrasPanelNames());
  // The false argument here, unlike true in the advanced dialog, gives the list with the "< NONE
  // >" entry.
  FillThemeList(form.cboTheme, false);
  AddItems(form.cboOrbStarDist, OrbDistributionNames());
  AddItems(form.cboEmitPattern, StarPatternNames());
  AddItems(form.cboColorScheme, ColorSchemeNames());
  AddItems(form.cboCycleProp, CyclePropNames());
}

}  // namespace qz::dialogs
