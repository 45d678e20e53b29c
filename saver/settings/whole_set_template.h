// The template apply: a template file's whole set of settings copied into
// the stored settings, and the overlay through which a theme cycle plays a
// template without storing it.
#pragma once

#include <string>

#include "settings/registry_backend.h"
#include "settings/registry_memory.h"
#include "settings/whole_set_transfer.h"

namespace qz {

// The template apply itself is CyclePropsTempToRegArrays
// (settings/whole_set_transfer.h).

// The stored settings as a template play sees them: the groups a played
// template carries ([GenColor], [Zavad] and [CycleProps] of this program
// under the current user) live in memory only: they are written there and
// read from there, and a value not written there reads as missing (its
// default). Every other key goes to the backend below.
class TemplatePlayOverlay : public RegistryBackend {
 public:
  explicit TemplatePlayOverlay(RegistryBackend& below) : below_(below) {}

  bool SetStringValue(RootKey root, const std::string& path, const std::string& name,
                      const std::string& data) override;
  bool QueryValue(RootKey root, const std::string& path, uint32_t access, const std::string& name,
                  std::size_t bufferSize, uint32_t& type, std::string& data) override;
  NumberFormat UserNumberFormat() override { return below_.UserNumberFormat(); }

  // Whether root\path is one of the keys held in memory.
  static bool Holds(RootKey root, const std::string& path);

 private:
  RegistryBackend& below_;
  MemoryRegistry held_;
};

// For the life of the object the settings store reads through an overlay
// that holds the template `path` (applied without includeAll): the effect
// settings loaded meanwhile are the template's, and the user's stored values
// are untouched. A file that cannot be read, or that holds no template,
// leaves the overlay empty, so its groups read as their defaults.
class ScopedTemplatePlay {
 public:
  explicit ScopedTemplatePlay(const std::string& path);
  ScopedTemplatePlay(const ScopedTemplatePlay&) = delete;
  ScopedTemplatePlay& operator=(const ScopedTemplatePlay&) = delete;

 private:
  TemplatePlayOverlay overlay_;
  ScopedRegistryBackend installed_;
};

}  // namespace qz
