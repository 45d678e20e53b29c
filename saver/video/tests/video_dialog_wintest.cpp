// Under Wine, the video dialog: the terms gate on the first opening and the
// settings afterwards (screenshots of both beside the test programs), the
// terms read again, the field rules, the total, the preview sized to the
// frame, Restore Defaults, the file choice (the system's dialog, a cancel
// and a path too long for the buffer) and the values stored on closing.
#include <windows.h>
#include <cderr.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/screen_metrics.h"
#include "forms/app.h"
#include "forms/forms.h"
#include "support/forms_support.h"
#include "support/wine_support.h"
#include "video/file_dialog.h"
#include "video/file_io.h"
#include "video/frm_video.h"
#include "video/tests/video_wine_support.h"
#include "video/video_rules.h"

namespace qz::video {
namespace {

using forms::vbChecked;

// Returns the stored text of a Zavad\Video value, or "<missing>" when it cannot be read, so a test
// can tell an absent value from an empty one (FrameRate is expected to be "" after closing,
// VideoFilename "<missing>" after a cancel).
std::string Stored(const char* name) {
  std::string v;
  return test::ReadQorvValue("Zavad", "Video", name, v) ? v : "<missing>";
}

// The inner size of a window in pixels.
SIZE ClientPixels(HWND h) {
  // A client rectangle always starts at 0,0, so right and bottom are the width and height.
  RECT r{};
  GetClientRect(h, &r);
  return SIZE{r.right, r.bottom};
}

// Each test starts from a reset registry; message boxes and beeps never reach the screen but are
// recorded here.
class VideoDialogWine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ResetQorvRegistry());
    test::UseScreenMetrics();
    // Each message box is logged and answered with the current value of answer, so a test can
    // change the reply between two presses.
    forms::SetMsgBoxHandler([this](const forms::MsgBoxCall& c) {
      messages.push_back(c);
      return answer;
    });
    forms::SetBeepHandler([this] { ++beeps; });
  }
  void TearDown() override {
    // Tests that close the dialog themselves leave it unloaded; unloading again is skipped.
    if (f && f->Loaded()) f->Unload();
    f.reset();
    forms::SetMsgBoxHandler(nullptr);
    forms::SetBeepHandler(nullptr);
    // Clears the save-dialog hook so that a later test gets the system's dialog.
    SetSaveFileDialogForTests(nullptr);
  }
  void Open() {
    // A new form on every call: a second Open in one test sees only what the first one stored.
    f = std::make_unique<frmVideo>();
    ASSERT_TRUE(f->Show());
    SetForegroundWindow(f->hWnd());
    test::Pump();
  }
  void Accept() {
    if (f->fraVideoEULA.Visible()) {
      f->chkAgree.SetValue(vbChecked);
      f->cmdAgree.PressByKey();
      test::Pump();
    }
  }
  // Types text into a box and leaves it (the focus moves on).
  void Leave(forms::TextBox& box, const std::string& text) {
    // The pump after SetFocus makes the box hold the focus before its text changes, so moving the
    // focus away counts as leaving it and its rules run.
    box.SetFocus();
    test::Pump();
    box.SetText(text);
    f->cmdDispPreview.SetFocus();
    test::Pump();
  }

  std::unique_ptr<frmVideo> f;
  std::vector<forms::MsgBoxCall> messages;
  // The reply to every message box; Restore Defaults cancels on vbNo and goes ahead on vbYes.
  int32_t answer = forms::vbYes;
  int beeps = 0;
};

