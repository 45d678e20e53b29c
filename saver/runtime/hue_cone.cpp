/*
 * Loads the nine cone and wedge settings from the registry, a preset line or the settings dialog's
 * boxes, and every one of these loads ends with ClampConeValues. It also draws the hue-cone disk
 * and its marker lines. BuildHueConeDisk lists each disk pixel with an index of hue × 64 + level.
 * DrawHueCone caches that list once per process in the HueConePixel globals and uses it to look up
 * colours in a cone table the library fills from a freshly built wheel. ComputeHueMarkers turns a
 * median and two wedge widths into line ends, which DrawHueWheelMarkers hands to the dialog.
 */
#include "runtime/hue_cone.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/vb.h"
#include "runtime/angles.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/hue_wheel.h"
#include "runtime/keldra_binding.h"
#include "settings/catalogue.h"
#include "settings/helpers.h"
#include "settings/registry.h"

namespace qz {

// Values in use until the first load; WedgeMin, WedgeMax and StartAng already hold hue steps, as
// they do after ClampConeValues.
int32_t HWC_ConeBright = 100;
int32_t HWC_ConeBlack = 25;
int32_t HWC_ConeBBias = 200;
int32_t HWC_ConeTwist = 45;
int32_t HWC_WedgeMin = 284;
int32_t HWC_WedgeMax = 427;
int32_t HWC_WedgeFra = 7200;
float HWC_StartFra = 30000;
int32_t HWC_StartAng = 668;

// Not owned here; null while no settings dialog is loaded, and each reader here checks it first.
const HueWheelPanel* SettingsDialogHuePanel = nullptr;

std::vector<int32_t> HueConePixelX, HueConePixelY, HueConePixelIndex;
int32_t HueConePixelCount = 0;
// Set by the first DrawHueCone whose box reports a size, even when that disk comes out empty;
// nothing here clears it.
bool HueConeGeometryReady = false;

namespace {

// The nine settings; their registry names, defaults, ranges, dialog boxes
// and preset fields are the rows of the catalogue's [GenColor] group.
struct ConeValue {
  const char* name;
  int32_t* longValue;
  float* singleValue;
  bool degrees;  // stored in degrees, run in hue steps
};
const ConeValue kConeValues[] = {
    {"HWC_ConeBright", &HWC_ConeBright, nullptr, false}, {"HWC_ConeBlack", &HWC_ConeBlack, nullptr, false},
    {"HWC_ConeBBias", &HWC_ConeBBias, nullptr, false},   {"HWC_ConeTwist", &HWC_ConeTwist, nullptr, false},
    {"HWC_WedgeMin", &HWC_WedgeMin, nullptr, true},      {"HWC_WedgeMax", &HWC_WedgeMax, nullptr, true},
    {"HWC_WedgeFra", &HWC_WedgeFra, nullptr, false},     {"HWC_StartFra", nullptr, &HWC_StartFra, false},
    {"HWC_StartAng", &HWC_StartAng, nullptr, true},
};

// A default-constructed row stands in when the name is not in the catalogue, so callers always get
// a row.
const SettingDef& RowOf(const ConeValue& v) {
  static const SettingDef kNone{};
  const SettingDef* d = kGenColorGroup.Find(v.name);
  return d ? *d : kNone;
}

// A number (from a field or a box) into its setting: the Long ones rounded,
// halves to even; a number too large to convert leaves the setting.
void Assign(const ConeValue& v, double n) {
  if (v.longValue) {
    vb::CLng(n, *v.longValue);
  } else if (std::isfinite(n) && std::fabs(n) <= 3.4028234663852886e38) {
    *v.singleValue = static_cast<float>(n);
  }
}

// The clamps of every load, degrees turned into hue steps.
void ClampConeValues() {
  for (const ConeValue& v : kConeValues) {
    const SettingDef& row = RowOf(v);
    // Each degree value must still hold degrees here: it is clamped in degrees and then rewritten
    // in place as hue steps, with 0 stored if that conversion fails.
    if (v.singleValue) {
      *v.singleValue =
          ClampSingle(*v.singleValue, static_cast<float>(row.clampLow), static_cast<float>(row.clampHigh));
    } else if (v.degrees) {
      *v.longValue = vb::CLngOr(ClampToRunRange(kGenColorGroup, v.name, *v.longValue) * kDegreesToHueSteps, 0);
    } else {
      *v.longValue = ClampToRunRange(kGenColorGroup, v.name, *v.longValue);
    }
  }
}

// The four cone values of the settings dialog's boxes 0..3, each a number
// with its fraction dropped, held to the ranges the library requires; false
// when a box cannot be read or holds a number no Long can hold.
bool ConeBoxValues(const DialogTextFields& boxes, int32_t out[4]) {
  for (int k = 0; k < 4; ++k) {
    std::string text;
    if (!boxes.GetText(k, text)) return false;
    // Val reads the leading number and Fix drops the fraction toward zero (-2.7 gives -2); CLng
    // fails only when the result does not fit a Long.
    if (!vb::CLng(vb::Fix(vb::Val(text)), out[k])) return false;
    out[k] = ClampToRunRange(kGenColorGroup, kConeValues[k].name, out[k]);
  }
  return true;
}

// A box read as a number (Val); false when it cannot be read.
bool BoxSingle(const DialogTextFields* boxes, int index, float& out) {
  std::string text;
  // A null box set counts as unreadable, so a panel's missing colorProps can be passed as it is.
  if (boxes == nullptr || !boxes->GetText(index, text)) return false;
  out = static_cast<float>(vb::Val(text));
  return true;
}

}  // namespace

// Single defaults go in as the catalogue's text; Long defaults are that text read with Val and
// rounded, or 0 if it does not fit.
void LoadHueConeProps() {
  for (const ConeValue& v : kConeValues) {
    const SettingDef& row = RowOf(v);
    if (v.singleValue) {
      *v.singleValue = GetZavadSingle(kGenColorGroup.section, v.name, row.defaultText);
    } else {
      *v.longValue = GetZavadLong(kGenColorGroup.section, v.name, vb::CLngOr(vb::Val(row.defaultText), 0));
    }
  }
  ClampConeValues();
}

void LoadHueConeProps(const std::string& line, int32_t firstField) {
  // Fields are found relative to ConeBright's presetField: a value whose presetField is 5 past it
  // is read from field firstField + 5.
  const int32_t firstPreset = RowOf(kConeValues[0]).presetField;
  for (const ConeValue& v : kConeValues) {
    double n;
    // A missing or non-numeric field leaves that setting as it was before the clamps.
    if (vb::TryVal(GetListField(line, firstField + RowOf(v).presetField - firstPreset), n)) Assign(v, n);
  }
  ClampConeValues();
}

void LoadHueConeProps(const DialogTextFields& colorProps) {
  for (const ConeValue& v : kConeValues) {
    std::string text;
    double n;
    if (colorProps.GetText(RowOf(v).controlIndex, text) && vb::TryVal(text, n)) Assign(v, n);
  }
  ClampConeValues();
}

HueConeDisk BuildHueConeDisk(float innerWidth, float innerHeight) {
  HueConeDisk disk;
  int32_t cx, cy;
  // A size that does not convert, a zero width or a negative centre row gives an empty disk.
  if (!vb::CLng(innerWidth * 0.5, cx) || !vb::CLng(innerHeight * 0.5 - 1, cy) || cx <= 0 || cy < 0) return disk;
  const float radius = static_cast<float>(cx);
  // Levels fall from about 63 at the centre towards 0 at the rim; halfway out a pixel gets about
  // 31.5 before truncation.
  const float levelScale = 63.0f / radius;
  const float stepsPerRadian = static_cast<float>(1024 / kTwoPi);
  // Room to spare: the square holds about 4 cx² pixels, the disk only about π cx².
  const std::size_t expected = static_cast<std::size_t>(4.0 * cx * cx) + 16;
  disk.x.reserve(expected);
  disk.y.reserve(expected);
  disk.index.reserve(expected);
  // For a 200 x 200 box, cx = 100 and cy = 99, so 200 rows of 201 columns are tested.
  for (int32_t y = 0; y <= 2 * cy + 1; ++y) {
    for (int32_t x = 0; x <= 2 * cx; ++x) {
      const double dx = x - cx, dy = y - cy;
      const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
      if (!(d < radius)) continue;
      // The pixel's angle seen from the centre, counter-clockwise from the
      // right with y up (plus whole turns).
      double theta = std::atan((cy - y) / ((cx - x) + 0.000000001));
      // The tiny offset keeps the centre column's division defined. A pixel right of centre gets
      // theta 2π, so hue 0; left of centre gets 3π, so 3072 & 1023 = 512; just above gets about
      // 2.5π, so 256.
      theta = x <= cx ? 1.5 * kTwoPi - theta : kTwoPi - theta;
      // The level is worked out beyond single precision: at the centre
      // R x S falls just short of 63.
      const double level = (static_cast<double>(radius) - d) * static_cast<double>(levelScale);
      const int32_t hue = vb::CLngOr(static_cast<double>(stepsPerRadian) * theta, 0) & 1023;
      disk.x.push_back(x - 1);
      disk.y.push_back(y);
      // Level 10 at hue 256 gives entry 10 + 16384 = 16394.
      disk.index.push_back(static_cast<int32_t>(std::trunc(level)) + hue * 64);
    }
  }
  return disk;
}

void DrawHueCone(HueConePicture& picture, const DialogTextFields* colorProps) {
  std::vector<int32_t> wheel(kHueSteps);
  for (int32_t i = 0; i < kHueSteps; ++i) wheel[i] = HueWheelColor(i);
  // With advance set, the bubble moves HWB_Start on by HWB_Speed; force repaints it even at an
  // unchanged centre. The wheel stays in window order.
  ApplyHueWheelBubble(wheel.data(), wheel.data(), true, true);

  // Zero-filled: without readable boxes or a bound library call, the disk is drawn black.
  std::vector<int32_t> cone(kHueConeTableSize, 0);
  int32_t coneValues[4];
  if (colorProps && ConeBoxValues(*colorProps, coneValues)) {
    lib::CalcHueConeBrightness(wheel.data(), cone.data(), 1, coneValues[0], coneValues[1], coneValues[2],
                               coneValues[3], HWB_Level, HWB_BSpan, HWB_Start);
  }

  float w, h;
  if (!HueConeGeometryReady && picture.InnerSize(w, h)) {
    // Set before building, so a failed or empty build is never retried.
    HueConeGeometryReady = true;
    HueConeDisk disk = BuildHueConeDisk(w, h);
    HueConePixelX = std::move(disk.x);
    HueConePixelY = std::move(disk.y);
    HueConePixelIndex = std::move(disk.index);
    HueConePixelCount = static_cast<int32_t>(HueConePixelIndex.size());
  }

  // Only disk pixels are painted, so the cleared background shows in the corners.
  picture.Clear();
  std::vector<int32_t> colours(static_cast<std::size_t>(HueConePixelCount));
  for (int32_t i = 0; i < HueConePixelCount; ++i) colours[i] = cone[HueConePixelIndex[i] & (kHueConeTableSize - 1)];
  picture.PaintPixels(HueConePixelCount, HueConePixelX.data(), HueConePixelY.data(), colours.data());
  picture.CopyToImage();
}

void DrawHueCone(HueConePicture& picture) {
  DrawHueCone(picture, SettingsDialogHuePanel ? SettingsDialogHuePanel->colorProps : nullptr);
}

HueMarkerLayout ComputeHueMarkers(float a, float b, float c, bool inDegrees, bool showMaximum, float imageLeft,
                                  float imageTop, float imageWidth, float imageHeight, bool dynamicsCurrent) {
  // 1024/360 steps per degree and 2π/1024 radians per step: 90 degrees become 256 steps, φ = π/2,
  // a line straight up, since y is subtracted.
  constexpr float kDegreesToSteps = 2.8444445f;
  constexpr float kRadiansPerStep = 0.0061359233f;
  if (inDegrees) {
    a = a * kDegreesToSteps;
    b = b * kDegreesToSteps;
    c = c * kDegreesToSteps;
  }
  HueMarkerLayout out;
  const double w = imageWidth;
  const double x0 = imageLeft + w * 0.5, y0 = imageTop + imageHeight * 0.5;
  // Both radii scale with the image width; the height only places the centre.
  auto place = [&](int line, double h, double r1) {
    const double phi = h * static_cast<double>(kRadiansPerStep), r2 = 0.475 * w;
    out.x1[line] = static_cast<float>(x0 + r1 * std::cos(phi));
    out.y1[line] = static_cast<float>(y0 - r1 * std::sin(phi));
    out.x2[line] = static_cast<float>(x0 + r2 * std::cos(phi));
    out.y2[line] = static_cast<float>(y0 - r2 * std::sin(phi));
  };
  // A wedge edge is wrapped into the wheel; the median is drawn where it is.
  auto edge = [](double h) { return vb::CLngOr(h, 0) & 1023; };
  // Worked: a = 10 and b = 40 put the wedge edges at -10, wrapped to 1014, and at 30.
  place(0, a, 0.1 * w);
  place(1, edge(a - b * 0.5), 0.325 * w);
  place(2, edge(a + b * 0.5), 0.325 * w);
  out.showMaximum = showMaximum && dynamicsCurrent;
  if (showMaximum && c >= 0) {
    place(3, edge(a - c * 0.5), 0.4 * w);
    place(4, edge(a + c * 0.5), 0.4 * w);
    out.maximumPlaced = true;
  } else {
    out.showMaximum = false;
  }
  return out;
}

void DrawHueWheelMarkers(HueMarkerLines& lines, float a, float b, float c, bool inDegrees, bool showMaximum) {
  float left, top, width, height;
  if (!lines.ImageRect(left, top, width, height)) return;
  const HueMarkerLayout m =
      ComputeHueMarkers(a, b, c, inDegrees, showMaximum, left, top, width, height, lines.DynamicsPanelCurrent());
  const int count = m.maximumPlaced ? 5 : 3;
  for (int i = 0; i < count; ++i) lines.SetLine(i, m.x1[i], m.y1[i], m.x2[i], m.y2[i]);
  lines.SetLineVisible(3, m.showMaximum);
  lines.SetLineVisible(4, m.showMaximum);
}

void RefreshHueWheelPreview(HueConePicture& picture) {
  LoadHueWheelSettings();
  DrawHueCone(picture);
}

void RefreshHueWheelPanel(const HueWheelPanel& panel) {
  LoadHueWheelSettings();
  if (panel.picture) DrawHueCone(*panel.picture, panel.colorProps);
  float start, wedgeMin, wedgeMax;
  // The start and the minimum and maximum wedge are read in degrees; if any box fails, no marker
  // moves.
  if (panel.markers && BoxSingle(panel.colorProps, 14, start) && BoxSingle(panel.colorProps, 10, wedgeMin) &&
      BoxSingle(panel.colorProps, 11, wedgeMax)) {
    DrawHueWheelMarkers(*panel.markers, start, wedgeMin, wedgeMax, true, true);
  }
}

}  // namespace qz
