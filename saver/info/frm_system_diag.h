// The system diagnostics window frmSystemDiag: the facts about this machine
// that matter to the screen saver, collected once when it opens, the
// registry write test, and the buttons that mail the report, start the
// system-information tool and open the window's help topic.
#pragma once

#include "forms/forms.h"

namespace qz::info {

class frmSystemDiag : public forms::Form {
 public:
  frmSystemDiag();

  forms::Frame fraDelay, fraOpsys, fraRegional, fraRegistry;
  forms::ControlArray<forms::Label> lblDiagnostics;
  forms::Label lblRegInfo;
  forms::ControlArray<forms::TextBox> txtDiagnostics;
  forms::CommandButton cmdSendEmail, cmdSysInfo, cmdHelp, cmdDismiss;

 private:
  void Form_Load();
  void CollectDiagnostics();
  void SendReport();
};

// Starts the system-information tool, or says it is unavailable.
void LaunchSystemInformation();

}  // namespace qz::info
