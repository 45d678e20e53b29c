// The form toolkit's event rules, proven on a real window under Wine: a test
// form built with the toolkit and driven by window messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/app.h"
#include "forms/field_helpers.h"
#include "forms/forms.h"
#include "support/forms_support.h"

using namespace qz::forms;

using qz::test::PostKey;
using qz::test::Pump;

namespace {

class TestForm : public Form {
 public:
  TextBox txtName;
  ControlArray<TextBox> txtArr;
  Frame fraBox;
  TextBox txtInFrame;
  VScrollBar spnInFrame;
  ComboBox cboPick;
  ListBox lstItems;
  CheckBox chkFlag;
  VScrollBar spnValue;
  CommandButton cmdOK, cmdCancel, cmdOther;
  Label lblInfo;
  Menu mnuFile;
  ControlArray<Menu> mnuFileArray;
  std::vector<std::string> log;

  TestForm() {
    SetCaption("Toolkit Test");
    DesignClientWidth = 6000;
    DesignClientHeight = 4500;
    Add(txtName, nullptr, 120, 120, 1500, 300);
    Add(txtArr, 0, nullptr, 120, 480, 900, 300);
    Add(txtArr, 2, nullptr, 1140, 480, 900, 300);
    Add(fraBox, nullptr, 120, 900, 3000, 1200);
    fraBox.SetCaption("Box");
    Add(txtInFrame, &fraBox, 120, 300, 1200, 300);
    Add(spnInFrame, &fraBox, 1320, 300, 192, 300);
    Add(cboPick, nullptr, 3300, 120, 2000, 315);
    Add(lstItems, nullptr, 3300, 600, 2000, 1200);
    Add(chkFlag, nullptr, 3300, 1900, 2000, 300);
    chkFlag.SetCaption("Flag");
    Add(spnValue, nullptr, 5500, 120, 192, 300);
    Add(cmdOK, nullptr, 120, 3900, 1200, 360);
    cmdOK.SetCaption("OK");
    cmdOK.SetDefault(true);
    Add(cmdCancel, nullptr, 1440, 3900, 1200, 360);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    Add(cmdOther, nullptr, 2760, 3900, 1200, 360);
    cmdOther.SetCaption("Other");
    Add(lblInfo, nullptr, 120, 2300, 3000, 240);
    lblInfo.SetCaption("Info");
    AddMenu(mnuFile, "&File");
    AddMenuItem(mnuFileArray, 0, mnuFile, "&Open");
    AddMenuItem(mnuFileArray, 1, mnuFile, "-");
    AddMenuItem(mnuFileArray, 2, mnuFile, "&Save");
    AddMenuItem(mnuFileArray, 5, mnuFile, "E&xit");

    txtName.On().Change = [this](int) { log.push_back("txtName.Change"); };
    txtName.On().GotFocus = [this](int) { log.push_back("txtName.GotFocus"); };
    txtName.On().LostFocus = [this](int) { log.push_back("txtName.LostFocus"); };
    txtArr.On().Change = [this](int i) { log.push_back("txtArr.Change(" + std::to_string(i) + ")"); };
    cboPick.On().Click = [this](int) { log.push_back("cboPick.Click"); };
    lstItems.On().Click = [this](int) { log.push_back("lstItems.Click"); };
    chkFlag.On().Click = [this](int) { log.push_back("chkFlag.Click"); };
    spnValue.On().Change = [this](int) { log.push_back("spnValue.Change=" + std::to_string(spnValue.Value())); };
    cmdOK.On().Click = [this](int) { log.push_back("cmdOK.Click"); };
    cmdCancel.On().Click = [this](int) { log.push_back("cmdCancel.Click"); };
    cmdOther.On().Click = [this](int) { log.push_back("cmdOther.Click"); };
    mnuFileArray.On().Click = [this](int i) { log.push_back("mnuFileArray.Click(" + std::to_string(i) + ")"); };
  }
};

void PostChar(HWND target, char ch) {
  PostMessageA(target, WM_CHAR, static_cast<unsigned char>(ch), 1);
  Pump();
}

void ClickWindow(HWND target) {
  PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Pump();
}

class FormsEvents : public qz::test::ShownFormTest<TestForm> {};

TEST_F(FormsEvents, SettingTextRaisesChangeEvenWithoutWindowAndArraysPassTheirIndex) {
  f.txtName.SetText("abc");
  f.txtArr(2).SetText("x");
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtName.Change", "txtArr.Change(2)"}));
  EXPECT_EQ(f.txtName.Text(), "abc");
  char buf[32] = {};
  GetWindowTextA(f.txtName.hWnd(), buf, sizeof buf);
  EXPECT_STREQ(buf, "abc");
}

// Writing the text a box already has leaves it alone: no Change, the caret
// and the selection where they were.
TEST_F(FormsEvents, SettingTheSameTextKeepsTheCaretAndRaisesNoChange) {
  f.txtName.SetText("4207");
  f.txtName.SetSelStart(2);
  f.txtName.SetSelLength(1);
  f.log.clear();
  EXPECT_TRUE(f.txtName.SetText("4207"));
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.txtName.SelStart(), 2);
  EXPECT_EQ(f.txtName.SelLength(), 1);
  EXPECT_TRUE(f.txtName.SetText("4208"));  // other text: Change, caret at the start
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtName.Change"}));
  EXPECT_EQ(f.txtName.SelStart(), 0);
}

