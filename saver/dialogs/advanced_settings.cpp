/*
 * Describes the advanced dialog's edit boxes and the rules behind them. Each AdvancedField ties a
 * box and index to a value name, the catalogue row found in kAdvancedGroup, an input kind, a
 * width, an arrow step and spin settings. Its range and default come from that row unless the
 * field carries its own. The field table is built once on first use and searched linearly by box
 * and index. The remaining helpers use vb's rounding to clamp arrow-key steps to a field's range,
 * keep the hue-wheel bounds in order, pack theme flags into bits and accept a positive preview
 * font size.
 */
#include "dialogs/advanced_settings.h"

#include <cstdio>

#include "base/vb.h"
#include "dialogs/field_helpers.h"
#include "runtime/hue_wheel.h"
#include "settings/helpers.h"

namespace qz::dialogs {

const char* const kAdvancedSection = "Advanced";
const char* const kImageBufferMaxName = "Adv_ImageBufferMax";
const char* const kTempDriveName = "Adv_TempDrive";
const char* const kTempDirectoryName = "Adv_TempDirectory";
const char* const kTempFileCountName = "Adv_TempFileCount";
const char* const kTempDriveDefault = "C:";

namespace {

constexpr AdvancedBox kAdv = AdvancedBox::TxtAdv;
constexpr AdvancedBox kMsg = AdvancedBox::TxtMessage;
constexpr AdvancedBox kHue = AdvancedBox::TxtHueWheel;

// A field whose range (when it has one) and default are its catalogue row's.
AdvancedField Row(AdvancedBox box, int index, const char* name, FieldKind kind, int16_t chars, int16_t arrow = 0,
                  bool spin = false, int16_t spinStep = 0) {
  // The catalogue lookup may give null; Low, High and DefaultText then fall back on the field's
  // own values.
  return {box, index, name, kAdvancedGroup.Find(name), kind, chars, arrow, false, spin, spinStep, false, 0, 0,
          nullptr};
}
// A field with the dialog's own range.
AdvancedField Ranged(AdvancedField f, double lo, double hi) {
  f.ownRange = true;
  f.ownLow = lo;
  f.ownHigh = hi;
  return f;
}
// A value without a catalogue row: the dialog's own range and default.
AdvancedField Own(AdvancedBox box, int index, const char* name, int16_t chars, double lo, double hi,
                  const char* def) {
  // Own still looks the name up in the catalogue, but ownRange and ownDefault make its own range
  // and default win over any row found.
  AdvancedField f = Ranged(Row(box, index, name, FieldKind::Integer, chars), lo, hi);
  f.ownDefault = def;
  return f;
}
AdvancedField LongArrow(AdvancedField f) {
  f.arrowLong = true;
  return f;
}

constexpr bool kSpin = true;
constexpr FieldKind kInt = FieldKind::Integer;
constexpr FieldKind kDec = FieldKind::Decimal;
constexpr FieldKind kText = FieldKind::Text;

}  // namespace

// A field with ownRange, or with no catalogue row, uses its own bounds; any other field uses its
// row's clamp bounds.
double AdvancedField::Low() const { return ownRange || !setting ? ownLow : setting->clampLow; }
double AdvancedField::High() const { return ownRange || !setting ? ownHigh : setting->clampHigh; }

std::string AdvancedField::DefaultText() const {
  if (ownDefault) return ownDefault;
  return setting ? FactoryText(*setting) : std::string();
}

const std::vector<AdvancedField>& AdvancedFields() {
  // box, index, value, kind, characters, arrow step, spin bar, spin step
  static const std::vector<AdvancedField> v = {
      Ranged(Row(kAdv, 0, "Adv_TimeDelay", kInt, 3, 10, kSpin), 0, 999),
      Row(kAdv, 1, "FocalLength", kDec, 6),
      Ranged(Row(kMsg, 0, "Adv_FontSize", kInt, 2, 1, kSpin), 8, 80),
      Ranged(Row(kMsg, 1, "Adv_FontTOff", kInt, 2, 1, kSpin), 0, 99),
      Row(kMsg, 2, "Adv_FontHueV", kInt, 3, 1, kSpin),
      Ranged(Row(kMsg, 3, "Adv_FontHInc", kInt, 2, 1, kSpin), 0, 99),
      Row(kMsg, 4, "LockMessage", kText, 100),
      Ranged(Row(kMsg, 5, "Adv_CMinutes", kInt, 2, 1, kSpin), 0, 60),
      Row(kMsg, 6, "Adv_TimeText", kText, 5),
      Row(kMsg, 7, "Adv_ZeroText", kText, 100),
      LongArrow(Row(kAdv, 4, "Adv_EffectFPC", kInt, 3, 1, kSpin, 1)),
      Ranged(Row(kAdv, 5, "Adv_PerfMult", kDec, 5), 0.1, 9.9),
      Own(kHue, 0, kHueWheelBoundNames[0], 3, 0, 360, kHueWheelBoundDefaults[0]),
      Own(kHue, 1, kHueWheelBoundNames[1], 3, 0, 360, kHueWheelBoundDefaults[1]),
      Own(kHue, 2, kHueWheelBoundNames[2], 3, 0, 360, kHueWheelBoundDefaults[2]),
      Own(kHue, 3, kHueWheelBoundNames[3], 3, 0, 360, kHueWheelBoundDefaults[3]),
      Own(kHue, 4, kHueWheelBoundNames[4], 3, 0, 360, kHueWheelBoundDefaults[4]),
      Row(kHue, 5, "Adv_HWB_Start", kInt, 3),
      Row(kHue, 6, "Adv_HWB_Level", kInt, 3),
      Row(kHue, 7, "Adv_HWB_BSpan", kInt, 4),
      Row(kHue, 8, "Adv_HWB_Speed", kInt, 4),
  };
  return v;
}

const AdvancedField* FindAdvancedField(AdvancedBox box, int index) {
  for (const AdvancedField& f : AdvancedFields())
    if (f.box == box && f.index == index) return &f;
  return nullptr;
}

const SettingDef& AdvancedRow(const char* name) {
  const SettingDef* row = kAdvancedGroup.Find(name);
  // A name the group lacks falls back on its first row, so a reference is returned in every case.
  return row ? *row : *kAdvancedGroup.begin();  // every caller names a row the group has
}

std::string FactoryText(const SettingDef& row) {
  // Rows whose default comes from text give defaultText; other rows give their reset text, or ""
  // when that is null.
  if (row.defaultFrom == DefaultFrom::Text) return row.defaultText;
  return row.resetText ? row.resetText : "";
}

// Text with no number reads as 0 through Val, and a value outside a Long also gives 0.
int32_t FactoryNumber(const SettingDef& row) { return vb::CLngOr(vb::Val(FactoryText(row)), 0); }

std::string TempFileValueName(int32_t position) {
  char digits[16];
  // Zero-padded to four digits, so position 7 gives 'Adv_TempFile0007'; larger positions simply
  // get more digits.
  std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(position));
  return std::string("Adv_TempFile") + digits;
}

