// The settings dialog's Help menu on the real dialog: each item reaches its
// target. The help file's contents and search go to the help engine owned by
// the dialog; the feedback mail (no owner) and the two pages (owned by the
// dialog) go to the shell; Diagnostics and About open their windows modally
// over the dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/frm_props.h"
#include "dialogs/props_dialog.h"
#include "forms/forms.h"
#include "info/frm_about.h"
#include "info/frm_system_diag.h"
#include "info/mail_links.h"
#include "info/web_page.h"
#include "runtime/startup.h"
#include "support/forms_support.h"
#include "support/info_windows_support.h"
#include "support/wine_support.h"

using namespace qz::forms;
using qz::test::UiScript;

namespace {

class HelpMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qz::test::ResetQorvRegistry());
    qz::InitStartupValues();
    qz::info::SetShellOpenHandler([this](const qz::info::ShellOpenRequest& r) {
      shell.push_back(r);
      return true;
    });
    SetHelpHandler([this](const HelpCall& c) { helps.push_back(c); });
    f = std::make_unique<qz::dialogs::frmProps>();
    qz::dialogs::AddPropsHandlers(*f);
    ASSERT_TRUE(f->Show());
    SetForegroundWindow(f->hWnd());
    qz::test::Pump();
  }
  void TearDown() override {
    if (f && f->Loaded()) f->Unload();
    f.reset();
    qz::info::SetShellOpenHandler(nullptr);
    SetHelpHandler(nullptr);
    qz::test::ResetQorvRegistry();
  }
  // The command of the Help menu's item at `position` (separators counted).
  void Choose(int position) {
    HMENU help = GetSubMenu(GetMenu(f->hWnd()), 2);
    SendMessageA(f->hWnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(help, position), 0), 0);
    qz::test::Pump();
  }

  qz::test::WelcomeCloser welcome;
  std::unique_ptr<qz::dialogs::frmProps> f;
  std::vector<qz::info::ShellOpenRequest> shell;
  std::vector<HelpCall> helps;
};

TEST_F(HelpMenuTest, HelpFileContentsAndSearch) {
  Choose(0);
  Choose(1);
  ASSERT_EQ(helps.size(), 2u);
  for (const HelpCall& c : helps) {
    EXPECT_EQ(c.owner, f->hWnd());
    EXPECT_EQ(c.file, qz::HelpFilePath);
    EXPECT_EQ(c.data, 0u);
  }
  EXPECT_EQ(helps[0].command, 3u);
  EXPECT_EQ(helps[1].command, 11u);
  EXPECT_TRUE(shell.empty());
}

TEST_F(HelpMenuTest, FeedbackAndThePages) {
  Choose(5);
  Choose(6);
  Choose(7);
  ASSERT_EQ(shell.size(), 3u);
  const auto dialog = reinterpret_cast<intptr_t>(f->hWnd());
  EXPECT_EQ(shell[0].owner, 0);
  EXPECT_EQ(shell[0].address, "mailto:feedback@qorv.example?Subject=QORV%20Zavad%20Feedback%20&Body=");
  EXPECT_EQ(shell[1].owner, dialog);
  EXPECT_EQ(shell[1].address, "www.qorv.example");
  EXPECT_EQ(shell[2].owner, dialog);
  EXPECT_EQ(shell[2].address, "www.qorv.example/faq.htm");
  for (const auto& r : shell) EXPECT_EQ(r.verb, "Open");
  EXPECT_TRUE(helps.empty());
}

TEST_F(HelpMenuTest, DiagnosticsAndAboutOpenModallyOverTheDialog) {
  std::string diagCaption, registryTest;
  bool dialogDisabled = false, aboutAnimating = false;
  UiScript script({
      [&] {
        auto* diag = dynamic_cast<qz::info::frmSystemDiag*>(ActiveForm());
        if (!diag) return UiScript::kAgain;
        diagCaption = diag->Caption();
        registryTest = diag->txtDiagnostics(50).Text();
        dialogDisabled = !IsWindowEnabled(f->hWnd());
        qz::test::PostClick(diag->cmdDismiss.hWnd());
        return 0;
      },
  });
  Choose(3);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(diagCaption, "System Diagnostics");
  EXPECT_EQ(registryTest, "OK");
  EXPECT_TRUE(dialogDisabled);
  EXPECT_TRUE(IsWindowEnabled(f->hWnd()));

  UiScript about({
      [&] {
        auto* box = dynamic_cast<qz::info::frmAbout*>(ActiveForm());
        if (!box || box->AnimationLoops() == 0) return UiScript::kAgain;
        aboutAnimating = true;
        qz::test::PostClick(box->cmdDismiss.hWnd());
        return 0;
      },
  });
  Choose(9);
  EXPECT_TRUE(about.Done());
  EXPECT_TRUE(aboutAnimating);
  EXPECT_EQ(LoadedFormCount(), 1);  // the dialog itself; both windows released
  EXPECT_TRUE(f->Loaded());
}

}  // namespace
