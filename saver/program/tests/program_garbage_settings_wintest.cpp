// The real "QORV Zavad.scr" under Wine with every value it reads under
// HKCU\SOFTWARE\QORV holding garbage, one kind of garbage at a time and
// then all kinds mixed: text that is no number, texts longer than a value can
// be read, numbers far beyond every range, negative numbers, and binary,
// DWORD and multi-string values where text is stored. "/S" plays and ends
// on a key (three times: the first run's theme, a cycle of template files
// whose folder and names are garbage, the stored effect settings), "/P"
// plays the theme cycle in a host window until the host goes, and "/C"
// opens and closes with Cancel, on the first run and on a later one. No run
// shows anything but the program's own forms, every run ends with exit code
// 0, and after every run each value is read back: only the values that a
// start, a run or the dialog's first run store have changed.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/factory_settings.h"
#include "support/saver_process.h"
#include "support/wine_support.h"

namespace qz::test {
namespace {

constexpr DWORD kStartMs = 15000;  // a window of the program appears
constexpr DWORD kEndMs = 10000;    // the process ends after the input that closes it

struct Value {
  std::string app, section, name;
  std::string Key() const { return app + "\\" + section + "\\" + name; }
};

// Every value the program reads: the settings of the catalogue and the
// cycle ranges (the factory template's values and Adv_CycleStyle), and the
// values kept beside them: the run markers and counters, the theme cycle's
// start and template list, the hue wheel's colours, the windows' placement
// and the template dialog's folder.
std::vector<Value> ProgramValues() {
  std::vector<Value> out;
  for (const FactoryValue& v : FactoryValues()) out.push_back({v.app, v.section, v.name});
  for (const char* name : {"ResetSettings", "UseCountSaver", "UseCountPreview", "TestRegWrite"})
    out.push_back({"Zavad", "General", name});
  for (const char* name : {"Adv_CycleStyleIndex", "Adv_TempDirectory", "Adv_TempFileCount", "Adv_TempFile0000",
                           "Adv_TempFile0001", "Adv_TempFile0002", "Adv_HueWheel0", "Adv_HueWheel1", "Adv_HueWheel2",
                           "Adv_HueWheel3", "Adv_HueWheel4"})
    out.push_back({"Zavad", "Advanced", name});
  for (const char* window : {"Main", "Advanced", "Video", "Template", "SystemDiag"}) {
    for (const char* name : {"WindowState", "WindowSize"})
      out.push_back({"Zavad", std::string("General\\") + window, name});
  }
  for (const char* name : {"Path_Drive", "Path_Dir"}) out.push_back({"Zavad", "Template", name});
  return out;
}

// One kind of garbage: a registry type and its data bytes.
struct Garbage {
  const char* kind;
  DWORD type;
  std::string data;
};

std::string Sz(const std::string& text) { return text + std::string(1, '\0'); }

const std::vector<Garbage>& GarbageKinds() {
  static const std::vector<Garbage> kinds = {
      {"text", REG_SZ, Sz("garbage")},
      {"text after a number", REG_SZ, Sz("12abc")},
      {"254 nines (read whole, beyond every range)", REG_SZ, Sz(std::string(254, '9'))},
      {"300 characters (longer than a value is read)", REG_SZ, Sz(std::string(300, 'x'))},
      {"huge", REG_SZ, Sz("99999999999999999999")},
      {"largest Long", REG_SZ, Sz("2147483647")},
      {"beyond a Single", REG_SZ, Sz("1e39")},
      {"negative", REG_SZ, Sz("-2147483648")},
      {"negative, huge", REG_SZ, Sz("-7e99")},
      {"minus one", REG_SZ, Sz("-1")},
      {"zero", REG_SZ, Sz("0")},
      {"not a number", REG_SZ, Sz("nan")},
      {"infinite", REG_SZ, Sz("-inf")},
      {"hexadecimal", REG_SZ, Sz("&HFFFFFFFF")},
      {"group separator", REG_SZ, Sz("1,5")},
      {"empty", REG_SZ, Sz("")},
      {"DWORD", REG_DWORD, std::string("\xff\xff\xff\x7f", 4)},
      {"binary", REG_BINARY, std::string("\x01\x00\xfe\x80\x00\x39", 6)},
      {"multi-string", REG_MULTI_SZ, std::string("12\0-5\0\0", 7)},
  };
  return kinds;
}

// A row of the table: one kind of garbage in every value, or (mixed) the
// kinds taken in turn, value after value.
struct Row {
  std::string label;
  std::vector<const Garbage*> kinds;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  Row mixed{"mixed", {}};
  for (const Garbage& g : GarbageKinds()) {
    rows.push_back({g.kind, {&g}});
    mixed.kinds.push_back(&g);
  }
  rows.push_back(mixed);
  return rows;
}

void FillWith(const Row& row) {
  std::size_t n = 0;
  for (const Value& v : ProgramValues()) {
    const Garbage& g = *row.kinds[n++ % row.kinds.size()];
    ASSERT_TRUE(WriteQorvRaw(v.app, v.section, v.name, g.type, g.data)) << v.Key();
  }
}

// Snapshot keys: "<application>\<section>\<name>".
using Keys = std::set<std::string>;

Keys Join(std::initializer_list<Keys> parts) {
  Keys out;
  for (const Keys& p : parts) out.insert(p.begin(), p.end());
  return out;
}

// What a start, a run or the dialog may store.
const Keys kRenderSize = {"Zavad\\DirectX\\DX_WinWidth", "Zavad\\DirectX\\DX_WinHeight"};
const Keys kSaverCounter = {"Zavad\\General\\UseCountSaver"};
const Keys kCycleStart = {"Zavad\\Advanced\\Adv_CycleStyleIndex"};
const Keys kDialogPlacement = {"Zavad\\General\\Main\\WindowState", "Zavad\\General\\Main\\WindowSize"};
const Keys kFirstRunMarker = {"Zavad\\General\\ResetSettings"};

Keys FactoryResetKeys() {
  Keys out;
  for (const FactoryValue& v : FactoryValues())
    if (v.byReset) out.insert(Value{v.app, v.section, v.name}.Key());
  return out;
}

// The names whose value changed between the snapshots although the run may
// not store them.
std::string UnexpectedChanges(const std::map<std::string, RawValue>& before,
                              const std::map<std::string, RawValue>& after, const Keys& allowed) {
  std::string out;
  std::set<std::string> names;
  for (const auto& [name, value] : before) names.insert(name);
  for (const auto& [name, value] : after) names.insert(name);
  for (const std::string& name : names) {
    const auto b = before.find(name), a = after.find(name);
    const bool same = b != before.end() && a != after.end() && b->second == a->second;
    if (!same && !allowed.count(name)) out += (out.empty() ? "" : " ") + name;
  }
  return out;
}


class GarbageSettings : public ProgramTest {
 protected:

