/*
 * Builds the 1024-step hue wheel from five ascending boundaries, paints the travelling bubble over
 * it and advances the hue state each frame. LoadHueWheelSettings fills HueWheelBound, HueWheelSpan
 * and the HWB values from the registry or the advanced dialog's boxes. HueWheelColor and
 * BuildHuePalette turn the boundaries into colours, and ApplyHueWheelBubble lightens a
 * cosine-shaped band around HWB_Start, skipping the work while its whole-step centre stays put.
 * AdvanceHueWheel turns the wheel, swings the wedge, repaints the bubble, has the library rebuild
 * HueConeTable and can redraw the settings dialog's hue panel.
 */
#include "runtime/hue_wheel.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/locale_number.h"
#include "base/vb.h"
#include "runtime/angles.h"
#include "runtime/effect_settings.h"
#include "runtime/globals.h"
#include "runtime/hue_cone.h"
#include "runtime/keldra_binding.h"
#include "settings/catalogue.h"
#include "settings/helpers.h"
#include "settings/registry.h"

namespace qz {

// The default degrees as hue steps (100 × 1024/360 = 284.4 gives 284); the last span is 1024 - 896
// = 128.
int32_t HueWheelBound[5] = {284, 427, 512, 725, 896};
int32_t HueWheelSpan[5] = {143, 85, 213, 171, 128};
float HWB_Start = 0, HWB_Level = 0, HWB_BSpan = 0, HWB_Speed = 0;
int32_t HueWheelBubbleCentre = 0;
int32_t HueWheelBaseTable[kHueSteps] = {};
int32_t HueWheelTable[kHueSteps] = {};

namespace {

constexpr const char* kAdvanced = "Advanced";

// The bubble's four values, in the order of the advanced dialog's boxes 5..8.
constexpr const char* kBubbleNames[4] = {"Adv_HWB_Start", "Adv_HWB_Level", "Adv_HWB_BSpan", "Adv_HWB_Speed"};
// Bubble value k lives in box 5 + k, after the boundary boxes 0..4.
constexpr int kFirstBubbleBox = 5;

// A box's text as a whole number (rounded, halves to even); false when it
// is not a number at all.
bool BoxNumber(const DialogTextFields& boxes, int index, int32_t& out) {
  std::string text;
  double v;
  if (!boxes.GetText(index, text) || !ParseLocaleNumber(text, NumberFormat{}, v)) return false;
  return vb::CLng(v, out);
}

int32_t StoredBubbleValue(const char* name) {
  const SettingDef* d = kAdvancedGroup.Find(name);
  return GetZavadLong(kAdvanced, name, d ? vb::CLngOr(vb::Val(d->defaultText), 0) : 0);
}

// The bubble value k (0 start, 1 strength, 2 half-width, 3 speed) from its
// whole-number setting, clamped and scaled.
void SetBubbleValue(int k, int32_t setting) {
  // Clamped as a whole number and then scaled: strength 50 gives 0.5, half-width 1000 gives 102.4
  // steps and speed 500 gives 0.5 steps a frame.
  const double v = ClampToRunRange(kAdvancedGroup, kBubbleNames[k], setting);
  switch (k) {
    case 0: HWB_Start = static_cast<float>(v * kDegreesToHueSteps); break;
    case 1: HWB_Level = static_cast<float>(v * 0.01); break;
    case 2: HWB_BSpan = static_cast<float>(v * 0.0001 * 1024); break;
    default: HWB_Speed = static_cast<float>(v * 0.001); break;
  }
}

// Red in the low byte, which is window order.
int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

// The wheel colour of position t (0 <= t < 1) in segment k (0..5): one
// channel rising or falling, the other two fixed at 255 and 55.
int32_t SegmentColour(int k, double t, double tSingle) {
  // Both ramps run from 55 to 255; at t = 0.5 the rising channel is 155.
  const int32_t rising = static_cast<int32_t>(std::floor(200.0 * t + 55.0));
  const int32_t falling = static_cast<int32_t>(std::floor(200.0 * (1.0 - tSingle) + 55.0));
  switch (k) {
    case 0: return Rgb(255, rising, 55);   // red to yellow
    case 1: return Rgb(falling, 255, 55);  // yellow to green
    case 2: return Rgb(55, 255, rising);   // green to cyan
    case 3: return Rgb(55, falling, 255);  // cyan to blue
    case 4: return Rgb(rising, 55, 255);   // blue to magenta
    default: return Rgb(255, 55, falling);  // magenta to red
  }
}

double ToSingle(double v) { return static_cast<double>(static_cast<float>(v)); }

}  // namespace

void LoadHueWheelSettings(const DialogTextFields* boxes) {
  int32_t b[5];
  int32_t low = 0;
  for (int k = 0; k < 5; ++k) {
    int32_t v;
    if (boxes) {
      if (!BoxNumber(*boxes, k, v)) return;
    } else {
      v = GetZavadLong(kAdvanced, kHueWheelBoundNames[k], std::atoi(kHueWheelBoundDefaults[k]));
    }
    // Each boundary is held between the one before it and 360, so 100 then 90 makes the second
    // 100. A box that fails here returns before any global changes.
    b[k] = low = ClampLong(v, low, 360);
  }
  for (int k = 0; k < 5; ++k) HueWheelBound[k] = vb::CLngOr(b[k] * kDegreesToHueSteps, HueWheelBound[k]);
  for (int k = 0; k < 4; ++k) HueWheelSpan[k] = HueWheelBound[k + 1] - HueWheelBound[k];
  HueWheelSpan[4] = kHueSteps - HueWheelBound[4];

  for (int k = 0; k < 4; ++k) {
    int32_t v;
    if (boxes) {
      // A failing bubble box returns after the boundaries and earlier bubble values are already
      // stored.
      if (!BoxNumber(*boxes, kFirstBubbleBox + k, v)) return;
    } else {
      v = StoredBubbleValue(kBubbleNames[k]);
    }
    SetBubbleValue(k, v);
  }
}

int32_t HueWheelColor(int32_t i) {
  const int32_t h = i & (kHueSteps - 1);
  const int32_t starts[6] = {0, HueWheelBound[0], HueWheelBound[1], HueWheelBound[2], HueWheelBound[3],
                             HueWheelBound[4]};
  for (int k = 0; k < 6; ++k) {
    // Equal boundaries give an empty segment. With the defaults, h = 398 gives t = 114/143 ≈
    // 0.797, so red falls to 95: Rgb(95, 255, 55).
    const int32_t end = k < 5 ? starts[k + 1] : kHueSteps;
    if (h >= starts[k] && h < end) {
      const double t = static_cast<double>(h - starts[k]) / (end - starts[k]);
      return SegmentColour(k, t, ToSingle(t));
    }
  }
  return SegmentColour(0, 0.0, 0.0);  // boundaries out of order: red
}

int32_t HueColorFromDegrees(int32_t degrees) {
  // -30 wraps to 330, which is segment 5 at t = 0.5: Rgb(255, 55, 155). The segments here are
  // fixed 60-degree ramps.
  const int32_t d = ((degrees % 360) + 360) % 360;
  const double t = ToSingle((d % 60) * 0.016666666666666666);
  return SegmentColour(d / 60, t, t);
}

int32_t ColorForDepth(int32_t c) {
  if (BitsPerPixel < 24) return c;
  return (c & 0xFF) * 65536 + (c & 0xFF00) + (c & 0xFF0000) / 65536;
}

int32_t LightenColor(int32_t c, float f) {
  const double fd = static_cast<double>(f);
  const int32_t lo = c & 0xFF, mid = (c >> 8) & 0xFF, hi = (c >> 16) & 0xFF;
  // The upper channels lose their fractions to the masks, while the low one is rounded with the
  // sum: black at f = 0.25 gives 64 in the low byte and 63 in the other two.
  const int32_t midPart = vb::CLngOr((255 - mid) * 256 * fd, 0) & 0xFF00;
  const int32_t hiPart = vb::CLngOr((255.0 - hi) * 65536 * fd, 0) & 0xFF0000;
  return vb::CLngOr(static_cast<double>(c) + (255 - lo) * fd + midPart + hiPart, c);
}

void ApplyHueWheelBubble(int32_t* wheel, const int32_t* base, bool force, bool advance) {
  if (HWB_Level <= 0 || HWB_BSpan <= 0) return;
  if (advance) {
    HWB_Start = HWB_Start + HWB_Speed;
    if (HWB_Start >= 1024.0f) HWB_Start = HWB_Start - 1024.0f;
  }
  const int32_t c = static_cast<int32_t>(std::trunc(HWB_Start));
  // The centre is shared, so painting one table records it for every table.
  if (c == HueWheelBubbleCentre && !force) return;
  HueWheelBubbleCentre = c;
  // When both are the same table, the bubble goes over whatever it already holds.
  if (wheel != base) std::memcpy(wheel, base, sizeof(int32_t) * kHueSteps);

  // A raised cosine: full strength at the centre, the floor at the
  // half-width; from 512 steps on it spans the half wheel over a floor.
  float step, amplitude, floor;
  // Strength 1 with half-width 768 gives floor 0.5, so the opposite side is still lightened by
  // 0.5; below 512 the weight falls to about 0 at the half-width.
  if (HWB_BSpan < 512.0f) {
    step = static_cast<float>(kPi / HWB_BSpan);
    amplitude = HWB_Level;
    floor = 0.0f;
  } else {
    step = static_cast<float>(kPi / 512.0);
    floor = static_cast<float>(static_cast<double>(HWB_Level) * (HWB_BSpan - 512.0) / 512.0);
    amplitude = HWB_Level - floor;
  }
  const int32_t mask = kHueSteps - 1;
  wheel[c & mask] = LightenColor(wheel[c & mask], HWB_Level);
  const int32_t half = ClampLong(vb::CLngOr(HWB_BSpan, 0), 0, 512);
  float a = 0.0f;
  for (int32_t j = 1; j <= half; ++j) {
    a = a + step;
    const float w = static_cast<float>(floor + amplitude * (std::cos(static_cast<double>(a)) * 0.5 + 0.5));
    wheel[(c + j) & mask] = LightenColor(wheel[(c + j) & mask], w);
    wheel[(c - j) & mask] = LightenColor(wheel[(c - j) & mask], w);
  }
}

void BuildHuePalette(bool rebuildBase, bool applyBubble) {
  if (rebuildBase) {
    for (int32_t i = 0; i < kHueSteps; ++i) {
      HueWheelBaseTable[i] = ColorForDepth(HueWheelColor(i));
      HueWheelTable[i] = HueWheelBaseTable[i];
    }
  }
  // Forced after a rebuild, because the copy overwrote the painted bubble.
  if (applyBubble) ApplyHueWheelBubble(HueWheelTable, HueWheelBaseTable, rebuildBase, true);
}

void AdvanceHueWheel(double& wheelIndex, double& phase, int32_t& wedgeWidth, bool redraw, bool firstFrame) {
  phase = phase + kTwoPi;
  // With StartFra 30000, one turn takes 30000 frames.
  wheelIndex = wheelIndex + static_cast<double>(1024.0f / HWC_StartFra);
  if (wheelIndex >= 1024) wheelIndex = wheelIndex - 1024;
  const double lo = HWC_WedgeMin, hi = HWC_WedgeMax;
  int32_t width;
  // Phase grows by 2π a frame, so one swing takes HWC_WedgeFra frames. Widths 284..427 swing 355.5
  // ± 71.5, and a width that does not fit a Long keeps the old one.
  if (vb::CLng((lo + hi) * 0.5 + std::fabs(lo - hi) * 0.5 * std::sin(phase / HWC_WedgeFra), width)) wedgeWidth = width;
  BuildHuePalette(false, true);
  // The library reads HueWheelTable, so the bubble must be painted first.
  lib::CalcHueConeBrightness(HueWheelTable, HueConeTable, firstFrame ? 1 : 0, HWC_ConeBright, HWC_ConeBlack,
                             HWC_ConeBBias, HWC_ConeTwist, HWB_Level, HWB_BSpan, HWB_Start);

  const HueWheelPanel* panel = SettingsDialogHuePanel;
  if (!redraw || panel == nullptr) return;
  // The disk is redrawn only while a bubble is active; the markers get hue steps, with c = -1 so
  // the maximum lines stay hidden.
  if (HWB_Level > 0 && HWB_BSpan > 0 && panel->picture) DrawHueCone(*panel->picture, panel->colorProps);
  if (panel->markers)
    DrawHueWheelMarkers(*panel->markers, static_cast<float>(wheelIndex), static_cast<float>(wedgeWidth), -1, false,
                        false);
}

}  // namespace qz
