// Drawing surfaces, windowless controls, form input events, the drive /
// folder / file lists and the application loop, on real windows under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/app.h"
#include "forms/forms.h"
#include "support/forms_support.h"
#include "support/wine_support.h"

using namespace qz::forms;

using qz::test::Pump;

namespace {

class PixelForm : public Form {
 public:
  PictureBox picDraw;
  Label lblFront, lblShadow;
  qz::forms::Image imgShow;
  LineShape linMark;
  std::vector<std::string> log;
  PixelForm() {
    SetCaption("Pixels");
    SetScaleMode(vbPixels);
    DesignClientWidth = 400;
    DesignClientHeight = 300;
    KeyPreview = true;
    Add(picDraw, nullptr, 10, 10, 200, 150);
    picDraw.SetScaleMode(vbPixels);
    picDraw.BorderStyle = 0;
    picDraw.SetBackColor(0x000000);
    Add(imgShow, nullptr, 220, 10, 100, 75);
    Add(lblShadow, nullptr, 221, 201, 150, 20);
    Add(lblFront, nullptr, 220, 200, 150, 20);
    lblFront.SetCaption("Front");
    lblFront.BackStyle = 0;
    lblShadow.SetCaption("Front");
    lblShadow.BackStyle = 0;
    Add(linMark, nullptr, 0, 0, 0, 0);
    linMark.SetPoints(220, 50, 320, 50);
    linMark.BorderColor = 0x0000FF;
    lblFront.On().DblClick = [this](int) { log.push_back("lblFront.DblClick"); };
    lblFront.On().Click = [this](int) { log.push_back("lblFront.Click"); };
    On.MouseMove = [this](int16_t, int16_t, float x, float y) {
      log.push_back("MouseMove " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    On.KeyDown = [this](int16_t& code, int16_t) { log.push_back("KeyDown " + std::to_string(code)); };
  }
};

class FormsControls : public qz::test::ShownFormTest<PixelForm> {};

TEST_F(FormsControls, PersistentImageDrawingMethods) {
  PictureBox& p = f.picDraw;
  ASSERT_TRUE(p.SetAutoRedraw(true));
  EXPECT_FLOAT_EQ(p.ScaleWidth(), 200);
  EXPECT_FLOAT_EQ(p.ScaleHeight(), 150);
  EXPECT_TRUE(p.Line(10, 10, 50, 40, 0x0000FF, true, true));  // box fill, red (BGR)
  EXPECT_EQ(p.Point(30, 25), 0x0000FF);
  EXPECT_EQ(p.Point(60, 25), 0x000000);
  p.FillStyle = 0;
  p.FillColor = 0x00FF00;
  EXPECT_TRUE(p.Circle(120, 75, 20, 0xFFFFFF));
  EXPECT_EQ(p.Point(120, 75), 0x00FF00);
  EXPECT_EQ(p.Point(140, 75), 0xFFFFFF);
  p.SetForeColor(0xFFFFFF);
  p.CurrentX = 5;
  p.CurrentY = 100;
  float h = p.TextHeight("Ag");
  EXPECT_GT(p.TextWidth("Hello"), 10);
  EXPECT_GT(h, 5);
  EXPECT_TRUE(p.Print("Hello"));
  EXPECT_FLOAT_EQ(p.CurrentX, 0);
  EXPECT_FLOAT_EQ(p.CurrentY, 100 + h);
  // The image survives a repaint of the window.
  InvalidateRect(p.hWnd(), nullptr, TRUE);
  Pump();
  HDC dc = GetDC(p.hWnd());
  EXPECT_EQ(GetPixel(dc, 30, 25), 0x0000FF);
  ReleaseDC(p.hWnd(), dc);
  // Saved as a bitmap file and put on the clipboard.
  char tmp[MAX_PATH];
  GetTempPathA(MAX_PATH, tmp);
  std::string file = std::string(tmp) + "qz_forms_pic.bmp";
  EXPECT_TRUE(p.SavePicture(file));
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  EXPECT_EQ(static_cast<long>(in.tellg()), 54 + 600 * 150);
  in.close();
  DeleteFileA(file.c_str());
  EXPECT_TRUE(ClipboardSetBitmap(p.Image()));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(ClipboardClear());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  // Cls clears to the back colour.
  EXPECT_TRUE(p.Cls());
  EXPECT_EQ(p.Point(30, 25), 0x000000);
  EXPECT_FLOAT_EQ(p.CurrentY, 0);
}

// The clipboard kept open for 200 ms by someone else, once while the
// box's image is put on it (inside a fresh wait scope when scoped) and once
// while it is emptied: both wait for it.
void ExpectAMomentsHoldIsWaitedFor(PictureBox& p, bool scoped) {
  {
    std::optional<ClipboardWaitScope> scope;
    if (scoped) scope.emplace();
    qz::test::ClipboardHeldElsewhere held(200);
    ASSERT_TRUE(held.ok());
    EXPECT_TRUE(ClipboardSetBitmap(p.Image()));
  }
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  {
    qz::test::ClipboardHeldElsewhere held(200);
    ASSERT_TRUE(held.ok());
    EXPECT_TRUE(ClipboardClear());
  }
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
}

// The clipboard kept open for a moment by someone else (a program reading
// each new content) is waited for, not given up on.
TEST_F(FormsControls, AClipboardHeldForAMomentElsewhereIsWaitedFor) {
  PictureBox& p = f.picDraw;
  ASSERT_TRUE(p.SetAutoRedraw(true));
  ASSERT_TRUE(ClipboardClear());
  ExpectAMomentsHoldIsWaitedFor(p, false);
}

// The clipboard kept open elsewhere throughout: inside a wait scope (and one
// nested in it) the opens share one second of waiting, the first spends it
// and the rest give up at once; a scope begun afterwards and an open outside
// any scope wait for a moment's hold again.
TEST_F(FormsControls, OpensInAClipboardWaitScopeShareOneSecond) {
  PictureBox& p = f.picDraw;
  ASSERT_TRUE(p.SetAutoRedraw(true));
  {
    qz::test::ClipboardHeldElsewhere held(3000);
    ASSERT_TRUE(held.ok());
    const DWORD start = GetTickCount();
    DWORD firstMs = 0;
    {
      ClipboardWaitScope scope;
      EXPECT_FALSE(ClipboardClear());
      firstMs = GetTickCount() - start;
      {
        ClipboardWaitScope nested;
        EXPECT_FALSE(ClipboardSetBitmap(p.Image()));
        EXPECT_FALSE(ClipboardClear());
      }
      EXPECT_FALSE(ClipboardSetBitmap(p.Image()));
    }
    const DWORD restMs = GetTickCount() - start - firstMs;
    EXPECT_GE(firstMs, 900u);  // the holder still had its second
    EXPECT_LT(restMs, 500u);   // a second each would be three more
  }
  ExpectAMomentsHoldIsWaitedFor(p, true);
}

// The persistent image has the box's size, also after the box shrinks: a
// copy made after a larger one must not carry the frame in one corner of a
// larger bitmap.
TEST_F(FormsControls, ThePersistentImageFollowsTheBoxSize) {
  PictureBox& p = f.picDraw;
  ASSERT_TRUE(p.SetAutoRedraw(true));
  auto sizeOf = [](HBITMAP b) {
    BITMAP bm{};
    GetObjectA(b, sizeof bm, &bm);
    return std::make_pair(static_cast<int>(bm.bmWidth), static_cast<int>(bm.bmHeight));
  };
  EXPECT_EQ(sizeOf(p.Image()), std::make_pair(200, 150));
  p.Move(10, 10, 380, 280);  // a large capture
  EXPECT_EQ(sizeOf(p.Image()), std::make_pair(380, 280));
  p.Line(5, 5, 20, 20, 0x0000FF, true, true);
  p.Move(10, 10, 64, 48);  // then a small one
  EXPECT_EQ(sizeOf(p.Image()), std::make_pair(64, 48));
  EXPECT_EQ(p.Point(10, 10), 0x0000FF);  // what still fits is kept
  char tmp[MAX_PATH];
  GetTempPathA(MAX_PATH, tmp);
  const std::string file = std::string(tmp) + "qz_forms_small.bmp";
  ASSERT_TRUE(SaveBitmapFile(p.Image(), file));
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  EXPECT_EQ(static_cast<long>(in.tellg()), 54 + 64 * 3 * 48);
  in.close();
  DeleteFileA(file.c_str());
  p.Move(10, 10, 100, 80);  // grows again: the new part has the back colour
  EXPECT_EQ(sizeOf(p.Image()), std::make_pair(100, 80));
  EXPECT_EQ(p.Point(90, 70), 0x000000);
  EXPECT_EQ(p.Point(10, 10), 0x0000FF);
}

TEST_F(FormsControls, ImageShowsAStretchedCopyUnderTheLine) {
  f.picDraw.SetAutoRedraw(true);
  f.picDraw.Line(0, 0, 199, 149, 0xFF0000, true, true);  // blue
  EXPECT_TRUE(f.imgShow.SetPicture(f.picDraw.Image()));
  f.Refresh();
  Pump();
  HDC dc = GetDC(f.hWnd());
  EXPECT_EQ(GetPixel(dc, 270, 30), 0xFF0000u);  // inside the image
  EXPECT_EQ(GetPixel(dc, 270, 50), 0x0000FFu);  // the red line lies above it
  ReleaseDC(f.hWnd(), dc);
}

TEST_F(FormsControls, WindowlessLabelClickAndFormInputEvents) {
  HWND h = f.hWnd();
  SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(230, 205));
  SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(230, 205));
  SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(300, 250));
  PostMessageA(h, WM_KEYDOWN, 'A', 1);
  Pump();
  EXPECT_EQ(f.log, (std::vector<std::string>{"lblFront.Click", "MouseMove 300,250", "KeyDown 65"}));
}

