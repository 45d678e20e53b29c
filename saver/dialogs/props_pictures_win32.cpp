/*
 * Keeps one set of hue-panel adaptors per dialog instance in a map keyed by the dialog's address;
 * any of the hue calls creates the set on first use. RegisterHuePanel publishes that panel as the
 * runtime's SettingsDialogHuePanel. ForgetHuePanel clears the global only while it still points at
 * this dialog's panel, then destroys the adaptors. The refresh and redraw calls hand the adaptors
 * to the runtime's hue drawing, and ShowFilterPreset wraps the filter boxes for one call only.
 */
#include "dialogs/props_pictures.h"

#include <map>
#include <memory>

#include "base/vb.h"
#include "runtime/colour_filters.h"
#include "runtime/form_targets.h"
#include "runtime/hue_cone.h"

namespace qz::dialogs {

namespace {

// The adaptors of one dialog's hue panel, alive while the dialog is loaded.
struct HuePanelOf {
  explicit HuePanelOf(frmProps& f)
      : picture(f.picHueWheel, f.imgHueWheel),
        colorProps(f.txtColorProps),
        markers(f.imgHueWheel, f.linWedge, f.cmdHueProps),
        panel{&picture, &colorProps, &markers} {}
  PictureBoxHueCone picture;
  TextBoxArrayFields colorProps;
  FormHueMarkerLines markers;
  // Declared after the three adaptors, so they are constructed before the constructor stores their
  // addresses in it.
  HueWheelPanel panel;
};

std::map<const frmProps*, std::unique_ptr<HuePanelOf>>& Panels() {
  static std::map<const frmProps*, std::unique_ptr<HuePanelOf>> panels;
  return panels;
}

HuePanelOf& PanelOf(frmProps& f) {
  auto& slot = Panels()[&f];
  if (!slot) slot = std::make_unique<HuePanelOf>(f);
  return *slot;
}

}  // namespace

void RegisterHuePanel(frmProps& f) { SettingsDialogHuePanel = &PanelOf(f).panel; }

void ForgetHuePanel(frmProps& f) {
  auto it = Panels().find(&f);
  if (it == Panels().end()) return;
  if (SettingsDialogHuePanel == &it->second->panel) SettingsDialogHuePanel = nullptr;
  Panels().erase(it);
}

std::string ShowFilterPreset(frmProps& f, int32_t index) {
  TextBoxArrayFields rgb(f.txtFilterRGB);
  return SetFilterEffect(index, kMaskShowInFields, &rgb);
}

void RefreshHuePanel(frmProps& f) { RefreshHueWheelPanel(PanelOf(f).panel); }

void RefreshHuePreview(frmProps& f) { RefreshHueWheelPreview(PanelOf(f).picture); }

void RedrawHueMarkers(frmProps& f) {
  // A box's text is read as a number of degrees through vb::Val.
  auto degrees = [&f](int index) { return static_cast<float>(vb::Val(f.txtColorProps(index).Text())); };
  DrawHueWheelMarkers(PanelOf(f).markers, degrees(14), degrees(10), degrees(11), true, true);
}

void RedrawHueCone(frmProps& f) {
  HuePanelOf& panel = PanelOf(f);
  DrawHueCone(panel.picture, &panel.colorProps);
}

}  // namespace qz::dialogs
