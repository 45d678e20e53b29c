// The whole-template loads on any file, over the in-memory registry: the
// apply into the stored settings (with and without the display, general
// and advanced values), the play of a template through the overlay, and
// the read of a template's cycle ranges into the working arrays.
// Checks: an apply stores exactly its set of values, each as text, and a
// second apply of the same file changes nothing more; an apply of a file
// that holds no template, or that cannot be read, or into a registry closed
// to writing, changes nothing; a play changes nothing stored and
// shows what the apply would have stored; the cycle ranges read from a
// template are finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/screen_metrics.h"
#include "fuzz_support.h"
#include "settings/catalogue.h"
#include "settings/cycle_ranges.h"
#include "settings/cycle_transfer.h"
#include "settings/registry.h"
#include "settings/registry_memory.h"
#include "settings/template_file.h"
#include "settings/whole_set_template.h"
#include "template_names.h"

namespace {

using qz::MemoryRegistry;

// What an apply stores: [GenColor], [Zavad] and [CycleProps]; with
// includeAll also two display sizes, the filter, AnimationType and the 24
// [Advanced] values.
constexpr std::size_t kEffectValues = 9 + 34 + 36;
constexpr std::size_t kAllValues = kEffectValues + 3 + 1 + 24;

const char* const kMine = "C:\\mine.lig";
const char* const kMissing = "\x01<missing>";

// Every stored value is REG_SZ text with its NUL.
void CheckStoredAsText(const MemoryRegistry& reg) {
  for (const auto& n : qz::fuzz::TemplateValueNames()) {
    for (const char* app : {qz::kAppName, qz::kAppFamily}) {
      MemoryRegistry::Value v;
      if (!reg.Find(qz::RootKey::CurrentUser, qz::SettingsKeyPath(app, n.section), n.name, v)) continue;
      FUZZ_CHECK(v.type == qz::kRegTypeSz);
      FUZZ_CHECK(!v.data.empty() && v.data.back() == '\0');
    }
  }
}

// The template state an apply must leave as it found it.
void CheckTemplateStateKept() {
  FUZZ_CHECK(qz::TemplatePath == kMine);
  FUZZ_CHECK(qz::TemplateCache.empty());
}

bool HeldByAPlay(const std::string& section) {
  return section == qz::kGenColorGroup.section || section == qz::kZavadGroup.section ||
         section == qz::kCyclePropsSection;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qz::SetScreenMetrics(15, 15, 1024 * 15, 768 * 15);
  qz::TemplatePath = kMine;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = qz::fuzz::ScratchFile("load.lig");
  static const std::string missing = qz::fuzz::ScratchFile("missing.lig");
  const std::string text = qz::fuzz::Text(data, size);
  qz::fuzz::WriteFileOrExit(path, text);
  const bool holds = qz::HoldsTemplateSection(text);

  // The effect groups into an empty registry.
  MemoryRegistry effects;
  {
    qz::ScopedRegistryBackend use(effects);
    qz::CyclePropsTempToRegArrays(path, false);
  }
  CheckTemplateStateKept();
  FUZZ_CHECK(effects.ValueCount() == (holds ? kEffectValues : 0));
  CheckStoredAsText(effects);

  // Everything, twice: the second apply stores the same again.
  MemoryRegistry all;
  qz::ScopedRegistryBackend use(all);
  qz::CyclePropsTempToRegArrays(path, true);
  CheckTemplateStateKept();
  FUZZ_CHECK(all.ValueCount() == (holds ? kAllValues : 0));
  CheckStoredAsText(all);
  const MemoryRegistry once = all;
  qz::CyclePropsTempToRegArrays(path, true);
  FUZZ_CHECK(all.SameContents(once));

  // A file that cannot be read changes nothing, with or without includeAll,
  // and a play of it shows the defaults.
  for (bool includeAll : {false, true}) qz::CyclePropsTempToRegArrays(missing, includeAll);
  CheckTemplateStateKept();
  FUZZ_CHECK(all.SameContents(once));
  // Nor does any apply on a registry closed to writing.
  MemoryRegistry closed = once;
  closed.readOnly = true;
  {
    qz::ScopedRegistryBackend useClosed(closed);
    qz::CyclePropsTempToRegArrays(path, true);
  }
  FUZZ_CHECK(closed.SameContents(once));

  // A play shows the template's effect groups as the apply stored them,
  // the rest as stored, and stores nothing.
  {
    qz::ScopedTemplatePlay play(path);
    for (const auto& n : qz::fuzz::TemplateValueNames()) {
      const std::string seen = qz::GetZavadString(n.section, n.name, kMissing);
      MemoryRegistry& source = HeldByAPlay(n.section) ? effects : all;
      qz::ScopedRegistryBackend look(source);
      FUZZ_CHECK(seen == qz::GetZavadString(n.section, n.name, kMissing));
    }
  }
  CheckTemplateStateKept();
  FUZZ_CHECK(all.SameContents(once));

  // The cycle ranges of the template into the working arrays: finite
  // numbers whatever the text.
  qz::ClearTemplateCache();
  qz::TemplatePath = path;
  qz::TransferCycleRanges(qz::CycleTransfer::TempToArrays);
  for (int s = 0; s < qz::kCycleSlotCount; ++s) {
    FUZZ_CHECK(std::isfinite(qz::PropCycleMin[s]));
    FUZZ_CHECK(std::isfinite(qz::PropCycleMax[s]));
  }
  qz::ClearTemplateCache();
  qz::TemplatePath = kMine;
  FUZZ_CHECK(all.SameContents(once));
  return 0;
}
