// A stand-in for the settings dialog's working copy, for the native tests
// of the whole-set transfers: boxes hold any text, lists refuse a position
// past their items (or below -1), check boxes anything but 0, 1 and 2, as the
// real controls do. Every set is logged.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/screen_metrics.h"
#include "settings/working_copy.h"

namespace qz::test {

// Gives each control the name the factory table and the log use; None, and any value outside the
// cases, gives "?".
inline const char* ControlName(WorkingCopy c) {
  switch (c) {
    case WorkingCopy::TxtStars: return "txtStars";
    case WorkingCopy::TxtColorProps: return "txtColorProps";
    case WorkingCopy::CboEmitPattern: return "cboEmitPattern";
    case WorkingCopy::CboColorScheme: return "cboColorScheme";
    case WorkingCopy::CboOrbStarDist: return "cboOrbStarDist";
    case WorkingCopy::ChkCycleProps: return "chkCycleProps";
    case WorkingCopy::TxtBlendMult: return "txtBlendMult";
    case WorkingCopy::ChkCycleThemes: return "chkCycleThemes";
    case WorkingCopy::CboResolution: return "cboResolution";
    case WorkingCopy::CboFilterEffect: return "cboFilterEffect";
    case WorkingCopy::TxtFilterRGB: return "txtFilterRGB";
    case WorkingCopy::TxtDesktopBlend: return "txtDesktopBlend";
    case WorkingCopy::CboCycleProp: return "cboCycleProp";
    case WorkingCopy::None: break;
  }
  return "?";
}

// Builds the key of a box's text: an index of 0 or more is added in parentheses (TxtStars, 3 gives
// "txtStars(3)"), while a negative index, or any index on TxtBlendMult, gives the bare name.
inline std::string Key(WorkingCopy c, int index) {
  std::string k = ControlName(c);
  if (index >= 0 && c != WorkingCopy::TxtBlendMult) k += "(" + std::to_string(index) + ")";
  return k;
}

class FakeDialog : public SettingsWorkingCopy {
 public:
  // Lists start at -1 (nothing picked) and check boxes at 0; Number reads with at(), so a control
  // neither seeded here nor set by SetNumber throws std::out_of_range.
  FakeDialog() {
    for (auto c : {WorkingCopy::CboEmitPattern, WorkingCopy::CboColorScheme, WorkingCopy::CboOrbStarDist,
                   WorkingCopy::CboFilterEffect, WorkingCopy::CboCycleProp})
      numbers[c] = -1;
    numbers[WorkingCopy::ChkCycleProps] = 0;
    numbers[WorkingCopy::ChkCycleThemes] = 0;
  }

  // A box never set reads as "".
  std::string Text(WorkingCopy c, int index) const override {
    auto it = texts.find(Key(c, index));
    return it == texts.end() ? "" : it->second;
  }
  // Logged as "key=text", in the order of the sets, so tests can check which sets happened and in
  // what order.
  void SetText(WorkingCopy c, int index, const std::string& text) override {
    texts[Key(c, index)] = text;
    log.push_back(Key(c, index) + "=" + text);
  }
  int32_t Number(WorkingCopy c) const override { return numbers.at(c); }
  // Keeps v only within lo..Count(c)-1; otherwise the old value stays and the refusal is logged
  // (CboColorScheme with 3 logs "cboColorScheme refused 3").
  void SetNumber(WorkingCopy c, int32_t v) override {
    const int32_t lo = IsCheck(c) ? 0 : -1;
    if (v < lo || v >= Count(c)) {
      log.push_back(std::string(ControlName(c)) + " refused " + std::to_string(v));
      return;
    }
    numbers[c] = v;
    log.push_back(std::string(ControlName(c)) + "=" + std::to_string(v));
  }
  // "" while nothing is selected.
  std::string ResolutionText() const override { return resolution < 0 ? "" : resolutions[resolution]; }
  // The request is logged first, even when no entry matches. An exact "w * h" entry is selected;
  // failing that, the screen's own entry is selected, but only if nothing was selected before;
  // otherwise the selection stays. For example, 1280x1024 on a fresh dialog selects the first
  // entry equal to the screen size.
  void SelectResolution(int32_t w, int32_t h) override {
    log.push_back("resolution " + std::to_string(w) + "x" + std::to_string(h));
    const std::string want = std::to_string(w) + " * " + std::to_string(h);
    const std::string screen = std::to_string(ScreenWidthPx) + " * " + std::to_string(ScreenHeightPx);
    auto find = [&](const std::string& s) {
      for (size_t i = 0; i < resolutions.size(); ++i)
        if (resolutions[i] == s) return static_cast<int32_t>(i);
      return -1;
    };
    if (find(want) >= 0) resolution = find(want);
    else if (resolution < 0) resolution = find(screen);
  }
  void RedrawHueWheelMarkers() override { log.push_back("markers"); }

  // Every control's content, by the names the factory table uses.
  std::map<std::string, std::string> State() const {
    // Numbers overwrite texts of the same name, and cboResolution is the selected entry's text.
    std::map<std::string, std::string> s = texts;
    for (auto& [c, v] : numbers) s[ControlName(c)] = std::to_string(v);
    s["cboResolution"] = ResolutionText();
    return s;
  }
  bool Logged(const std::string& entry) const {
    for (const auto& l : log)
      if (l == entry) return true;
    return false;
  }
  // Index of the first matching entry, or log.size() when there is none, so two indices can be
  // compared for order.
  size_t LogIndex(const std::string& entry) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == entry) return i;
    return log.size();
  }

  std::map<std::string, std::string> texts;
  std::map<WorkingCopy, int32_t> numbers;
  // Three offered sizes and the screen's own.
  std::vector<std::string> resolutions = {"640 * 480", "800 * 600", "1024 * 768",
                                          std::to_string(ScreenWidthPx) + " * " + std::to_string(ScreenHeightPx)};
  // An index into resolutions; -1 means none is selected.
  int32_t resolution = -1;
  std::vector<std::string> log;

 private:
  static bool IsCheck(WorkingCopy c) { return c == WorkingCopy::ChkCycleProps || c == WorkingCopy::ChkCycleThemes; }
  // Item counts of the lists; any other control, check boxes included, gets 3.
  static int32_t Count(WorkingCopy c) {
    switch (c) {
      case WorkingCopy::CboEmitPattern: return 23;
      case WorkingCopy::CboColorScheme: return 3;
      case WorkingCopy::CboOrbStarDist: return 14;
      case WorkingCopy::CboFilterEffect: return 16;
      case WorkingCopy::CboCycleProp: return 12;
      default: return 3;  // check boxes: 0, 1, 2
    }
  }
};

}  // namespace qz::test
