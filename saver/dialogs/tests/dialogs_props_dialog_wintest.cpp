// The settings dialog driven as a user drives it, on real windows and the
// real registry: first run, changing fields and Accept, a read-only
// registry, Cancel, the factory reset with its confirmation, a registry full
// of garbage, the window placement, and a screenshot of every panel.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/screen_metrics.h"
#include "dialogs/frm_props.h"
#include "dialogs/props_dialog.h"
#include "forms/app.h"
#include "forms/forms.h"
#include "runtime/globals.h"
#include "runtime/startup.h"
#include "support/factory_settings.h"
#include "support/forms_support.h"
#include "support/info_windows_support.h"
#include "support/wine_support.h"

using namespace qz::forms;
using qz::dialogs::frmProps;
using qz::test::Pump;
using qz::test::RawValue;
using qz::test::ReadQorvValue;
using qz::test::SnapshotQorvRegistry;
using qz::test::WriteQorvValue;

namespace {

// ---- driving the controls ---------------------------------------------------

void Focus(Control& c) {
  ::SetFocus(c.hWnd());
  Pump();
}

// Typed with the focus in the box (its whole text is selected on focus).
void Type(TextBox& box, const std::string& text) {
  Focus(box);
  for (char ch : text) PostMessageA(box.hWnd(), WM_CHAR, static_cast<unsigned char>(ch), 1);
  Pump();
}

void Key(Control& c, int vk) { qz::test::PostKey(c.hWnd(), vk); }

// Picks a list item as the mouse does: the selection, then its notification.
void Pick(ComboBox& list, int index) {
  HWND h = list.hWnd();
  SendMessageA(h, CB_SETCURSEL, index, 0);
  SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
  Pump();
}

void Click(CommandButton& b) {
  PostMessageA(b.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageA(b.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Pump();
}

void SpinUp(VScrollBar& s) {
  SendMessageA(GetParent(s.hWnd()), WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(s.hWnd()));
  Pump();
}

// Sends the command of item `item` (by position) of top-level menu `menu`.
void Menu(frmProps& f, int menu, int item) {
  HMENU sub = GetSubMenu(GetMenu(f.hWnd()), menu);
  SendMessageA(f.hWnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(sub, item), 0), 0);
  Pump();
}

// ---- message boxes, answered by a second thread -----------------------------

struct SeenBox {
  std::string title, text;
  std::set<int> buttons;  // IDOK, IDYES, IDNO ... present
  int defaultButton = 0;  // the button drawn as the default
  HICON icon = nullptr;
};

// Watches for message boxes of this process and answers each with `answer`.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(int answer) : answer_(answer), thread_([this] { Run(); }) {}
  ~BoxAnswerer() {
    stop_ = true;
    thread_.join();
  }
  std::vector<SeenBox> Seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }

 private:
  static BOOL CALLBACK Find(HWND h, LPARAM lp) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    char cls[64];
    GetClassNameA(h, cls, sizeof cls);
    if (pid == GetCurrentProcessId() && std::string(cls) == "#32770" && IsWindowVisible(h)) {
      *reinterpret_cast<HWND*>(lp) = h;
      return FALSE;
    }
    return TRUE;
  }
  static BOOL CALLBACK Child(HWND h, LPARAM lp) {
    auto* box = reinterpret_cast<SeenBox*>(lp);
    char cls[64], text[1024];
    GetClassNameA(h, cls, sizeof cls);
    GetWindowTextA(h, text, sizeof text);
    const int id = GetDlgCtrlID(h);
    if (std::string(cls) == "Button") {
      box->buttons.insert(id);
      if ((GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) box->defaultButton = id;
    }
    if (std::string(cls) == "Static") {
      if (GetWindowLongA(h, GWL_STYLE) & SS_ICON) box->icon = reinterpret_cast<HICON>(SendMessageA(h, STM_GETICON, 0, 0));
      else if (std::string(text).size() > box->text.size()) box->text = text;
    }
    return TRUE;
  }
  void Run() {
    std::set<HWND> answered;
    while (!stop_) {
      HWND box = nullptr;
      EnumWindows(Find, reinterpret_cast<LPARAM>(&box));
      if (box && !answered.count(box)) {
        SeenBox seen;
        char title[256];
        GetWindowTextA(box, title, sizeof title);
        seen.title = title;
        EnumChildWindows(box, Child, reinterpret_cast<LPARAM>(&seen));
        {
          std::lock_guard<std::mutex> lock(mutex_);
          seen_.push_back(seen);
        }
        answered.insert(box);
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer_, BN_CLICKED), 0);
      }
      Sleep(20);
    }
  }
  int answer_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<SeenBox> seen_;
  std::thread thread_;
};

