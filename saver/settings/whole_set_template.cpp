#include "settings/whole_set_template.h"

#include <cctype>
#include <string>

#include "base/screen_metrics.h"
#include "settings/catalogue.h"
#include "settings/cycle_transfer.h"
#include "settings/registry.h"
#include "settings/template_file.h"

namespace qz {

namespace {

// The default a row's value is copied with when the template lacks it.
std::string DefaultTextOf(const SettingDef& d) {
  switch (d.defaultFrom) {
    case DefaultFrom::ScreenWidthPx:
      return std::to_string(ScreenWidthPx);
    case DefaultFrom::ScreenHeightPx:
      return std::to_string(ScreenHeightPx);
    default:
      return d.defaultText;
  }
}

void CopyRow(const SettingGroup& group, const char* name) {
  if (const SettingDef* d = group.Find(name)) CopyTemplateValueToReg(group.section, d->name, DefaultTextOf(*d), "");
}

void CopyGroup(const SettingGroup& group) {
  for (const SettingDef& d : group) {
    if (d.inTemplate) CopyTemplateValueToReg(group.section, d.name, DefaultTextOf(d), "");
  }
}

// The 24 template values of [Advanced]; Adv_CycleProduct belongs to the
// whole family of savers and is stored under its application.
void CopyAdvanced() {
  for (const SettingDef& d : kAdvancedGroup) {
    if (!d.inTemplate) continue;
    if (std::string(d.app) == kAppFamily) {
      SaveRegSetting(kAdvancedGroup.section, d.name, ReadTemplateValue(kAdvancedGroup.section, d.name, "0", ""),
                     kHiveCurrentUser, kAppFamily);
    } else {
      CopyTemplateValueToReg(kAdvancedGroup.section, d.name, DefaultTextOf(d), "");
    }
  }
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string WithoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace

void CyclePropsTempToRegArrays(const std::string& path, bool includeAll) {
  const std::string remembered = TemplatePath;
  TemplatePath = path;
  ClearTemplateCache();  // every apply reads its file afresh
  if (TemplateCanBeRead("")) {
    if (includeAll) {
      CopyRow(kDirectXGroup, "DX_WinWidth");
      CopyRow(kDirectXGroup, "DX_WinHeight");
      CopyRow(kDirectXGroup, "DX_FilterIndex");
      CopyRow(kGeneralGroup, "AnimationType");
    }
    CopyGroup(kGenColorGroup);
    if (includeAll) CopyAdvanced();
    CopyGroup(kZavadGroup);
    TransferCycleRanges(CycleTransfer::TempToRegArrays);
  }
  ClearTemplateCache();
  TemplatePath = remembered;
}

bool TemplatePlayOverlay::Holds(RootKey root, const std::string& path) {
  if (root != RootKey::CurrentUser) return false;
  const std::string key = WithoutTrailingSlashes(path);
  for (const char* section : {kGenColorGroup.section, kZavadGroup.section, kCyclePropsSection}) {
    if (SameText(key, SettingsKeyPath(kAppName, section))) return true;
  }
  return false;
}

bool TemplatePlayOverlay::SetStringValue(RootKey root, const std::string& path, const std::string& name,
                                         const std::string& data) {
  if (Holds(root, path)) return held_.SetStringValue(root, path, name, data);
  return below_.SetStringValue(root, path, name, data);
}

bool TemplatePlayOverlay::QueryValue(RootKey root, const std::string& path, uint32_t access, const std::string& name,
                                     std::size_t bufferSize, uint32_t& type, std::string& data) {
  if (Holds(root, path)) return held_.QueryValue(root, path, access, name, bufferSize, type, data);
  return below_.QueryValue(root, path, access, name, bufferSize, type, data);
}

ScopedTemplatePlay::ScopedTemplatePlay(const std::string& path)
    : overlay_(ActiveRegistryBackend()), installed_(overlay_) {
  CyclePropsTempToRegArrays(path, false);
}

}  // namespace qz
