/*
 * Keeps a registry in memory, in two ordered containers: a set of known keys, and a map from a key
 * plus the lower-cased value name to a type and raw bytes. Every path and name goes through Key or
 * Lower before any lookup, so letter case never tells two entries apart. Both SetStringValue and
 * Put register the key and each key above it. QueryValue answers only for a registered key. The
 * readOnly flag refuses every SetStringValue and any query that asks for write access.
 */
#include "settings/registry_memory.h"

#include <cctype>

namespace qz {

namespace {

std::string Lower(const std::string& text) {
  std::string s = text;
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

MemoryRegistry::KeyId MemoryRegistry::Key(RootKey root, const std::string& path) {
  // Trailing backslashes are dropped, so "Software\QORV\" and "software\qorv" name one key.
  std::string p = Lower(path);
  while (!p.empty() && p.back() == '\\') p.pop_back();
  return {static_cast<uint32_t>(root), p};
}

bool MemoryRegistry::SetStringValue(RootKey root, const std::string& path, const std::string& name,
                                    const std::string& data) {
  if (readOnly) return false;
  Put(root, path, name, kRegTypeSz, data);
  return true;
}

bool MemoryRegistry::QueryValue(RootKey root, const std::string& path, uint32_t access, const std::string& name,
                                std::size_t bufferSize, uint32_t& type, std::string& data) {
  // Bits 0x0002 and 0x0004 are the set-value and create-subkey rights; kAccessRead (0x20019) has
  // neither, so reads still succeed on a read-only registry.
  if (readOnly && (access & (0x0002 | 0x0004)) != 0) return false;
  const KeyId key = Key(root, path);
  if (keys_.count(key) == 0) return false;
  const auto it = values_.find({key, Lower(name)});
  if (it == values_.end()) return false;
  // Data larger than the caller's buffer is refused, not cut short.
  if (it->second.data.size() > bufferSize) return false;
  type = it->second.type;
  data = it->second.data;
  return true;
}

void MemoryRegistry::Put(RootKey root, const std::string& path, const std::string& name, uint32_t type,
                         const std::string& data) {
  KeyId key = Key(root, path);
  // The key and every key above it.
  std::string p = key.second;
  // For "software\qorv\zavad" this inserts that key, then "software\qorv", then "software".
  while (true) {
    keys_.insert({key.first, p});
    const auto slash = p.rfind('\\');
    if (slash == std::string::npos) break;
    p.erase(slash);
  }
  values_[{key, Lower(name)}] = Value{type, data};
}

bool MemoryRegistry::Find(RootKey root, const std::string& path, const std::string& name, Value& out) const {
  const auto it = values_.find({Key(root, path), Lower(name)});
  if (it == values_.end()) return false;
  out = it->second;
  return true;
}

bool MemoryRegistry::HasKey(RootKey root, const std::string& path) const { return keys_.count(Key(root, path)) != 0; }

void MemoryRegistry::Clear() {
  keys_.clear();
  values_.clear();
}

#ifndef _WIN32
// The native build has no system registry: the settings live in memory for
// the life of the process. (On Windows this comes from registry_win32.cpp.)
RegistryBackend& PlatformRegistryBackend() {
  static MemoryRegistry registry;
  return registry;
}
#endif

}  // namespace qz
