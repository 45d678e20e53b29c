// Under Wine, against the real registry: a theme cycle with template files
// plays every template's values (each play a few frames of the effect) and
// leaves every value a template carries byte for byte as it was stored; only
// the cycle start index is written, and two processes in turn start one
// entry apart.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "runtime/effect_settings.h"
#include "runtime/frame_loop.h"
#include "runtime/frame_pacing.h"
#include "runtime/globals.h"
#include "runtime/on_screen_message.h"
#include "runtime/theme_cycler.h"
#include "settings/catalogue.h"
#include "settings/cycle_transfer.h"
#include "settings/template_file.h"
#include "support/template_folder.h"
#include "support/wine_support.h"

namespace qz {
namespace {

// Every value under HKCU\SOFTWARE\QORV: "key\name" -> type and raw bytes.
using RegistryImage = std::map<std::string, std::string>;

void ReadKey(HKEY parent, const std::string& path, RegistryImage& image) {
  HKEY key;
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  for (DWORD i = 0;; ++i) {
    char name[512];
    DWORD nameSize = sizeof name;
    BYTE data[4096];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    image[path + "\\" + name] = std::to_string(type) + ":" + std::string(reinterpret_cast<char*>(data), dataSize);
  }
  for (DWORD i = 0;; ++i) {
    char sub[512];
    DWORD subSize = sizeof sub;
    if (RegEnumKeyExA(key, i, sub, &subSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    ReadKey(parent, path + "\\" + sub, image);
  }
  RegCloseKey(key);
}

RegistryImage Snapshot() {
  RegistryImage image;
  ReadKey(HKEY_CURRENT_USER, "SOFTWARE\\QORV", image);
  return image;
}

// The entries that differ between two images.
std::map<std::string, std::pair<std::string, std::string>> Changes(const RegistryImage& a, const RegistryImage& b) {
  std::map<std::string, std::pair<std::string, std::string>> out;
  for (const auto& [k, v] : a) {
    const auto it = b.find(k);
    if (it == b.end() || it->second != v) out[k] = {v, it == b.end() ? "<gone>" : it->second};
  }
  for (const auto& [k, v] : b) {
    if (a.count(k) == 0) out[k] = {"<new>", v};
  }
  return out;
}

// The pacing of the plays below: every play is stopped after a few frames.
int g_frames = 0;
const PacingPlatform kShortPlays = {
    [] { return static_cast<int32_t>(GetTickCount()); },
    [](int32_t) {},
    [](int32_t) { return true; },
    [] {
      if (++g_frames % 5 == 0) G_bCancel = -1;
    },
};

// A value text of a group row, distinct per source: the user's own settings
// (0) and two templates (1, 2).
std::string ValueFor(int source, int row) { return std::to_string(10 + source * 100 + row); }

class ThemeCyclerWine : public test::TemplateFolderTest {
 protected:
  void SetUp() override {
    TemplateFolderTest::SetUp();
    ASSERT_TRUE(test::ResetQorvRegistry());
    ResetThemeCycle();
    // The user's own effect settings: every value a template carries.
    ForEachCarried([](const char* section, const std::string& name, int row) {
      ASSERT_TRUE(test::WriteQorvValue("Zavad", section, name, ValueFor(0, row)));
    });
    Advanced("Adv_ThemeFlags", "5");
    Advanced("Adv_TempFileCount", "2");
    Advanced("Adv_TempDirectory", dir.string());  // no trailing backslash
    Advanced("Adv_TempFile0000", "first.lig");
    Advanced("Adv_TempFile0001", "second.lig");
    Advanced("Adv_DispTempName", "1");
    ASSERT_TRUE(test::WriteQorvValue("Zavad", "General", "UseCountSaver", "7"));
    WriteTemplate("first.lig", 1);
    WriteTemplate("second.lig", 2);
    RunMode = 1;
    PerfMult = 1;
    EffectFPC = 1;
    g_frames = 0;
    SetPacingPlatform(&kShortPlays);
  }
  void TearDown() override {
    SetPacingPlatform(nullptr);
    G_bCancel = 0;
    ResetThemeCycle();
    RunMode = 0;
    LockMessage.clear();
    TemplateFolderTest::TearDown();
  }

  // [GenColor], [Zavad] and [CycleProps]: what a played template carries.
  template <class Fn>
  static void ForEachCarried(Fn fn) {
    int row = 0;
    for (const SettingGroup* g : {&kGenColorGroup, &kZavadGroup}) {
      for (const SettingDef& d : *g) fn(g->section, std::string(d.name), row++);
    }
    for (int s = 0; s < 12; ++s) {
      for (const char* suffix : {"_Min", "_Max", "_Fra"}) fn(kCyclePropsSection, CycleValueName(s, suffix), row++);
    }
  }
  static void Advanced(const char* name, const std::string& value) {
    ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", name, value));
  }
  void WriteTemplate(const char* file, int source) {
    std::string text;
    std::string section;
    ForEachCarried([&](const char* s, const std::string& name, int row) {
      if (section != s) text += "\r\n[" + (section = s) + "]\r\n";
      text += name + "=" + ValueFor(source, row) + "\r\n";
    });
    test::WriteBytes(dir / file, text);
  }
};

TEST_F(ThemeCyclerWine, TemplatesPlayWithoutChangingTheStoredSettings) {
  const RegistryImage before = Snapshot();
  ASSERT_GT(before.size(), 79u);

  const int orbTotalRow = static_cast<int>(kGenColorGroup.count);  // OrbTotal: first of [Zavad]
  std::vector<std::string> names;
  std::vector<int32_t> orbs;
  for (int play = 0; play < 5; ++play) {
    G_bCancel = 0;
    SelectNextTheme();
    names.push_back(LockMessage);
    orbs.push_back(EffectUser.OrbTotal);
    RunDidorEffect(false);  // a few frames of it
  }
  EXPECT_EQ(g_frames, 25);
  EXPECT_EQ(names, (std::vector<std::string>{"Zavad", "Fast Forward", "first.lig", "second.lig", "Zavad"}));
  EXPECT_EQ(orbs[2], std::stoi(ValueFor(1, orbTotalRow)));
  EXPECT_EQ(orbs[3], std::stoi(ValueFor(2, orbTotalRow)));

  const auto changes = Changes(before, Snapshot());
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes.begin()->first, "SOFTWARE\\QORV\\Zavad\\Advanced\\Adv_CycleStyleIndex");
  EXPECT_EQ(changes.begin()->second.second, std::string("1:1") + '\0');
  EXPECT_EQ(TemplatePath, "");
}

TEST_F(ThemeCyclerWine, UnreadableTemplatePlaysDefaults) {
  Advanced("Adv_ThemeFlags", "0");
  Advanced("Adv_TempFile0000", "missing.lig");
  Advanced("Adv_CycleStyle", "0");
  const RegistryImage before = Snapshot();
  SelectNextTheme();
  EXPECT_EQ(LockMessage, "missing.lig");
  EXPECT_EQ(EffectUser.OrbTotal, 750);
  EXPECT_EQ(EffectUser.BlendMul, 96);
  EXPECT_TRUE(Changes(before, Snapshot()).empty());
}

// Style 1 across processes: each process that builds the cycle starts one
// entry further and stores the next start. The child plays one theme and
// writes its name to the file the parent names.
constexpr const char* kChildOutput = "QZ_CYCLE_CHILD_OUTPUT";

TEST(ThemeCycleProcesses, Child) {
  const char* out = std::getenv(kChildOutput);
  if (!out) GTEST_SKIP() << "only in the child run";
  SelectNextTheme();
  std::ofstream(out) << LockMessage;
}

std::string PlayInChildProcess(const std::string& output) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string cmd = std::string("\"") + self + "\" --gtest_filter=ThemeCycleProcesses.Child";
  SetEnvironmentVariableA(kChildOutput, output.c_str());
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessA(self, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableA(kChildOutput, nullptr);
  if (!started) return "<not started>";
  WaitForSingleObject(pi.hProcess, 60000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ThemeCycleProcesses, IncrementalStartBetweenRuns) {
  if (std::getenv(kChildOutput)) GTEST_SKIP();
  ASSERT_TRUE(test::ResetQorvRegistry());
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "Adv_ThemeFlags", "7"));  // themes 1, 2, 3
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "Adv_CycleStyleIndex", "5"));
  ASSERT_TRUE(test::WriteQorvValue("Zavad", "Advanced", "Adv_DispTempName", "1"));
  char temp[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
  const std::string output = std::string(temp) + "qz_cycle_child.txt";
  std::string stored;
  EXPECT_EQ(PlayInChildProcess(output), "Fast Forward");  // 5 Mod 3 = 2: theme 3
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "Advanced", "Adv_CycleStyleIndex", stored));
  EXPECT_EQ(stored, "3");
  EXPECT_EQ(PlayInChildProcess(output), "Zavad");  // 3 Mod 3 = 0: theme 1
  ASSERT_TRUE(test::ReadQorvValue("Zavad", "Advanced", "Adv_CycleStyleIndex", stored));
  EXPECT_EQ(stored, "1");
  DeleteFileA(output.c_str());
}

}  // namespace
}  // namespace qz
