// Access keys (Alt and the "&" letter of a caption) and F1 help on a real
// form under Wine, driven by posted keyboard messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "forms/app.h"
#include "forms/forms.h"
#include "support/forms_support.h"
#include "support/wine_support.h"

using namespace qz::forms;

using qz::test::PostCtrlKey;
using qz::test::PostKey;
using qz::test::Pump;

namespace {

class KeysForm : public Form {
 public:
  Label lblName;
  TextBox txtName;
  CommandButton cmdGo, cmdGet, cmdOff;
  CheckBox chkFlag;
  Frame fraHidden;
  CommandButton cmdHidden;
  Frame fraHelp;
  TextBox txtInFrame;
  Menu mnuFile;
  ControlArray<Menu> mnuFileArray;
  std::vector<std::string> log;

  KeysForm() {
    SetCaption("Keys");
    DesignClientWidth = 6000;
    DesignClientHeight = 4000;
    Add(lblName, nullptr, 120, 120, 1100, 240);  // a label before its text box
    lblName.SetCaption("&Name:");
    Add(txtName, nullptr, 1300, 60, 1500, 300);
    Add(cmdGo, nullptr, 120, 500, 1200, 360);
    cmdGo.SetCaption("&Go");
    Add(cmdGet, nullptr, 1440, 500, 1200, 360);
    cmdGet.SetCaption("&Get");  // the same key as "&Go"
    Add(cmdOff, nullptr, 2760, 500, 1200, 360);
    cmdOff.SetCaption("&Off");
    cmdOff.SetEnabled(false);
    Add(chkFlag, nullptr, 120, 1000, 2000, 300);
    chkFlag.SetCaption("&Flag");
    Add(fraHidden, nullptr, 3000, 1000, 2000, 900);
    Add(cmdHidden, &fraHidden, 120, 300, 1200, 360);
    cmdHidden.SetCaption("&Hidden");
    fraHidden.SetVisible(false);
    Add(fraHelp, nullptr, 120, 1500, 2700, 800);
    fraHelp.SetCaption("&Box");
    Add(txtInFrame, &fraHelp, 120, 300, 1500, 300);
    AddMenu(mnuFile, "&Edit");
    AddMenuItem(mnuFileArray, 0, mnuFile, "&Reset");
    AddMenuItem(mnuFileArray, 1, mnuFile, "&Plain");

    txtName.On().LostFocus = [this](int) { log.push_back("txtName.LostFocus"); };
    for (CommandButton* b : {&cmdGo, &cmdGet, &cmdOff, &cmdHidden}) {
      b->On().Click = [this, b](int) { log.push_back(b->Caption() + ".Click"); };
    }
    chkFlag.On().Click = [this](int) { log.push_back("chkFlag.Click=" + std::to_string(chkFlag.Value())); };
  }
};

// Alt and a letter as the keyboard sends it: the system key goes through
// the message loop, which makes the character message of it.
void AltKey(HWND target, char letter) {
  const WPARAM vk = static_cast<WPARAM>(VkKeyScanA(letter) & 0xFF);
  PostMessageA(target, WM_SYSKEYDOWN, vk, 0x20000001);
  PostMessageA(target, WM_SYSKEYUP, vk, 0xE0000001);
  Pump();
}

class FormsAccessKeys : public qz::test::ShownFormTest<KeysForm> {};

TEST_F(FormsAccessKeys, AltAndTheLetterPressesTheButtonAfterTheFieldLosesTheFocus) {
  f.txtName.SetFocus();
  Pump();
  f.log.clear();
  AltKey(f.txtName.hWnd(), 'g');
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtName.LostFocus", "&Go.Click"}));
  EXPECT_EQ(GetFocus(), f.cmdGo.hWnd());
  // The same key again reaches the next control that carries it.
  AltKey(f.cmdGo.hWnd(), 'G');
  AltKey(f.cmdGet.hWnd(), 'g');
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtName.LostFocus", "&Go.Click", "&Get.Click", "&Go.Click"}));
}

TEST_F(FormsAccessKeys, AltAndTheLetterTogglesACheckBox) {
  f.txtName.SetFocus();
  AltKey(f.txtName.hWnd(), 'f');
  AltKey(f.chkFlag.hWnd(), 'f');
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtName.LostFocus", "chkFlag.Click=1", "chkFlag.Click=0"}));
  EXPECT_EQ(GetFocus(), f.chkFlag.hWnd());
  EXPECT_EQ(SendMessageA(f.chkFlag.hWnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// A label's key gives the focus to the control after it (its text box), a
// frame's key to the first control inside it; neither clicks anything.
TEST_F(FormsAccessKeys, ALabelsKeyFocusesTheControlAfterIt) {
  f.cmdGo.SetFocus();
  AltKey(f.cmdGo.hWnd(), 'n');
  EXPECT_EQ(GetFocus(), f.txtName.hWnd());
  AltKey(f.txtName.hWnd(), 'b');
  EXPECT_EQ(GetFocus(), f.txtInFrame.hWnd());
  f.lblName.SetEnabled(false);  // a disabled label has no access key
  AltKey(f.txtInFrame.hWnd(), 'n');
  EXPECT_EQ(GetFocus(), f.txtInFrame.hWnd());
  for (const std::string& e : f.log) EXPECT_EQ(e.find("Click"), std::string::npos) << e;
}

TEST_F(FormsAccessKeys, DisabledAndHiddenControlsAndUnknownKeysPressNothing) {
  f.txtName.SetFocus();
  Pump();
  f.log.clear();
  AltKey(f.txtName.hWnd(), 'o');  // disabled
  AltKey(f.txtName.hWnd(), 'h');  // inside a hidden frame
  AltKey(f.txtName.hWnd(), 'q');  // nobody's
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(GetFocus(), f.txtName.hWnd());
  f.fraHidden.SetVisible(true);
  AltKey(f.txtName.hWnd(), 'h');
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtName.LostFocus", "&Hidden.Click"}));
}

// ---------------------------------------------------------------------------
// Enter and Esc in a multi-line box and in open drop-down lists.

class EnterForm : public Form {
 public:
  TextBox txtNotes;
  ComboBox cboPick;
  DriveListBox drvPick;
  CommandButton cmdOK, cmdCancel;
  std::vector<std::string> log;

  EnterForm() {
    SetCaption("Enter");
    DesignClientWidth = 6000;
    DesignClientHeight = 3000;
    Add(txtNotes, nullptr, 120, 120, 3000, 1200);
    txtNotes.MultiLine = true;
    txtNotes.ScrollBars = 2;
    Add(cboPick, nullptr, 120, 1500, 2000, 315);
    for (const char* s : {"a", "b", "c"}) cboPick.AddItem(s);
    cboPick.SetListIndex(0);
    Add(drvPick, nullptr, 2300, 1500, 2000, 315);
    Add(cmdOK, nullptr, 4500, 120, 1200, 360);
    cmdOK.SetCaption("OK");
    cmdOK.SetDefault(true);
    Add(cmdCancel, nullptr, 4500, 600, 1200, 360);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmdOK.On().Click = [this](int) { log.push_back("cmdOK.Click"); };
    cmdCancel.On().Click = [this](int) { log.push_back("cmdCancel.Click"); };
    cboPick.On().Click = [this](int) { log.push_back("cboPick.Click=" + std::to_string(cboPick.ListIndex())); };
    drvPick.On().Change = [this](int) { log.push_back("drvPick.Change"); };
  }
};

class FormsEnter : public qz::test::ShownFormTest<EnterForm> {};

// A form with a default button: Enter presses it, Ctrl+Enter starts a new
// line; a form without one keeps Enter as a new line.
TEST_F(FormsEnter, EnterInAMultiLineBoxPressesTheDefaultButtonAndCtrlEnterBreaksTheLine) {
  struct Case {
    bool hasDefault, ctrl;
    const char* text;  // the box's text after "ab", the key and "c"
    const char* clicks;
  } cases[] = {
      {true, false, "abc", "cmdOK.Click"},
      {true, true, "ab\r\nc", ""},
      {false, false, "ab\r\nc", ""},
      {false, true, "ab\r\nc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hasDefault ? "default button" : "no default button") + (c.ctrl ? ", Ctrl" : ""));
    f.cmdOK.SetDefault(c.hasDefault);
    f.txtNotes.SetText("ab");
    f.txtNotes.SetFocus();
    f.txtNotes.SetSelStart(2);
    Pump();
    f.log.clear();
    if (c.ctrl) PostCtrlKey(f.txtNotes.hWnd(), VK_RETURN);
    else PostKey(f.txtNotes.hWnd(), VK_RETURN);
    PostMessageA(f.txtNotes.hWnd(), WM_CHAR, 'c', 1);
    Pump();
    EXPECT_EQ(f.txtNotes.Text(), c.text);
    std::string clicks;
    for (const std::string& e : f.log) clicks += e;
    EXPECT_EQ(clicks, c.clicks);
  }
}

// While a drop-down list is open, Enter picks the highlighted item and Esc
// closes the list; neither presses a button. Closed, they press them again.
TEST_F(FormsEnter, EnterAndEscInAnOpenDropDownListStayInTheList) {
  ASSERT_GE(f.drvPick.ListCount(), 2) << "two drives are needed";
  for (Control* list : std::vector<Control*>{&f.cboPick, &f.drvPick}) {
    auto* combo = static_cast<ComboBox*>(list);
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
      SCOPED_TRACE(std::string(list == &f.cboPick ? "combo box" : "drive list") + (key == VK_RETURN ? " Enter" : " Esc"));
      list->SetFocus();
      Pump();
      f.log.clear();
      const int32_t before = combo->ListIndex();
      SendMessageA(list->hWnd(), CB_SHOWDROPDOWN, TRUE, 0);
      Pump();
      ASSERT_TRUE(SendMessageA(list->hWnd(), CB_GETDROPPEDSTATE, 0, 0));
      PostKey(list->hWnd(), before + 1 < combo->ListCount() ? VK_DOWN : VK_UP);
      PostKey(list->hWnd(), key);
      EXPECT_FALSE(SendMessageA(list->hWnd(), CB_GETDROPPEDSTATE, 0, 0));
      if (key == VK_RETURN) {
        EXPECT_NE(combo->ListIndex(), before);  // Enter picked the highlighted item
      }
      for (const std::string& e : f.log) EXPECT_EQ(e.find("cmd"), std::string::npos) << e;
      EXPECT_TRUE(f.Loaded());
      f.log.clear();
      PostKey(list->hWnd(), key);  // the list is closed: the form's button
      EXPECT_EQ(f.log, (std::vector<std::string>{key == VK_RETURN ? "cmdOK.Click" : "cmdCancel.Click"}));
    }
  }
}

// ---------------------------------------------------------------------------
// F1.

class FormsHelp : public qz::test::ShownFormTest<KeysForm> {
 protected:
  void SetUp() override {
    qz::test::ShownFormTest<KeysForm>::SetUp();
    App::SetHelpFile("C:\\Program Files\\QORV\\QORV Zavad.hlp");
    SetHelpHandler([this](const HelpCall& c) { calls.push_back(c); });
  }
  void TearDown() override {
    SetHelpHandler(nullptr);
    App::SetHelpFile("");
    qz::test::ShownFormTest<KeysForm>::TearDown();
  }
  std::vector<HelpCall> calls;
  std::vector<uintptr_t> Contexts() const {
    std::vector<uintptr_t> v;
    for (const HelpCall& c : calls) {
      EXPECT_EQ(c.command, static_cast<uint32_t>(HELP_CONTEXT));
      EXPECT_EQ(c.owner, f.hWnd());
      EXPECT_EQ(c.file, "C:\\Program Files\\QORV\\QORV Zavad.hlp");
      v.push_back(c.data);
    }
    return v;
  }
};

// The focused control's context, else its container's, else the form's;
// with none of them, F1 does nothing.
TEST_F(FormsHelp, F1OpensTheContextOfTheFocusedControlOrItsContainers) {
  f.txtName.HelpContextID = 610;
  f.fraHelp.HelpContextID = 620;
  f.HelpContextID = 630;
  f.txtName.SetFocus();
  PostKey(f.txtName.hWnd(), VK_F1);
  f.txtInFrame.SetFocus();
  PostKey(f.txtInFrame.hWnd(), VK_F1);
  f.cmdGo.SetFocus();
  PostKey(f.cmdGo.hWnd(), VK_F1);
  f.HelpContextID = 0;
  PostKey(f.cmdGo.hWnd(), VK_F1);
  EXPECT_EQ(Contexts(), (std::vector<uintptr_t>{610, 620, 630}));
}

TEST_F(FormsHelp, WithoutAHelpFileF1DoesNothing) {
  f.txtName.HelpContextID = 610;
  App::SetHelpFile("");
  f.txtName.SetFocus();
  PostKey(f.txtName.hWnd(), VK_F1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(HelpFile(), "");  // the older name of the same setting
  SetHelpFile("x.hlp");
  EXPECT_EQ(App::HelpFile(), "x.hlp");
}

// F1 while a menu item is highlighted: the item's context (the menu loop
// reads the keys posted before it starts).
TEST_F(FormsHelp, F1OnAHighlightedMenuItemOpensItsContext) {
  f.mnuFileArray(0).HelpContextID = 610;
  f.HelpContextID = 630;
  HWND h = f.hWnd();
  for (WPARAM down : {1, 2}) {
    PostMessageA(h, WM_SYSCOMMAND, SC_KEYMENU, 'e');  // Alt+E opens the Edit menu, Down highlights
    for (WPARAM i = 0; i < down; ++i) PostMessageA(h, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(h, WM_KEYDOWN, VK_F1, 0);
    PostMessageA(h, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(h, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
  }
  // Item 0 ("&Reset") has its own context; item 1 ("&Plain") has none and
  // falls back to the form's.
  EXPECT_EQ(Contexts(), (std::vector<uintptr_t>{610, 630}));
}

// A missing help file: the help engine's own message, as on Windows. The
// call waits for the help engine, so another thread answers the message.
TEST(FormsHelpEngine, AMissingHelpFileShowsTheSystemsMessage) {
  KeysForm f;
  ASSERT_TRUE(f.Show());
  SetForegroundWindow(f.hWnd());
  Pump();
  const std::string missing = qz::test::BinDir() + "missing help.hlp";
  App::SetHelpFile(missing);
  f.txtName.HelpContextID = 610;
  f.txtName.SetFocus();
  std::atomic<bool> stop{false};
  std::string seen;
  std::thread answer([&]() {
    const DWORD self = GetCurrentProcessId();
    for (int i = 0; i < 300 && !stop && seen.empty(); ++i) {
      Sleep(50);
      // The help engine's message box (another process's dialog window).
      HWND box = nullptr;
      while ((box = FindWindowExA(nullptr, box, "#32770", nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(box, &pid);
        if (pid == self || !IsWindowVisible(box)) continue;
        HWND text = nullptr;
        char buf[512];
        while ((text = FindWindowExA(box, text, "Static", nullptr)) != nullptr) {
          GetWindowTextA(text, buf, sizeof buf);
          if (std::string(buf).find("missing help.hlp") != std::string::npos) seen = buf;
        }
        if (!seen.empty()) {
          qz::test::SaveWindowShot(box, "forms_help_missing_file.bmp");
          PostMessageA(box, WM_COMMAND, IDNO, 0);
          break;
        }
      }
    }
  });
  PostKey(f.txtName.hWnd(), VK_F1);
  stop = true;
  answer.join();
  EXPECT_NE(seen.find("missing help.hlp"), std::string::npos) << "no message from the help engine";
  App::SetHelpFile("");
  f.Unload();
}

}  // namespace