TEST_F(VideoDialogWine, TheTermsGateFirstThenTheSettings) {
  Open();
  EXPECT_EQ(f->Caption(), "QORV Zavad Video Creation");
  EXPECT_TRUE(f->fraVideoEULA.Visible());
  EXPECT_FALSE(f->fraProps.Visible());
  EXPECT_FALSE(f->fraPreview.Visible());
  EXPECT_FALSE(f->cmdEULA.Visible());
  EXPECT_FALSE(f->cmdHelp.Visible());
  EXPECT_TRUE(f->cmdClose.Visible());
  EXPECT_EQ(f->chkAgree.Value(), 0);
  EXPECT_FALSE(f->cmdAgree.Enabled());
  // The gate shows BuildEulaText(true); the terms opened again later show the false variant,
  // without the tick box and its button.
  EXPECT_EQ(f->txtEULA.Text(), BuildEulaText(true));
  EXPECT_NE(test::SaveWindowShot(f->hWnd(), "video_terms_gate.bmp"), "");

  // Ticking enables the way on; unticking disables it again.
  SendMessageA(f->chkAgree.hWnd(), BM_CLICK, 0, 0);
  test::Pump();
  EXPECT_TRUE(f->cmdAgree.Enabled());
  // SetValue alone, with no click, also switches the button, so the rule follows the tick box's
  // value.
  f->chkAgree.SetValue(0);
  EXPECT_FALSE(f->cmdAgree.Enabled());
  f->chkAgree.SetValue(vbChecked);
  SendMessageA(f->cmdAgree.hWnd(), BM_CLICK, 0, 0);
  test::Pump();
  // The agreement is stored at once; this value is why the second Open skips the gate and the
  // other tests write it in advance.
  EXPECT_EQ(Stored("AgreeEULA"), "1");
  EXPECT_TRUE(f->fraProps.Visible());
  EXPECT_TRUE(f->fraPreview.Visible());
  EXPECT_TRUE(f->cmdEULA.Visible());
  EXPECT_TRUE(f->cmdHelp.Visible());
  EXPECT_FALSE(f->fraVideoEULA.Visible());
  f->Unload();

  // The next opening goes straight to the settings.
  Open();
  EXPECT_TRUE(f->fraProps.Visible());
  EXPECT_FALSE(f->fraVideoEULA.Visible());
  // The defaults: 360 frames at 24 per second, 320 x 240, the program's
  // folder and file; the preview one pixel per frame pixel.
  EXPECT_EQ(f->cboCapture.ListIndex(), 0);
  EXPECT_EQ(f->cboFPS.Text(), "24");
  EXPECT_EQ(f->txtFrames.Text(), "360");
  EXPECT_EQ(f->lblTotalFrames.Caption(), "Total Frames:  360");
  EXPECT_EQ(f->txtVideoDir.Text(), forms::App::Path());
  EXPECT_EQ(f->txtVideoFile.Text(), forms::App::Path() + "\\QORV_Zavad_Video.AVI");
  // Colour 0 here; once a chosen file exists the box shows 0x0000FF.
  EXPECT_EQ(f->txtVideoFile.ForeColor(), 0);
  // The preview's inner size matches the frame size, one screen pixel for each frame pixel.
  const SIZE preview = ClientPixels(f->picPreview.hWnd());
  EXPECT_EQ(preview.cx, 320);
  EXPECT_EQ(preview.cy, 240);
  EXPECT_NE(test::SaveWindowShot(f->hWnd(), "video_settings.bmp"), "");
}

TEST_F(VideoDialogWine, TheTermsReadAgainAndEscBack) {
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "AgreeEULA", "1"));
  Open();
  // Reading the terms again turns cmdEULA into the Cancel button captioned Close; Esc and the
  // caption are checked below.
  f->cmdEULA.PressByKey();
  test::Pump();
  EXPECT_TRUE(f->fraVideoEULA.Visible());
  EXPECT_FALSE(f->fraProps.Visible());
  EXPECT_FALSE(f->fraPreview.Visible());
  EXPECT_FALSE(f->chkAgree.Visible());
  EXPECT_FALSE(f->cmdAgree.Visible());
  EXPECT_EQ(f->txtEULA.Text(), BuildEulaText(false));
  EXPECT_EQ(f->cmdEULA.Caption(), "Close");
  EXPECT_TRUE(f->cmdEULA.Cancel());
  EXPECT_NE(test::SaveWindowShot(f->hWnd(), "video_terms_again.bmp"), "");
  // Esc presses the Cancel button: back to the settings.
  f->txtEULA.SetFocus();
  test::Pump();
  // Posted to the text box, not to a button: the dialog's Cancel handling has to route Esc to
  // cmdEULA, and the form stays loaded afterwards.
  PostMessageA(f->txtEULA.hWnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  test::Pump();
  EXPECT_TRUE(f->fraProps.Visible());
  EXPECT_EQ(f->cmdEULA.Caption(), "EULA...");
  EXPECT_TRUE(f->cmdClose.Cancel());
  EXPECT_TRUE(f->Loaded());
}

