// The real registry (advapi32) and the user's number format behind the
// settings store.
#include <windows.h>

#include <vector>

#include "settings/registry_backend.h"

namespace qz {

namespace {

// The RootKey numbers are the predefined handle values; passing through LONG sign-extends them,
// which is how the system defines those handles on 64-bit builds.
HKEY RootHandle(RootKey root) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root))); }

class Win32Registry : public RegistryBackend {
 public:
  bool SetStringValue(RootKey root, const std::string& path, const std::string& name,
                      const std::string& data) override {
    SECURITY_ATTRIBUTES security = {};
    security.nLength = sizeof security;
    security.lpSecurityDescriptor = nullptr;
    security.bInheritHandle = FALSE;
    HKEY key = nullptr;
    DWORD disposition = 0;
    // The class is given as a writable array because RegCreateKeyExA takes a non-const pointer for
    // it.
    char keyClass[] = "REG_SZ";
    if (RegCreateKeyExA(RootHandle(root), path.c_str(), 0, keyClass, REG_OPTION_NON_VOLATILE, kAccessSettings,
                        &security, &key, &disposition) != ERROR_SUCCESS) {
      return false;
    }
    const bool ok = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                                   static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
    // The key is closed before the set result is returned, so a failed set leaves no open handle.
    RegCloseKey(key);
    return ok;
  }

  bool QueryValue(RootKey root, const std::string& path, uint32_t access, const std::string& name,
                  std::size_t bufferSize, uint32_t& type, std::string& data) override {
    HKEY key = nullptr;
    if (RegOpenKeyExA(RootHandle(root), path.c_str(), 0, access, &key) != ERROR_SUCCESS) return false;
    std::vector<BYTE> buffer(bufferSize, ' ');
    DWORD size = static_cast<DWORD>(bufferSize);
    DWORD valueType = 0;
    const bool ok = RegQueryValueExA(key, name.c_str(), nullptr, &valueType, buffer.data(), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    if (!ok) return false;
    // The clamp keeps the copy within the buffer whatever size the call reports.
    if (size > bufferSize) size = static_cast<DWORD>(bufferSize);
    type = valueType;
    data.assign(reinterpret_cast<const char*>(buffer.data()), size);
    return true;
  }

  NumberFormat UserNumberFormat() override {
    NumberFormat format;
    char buf[16];
    // GetLocaleInfoA counts the terminating NUL, so a result above 1 means a nonempty separator.
    // Only its first byte is kept; on failure the NumberFormat default stays.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf) > 1) format.decimal = buf[0];
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buf, sizeof buf) > 1) format.group = buf[0];
    return format;
  }
};

}  // namespace

// Function-local static, built on the first call and shared by every later one.
RegistryBackend& PlatformRegistryBackend() {
  static Win32Registry registry;
  return registry;
}

}  // namespace qz
