// The platform seam under the registry accessors: the registry itself and
// the user's number format.
//
// On Windows the default backend is the real registry (advapi32) and the
// user's locale; in the native build it is an in-memory registry. Tests swap
// in their own backend with ScopedRegistryBackend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/locale_number.h"
#include "settings/registry.h"

namespace qz {

// Registry value types and access masks as the system numbers them.
constexpr uint32_t kRegTypeSz = 1;     // REG_SZ
constexpr uint32_t kRegTypeDword = 4;  // REG_DWORD
constexpr uint32_t kAccessSettings = 0x3F;   // query, set, create subkey, enumerate, notify, create link
constexpr uint32_t kAccessRead = 0x20019;    // KEY_READ

class RegistryBackend {
 public:
  virtual ~RegistryBackend() = default;

  // Creates or opens root\path (creating missing keys above it) with access
  // 0x3F and sets value name to REG_SZ data (the bytes given, which include
  // the terminating NUL). Closes the key on every path. False when the key
  // cannot be created or the value cannot be set.
  virtual bool SetStringValue(RootKey root, const std::string& path, const std::string& name,
                              const std::string& data) = 0;

  // Opens root\path with the given access, queries value name into a buffer
  // of bufferSize bytes and closes the key. On success type and data (the
  // bytes returned, data.size() = the returned size) are set. False when the
  // key cannot be opened with that access, the value is missing, or its data
  // does not fit the buffer.
  virtual bool QueryValue(RootKey root, const std::string& path, uint32_t access, const std::string& name,
                          std::size_t bufferSize, uint32_t& type, std::string& data) = 0;

  // The user's number format.
  virtual NumberFormat UserNumberFormat() = 0;
};

// The backend in use: the one installed by a ScopedRegistryBackend, else the
// platform's.
RegistryBackend& ActiveRegistryBackend();

// The platform's backend (real registry on Windows, in-memory natively).
RegistryBackend& PlatformRegistryBackend();

// Installs a backend for the lifetime of the object (tests).
class ScopedRegistryBackend {
 public:
  explicit ScopedRegistryBackend(RegistryBackend& backend);
  ~ScopedRegistryBackend();
  ScopedRegistryBackend(const ScopedRegistryBackend&) = delete;
  ScopedRegistryBackend& operator=(const ScopedRegistryBackend&) = delete;

 private:
  RegistryBackend* previous_;
};

}  // namespace qz
