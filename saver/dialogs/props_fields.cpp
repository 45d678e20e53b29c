// The field tables of the settings dialog.
#include "dialogs/props_fields.h"

#include "base/vb.h"

namespace qz::dialogs {

namespace {

// The catalogue row edited in box `index` of the control array `control`.
const SettingDef* RowOf(const SettingGroup& group, WorkingCopy control, int index) {
  // The first row whose control and control index both match is returned, so a later duplicate row
  // in the group is never found.
  for (const SettingDef& d : group) {
    if (d.control == control && d.controlIndex == index) return &d;
  }
  // nullptr leaves the field's FieldSetting empty: name "", range 0..0, default 0 and preset field
  // -1.
  return nullptr;
}

// The catalogue row is looked up in kZavadGroup by box txtStars(index), so a table index must
// equal its row's controlIndex or the field gets no row.
StarField Star(int index, const char* caption, int16_t chars, int16_t arrow, int16_t spin, bool cyclable) {
  StarField f;
  f.setting = RowOf(kZavadGroup, WorkingCopy::TxtStars, index);
  f.index = index;
  f.caption = caption;
  f.chars = chars;
  f.arrow = arrow;
  f.spin = spin;
  f.cyclable = cyclable;
  return f;
}

// Like Star, but the row is looked up in kGenColorGroup by box txtColorProps(index).
HueField Hue(int index, const char* caption, int16_t chars, int16_t arrow, int16_t spin, HueRedraw redraw) {
  HueField f;
  f.setting = RowOf(kGenColorGroup, WorkingCopy::TxtColorProps, index);
  f.index = index;
  f.caption = caption;
  f.chars = chars;
  f.arrow = arrow;
  f.spin = spin;
  f.redraw = redraw;
  return f;
}

// The group is passed per call because the trail box's row is in kZavadGroup and the other boxes'
// rows are in kDirectXGroup; every display box steps by 1.
DisplayField Display(const SettingGroup& group, WorkingCopy control, int index, int16_t chars) {
  DisplayField f;
  f.setting = RowOf(group, control, index);
  f.control = control;
  f.index = index;
  f.chars = chars;
  f.arrow = 1;
  return f;
}

// Names the cyclable argument so the true entries stand out in the StarFields table.
constexpr bool kCycled = true;

}  // namespace

// Reads the row's default text through vb::Val; without a catalogue row the default is 0.
double FieldSetting::Default() const { return setting ? vb::Val(setting->defaultText) : 0; }

// Built once, on the first call, as a function-local static and returned by reference, so pointers
// handed out by FindStarField stay valid. Indexes 9, 14 to 19, 26 to 29 and 36 to 39 have no
// entry.
const std::vector<StarField>& StarFields() {
  // index, caption, chars, arrow, spin, cyclable
  static const std::vector<StarField> v = {
      Star(0, "Orbs (10 - 999):", 3, 10, 10, false),
      Star(1, "Stars (* 10) (10 - 9999):", 4, 10, 50, false),
      Star(2, "Star Bias to Orb Core (0 - 9999):", 4, 10, 50, false),
      Star(3, "Star Life Variability (1 - 9999):", 4, 10, 50, kCycled),
      Star(4, "Orb Hue Wedge Angle (0 - 360):", 3, 1, 5, false),
      Star(5, "Orb Star Velocity (0 - 9999):", 4, 10, 50, kCycled),
      Star(6, "Orb Core Radius Mult. (0 - 9999):", 4, 10, 50, kCycled),
      Star(7, "Orb Radius Maximum (1 - 9999):", 4, 10, 50, false),
      Star(8, "Orb Radius Exponent (0 - 9999):", 4, 10, 50, false),
      Star(10, "Burst Frames (1 - 9999):", 4, 10, 50, false),
      Star(11, "Burst Speed (1 - 9999):", 4, 10, 50, false),
      Star(12, "Orb Bias to Burst Core (0 - 9999):", 4, 10, 50, false),
      Star(13, "Visit Orbs per Uni-Burst (1 - 99):", 2, 1, 1, false),
      Star(20, "Halo Star Percent (0 - 100):", 3, 1, 1, kCycled),
      Star(21, "Halo Exponent (1 - 999)", 3, 1, 10, false),
      Star(22, "Halo Brightness (0 - 100):", 3, 1, 1, false),
      Star(23, "Halo Hue Offset (0 - 360):", 3, 1, 5, kCycled),
      Star(24, "Halo Radius Multiplier (0 - 9999):", 4, 10, 50, false),
      Star(25, "Halo Star Velocity (0 - 9999):", 4, 10, 50, kCycled),
      Star(30, "Control Points (4 - 99):", 2, 1, 1, false),
      Star(31, "Steps per Control Point (0 - 9999):", 4, 10, 50, false),
      Star(32, "Bias Points (1 - 99):", 2, 1, 1, false),
      Star(33, "Bias Point Span (0 - 9999):", 4, 10, 50, kCycled),
      Star(34, "Bias Point Speed (0 - 9999):", 4, 10, 50, kCycled),
      Star(35, "Spline Nebula Arcs (0 - 99):", 2, 1, 1, false),
      Star(40, "Ctrl. Points between Orbs (1 - 99):", 2, 1, 1, false),
      Star(41, "Ctrl. Points through Orbs (1 - 99):", 2, 1, 1, false),
      Star(42, "Frames per Ctrl. Point (1 - 9999):", 4, 10, 50, false),
      Star(43, "Z Rotation Angle Inc. (0 - 9999):", 4, 10, 50, kCycled),
  };
  return v;
}

// Boxes 10, 11 and 14 redraw the panel because RedrawHueMarkers places the marker lines at their
// angles; boxes 12 and 13 redraw nothing.
const std::vector<HueField>& HueFields() {
  using R = HueRedraw;
  // index, caption, chars, arrow, spin, what leaving the box redraws
  static const std::vector<HueField> v = {
      Hue(0, "Hue Cone Brightness (0 - 100):", 3, 1, 1, R::Cone),
      Hue(1, "Hue Darkness Fade (0 - 100):", 3, 1, 1, R::Cone),
      Hue(2, "Hue Brightness Bias (0 - 999):", 3, 10, 10, R::Cone),
      Hue(3, "Hue Twist Angle (-999 - 999):", 4, 5, 5, R::Cone),
      Hue(10, "Minimum Hue Wedge (0-360):", 3, 0, 0, R::Panel),
      Hue(11, "Maximum Hue Wedge (0-360):", 3, 0, 0, R::Panel),
      Hue(12, "Hue Wedge Frames (1-99999):", 5, 0, 0, R::None),
      Hue(13, "Hue Cycle Frames (1.0-99999):", 7, 0, 0, R::None),
      Hue(14, "Hue Wheel Start Angle (0-360):", 3, 0, 0, R::Panel),
  };
  return v;
}

// Rows are told apart by control and index together, since txtFilterRGB and txtDesktopBlend both
// number their boxes from 0; the trail box, which is not in a control array, uses -1.
const std::vector<DisplayField>& DisplayFields() {
  // group, box, chars
  static const std::vector<DisplayField> v = {
      Display(kZavadGroup, WorkingCopy::TxtBlendMult, -1, 3),
      Display(kDirectXGroup, WorkingCopy::TxtFilterRGB, 0, 3),
      Display(kDirectXGroup, WorkingCopy::TxtFilterRGB, 1, 3),
      Display(kDirectXGroup, WorkingCopy::TxtFilterRGB, 2, 3),
      Display(kDirectXGroup, WorkingCopy::TxtDesktopBlend, 0, 2),
      Display(kDirectXGroup, WorkingCopy::TxtDesktopBlend, 1, 3),
  };
  return v;
}

// Linear scan of the 29 rows; returns a pointer into the static table or nullptr.
const StarField* FindStarField(int index) {
  for (const auto& f : StarFields())
    if (f.index == index) return &f;
  return nullptr;
}

const HueField* FindHueField(int index) {
  for (const auto& f : HueFields())
    if (f.index == index) return &f;
  return nullptr;
}

// Both must match: (TxtFilterRGB, 1) gives the third row and (TxtDesktopBlend, 1) the sixth.
const DisplayField* FindDisplayField(WorkingCopy control, int index) {
  for (const auto& f : DisplayFields())
    if (f.control == control && f.index == index) return &f;
  return nullptr;
}

}  // namespace qz::dialogs