  // "/S" until its window plays, then a key.
  void SaverRun(const std::string& label, const char* shot = nullptr) {
    SaverProcess p(BinDir(), "/S");
    ASSERT_TRUE(p.Started());
    HWND w = p.WaitForWindow(kSaverWindowCaption, kStartMs);
    EXPECT_NE(w, nullptr) << label;
    EXPECT_TRUE(p.RunsFor(700)) << label;
    EXPECT_EQ(ForeignWindows(p.Id()), "") << label;
    if (shot) SaveScreen(shot);
    PressKey('A');
    EXPECT_EQ(p.WaitForExit(kEndMs), 0) << label;
  }

  // "/P" into a host window until the host goes.
  void PreviewRun(const std::string& label) {
    HWND host = MakePreviewHost(300, 200);
    ASSERT_NE(host, nullptr);
    SaverProcess p(BinDir(), "/P " + std::to_string(reinterpret_cast<INT_PTR>(host)));
    HWND box = nullptr;
    for (DWORD start = GetTickCount(); !box && GetTickCount() - start < kStartMs && p.Running(); PumpFor(20))
      box = GetWindow(host, GW_CHILD);
    EXPECT_NE(box, nullptr) << label;
    EXPECT_TRUE(p.RunsFor(700)) << label;
    EXPECT_EQ(ForeignWindows(p.Id()), "") << label;
    DestroyWindow(host);
    EXPECT_EQ(p.WaitForExit(kEndMs), 0) << label;
  }