// ---- a registry closed to writing -------------------------------------------

// Sets a DACL on HKCU\SOFTWARE\QORV and every key below it: with deny, every
// write (values and subkeys) is refused to everyone; without, all is allowed.
void SetQorvWritable(HKEY parent, const char* path, bool writable) {
  if (!qz::test::SetKeyWriteDenied(parent, path, !writable)) return;
  HKEY key;
  if (RegOpenKeyExA(parent, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  for (DWORD i = 0;; ++i) {
    char sub[256];
    DWORD len = sizeof sub;
    if (RegEnumKeyExA(key, i, sub, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    SetQorvWritable(key, sub, writable);
  }
  RegCloseKey(key);
}

// ---- the fixture ----------------------------------------------------------------

std::string Stored(const std::string& section, const std::string& name, const std::string& app = "Zavad") {
  std::string v;
  return ReadQorvValue(app, section, name, v) ? v : std::string("<missing>");
}

class PropsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qz::test::ResetQorvRegistry());
    qz::InitStartupValues();  // as Main does before the dialog opens
    ASSERT_EQ(qz::TwipsPerPixelX, 15);
  }
  void TearDown() override {
    if (f && f->Loaded()) f->Unload();
    f.reset();
    SetQorvWritable(HKEY_CURRENT_USER, "SOFTWARE\\QORV", true);
    qz::test::ResetQorvRegistry();
  }
  void Open() {
    f = std::make_unique<frmProps>();
    qz::dialogs::AddPropsHandlers(*f);
    ASSERT_TRUE(f->Show());
    SetForegroundWindow(f->hWnd());
    Pump();
  }
  // A registry holding a whole stored set (one first run, then Accept).
  void StoreFactorySet() {
    Open();
    Click(f->cmdAccept);
    ASSERT_FALSE(f->Loaded());
    ASSERT_EQ(Stored("General", "AnimationType"), "0");
  }
  // The working copy by the names of the factory table.
  std::string ControlValue(const std::string& name) {
    auto index = [&](const char* prefix) { return std::stoi(name.substr(std::string(prefix).size() + 1)); };
    auto starts = [&](const char* prefix) { return name.rfind(std::string(prefix) + "(", 0) == 0; };
    if (starts("txtStars")) return f->txtStars(index("txtStars")).Text();
    if (starts("txtColorProps")) return f->txtColorProps(index("txtColorProps")).Text();
    if (starts("txtFilterRGB")) return f->txtFilterRGB(index("txtFilterRGB")).Text();
    if (starts("txtDesktopBlend")) return f->txtDesktopBlend(index("txtDesktopBlend")).Text();
    if (name == "txtBlendMult") return f->txtBlendMult.Text();
    if (name == "cboEmitPattern") return std::to_string(f->cboEmitPattern.ListIndex());
    if (name == "cboColorScheme") return std::to_string(f->cboColorScheme.ListIndex());
    if (name == "cboOrbStarDist") return std::to_string(f->cboOrbStarDist.ListIndex());
    if (name == "cboCycleProp") return std::to_string(f->cboCycleProp.ListIndex());
    if (name == "cboFilterEffect") return std::to_string(f->cboFilterEffect.ListIndex());
    if (name == "chkCycleProps") return std::to_string(f->chkCycleProps.Value());
    if (name == "chkCycleThemes") return std::to_string(f->chkCycleThemes.Value());
    return "<no control " + name + ">";
  }
  // Every value the reset or Accept stores holds its factory value; the
  // ones neither stores (the hue-wheel bubble) are not there.
  void ExpectWholeFactorySetStored() {
    for (const auto& v : qz::test::FactoryValues()) {
      EXPECT_EQ(Stored(v.section, v.name, v.app), v.byReset || v.byAccept ? v.value : "<missing>")
          << v.section << "\\" << v.name;
    }
  }
  void ExpectFactoryDialog() {
    for (const auto& c : qz::test::FactoryDialog()) EXPECT_EQ(ControlValue(c.control), c.value) << c.control;
    const std::string screen =
        std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " * " + std::to_string(GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(f->cboResolution.Text(), screen);
  }

  std::unique_ptr<frmProps> f;
  // A first opening shows the welcome window modally: it is closed at once.
  qz::test::WelcomeCloser welcome;
};

// ---- first run -------------------------------------------------------------

TEST_F(PropsDialogTest, FirstRunShowsTheFactoryValuesAndAcceptStoresThem) {
  const auto startup = SnapshotQorvRegistry();
  BoxAnswerer boxes(IDOK);
  Open();
  EXPECT_EQ(Stored("General", "ResetSettings"), "1");
  EXPECT_EQ(Stored("General", "AnimationType"), "<missing>");
  ExpectFactoryDialog();
  EXPECT_EQ(f->cboExtras.ListIndex(), 0);
  EXPECT_EQ(f->cboTheme.ListIndex(), 0);
  EXPECT_EQ(f->cboFilterEffect.ListCount(), 16);
  EXPECT_EQ(f->cboFilterEffect.Text(), "Normal (Default)");
  EXPECT_NE(f->imgHueWheel.Picture(), nullptr);  // the hue cone is drawn
  // Stored at once: the first-run marker and what the factory reset stores.
  for (const auto& v : qz::test::FactoryValues()) {
    EXPECT_EQ(Stored(v.section, v.name, v.app), v.byReset ? v.value : "<missing>") << v.name;
  }
  EXPECT_NE(qz::test::DiffNames(startup, SnapshotQorvRegistry()).find("Zavad\\General\\ResetSettings"), std::string::npos);

  Click(f->cmdAccept);
  EXPECT_FALSE(f->Loaded());
  ExpectWholeFactorySetStored();
  EXPECT_EQ(Stored("General\\Main", "WindowState"), "0");
  EXPECT_EQ(Stored("General\\Main", "WindowSize").size(), 20u);
  EXPECT_TRUE(boxes.Seen().empty());
  // The next opening neither welcomes nor resets: it loads.
  const auto accepted = SnapshotQorvRegistry();
  Open();
  ExpectFactoryDialog();
  Click(f->cmdDismiss);
  EXPECT_EQ(qz::test::DiffNames(accepted, SnapshotQorvRegistry()), "");  // the same placement stored again
}

TEST_F(PropsDialogTest, AStartAfterACancelledFirstRunStoresTheWholeFactorySet) {
  Open();
  Click(f->cmdDismiss);
  EXPECT_EQ(Stored("General", "AnimationType"), "<missing>");
  Open();
  ExpectWholeFactorySetStored();
  ExpectFactoryDialog();
}

// ---- changing fields, Accept and Cancel -------------------------------------------

// The edits of the next tests: typed, stepped with the Up arrow, picked from
// lists, on a panel, with a spin bar, and typed above the range and left
// with the focus in the box when Enter accepts.
void EditFields(frmProps& f) {
  Type(f.txtStars(0), "420");               // OrbTotal
  Focus(f.txtStars(2));                     // OrbBiasCore 200
  for (int i = 0; i < 3; ++i) Key(f.txtStars(2), VK_UP);
  Pick(f.cboEmitPattern, 5);                // StarPattern
  SpinUp(f.spnStars(1));                    // OrbStars 6000 + 50
  Pick(f.cboExtras, 1);                     // the halo panel
  Type(f.txtStars(21), "77");               // HaloRadExp
  Pick(f.cboExtras, 0);
  Pick(f.cboOrbStarDist, 11);               // OrbDistType
  Type(f.txtStars(4), "999");               // OrbHueWedge, above 0..360
}

const char* const kEditedNames =
    "Zavad\\Zavad\\HaloRadExp Zavad\\Zavad\\OrbBiasCore Zavad\\Zavad\\OrbDistType Zavad\\Zavad\\OrbHueWedge "
    "Zavad\\Zavad\\OrbStars Zavad\\Zavad\\OrbTotal Zavad\\Zavad\\StarPattern";

TEST_F(PropsDialogTest, AcceptStoresExactlyTheChangedFields) {
  StoreFactorySet();
  // A single theme: while themes cycle the effect fields are greyed out.
  WriteQorvValue("Zavad", "Advanced", "Adv_ZaviCycle", "0");
  Open();
  const auto before = SnapshotQorvRegistry();
  EditFields(*f);
  EXPECT_EQ(f->txtStars(2).Text(), "230");
  EXPECT_EQ(f->txtStars(1).Text(), "6050");
  EXPECT_EQ(f->txtStars(4).Text(), "999");
  Key(f->txtStars(4), VK_RETURN);  // Enter: the default button, the box still focused
  EXPECT_FALSE(f->Loaded());
  // The placement is the one the dialog opened with.
  EXPECT_EQ(qz::test::DiffNames(before, SnapshotQorvRegistry()), kEditedNames);
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), "420");
  EXPECT_EQ(Stored("Zavad", "OrbBiasCore"), "230");
  EXPECT_EQ(Stored("Zavad", "StarPattern"), "5");
  EXPECT_EQ(Stored("Zavad", "OrbStars"), "6050");
  EXPECT_EQ(Stored("Zavad", "HaloRadExp"), "77");
  EXPECT_EQ(Stored("Zavad", "OrbDistType"), "11");
  EXPECT_EQ(Stored("Zavad", "OrbHueWedge"), "360");  // clamped when Accept took the focus
  EXPECT_EQ(qz::G_bCancel, 0);
}

