// The settings dialog shows the first-run welcome window on its first
// opening only: before the settings are loaded, and never again.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/frm_props.h"
#include "dialogs/props_dialog.h"
#include "forms/forms.h"
#include "runtime/startup.h"
#include "support/forms_support.h"
#include "support/info_windows_support.h"
#include "support/wine_support.h"

namespace {

TEST(DialogsWelcome, ShownOnTheFirstOpeningOnly) {
  ASSERT_TRUE(qz::test::ResetQorvRegistry());
  qz::InitStartupValues();
  qz::test::WelcomeCloser closer;
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    auto f = std::make_unique<qz::dialogs::frmProps>();
    qz::dialogs::AddPropsHandlers(*f);
    ASSERT_TRUE(f->Show());
    qz::test::Pump();
    EXPECT_EQ(closer.Closed(), 1);
    std::string reset;
    EXPECT_TRUE(qz::test::ReadQorvValue("Zavad", "General", "ResetSettings", reset));
    EXPECT_EQ(reset, "1");
    f->Unload();
  }
  qz::test::ResetQorvRegistry();
}

}  // namespace
