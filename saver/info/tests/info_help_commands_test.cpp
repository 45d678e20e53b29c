// The Help menu: each item reaches its target (help engine, diagnostics,
// the links handed to the shell with their owners, the About box), items
// without an action do nothing, the cycle ranges come back after the About
// box, and the link opener's message only when the request cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/app.h"
#include "info/help_commands.h"
#include "info/mail_links.h"
#include "info/web_page.h"
#include "settings/cycle_ranges.h"

namespace qz::info {
namespace {

constexpr intptr_t kDialog = 0x1234;

class HelpMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    SetShellOpenHandler([this](const ShellOpenRequest& r) {
      log.push_back("shell " + std::to_string(r.owner) + " " + r.verb + " " + r.address);
      return shellReachable;
    });
    forms::SetMsgBoxHandler([this](const forms::MsgBoxCall& c) {
      log.push_back("msgbox " + std::to_string(c.flags) + " " + c.title + " " + c.prompt);
      return forms::vbOK;
    });
    services.ownerWindow = kDialog;
    services.winHelp = [this](uint32_t command, uintptr_t data) {
      log.push_back("help " + std::to_string(command) + " " + std::to_string(data));
    };
    services.showDiagnostics = [this] { log.push_back("diagnostics"); };
    services.showAboutCredits = [this] { log.push_back("about"); };
  }
  void TearDown() override {
    SetShellOpenHandler(nullptr);
    forms::SetMsgBoxHandler(nullptr);
  }
  std::vector<std::string> Run(int16_t index) {
    log.clear();
    RunHelpMenuCommand(services, index);
    return log;
  }

  HelpMenuServices services;
  std::vector<std::string> log;
  bool shellReachable = true;
};

TEST_F(HelpMenu, EachItemReachesItsTarget) {
  const std::string dialog = std::to_string(kDialog);
  struct Case {
    int16_t index;
    std::vector<std::string> expected;
  } cases[] = {
      {0, {"help 3 0"}},
      {1, {"help 11 0"}},
      {3, {"diagnostics"}},
      {7, {"shell 0 Open mailto:feedback@qorv.example?Subject=QORV%20Zavad%20Feedback%20&Body="}},
      {8, {"shell " + dialog + " Open www.qorv.example"}},
      {9, {"shell " + dialog + " Open www.qorv.example/faq.htm"}},
      {11, {"about"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.index), c.expected) << c.index;
}

TEST_F(HelpMenu, SeparatorsAndUnknownIndexesDoNothing) {
  for (int16_t index : {2, 4, 5, 6, 10, 12, -1, 32767}) EXPECT_TRUE(Run(index).empty()) << index;
}

TEST_F(HelpMenu, CycleRangesComeBackAfterTheAboutBox) {
  for (int s = 0; s < kCycleSlotCount; ++s) {
    PropCycleMin[s] = 1.5f * s;
    PropCycleMax[s] = 100.25f + s;
    PropCycleFra[s] = 300 + s;
  }
  // The About animation plays themes, each loading its own cycle ranges.
  services.showAboutCredits = [] {
    for (int theme = 0; theme < 3; ++theme) {
      for (int s = 0; s < kCycleSlotCount; ++s) {
        PropCycleMin[s] = -7.0f * theme;
        PropCycleMax[s] = 9999.0f;
        PropCycleFra[s] = theme;
      }
    }
  };
  Run(kHelpItemAbout);
  for (int s = 0; s < kCycleSlotCount; ++s) {
    EXPECT_EQ(PropCycleMin[s], 1.5f * s) << s;
    EXPECT_EQ(PropCycleMax[s], 100.25f + s) << s;
    EXPECT_EQ(PropCycleFra[s], 300 + s) << s;
  }
}

TEST_F(HelpMenu, MessageOnlyWhenTheRequestCannotBeMade) {
  // The shell takes the request (whether or not a browser then opens it).
  EXPECT_EQ(Run(kHelpItemHomePage).size(), 1u);
  shellReachable = false;
  const std::vector<std::string> log = Run(kHelpItemFaq);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "msgbox 64 QORV Zavad The Web Page could not be reached.\r\n\r\nURL:  www.qorv.example/faq.htm");
}

}  // namespace
}  // namespace qz::info