TEST_F(PropsDialogTest, CancelLeavesTheRegistryAsItWasButForThePlacement) {
  StoreFactorySet();
  const auto before = SnapshotQorvRegistry();
  Open();
  EditFields(*f);
  Key(f->txtStars(4), VK_ESCAPE);
  EXPECT_FALSE(f->Loaded());
  EXPECT_EQ(qz::test::DiffNames(before, SnapshotQorvRegistry()), "");  // the placement is unchanged too
  // File > Exit likewise; moving the window first changes only the placement.
  Open();
  EditFields(*f);
  f->Move(f->Left() + 600, f->Top() + 300);
  Menu(*f, 0, 5);
  EXPECT_FALSE(f->Loaded());
  EXPECT_EQ(qz::test::DiffNames(before, SnapshotQorvRegistry()), "Zavad\\General\\Main\\WindowSize");
  EXPECT_EQ(qz::G_bCancel, 0);  // unloaded by code
}

TEST_F(PropsDialogTest, ReadOnlyRegistryAtAcceptWarnsAndStoresNothing) {
  StoreFactorySet();
  Open();
  EditFields(*f);
  SetQorvWritable(HKEY_CURRENT_USER, "SOFTWARE\\QORV", false);
  ASSERT_FALSE(WriteQorvValue("Zavad", "General", "Probe", "1")) << "the registry still takes writes";
  const auto before = SnapshotQorvRegistry();
  BoxAnswerer boxes(IDOK);
  Click(f->cmdAccept);
  EXPECT_FALSE(f->Loaded());  // closed anyway
  const auto seen = boxes.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "QORV Zavad");
  EXPECT_EQ(seen[0].text,
            "The Registry is read-only.\r\n\r\nThe Property settings cannot be saved.\r\n"
            "You must change your Windows User Privileges so that programs \r\n"
            "can write to the Registry.  See your System Administrator for assistance.");
  EXPECT_EQ(seen[0].buttons, (std::set<int>{IDOK}));
  EXPECT_EQ(seen[0].icon, LoadIcon(nullptr, IDI_EXCLAMATION));
  EXPECT_EQ(qz::test::DiffNames(before, SnapshotQorvRegistry()), "");
}

