/*
 * Routes settings reads and writes while a template plays. TemplatePlayOverlay sends the
 * [GenColor], [Zavad] and [CycleProps] keys of this program under the current user to an in-memory
 * registry and every other key to the backend it wraps. ScopedTemplatePlay wraps the active
 * backend, installs the overlay, then applies the template without includeAll, so those groups are
 * filled in memory only.
 */
#include "settings/whole_set_template.h"

#include <cctype>
#include <string>

#include "base/screen_metrics.h"
#include "settings/catalogue.h"
#include "settings/cycle_transfer.h"
#include "settings/registry.h"
#include "settings/template_file.h"
#include "settings/whole_set_transfer.h"

namespace qz {

namespace {

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts to unsigned char keep tolower defined for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string WithoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace

bool TemplatePlayOverlay::Holds(RootKey root, const std::string& path) {
  if (root != RootKey::CurrentUser) return false;
  const std::string key = WithoutTrailingSlashes(path);
  for (const char* section : {kGenColorGroup.section, kZavadGroup.section, kCyclePropsSection}) {
    // Only an equal path counts, so a subkey such as "...\\Zavad\\Sub" falls through to the
    // backend below.
    if (SameText(key, SettingsKeyPath(kAppName, section))) return true;
  }
  return false;
}

bool TemplatePlayOverlay::SetStringValue(RootKey root, const std::string& path, const std::string& name,
                                         const std::string& data) {
  if (Holds(root, path)) return held_.SetStringValue(root, path, name, data);
  return below_.SetStringValue(root, path, name, data);
}

bool TemplatePlayOverlay::QueryValue(RootKey root, const std::string& path, uint32_t access, const std::string& name,
                                     std::size_t bufferSize, uint32_t& type, std::string& data) {
  if (Holds(root, path)) return held_.QueryValue(root, path, access, name, bufferSize, type, data);
  return below_.QueryValue(root, path, access, name, bufferSize, type, data);
}

ScopedTemplatePlay::ScopedTemplatePlay(const std::string& path)
    : overlay_(ActiveRegistryBackend()), installed_(overlay_) {
  // The apply runs after installed_ is built, so its writes to the held groups land in the
  // overlay's memory.
  CyclePropsTempToRegArrays(path, false);
}

}  // namespace qz
