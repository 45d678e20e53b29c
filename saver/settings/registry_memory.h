// An in-memory registry behind the settings store: the native build's
// registry, and the fake that tests install (ScopedRegistryBackend).
// Key paths and value names compare without regard to letter case, as in
// the system registry.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "settings/registry_backend.h"

namespace qz {

class MemoryRegistry : public RegistryBackend {
 public:
  struct Value {
    uint32_t type = kRegTypeSz;
    std::string data;  // raw bytes, a text's NUL included
    bool operator==(const Value& other) const { return type == other.type && data == other.data; }
  };

  bool SetStringValue(RootKey root, const std::string& path, const std::string& name,
                      const std::string& data) override;
  bool QueryValue(RootKey root, const std::string& path, uint32_t access, const std::string& name,
                  std::size_t bufferSize, uint32_t& type, std::string& data) override;
  NumberFormat UserNumberFormat() override { return format; }

  // Test access: raw values, as stored.
  void Put(RootKey root, const std::string& path, const std::string& name, uint32_t type, const std::string& data);
  bool Find(RootKey root, const std::string& path, const std::string& name, Value& out) const;
  bool HasKey(RootKey root, const std::string& path) const;
  void Clear();
  std::size_t ValueCount() const { return values_.size(); }
  // Same keys and same values (type and bytes): a copy taken before an
  // operation, compared after it, tells whether the operation changed
  // anything.
  bool SameContents(const MemoryRegistry& other) const { return keys_ == other.keys_ && values_ == other.values_; }

  NumberFormat format;
  // A registry closed to writing: keys cannot be created and cannot be
  // opened with write access.
  bool readOnly = false;

 private:
  using KeyId = std::pair<uint32_t, std::string>;  // root, lower-case path
  static KeyId Key(RootKey root, const std::string& path);
  std::set<KeyId> keys_;
  std::map<std::pair<KeyId, std::string>, Value> values_;
};

}  // namespace qz
