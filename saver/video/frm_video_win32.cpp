// The video dialog's behaviour: loading and storing the recording settings,
// the terms gate, the field rules, the layout around the preview, the file
// choice and the defaults. The recorder behind the record button is in
// avi_recorder_win32.cpp.
#include <windows.h>
#include <vfw.h>

#include <algorithm>
#include <memory>

#include "base/product.h"
#include "base/screen_metrics.h"
#include "base/vb.h"
#include "forms/app.h"
#include "forms/field_helpers.h"
#include "forms/placement.h"
#include "runtime/globals.h"
#include "runtime/render_call.h"
#include "settings/catalogue.h"
#include "settings/helpers.h"
#include "settings/registry.h"
#include "video/file_io.h"
#include "video/frm_video.h"
#include "video/output_folders.h"

namespace qz::video {

using namespace qz::forms;

namespace {

constexpr const char* kSection = "Video";
constexpr const char* kPlacement = "General\\Video";
// A window colour (0x00BBGGRR), so this is pure red. ShowFileName draws the file name in it when
// the chosen file already exists.
constexpr int32_t kRed = 0x0000FF;
// Smallest client size in twips that Form_Resize lets the dialog shrink to.
constexpr float kMinInnerWidth = 6300;
constexpr float kMinInnerHeight = 3600;

// Converts screen pixels to twips. For example, at 15 twips per pixel Px(5) is 75 twips.
float Px(float n) { return n * static_cast<float>(TwipsPerPixelX); }
float Py(float n) { return n * static_cast<float>(TwipsPerPixelY); }

// A twips length as VB's 16-bit whole number; false when it does not fit.
bool Twips16(float v, float& out) {
  int16_t n;
  // CInt fails when v lies outside the 16-bit range, for example 40000 twips. The callers then
  // leave that frame side as it was.
  if (!vb::CInt(v, n)) return false;
  out = n;
  return true;
}

// A box's number as a 16-bit whole number (0 when it is none).
int16_t BoxInteger(const TextBox& box) { return vb::CIntOr(FieldNumber(box.Text()), 0); }

}  // namespace

// Called once, from the constructor, so every handler is in place before the form loads.
void frmVideo::HookHandlers() {
  On.Load = [this] { Form_Load(); };
  On.Resize = [this] { Form_Resize(); };
  On.QueryUnload = [this](int16_t& cancel, int16_t mode) { Form_QueryUnload(cancel, mode); };
  On.Unload = [this](int16_t& cancel) { Form_Unload(cancel); };

  cboCapture.On().Click = [this](int) { CalcTotalFrames(); };
  cboFPS.On().Click = [this](int) { CalcTotalFrames(); };
  // Clamping the count first means CalcTotalFrames reads a value already in 1..kMaxTotalFrames.
  txtFrames.On().LostFocus = [this](int) {
    ClampTextBoxValue(txtFrames, kClampInteger, 1, kMaxTotalFrames);
    CalcTotalFrames();
  };
  txtWidth.On().LostFocus = [this](int) {
    ClampTextBoxValue(txtWidth, kClampInteger, kMinFrameSide, kMaxFrameWidth);
    // Only the width passes through RoundedUpToFour after its clamp; the height is only clamped.
    txtWidth.SetText(RoundedUpToFour(txtWidth.Text()));
    FitPreviewToFrameSize();
  };
  txtHeight.On().LostFocus = [this](int) {
    ClampTextBoxValue(txtHeight, kClampInteger, kMinFrameSide, kMaxFrameHeight);
    FitPreviewToFrameSize();
  };
  // The black-frame boxes form a control array, so one handler serves both boxes through the index
  // i.
  txtBlackFrames.On().LostFocus = [this](int i) {
    ClampTextBoxValue(txtBlackFrames(i), kClampInteger, 0, kMaxBlackFrames);
  };
  for (TextBox* box : {&txtFrames, &txtWidth, &txtHeight}) {
    box->On().KeyPress = [](int, int16_t& key) { FilterDigitKey(key); };
    box->On().GotFocus = [](int) { SelectActiveTextBox(); };
  }
  txtBlackFrames.On().KeyPress = [](int, int16_t& key) { FilterDigitKey(key); };
  txtBlackFrames.On().GotFocus = [](int) { SelectActiveTextBox(); };

  chkAgree.On().Click = [this](int) { cmdAgree.SetEnabled(chkAgree.Value() == vbChecked); };
  cmdAgree.On().Click = [this](int) { cmdAgree_Click(); };
  cmdEULA.On().Click = [this](int) { cmdEULA_Click(); };
  cmdCalcFrames.On().Click = [this](int) { cmdCalcFrames_Click(); };
  cmdSelectFile.On().Click = [this](int) { cmdSelectFile_Click(); };
  cmdRestoreDefaults.On().Click = [this](int) { cmdRestoreDefaults_Click(); };
  cmdHelp.On().Click = [this](int) { ShowHelp(hWnd(), HELP_CONTEXT, 8500); };
  cmdClose.On().Click = [this](int) { cmdClose_Click(); };
  // Stop runs inside the recording's pump; a recording started while the
  // last one is still returning from its loop begins once it has returned.
  cmdDispPreview.On().Click = [this](int) {
    if (recording_) {
      cmdDispPreview_Click();
      return;
    }
    // The start waits in recordingLoop_. When it finally runs, it does nothing if the dialog was
    // unloaded or a recording already began, so a late start can neither touch a closed dialog nor
    // start a second recording.
    recordingLoop_.Start([this] {
      if (Loaded() && !recording_) cmdDispPreview_Click();
    });
  };
}

// ---- Loading and unloading ---------------------------------------------------

void frmVideo::Form_Load() {
  SetCaption(std::string(kProductName) + " Video Creation");
  cmdRestoreDefaults.SetCaption("Restore Defaults:\r\n(If Video Compression fails)");
  RestoreFormPlacement(*this, kPlacement);

  for (const char* item : {"Frames of Animation:", "Seconds of Animation:", "Minutes of Animation:"})
    cboCapture.AddItem(item);
  // The stored index selects one of the three units just added; 0, the default, counts frames.
  cboCapture.SetListIndex(GetZavadLong(kSection, "FrameTimeQty", 0));

  cmdCalcFrames.SetVisible(true);
  txtFrames.SetText(GetZavadString(kSection, "FrameTotal", "360"));

  for (int i = 1; i <= 30; ++i) cboFPS.AddItem(std::to_string(i));
  int32_t fpsIndex;
  // The list holds rates 1 to 30, so the index is the rate minus one: a stored "24" selects index
  // 23. If the conversion fails, no rate is selected.
  if (vb::CLng(static_cast<double>(GetZavadSingle(kSection, "FrameRate", "24")) - 1, fpsIndex))
    cboFPS.SetListIndex(fpsIndex);

  // Runs only after the unit, the count and the rate are all set, because it reads all three.
  CalcTotalFrames();

  txtWidth.SetText(GetZavadString(kSection, "ImageWidth", "320"));
  txtHeight.SetText(GetZavadString(kSection, "ImageHeight", "240"));
  txtBlackFrames(0).SetText(GetZavadString(kSection, "BlackFramesBegin", "0"));
  txtBlackFrames(1).SetText(GetZavadString(kSection, "BlackFramesEnd", "0"));
  chkCycleThemes.SetValue(GetZavadLong(kSection, "CycleThemes", 0));

  // An installed saver's folder is not writable: the videos then go to the
  // user's documents.
  VideoFolder = GetZavadString(kSection, "DefaultDirectory", DefaultVideoFolder());
  VideoFilePath = GetZavadString(kSection, "VideoFilename", DefaultVideoFilePath(VideoFolder));
  txtVideoDir.SetText(VideoFolder);
  ShowFileName(VideoFilePath);

  // Must follow the width and height boxes, because it sizes the preview from them.
  FitPreviewToFrameSize();

  // AVIFileInit is paired with AVIFileExit in Form_Unload. aviStarted_ makes sure the exit runs
  // only once and only after an init. Setting VideoRecorder installs this dialog as the frame
  // writer's hooks until unload.
  AVIFileInit();
  aviStarted_ = true;
  VideoRecorder = this;

  // cmdAgree_Click stores "1" under AgreeEULA, so the gate shows only until the terms are
  // accepted.
  const bool accepted = TermsAccepted(GetZavadString(kSection, "AgreeEULA", ""));
  cmdEULA.SetVisible(accepted);
  cmdHelp.SetVisible(accepted);
  fraProps.SetVisible(accepted);
  fraPreview.SetVisible(accepted);
  fraVideoEULA.SetVisible(!accepted);
  // The form's own buttons stand in front of the frames.
  for (CommandButton* b : {&cmdClose, &cmdHelp, &cmdEULA}) b->ZOrder(0);
  if (!accepted) ShowTermsGate();
}

void frmVideo::Form_QueryUnload(int16_t& /*cancel*/, int16_t /*unloadMode*/) {
  // Closing the window while recording ends the recording as Stop does:
  // the file is finished under its name before the window goes.
  if (recording_) FinishVideoFile(true, finalPath_);
}

void frmVideo::Form_Unload(int16_t& /*cancel*/) {
  SaveFormPlacement(*this, kPlacement);
  // The fields are clamped before they are saved, so the next load reads values within range. The
  // black-frame boxes are saved as they stand.
  ClampTextBoxValue(txtFrames, kClampInteger, 1, kMaxTotalFrames);
  ClampTextBoxValue(txtWidth, kClampInteger, kMinFrameSide, kMaxFrameWidth);
  ClampTextBoxValue(txtHeight, kClampInteger, kMinFrameSide, kMaxFrameHeight);
  SaveZavadSetting(kSection, "FrameTimeQty", cboCapture.ListIndex());
  SaveZavadSetting(kSection, "FrameTotal", txtFrames.Text());
  // The rate is stored as its text, for example "24", which Form_Load turns back into list index
  // 23.
  SaveZavadSetting(kSection, "FrameRate", cboFPS.Text());
  SaveZavadSetting(kSection, "ImageWidth", txtWidth.Text());
  SaveZavadSetting(kSection, "ImageHeight", txtHeight.Text());
  SaveZavadSetting(kSection, "BlackFramesBegin", txtBlackFrames(0).Text());
  SaveZavadSetting(kSection, "BlackFramesEnd", txtBlackFrames(1).Text());
  SaveZavadSetting(kSection, "CycleThemes", chkCycleThemes.Value());
  // The AVI streams, the file and the compression options are released before AVIFileExit shuts
  // the library down.
  ReleaseAviObjects();
  FreeCompressOptions();
  if (VideoRecorder == this) VideoRecorder = nullptr;
  if (aviStarted_) AVIFileExit();
  aviStarted_ = false;
}

frmVideo::~frmVideo() {
  // Unloading here still saves the settings and releases the AVI objects when the form is
  // destroyed while loaded. VideoRecorder is cleared again so that no hook pointer outlives the
  // object.
  if (Loaded()) Unload();
  if (VideoRecorder == this) VideoRecorder = nullptr;
}

// ---- Frames and layout ---------------------------------------------------------

int32_t frmVideo::CalcTotalFrames() {
  const int32_t total = TotalFramesOf(txtFrames.Text(), cboCapture.ListIndex(), cboFPS.Text());
  lblTotalFrames.SetCaption(TotalFramesCaption(total));
  return total;
}

float frmVideo::InnerWidth() const { return ScaleWidth(); }

// Adds the caption and border height (Height minus ScaleHeight), so the height argument is the
// client height.
void frmVideo::SetInnerHeight(float height) { SetHeight(height + (Height() - ScaleHeight())); }

void frmVideo::FitPreviewToFrameSize() {
  // A box that holds no number gives 0, and the boxes are rewritten with these numbers at the end.
  const int16_t w = BoxInteger(txtWidth), h = BoxInteger(txtHeight);
  picPreview.SetWidth(Px(w));
  picPreview.SetHeight(Py(h));

  float fw, fh;
  // The frame keeps the picture's left margin on both sides and is at least 400 px wide. For
  // example, at 15 twips/px a 320-pixel picture at left 120 needs 5040 twips, so Px(400) = 6000
  // wins.
  if (Twips16(std::max(Px(400), 2 * picPreview.Left() + picPreview.Width()), fw)) fraPreview.SetWidth(fw);
  if (Twips16(std::max(Py(100), picPreview.Top() + picPreview.Height() + Py(3)), fh)) fraPreview.SetHeight(fh);

  const float innerW = 2 * fraPreview.Left() + fraPreview.Width();
  const float innerH = fraPreview.Top() + fraPreview.Height() + Py(3);
  // The client area is sized to the preview frame with equal side margins and 3 px below; the
  // outer size adds the borders. Moving the form can raise Form_Resize, which keeps its minimum
  // client size.
  Move(Left(), Top(), innerW + (Width() - ScaleWidth()), innerH + (Height() - ScaleHeight()));

  // The buttons stay 5 px inside the new right edge.
  cmdClose.SetLeft(innerW - cmdClose.Width() - Px(5));
  cmdHelp.SetLeft(cmdClose.Left());
  cmdEULA.SetLeft(cmdClose.Left());

  txtWidth.SetText(std::to_string(w));
  txtHeight.SetText(std::to_string(h));
  picPreview.SetWidth(Px(w));
  picPreview.SetHeight(Py(h));
}

void frmVideo::Form_Resize() {
  // A client area below the minimum grows by its shortfall: a client 6000 twips wide widens the
  // form by 300.
  if (ScaleWidth() < kMinInnerWidth) SetWidth(Width() + (kMinInnerWidth - ScaleWidth()));
  if (ScaleHeight() < kMinInnerHeight) SetHeight(Height() + (kMinInnerHeight - ScaleHeight()));
  const float inner = InnerWidth();
  fraProps.SetWidth(inner - 2 * fraProps.Left());
  fraPreview.SetWidth(inner - 2 * fraPreview.Left());
  cmdRestoreDefaults.SetLeft(inner - cmdRestoreDefaults.Width() - Px(9));
  // Both path boxes end 5 px before the restore button's width from the frame's right edge.
  txtVideoDir.SetWidth(fraProps.Width() - txtVideoDir.Left() - cmdRestoreDefaults.Width() - Px(5));
  txtVideoFile.SetWidth(fraProps.Width() - txtVideoFile.Left() - cmdRestoreDefaults.Width() - Px(5));
}

void frmVideo::ShowFileName(const std::string& text) {
  txtVideoFile.SetText(text);
  // The colour follows VideoFilePath, not text, so callers set VideoFilePath before calling this.
  txtVideoFile.SetForeColor(FileExists(VideoFilePath) ? kRed : 0);
}

// ---- The terms ------------------------------------------------------------------

void frmVideo::ShowTermsGate() {
  // The terms frame keeps its width as far as the dialog holds it.
  const float width = std::min(fraVideoEULA.Width(), InnerWidth() - 2 * fraProps.Left());
  // The text box narrows by as much as the frame does, which keeps its right margin.
  txtEULA.SetWidth(txtEULA.Width() - (fraVideoEULA.Width() - width));
  fraVideoEULA.Move(fraProps.Left(), fraProps.Top(), width, 5340);
  SetInnerHeight(fraVideoEULA.Top() + fraVideoEULA.Height() + Py(5));
  // The text fills the frame above the agree row, leaving 12 px for the gap and the button row.
  txtEULA.SetHeight(fraVideoEULA.Height() - txtEULA.Top() - cmdAgree.Height() - Py(12));
  chkAgree.SetTop(txtEULA.Top() + txtEULA.Height() + Py(8));
  cmdAgree.SetTop(chkAgree.Top() - Py(3));
  txtEULA.SetText(BuildEulaText(true));
  // Close sits under the terms text, against the frame's right edge.
  cmdClose.Move(fraVideoEULA.Left() + fraVideoEULA.Width() - cmdClose.Width() - Px(10),
                fraVideoEULA.Top() + txtEULA.Top() + txtEULA.Height() + Py(5));
  cmdClose.ZOrder(0);
}

void frmVideo::cmdAgree_Click() {
  // Stored acceptance makes the next Form_Load skip the gate.
  SaveZavadSetting(kSection, "AgreeEULA", "1");
  cmdHelp.SetVisible(true);
  fraProps.SetVisible(true);
  fraPreview.SetVisible(true);
  fraVideoEULA.SetVisible(false);
  cmdClose.Move(InnerWidth() - cmdClose.Width() - Px(5), 150);
  cmdHelp.SetLeft(cmdClose.Left());
  cmdEULA.Move(cmdClose.Left(), 1040);
  cmdEULA.SetVisible(true);
  // The gate had resized the dialog, so the stored frame size is reapplied to lay the settings out
  // again.
  txtWidth.SetText(GetZavadString(kSection, "ImageWidth", "320"));
  txtHeight.SetText(GetZavadString(kSection, "ImageHeight", "240"));
  FitPreviewToFrameSize();
}

void frmVideo::cmdEULA_Click() {
  chkAgree.SetVisible(false);
  cmdAgree.SetVisible(false);
  // The visibility of the terms frame picks the direction: hidden means show the terms over the
  // settings, shown means return to them. The agree controls stay hidden in both directions.
  if (!fraVideoEULA.Visible()) {
    // From the settings: the terms over both frames, "Close" returns.
    fraVideoEULA.Move(fraProps.Left(), fraProps.Top(), fraProps.Width(),
                      fraPreview.Top() + fraPreview.Height() - fraProps.Top());
    txtEULA.Move(txtEULA.Left(), 300, fraVideoEULA.Width() - 2 * txtEULA.Left(),
                 fraVideoEULA.Height() - 300 - Py(4));
    txtEULA.SetText(BuildEulaText(false));
    fraVideoEULA.ZOrder(0);
    fraProps.SetVisible(false);
    cmdEULA.SetTop(60);
    cmdEULA.ZOrder(0);
    cmdEULA.SetCaption("Close");
    // While the terms are shown, Esc acts on the button now labelled "Close" and returns to the
    // settings. The way back hands cancel to cmdClose again.
    cmdEULA.SetCancel(true);
  } else {
    fraProps.SetVisible(true);
    cmdEULA.SetTop(1040);
    cmdEULA.SetVisible(true);
    cmdEULA.SetCaption("EULA...");
    cmdClose.SetCancel(true);
  }
  // Both branches leave fraProps' visibility set, and the rest of the dialog follows from it.
  const bool settings = fraProps.Visible();
  cmdClose.SetVisible(settings);
  cmdHelp.SetVisible(settings);
  fraPreview.SetVisible(settings);
  fraVideoEULA.SetVisible(!settings);
}

// ---- Buttons -------------------------------------------------------------------

namespace {

// The frames one theme lasts with the stored settings (the dialog opened
// without the settings dialog).
bool StoredThemeFrames(int32_t& frames) {
  const auto stored = [](const char* name) {
    const SettingDef* row = kZavadGroup.Find(name);
    // Each value is the stored one; when the catalogue has a row for it, that row's default stands
    // in for a missing value, otherwise "".
    return GetZavadString(kZavadGroup.section, name, row ? DefaultTextOf(*row) : std::string());
  };
  return CalcThemeFramesFromTexts(stored("VisitUniOrbs"), stored("ControlVector"), stored("ControlOrbs"),
                                  stored("ControlFrames"), frames);
}

}  // namespace

void frmVideo::cmdCalcFrames_Click() {
  int32_t frames = 0;
  // When the settings dialog supplied a calculation, its live form is used; otherwise the stored
  // settings are. The count box changes only when a count was found.
  const bool known = link_.calcThemeFramesFromForm ? link_.calcThemeFramesFromForm(frames) : StoredThemeFrames(frames);
  if (known) txtFrames.SetText(std::to_string(frames));
}

void frmVideo::cmdSelectFile_Click() {
  clsFileIO& dialog = FileDialog();
  dialog.DefaultExt = "AVI";
  dialog.DlgTitle = "Choose a filename to save AVI to...";
  dialog.Filter = "AVI Files|*.avi";
  dialog.OwnerHwnd = hWnd();
  std::string chosen = VideoFilePath;
  // A cancelled save dialog leaves the path, the folder and the stored name unchanged.
  if (!dialog.VBGetSaveFileName(chosen)) return;
  VideoFilePath = chosen;
  // The folder comes from the file dialog's InitDirectory after the choice.
  VideoFolder = dialog.InitDirectory;
  SaveZavadSetting(kSection, "VideoFilename", VideoFilePath);
  txtVideoDir.SetText(VideoFolder);
  ShowFileName(VideoFilePath);
}

void frmVideo::cmdRestoreDefaults_Click() {
  const char* nl = "\r\n";
  const std::string prompt = std::string("Confirm Restore Defaults") + nl + nl +
                             "Restoring the Video Default settings will reset" + nl +
                             "the Video Capture properties and will also clear" + nl +
                             "any of previously setup Video Compression properties." + nl +
                             "This can be necessary if you are experiencing problems" + nl +
                             "when attempting to select the Video Compression type." + nl + nl +
                             "Are you sure you want to Restore Defaults?";
  if (MsgBox(prompt, vbYesNo + vbQuestion, kProductName) != vbYes) return;
  cboCapture.SetListIndex(kCountFrames);
  // Index 23 is 24 frames per second, since the list starts at 1.
  cboFPS.SetListIndex(23);
  txtFrames.SetText("360");
  txtWidth.SetText("320");
  txtHeight.SetText("240");
  txtBlackFrames(0).SetText("0");
  txtBlackFrames(1).SetText("0");
  CalcTotalFrames();
  FitPreviewToFrameSize();
  // The compression settings are zeroed, so the next recording starts without the stored
  // compression choice.
  for (const char* name : kAllCompressValues) SaveZavadSetting(kSection, name, 0);
}

void frmVideo::cmdClose_Click() {
  G_bCancel = vb::kTrue;
  Unload();
}

// ---- Entry point -----------------------------------------------------------------

void ShowVideoDialog(const SettingsDialogLink& link) {
  // Show with vbModal returns when the dialog closes. The unique_ptr then destroys the form, and
  // its destructor unloads it if it is still loaded.
  auto form = std::make_unique<frmVideo>(link);
  form->Show(vbModal, link.owner);
}

}  // namespace qz::video
