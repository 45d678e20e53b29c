#include "settings/registry.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "base/locale_number.h"
#include "base/vb.h"
#include "settings/registry_backend.h"

namespace qz {

namespace {

// A reader's buffer: 255 bytes, so at most 254 characters and the NUL.
constexpr std::size_t kReadBufferSize = 255;

RegistryBackend* g_installed = nullptr;

std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The text of REG_SZ data: the terminating NUL is dropped only when it is
// there (a value stored without one keeps its last character; size 0 is "").
std::string TextOfData(const std::string& data) {
  if (!data.empty() && data.back() == '\0') return data.substr(0, data.size() - 1);
  return data;
}

// A default's value as a Single: numbers directly, text by the locale's
// rules (0 when it is not a number or beyond the Single range).
float DefaultAsSingle(const SettingValue& value, const NumberFormat& format) {
  double d = 0.0;
  switch (value.kind()) {
    case SettingValue::Kind::Integer:
      d = static_cast<double>(value.integer());
      break;
    case SettingValue::Kind::Single:
    case SettingValue::Kind::Double:
      d = value.number();
      break;
    case SettingValue::Kind::Text:
      if (!ParseLocaleNumber(value.text(), format, d)) return 0.0f;
      break;
  }
  if (std::isnan(d)) return static_cast<float>(d);
  if (std::fabs(d) > FLT_MAX) return 0.0f;
  return static_cast<float>(d);
}

}  // namespace

RegistryBackend& ActiveRegistryBackend() { return g_installed ? *g_installed : PlatformRegistryBackend(); }

ScopedRegistryBackend::ScopedRegistryBackend(RegistryBackend& backend) : previous_(g_installed) {
  g_installed = &backend;
}

ScopedRegistryBackend::~ScopedRegistryBackend() { g_installed = previous_; }

std::string SettingText(const SettingValue& value) {
  switch (value.kind()) {
    case SettingValue::Kind::Text:
      return value.text();
    case SettingValue::Kind::Integer:
      return std::to_string(value.integer());
    case SettingValue::Kind::Single:
      return LocaleNumberText(static_cast<float>(value.number()), ActiveRegistryBackend().UserNumberFormat());
    case SettingValue::Kind::Double:
      return LocaleNumberText(value.number(), ActiveRegistryBackend().UserNumberFormat());
  }
  return "";
}

std::string SettingsKeyPath(const std::string& app, const std::string& section) {
  return "SOFTWARE\\QORV\\" + app + "\\" + section;
}

RootKey RootOfHive(int32_t hive) {
  switch (hive) {
    case kHiveLocalMachine:
      return RootKey::LocalMachine;
    case kHiveCurrentUser:
      return RootKey::CurrentUser;
    case kHiveClassesRoot:
      return RootKey::ClassesRoot;
    default:
      return RootKey::Users;
  }
}

bool SaveRegSetting(const std::string& section, const std::string& name, const SettingValue& value, int32_t hive,
                    const std::string& app) {
  std::string data = TrimBlanks(SettingText(value));
  data.push_back('\0');
  return ActiveRegistryBackend().SetStringValue(RootOfHive(hive), SettingsKeyPath(app, section), name, data);
}

std::string GetRegSetting(const std::string& section, const std::string& name, const SettingValue& defaultValue,
                          int32_t hive, const std::string& app) {
  uint32_t type = 0;
  std::string data;
  if (!ActiveRegistryBackend().QueryValue(RootOfHive(hive), SettingsKeyPath(app, section), kAccessSettings, name,
                                          kReadBufferSize, type, data)) {
    return SettingText(defaultValue);
  }
  return TextOfData(data);
}

std::string GetRegString(const std::string& section, const std::string& name, const SettingValue& defaultValue,
                         int32_t hive, const std::string& app) {
  return GetRegSetting(section, name, defaultValue, hive, app);
}

int32_t GetRegLong(const std::string& section, const std::string& name, int32_t defaultValue, int32_t hive,
                   const std::string& app) {
  const std::string text = GetRegSetting(section, name, SettingValue(defaultValue), hive, app);
  double d = 0.0;
  if (!ParseLocaleNumber(text, ActiveRegistryBackend().UserNumberFormat(), d)) return defaultValue;
  int32_t result = 0;
  if (!vb::CLng(d, result)) return 0;  // numeric but beyond the Long range
  return result;
}

float GetRegSingle(const std::string& section, const std::string& name, const SettingValue& defaultValue,
                   int32_t hive, const std::string& app) {
  const NumberFormat format = ActiveRegistryBackend().UserNumberFormat();
  std::string text = GetRegSetting(section, name, defaultValue, hive, app);
  double probe = 0.0;
  if (ParseLocaleNumber("0,5", format, probe) && text.find('.') != std::string::npos) {
    // Stored with "." as the decimal point: read it that way and give it
    // the locale's own form.
    text = LocaleNumberText(vb::Val(text), format);
  }
  double d = 0.0;
  if (!ParseLocaleNumber(text, format, d)) return DefaultAsSingle(defaultValue, format);
  if (std::fabs(d) > FLT_MAX) return 0.0f;  // numeric but beyond the Single range
  return static_cast<float>(d);
}

bool TestRegistryWritable() {
  const bool stored = SaveZavadSetting("General", "TestRegWrite", 1);
  // The reader opens the key with write access, so a key that cannot be
  // written reads as missing; the writer's own result must agree too.
  return stored && GetZavadLong("General", "TestRegWrite", 0) == 1;
}

const char* const kRegistryReadOnlyMessage =
    "The Registry is read-only.\r\n"
    "\r\n"
    "The Property settings cannot be saved.\r\n"
    "You must change your Windows User Privileges so that programs \r\n"
    "can write to the Registry.  See your System Administrator for assistance.";

bool WriteRegString(const std::string& keyPath, const std::string& name, const SettingValue& value) {
  std::string data = TrimBlanks(SettingText(value));
  data.push_back('\0');
  return ActiveRegistryBackend().SetStringValue(RootKey::CurrentUser, keyPath, name, data);
}

std::string ReadRegistryValue(RootKey root, const std::string& keyPath, const std::string& name) {
  uint32_t type = 0;
  std::string data;
  if (!ActiveRegistryBackend().QueryValue(root, keyPath, kAccessRead, name, kReadBufferSize, type, data)) return "";
  if (type == kRegTypeDword) {
    uint32_t number = 0;
    for (std::size_t i = 0; i < 4 && i < data.size(); ++i) {
      number |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03lu", static_cast<unsigned long>(number));
    return buf;
  }
  return TextOfData(data);
}

}  // namespace qz