  // "/C" until the dialog shows, then Cancel.
  void DialogRun(const std::string& label, const char* shot = nullptr) {
    SaverProcess p(BinDir(), "/C");
    ASSERT_TRUE(p.Started());
    HWND dialog = WaitForSettingsDialog(p, kStartMs);
    ASSERT_NE(dialog, nullptr) << label;
    EXPECT_TRUE(p.RunsFor(500)) << label;
    EXPECT_EQ(ForeignWindows(p.Id()), "") << label;
    if (shot) SaveScreen(shot);
    HWND cancel = FindChild(dialog, "Button", "Cancel");
    ASSERT_NE(cancel, nullptr) << label;
    ClickButton(cancel);
    EXPECT_EQ(p.WaitForExit(kEndMs), 0) << label;
  }
};

// Runs one road and reads every value back: only `allowed` may differ.
template <class Run>
void ExpectStoresOnly(const Keys& allowed, const std::string& label, Run run) {
  const auto before = SnapshotQorvRegistry();
  run();
  EXPECT_EQ(UnexpectedChanges(before, SnapshotQorvRegistry(), allowed), "") << label;
}

TEST_F(GarbageSettings, EveryRoadPlaysAndEndsAndStoresOnlyWhatItMay) {
  const Keys saverKeys = Join({kRenderSize, kSaverCounter, kCycleStart});
  const Keys previewKeys = Join({kRenderSize, kCycleStart});
  const Keys firstDialogKeys = Join({kRenderSize, kFirstRunMarker, FactoryResetKeys(), kDialogPlacement});
  const Keys dialogKeys = Join({kRenderSize, kDialogPlacement});
  bool shots = true;
  for (const Row& row : Rows()) {
    const std::string& kind = row.label;
    ASSERT_TRUE(ResetQorvRegistry());
    FillWith(row);
    // The first run counts itself to 1 and plays theme 1.
    ExpectStoresOnly(saverKeys, kind + ": /S", [&] {
      SaverRun(kind + ": /S", shots ? "program_garbage_saver.bmp" : nullptr);
    });
    // The preview goes through the theme choice with the garbage.
    ExpectStoresOnly(previewKeys, kind + ": /P", [&] { PreviewRun(kind + ": /P"); });
    // A later full-screen run (past the first run's theme) through a cycle
    // of three template files, from the garbage folder and names, each name
    // shown as the message.
    ASSERT_TRUE(WriteQorvValue("Zavad", "General", "UseCountSaver", "5"));
    for (const auto& [name, text] : {std::pair{"Adv_ZaviCycle", "1"}, {"Adv_ThemeFlags", "0"},
                                     {"Adv_TempFileCount", "3"}, {"Adv_CycleStyle", "0"}, {"Adv_DispTempName", "1"}})
      ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", name, text));
    ExpectStoresOnly(saverKeys, kind + ": /S, templates", [&] { SaverRun(kind + ": /S, templates"); });
    // With theme cycling off: the stored effect settings, all garbage.
    ASSERT_TRUE(WriteQorvValue("Zavad", "Advanced", "Adv_ZaviCycle", "0"));
    ExpectStoresOnly(saverKeys, kind + ": /S, cycling off", [&] { SaverRun(kind + ": /S, cycling off"); });
    // The two markers are garbage as well: a first-run marker that cannot be
    // read makes this the dialog's first run, with the factory reset.
    ExpectStoresOnly(firstDialogKeys, kind + ": /C, markers garbage",
                     [&] { DialogRun(kind + ": /C, markers garbage"); });
    // A later opening: the settings saved once, everything else garbage.
    ASSERT_TRUE(ResetQorvRegistry());
    FillWith(row);
    ASSERT_TRUE(WriteQorvValue("Zavad", "General", "ResetSettings", "1"));
    ASSERT_TRUE(WriteQorvValue("Zavad", "General", "AnimationType", "0"));
    ExpectStoresOnly(dialogKeys, kind + ": /C", [&] {
      DialogRun(kind + ": /C", shots ? "program_garbage_dialog.bmp" : nullptr);
    });
    shots = false;
  }
}

}  // namespace
}  // namespace qz::test
