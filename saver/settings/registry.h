// The registry settings store: every setting is REG_SZ text under
//   <root>\SOFTWARE\QORV\<application>\<section>, value = setting name.
//
// Readers never fail: anything that cannot be read gives the caller's
// default. Writers return false when nothing was stored. Nothing here shows
// a message: a failed write test is the caller's to report.
//
// The accessors are plain logic over a small platform seam
// (settings/registry_backend.h): on Windows the real registry and the user's
// locale, in the native build and in tests an in-memory registry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// Hive selectors of the accessors: 0 HKEY_LOCAL_MACHINE, 1 HKEY_CURRENT_USER,
// 2 HKEY_CLASSES_ROOT, any other value HKEY_USERS. Every caller passes 1.
constexpr int32_t kHiveLocalMachine = 0;
constexpr int32_t kHiveCurrentUser = 1;
constexpr int32_t kHiveClassesRoot = 2;
constexpr int32_t kHiveUsers = 3;

// Application names: this program, and the one value shared by the whole
// family of savers (Adv_CycleProduct in section "Advanced").
inline constexpr const char* kAppName = "Zavad";
inline constexpr const char* kAppFamily = "QORV_ALL";

// Predefined root keys, with the numeric values of the system's handles
// (HKEY_CLASSES_ROOT ...), for ReadRegistryValue.
enum class RootKey : uint32_t {
  ClassesRoot = 0x80000000u,
  CurrentUser = 0x80000001u,
  LocalMachine = 0x80000002u,
  Users = 0x80000003u,
};

// A value handed to a writer or given as a default: anything with a text
// form. Text is kept unchanged, integers become decimal text, a Single
// (float) or Double becomes the number's standard text with the locale's
// decimal separator (callers hand numbers with a fraction over as text with
// "." already, NumberToDotText).
class SettingValue {
 public:
  enum class Kind { Text, Integer, Single, Double };

  SettingValue(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
  SettingValue(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  SettingValue(std::string_view text) : kind_(Kind::Text), text_(text) {}
  SettingValue(int v) : kind_(Kind::Integer), int_(v) {}
  SettingValue(long v) : kind_(Kind::Integer), int_(v) {}
  SettingValue(long long v) : kind_(Kind::Integer), int_(v) {}
  SettingValue(short v) : kind_(Kind::Integer), int_(v) {}
  SettingValue(unsigned v) : kind_(Kind::Integer), int_(v) {}
  SettingValue(unsigned long v) : kind_(Kind::Integer), int_(static_cast<long long>(v)) {}
  SettingValue(unsigned long long v) : kind_(Kind::Integer), int_(static_cast<long long>(v)) {}
  SettingValue(float v) : kind_(Kind::Single), num_(v) {}
  SettingValue(double v) : kind_(Kind::Double), num_(v) {}
  SettingValue(bool) = delete;  // no implicit True/False texts

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  long long integer() const { return int_; }
  double number() const { return num_; }

 private:
  Kind kind_;
  std::string text_;
  long long int_ = 0;
  double num_ = 0.0;
};

// The value's text form (numbers by the current locale's rules).
std::string SettingText(const SettingValue& value);

// Stores value (its text form without leading and trailing blanks) as REG_SZ
// under <hive>\SOFTWARE\QORV\<app>\<section>, creating the key when needed.
// True when the value was stored.
bool SaveRegSetting(const std::string& section, const std::string& name, const SettingValue& value,
                    int32_t hive, const std::string& app);

// The stored text as stored (no trimming, at most 254 characters), or the
// default's text form when the key or value is missing, longer or unreadable.
std::string GetRegSetting(const std::string& section, const std::string& name, const SettingValue& defaultValue,
                          int32_t hive, const std::string& app);

// Same as GetRegSetting.
std::string GetRegString(const std::string& section, const std::string& name, const SettingValue& defaultValue,
                         int32_t hive, const std::string& app);

// The stored text as a Long (locale number rules, halves to even); the
// default when missing or not numeric; 0 when numeric but beyond the Long
// range.
int32_t GetRegLong(const std::string& section, const std::string& name, int32_t defaultValue, int32_t hive,
                   const std::string& app);

// The stored text as a Single; "." is accepted as the decimal point on comma
// locales. The default (as a Single; a text default read as a stored text
// is, 0 when it is no number) when missing or not a number under either
// reading; 0 when beyond the Single range.
float GetRegSingle(const std::string& section, const std::string& name, const SettingValue& defaultValue,
                   int32_t hive, const std::string& app);

// Short forms for the program's own settings: the current user and the
// application "Zavad" (kHiveCurrentUser, kAppName).
inline bool SaveZavadSetting(const std::string& section, const std::string& name, const SettingValue& value) {
  return SaveRegSetting(section, name, value, kHiveCurrentUser, kAppName);
}
inline std::string GetZavadSetting(const std::string& section, const std::string& name,
                                   const SettingValue& defaultValue) {
  return GetRegSetting(section, name, defaultValue, kHiveCurrentUser, kAppName);
}
inline std::string GetZavadString(const std::string& section, const std::string& name,
                                  const SettingValue& defaultValue) {
  return GetRegString(section, name, defaultValue, kHiveCurrentUser, kAppName);
}
inline int32_t GetZavadLong(const std::string& section, const std::string& name, int32_t defaultValue) {
  return GetRegLong(section, name, defaultValue, kHiveCurrentUser, kAppName);
}
inline float GetZavadSingle(const std::string& section, const std::string& name, const SettingValue& defaultValue) {
  return GetRegSingle(section, name, defaultValue, kHiveCurrentUser, kAppName);
}

// Writes "General" TestRegWrite = 1 and reads it back; false when that
// fails. The caller then shows kRegistryReadOnlyMessage (exclamation icon,
// OK button, the product name as its title) and stores nothing.
bool TestRegistryWritable();
extern const char* const kRegistryReadOnlyMessage;

// Stores a REG_SZ value under HKEY_CURRENT_USER\<keyPath> (no QORV prefix),
// e.g. "Control Panel\Desktop". True when stored.
bool WriteRegString(const std::string& keyPath, const std::string& name, const SettingValue& value);

// Reads any key for reading: a REG_DWORD as decimal text of at least three
// digits, any other type as its data less the last byte; "" when it cannot
// be read.
std::string ReadRegistryValue(RootKey root, const std::string& keyPath, const std::string& name);

// The full key path of a section: "SOFTWARE\QORV\" + app + "\" + section.
std::string SettingsKeyPath(const std::string& app, const std::string& section);

// The root key of a hive selector.
RootKey RootOfHive(int32_t hive);

}  // namespace qz
