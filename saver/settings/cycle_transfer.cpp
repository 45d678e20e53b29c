#include "settings/cycle_transfer.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "settings/cycle_ranges.h"
#include "settings/factory_tables.h"
#include "settings/helpers.h"
#include "base/locale_number.h"
#include "settings/registry.h"
#include "settings/registry_backend.h"
#include "settings/template_file.h"
#include "base/vb.h"

namespace qz {

namespace {

const char kSection[] = "CycleProps";

enum class Op { ArraysToReg, RegToArrays, ArraysToTemp, TempToArrays, TempToRegArrays, ResetToFactory, SetMinMaxRange };

bool OperationOf(const std::string& name, Op& op) {
  static const struct {
    const char* name;
    Op op;
  } kOps[] = {
      {"CyclePropsArraysToReg", Op::ArraysToReg},
      {"CyclePropsRegToArrays", Op::RegToArrays},
      {"CyclePropsArraysToTemp", Op::ArraysToTemp},
      {"CyclePropsTempToArrays", Op::TempToArrays},
      {"CyclePropsTempToRegArrays", Op::TempToRegArrays},
      {"CyclePropsResetToFactory", Op::ResetToFactory},
      {"CyclePropsSetMinMaxRange", Op::SetMinMaxRange},
  };
  for (const auto& k : kOps) {
    if (name == k.name) {
      op = k.op;
      return true;
    }
  }
  return false;
}

// Table cells are whole numbers.
float TableValue(int32_t slot, int32_t column) { return GetCyclePropRange(slot, column); }
int32_t TablePeriod(int32_t slot) { return vb::CLngOr(GetCyclePropRange(slot, kCycleColDefPeriod), 0); }

// A template low or high: the leading number of the text as a Single; a
// number beyond the Single range fails and leaves the entry unchanged.
void SetFromLeadingNumber(float& target, const std::string& text) {
  double v = 0.0;
  if (!vb::TryVal(text, v)) return;
  if (std::isinf(v) || std::fabs(v) > FLT_MAX) return;
  target = static_cast<float>(v);
}

// A template period: the text converted to a Long by the locale's rules,
// halves to even; text that is not a number leaves the entry unchanged.
void SetPeriodFromText(int32_t& target, const std::string& text) {
  double v = 0.0;
  if (!ParseLocaleNumber(text, ActiveRegistryBackend().UserNumberFormat(), v)) return;
  int32_t n = 0;
  if (vb::CLng(v, n)) target = n;
}

}  // namespace

std::string CycleValueName(int32_t slot, const char* suffix) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "PropCycle_%02d%s", static_cast<int>(slot), suffix);
  return buf;
}

void TransferCycleRanges(const std::string& operation) {
  Op op;
  if (!OperationOf(operation, op)) return;
  if ((op == Op::TempToArrays || op == Op::TempToRegArrays) && !TemplateCanBeRead("")) return;

  for (int32_t s = 0; s < kCycleSlotCount; ++s) {
    const std::string minName = CycleValueName(s, "_Min");
    const std::string maxName = CycleValueName(s, "_Max");
    const std::string fraName = CycleValueName(s, "_Fra");
    const float defLow = TableValue(s, kCycleColDefLow);
    const float defHigh = TableValue(s, kCycleColDefHigh);
    const int32_t defPeriod = TablePeriod(s);

    switch (op) {
      case Op::ArraysToReg:
        SaveRegSetting(kSection, minName, NumberToDotText(PropCycleMin[s]), kHiveCurrentUser, kAppName);
        SaveRegSetting(kSection, maxName, NumberToDotText(PropCycleMax[s]), kHiveCurrentUser, kAppName);
        SaveRegSetting(kSection, fraName, PropCycleFra[s], kHiveCurrentUser, kAppName);
        break;
      case Op::RegToArrays:
        PropCycleMin[s] = GetRegSingle(kSection, minName, defLow, kHiveCurrentUser, kAppName);
        PropCycleMax[s] = GetRegSingle(kSection, maxName, defHigh, kHiveCurrentUser, kAppName);
        PropCycleFra[s] = GetRegLong(kSection, fraName, defPeriod, kHiveCurrentUser, kAppName);
        break;
      case Op::ArraysToTemp:
        WriteTemplateValue(kSection, minName, NumberToDotText(PropCycleMin[s]), "");
        WriteTemplateValue(kSection, maxName, NumberToDotText(PropCycleMax[s]), "");
        WriteTemplateValue(kSection, fraName, PropCycleFra[s], "");
        break;
      case Op::TempToArrays:
        SetFromLeadingNumber(PropCycleMin[s], ReadTemplateValue(kSection, minName, NumberToDotText(defLow), ""));
        SetFromLeadingNumber(PropCycleMax[s], ReadTemplateValue(kSection, maxName, NumberToDotText(defHigh), ""));
        SetPeriodFromText(PropCycleFra[s], ReadTemplateValue(kSection, fraName, defPeriod, ""));
        break;
      case Op::TempToRegArrays:
        CopyTemplateValueToReg(kSection, minName, NumberToDotText(defLow), "");
        CopyTemplateValueToReg(kSection, maxName, NumberToDotText(defHigh), "");
        CopyTemplateValueToReg(kSection, fraName, std::to_string(defPeriod), "");
        break;
      case Op::ResetToFactory:
        SaveRegSetting(kSection, minName, NumberToDotText(defLow), kHiveCurrentUser, kAppName);
        SaveRegSetting(kSection, maxName, NumberToDotText(defHigh), kHiveCurrentUser, kAppName);
        SaveRegSetting(kSection, fraName, defPeriod, kHiveCurrentUser, kAppName);
        break;
      case Op::SetMinMaxRange: {
        const float lo = TableValue(s, kCycleColMin);
        const float hi = TableValue(s, kCycleColMax);
        PropCycleMin[s] = ClampSingle(PropCycleMin[s], lo, hi);
        PropCycleMax[s] = ClampSingle(PropCycleMax[s], lo, hi);
        PropCycleFra[s] = ClampLong(PropCycleFra[s], 1, 99999);
        break;
      }
    }
  }
}

}  // namespace qz
