/*
 * Builds the diagnostics window, measured in twips: four frames, a row of buttons along the foot,
 * and labels and locked text boxes placed by index into the frames. Form_Load restores the saved
 * placement, sets the registry explanation and fills the boxes once from CollectDiagnosticsFacts,
 * painting the problem boxes red. The placement is saved on every unload. Send Email builds the
 * report from the boxes' current texts, converts it to UTF-8 and opens it as a mail link; System
 * Info finds and starts the tool or shows a message.
 */
#include "info/frm_system_diag.h"

#include <memory>

#include "forms/app.h"
#include "forms/placement.h"
#include "info/diagnostics.h"
#include "info/help_commands.h"
#include "info/info_windows.h"
#include "info/mail_links.h"
#include "info/text_code_page.h"
#include "info/web_page.h"
#include "settings/helpers.h"

namespace qz::info {

using namespace qz::forms;

namespace {
constexpr const char* kPlacementSection = "General\\SystemDiag";
constexpr int32_t kProblemBack = 255;  // red

struct LabelPlace {
  int index;
  Control* frame;
  float left, top, width;
  const char* caption;
};
struct BoxPlace {
  int index;
  Control* frame;
  float left, top, width, height;
};
}  // namespace

frmSystemDiag::frmSystemDiag() {
  SetCaption("System Diagnostics");
  BorderStyle = vbFixedDialog;
  MinButton = false;
  MaxButton = false;
  DesignClientWidth = 5610;
  DesignClientHeight = 7830;
  HelpContextID = static_cast<int32_t>(kDiagnosticsHelpContext);

  // The four frames down the window, the buttons along its foot.
  const struct {
    Frame* frame;
    float top, height;
    const char* caption;
  } frames[] = {
      {&fraDelay, 60, 1590, "Primary Display / Problematic values in Red"},
      {&fraOpsys, 1710, 2580, "OS / Hardware / Monitors / DirectX"},
      {&fraRegional, 4380, 960, "Regional Settings / Handling Floating Point Values"},
      {&fraRegistry, 5430, 1830, "Registry Access"},
  };
  // Every frame sits at left 120 and is 5370 wide, which leaves a 120-twip margin on each side of
  // the 5610-wide client area.
  for (const auto& f : frames) Add(*f.frame, nullptr, 120, f.top, 5370, f.height).SetCaption(f.caption);
  const struct {
    CommandButton* button;
    float left;
    const char* caption;
  } buttons[] = {
      {&cmdSendEmail, 120, "Send &Email..."},
      {&cmdSysInfo, 1470, "&System Info..."},
      {&cmdHelp, 2820, "&Help"},
      {&cmdDismiss, 4260, "OK"},
  };
  // The four buttons are 1230 by 375 at top 7380, so they end at 7755, inside the 7830-high client
  // area.
  for (const auto& b : buttons) Add(*b.button, nullptr, b.left, 7380, 1230, 375).SetCaption(b.caption);
  cmdDismiss.SetDefault(true);
  cmdDismiss.SetCancel(true);

  const LabelPlace labels[] = {
      {0, &fraDelay, 120, 270, 2460, "Width, height (twips):"},
      {6, &fraDelay, 120, 600, 2460, "Width, height (pixels):"},
      {2, &fraDelay, 120, 930, 2460, "Device Twips per pixel ratio:"},
      {3, &fraDelay, 120, 1260, 2460, "Total display colors:"},
      {7, &fraRegional, 120, 270, 1320, "Country (Region):"},
      {1, &fraRegional, 120, 600, 2460, "Show \"1.25\" via Single(), Val():"},
      {5, &fraRegistry, 120, 1440, 3780, "Registry write test (passed test if value is OK):"},
  };
  // The boxes use the same fourteen indexes as kDiagnosticsBoxes; the labels have their own
  // indexes, which need not match the boxes'.
  const BoxPlace boxes[] = {
      {0, &fraDelay, 2640, 240, 1200, 285},    {1, &fraDelay, 3960, 240, 1290, 285},
      {9, &fraDelay, 2640, 570, 1200, 285},    {10, &fraDelay, 3960, 570, 1290, 285},
      {2, &fraDelay, 2640, 900, 1200, 285},    {3, &fraDelay, 2640, 1230, 2610, 285},
      {30, &fraOpsys, 120, 240, 5130, 285},    {31, &fraOpsys, 120, 570, 5130, 735},
      {32, &fraOpsys, 120, 1350, 5130, 645},   {33, &fraOpsys, 120, 2040, 5130, 450},
      {40, &fraRegional, 1440, 240, 3810, 285}, {41, &fraRegional, 2640, 570, 1200, 285},
      {42, &fraRegional, 3960, 570, 1290, 285}, {50, &fraRegistry, 3960, 1410, 1290, 285},
  };
  for (const LabelPlace& l : labels) {
    Add(lblDiagnostics, l.index, l.frame, l.left, l.top, l.width, 255).SetCaption(l.caption);
  }
  Add(lblRegInfo, &fraRegistry, 120, 240, 5130, 1140);
  // The placeholder caption is replaced by kRegistryInfoText in Form_Load.
  lblRegInfo.SetCaption("lblRegInfo");
  for (const BoxPlace& b : boxes) {
    TextBox& t = Add(txtDiagnostics, b.index, b.frame, b.left, b.top, b.width, b.height);
    t.SetLocked(true);
    // Boxes 31 to 33 are the tall ones; they wrap their text and get a vertical scroll bar.
    if (b.index >= 31 && b.index <= 33) {
      t.MultiLine = true;
      t.ScrollBars = 2;
    }
  }

  On.Load = [this] { Form_Load(); };
  // The placement is saved on every unload, including the one the OK button triggers.
  On.Unload = [this](int16_t&) { SaveFormPlacement(*this, kPlacementSection); };
  cmdDismiss.On().Click = [this](int) { Unload(); };
  cmdHelp.On().Click = [this](int) { ShowHelp(hWnd(), kWinHelpContext, kDiagnosticsHelpContext); };
  cmdSysInfo.On().Click = [](int) { LaunchSystemInformation(); };
  cmdSendEmail.On().Click = [this](int) { SendReport(); };
}

void frmSystemDiag::Form_Load() {
  RestoreFormPlacement(*this, kPlacementSection);
  lblRegInfo.SetCaption(kRegistryInfoText);
  CollectDiagnostics();
}

void frmSystemDiag::CollectDiagnostics() {
  DiagnosticsPlatform platform;
  // If GetDC fails, bitsPerPixel stays at 0; a DC that was obtained is released at once.
  if (HDC dc = GetDC(hWnd())) {
    platform.bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(hWnd(), dc);
  }
  platform.version = GetVersion();
  const DiagnosticsFacts facts = CollectDiagnosticsFacts(platform);
  for (const auto& [box, text] : facts.text) txtDiagnostics(box).SetText(text);
  // Problem boxes are painted only after every text is set, and they keep their text beside the
  // red background.
  for (int box : facts.problems) txtDiagnostics(box).SetBackColor(kProblemBack);
}

void frmSystemDiag::SendReport() {
  // The report is read from the boxes at click time, not from the collected facts, so it sends
  // exactly what the window shows.
  const std::string report = DiagnosticsReport([this](int box) { return txtDiagnostics(box).Text(); });
  OpenWebPage(0, DiagnosticsMailLink(AnsiToUtf8(report)));
}

void LaunchSystemInformation() {
  const std::string path = FindSystemInformationTool([](const std::string& p) { return FileExists(p); });
  // The short-circuit skips Shell when no path was found; a Shell result of 0 counts as a failure
  // to start, and both cases show the same message.
  if (path.empty() || Shell(SystemInformationCommandLine(path), 1) == 0) {
    MsgBox(kSystemInfoUnavailable, vbInformation);
  }
}

void ShowSystemDiagnostics() {
  auto diag = std::make_unique<frmSystemDiag>();
  diag->Show(vbModal);
  // The window may already be unloaded when the modal Show returns; Unload is called only if it is
  // still loaded.
  if (diag->Loaded()) diag->Unload();
}

}  // namespace qz::info