TEST_F(VideoDialogWine, FieldsAreClampedWhenLeft) {
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "AgreeEULA", "1"));
  Open();
  // Width goes up to the next multiple of four (1001 becomes 1004, 1000 stays) within 32..1920,
  // and height stays within 32..1080. Empty black-frame counts become 0, and a frame count of 0 or
  // empty becomes 1.
  const struct {
    forms::TextBox* box;
    const char* typed;
    const char* kept;
  } cases[] = {
      {&f->txtWidth, "1000", "1000"}, {&f->txtWidth, "1001", "1004"}, {&f->txtWidth, "5", "32"},
      {&f->txtWidth, "9999", "1920"}, {&f->txtHeight, "2000", "1080"}, {&f->txtHeight, "7", "32"},
      {&f->txtBlackFrames(0), "", "0"}, {&f->txtBlackFrames(1), "", "0"},
      {&f->txtFrames, "0", "1"},       {&f->txtFrames, "", "1"},
  };
  for (const auto& c : cases) {
    Leave(*c.box, c.typed);
    // The typed input is added to the failure message, so a failing case names itself.
    EXPECT_EQ(c.box->Text(), c.kept) << c.typed;
  }
  // A letter is refused with a beep.
  f->txtFrames.SetFocus();
  test::Pump();
  // Cleared so that only the beep for the refused letter is counted.
  beeps = 0;
  // Sent to the box directly; the box keeps "1", the value left by the last clamp.
  SendMessageA(f->txtFrames.hWnd(), WM_CHAR, 'a', 0);
  EXPECT_EQ(f->txtFrames.Text(), "1");
  EXPECT_EQ(beeps, 1);

  // The total follows the counting and the rate.
  Leave(f->txtFrames, "12");
  // Changing the list updates the total without leaving any field: 12 at 24 per second gives 288,
  // so list position 1 counts seconds.
  f->cboCapture.SetListIndex(1);
  EXPECT_EQ(f->lblTotalFrames.Caption(), "Total Frames:  288");
  Leave(f->txtFrames, "2");
  f->cboCapture.SetListIndex(2);
  f->cboFPS.SetListIndex(29);
  // Two units of list position 2 at rate position 29 give 3600, which is 1800 frames per unit.
  EXPECT_EQ(f->CalcTotalFrames(), 3600);
  // 999999 units of 1800 would be far beyond 108000, so a large count is held down before the
  // total is shown.
  Leave(f->txtFrames, "999999");
  EXPECT_EQ(f->lblTotalFrames.Caption(), "Total Frames:  108000");
}

TEST_F(VideoDialogWine, ThePreviewFollowsTheFrameSize) {
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "AgreeEULA", "1"));
  Open();
  Leave(f->txtWidth, "32");
  Leave(f->txtHeight, "32");
  SIZE preview = ClientPixels(f->picPreview.hWnd());
  EXPECT_EQ(preview.cx, 32);
  EXPECT_EQ(preview.cy, 32);
  // At 32 x 32 the preview frame still keeps a height of 100 pixels and a width of at least 400,
  // both given in twips.
  EXPECT_EQ(f->fraPreview.Height(), 100.0f * TwipsPerPixelY);
  EXPECT_GE(f->fraPreview.Width(), 400.0f * TwipsPerPixelX);
  // The dialog is never smaller than 6300 x 3600 twips inside; the preview
  // frame spans its width.
  EXPECT_GE(f->ScaleWidth(), 6300);
  EXPECT_GE(f->ScaleHeight(), 3600);
  // Equal margins on both sides: the frame's width is the inner width less twice its left offset.
  EXPECT_EQ(f->fraPreview.Width(), f->ScaleWidth() - 2 * f->fraPreview.Left());
  Leave(f->txtWidth, "640");
  Leave(f->txtHeight, "360");
  preview = ClientPixels(f->picPreview.hWnd());
  EXPECT_EQ(preview.cx, 640);
  EXPECT_EQ(preview.cy, 360);
  // At 640 pixels wide the dialog grows to hold the picture with the same margin on each side.
  EXPECT_GE(f->ScaleWidth(), 2 * f->picPreview.Left() + 640.0f * TwipsPerPixelX);
  EXPECT_NE(test::SaveWindowShot(f->hWnd(), "video_settings_640x360.bmp"), "");
}

