// Every registry reader on any stored value: any type, any bytes, any
// length, in any number format of the user, readable or not.
//
// Input: six bytes of set-up, then the value's data.
//   0  the value's type (any number: REG_SZ 1, REG_BINARY 3, REG_DWORD 4 ...)
//   1  the number format: 0 "." and ",", 1 "," and ".", 2 "," and " ",
//      3 bytes 2 and 3 as decimal and group separators (any characters)
//   4  which defaults the readers are given (a row of kDefaults)
//   5  bit 0: registry closed to writing; bits 1-2: hive selector 0, 1, 2
//      or 5; bit 3: the value is stored under another name; bit 4: under
//      the family's application
// Checks: the text readers return the stored text (less its NUL) or, when
// it cannot be read, the default; the Long reader the stored number
// rounded, 0 beyond the Long range, or the default; the Single reader a
// finite number (the stored one, 0 beyond the Single range, or the
// default); the raw reader "" or the value's text or DWORD digits.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "base/locale_number.h"
#include "base/vb.h"
#include "fuzz_support.h"
#include "settings/registry.h"
#include "settings/registry_backend.h"
#include "settings/registry_memory.h"

namespace {

using qz::SettingValue;

struct Defaults {
  int32_t asLong;
  SettingValue asAny;  // the text and Single readers' default
};

const Defaults kDefaults[] = {
    {750, SettingValue("750")},
    {0, SettingValue(0.5f)},
    {-1, SettingValue("Arial")},
    {5, SettingValue("")},
    {std::numeric_limits<int32_t>::min(), SettingValue(1e300)},
    {std::numeric_limits<int32_t>::max(), SettingValue("0,75")},
    {12, SettingValue(-0.25)},
    {1, SettingValue(30000)},
};

qz::NumberFormat FormatOf(const uint8_t* head) {
  switch (head[1] & 3) {
    case 0:
      return {'.', ','};
    case 1:
      return {',', '.'};
    case 2:
      return {',', ' '};
    default:
      return {static_cast<char>(head[2]), static_cast<char>(head[3])};
  }
}

std::string TextOfData(const std::string& data) {
  return !data.empty() && data.back() == '\0' ? data.substr(0, data.size() - 1) : data;
}

// A reader's buffer holds 255 bytes.
constexpr std::size_t kBuffer = 255;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  uint8_t head[6] = {};
  for (std::size_t i = 0; i < 6 && i < size; ++i) head[i] = input[i];
  const std::string data = size > 6 ? qz::fuzz::Text(input + 6, size - 6) : std::string();

  const uint32_t type = head[0];
  const Defaults& def = kDefaults[head[4] % (sizeof kDefaults / sizeof kDefaults[0])];
  const bool closed = head[5] & 1;
  static const int32_t kHives[] = {0, 1, 2, 5};
  const int32_t hive = kHives[(head[5] >> 1) & 3];
  const bool elsewhere = head[5] & 8;
  const std::string app = (head[5] & 16) ? qz::kAppFamily : qz::kAppName;
  const std::string section = "Zavad";
  const std::string name = "OrbTotal";

  qz::MemoryRegistry reg;
  reg.format = FormatOf(head);
  const qz::RootKey root = qz::RootOfHive(hive);
  const std::string keyPath = qz::SettingsKeyPath(app, section);
  reg.Put(root, keyPath, elsewhere ? "Other" : name, type, data);
  reg.readOnly = closed;
  qz::ScopedRegistryBackend use(reg);
  const qz::MemoryRegistry before = reg;

  const bool fits = data.size() <= kBuffer;
  const bool readable = !elsewhere && !closed && fits;

  // The text readers: the stored text or the default's.
  const std::string text = readable ? TextOfData(data) : qz::SettingText(def.asAny);
  FUZZ_CHECK(qz::GetRegSetting(section, name, def.asAny, hive, app) == text);
  FUZZ_CHECK(qz::GetRegString(section, name, def.asAny, hive, app) == text);
  FUZZ_CHECK(text.size() <= kBuffer || !readable);

  // The Long reader: the stored number rounded (halves to even), 0 beyond
  // the Long range, or the default when the stored text is no number.
  const std::string longText = readable ? TextOfData(data) : std::to_string(def.asLong);
  const int32_t asLong = qz::GetRegLong(section, name, def.asLong, hive, app);
  double number = 0;
  if (qz::ParseLocaleNumber(longText, reg.format, number)) {
    int32_t rounded = 0;
    FUZZ_CHECK(asLong == (qz::vb::CLng(number, rounded) ? rounded : 0));
    FUZZ_CHECK(asLong == 0 || std::fabs(asLong - number) <= 0.5);
  } else {
    FUZZ_CHECK(asLong == def.asLong);
  }

  // The Single reader: always a finite number (every default here is one).
  const float asSingle = qz::GetRegSingle(section, name, def.asAny, hive, app);
  FUZZ_CHECK(std::isfinite(asSingle));

  // The short forms read the program's own values of the current user.
  if (hive == qz::kHiveCurrentUser && app == qz::kAppName) {
    FUZZ_CHECK(qz::GetZavadSetting(section, name, def.asAny) == text);
    FUZZ_CHECK(qz::GetZavadString(section, name, def.asAny) == text);
    FUZZ_CHECK(qz::GetZavadLong(section, name, def.asLong) == asLong);
    const float shortSingle = qz::GetZavadSingle(section, name, def.asAny);
    FUZZ_CHECK(shortSingle == asSingle);
  }

  // The raw reader asks for reading only, so a closed registry reads too.
  const std::string raw = qz::ReadRegistryValue(root, keyPath, name);
  if (elsewhere || !fits) {
    FUZZ_CHECK(raw.empty());
  } else if (type == qz::kRegTypeDword) {
    uint64_t n = 0;
    for (std::size_t i = 0; i < 4 && i < data.size(); ++i) n |= uint64_t(uint8_t(data[i])) << (8 * i);
    FUZZ_CHECK(raw.size() >= 3 && raw.find_first_not_of("0123456789") == std::string::npos);
    FUZZ_CHECK(std::stoull(raw) == n);
  } else {
    FUZZ_CHECK(raw == TextOfData(data));
  }

  // Reading never writes.
  FUZZ_CHECK(reg.SameContents(before));
  return 0;
}
