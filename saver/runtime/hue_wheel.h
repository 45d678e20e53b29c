// The hue wheel: a loop of 1024 hue steps, red, yellow, green, cyan, blue,
// magenta and back to red, with five user-placed inner boundaries and an
// optional travelling bright spot (the bubble). Loads the wheel settings,
// builds HueWheelTable, moves and paints the bubble, and makes the per-frame
// hue step (wheel turn, wedge swing, HueConeTable rebuilt by the library).
// Also the small colour operations used elsewhere.
//
// Colour orders: window order 0x00BBGGRR (HueWheelColor,
// HueColorFromDegrees, window drawing) and frame order 0x00RRGGBB
// (HueWheelTable, HueConeTable, the frame buffers).
#pragma once

#include <cstdint>

#include "runtime/dialog_fields.h"

namespace qz {

constexpr int32_t kHueSteps = 1024;

// The five boundaries' values in section "Advanced" and their defaults in
// degrees (the advanced dialog shows and stores the same texts; they are
// not part of the template set).
inline constexpr const char* kHueWheelBoundNames[5] = {"Adv_HueWheel0", "Adv_HueWheel1", "Adv_HueWheel2",
                                                       "Adv_HueWheel3", "Adv_HueWheel4"};
inline constexpr const char* kHueWheelBoundDefaults[5] = {"100", "150", "180", "255", "315"};

// The five boundaries in hue steps, ascending, each 0..1024: where the wheel
// is yellow, green, cyan, blue and magenta (step 0 is red).
extern int32_t HueWheelBound[5];
// Segment lengths: Bound1 - Bound0, ..., Bound4 - Bound3, 1024 - Bound4.
extern int32_t HueWheelSpan[5];

// The bubble: position in hue steps (moves), strength 0..1, half-width in
// hue steps, speed in hue steps per frame.
extern float HWB_Start, HWB_Level, HWB_BSpan, HWB_Speed;
// The whole-step centre at which the bubble was last painted (one for every
// table it is painted into).
extern int32_t HueWheelBubbleCentre;

// Frame order: the wheel without the bubble, and with it (the library reads
// HueWheelTable).
extern int32_t HueWheelBaseTable[kHueSteps];
extern int32_t HueWheelTable[kHueSteps];

// The boundaries and the bubble, from section "Advanced" (no boxes) or from
// the advanced dialog's txtHueWheel boxes 0..8 (five boundaries in degrees,
// bubble start, strength, half-width, speed; each a whole number). Each
// boundary is clamped to the one before it .. 360. HWB_Start goes back to
// its setting. A box that is not a number ends the load there.
void LoadHueWheelSettings(const DialogTextFields* advancedBoxes = nullptr);

// The wheel colour of hue index i (i And 1023), window order.
int32_t HueWheelColor(int32_t i);
// The fixed six-ramp colour of an angle in degrees (any value; wraps),
// window order.
int32_t HueColorFromDegrees(int32_t degrees);
// Bytes 0 and 2 swapped (byte 3 dropped) when BitsPerPixel is 24 or more.
int32_t ColorForDepth(int32_t colour);
// Every channel moved towards 255 by the fraction f.
int32_t LightenColor(int32_t colour, float f);

// rebuildBase: HueWheelBaseTable and HueWheelTable from the boundaries;
// applyBubble: the bubble advanced and painted into HueWheelTable.
void BuildHuePalette(bool rebuildBase, bool applyBubble);

// Paints the bubble into wheel (1024 entries) from base (may be the same
// table): advance moves it by HWB_Speed first; it is repainted only when
// its whole-step centre changed, or when forced. Nothing without an active
// bubble (strength and half-width above 0).
void ApplyHueWheelBubble(int32_t* wheel, const int32_t* base, bool force, bool advance);

// The hue step of one animation frame: phase + 2 pi, the wheel index one
// HWC_StartFra-th turn on, the wedge width swung between HWC_WedgeMin and
// HWC_WedgeMax, the bubble moved, HueConeTable rebuilt by the library (forced
// on a scene's first frame). With redraw, the settings dialog's hue panel
// (SettingsDialogHuePanel) follows: its cone disk while the bubble is active,
// its marker lines every frame.
void AdvanceHueWheel(double& wheelIndex, double& phase, int32_t& wedgeWidth, bool redraw, bool firstFrame);

}  // namespace qz