TEST_F(VideoDialogWine, RestoreDefaultsAfterAConfirmation) {
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "AgreeEULA", "1"));
  // The stored compressor and CycleThemes are written first, to show what Restore Defaults clears
  // and what it keeps.
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "DefaultParms_fccHandler", "541215044"));
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "CycleThemes", "1"));
  Open();
  Leave(f->txtFrames, "77");
  Leave(f->txtWidth, "400");
  f->cboFPS.SetListIndex(4);
  answer = forms::vbNo;
  f->cmdRestoreDefaults.PressByKey();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "QORV Zavad");
  EXPECT_EQ(messages[0].flags, forms::vbYesNo + forms::vbQuestion);
  // The 24-character heading followed by two CR LF pairs makes 28 characters.
  EXPECT_EQ(messages[0].prompt.substr(0, 28), "Confirm Restore Defaults\r\n\r\n");
  EXPECT_NE(messages[0].prompt.find("Are you sure you want to Restore Defaults?"), std::string::npos);
  EXPECT_EQ(f->txtFrames.Text(), "77");
  // After a No, neither the fields nor the stored compressor change.
  EXPECT_EQ(Stored("DefaultParms_fccHandler"), "541215044");

  answer = forms::vbYes;
  f->cmdRestoreDefaults.PressByKey();
  EXPECT_EQ(f->cboCapture.ListIndex(), 0);
  EXPECT_EQ(f->cboFPS.Text(), "24");
  EXPECT_EQ(f->txtFrames.Text(), "360");
  EXPECT_EQ(f->txtWidth.Text(), "320");
  EXPECT_EQ(f->txtHeight.Text(), "240");
  EXPECT_EQ(f->txtBlackFrames(0).Text(), "0");
  EXPECT_EQ(f->txtBlackFrames(1).Text(), "0");
  EXPECT_EQ(f->chkCycleThemes.Value(), 1);  // not reset
  // On Yes, every compression value in the list is stored as "0".
  for (const char* name : kAllCompressValues) EXPECT_EQ(Stored(name), "0") << name;
}

// The save-file dialog as the system would answer it.
std::string g_chosen;
DWORD g_error = 0;
// Stands in for the system's save dialog. An empty g_chosen is a cancel and returns FALSE with
// g_error. A path needs one byte more than its length for the terminator, so a path of nMaxFile
// characters or longer is refused with FNERR_BUFFERTOOSMALL.
BOOL AnsweredDialog(OPENFILENAMEA* record, DWORD* error) {
  *error = g_error;
  if (g_chosen.empty()) return FALSE;
  if (g_chosen.size() >= record->nMaxFile) {
    *error = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  std::memcpy(record->lpstrFile, g_chosen.c_str(), g_chosen.size() + 1);
  // With no backslash, rfind gives npos and npos + 1 wraps to 0, so the title becomes the whole
  // path.
  const std::string title = g_chosen.substr(g_chosen.rfind('\\') + 1);
  std::memcpy(record->lpstrFileTitle, title.c_str(), title.size() + 1);
  record->nFilterIndex = 1;
  return TRUE;
}

TEST_F(VideoDialogWine, TheFileChoice) {
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "AgreeEULA", "1"));
  Open();
  // The hook is installed only after Open, so it takes effect for the presses below.
  SetSaveFileDialogForTests(&AnsweredDialog);
  const std::string before = f->txtVideoFile.Text();

  // Cancelled: nothing changes.
  g_chosen.clear();
  f->cmdSelectFile.PressByKey();
  EXPECT_EQ(f->txtVideoFile.Text(), before);
  EXPECT_EQ(Stored("VideoFilename"), "<missing>");
  EXPECT_TRUE(messages.empty());

  // A path longer than the buffer: refused with a message, nothing changes.
  g_chosen = "C:\\" + std::string(1100, 'v') + ".avi";
  // "C:\" plus 1100 letters plus ".avi" makes 1107 characters, more than the buffer holds, so the
  // dialog code shows kPathTooLongMessage and keeps the old file.
  f->cmdSelectFile.PressByKey();
  EXPECT_EQ(f->txtVideoFile.Text(), before);
  EXPECT_EQ(Stored("VideoFilename"), "<missing>");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].prompt, kPathTooLongMessage);
  EXPECT_EQ(messages[0].title, "QORV Zavad");

  // A file chosen: the file, its folder and the remembered folder stored.
  const std::string chosen = test::BinDir() + "chosen clip.avi";
  // The file is created on disk first, so the box's colour shows that it exists.
  test::WriteFileBytes(chosen, "x");
  g_chosen = chosen;
  f->cmdSelectFile.PressByKey();
  EXPECT_EQ(f->txtVideoFile.Text(), chosen);
  EXPECT_EQ(f->VideoFilePath, chosen);
  // BinDir() ends in a separator, since the chosen path is made by appending the name to it; the
  // stored folder keeps that separator.
  EXPECT_EQ(f->VideoFolder, test::BinDir());
  EXPECT_EQ(f->txtVideoDir.Text(), test::BinDir());
  EXPECT_EQ(Stored("VideoFilename"), chosen);
  EXPECT_EQ(Stored("DefaultDirectory"), test::BinDir());
  EXPECT_EQ(f->txtVideoFile.ForeColor(), 0x0000FF);  // it exists
  DeleteFileA(chosen.c_str());
}