// Logs every mouse event of one object as "Down1 Up1 Click DblClick ...".
struct MouseLog {
  std::string text;
  void Add(const std::string& s) { text += (text.empty() ? "" : " ") + s; }
  void Watch(ControlEvents& on) {
    on.MouseDown = [this](int, int16_t b, int16_t, float, float) { Add("Down" + std::to_string(b)); };
    on.MouseUp = [this](int, int16_t b, int16_t, float, float) { Add("Up" + std::to_string(b)); };
    on.Click = [this](int) { Add("Click"); };
    on.DblClick = [this](int) { Add("DblClick"); };
  }
  void Watch(FormEvents& on) {
    on.MouseDown = [this](int16_t b, int16_t, float, float) { Add("Down" + std::to_string(b)); };
    on.MouseUp = [this](int16_t b, int16_t, float, float) { Add("Up" + std::to_string(b)); };
    on.Click = [this]() { Add("Click"); };
    on.DblClick = [this]() { Add("DblClick"); };
  }
};

// A real double-click is down, up, double-click, up: VB raises MouseDown,
// MouseUp, Click, DblClick and then only MouseUp. A right double-click is
// two presses (the credits window counts right clicks).
TEST_F(FormsControls, DoubleClicksRaiseTheEventsInVbOrder) {
  struct Case {
    const char* what;
    UINT down, up, dbl;
    WPARAM held;
    const char* want;
  };
  const Case cases[] = {
      {"left", WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON, "Down1 Up1 Click DblClick Up1"},
      {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON, "Down2 Up2 Down2 Up2"},
      {"middle", WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON, "Down4 Up4 Down4 Up4"},
  };
  struct Target {
    const char* what;
    HWND hwnd;
    LPARAM at;
  };
  const Target targets[] = {
      {"form", f.hWnd(), MAKELPARAM(380, 280)},
      {"picture box", f.picDraw.hWnd(), MAKELPARAM(20, 20)},
      {"label", f.hWnd(), MAKELPARAM(230, 205)},
  };
  for (const Target& t : targets) {
    for (const Case& c : cases) {
      MouseLog log;
      log.Watch(f.On);
      log.Watch(f.picDraw.On());
      log.Watch(f.lblFront.On());
      PostMessageA(t.hwnd, c.down, c.held, t.at);
      PostMessageA(t.hwnd, c.up, 0, t.at);
      PostMessageA(t.hwnd, c.dbl, c.held, t.at);
      PostMessageA(t.hwnd, c.up, 0, t.at);
      Pump();
      EXPECT_EQ(log.text, c.want) << t.what << ", " << c.what;
    }
  }
  // Two single clicks in a row stay two clicks.
  MouseLog log;
  log.Watch(f.lblFront.On());
  for (int i = 0; i < 2; ++i) {
    PostMessageA(f.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(230, 205));
    PostMessageA(f.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(230, 205));
  }
  Pump();
  EXPECT_EQ(log.text, "Down1 Up1 Click Down1 Up1 Click");
}

