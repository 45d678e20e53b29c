// The end of the full-screen run: the exit sequence runs once per close and
// again after a refused password; the fade-out's frames (computed, and as
// the present hands them to the effect library); the password switch; the
// family hand-over; the stop messages of the window hooks; the per-run
// display init.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keldra.h"
#include "runtime/blend_present.h"
#include "runtime/colour_filters.h"
#include "runtime/desktop_capture.h"
#include "runtime/display_init.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/on_screen_message.h"
#include "runtime/perf_stats.h"
#include "runtime/render_surface.h"
#include "runtime/saver_exit.h"
#include "runtime/stop_messages.h"
#include "runtime/tests/fake_targets.h"
#include "settings/registry.h"
#include "settings/registry_backend.h"
#include "settings/registry_memory.h"
#include "support/keldra_linked.h"

namespace qz {
namespace {

// ---- The exit sequence --------------------------------------------------------

struct ExitLog {
  std::vector<std::string> steps;
  std::vector<bool> answers;  // the password answers, in order (true when none left)
  SaverExitSequence* nested = nullptr;  // asked again from inside the password dialog
  int16_t nestedCancel = 0;

  SaverExitSteps Steps() {
    SaverExitSteps s;
    s.verifyPassword = [this] {
      steps.push_back("password");
      if (nested) {
        SaverExitSequence* again = nested;
        nested = nullptr;
        again->QueryUnload(nestedCancel, Steps());
      }
      if (answers.empty()) return true;
      const bool a = answers.front();
      answers.erase(answers.begin());
      return a;
    };
    s.fadeOut = [this] { steps.push_back("fade"); };
    s.restoreCursor = [this] { steps.push_back("cursor"); };
    s.unhookWindow = [this] { steps.push_back("unhook"); };
    s.handOver = [this] { steps.push_back("handover"); };
    return s;
  }
};

using Steps = std::vector<std::string>;
const Steps kWholeSequence = {"password", "fade", "cursor", "unhook", "handover"};

TEST(SaverExit, OneCloseRunsTheWholeSequenceInOrder) {
  G_bCancel = 0;
  SaverExitSequence exit;
  ExitLog log;
  int16_t cancel = 0;
  exit.QueryUnload(cancel, log.Steps());
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(G_bCancel, -1);
  EXPECT_EQ(log.steps, kWholeSequence);
  EXPECT_TRUE(exit.Completed());
  // Asked again for the same close (the session ending, say): nothing runs twice.
  exit.QueryUnload(cancel, log.Steps());
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(log.steps, kWholeSequence);
  G_bCancel = 0;
}

TEST(SaverExit, ARefusedPasswordKeepsTheSaverAndArmsTheSequenceAgain) {
  G_bCancel = 0;
  SaverExitSequence exit;
  ExitLog log;
  log.answers = {false, false, true};
  for (int refused = 1; refused <= 2; ++refused) {
    int16_t cancel = 0;
    exit.QueryUnload(cancel, log.Steps());
    EXPECT_EQ(cancel, -1);
    EXPECT_EQ(G_bCancel, 0);
    EXPECT_FALSE(exit.Completed());
    EXPECT_EQ(log.steps, Steps(refused, "password"));
  }
  int16_t cancel = 0;
  exit.QueryUnload(cancel, log.Steps());
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(G_bCancel, -1);
  EXPECT_EQ(log.steps, (Steps{"password", "password", "password", "fade", "cursor", "unhook", "handover"}));
  G_bCancel = 0;
}

TEST(SaverExit, ARequestWhileThePasswordIsAskedBelongsToTheSameClose) {
  G_bCancel = 0;
  SaverExitSequence exit;
  ExitLog log;
  log.nested = &exit;  // a mouse move reaches the saver while the dialog pumps
  int16_t cancel = 0;
  exit.QueryUnload(cancel, log.Steps());
  EXPECT_EQ(log.nestedCancel, -1);  // the inner request is refused ...
  EXPECT_EQ(cancel, 0);             // ... the outer one closes, once
  EXPECT_EQ(log.steps, kWholeSequence);
  G_bCancel = 0;
}

TEST(SaverExit, WithoutAPasswordCheckTheSaverCloses) {
  SaverExitSequence exit;
  int16_t cancel = 0;
  exit.QueryUnload(cancel, SaverExitSteps{});
  EXPECT_EQ(cancel, 0);
  EXPECT_TRUE(exit.Completed());
  G_bCancel = 0;
}

// ---- The fade-out ---------------------------------------------------------------

std::vector<FadeFrame> Trails(std::vector<int32_t> values) {
  std::vector<FadeFrame> out;
  for (int32_t v : values) out.push_back({v, -1});
  return out;
}
std::vector<FadeFrame> Intensities(std::vector<int32_t> values) {
  std::vector<FadeFrame> out;
  for (int32_t v : values) out.push_back({-1, v});
  return out;
}

TEST(SaverFade, Sequences) {
  struct Case {
    int32_t frames, step, percent, deskFrames;
    std::vector<FadeFrame> expected;
  };
  const Case cases[] = {
      // The exit sequence's (16, 5) without a desktop blend: trails 85 down to 10.
      {16, 5, 0, 0, Trails({85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10})},
      // (20, 5): 100 > 90, so 18 frames, down to 0.
      {20, 5, 0, 0, Trails({85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 0})},
      // A blend of 50: the desktop brightens from 135 to 255.
      {16, 5, 50, 0, Intensities({135, 143, 151, 159, 167, 175, 183, 191, 199, 207, 215, 223, 231, 239, 247, 255})},
      // No level but an opening fade of 5 frames: from 16 (15.9375) to 255.
      {16, 5, 0, 5, Intensities({16, 32, 48, 64, 80, 96, 112, 128, 143, 159, 175, 191, 207, 223, 239, 255})},
      // (7, 13): 91 > 90, so 90 / 13 = 6.92 gives 7 frames again.
      {7, 13, 0, 0, Trails({77, 64, 51, 38, 25, 12, 90 - 91})},
      // (9, 20): 180 > 90, 4.5 rounds half to even: 4 frames.
      {9, 20, 0, 0, Trails({70, 50, 30, 10})},
      {0, 5, 0, 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FadeOutSequence(c.frames, c.step, c.percent, c.deskFrames), c.expected)
        << c.frames << ", " << c.step << " blend " << c.percent << "/" << c.deskFrames;
}

// What the present hands the library: the blur gain of the plain glow and
// the desktop weight of the desktop blend.
std::vector<int32_t> g_blurGains, g_desktopWeights;
void KELDRA_CALL RecordBlur(int32_t* f, int32_t w, int32_t h, int32_t k, int32_t up, int32_t down) {
  g_blurGains.push_back(k);
  ::BlendPixelRGB32(f, w, h, k, up, down);
}
void KELDRA_CALL RecordDesk(int32_t* f, const uint8_t* d, int32_t* o, int32_t w, int32_t h, int32_t k,
                               int32_t weight, int32_t up, int32_t down, int32_t mode, int32_t mask) {
  g_desktopWeights.push_back(weight);
  ::BlendPixelDeskRGB32Mask(f, d, o, w, h, k, weight, up, down, mode, mask);
}
lib::AnyFunction RecordingKeldra(const char* file, const char* name) {
  if (std::string(name) == "BlendPixelRGB32") return reinterpret_cast<lib::AnyFunction>(&RecordBlur);
  if (std::string(name) == "BlendPixelDeskRGB32Mask") return reinterpret_cast<lib::AnyFunction>(&RecordDesk);
  return test::LinkedKeldra(file, name);
}

class FadePresent : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 16, kH = 12;
  void SetUp() override {
    lib::SetExportResolver(&RecordingKeldra);
    RunMode = 1;
    FrameWidth = FramePitch = kW, FrameHeight = kH;
    FrameBitmapInfo = MakeFrameBitmapInfo(kW, kH);
    GlowBuffer.assign(kW * kH + 1, 0x00404040);
    OutputBuffer.assign(kW * kH + 1, 0);
    FilterMode = FilterMask = 0;
    DesktopPercent = DesktopFrames = 0;
    LockMessage.clear();
    MessageOverlay = MessageOverlayState{};
    SecondaryMonitorCount = 0;
    SaverSurface = &screen;
    g_blurGains.clear();
    g_desktopWeights.clear();
  }
  void TearDown() override {
    lib::SetExportResolver(nullptr);
    SaverSurface = nullptr;
    RunMode = 0;
    DesktopPercent = DesktopFrames = 0;
    StoreDesktopPicture({});
  }
  test::RecordingSurface screen;
};

// What FadeOutDisplay hands the library frame by frame: the blur gain (the
// trail value + 720) without a desktop blend, the desktop weight (255 - the
// desktop intensity) with one; every fade frame is shown.
TEST_F(FadePresent, TheFadeFramesAsPresented) {
  struct Case {
    int32_t frames, step, percent, deskFrames;
    std::vector<int32_t> blurGains, desktopWeights;
  };
  const Case cases[] = {
      // (16, 5): trails 85 down to 10.
      {16, 5, 0, 0, {805, 800, 795, 790, 785, 780, 775, 770, 765, 760, 755, 750, 745, 740, 735, 730}, {}},
      // (20, 5): 18 frames, trails 85 down to 0.
      {20, 5, 0, 0,
       {805, 800, 795, 790, 785, 780, 775, 770, 765, 760, 755, 750, 745, 740, 735, 730, 725, 720}, {}},
      // A desktop blend of 50: intensities 135 up to 255.
      {16, 5, 50, 0, {}, {120, 112, 104, 96, 88, 80, 72, 64, 56, 48, 40, 32, 24, 16, 8, 0}},
      // No level but an opening fade: intensities 16 up to 255.
      {16, 5, 0, 5, {}, {239, 223, 207, 191, 175, 159, 143, 127, 112, 96, 80, 64, 48, 32, 16, 0}},
  };
  StoreDesktopPicture(std::vector<uint8_t>(3 * kW * kH, 200));
  for (const Case& c : cases) {
    DesktopPercent = c.percent;
    DesktopFrames = c.deskFrames;
    g_blurGains.clear();
    g_desktopWeights.clear();
    screen.stretches.clear();
    FadeOutDisplay(c.frames, c.step);
    const std::string name = std::to_string(c.frames) + ", " + std::to_string(c.step) + " blend " +
                             std::to_string(c.percent) + "/" + std::to_string(c.deskFrames);
    EXPECT_EQ(g_blurGains, c.blurGains) << name;
    EXPECT_EQ(g_desktopWeights, c.desktopWeights) << name;
    EXPECT_EQ(screen.stretches.size(), c.blurGains.size() + c.desktopWeights.size()) << name;
  }
}

// ---- Registry: the password switch, the hand-over, the display init --------------

class RegistryTest : public ::testing::Test {
 protected:
  MemoryRegistry reg;
  ScopedRegistryBackend installed{reg};
  void PutDesktop(const std::string& name, const std::string& text) {
    reg.Put(RootKey::CurrentUser, "Control Panel\\Desktop", name, kRegTypeSz, text + std::string(1, '\0'));
  }
  std::string Desktop(const std::string& name) {
    MemoryRegistry::Value v;
    if (!reg.Find(RootKey::CurrentUser, "Control Panel\\Desktop", name, v)) return "<missing>";
    return v.data.substr(0, v.data.find('\0'));
  }
};

TEST_F(RegistryTest, PasswordSwitchIsTheLeadingNumberOfTheStoredText) {
  EXPECT_FALSE(IsSaverPasswordEnabled());  // missing
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"", false},  {" 2", true},
                                                {"yes", false}, {"-1", true}, {"0x1", false}, {"&H1", true}};
  for (const auto& c : cases) {
    PutDesktop("ScreenSaveUsePassword", c.first);
    EXPECT_EQ(IsSaverPasswordEnabled(), c.second) << '"' << c.first << '"';
  }
}

