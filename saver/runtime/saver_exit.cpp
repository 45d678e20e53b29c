#include "runtime/saver_exit.h"

#include <algorithm>
#include <cctype>

#include "base/product.h"
#include "base/vb.h"
#include "runtime/blend_present.h"
#include "runtime/colour_filters.h"
#include "runtime/globals.h"
#include "settings/helpers.h"
#include "settings/registry.h"

namespace qz {

const char* const kFamilyWords[kFamilyWordCount] = {"DIDOR", "DRAVON", "MELLIX", "VORLAN", "QUESSAS", "TIRROW"};

namespace {

constexpr const char* kDesktopKey = "Control Panel\\Desktop";
constexpr int32_t kFadeSpan = 90;  // the trail value the fade starts from

void Run(const std::function<void()>& step) {
  if (step) step();
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The family index of a product name ("_" read as blanks, any case); -1 when
// it is none of the family. This program's own name ("QORV Zavad") is the
// family's word 0: its effect is the family's DIDOR.
int32_t FamilyIndexOf(std::string name) {
  std::replace(name.begin(), name.end(), '_', ' ');
  name = Upper(name);
  if (name == Upper(kProductName)) return 0;
  for (int32_t i = 0; i < kFamilyWordCount; ++i)
    if (name == std::string("QORV ") + kFamilyWords[i]) return i;
  return -1;
}

}  // namespace

void SaverExitSequence::QueryUnload(int16_t& cancel, const SaverExitSteps& steps) {
  // The close this sequence already went through, or is deciding right now
  // (its password dialog pumps messages): no second sequence.
  if (completed_) return;
  if (running_) {
    cancel = vb::kTrue;
    return;
  }
  running_ = true;
  G_bCancel = vb::kTrue;
  const bool mayClose = !steps.verifyPassword || steps.verifyPassword();
  if (!mayClose) {
    // The password was not given: the saver plays on, and the next request
    // asks again.
    cancel = vb::kTrue;
    G_bCancel = vb::kFalse;
    running_ = false;
    return;
  }
  Run(steps.fadeOut);
  Run(steps.restoreCursor);
  Run(steps.unhookWindow);
  Run(steps.handOver);
  running_ = false;
  completed_ = true;
}

std::vector<FadeFrame> FadeOutSequence(int32_t frames, int32_t stepSize, int32_t desktopPercent,
                                       int32_t desktopFrames) {
  if (static_cast<int64_t>(frames) * stepSize > kFadeSpan)
    frames = vb::CLngOr(static_cast<double>(kFadeSpan) / stepSize, frames);
  std::vector<FadeFrame> out;
  if (frames <= 0) return out;
  out.reserve(static_cast<std::size_t>(frames));
  const bool desktop = !(desktopPercent == 0 && desktopFrames == 0);
  for (int32_t i = 1; i <= frames; ++i) {
    if (!desktop) {
      out.push_back({static_cast<int32_t>(kFadeSpan - static_cast<int64_t>(stepSize) * i), -1});
      continue;
    }
    const double left = static_cast<double>(frames - i) / frames;
    const double intensity = 255.0 - (100.0 - desktopPercent) * (255.0 / 100.0) * left;
    out.push_back({-1, vb::CLngOr(intensity, 255)});
  }
  return out;
}

void FadeOutDisplay(int32_t frames, int32_t stepSize) {
  for (const FadeFrame& f : FadeOutSequence(frames, stepSize, DesktopPercent, DesktopFrames))
    zDX8_BlendBlit_Surface(f.trail, f.deskIntensity);
}

bool IsSaverPasswordEnabled() {
  double v = 0;
  if (!vb::TryVal(ReadRegistryValue(RootKey::CurrentUser, kDesktopKey, "ScreenSaveUsePassword"), v)) return false;
  return v != 0;
}

std::string FamilyHandOverPath(const std::string& productName, const std::string& folder,
                               const std::function<bool(const std::string&)>& fileExists) {
  const int32_t own = FamilyIndexOf(productName);
  if (own < 0) return std::string();
  // The savers after this one, this one's own word last; none found: the next.
  int32_t chosen = own + kFamilyWordCount + 1;
  for (int32_t j = own + 1; j <= own + kFamilyWordCount; ++j) {
    const std::string file = folder + "\\QORV " + kFamilyWords[j % kFamilyWordCount] + ".SCR";
    if (fileExists && fileExists(file)) {
      chosen = j;
      break;
    }
  }
  std::string word = kFamilyWords[chosen % kFamilyWordCount];
  word.erase(std::remove(word.begin(), word.end(), ' '), word.end());
  // The short name the system gives "QORV <word>.SCR" in a folder where it
  // is the first of its six letters.
  return folder + "\\QORV" + word.substr(0, 2) + "~1.SCR";
}

bool HandOverToNextSaver(const std::string& folder) {
  if (GetRegLong("Advanced", "Adv_CycleProduct", 0, kHiveCurrentUser, kAppFamily) != 1) return false;
  const std::string path = FamilyHandOverPath(kProductName, folder, &FileExists);
  if (path.empty()) return false;
  return WriteRegString(kDesktopKey, "SCRNSAVE.EXE", path);
}

}  // namespace qz
