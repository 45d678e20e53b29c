/*
 * Moves the twelve cycle ranges between the three arrays, the registry section, the current
 * template and the factory table, and clamps them to the table's bounds. TransferCycleRanges walks
 * slots 0 to 11, builds each slot's three value names with CycleValueName, and looks up that
 * slot's table defaults. It then runs the one chosen operation. The two template reads first
 * require CheckTemplate to report a template. Template text is parsed by the two helpers in the
 * anonymous namespace; these leave the target unchanged when parsing fails.
 */
#include "settings/cycle_transfer.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "base/locale_number.h"
#include "base/vb.h"
#include "settings/catalogue.h"
#include "settings/cycle_ranges.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "settings/registry.h"
#include "settings/registry_backend.h"
#include "settings/template_file.h"

namespace qz {

namespace {

// Table cells are whole numbers.
float TableValue(int32_t slot, int32_t column) { return GetCyclePropRange(slot, column); }
// The period default column as a Long, with 0 as the fallback value.
int32_t TablePeriod(int32_t slot) { return vb::CLngOr(GetCyclePropRange(slot, kCycleColDefPeriod), 0); }

// A template low or high: the leading number of the text as a Single; a
// number beyond the Single range fails and leaves the entry unchanged.
void SetFromLeadingNumber(float& target, const std::string& text) {
  double v = 0.0;
  if (!vb::TryVal(text, v)) return;
  // Keeps the float cast in range: text reading 1e39 leaves the target as it was.
  if (std::isinf(v) || std::fabs(v) > FLT_MAX) return;
  target = static_cast<float>(v);
}

// A template period: the text converted to a Long by the locale's rules,
// halves to even; text that is not a number leaves the entry unchanged.
void SetPeriodFromText(int32_t& target, const std::string& text) {
  double v = 0.0;
  // Parsing follows the active backend's user number format, so an installed ScopedRegistryBackend
  // changes how the period text is read.
  if (!ParseLocaleNumber(text, ActiveRegistryBackend().UserNumberFormat(), v)) return;
  int32_t n = 0;
  // A number outside the Long range fails CLng and leaves the target unchanged.
  if (vb::CLng(v, n)) target = n;
}

}  // namespace

std::string CycleValueName(int32_t slot, const char* suffix) {
  char buf[32];
  // Slot 3 with "_Max" gives "PropCycle_03_Max"; the longest name fits easily in 32 bytes.
  std::snprintf(buf, sizeof buf, "PropCycle_%02d%s", static_cast<int>(slot), suffix);
  return buf;
}

void TransferCycleRanges(CycleTransfer op) {
  // When no template is found, the whole call returns before any slot is touched. ArraysToTemp is
  // not checked here.
  if ((op == CycleTransfer::TempToArrays || op == CycleTransfer::TempToRegArrays) &&
      CheckTemplate("") != TemplateCheck::Template)
    return;

  for (int32_t s = 0; s < kCycleSlotCount; ++s) {
    const std::string minName = CycleValueName(s, "_Min");
    const std::string maxName = CycleValueName(s, "_Max");
    const std::string fraName = CycleValueName(s, "_Fra");
    // Defaults are computed for every operation, though only some of them use these values.
    const float defLow = TableValue(s, kCycleColDefLow);
    const float defHigh = TableValue(s, kCycleColDefHigh);
    const int32_t defPeriod = TablePeriod(s);

    switch (op) {
      case CycleTransfer::ArraysToReg:
        SaveZavadSetting(kCyclePropsSection, minName, NumberToDotText(PropCycleMin[s]));
        SaveZavadSetting(kCyclePropsSection, maxName, NumberToDotText(PropCycleMax[s]));
        SaveZavadSetting(kCyclePropsSection, fraName, PropCycleFra[s]);
        break;
      case CycleTransfer::RegToArrays:
        PropCycleMin[s] = GetZavadSingle(kCyclePropsSection, minName, defLow);
        PropCycleMax[s] = GetZavadSingle(kCyclePropsSection, maxName, defHigh);
        PropCycleFra[s] = GetZavadLong(kCyclePropsSection, fraName, defPeriod);
        break;
      case CycleTransfer::ArraysToTemp:
        WriteTemplateValue(kCyclePropsSection, minName, NumberToDotText(PropCycleMin[s]), "");
        WriteTemplateValue(kCyclePropsSection, maxName, NumberToDotText(PropCycleMax[s]), "");
        WriteTemplateValue(kCyclePropsSection, fraName, PropCycleFra[s], "");
        break;
      case CycleTransfer::TempToArrays:
        // The dot-form table default stands in for a missing entry. A non-numeric entry leaves the
        // array slot as it was.
        SetFromLeadingNumber(PropCycleMin[s], ReadTemplateValue(kCyclePropsSection, minName, NumberToDotText(defLow), ""));
        SetFromLeadingNumber(PropCycleMax[s], ReadTemplateValue(kCyclePropsSection, maxName, NumberToDotText(defHigh), ""));
        SetPeriodFromText(PropCycleFra[s], ReadTemplateValue(kCyclePropsSection, fraName, defPeriod, ""));
        break;
      case CycleTransfer::TempToRegArrays:
        // Only the registry is written, so the arrays keep their values until a later RegToArrays.
        CopyTemplateValueToReg(kCyclePropsSection, minName, NumberToDotText(defLow), "");
        CopyTemplateValueToReg(kCyclePropsSection, maxName, NumberToDotText(defHigh), "");
        CopyTemplateValueToReg(kCyclePropsSection, fraName, std::to_string(defPeriod), "");
        break;
      case CycleTransfer::ResetToFactory:
        // Stores the factory values but leaves the arrays unchanged.
        SaveZavadSetting(kCyclePropsSection, minName, NumberToDotText(defLow));
        SaveZavadSetting(kCyclePropsSection, maxName, NumberToDotText(defHigh));
        SaveZavadSetting(kCyclePropsSection, fraName, defPeriod);
        break;
      case CycleTransfer::SetMinMaxRange: {
        const float lo = TableValue(s, kCycleColMin);
        const float hi = TableValue(s, kCycleColMax);
        // Low and high are clamped independently, so low may still end up above high. NaN becomes
        // lo.
        PropCycleMin[s] = ClampSingle(PropCycleMin[s], lo, hi);
        PropCycleMax[s] = ClampSingle(PropCycleMax[s], lo, hi);
        // A period of 0 becomes 1; a period of 123456 becomes 99999.
        PropCycleFra[s] = ClampLong(PropCycleFra[s], 1, 99999);
        break;
      }
    }
  }
}

}  // namespace qz
