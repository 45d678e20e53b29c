// frmVideo: the modal dialog in which the user records the animation into
// AVI files. It holds the recording settings (what the length counts, the
// length, the frame rate, the frame size, the black lead-in and lead-out,
// one file per theme of the cycle, the folder and the file), shows the
// terms of use until they are accepted, and behind its record button runs
// the AVI recorder: the animation plays into the preview box and every
// presented frame is written into the file by the runtime's frame writer,
// which reaches the recorder through the VideoRecorderHooks this form
// installs while it is loaded. (Windows only.)
#pragma once

#include <windows.h>
#include <vfw.h>

#include <cstdint>
#include <string>

#include "forms/forms.h"
#include "runtime/animation_loop.h"
#include "runtime/form_targets.h"
#include "runtime/video_frame.h"
#include "video/avi_check.h"
#include "video/video_dialog.h"
#include "video/video_rules.h"

namespace qz::video {

class frmVideo : public forms::Form, private VideoRecorderHooks {
 public:
  // Builds the design: every control at its place with its caption, and the
  // handlers.
  explicit frmVideo(const SettingsDialogLink& link = {});
  ~frmVideo() override;

  // ---- controls, in tab order ----
  forms::Frame fraVideoEULA;
  forms::TextBox txtEULA;
  forms::CheckBox chkAgree;
  forms::CommandButton cmdAgree;
  forms::CommandButton cmdClose;
  forms::Frame fraProps;
  forms::ComboBox cboCapture;
  forms::TextBox txtFrames;
  forms::Label lblFPS;
  forms::ComboBox cboFPS;
  forms::Label lblWidth;
  forms::TextBox txtWidth, txtHeight;
  forms::Label lblBlackFrames;
  forms::ControlArray<forms::TextBox> txtBlackFrames;
  forms::CheckBox chkCycleThemes;
  forms::CommandButton cmdCalcFrames;
  forms::Label lblTotalFrames;
  forms::CommandButton cmdSelectFile, cmdRestoreDefaults;
  forms::TextBox txtVideoDir, txtVideoFile;
  forms::Frame fraPreview;
  forms::CommandButton cmdDispPreview;
  forms::Label lblFrameStatus;
  forms::CommandButton cmdHelp, cmdEULA;
  forms::PictureBox picPreview;

  // ---- form-level state ----
  std::string VideoFolder;    // the folder of the video files
  std::string VideoFilePath;  // the single video file

  // Computes, shows and returns the frames of one recording.
  int32_t CalcTotalFrames();
  // Sizes the preview to the frame size and the dialog around it.
  void FitPreviewToFrameSize();

  // ---- the recorder ----
  // Whether a recording runs (the record button reads "Stop Video Creation").
  bool Recording() const { return recording_; }
  // The final path of the file in progress.
  const std::string& FinalPath() const { return finalPath_; }

  // Tests: the stream write replaced (nullptr restores AVIStreamWrite).
  using SampleWriter = HRESULT (*)(PAVISTREAM stream, LONG start, LONG samples, LPVOID buffer, LONG bytes,
                                   DWORD flags);
  static void SetSampleWriterForTests(SampleWriter writer);
  // Tests: the free space of the video folder's drive (false: unknown), and
  // the check of a finished file (nullptr restores the system's).
  using FreeSpaceQuery = bool (*)(const std::string& folder, uint64_t& freeBytes);
  static void SetFreeSpaceQueryForTests(FreeSpaceQuery query);
  using FinishedFileCheck = AviVerdict (*)(const std::string& path, int64_t framesWritten);
  static void SetFinishedFileCheckForTests(FinishedFileCheck check);

 private:
  // Handlers.
  void Form_Load();
  void Form_Resize();
  void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
  void Form_Unload(int16_t& cancel);
  void cmdAgree_Click();
  void cmdEULA_Click();
  void cmdCalcFrames_Click();
  void cmdSelectFile_Click();
  void cmdRestoreDefaults_Click();
  void cmdClose_Click();
  void cmdDispPreview_Click();
  void HookHandlers();

  // Layout steps.
  void ShowTermsGate();
  void ShowFileName(const std::string& text);
  float InnerWidth() const;
  void SetInnerHeight(float height);

  // The recorder's steps.
  void RecordSingle(int32_t leadIn, int32_t leadOut);
  void RecordThemeCycle(int32_t leadIn, int32_t leadOut);
  bool CreateVideoFile(bool firstFile);
  bool FinishVideoFile(bool resetDialog, const std::string& finalPath);
  void WriteBlackFrames(int32_t count);
  void ReleaseAviObjects();
  void CaptureAnimation(bool recording, bool cycleThemes);
  // False when a theme's scene ended without writing a frame: its file can
  // never have its frames.
  bool PlayUntilCountMet(bool cycleThemes);
  std::string NextCycleTheme(bool first);
  void ClampFrameSize();
  void AbandonFile();
  // Shows message, unless one was shown since the record button was pressed.
  void ReportOnce(const std::string& message);
  // Removes the temporary file this recording made, if it still has one.
  void RemoveTempFile();
  // Whether the next frame still fits on the drive (looked at every so many
  // frames); an unknown free space lets it be written.
  bool RoomForNextFrame(int32_t framesWritten);
  // Whether the drive of the temporary file has no room left for a frame.
  bool DriveIsFull();
  void FreeCompressOptions();

  // VideoRecorderHooks: what the runtime's frame writer asks of the dialog.
  bool IsActiveForm() const override;
  bool StreamOpen() const override;
  bool WriteSample(int32_t sampleIndex) override;
  void FrameRefused() override { writeFailed_ = true; }
  void SceneEnded() override;
  void ShowFrameStatus(const std::string& caption) override;

  SettingsDialogLink link_;
  PictureBoxTarget target_;
  bool aviStarted_ = false;

  PAVIFILE aviFile_ = nullptr;
  PAVISTREAM aviStream_ = nullptr;
  PAVISTREAM aviCompressedStream_ = nullptr;
  AVISTREAMINFOA streamInfo_{};
  AVICOMPRESSOPTIONS compressOptions_{};
  bool optionsHeld_ = false;  // the options dialog's blocks are ours to free

  // The record button's loop: a recording never starts inside another of
  // this dialog, and a start that waits goes with the dialog.
  AnimationLoop recordingLoop_;
  bool recording_ = false;
  bool writeFailed_ = false;
  bool failureReported_ = false;
  bool driveFull_ = false;              // the recording failed for want of room on the drive
  int64_t framesBeforeRoomCheck_ = 0;  // frames to write before the free space is asked again
  int32_t animationStart_ = 0;  // the current file's frames before its animation (the lead-in)
  int32_t sceneStart_ = 0;      // the current file's frames when the playing scene began
  std::string tempPath_;  // the temporary file this recording made; "" once it is not ours
  std::string finalPath_;
  VideoThemeCycle cycle_;
};

}  // namespace qz::video
