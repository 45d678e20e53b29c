// Entry point of "QORV Zavad.scr": the start-up values, then one road chosen
// by the command line. Each road is one function of the layer that owns it.
#include <windows.h>

#include <string>

#include "dialogs/props_road.h"
#include "forms/forms.h"
#include "runtime/command_line.h"
#include "runtime/globals.h"
#include "runtime/launch.h"
#include "runtime/startup.h"
#include "settings/template_file.h"
#include "settings/template_road.h"

namespace qz {

namespace {

HWND HwndFromLong(int32_t handle) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle)); }

// A window of this caption among all top-level windows, visible or hidden.
bool IsWindowOpen(const std::string& caption) { return FindWindowA(nullptr, caption.c_str()) != nullptr; }

}  // namespace

int Main() {
  InitStartupValues();

  const std::string args = ArgumentText(GetCommandLineA());
  const CommandLineRoad cmd = ClassifyCommandLine(args, TemplateDefaultExt);
  switch (cmd.road) {
    case Road::Settings:
      // A second start brings the open dialog to the front instead.
      if (IsWindowOpen(kPropertiesCaption)) {
        SetForegroundWindow(FindWindowA(nullptr, kPropertiesCaption));
        return 0;
      }
      dialogs::ShowSettingsDialog();
      forms::RunMessageLoop();
      return 0;
    case Road::Saver:
      // "/S" runs once: a saver window of this program already open ends the start.
      if (IsWindowOpen(SaverWindowCaption())) return 0;
      RunScreenSaver();
      return 0;
    case Road::Preview:
      PreviewParentHwnd = cmd.handle;
      RunMode = 2;
      // A handle that names no window would leave the preview box nowhere
      // to go: there is nothing to show, so the start ends here.
      if (PreviewParentHwnd == 0 || !IsWindow(HwndFromLong(PreviewParentHwnd))) return 0;
      RunPreviewHost();
      return 0;
    case Road::Password:
      ChangeSaverPassword(cmd.handle);
      return 0;
    case Road::Template:
      ApplyTemplateToRegistry(args);
      RunScreenSaver();
      return 0;
    case Road::SaverDefault:
      RunScreenSaver();
      return 0;
  }
  return 0;
}

}  // namespace qz

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return qz::Main(); }