TEST(FamilyHandOver, TheNextSaverOfTheFamilyFound) {
  struct Case {
    std::vector<std::string> present;  // family files in the folder
    std::string written;
  };
  const Case cases[] = {
      {{}, "C:\\Savers\\QORVDR~1.SCR"},  // none: the next word all the same
      {{"QORV MELLIX.SCR", "QORV VORLAN.SCR"}, "C:\\Savers\\QORVME~1.SCR"},
      {{"QORV DRAVON.SCR", "QORV MELLIX.SCR"}, "C:\\Savers\\QORVDR~1.SCR"},
      {{"QORV VORLAN.SCR"}, "C:\\Savers\\QORVVO~1.SCR"},
      {{"QORV QUESSAS.SCR"}, "C:\\Savers\\QORVQU~1.SCR"},
      {{"QORV TIRROW.SCR"}, "C:\\Savers\\QORVTI~1.SCR"},
      {{"QORV DIDOR.SCR"}, "C:\\Savers\\QORVDI~1.SCR"},  // only the program's own word
      {{"QORV ZAVAD.SCR"}, "C:\\Savers\\QORVDR~1.SCR"},  // the program itself is no candidate
  };
  for (const Case& c : cases) {
    std::vector<std::string> asked;
    const auto exists = [&](const std::string& path) {
      asked.push_back(path);
      for (const std::string& f : c.present)
        if (path == "C:\\Savers\\" + f) return true;
      return false;
    };
    EXPECT_EQ(FamilyHandOverPath("QORV Zavad", "C:\\Savers", exists), c.written)
        << (c.present.empty() ? "none" : c.present.front());
  }
}