class ListsForm : public Form {
 public:
  DriveListBox drvList;
  DirListBox dirList;
  FileListBox filList;
  ListsForm() {
    SetCaption("Lists");
    DesignClientWidth = 6000;
    DesignClientHeight = 4000;
    Add(drvList, nullptr, 120, 120, 2700, 315);
    Add(dirList, nullptr, 120, 500, 2700, 2500);
    Add(filList, nullptr, 3000, 120, 2700, 2800);
  }
};

TEST(FormsFileLists, DriveFolderAndFileListsNeverChangeTheCurrentDirectory) {
  char tmp[MAX_PATH];
  GetTempPathA(MAX_PATH, tmp);
  std::string root = std::string(tmp) + "qz_lists";
  CreateDirectoryA(root.c_str(), nullptr);
  CreateDirectoryA((root + "\\beta").c_str(), nullptr);
  CreateDirectoryA((root + "\\Alpha").c_str(), nullptr);
  for (const char* n : {"b.lig", "a.lig", "c.txt", "h.lig"}) {
    std::ofstream(root + "\\" + n) << "x";
  }
  SetFileAttributesA((root + "\\h.lig").c_str(), FILE_ATTRIBUTE_HIDDEN);
  char cwdBefore[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwdBefore);

  ListsForm f;
  ASSERT_TRUE(f.Show());
  int dirChanges = 0, driveChanges = 0;
  f.dirList.On().Change = [&](int) {
    ++dirChanges;
    f.filList.SetPath(f.dirList.Path());
  };
  f.drvList.On().Change = [&](int) {
    ++driveChanges;
    f.dirList.SetPath(f.drvList.Drive());
  };
  EXPECT_TRUE(f.dirList.SetPath(root));
  EXPECT_TRUE(f.dirList.SetPath(root + "\\"));  // the same folder: no Change
  EXPECT_EQ(dirChanges, 1);
  EXPECT_FALSE(f.dirList.SetPath(root + "\\missing"));
  EXPECT_EQ(f.dirList.Path(), root);
  f.filList.SetPattern("*.lig");
  ASSERT_EQ(f.filList.ListCount(), 2);
  EXPECT_EQ(f.filList.List(0), "a.lig");
  EXPECT_EQ(f.filList.List(1), "b.lig");
  f.filList.SetPattern("*.lig;*.txt");
  EXPECT_EQ(f.filList.ListCount(), 3);
  EXPECT_TRUE(f.filList.SetListIndex(2));
  EXPECT_EQ(f.filList.FileName(), "c.txt");
  // Subfolders follow the folder itself, in name order.
  int32_t n = f.dirList.ListCount();
  ASSERT_GE(n, 2);
  EXPECT_EQ(f.dirList.ItemPath(n - 2), root + "\\Alpha");
  EXPECT_EQ(f.dirList.ItemPath(n - 1), root + "\\beta");
  // Opening a subfolder by double-click.
  SendMessageA(f.dirList.hWnd(), LB_SETCURSEL, n - 1, 0);
  SendMessageA(f.hWnd(), WM_COMMAND, MAKEWPARAM(0, LBN_DBLCLK), reinterpret_cast<LPARAM>(f.dirList.hWnd()));
  EXPECT_EQ(f.dirList.Path(), root + "\\beta");
  EXPECT_EQ(f.filList.ListCount(), 0);
  // The drive list: "c:" and the folder list follows a drive change.
  std::string other = (cwdBefore[0] == 'C' || cwdBefore[0] == 'c') ? "z" : "c";
  f.drvList.SetDrive(std::string(1, cwdBefore[0]));
  driveChanges = 0;
  EXPECT_TRUE(f.drvList.SetDrive(other + ":\\"));
  EXPECT_EQ(f.drvList.Drive().substr(0, 2), other + ":");
  EXPECT_EQ(driveChanges, 1);
  EXPECT_EQ(static_cast<char>(tolower(f.dirList.Path()[0])), other[0]);
  EXPECT_FALSE(f.drvList.SetDrive("?"));
  char cwdAfter[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwdAfter);
  EXPECT_STREQ(cwdBefore, cwdAfter);
  f.Unload();
}

