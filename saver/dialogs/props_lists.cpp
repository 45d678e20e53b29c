// The fixed list contents of the settings dialog.
#include "dialogs/props_lists.h"

namespace qz::dialogs {

// Each list is built on its first call and then kept; inserting or reordering names would shift
// the value of every later item.
const std::vector<std::string>& ExtrasPanelNames() {
  static const std::vector<std::string> v = {"Orb Burst / Travel Properties", "Orb Halo Properties",
                                             "Orb Spline Properties", "Orb Visit Properties",
                                             "Cycle Property Settings"};
  return v;
}

const std::vector<std::string>& OrbDistributionNames() {
  static const std::vector<std::string> v = {
      "Spherical Shell", "Star Lines - 8",  "Star Lines - 12", "Star Lines - 16",   "Star Lines - 24",
      "Star Lines - 32", "Globe Arcs - 4",  "Globe Arcs - 6",  "Globe Arcs - 10",   "Globe Arcs - 16",
      "Globe Arcs - 24", "Disk in X-Z Plane", "Disk in Y-Z Plane", "Disks in All Planes"};
  return v;
}

const std::vector<std::string>& StarPatternNames() {
  // The pattern list starts as a copy of the 14 orb distributions, so those 14 values agree in
  // both lists, then appends nine more: 14 + 9 = 23 items.
  static const std::vector<std::string> v = [] {
    std::vector<std::string> s = OrbDistributionNames();
    for (const char* n : {"Mix Star Lines", "Mix Globe Arcs", "Mix Lines, Arcs", "Mix Lines, Arcs, Sphere",
                          "Spline Patterns", "Mix All Patterns", "Vastrels", "Point Attractor", "Fractal IFS"})
      s.push_back(n);
    return s;
  }();
  return v;
}

const std::vector<std::string>& ColorSchemeNames() {
  static const std::vector<std::string> v = {"Orb Radius", "Orb Distance", "Orb Location"};
  return v;
}

const std::vector<std::string>& CyclePropNames() {
  // The two entries marked unused stay in the list, so the later slots keep their positions and
  // therefore their values.
  static const std::vector<std::string> v = {
      "Star Life Variability", "Orb Core Bright [UNUSED]", "Orb Star Velocity",  "Orb Core Radius Mult",
      "Halo Percentage",       "Halo Bright [UNUSED]",     "Halo Hue Offset",    "Halo Star Velocity",
      "Spline Bias Span",      "Spline Bias Speed",        "Z Rotation Angle Inc.", "Blending Multiplier"};
  return v;
}

}  // namespace qz::dialogs
