// The settings dialog's handlers: loading, Accept, Cancel, closing and
// unloading, the menus and command buttons, and the panel choice.
#include <windows.h>

#include "base/product.h"
#include "base/screen_metrics.h"
#include "base/vb.h"
#include "dialogs/advanced_dialog.h"
#include "dialogs/field_helpers.h"
#include "dialogs/file_io_rules.h"
#include "dialogs/props_dialog.h"
#include "dialogs/props_display.h"
#include "dialogs/props_fields.h"
#include "dialogs/props_pictures.h"
#include "dialogs/props_working_copy.h"
#include "dialogs/registry_check.h"
#include "dialogs/template_dialog.h"
#include "forms/app.h"
#include "forms/placement.h"
#include "info/help_commands.h"
#include "info/help_menu.h"
#include "info/welcome.h"
#include "runtime/colour_filters.h"
#include "runtime/display_init.h"
#include "runtime/display_modes.h"
#include "runtime/globals.h"
#include "runtime/render_call.h"
#include "runtime/startup.h"
#include "settings/first_run.h"
#include "settings/template_file.h"
#include "settings/whole_set_transfer.h"
#include "video/video_dialog.h"

namespace qz::dialogs {

using namespace qz::forms;

namespace {

frmProps* g_loaded = nullptr;

// Where the dialog keeps its window placement.
constexpr const char* kPlacementSection = "General\\Main";

// The width the window starts with before its placement is restored.
constexpr float kStartWidth = 8250;

constexpr const char* kResetConfirmation =
    "Reset Factory Settings Confirmation\r\n"
    "\r\n"
    "Do you really want to reset the properties back to the factory settings?";

// Edit menu items.
enum : int { kEditReset = 0, kEditAdvanced = 2 };

void Form_Load(frmProps& f) {
  g_loaded = &f;
  RegisterHuePanel(f);
  ComputePropsMinimumSize(f);
  // Frame and menu height plus the client area down to the bottom of Cancel
  // and 3 pixels; the resize rule widens the window to its minimum.
  f.Move(f.Left(), f.Top(), kStartWidth,
         (f.Height() - f.ScaleHeight()) + f.cmdDismiss.Top() + f.cmdDismiss.Height() + 3.0f * PropsTwipsPerPixelY());
  InitPropsDisplayControls(f);
  FillPropsLists(f);
  f.cboExtras.SetListIndex(0);  // shows panel 0
  f.cboTheme.SetListIndex(0);   // "< NONE >"
  for (const StarField& row : StarFields()) {
    SetupSpinner(f.txtStars(row.index), f.spnStars(row.index), static_cast<int16_t>(row.Low()),
                 static_cast<int16_t>(row.High()), row.chars, 0);
  }
  InitPropertiesDialog(f);
}

// Closing the window (close box, system menu, task manager, shutdown) stops
// a running preview; Accept, Cancel and File > Exit unload by code and
// leave it alone. The dialog can always be closed.
void Form_QueryUnload(int16_t unloadMode) {
  if (unloadMode != vbFormCode) G_bCancel = vb::kTrue;
}

void Form_Unload(frmProps& f) {
  // A preview still playing ends before the controls go, whatever unloads
  // the dialog: its loop draws no frame into a destroyed box.
  if (PropsPreviewRunning(f)) G_bCancel = vb::kTrue;
  RestoreCursor();
  SaveFormPlacement(f, kPlacementSection);
  // Closes a help window the dialog may have opened.
  WinHelpA(f.hWnd(), HelpFilePath.c_str(), HELP_QUIT, 0);
  ForgetHuePanel(f);
  if (g_loaded == &f) g_loaded = nullptr;
}

void cmdAccept_Click(frmProps& f) {
  // The field being edited loses the focus and its clamp runs before the
  // values are read.
  f.cmdAccept.SetFocus();
  DoEvents();
  CyclePropsArraysToReg(f);
  f.Unload(vbFormCode);
}

void ShowAdvancedAndRefresh(frmProps& f) {
  ShowAdvancedSettings();
  // The advanced dialog may have changed the hue-wheel settings.
  RefreshHuePreview(f);
}

void mnuEditArray_Click(frmProps& f, int index) {
  if (index == kEditReset) {
    if (MsgBox(kResetConfirmation, vbYesNo + vbQuestion + vbDefaultButton2, kProductName) == vbYes)
      CyclePropsResetToFactory(f);
  } else if (index == kEditAdvanced) {
    ShowAdvancedAndRefresh(f);
  }
}

// The capture buttons draw into the hidden box, sized in twips.
void cmdCaptureImage_Click(frmProps& f, int index) {
  switch (index) {
    case 0: video::CopyFrameToClipboard(f.picScreenCapture, false); break;
    case 1: video::SaveCaptureBitmap(f.picScreenCapture, false, true); break;
    case 2: video::SaveCaptureBitmap(f.picScreenCapture, false, false); break;
    default: break;
  }
}

// The video dialog records from this dialog: its owner, its trail field
// and the frames one theme lasts with its fields.
void ShowVideoDialogFrom(frmProps& f) {
  video::SettingsDialogLink link;
  link.owner = &f;
  link.trailField = &f.txtBlendMult;
  link.calcThemeFramesFromForm = [&f](int32_t& frames) {
    return CalcThemeFramesFromTexts(f.txtStars(13).Text(), f.txtStars(40).Text(), f.txtStars(41).Text(),
                                    f.txtStars(42).Text(), frames);
  };
  video::ShowVideoDialog(link);
}

}  // namespace

frmProps* LoadedSettingsDialog() { return g_loaded; }

void AddPropsHandlers(frmProps& f) {
  f.On.Load = [&f]() { Form_Load(f); };
  f.On.QueryUnload = [](int16_t&, int16_t unloadMode) { Form_QueryUnload(unloadMode); };
  f.On.Unload = [&f](int16_t&) { Form_Unload(f); };
  f.cmdAccept.On().Click = [&f](int) { cmdAccept_Click(f); };
  f.cmdDismiss.On().Click = [&f](int) { f.Unload(vbFormCode); };  // nothing is stored
  f.cmdSetThemes.On().Click = [&f](int) { ShowAdvancedAndRefresh(f); };
  f.cmdVideo.On().Click = [&f](int) { OpenOverPropsDialog(f, [&f] { ShowVideoDialogFrom(f); }); };
  f.cmdCaptureImage.On().Click = [&f](int index) { cmdCaptureImage_Click(f, index); };
  f.cboExtras.On().Click = [&f](int) { SelectExtrasFrame(f); };
  f.cboFilterEffect.On().Click = [&f](int) { ShowFilterPreset(f, f.cboFilterEffect.ListIndex()); };
  f.mnuFileArray.On().Click = [&f](int index) { DoTemplateFileCommand(f, index); };
  f.mnuEditArray.On().Click = [&f](int index) { mnuEditArray_Click(f, index); };
  f.mnuHelpArray.On().Click = [&f](int index) {
    if (index == info::kHelpItemAbout) {
      OpenOverPropsDialog(f, [&f, index] { info::RunHelpMenuCommand(f, index); });
    } else {
      info::RunHelpMenuCommand(f, index);
    }
  };
  AddStarFieldHandlers(f);
  AddDisplayFieldHandlers(f);
  AddHuePanelHandlers(f);
  AddThemeHandlers(f);
  AddCyclePanelHandlers(f);
  AddPreviewHandlers(f);
}

void InitPropertiesDialog(frmProps& f) {
  for (const HueField& row : HueFields()) {
    if (!f.spnHue.Exists(row.index)) continue;  // the hue-cone fields have spin bars
    SetupSpinner(f.txtColorProps(row.index), f.spnHue(row.index), static_cast<int16_t>(row.Low()),
                 static_cast<int16_t>(row.High()), row.chars, row.spin);
  }
  // Each name comes from applying its preset, so the mask boxes end on the
  // last preset until item 0 is chosen.
  for (int32_t i = 0; i < kFilterPresetCount; ++i) f.cboFilterEffect.AddItem(ShowFilterPreset(f, i));
  f.cboFilterEffect.SetListIndex(0);

  PropsWorkingCopy copy(f);
  if (FirstRunPending()) {
    MarkFirstRunDone();
    RunFirstTimeSetup(copy, info::ShowWelcomeWindow);
  } else if (!WholeSetStored()) {
    // No whole set was ever stored: the factory values are stored and
    // loaded back.
    qz::CyclePropsResetToFactory(copy);
    StoreWorkingCopy(copy);
    qz::CyclePropsRegToArrays(copy);
  } else {
    qz::CyclePropsRegToArrays(copy);
  }
  RefreshHuePanel(f);
  DoEvents();
}

void InitPropsDisplayControls(frmProps& f) {
  f.cboResolution.Clear();
  for (const DisplayMode& mode : DisplayModes) f.cboResolution.AddItem(ResolutionItemText(mode));
  RestoreFormPlacement(f, kPlacementSection);
  f.SetCaption(kPropertiesCaption);
}

void SelectExtrasFrame(frmProps& f) {
  const int32_t chosen = f.cboExtras.ListIndex();
  for (int i : f.fraExtras.Indexes()) {
    Frame& panel = f.fraExtras(i);
    panel.SetEnabled(i == chosen);
    if (i != chosen) panel.ZOrder(1);
  }
}

void DoTemplateFileCommand(frmProps& f, int index) {
  // The template dialog opens or saves on acceptance; its result is not used.
  switch (index) {
    case 0:
      ShowTemplateFileDialog(true, true, "Select Template to Open", TemplateFileFilter, TemplateDefaultExt);
      break;
    case 2:
      if (!TemplatePath.empty()) {
        if (!CyclePropsArraysToTemp(f)) ReportTemplateNotSaved(TemplatePath);
        break;
      }
      [[fallthrough]];
    case 3:
      ShowTemplateFileDialog(false, true, "Enter or Select Template to Save", TemplateFileFilter, TemplateDefaultExt);
      break;
    case 5:
      f.Unload(vbFormCode);
      break;
    default:
      break;
  }
}

void CyclePropsRegToArrays(frmProps& f) {
  PropsWorkingCopy copy(f);
  qz::CyclePropsRegToArrays(copy);
}

bool CyclePropsArraysToReg(frmProps& f) {
  PropsWorkingCopy copy(f);
  return StoreWorkingCopy(copy);
}

void CyclePropsResetToFactory(frmProps& f) {
  PropsWorkingCopy copy(f);
  qz::CyclePropsResetToFactory(copy);
}

TemplateCheck CyclePropsTempToArrays(frmProps& f) {
  PropsWorkingCopy copy(f);
  return qz::CyclePropsTempToArrays(copy);
}

bool CyclePropsArraysToTemp(frmProps& f) {
  PropsWorkingCopy copy(f);
  return qz::CyclePropsArraysToTemp(copy);
}

}  // namespace qz::dialogs