class MultiForm : public Form {
 public:
  ListBox lstMulti;
  TextBox txtMulti;
  MultiForm() {
    DesignClientWidth = 4000;
    DesignClientHeight = 3000;
    Add(lstMulti, nullptr, 120, 120, 2000, 1500);
    lstMulti.MultiSelect = 2;
    Add(txtMulti, nullptr, 120, 1800, 3000, 900);
    txtMulti.MultiLine = true;
    txtMulti.ScrollBars = 2;
  }
};

TEST(FormsLists, MultiSelectListKeepsItsSelectionsAcrossReloads) {
  MultiForm f;
  for (const char* s : {"a", "b", "c", "d"}) f.lstMulti.AddItem(s);
  ASSERT_TRUE(f.Show());
  int clicks = 0;
  f.lstMulti.On().Click = [&](int) { ++clicks; };
  EXPECT_TRUE(f.lstMulti.SetSelected(0, true));
  EXPECT_TRUE(f.lstMulti.SetSelected(2, true));
  EXPECT_TRUE(f.lstMulti.SetSelected(2, true));  // no change, no Click
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(f.lstMulti.SelCount(), 2);
  EXPECT_EQ(SendMessageA(f.lstMulti.hWnd(), LB_GETSELCOUNT, 0, 0), 2);
  f.lstMulti.AddItem("first", 0);  // selections move with their items
  EXPECT_TRUE(f.lstMulti.Selected(1));
  EXPECT_TRUE(f.lstMulti.Selected(3));
  f.txtMulti.SetText("line one\r\nline two");
  f.Unload();
  EXPECT_TRUE(f.lstMulti.Selected(1));
  EXPECT_FALSE(f.lstMulti.Selected(0));
  EXPECT_EQ(f.txtMulti.Text(), "line one\r\nline two");
  ASSERT_TRUE(f.Show());
  EXPECT_EQ(SendMessageA(f.lstMulti.hWnd(), LB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(SendMessageA(f.lstMulti.hWnd(), LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_TRUE(GetWindowLongA(f.txtMulti.hWnd(), GWL_STYLE) & ES_MULTILINE);
  EXPECT_EQ(SendMessageA(f.txtMulti.hWnd(), EM_GETLINECOUNT, 0, 0), 2);
  f.Unload();
}

TEST(FormsApplication, TheLoopEndsWhenTheLastFormUnloads) {
  PixelForm a, b;
  ASSERT_TRUE(a.Show());
  ASSERT_TRUE(b.Show());
  EXPECT_EQ(LoadedFormCount(), 2);
  PostMessageA(a.hWnd(), WM_CLOSE, 0, 0);
  PostMessageA(b.hWnd(), WM_CLOSE, 0, 0);
  RunMessageLoop();
  EXPECT_EQ(LoadedFormCount(), 0);
  EXPECT_FALSE(a.Loaded());
  EXPECT_FALSE(b.Loaded());
}

}  // namespace
