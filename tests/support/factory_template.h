// The factory template: what a template save writes when the settings hold
// their factory values. tests/fixtures/factory_template.lig holds it, typed
// by hand from the catalogue's tables (never regenerate it from the code it
// guards); its placeholders stand for what is not fixed by those tables:
//   @REVISION@       the application's revision (Version is "4.2." + it)
//   @COPYRIGHT@      our own rights line
//   @SCREEN_WIDTH@   the screen's size in pixels (DX_WinWidth and
//   @SCREEN_HEIGHT@  DX_WinHeight default to it)
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/product.h"
#include "base/screen_metrics.h"
#include "settings/catalogue.h"
#include "settings/template_file.h"
#include "settings/whole_set_transfer.h"
#include "support/fake_working_copy.h"
#include "support/template_folder.h"

namespace qz::test {

// The golden file's path, found from this header's own place in the tree.
inline std::string FactoryTemplatePath() {
  std::string path =
      (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "factory_template.lig").string();
#ifdef _WIN32
  // Built on Linux, run under Wine: the source tree is on drive Z:.
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
#endif
  return path;
}

// The golden file's bytes with its placeholders filled in: this build's
// revision and rights line, the screen size of ScreenWidthPx and
// ScreenHeightPx. "" when the file cannot be read.
inline std::string FactoryTemplateText() {
  std::string text = ReadBytes(FactoryTemplatePath());
  const std::pair<std::string, std::string> fills[] = {
      {"@REVISION@", std::to_string(kVersionRevision)},
      {"@COPYRIGHT@", kAdminCopyright},
      {"@SCREEN_WIDTH@", std::to_string(ScreenWidthPx)},
      {"@SCREEN_HEIGHT@", std::to_string(ScreenHeightPx)},
  };
  for (const auto& [mark, value] : fills) {
    const auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
  }
  return text;
}

// "" when actual equals expected byte for byte, else the lines (split at
// CR LF) that differ, by number, up to five of them: short enough to read in
// a test failure.
inline std::string LineDifferences(const std::string& actual, const std::string& expected) {
  if (actual == expected) return "";
  auto split = [](const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t eol; (eol = text.find("\r\n", from)) != std::string::npos; from = eol + 2) {
      lines.push_back(text.substr(from, eol - from));
    }
    lines.push_back(text.substr(from));  // after the last line end ("" when the text ends with one)
    return lines;
  };
  const std::vector<std::string> a = split(actual), e = split(expected);
  std::string out;
  int shown = 0;
  for (std::size_t i = 0; i < std::max(a.size(), e.size()) && shown < 5; ++i) {
    const std::string got = i < a.size() ? "\"" + a[i] + "\"" : "<none>";
    const std::string want = i < e.size() ? "\"" + e[i] + "\"" : "<none>";
    if (got == want) continue;
    out += "line " + std::to_string(i + 1) + ": " + got + ", expected " + want + "\n";
    ++shown;
  }
  return out.empty() ? "the same lines, other bytes" : out;
}

// A template save into path by the settings store's own operations, of a
// dialog that holds the factory values: put there by the factory reset
// (which stores its groups at once), or, with reset false, loaded from a
// registry where nothing is stored (the readers' defaults stand in). True
// when the file was written.
inline bool SaveFactoryDialog(const std::string& path, bool reset) {
  FakeDialog dialog;
  if (reset) CyclePropsResetToFactory(dialog);
  else CyclePropsRegToArrays(dialog);
  TemplatePath = path;
  return CyclePropsArraysToTemp(dialog);
}

}  // namespace qz::test
