// The window-placement text: any stored WindowState and WindowSize,
// restored onto a form, and any form geometry saved and restored.
//
// Input: the WindowSize text; when it holds a NUL, the text before the
// first NUL is the stored WindowState and the rest the WindowSize.
// Checks: the four fields read are finite; a 20-digit text reads as its
// four five-digit numbers; a restore moves the form only for a stored
// normal state and a non-blank size, to those fields, and a stored state
// beyond the Integer range changes no state; a form saved
// (whatever its geometry, NaN and infinities included) restores to its
// position and size kept within 0..99999 twips.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/screen_metrics.h"
#include "forms/placement.h"
#include "fuzz_support.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "settings/window_placement_text.h"
#include "support/placement_form.h"

namespace {

const char* const kSection = "General\\Main";

using FakeForm = qz::test::PlacementForm;

bool Same(float a, double b) { return a == static_cast<float>(b) || (std::isnan(a) && std::isnan(b)); }

void CheckParse(const std::string& size) {
  const qz::WindowSizeFields f = qz::ParseWindowSize(size);
  for (double v : {f.left, f.top, f.width, f.height}) FUZZ_CHECK(std::isfinite(v));
  const auto first = size.find_first_not_of(' ');
  if (first != std::string::npos && size.size() - first >= 20 &&
      size.find_first_not_of("0123456789", first) >= first + 20) {
    const double parts[] = {f.left, f.top, f.width, f.height};
    for (int i = 0; i < 4; ++i) FUZZ_CHECK(parts[i] == std::stod(size.substr(first + 5 * i, 5)));
  }
}

void CheckRestore(const std::string& state, const std::string& size, int16_t borderStyle, int16_t designState) {
  qz::MemoryRegistry reg;
  qz::ScopedRegistryBackend use(reg);
  if (!state.empty()) qz::SaveZavadSetting(kSection, "WindowState", state);
  qz::SaveZavadSetting(kSection, "WindowSize", size);
  FakeForm form;
  form.BorderStyle = borderStyle;
  form.state = designState;
  const FakeForm design = form;
  qz::forms::RestoreFormPlacement(form, kSection);

  const int32_t stored = qz::GetZavadLong(kSection, "WindowState", -1);
  const std::string text = qz::GetZavadSetting(kSection, "WindowSize", "");
  const bool blank = text.find_first_not_of(' ') == std::string::npos;
  if (stored == -1) {
    FUZZ_CHECK(form.moves.size() == (designState == qz::kWindowNormal ? 1u : 0u));  // centred when normal
    return;
  }
  // A state that does not fit the form's Integer property is a failed
  // conversion: the form keeps its own.
  if (stored < INT16_MIN || stored > INT16_MAX) FUZZ_CHECK(form.state == design.state);
  if (stored != qz::kWindowNormal || blank) {
    FUZZ_CHECK(form.moves.size() == 0u);
    return;
  }
  FUZZ_CHECK(form.moves.size() == 1u);
  const qz::WindowSizeFields f = qz::ParseWindowSize(text);
  FUZZ_CHECK(Same(form.l, f.left) && Same(form.t, f.top));
  if (borderStyle == 2) {
    // A negative width or height keeps the form's own.
    FUZZ_CHECK(f.width < 0 ? form.w == design.w : Same(form.w, f.width));
    FUZZ_CHECK(f.height < 0 ? form.h == design.h : Same(form.h, f.height));
  } else {
    FUZZ_CHECK(form.w == design.w && form.h == design.h);
  }
}

// Geometry from the input's first 16 bytes (any float bits).
void CheckSaveThenRestore(const uint8_t* data, size_t size) {
  float g[4] = {};
  std::memcpy(g, data, size < sizeof g ? size : sizeof g);
  qz::MemoryRegistry reg;
  qz::ScopedRegistryBackend use(reg);
  FakeForm saved;
  saved.l = g[0], saved.t = g[1], saved.w = g[2], saved.h = g[3];
  qz::forms::SaveFormPlacement(saved, kSection);
  const std::string text = qz::GetZavadSetting(kSection, "WindowSize", "");
  FUZZ_CHECK(text.size() == 20 && text.find_first_not_of("0123456789") == std::string::npos);

  FakeForm restored;
  qz::forms::RestoreFormPlacement(restored, kSection);
  const float expected[] = {saved.l, saved.t, saved.w, saved.h};
  const float got[] = {restored.l, restored.t, restored.w, restored.h};
  for (int i = 0; i < 4; ++i) {
    const int32_t twips = qz::vb::CLngOr(expected[i], 0);
    FUZZ_CHECK(got[i] == static_cast<float>(twips < 0 ? 0 : twips > 99999 ? 99999 : twips));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qz::SetScreenMetrics(15, 15, 1024 * 15, 768 * 15);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = qz::fuzz::Text(data, size);
  const auto nul = input.find('\0');
  const std::string state = nul == std::string::npos ? "" : input.substr(0, nul);
  const std::string windowSize = nul == std::string::npos ? input : input.substr(nul + 1);

  CheckParse(windowSize);
  CheckParse(input);
  CheckRestore(state.empty() ? "0" : state, windowSize, 2, qz::kWindowNormal);
  CheckRestore(state, windowSize, 1, qz::kWindowMinimized);
  CheckSaveThenRestore(data, size);
  return 0;
}