// ---- the factory reset --------------------------------------------------------------

TEST_F(PropsDialogTest, ResetPropertiesAsksFirstAndNoChangesNothing) {
  StoreFactorySet();
  WriteQorvValue("Zavad", "Zavad", "OrbTotal", "500");
  WriteQorvValue("Zavad", "Advanced", "Adv_FontName", "Courier");
  WriteQorvValue("Zavad", "DirectX", "DX_DesktopPercent", "40");
  WriteQorvValue("Zavad", "GenColor", "HWC_ConeBright", "60");
  Open();
  const auto before = SnapshotQorvRegistry();
  {
    BoxAnswerer no(IDNO);
    Menu(*f, 1, 0);
    const auto seen = no.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "QORV Zavad");
    EXPECT_EQ(seen[0].text,
              "Reset Factory Settings Confirmation\r\n\r\n"
              "Do you really want to reset the properties back to the factory settings?");
    EXPECT_EQ(seen[0].buttons, (std::set<int>{IDYES, IDNO}));
    EXPECT_EQ(seen[0].defaultButton, IDNO);
    EXPECT_EQ(seen[0].icon, LoadIcon(nullptr, IDI_QUESTION));
  }
  EXPECT_EQ(f->txtStars(0).Text(), "500");
  EXPECT_EQ(f->txtDesktopBlend(0).Text(), "40");
  EXPECT_EQ(qz::test::DiffNames(before, SnapshotQorvRegistry()), "");
  {
    BoxAnswerer yes(IDYES);
    Menu(*f, 1, 0);
    ASSERT_EQ(yes.Seen().size(), 1u);
  }
  ExpectFactoryDialog();
  // Stored at once: the advanced, display and cycling values; the effect and
  // hue values wait for Accept.
  EXPECT_EQ(Stored("Advanced", "Adv_FontName"), "Arial");
  EXPECT_EQ(Stored("Zavad", "OrbTotal"), "500");
  EXPECT_EQ(Stored("GenColor", "HWC_ConeBright"), "60");
  EXPECT_EQ(Stored("DirectX", "DX_DesktopPercent"), "40");
  Click(f->cmdAccept);
  ExpectWholeFactorySetStored();
}