// A box mirrored by a spin bar (each Change writes the other): typing goes
// on at the caret although every digit comes back through the spin bar.
TEST_F(FormsEvents, TypingThroughASpinBarsRewriteKeepsTheCaret) {
  f.spnValue.SetMin(999);
  f.spnValue.SetMax(0);
  f.txtName.On().Change = [this](int) {
    const std::string t = f.txtName.Text();
    if (!t.empty() && t.size() < 4) f.spnValue.SetValue(std::stoi(t));
  };
  f.spnValue.On().Change = [this](int) { f.txtName.SetText(std::to_string(f.spnValue.Value())); };
  f.txtName.SetText("");
  f.txtName.SetFocus();
  for (char ch : std::string("420")) PostChar(f.txtName.hWnd(), ch);
  EXPECT_EQ(f.txtName.Text(), "420");
  EXPECT_EQ(f.spnValue.Value(), 420);
  EXPECT_EQ(f.txtName.SelStart(), 3);
}

// The same mirror as the dialogs' number boxes (an empty box is 0): a
// number written back while the user types (the 0 of an emptied box, a
// leading zero dropped) leaves the caret after it, so the next digits
// follow it.
TEST_F(FormsEvents, AWriteBackWhileTypingLeavesTheCaretAfterTheWrittenText) {
  f.spnValue.SetMin(100);
  f.spnValue.SetMax(0);
  f.txtName.On().Change = [this](int) {
    int16_t v = 0;
    if (SpinValueFromText(f.txtName.Text(), v)) f.spnValue.SetValue(v);
  };
  f.spnValue.On().Change = [this](int) { f.txtName.SetText(std::to_string(f.spnValue.Value())); };
  struct Case {
    const char* typed;  // after "25" with the whole text selected; "\b" is Backspace
    const char* text;
    int caret;
  } cases[] = {
      {"\b", "0", 1},
      {"\b33", "33", 2},
      {"\b7", "7", 1},
      {"\b\b5", "5", 1},
      {"08", "8", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    f.txtName.SetText("25");
    f.txtName.SetFocus();
    SendMessageA(f.txtName.hWnd(), EM_SETSEL, 0, -1);
    for (const char* ch = c.typed; *ch; ++ch) PostChar(f.txtName.hWnd(), *ch);
    EXPECT_EQ(f.txtName.Text(), c.text);
    EXPECT_EQ(f.txtName.SelStart(), c.caret);
    EXPECT_EQ(f.txtName.SelLength(), 0);
  }
  // A write by code outside the user's typing still puts the caret at the start.
  f.txtName.SetText("42");
  EXPECT_EQ(f.txtName.SelStart(), 0);
}

TEST_F(FormsEvents, MissingArrayIndexIsASilentNoOp) {
  EXPECT_FALSE(f.txtArr(1).SetText("lost"));
  EXPECT_EQ(f.txtArr(1).Text(), "");
  EXPECT_FALSE(f.txtArr.Exists(1));
  EXPECT_TRUE(f.log.empty());
  EXPECT_FALSE(f.mnuFileArray(3).SetCaption("lost"));
  EXPECT_EQ(f.txtArr.LBound(), 0);
  EXPECT_EQ(f.txtArr.UBound(), 2);
}

// Several missing indexes in use at once, as a loop over an index range
// with gaps uses them: each is its own inert control, alive as long as the
// array, readable and writable without effect.
TEST_F(FormsEvents, SeveralMissingIndexesAreAliveAtOnce) {
  EXPECT_FALSE(f.txtArr(5).SetText(f.txtArr(6).Text()));
  TextBox& a = f.txtArr(1);
  TextBox& b = f.txtArr(3);
  TextBox& c = f.txtArr(4);
  for (int i = 7; i < 40; ++i) f.txtArr(i).Text();  // many more lookups in between
  for (TextBox* t : {&a, &b, &c}) {
    EXPECT_TRUE(t->IsMissing());
    EXPECT_EQ(t->hWnd(), nullptr);
    EXPECT_FALSE(t->SetText(t->Text() + "x"));
    EXPECT_FALSE(t->SetLeft(t->Left() + 100));
    EXPECT_FALSE(t->SetVisible(false));
    EXPECT_FALSE(t->SetFocus());
    EXPECT_EQ(t->Text(), "");
  }
  EXPECT_EQ(a.Index(), 1);
  EXPECT_EQ(b.Index(), 3);
  EXPECT_EQ(&c, &f.txtArr(4));
  // The real elements are untouched and still raise their events.
  f.txtArr(2).SetText(b.Text() + "kept");
  EXPECT_EQ(f.txtArr(2).Text(), "kept");
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtArr.Change(2)"}));
}

TEST_F(FormsEvents, MaxLengthLimitsTypingButNeverCutsTextSetByCode) {
  f.txtName.SetMaxLength(3);
  f.txtName.SetText("123456");
  EXPECT_EQ(f.txtName.Text(), "123456");
  f.txtName.SetText("12");
  f.txtName.SetFocus();
  f.txtName.SetSelStart(2);
  PostChar(f.txtName.hWnd(), '3');
  PostChar(f.txtName.hWnd(), '4');
  EXPECT_EQ(f.txtName.Text(), "123");
}

TEST_F(FormsEvents, KeyPressCanDiscardAndReplaceCharacters) {
  f.txtName.On().KeyPress = [](int, int16_t& k) {
    if (k == 'x') k = 0;
    else if (k == 'a') k = 'A';
  };
  f.txtName.SetFocus();
  PostChar(f.txtName.hWnd(), 'a');
  PostChar(f.txtName.hWnd(), 'x');
  PostChar(f.txtName.hWnd(), 'b');
  EXPECT_EQ(f.txtName.Text(), "Ab");
}

TEST_F(FormsEvents, KeyDownReceivesArrowKeys) {
  std::vector<int> codes;
  f.txtName.On().KeyDown = [&](int, int16_t& code, int16_t) { codes.push_back(code); };
  f.txtName.SetFocus();
  PostKey(f.txtName.hWnd(), VK_UP);
  PostKey(f.txtName.hWnd(), VK_DOWN);
  EXPECT_EQ(codes, (std::vector<int>{38, 40}));
}

TEST_F(FormsEvents, SelectionProperties) {
  f.txtName.SetText("hello world");
  f.txtName.SetSelStart(6);
  f.txtName.SetSelLength(5);
  EXPECT_EQ(f.txtName.SelText(), "world");
  f.txtName.SetSelText("there");
  EXPECT_EQ(f.txtName.Text(), "hello there");
  f.txtName.SetLocked(true);
  EXPECT_TRUE(GetWindowLongA(f.txtName.hWnd(), GWL_STYLE) & ES_READONLY);
}

TEST_F(FormsEvents, ListIndexByCodeRaisesClickOnlyOnChangeAndRejectsOutOfRange) {
  for (const char* s : {"a", "b", "c"}) {
    f.cboPick.AddItem(s);
    f.lstItems.AddItem(s);
  }
  EXPECT_TRUE(f.cboPick.SetListIndex(1));
  EXPECT_TRUE(f.cboPick.SetListIndex(1));   // same value: no Click
  EXPECT_TRUE(f.cboPick.SetListIndex(-1));  // allowed, raises Click
  EXPECT_FALSE(f.cboPick.SetListIndex(3));  // out of range: fails, no change
  EXPECT_FALSE(f.cboPick.SetListIndex(-2));
  EXPECT_EQ(f.cboPick.ListIndex(), -1);
  EXPECT_TRUE(f.lstItems.SetListIndex(2));
  EXPECT_EQ(f.log, (std::vector<std::string>{"cboPick.Click", "cboPick.Click", "lstItems.Click"}));
  EXPECT_EQ(SendMessageA(f.lstItems.hWnd(), LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(f.lstItems.Text(), "c");
  // The force-click idiom: -1 first, then the item.
  f.log.clear();
  f.lstItems.SetListIndex(-1);
  f.lstItems.SetListIndex(2);
  EXPECT_EQ(f.log.size(), 2u);
  EXPECT_EQ(f.cboPick.List(7), "");
  f.cboPick.Clear();
  EXPECT_EQ(f.cboPick.ListCount(), 0);
  EXPECT_EQ(SendMessageA(f.cboPick.hWnd(), CB_GETCOUNT, 0, 0), 0);
}

TEST_F(FormsEvents, UserSelectionInAListRaisesClick) {
  for (const char* s : {"a", "b"}) f.cboPick.AddItem(s);
  SendMessageA(f.cboPick.hWnd(), CB_SETCURSEL, 1, 0);
  SendMessageA(f.hWnd(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(f.cboPick.hWnd()));
  EXPECT_EQ(f.cboPick.ListIndex(), 1);
  EXPECT_EQ(f.log, (std::vector<std::string>{"cboPick.Click"}));
}

TEST_F(FormsEvents, CheckBoxValueByCodeAndByClick) {
  f.txtName.On().LostFocus = nullptr;
  EXPECT_TRUE(f.chkFlag.SetValue(1));
  EXPECT_TRUE(f.chkFlag.SetValue(1));
  EXPECT_FALSE(f.chkFlag.SetValue(3));
  EXPECT_EQ(SendMessageA(f.chkFlag.hWnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
  ClickWindow(f.chkFlag.hWnd());
  EXPECT_EQ(f.chkFlag.Value(), 0);
  EXPECT_TRUE(f.chkFlag.SetValue(2));
  EXPECT_EQ(f.log, (std::vector<std::string>{"chkFlag.Click", "chkFlag.Click", "chkFlag.Click"}));
}

TEST_F(FormsEvents, InvertedSpinBarRaisesChangeOnlyOnRealChange) {
  auto& s = f.spnValue;
  EXPECT_TRUE(s.SetMin(100));  // the upper bound
  EXPECT_TRUE(s.SetMax(0));    // the lower bound
  EXPECT_TRUE(s.SetSmallChange(30));
  EXPECT_TRUE(s.SetValue(50));
  EXPECT_TRUE(s.SetValue(50));    // same value: no Change
  EXPECT_FALSE(s.SetValue(101));  // outside the range: fails without change
  EXPECT_FALSE(s.SetValue(-1));
  EXPECT_EQ(s.Value(), 50);
  HWND parent = f.hWnd();
  // The arrow pointing up moves toward Min (the upper bound) and stops there.
  SendMessageA(parent, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(s.hWnd()));
  SendMessageA(parent, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(s.hWnd()));
  SendMessageA(parent, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(s.hWnd()));  // at 100: no Change
  SendMessageA(parent, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(s.hWnd()));
  EXPECT_EQ(f.log, (std::vector<std::string>{"spnValue.Change=50", "spnValue.Change=80", "spnValue.Change=100",
                                             "spnValue.Change=70"}));
  EXPECT_FALSE(s.SetMin(40000));  // 16-bit only
}

TEST_F(FormsEvents, SpinBarInsideAFrameReachesItsHandler) {
  int changes = 0;
  f.spnInFrame.On().Change = [&](int) { ++changes; };
  f.spnInFrame.SetMin(10);
  f.spnInFrame.SetMax(0);
  SendMessageA(f.fraBox.hWnd(), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(f.spnInFrame.hWnd()));
  EXPECT_EQ(changes, 0);  // already at the top (the value was pulled to 10)
  SendMessageA(f.fraBox.hWnd(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(f.spnInFrame.hWnd()));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(f.spnInFrame.Value(), 9);
}

TEST_F(FormsEvents, LostFocusOfTheFieldRunsBeforeTheClickOfTheButton) {
  f.txtName.SetFocus();
  Pump();
  f.log.clear();
  ClickWindow(f.cmdOther.hWnd());
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtName.LostFocus", "cmdOther.Click"}));
}

TEST_F(FormsEvents, EnterAndEscPressTheCurrentDefaultAndCancelButtons) {
  f.txtName.SetFocus();
  PostKey(f.txtName.hWnd(), VK_RETURN);
  PostKey(f.txtName.hWnd(), VK_ESCAPE);
  // Switch the default at run time.
  f.cmdOther.SetDefault(true);
  PostKey(f.txtName.hWnd(), VK_RETURN);
  EXPECT_FALSE(f.cmdOK.Default());
  EXPECT_EQ(f.log, (std::vector<std::string>{"cmdOK.Click", "cmdCancel.Click", "cmdOther.Click"}));
  EXPECT_EQ(GetWindowLongA(f.cmdOther.hWnd(), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
}

TEST_F(FormsEvents, TabMovesThroughFrames) {
  f.txtArr(2).SetFocus();
  PostKey(f.txtArr(2).hWnd(), VK_TAB);
  EXPECT_EQ(GetFocus(), f.txtInFrame.hWnd());
  EXPECT_EQ(ActiveControl(), &f.txtInFrame);
  EXPECT_EQ(f.ActiveControl(), &f.txtInFrame);
}

TEST_F(FormsEvents, MenuArrayWithGapsAndSeparators) {
  HMENU bar = GetMenu(f.hWnd());
  ASSERT_NE(bar, nullptr);
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_EQ(GetMenuItemCount(file), 4);
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_FTYPE;
  GetMenuItemInfoA(file, 1, TRUE, &mi);
  EXPECT_TRUE(mi.fType & MFT_SEPARATOR);
  SendMessageA(f.hWnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(file, 3), 0), 0);
  SendMessageA(f.hWnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(file, 0), 0), 0);
  EXPECT_EQ(f.log, (std::vector<std::string>{"mnuFileArray.Click(5)", "mnuFileArray.Click(0)"}));
  f.mnuFileArray(2).SetEnabled(false);
  file = GetSubMenu(GetMenu(f.hWnd()), 0);
  EXPECT_TRUE(GetMenuState(file, 2, MF_BYPOSITION) & MF_GRAYED);
}

// A form that unloads itself from its own button's handler, shown modally.
class ChildForm : public Form {
 public:
  CommandButton cmdClose;
  std::string result;
  bool parentWasDisabled = false;
  HWND parent = nullptr;
  ChildForm() {
    SetCaption("Child");
    BorderStyle = vbFixedDialog;
    DesignClientWidth = 3000;
    DesignClientHeight = 1500;
    Add(cmdClose, nullptr, 120, 120, 1200, 360);
    cmdClose.SetCaption("Close");
    cmdClose.On().Click = [this](int) {
      parentWasDisabled = parent && !IsWindowEnabled(parent);
      result = "closed";
      Unload();  // from inside its own handler
    };
    On.Activate = [this]() { PostMessageA(static_cast<HWND>(cmdClose.hWnd()), BM_CLICK, 0, 0); };
  }
};

TEST_F(FormsEvents, ModalFormNestedInAHandlerUnloadsItselfAndKeepsItsResults) {
  ChildForm child;
  bool returned = false;
  f.cmdOther.On().Click = [&](int) {
    child.parent = f.hWnd();
    child.Show(vbModal);
    returned = true;
  };
  ClickWindow(f.cmdOther.hWnd());
  EXPECT_TRUE(returned);
  EXPECT_FALSE(child.Loaded());
  EXPECT_EQ(child.result, "closed");          // read after the window closed
  EXPECT_TRUE(child.parentWasDisabled);        // the other window was disabled while modal
  EXPECT_TRUE(IsWindowEnabled(f.hWnd()));   // and is enabled again
  EXPECT_EQ(child.cmdClose.Caption(), "Close");  // the controls outlive the window
}

// A modal form whose first activation runs an animation loop that its own
// OK button ends (as the About box does).
class LoopForm : public Form {
 public:
  CommandButton cmdOK;
  HWND parent = nullptr;
  bool stop = false, parentDisabledInLoop = false, activated = false;
  int frames = 0;
  LoopForm() {
    DesignClientWidth = 3000;
    DesignClientHeight = 1500;
    Add(cmdOK, nullptr, 120, 120, 1200, 360);
    cmdOK.On().Click = [this](int) {
      stop = true;
      Unload();
    };
    On.Activate = [this]() {
      if (activated) return;
      activated = true;
      while (!stop && frames < 2000) {
        if (frames == 3) {
          parentDisabledInLoop = parent && !IsWindowEnabled(parent);
          PostMessageA(static_cast<HWND>(cmdOK.hWnd()), BM_CLICK, 0, 0);
        }
        DoEvents();
        Sleep(1);
        ++frames;
      }
    };
  }
};

TEST_F(FormsEvents, ModalFormRunningALoopInItsActivateHandler) {
  LoopForm loop;
  loop.parent = f.hWnd();
  EXPECT_TRUE(loop.Show(vbModal) || !loop.Loaded());
  EXPECT_TRUE(loop.stop);
  EXPECT_TRUE(loop.parentDisabledInLoop);
  EXPECT_LT(loop.frames, 100);
  EXPECT_FALSE(loop.Loaded());
  EXPECT_TRUE(IsWindowEnabled(f.hWnd()));
}

TEST_F(FormsEvents, QueryUnloadReportsTheModeAndCanCancel) {
  std::vector<int> modes;
  int16_t cancelNext = -1;
  f.On.QueryUnload = [&](int16_t& cancel, int16_t mode) {
    modes.push_back(mode);
    cancel = cancelNext;
  };
  SendMessageA(f.hWnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(f.Loaded());
  cancelNext = 0;
  f.txtName.SetText("kept");
  EXPECT_TRUE(f.Unload());
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(modes, (std::vector<int>{vbFormControlMenu, vbFormCode}));
  EXPECT_EQ(f.txtName.Text(), "kept");
}

// Log-off or shutdown: QueryUnload with the system's mode, then, when the
// session really ends, the form unloads (its Unload handler runs).
TEST_F(FormsEvents, TheEndOfTheWindowsSessionUnloadsTheForm) {
  std::vector<int> modes;
  int unloads = 0;
  f.On.QueryUnload = [&](int16_t&, int16_t mode) { modes.push_back(mode); };
  f.On.Unload = [&](int16_t&) { ++unloads; };
  EXPECT_TRUE(SendMessageA(f.hWnd(), WM_QUERYENDSESSION, 0, 0));
  EXPECT_TRUE(f.Loaded());
  SendMessageA(f.hWnd(), WM_ENDSESSION, TRUE, 0);
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(modes, (std::vector<int>{vbAppWindows}));  // asked once
  EXPECT_EQ(unloads, 1);
}

TEST_F(FormsEvents, AFormThatRefusesKeepsTheSessionAndStaysLoaded) {
  int unloads = 0;
  f.On.QueryUnload = [&](int16_t& cancel, int16_t) { cancel = 1; };
  f.On.Unload = [&](int16_t&) { ++unloads; };
  EXPECT_FALSE(SendMessageA(f.hWnd(), WM_QUERYENDSESSION, 0, 0));
  SendMessageA(f.hWnd(), WM_ENDSESSION, FALSE, 0);  // the session goes on
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(unloads, 0);
  f.On.QueryUnload = nullptr;
}

TEST_F(FormsEvents, DoEventsReentersHandlersWhileALoopRuns) {
  bool stop = false;
  int frames = 0, depthSeen = 0, depth = 0;
  f.cmdCancel.On().Click = [&](int) {
    depthSeen = depth;
    stop = true;
  };
  f.cmdOther.On().Click = [&](int) {
    ++depth;
    while (!stop && frames < 1000) {
      if (frames == 3) PostMessageA(f.cmdCancel.hWnd(), BM_CLICK, 0, 0);
      DoEvents();
      ++frames;
    }
    --depth;
  };
  PostMessageA(f.cmdOther.hWnd(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_TRUE(stop);
  EXPECT_EQ(depthSeen, 1);  // the stop ran inside the loop's handler
  EXPECT_LT(frames, 10);
}

TEST_F(FormsEvents, ResizeAndActivateEvents) {
  int resizes = 0;
  f.On.Resize = [&]() { ++resizes; };
  f.SetWidth(f.Width() + 300);
  EXPECT_GE(resizes, 1);
  EXPECT_EQ(ActiveForm(), &f);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 6300.0f);
}

// Answers the real boxes from a timer: types into the input box and presses
// OK; presses No in a message box.
VOID CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR id, DWORD) {
  if (HWND in = FindWindowA("QzInputBox", nullptr)) {
    HWND edit = FindWindowExA(in, nullptr, "EDIT", nullptr);
    SetWindowTextA(edit, "typed");
    PostMessageA(in, WM_COMMAND, IDOK, 0);
    KillTimer(nullptr, id);
    return;
  }
  if (HWND box = FindWindowA("#32770", "Question")) {
    PostMessageA(box, WM_COMMAND, IDNO, 0);
    KillTimer(nullptr, id);
  }
}

TEST(FormsServices, RealInputBoxAndMessageBoxReturnTheAnswer) {
  SetTimer(nullptr, 0, 50, AnswerBoxes);
  EXPECT_EQ(InputBox("Your name?", "Name", "default"), "typed");
  SetTimer(nullptr, 0, 50, AnswerBoxes);
  EXPECT_EQ(MsgBox("Really?", vbYesNo | vbQuestion, "Question"), vbNo);
}

TEST(FormsServices, MessageBoxInputBoxAndBeepSeams) {
  std::vector<MsgBoxCall> calls;
  SetMsgBoxHandler([&](const MsgBoxCall& c) {
    calls.push_back(c);
    return vbNo;
  });
  EXPECT_EQ(MsgBox("Really?", vbYesNo | vbQuestion | vbDefaultButton2, "QORV Zavad"), vbNo);
  EXPECT_EQ(MsgBox("Hello"), vbNo);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].flags, 0x124);
  EXPECT_EQ(calls[1].title, "QORV Zavad");  // the application title by default
  SetMsgBoxHandler(nullptr);
  SetInputBoxHandler([](const InputBoxCall& c) { return c.defaultText + "!"; });
  EXPECT_EQ(InputBox("Name?", "T", "abc"), "abc!");
  SetInputBoxHandler(nullptr);
  int beeps = 0;
  SetBeepHandler([&]() { ++beeps; });
  Beep();
  Beep();
  EXPECT_EQ(beeps, 2);
  SetBeepHandler(nullptr);
  EXPECT_EQ(Screen::TwipsPerPixelX(), 15);
  EXPECT_EQ(Screen::TwipsPerPixelY(), 15);
  EXPECT_GT(Screen::Width(), 0);
  EXPECT_FALSE(Screen::Fonts().empty());
  EXPECT_FALSE(App::Path().empty());
}

}  // namespace
