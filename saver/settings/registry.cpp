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

// A text as a Single the way the typed reader takes a stored value: on a
// locale whose rules take "0,5" for a number, a text with "." is first read
// with "." as the decimal point (its leading number; stored fractions are
// written that way) and given the locale's own form; then the locale's
// rules decide. False when the text is a number under neither reading;
// true with 0 when it is beyond the Single range.
bool SingleOfText(std::string text, const NumberFormat& format, float& out) {
  double probe = 0.0;
  if (ParseLocaleNumber("0,5", format, probe) && text.find('.') != std::string::npos &&
      vb::HasLeadingNumber(text)) {
    text = LocaleNumberText(vb::Val(text), format);
  }
  double d = 0.0;
  if (!ParseLocaleNumber(text, format, d)) return false;
  out = std::fabs(d) > FLT_MAX ? 0.0f : static_cast<float>(d);
  return true;
}

// A default's value as a Single: numbers directly, text as a stored text is
// read (0 when it is not a number or beyond the Single range).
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
    case SettingValue::Kind::Text: {
      float f = 0.0f;
      return SingleOfText(value.text(), format, f) ? f : 0.0f;
    }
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
  float result = 0.0f;
  if (SingleOfText(GetRegSetting(section, name, defaultValue, hive, app), format, result)) return result;
  return DefaultAsSingle(defaultValue, format);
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