// ---- the display group ------------------------------------------------------

TEST_F(PropsDialogTest, StoredDisplaySettingsAreShownAndStoredBack) {
  StoreFactorySet();
  WriteQorvValue("Zavad", "DirectX", "DX_FilterIndex", "8");
  WriteQorvValue("Zavad", "DirectX", "DX_FilterMaskR", "10");
  WriteQorvValue("Zavad", "DirectX", "DX_FilterMaskG", "20");
  WriteQorvValue("Zavad", "DirectX", "DX_FilterMaskB", "30");
  WriteQorvValue("Zavad", "DirectX", "DX_WinWidth", "800");
  WriteQorvValue("Zavad", "DirectX", "DX_WinHeight", "600");
  Open();
  // The stored mask, not the preset's 255, 255, 255.
  EXPECT_EQ(f->cboFilterEffect.Text(), "Film Negative");
  EXPECT_EQ(f->txtFilterRGB(0).Text(), "10");
  EXPECT_EQ(f->txtFilterRGB(1).Text(), "20");
  EXPECT_EQ(f->txtFilterRGB(2).Text(), "30");
  EXPECT_EQ(f->cboResolution.Text(), "800 * 600");
  ASSERT_GE(f->cboResolution.ListCount(), 2);
  EXPECT_EQ(f->cboResolution.List(0), "640 * 480");
  // Picking a preset shows its mask; another render size is stored as its width and height.
  Pick(f->cboFilterEffect, 14);
  EXPECT_EQ(f->txtFilterRGB(0).Text(), "31");
  EXPECT_EQ(f->txtFilterRGB(1).Text(), "15");
  EXPECT_EQ(f->txtFilterRGB(2).Text(), "7");
  Pick(f->cboResolution, 0);
  Click(f->cmdAccept);
  EXPECT_EQ(Stored("DirectX", "DX_WinWidth"), "640");
  EXPECT_EQ(Stored("DirectX", "DX_WinHeight"), "480");
  EXPECT_EQ(Stored("DirectX", "DX_FilterIndex"), "14");
  EXPECT_EQ(Stored("DirectX", "DX_FilterMaskB"), "7");
}

// ---- garbage in the registry -----------------------------------------------------------