const char* CheckBoxText(int32_t value) { return value != 0 ? "1" : "0"; }

int32_t ThemeFlagsFromSelection(const std::vector<bool>& selected) {
  int64_t flags = 0;
  const int rows = static_cast<int>(selected.size());
  // Only the first 31 rows get a bit, which keeps the flags inside a positive Long; e.g. rows 0
  // and 2 selected give 5.
  for (int i = 0; i < rows && i < 31; ++i)
    if (selected[static_cast<std::size_t>(i)]) flags |= int64_t{1} << i;
  // all is the mask of every existing row (3 rows give 7), and the clamp keeps the result between
  // 0 and that mask.
  const int64_t all = rows >= 31 ? INT32_MAX : (int64_t{1} << rows) - 1;
  return ClampLong(static_cast<int32_t>(flags), 0, static_cast<int32_t>(all));
}

bool ThemeRowSelected(int32_t flags, int row) {
  // Rows past bit 30 are never selected, matching the 31 rows ThemeFlagsFromSelection packs.
  if (row < 0 || row > 30) return false;
  return (flags & (int32_t{1} << row)) > 0;
}

bool ArrowFieldText(const AdvancedField& field, const std::string& text, bool up, std::string& out) {
  if (field.arrow == 0) return false;
  double x = 0;
  // Text that overflows a double gives no step, while text with no number at all steps from 0.
  if (!vb::TryVal(text, x)) return false;
  x = up ? x + field.arrow : x - field.arrow;
  int32_t n = 0;
  // arrowLong fields round to a Long and the rest to a 16-bit Integer; when the rounding fails, no
  // new text is produced.
  if (field.arrowLong) {
    if (!RoundToLong(x, n)) return false;
  } else {
    int16_t s = 0;
    if (!RoundToInteger(x, s)) return false;
    n = s;
  }
  const int32_t bound = static_cast<int32_t>(up ? field.High() : field.Low());
  // Stepping up is capped at High and stepping down at Low, so with range 8..80 and step 1, '80'
  // stepped up stays '80'.
  n = up ? MinLong(n, bound) : MaxLong(n, bound);
  out = std::to_string(n);
  return true;
}

// Treats the five boxes as ascending bounds on a 0..360 circle, working outward from the edited
// box so each step sees its already adjusted neighbour. Boxes below the edited one are clamped
// between 0 and the box above, and boxes above between the box below and 360. E.g. 10, 50, 40, 90,
// 120 with box 1 edited leaves box 0 at 10 and turns box 2 into 50. A box is left as typed when
// either number fails to round.
void OrderHueBoundaries(std::array<std::string, 5>& boxes, int edited) {
  auto number = [&](int j, int32_t& n) { return RoundToLong(FieldNumber(boxes[static_cast<std::size_t>(j)]), n); };
  constexpr int32_t kFullCircle = 360;
  for (int j = edited - 1; j >= 0; --j) {
    int32_t own = 0, above = 0;
    if (number(j, own) && number(j + 1, above)) boxes[static_cast<std::size_t>(j)] = std::to_string(ClampLong(own, 0, above));
  }
  for (int j = edited + 1; j <= 4; ++j) {
    int32_t own = 0, below = 0;
    if (number(j, own) && number(j - 1, below))
      boxes[static_cast<std::size_t>(j)] = std::to_string(ClampLong(own, below, kFullCircle));
  }
}

bool PreviewFontSize(const std::string& text, int16_t& size) {
  // Text with no leading number fails here rather than reading as 0, and so does a size that
  // rounds to zero or below; size is written only on success.
  if (!vb::HasLeadingNumber(text)) return false;
  int16_t s = 0;
  if (!RoundToInteger(FieldNumber(text), s) || s <= 0) return false;
  size = s;
  return true;
}

}  // namespace qz::dialogs
