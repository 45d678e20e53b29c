// Application services: the test seams and the parts that need no window.
#include "forms/app.h"

#include "base/product.h"
#include "forms/platform.h"

namespace qz::forms {

namespace {
// Each seam lives in a function-local static, built on its first call, so it exists whenever
// another static's initialiser first calls a setter.
std::function<int32_t(const MsgBoxCall&)>& MsgBoxHandler() {
  static std::function<int32_t(const MsgBoxCall&)> h;
  return h;
}
std::function<std::string(const InputBoxCall&)>& InputBoxHandler() {
  static std::function<std::string(const InputBoxCall&)> h;
  return h;
}
std::function<void()>& BeepHandler() {
  static std::function<void()> h;
  return h;
}
// Starts as kProductName; App::SetTitle replaces it, and MsgBox and InputBox show it whenever
// their title is empty.
std::string& TitleText() {
  static std::string t = kProductName;
  return t;
}
std::string& HelpFileText() {
  static std::string path;
  return path;
}
}  // namespace

void SetMsgBoxHandler(std::function<int32_t(const MsgBoxCall&)> handler) { MsgBoxHandler() = std::move(handler); }
void SetInputBoxHandler(std::function<std::string(const InputBoxCall&)> handler) {
  InputBoxHandler() = std::move(handler);
}
void SetBeepHandler(std::function<void()> handler) { BeepHandler() = std::move(handler); }

void DoEvents() { platform::PumpMessages(); }

int32_t MsgBox(const std::string& prompt, int32_t flags, const std::string& title) {
  const std::string& shown = title.empty() ? TitleText() : title;
  // An installed handler gets the call with the title already resolved, so a test sees the title a
  // real box would show.
  if (MsgBoxHandler()) return MsgBoxHandler()(MsgBoxCall{prompt, flags, shown});
  return platform::ShowMessageBox(prompt, flags, shown);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  const std::string& shown = title.empty() ? TitleText() : title;
  if (InputBoxHandler()) return InputBoxHandler()(InputBoxCall{prompt, shown, defaultText});
  std::string out;
  // A cancelled or failed box gives "", the same result as an empty entry.
  if (!platform::ShowInputBox(prompt, shown, defaultText, out)) return std::string();
  return out;
}

void Beep() {
  if (BeepHandler()) {
    BeepHandler()();
    return;
  }
  platform::SystemBeep();
}

int32_t Shell(const std::string& commandLine, int16_t windowStyle) {
  return platform::StartProgram(commandLine, windowStyle);
}

namespace Screen {
int32_t TwipsPerPixelX() { return platform::TwipsPerPixelX(); }
int32_t TwipsPerPixelY() { return platform::TwipsPerPixelY(); }
// Pixel size times twips per pixel; in the native build 1024 * 15 = 15360 twips wide.
int32_t Width() { return platform::ScreenWidthPx() * platform::TwipsPerPixelX(); }
int32_t Height() { return platform::ScreenHeightPx() * platform::TwipsPerPixelY(); }
std::vector<std::string> Fonts() { return platform::FontNames(); }
}  // namespace Screen

namespace App {
std::string Path() { return platform::ProgramFolder(); }
int32_t Major() { return kVersionMajor; }
int32_t Minor() { return kVersionMinor; }
int32_t Revision() { return kVersionRevision; }
std::string Title() { return TitleText(); }
void SetTitle(const std::string& title) { TitleText() = title; }
std::string HelpFile() { return HelpFileText(); }
void SetHelpFile(const std::string& path) { HelpFileText() = path; }
}  // namespace App

#ifndef _WIN32
// Native build: no windows. The pump has nothing to pump, a message box
// answers with its default button, the screen is a 96-dpi 1024 x 768.
namespace platform {
void PumpMessages() {}
// Answers the default button of the chosen set. Example: vbYesNo + vbDefaultButton2 = 260; 260 & 7
// = 4 and (260 >> 8) & 3 = 1, so kSecond[4] gives vbNo.
int32_t ShowMessageBox(const std::string&, int32_t flags, const std::string&) {
  static const int32_t kFirst[6] = {vbOK, vbOK, vbAbort, vbYes, vbYes, vbRetry};
  static const int32_t kSecond[6] = {vbOK, vbCancel, vbRetry, vbNo, vbNo, vbCancel};
  static const int32_t kThird[6] = {vbOK, vbCancel, vbIgnore, vbCancel, vbNo, vbCancel};
  // The low three bits choose the button set; 6 and 7, which name no set, fall back to the OK-only
  // set 0.
  int set = flags & 7;
  if (set > 5) set = 0;
  // Bits 8 and 9 choose the default button; a value of 3 falls through to the first button.
  int def = (flags >> 8) & 3;
  return def == 1 ? kSecond[set] : def == 2 ? kThird[set] : kFirst[set];
}
// Reports a cancel, so InputBox returns "".
bool ShowInputBox(const std::string&, const std::string&, const std::string&, std::string&) { return false; }
void SystemBeep() {}
int32_t TwipsPerPixelX() { return 15; }
int32_t TwipsPerPixelY() { return 15; }
int32_t ScreenWidthPx() { return 1024; }
int32_t ScreenHeightPx() { return 768; }
std::vector<std::string> FontNames() { return {}; }
std::string ProgramFolder() { return "."; }
int32_t StartProgram(const std::string&, int16_t) { return 0; }
}  // namespace platform
#endif

}  // namespace qz::forms