// Every value the dialog reads holds garbage of one kind or another; the
// cases below say what the readers make of a few of them.
TEST_F(PropsDialogTest, GarbageInTheRegistryOpensWithoutAnError) {
  const std::string big(300, 'x');
  const std::string garbage[] = {"garbage", "99999999999999999999", "-7e99", big, "", "&Hzz"};
  int n = 0;
  auto fill = [&](const std::string& app, const std::string& section, const std::string& name) {
    switch (n++ % 8) {
      case 6: qz::test::WriteQorvRaw(app, section, name, REG_DWORD, std::string("\xff\xff\xff\xff", 4)); break;
      case 7: qz::test::WriteQorvRaw(app, section, name, REG_BINARY, std::string("\x01\x00\xfe", 3)); break;
      default: WriteQorvValue(app, section, name, garbage[(n - 1) % 8]); break;
    }
  };
  for (const auto& v : qz::test::FactoryValues()) fill(v.app, v.section, v.name);
  WriteQorvValue("Zavad", "General\\Main", "WindowState", "garbage");
  qz::test::WriteQorvRaw("Zavad", "General\\Main", "WindowSize", REG_BINARY, std::string("\x01\x00\xfe", 3));
  WriteQorvValue("Zavad", "General", "ResetSettings", "1");
  WriteQorvValue("Zavad", "General", "AnimationType", "0");
  struct Case {
    const char* section;
    const char* name;
    const char* stored;
    const char* control;
    const char* shown;
  } cases[] = {
      {"Zavad", "OrbTotal", "garbage", "txtStars(0)", "garbage"},  // a box shows the stored text
      {"Zavad", "OrbStars", "99999999999999999999", "txtStars(1)", "99999999999999999999"},
      // An empty cone box reads as 0, which its spin bar takes and writes back.
      {"GenColor", "HWC_ConeBright", "", "txtColorProps(0)", "0"},
      {"Zavad", "BlendMul", "xxx", "txtBlendMult", "xxx"},
      {"Zavad", "StarPattern", "garbage", "cboEmitPattern", "19"},  // a number reader: the default
      {"Zavad", "ColorScheme", "99999999999999999999", "cboColorScheme", "0"},  // numeric beyond a Long: 0
      {"Zavad", "OrbDistType", "-7e99", "cboOrbStarDist", "0"},
      {"Zavad", "DidorCycleProps", "&Hzz", "chkCycleProps", "0"},
      {"Advanced", "Adv_ZaviCycle", "", "chkCycleThemes", "1"},
      {"DirectX", "DX_FilterIndex", "garbage", "cboFilterEffect", "0"},
      {"DirectX", "DX_FilterMaskR", "12abc", "txtFilterRGB(0)", "0"},
      {"DirectX", "DX_DesktopPercent", "99999999999999999999", "txtDesktopBlend(0)", "0"},
  };
  for (const auto& c : cases) WriteQorvValue("Zavad", c.section, c.name, c.stored);
  WriteQorvValue("Zavad", "Zavad", "OrbRadiusMax", big);  // longer than a value can be read: the default
  WriteQorvValue("Zavad", "DirectX", "DX_WinWidth", "wide");

  BoxAnswerer boxes(IDOK);
  Open();
  EXPECT_TRUE(f->Visible());
  for (const auto& c : cases) EXPECT_EQ(ControlValue(c.control), c.shown) << c.name << " = " << c.stored;
  EXPECT_EQ(f->txtStars(7).Text(), "400");
  EXPECT_EQ(f->cboResolution.Text(), std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " * " +
                                         std::to_string(GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_EQ(f->cboCycleProp.ListIndex(), 0);
  // No placement that can be read: the window is centred.
  EXPECT_NEAR(f->Left() + f->Width() / 2, qz::ScreenWidthTwips / 2, 30);
  Click(f->cmdDismiss);
  EXPECT_TRUE(boxes.Seen().empty());

  // With the two markers garbage as well: the first run, with the factory values.
  WriteQorvValue("Zavad", "General", "ResetSettings", "yes");
  qz::test::WriteQorvRaw("Zavad", "General", "AnimationType", REG_DWORD, std::string("\0\0\0\0", 4));
  Open();
  EXPECT_EQ(Stored("General", "ResetSettings"), "1");
  EXPECT_EQ(f->txtStars(0).Text(), "750");
  EXPECT_EQ(f->cboEmitPattern.ListIndex(), 19);
  Click(f->cmdDismiss);
  EXPECT_TRUE(boxes.Seen().empty());
}

// ---- window placement ------------------------------------------------------------------

TEST_F(PropsDialogTest, PlacementIsStoredAndRestored) {
  StoreFactorySet();
  Open();
  // Moved and enlarged, then closed with the close box.
  f->Move(900, 600, f->Width() + 1500, f->Height() + 750);
  Pump();
  const float l = f->Left(), t = f->Top(), w = f->Width(), h = f->Height();
  qz::G_bCancel = 0;
  PostMessageA(f->hWnd(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(f->Loaded());
  EXPECT_EQ(qz::G_bCancel, -1);  // closing the window stops a running preview
  qz::G_bCancel = 0;
  char want[32];
  snprintf(want, sizeof want, "%05d%05d%05d%05d", static_cast<int>(l), static_cast<int>(t), static_cast<int>(w),
           static_cast<int>(h));
  EXPECT_EQ(Stored("General\\Main", "WindowSize"), want);
  EXPECT_EQ(Stored("General\\Main", "WindowState"), "0");
  Open();
  EXPECT_FLOAT_EQ(f->Left(), l);
  EXPECT_FLOAT_EQ(f->Top(), t);
  EXPECT_FLOAT_EQ(f->Width(), w);
  EXPECT_FLOAT_EQ(f->Height(), h);
  // Maximised: stored as state 2 and opened maximised again.
  ShowWindow(f->hWnd(), SW_MAXIMIZE);
  Pump();
  Click(f->cmdDismiss);
  EXPECT_EQ(Stored("General\\Main", "WindowState"), "2");
  Open();
  EXPECT_TRUE(IsZoomed(f->hWnd()));
  EXPECT_EQ(f->WindowState(), vbMaximized);
  Click(f->cmdDismiss);
  // A stored size below the minimum springs back to it.
  WriteQorvValue("Zavad", "General\\Main", "WindowState", "0");
  WriteQorvValue("Zavad", "General\\Main", "WindowSize", "00300003000100001000");
  Open();
  EXPECT_FLOAT_EQ(f->Left(), 300);
  EXPECT_FLOAT_EQ(f->ScaleWidth(), static_cast<float>(f->MinScaleWidth));
  EXPECT_FLOAT_EQ(f->ScaleHeight(), static_cast<float>(f->MinScaleHeight));
}

// ---- screenshots ---------------------------------------------------------------------

TEST_F(PropsDialogTest, ScreenshotOfEveryPanel) {
  StoreFactorySet();
  WriteQorvValue("Zavad", "General\\Main", "WindowState", "0");
  WriteQorvValue("Zavad", "General\\Main", "WindowSize", "00300003000000000000");
  Open();
  for (int panel = 0; panel < 5; ++panel) {
    Pick(f->cboExtras, panel);
      for (int other = 0; other < 5; ++other) {
      EXPECT_EQ(f->fraExtras(other).Enabled(), other == panel) << panel << " " << other;
    }
    // The chosen panel lies on top of the others.
    HWND above = GetWindow(f->fraExtras(panel).hWnd(), GW_HWNDPREV);
    for (; above; above = GetWindow(above, GW_HWNDPREV))
      for (int other = 0; other < 5; ++other) EXPECT_NE(above, f->fraExtras(other).hWnd()) << panel;
    EXPECT_NE(qz::test::SaveWindowShot(f->hWnd(), "props_dialog_panel" + std::to_string(panel) + ".bmp"), "");
  }
}

// ---- the settings road of the program itself ---------------------------------------

TEST_F(PropsDialogTest, TheProgramOpensTheDialogOnAFirstRun) {
  const std::string exe = qz::test::BinDir() + "QORV Zavad.scr";
  std::string cmd = "\"" + exe + "\" /c";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                             qz::test::BinDir().c_str(), &si, &pi));
  qz::test::WelcomeCloser programWelcome(pi.dwProcessId);
  HWND dialog = nullptr;
  for (int i = 0; i < 500 && !(dialog && IsWindowVisible(dialog)); ++i) {
    dialog = FindWindowA(nullptr, "QORV Zavad Properties");
    Sleep(20);
  }
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(IsWindowVisible(dialog));
  PostMessageA(dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  EXPECT_EQ(Stored("General", "ResetSettings"), "1");
  EXPECT_EQ(Stored("General", "AnimationType"), "<missing>");
  EXPECT_EQ(Stored("Advanced", "Adv_ThemeFlags"), "132671441");
  EXPECT_EQ(Stored("General\\Main", "WindowState"), "0");
}

}  // namespace
