// The field tables of the settings dialog.
#include "dialogs/props_fields.h"

namespace qz::dialogs {

const std::vector<StarField>& StarFields() {
  static const std::vector<StarField> v = {
      {0, "OrbTotal", "Orbs (10 - 999):", 10, 999, 3, 10, 10, 750, false},
      {1, "OrbStars", "Stars (* 10) (10 - 9999):", 10, 9999, 4, 10, 50, 6000, false},
      {2, "OrbBiasCore", "Star Bias to Orb Core (0 - 9999):", 0, 9999, 4, 10, 50, 200, false},
      {3, "OrbStarLife", "Star Life Variability (1 - 9999):", 1, 9999, 4, 10, 50, 3000, true},
      {4, "OrbHueWedge", "Orb Hue Wedge Angle (0 - 360):", 0, 360, 3, 1, 5, 30, false},
      {5, "OrbStarVeloc", "Orb Star Velocity (0 - 9999):", 0, 9999, 4, 10, 50, 750, true},
      {6, "OrbRadCoreMul", "Orb Core Radius Mult. (0 - 9999):", 0, 9999, 4, 10, 50, 100, true},
      {7, "OrbRadiusMax", "Orb Radius Maximum (1 - 9999):", 1, 9999, 4, 10, 50, 400, false},
      {8, "OrbRadiusExp", "Orb Radius Exponent (0 - 9999):", 0, 9999, 4, 10, 50, 30, false},
      {10, "BurstFrames", "Burst Frames (1 - 9999):", 1, 9999, 4, 10, 50, 400, false},
      {11, "BurstSpeed", "Burst Speed (1 - 9999):", 1, 9999, 4, 10, 50, 250, false},
      {12, "BurstBiasCore", "Orb Bias to Burst Core (0 - 9999):", 0, 9999, 4, 10, 50, 50, false},
      {13, "VisitUniOrbs", "Visit Orbs per Uni-Burst (1 - 99):", 1, 99, 2, 1, 1, 15, false},
      {20, "HaloPercent", "Halo Star Percent (0 - 100):", 0, 100, 3, 1, 1, 3, true},
      {21, "HaloRadExp", "Halo Exponent (1 - 999)", 1, 999, 3, 1, 10, 140, false},
      {22, "HaloBright", "Halo Brightness (0 - 100):", 0, 100, 3, 1, 1, 30, false},
      {23, "HaloHueOff", "Halo Hue Offset (0 - 360):", 0, 360, 3, 1, 5, 30, true},
      {24, "HaloRadMul", "Halo Radius Multiplier (0 - 9999):", 0, 9999, 4, 10, 50, 150, false},
      {25, "HaloVelocity", "Halo Star Velocity (0 - 9999):", 0, 9999, 4, 10, 50, 200, true},
      {30, "SplineCtrlPts", "Control Points (4 - 99):", 4, 99, 2, 1, 1, 16, false},
      {31, "SplineCtrlStp", "Steps per Control Point (0 - 9999):", 0, 9999, 4, 10, 50, 400, false},
      {32, "SplineBiasPts", "Bias Points (1 - 99):", 1, 99, 2, 1, 1, 12, false},
      {33, "SplineBiasExp", "Bias Point Span (0 - 9999):", 0, 9999, 4, 10, 50, 8800, true},
      {34, "SplineBiasSpd", "Bias Point Speed (0 - 9999):", 0, 9999, 4, 10, 50, 10, true},
      {35, "SplineNebArcs", "Spline Nebula Arcs (0 - 99):", 0, 99, 2, 1, 1, 0, false},
      {40, "ControlVector", "Ctrl. Points between Orbs (1 - 99):", 1, 99, 2, 1, 1, 3, false},
      {41, "ControlOrbs", "Ctrl. Points through Orbs (1 - 99):", 1, 99, 2, 1, 1, 4, false},
      {42, "ControlFrames", "Frames per Ctrl. Point (1 - 9999):", 1, 9999, 4, 10, 50, 400, false},
      {43, "TravelZRotAng", "Z Rotation Angle Inc. (0 - 9999):", 0, 9999, 4, 10, 50, 15, true},
  };
  return v;
}

const std::vector<HueField>& HueFields() {
  static const std::vector<HueField> v = {
      {0, "HWC_ConeBright", "Hue Cone Brightness (0 - 100):", 0, 100, false, 3, 1, 1, 100, 60},
      {1, "HWC_ConeBlack", "Hue Darkness Fade (0 - 100):", 0, 100, false, 3, 1, 1, 25, 61},
      {2, "HWC_ConeBBias", "Hue Brightness Bias (0 - 999):", 0, 999, false, 3, 10, 10, 200, 62},
      {3, "HWC_ConeTwist", "Hue Twist Angle (-999 - 999):", -999, 999, false, 4, 5, 5, 45, 63},
      {10, "HWC_WedgeMin", "Minimum Hue Wedge (0-360):", 0, 360, false, 3, 0, 0, 100, 65},
      {11, "HWC_WedgeMax", "Maximum Hue Wedge (0-360):", 0, 360, false, 3, 0, 0, 150, 66},
      {12, "HWC_WedgeFra", "Hue Wedge Frames (1-99999):", 1, 99999, false, 5, 0, 0, 7200, 67},
      {13, "HWC_StartFra", "Hue Cycle Frames (1.0-99999):", 1, 99999, true, 7, 0, 0, 30000, 68},
      {14, "HWC_StartAng", "Hue Wheel Start Angle (0-360):", 0, 360, false, 3, 0, 0, 235, 69},
  };
  return v;
}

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

}  // namespace qz::dialogs
