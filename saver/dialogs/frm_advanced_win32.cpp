// The advanced dialog's behaviour: loading, OK, Cancel, Defaults and Help,
// the load and save of section "Advanced", the theme and template lists,
// and the editing rules of its fields, lists and previews.
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/vb.h"
#include "dialogs/advanced_dialog.h"
#include "dialogs/advanced_settings.h"
#include "dialogs/container_enable.h"
#include "dialogs/field_helpers.h"
#include "dialogs/frm_advanced.h"
#include "dialogs/frm_props.h"
#include "dialogs/props_dialog.h"
#include "dialogs/props_lists.h"
#include "forms/app.h"
#include "forms/placement.h"
#include "runtime/form_targets.h"
#include "runtime/hue_cone.h"
#include "runtime/hue_wheel.h"
#include "settings/helpers.h"
#include "settings/registry.h"
#include "settings/template_file.h"

namespace qz::dialogs {

using namespace qz::forms;

namespace {

constexpr const char* kPlacementSection = "General\\Advanced";
// Template names are stored under four-digit positions: no more are read.
constexpr int32_t kTemplatePositions = 10000;

const char* const kCaptureHelpLines[] = {
    "Copy screen to Clipboard on click Spacebar.",
    "Set the Desktop Wallpaper on click D key.",
    "Capture screen to Bitmap File on click F key.",
    "Bitmap images are saved to the directory",
    "where the screen saver is installed:",
    nullptr,  // three blanks and the program's folder
    "Image file names begin with QORV ",
    "and have a file type of bmp.",
    "Select the Maximum number of bitmap files",
    "to save in the filename rotation.",
};
const char* const kMultiMonitorModes[] = {"Display on Each Monitor", "Display Primary / Black Secondary",
                                          "Display Primary / Do Nothing Secondary"};
const char* const kCycleStyles[] = {"Start cycle at first selection", "Incremental start between runs",
                                    "Random theme from selection"};
constexpr const char* kThemeNotes =
    "Select any combination of Themes from the fixed list, and/or choose Templates from a Windows Directory.  "
    "Selected Themes and Templates will be included in Theme cycling.";
constexpr const char* kSubstitutionNotes =
    "Substitution text for countdown minutes.\r\n"
    "For example:  Class will resume in X.\r\n"
    "Message will be:  Class will resume in 5 minutes.";
constexpr const char* kBubbleNotes =
    "Init. Wheel Index (0-359), Bright (0-100), Span (0-9999), Bubble Speed (0-9999):";

// ---- small pieces --------------------------------------------------------------

ControlArray<TextBox>& Boxes(frmAdvanced& f, AdvancedBox box) {
  switch (box) {
    case AdvancedBox::TxtAdv: return f.txtAdv;
    case AdvancedBox::TxtMessage: return f.txtMessage;
    default: return f.txtHueWheel;
  }
}
TextBox& Box(frmAdvanced& f, const AdvancedField& row) { return Boxes(f, row.box)(row.index); }

std::string Stored(const SettingDef& row) {
  return GetRegString(kAdvancedSection, row.name, FactoryText(row), kHiveCurrentUser, row.app);
}
int32_t StoredNumber(const char* name) {
  const SettingDef& row = AdvancedRow(name);
  return GetRegLong(kAdvancedSection, name, FactoryNumber(row), kHiveCurrentUser, row.app);
}
// Each value under its own application (Adv_CycleProduct is the family's).
void Store(const char* name, const SettingValue& value) {
  const SettingDef* row = kAdvancedGroup.Find(name);
  SaveRegSetting(kAdvancedSection, name, value, kHiveCurrentUser, row ? row->app : kAppName);
}

// A list position given as a Long: positions the list does not have leave
// it as it is (SetListIndex refuses them).
void SetListIndexFrom(ListControl& list, int64_t index) {
  if (index >= INT32_MIN && index <= INT32_MAX) list.SetListIndex(static_cast<int32_t>(index));
}

int16_t ClampKind(FieldKind kind) { return kind == FieldKind::Decimal ? kClampDecimal : kClampInteger; }
void ClampField(frmAdvanced& f, const AdvancedField& row) {
  ClampTextBoxValue(Box(f, row), ClampKind(row.kind), static_cast<float>(row.Low()), static_cast<float>(row.High()));
}

// Every screen font, in the order the system lists them.
template <class List>
void FillFontList(List& list) {
  list.Clear();
  for (const std::string& name : Screen::Fonts()) list.AddItem(name);
}

// The hue wheel from the dialog's boxes, then the cone disk into the
// picture and the image, with the settings dialog's cone values.
void RedrawHueWheel(frmAdvanced& f) {
  TextBoxArrayFields boxes(f.txtHueWheel);
  LoadHueWheelSettings(&boxes);
  PictureBoxHueCone picture(f.picHueWheel, f.imgHueWheel);
  DrawHueCone(picture);
}

// ---- theme list ------------------------------------------------------------------

int32_t GetThemeFlagsFromList(frmAdvanced& f) {
  std::vector<bool> selected;
  for (int32_t i = 0; i < f.lstThemes.ListCount(); ++i) selected.push_back(f.lstThemes.Selected(i));
  return ThemeFlagsFromSelection(selected);
}

void SetThemeListFromFlags(frmAdvanced& f, int32_t flags) {
  for (int32_t i = 0; i < f.lstThemes.ListCount(); ++i) f.lstThemes.SetSelected(i, ThemeRowSelected(flags, i));
  if (HWND h = f.lstThemes.hWnd()) SendMessageA(h, LB_SETTOPINDEX, 0, 0);  // the first row in view
}

void EnableCyclingFrame(frmAdvanced& f) { SetContainerEnabled(f.fraExtraCycleThemes, f.chkThemes.Value() == vbChecked); }

// ---- the message preview -------------------------------------------------------

void UpdateMessageFontPreview(frmAdvanced& f) {
  const std::string name = f.cboFont.Text();
  auto plain = [&](FontSpec font) {
    if (!name.empty()) font.name = name;
    font.bold = font.italic = font.underline = false;
    return font;
  };
  FontSpec message = plain(f.txtMessage(4).Font());
  int16_t size = 0;
  if (PreviewFontSize(f.txtMessage(0).Text(), size)) message.size = size;
  f.txtMessage(4).SetFont(message);
  int32_t hue = 0;
  const bool hueRead = RoundToLong(FieldNumber(f.txtMessage(2).Text()), hue);
  const int32_t colour = HueColorFromDegrees(hue);
  if (hueRead) f.txtMessage(4).SetForeColor(colour);
  f.txtMessage(7).SetFont(plain(f.txtMessage(7).Font()));  // its size stays
  if (hueRead) f.txtMessage(7).SetForeColor(colour);
}

// ---- load, save, defaults ------------------------------------------------------

template <class Pred>
void LoadFields(frmAdvanced& f, Pred wanted) {
  for (const AdvancedField& row : AdvancedFields())
    if (wanted(row)) Box(f, row).SetText(GetZavadString(kAdvancedSection, row.name, row.DefaultText()));
}
template <class Pred>
void ResetFields(frmAdvanced& f, Pred wanted) {
  for (const AdvancedField& row : AdvancedFields())
    if (wanted(row)) Box(f, row).SetText(row.DefaultText());
}
bool IsHueBox(const AdvancedField& row) { return row.box == AdvancedBox::TxtHueWheel; }
bool IsCyclingBox(const AdvancedField& row) { return row.box == AdvancedBox::TxtAdv && row.index >= 4; }
bool IsFirstBox(const AdvancedField& row) { return !IsHueBox(row) && !IsCyclingBox(row); }

void LoadTemplateSelection(frmAdvanced& f) {
  const int32_t count = MinLong(GetZavadLong(kAdvancedSection, kTempFileCountName, 0), kTemplatePositions);
  for (int32_t k = 0; k < count; ++k) {
    const std::string name = GetZavadString(kAdvancedSection, TempFileValueName(k), "");
    // Exact, case-sensitive; names no longer in the folder are skipped.
    for (int32_t i = 0; i < f.filTemplates.ListCount(); ++i)
      if (f.filTemplates.List(i) == name) f.filTemplates.SetSelected(i, true);
  }
}

void LoadAdvancedSettings(frmAdvanced& f) {
  FillFontList(f.cboFont);
  LoadFields(f, [](const AdvancedField& row) { return row.box == AdvancedBox::TxtAdv && row.index < 4; });
  f.cboFont.SetListIndex(FindListIndex(f.cboFont, Stored(AdvancedRow("Adv_FontName"))));
  LoadFields(f, [](const AdvancedField& row) { return row.box == AdvancedBox::TxtMessage; });
  if (frmProps* settings = LoadedSettingsDialog()) f.chkThemes.SetValue(settings->chkCycleThemes.Value());
  LoadFields(f, IsCyclingBox);
  SetThemeListFromFlags(f, StoredNumber("Adv_ThemeFlags"));
  EnableCyclingFrame(f);
  SetListIndexFrom(f.cboCycleStyle, StoredNumber("Adv_CycleStyle"));
  f.chkMouseM.SetValue(StoredNumber("Adv_MouseMove"));
  f.chkScreenCapture.SetValue(StoredNumber("Adv_ScreenCapt"));
  f.chkDispThemeName.SetValue(StoredNumber("Adv_DispTempName"));
  SetListIndexFrom(f.cboMultimonitor, StoredNumber("Adv_MultiMonitor"));
  f.chkCycleProducts.SetValue(StoredNumber("Adv_CycleProduct"));
  SetListIndexFrom(f.cboCaptureImageBuffer,
                   int64_t{GetZavadLong(kAdvancedSection, kImageBufferMaxName, kImageBufferMaxDefault)} - 1);
  f.drvTemplates.SetDrive(GetZavadString(kAdvancedSection, kTempDriveName, kTempDriveDefault));
  f.dirTemplates.SetPath(GetZavadString(kAdvancedSection, kTempDirectoryName, f.drvTemplates.Drive()));
  LoadTemplateSelection(f);
  LoadFields(f, IsHueBox);
  RedrawHueWheel(f);
}

void SaveAdvancedSettings(frmAdvanced& f) {
  for (const AdvancedField& row : AdvancedFields())
    if (row.kind != FieldKind::Text && !IsHueBox(row)) ClampField(f, row);
  // The hue boxes as they stand: leaving a box has clamped and ordered it.
  for (const AdvancedField& row : AdvancedFields()) Store(row.name, Box(f, row).Text());
  Store("Adv_FontName", f.cboFont.Text());
  if (frmProps* settings = LoadedSettingsDialog()) settings->chkCycleThemes.SetValue(f.chkThemes.Value());
  Store("Adv_ThemeFlags", GetThemeFlagsFromList(f));
  Store("Adv_CycleStyle", f.cboCycleStyle.ListIndex());
  Store("Adv_MouseMove", CheckBoxText(f.chkMouseM.Value()));
  Store("Adv_ScreenCapt", CheckBoxText(f.chkScreenCapture.Value()));
  Store("Adv_DispTempName", CheckBoxText(f.chkDispThemeName.Value()));
  Store("Adv_MultiMonitor", f.cboMultimonitor.ListIndex());
  Store("Adv_CycleProduct", CheckBoxText(f.chkCycleProducts.Value()));
  SaveZavadSetting(kAdvancedSection, kImageBufferMaxName, f.cboCaptureImageBuffer.ListIndex() + 1);
  SaveZavadSetting(kAdvancedSection, kTempDriveName, f.drvTemplates.Drive());
  SaveZavadSetting(kAdvancedSection, kTempDirectoryName, f.dirTemplates.Path());
  // Names at positions from k on, left by an earlier save, stay; every
  // reader stops at the count.
  int32_t k = 0;
  for (int32_t i = 0; i < f.filTemplates.ListCount(); ++i)
    if (f.filTemplates.Selected(i)) SaveZavadSetting(kAdvancedSection, TempFileValueName(k++), f.filTemplates.List(i));
  SaveZavadSetting(kAdvancedSection, kTempFileCountName, k);
}

// Sets the controls only; nothing is stored until OK. The capture switch,
// the template folder and selection and the list view keep their state.
void cmdDefaults_Click(frmAdvanced& f) {
  f.cboFont.SetListIndex(FindListIndex(f.cboFont, FactoryText(AdvancedRow("Adv_FontName"))));
  ResetFields(f, IsFirstBox);
  ResetFields(f, IsCyclingBox);
  f.chkThemes.SetValue(FactoryNumber(AdvancedRow("Adv_ZaviCycle")));
  SetListIndexFrom(f.cboCycleStyle, FactoryNumber(AdvancedRow("Adv_CycleStyle")));
  SetThemeListFromFlags(f, FactoryNumber(AdvancedRow("Adv_ThemeFlags")));
  EnableCyclingFrame(f);
  f.chkMouseM.SetValue(FactoryNumber(AdvancedRow("Adv_MouseMove")));
  f.cboCaptureImageBuffer.SetListIndex(kImageBufferMaxAfterDefaults - 1);
  f.chkDispThemeName.SetValue(FactoryNumber(AdvancedRow("Adv_DispTempName")));
  f.chkCycleProducts.SetValue(FactoryNumber(AdvancedRow("Adv_CycleProduct")));
  SetListIndexFrom(f.cboMultimonitor, FactoryNumber(AdvancedRow("Adv_MultiMonitor")));
  ResetFields(f, IsHueBox);
  RedrawHueWheel(f);
}

void cmdOK_Click(frmAdvanced& f) {
  // The field being edited loses the focus and is clamped (or reordered)
  // before anything is read.
  f.cmdOK.SetFocus();
  DoEvents();
  SaveAdvancedSettings(f);
  f.Unload();
}

void cmdToggleThemeView_Click(frmAdvanced& f) {
  f.ShowingTemplates = !f.ShowingTemplates;
  f.lstThemes.SetVisible(!f.ShowingTemplates);
  f.drvTemplates.SetVisible(f.ShowingTemplates);
  f.dirTemplates.SetVisible(f.ShowingTemplates);
  f.filTemplates.SetVisible(f.ShowingTemplates);
  f.cmdToggleThemeView.SetCaption(std::string("Select ") + (f.ShowingTemplates ? "Templates" : "Themes") +
                                  " for Cycling:");
}

void Form_Load(frmAdvanced& f) {
  RestoreFormPlacement(f, kPlacementSection);
  std::string help;
  for (const char* line : kCaptureHelpLines) {
    if (!help.empty()) help += "\r\n";
    help += line ? std::string(line) : "   " + App::Path();
  }
  f.txtScreenCapture.SetText(help);
  for (int32_t n = 1; n <= kImageBufferMaxChoices; ++n) f.cboCaptureImageBuffer.AddItem(std::to_string(n));
  for (const char* mode : kMultiMonitorModes) f.cboMultimonitor.AddItem(mode);
  // The client area ends five pixels below the hue-wheel frame.
  f.SetHeight(f.fraHueWheel.Top() + f.fraHueWheel.Height() + (f.Height() - f.ScaleHeight()) +
              5.0f * PropsTwipsPerPixelY());
  f.fraHueWheel.SetVisible(true);
  f.fraExtraCycleThemes.SetVisible(true);
  f.chkThemes.SetVisible(true);
  f.chkThemes.SetTop(f.fraExtraCycleThemes.Top());
  f.lblThemeNotes.SetCaption(kThemeNotes);
  f.lblMsgSubText.SetCaption(kSubstitutionNotes);
  f.lblHueWheelInst(1).SetCaption(kBubbleNotes);
  FillThemeList(f.lstThemes, true);
  for (const char* style : kCycleStyles) f.cboCycleStyle.AddItem(style);
  f.filTemplates.SetPattern("*." + TemplateDefaultExt);
  f.lblAdv(4).SetCaption("Visit Orbs per Theme (1 - 500):");
  for (const AdvancedField& row : AdvancedFields()) {
    if (!row.spin) continue;
    VScrollBar& spin = row.box == AdvancedBox::TxtAdv ? f.spnAdv(row.index) : f.spnMessage(row.index);
    SetupSpinner(Box(f, row), spin, static_cast<int16_t>(row.Low()), static_cast<int16_t>(row.High()), row.chars,
                 row.spinStep);
  }
  LoadAdvancedSettings(f);
}

// ---- the fields ------------------------------------------------------------------

// Focus, keys and the clamp on leaving of one array of fields; the spin
// bars (when the array has them) and the box mirror each other. `changed`
// runs after a box's or its spin bar's change (the message preview).
void AddFieldHandlers(frmAdvanced& f, AdvancedBox which, ControlArray<VScrollBar>* spins,
                      std::function<void(int)> changed) {
  ControlArray<TextBox>& boxes = Boxes(f, which);
  ControlEvents& on = boxes.On();
  on.GotFocus = [](int) { SelectActiveTextBox(); };
  on.KeyPress = [&boxes, which](int index, int16_t& keyAscii) {
    const AdvancedField* row = FindAdvancedField(which, index);
    if (!row || row->kind == FieldKind::Text) return;
    if (row->kind == FieldKind::Decimal) FilterDecimalKey(boxes(index), keyAscii);
    else FilterDigitKey(keyAscii);
  };
  // Up and Down step the number, bounded only on the side of the step; the
  // key is not swallowed.
  on.KeyDown = [&boxes, which](int index, int16_t& keyCode, int16_t) {
    const AdvancedField* row = FindAdvancedField(which, index);
    std::string stepped;
    if (row && (keyCode == kKeyUp || keyCode == kKeyDown) &&
        ArrowFieldText(*row, boxes(index).Text(), keyCode == kKeyUp, stepped))
      boxes(index).SetText(stepped);
  };
  if (which != AdvancedBox::TxtHueWheel) {
    on.LostFocus = [&f, which](int index) {
      const AdvancedField* row = FindAdvancedField(which, index);
      if (row && row->kind != FieldKind::Text) ClampField(f, *row);
    };
  }
  if (!spins) return;
  // A number the spin bar cannot take leaves it where it is; a box that
  // already shows the spin bar's number is left alone (typing keeps its
  // caret).
  on.Change = [&boxes, spins, changed](int index) {
    int16_t v = 0;
    if (spins->Exists(index) && SpinValueFromText(boxes(index).Text(), v)) (*spins)(index).SetValue(v);
    if (changed) changed(index);
  };
  spins->On().Change = [&boxes, spins, changed](int index) {
    const std::string text = std::to_string((*spins)(index).Value());
    if (boxes(index).Text() != text) boxes(index).SetText(text);
    if (changed) changed(index);
  };
}

void txtHueWheel_LostFocus(frmAdvanced& f, int index) {
  const AdvancedField* row = FindAdvancedField(AdvancedBox::TxtHueWheel, index);
  if (!row) return;
  ClampField(f, *row);
  if (index <= 4) {
    std::array<std::string, 5> bounds;
    for (int j = 0; j < 5; ++j) bounds[static_cast<std::size_t>(j)] = f.txtHueWheel(j).Text();
    OrderHueBoundaries(bounds, index);
    for (int j = 0; j < 5; ++j)
      if (j != index) f.txtHueWheel(j).SetText(bounds[static_cast<std::size_t>(j)]);
  }
  RedrawHueWheel(f);
}

}  // namespace

void AddAdvancedHandlers(frmAdvanced& f) {
  f.On.Load = [&f]() { Form_Load(f); };
  f.On.Unload = [&f](int16_t&) { SaveFormPlacement(f, kPlacementSection); };  // OK, Cancel and the close box
  f.cmdOK.On().Click = [&f](int) { cmdOK_Click(f); };
  f.cmdDismiss.On().Click = [&f](int) { f.Unload(); };  // nothing is stored
  f.cmdDefaults.On().Click = [&f](int) { cmdDefaults_Click(f); };
  f.cmdHelp.On().Click = [&f](int) { ShowHelp(f.hWnd(), HELP_CONTEXT, kAdvancedHelpContext); };
  f.chkThemes.On().Click = [&f](int) { EnableCyclingFrame(f); };
  f.chkScreenCapture.On().Click = [&f](int) {
    const bool on = f.chkScreenCapture.Value() == vbChecked;
    f.cboCaptureImageBuffer.SetEnabled(on);
    f.txtScreenCapture.SetEnabled(on);
  };
  f.cmdToggleThemeView.On().Click = [&f](int) { cmdToggleThemeView_Click(f); };
  f.drvTemplates.On().Change = [&f](int) { f.dirTemplates.SetPath(f.drvTemplates.Drive()); };
  f.dirTemplates.On().Change = [&f](int) { f.filTemplates.SetPath(f.dirTemplates.Path()); };
  f.cboFont.On().Click = [&f](int) { UpdateMessageFontPreview(f); };
  AddFieldHandlers(f, AdvancedBox::TxtAdv, &f.spnAdv, nullptr);
  AddFieldHandlers(f, AdvancedBox::TxtMessage, &f.spnMessage, [&f](int index) {
    if (index == 0 || index == 2) UpdateMessageFontPreview(f);
  });
  AddFieldHandlers(f, AdvancedBox::TxtHueWheel, nullptr, nullptr);
  f.txtHueWheel.On().LostFocus = [&f](int index) { txtHueWheel_LostFocus(f, index); };
}

void ShowAdvancedSettings() {
  // A new instance for every showing: it opens with the theme list in view.
  auto form = std::make_unique<frmAdvanced>();
  AddAdvancedHandlers(*form);
  form->Show(vbModal);
}

}  // namespace qz::dialogs