TEST(FamilyHandOver, ProductNamesOfTheFamily) {
  const auto none = [](const std::string&) { return false; };
  EXPECT_EQ(FamilyHandOverPath("QORV_ZAVAD", "F", none), "F\\QORVDR~1.SCR");
  EXPECT_EQ(FamilyHandOverPath("QORV Mellix", "F", none), "F\\QORVVO~1.SCR");
  EXPECT_EQ(FamilyHandOverPath("qorv_tirrow", "F", none), "F\\QORVDI~1.SCR");  // wraps round the list
  EXPECT_EQ(FamilyHandOverPath("Another Saver", "F", none), "");
}

TEST_F(RegistryTest, HandOverOnlyWhenTheFamilySwitchIsOne) {
  const std::pair<const char*, bool> cases[] = {{nullptr, false}, {"0", false}, {"2", false},
                                                {"-1", false},    {"1", true},  {"1.2", true}};
  for (const auto& c : cases) {
    reg.Clear();
    if (c.first) SaveRegSetting("Advanced", "Adv_CycleProduct", c.first, kHiveCurrentUser, kAppFamily);
    // The program's own setting of the same name does not count.
    SaveZavadSetting("Advanced", "Adv_CycleProduct", "1");
    EXPECT_EQ(HandOverToNextSaver("C:\\Savers"), c.second) << (c.first ? c.first : "missing");
    EXPECT_EQ(Desktop("SCRNSAVE.EXE"), c.second ? "C:\\Savers\\QORVDR~1.SCR" : "<missing>");
  }
}