TEST_F(VideoDialogWine, TheSystemsSaveDialog) {
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "AgreeEULA", "1"));
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "DefaultDirectory", test::BinDir()));
  Open();
  // The user types a name without extension and presses Save.
  std::thread user([] {
    // Polls every 50 ms, up to 200 times, for the save dialog by its class and title. PressByKey
    // blocks inside the modal dialog, so this work has to run on a separate thread.
    for (int i = 0; i < 200; ++i) {
      Sleep(50);
      HWND dialog = FindWindowA("#32770", "Choose a filename to save AVI to...");
      if (!dialog) continue;
      HWND name = GetDlgItem(dialog, 0x47C);  // the file name box
      // If the first control id is absent, the second one is used.
      if (!name) name = GetDlgItem(dialog, 0x480);
      SetWindowTextA(name, "typed clip");
      Sleep(50);
      // Posting IDOK presses Save, which lets the blocked PressByKey return.
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return;
    }
  });
  f->cmdSelectFile.PressByKey();
  user.join();
  // The system adds the extension (Wine writes it in the filter's case).
  EXPECT_EQ(_stricmp(f->VideoFilePath.c_str(), (test::BinDir() + "typed clip.AVI").c_str()), 0) << f->VideoFilePath;
  // The path the system returned is stored as it is, extension included.
  EXPECT_EQ(Stored("VideoFilename"), f->VideoFilePath);
  EXPECT_EQ(Stored("DefaultDirectory"), test::BinDir());
  // A newly made FileDialog starts in the folder that was just used.
  EXPECT_EQ(FileDialog().InitDirectory, test::BinDir());
}

TEST_F(VideoDialogWine, CalcFramesCountsOneTheme) {
  // These counts are stored under the Zavad section, which the dialog reads when no settings
  // dialog is linked: 10 x 17 = 170.
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "AgreeEULA", "1"));
  // Without the settings dialog: the stored settings, 10 x (2 x (3 + 4) + 3).
  for (const auto& [name, value] : {std::pair<const char*, const char*>{"VisitUniOrbs", "2"},
                                    {"ControlVector", "3"}, {"ControlOrbs", "4"}, {"ControlFrames", "10"}})
    ASSERT_TRUE(test::WriteQorvValue("Zavad", "Zavad", name, value));
  Open();
  f->cmdCalcFrames.PressByKey();
  EXPECT_EQ(f->txtFrames.Text(), "170");
  f->Unload();
  // From the settings dialog: its fields.
  SettingsDialogLink link;
  link.calcThemeFramesFromForm = [](int32_t& frames) {
    frames = 1234;
    return true;
  };
  // With a link, the callback's value (1234) replaces the stored counts.
  f = std::make_unique<frmVideo>(link);
  ASSERT_TRUE(f->Show());
  f->cmdCalcFrames.PressByKey();
  EXPECT_EQ(f->txtFrames.Text(), "1234");
}

TEST_F(VideoDialogWine, ClosingStoresTheClampedValues) {
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "AgreeEULA", "1"));
  // 45 matches no entry in the list, so the rate box has no list position (-1) and its stored
  // value becomes empty on closing.
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Video", "FrameRate", "45"));  // no list position
  Open();
  EXPECT_EQ(f->cboFPS.ListIndex(), -1);
  // SetText without leaving the box runs no field rules, so the clamping seen below happens at
  // closing: 0 becomes 1, 5000 becomes 1920, 1 becomes 32.
  f->txtFrames.SetText("0");
  f->txtWidth.SetText("5000");
  f->txtHeight.SetText("1");
  f->txtBlackFrames(0).SetText("12");
  f->chkCycleThemes.SetValue(1);
  f->cboCapture.SetListIndex(1);
  f->cmdClose.PressByKey();
  EXPECT_FALSE(f->Loaded());
  EXPECT_EQ(Stored("FrameTotal"), "1");
  EXPECT_EQ(Stored("ImageWidth"), "1920");
  EXPECT_EQ(Stored("ImageHeight"), "32");
  EXPECT_EQ(Stored("BlackFramesBegin"), "12");
  EXPECT_EQ(Stored("CycleThemes"), "1");
  EXPECT_EQ(Stored("FrameTimeQty"), "1");
  EXPECT_EQ(Stored("FrameRate"), "");
  std::string placement;
  // The window placement is stored under General\Video, not under Video.
  EXPECT_TRUE(test::ReadQorvValue("Zavad", "General\\Video", "WindowState", placement));
}

}  // namespace
}  // namespace qz::video