TEST_F(RegistryTest, DisplayInitCountsTheStartsOfEachRunMode) {
  FrameWidth = 640;
  FramePitch = 0;
  BitsPerPixel = 32;
  PerfBitsPerPixel = 0;
  PerfMathMs = PerfBlendMs = PerfBltMs = PerfElapsedMs = 7;
  PerfFrameCounter = PerfIntervalCount = PerfIntervalStart = PerfLastTick = 7;
  PerfSummary = "kept";
  SaveZavadSetting("General", "UseCountSaver", "41");
  struct Case {
    int32_t runMode;
    const char* saver;
    const char* preview;
  };
  const Case cases[] = {{1, "42", "<none>"}, {0, "42", "1"}, {2, "42", "1"}, {1, "43", "1"}, {0, "43", "2"}};
  for (const Case& c : cases) {
    RunMode = c.runMode;
    LoadPropsInitDX();
    EXPECT_EQ(GetZavadString("General", "UseCountSaver", "<none>"), c.saver) << c.runMode;
    EXPECT_EQ(GetZavadString("General", "UseCountPreview", "<none>"), c.preview) << c.runMode;
  }
  EXPECT_EQ(FramePitch, 640);
  EXPECT_EQ(PerfBitsPerPixel, 32);
  for (int32_t v : {PerfMathMs, PerfBlendMs, PerfBltMs, PerfElapsedMs, PerfFrameCounter, PerfIntervalCount,
                    PerfIntervalStart, PerfLastTick})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(PerfSummary, "kept");
  PerfSummary.clear();
  RunMode = 0;
}

// ---- The window hooks' stop messages -------------------------------------------------

TEST(StopMessages, Table) {
  struct Case {
    uint32_t msg;
    uintptr_t wParam;
    bool stops;
  };
  const Case cases[] = {
      {0x0002, 0, true},        // WM_DESTROY
      {0x0002, 123, true},
      {0x0112, 0xF170, true},   // SC_MONITORPOWER
      {0x0112, 0xF172, true},   // with the system's own low bits
      {0x0112, 0xF17F, true},
      {0x0112, 0xF140, false},  // SC_SCREENSAVE
      {0x0112, 0xF060, false},  // SC_CLOSE
      {0x0112, 0xF180, false},
      {0x0218, 4, true},        // PBT_APMSUSPEND
      {0x0218, 5, true},        // PBT_APMSTANDBY
      {0x0218, 7, false},       // PBT_APMRESUMESUSPEND
      {0x0218, 0xA, false},
      {0x0010, 0, false},       // WM_CLOSE
      {0x0100, 0xF170, false},  // WM_KEYDOWN
  };
  for (const Case& c : cases) EXPECT_EQ(IsStopMessage(c.msg, c.wParam), c.stops) << std::hex << c.msg << " " << c.wParam;
}

}  // namespace
}  // namespace qz
