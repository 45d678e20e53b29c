// The light effect's settings: what the user edits and what the engine runs.
//
// The effect never reads the registry or a dialog while it runs. The loaders
// fill EffectUser, the settings in the units the user edits (whole numbers as
// stored, degrees, percent). ClampEffectSettings derives the run copy (one
// program-wide value per [Zavad] setting, named as the setting, with
// StarCount in place of OrbStars) from EffectUser afresh at the start of every
// run: it clamps each value to its range and converts it to the unit the
// engine uses. EffectUser itself is never scaled, so running the same
// settings twice never scales them twice.
#pragma once

#include <cstdint>

namespace qz {

// One set of effect settings (types as the engine keeps them: Long, Single,
// Boolean 0 / -1).
struct EffectSettings {
  int32_t OrbTotal = 0;
  int32_t StarCount = 0;
  float OrbBiasCore = 0;
  float OrbStarLife = 0;
  float OrbHueWedge = 0;
  float OrbStarVeloc = 0;
  float OrbRadCoreMul = 0;
  float OrbRadiusMax = 0;
  float OrbRadiusExp = 0;
  int32_t StarPattern = 0;
  int32_t ColorScheme = 0;
  int32_t OrbDistType = 0;
  int32_t BlendMul = 0;
  int32_t BurstFrames = 0;
  float BurstSpeed = 0;
  float BurstBiasCore = 0;
  int32_t VisitUniOrbs = 0;
  int32_t HaloPercent = 0;
  float HaloRadExp = 0;
  int32_t HaloBright = 0;
  int32_t HaloHueOff = 0;
  float HaloRadMul = 0;
  float HaloVelocity = 0;
  int32_t SplineCtrlPts = 0;
  int32_t SplineCtrlStp = 0;
  int32_t SplineBiasPts = 0;
  float SplineBiasExp = 0;
  float SplineBiasSpd = 0;
  int32_t SplineNebArcs = 0;
  int32_t ControlVector = 0;
  int32_t ControlOrbs = 0;
  int32_t ControlFrames = 0;
  float TravelZRotAng = 0;
  int16_t DidorCycleProps = 0;
};

// The settings as the user edits them; filled by LoadEffectSettings (and by
// the settings dialog's preview), read by ClampEffectSettings.
extern EffectSettings EffectUser;

// The run copy in engine units (valid after ClampEffectSettings).
extern int32_t OrbTotal;        // orbs in the scene, 10..999
extern int32_t StarCount;       // stars, 100..99,990
extern float OrbBiasCore;       // exponent of the core radius table
extern float OrbStarLife;       // life exponent
extern float OrbHueWedge;       // hue wedge in 1024-step hue units
extern float OrbStarVeloc;      // speed factor of core stars
extern float OrbRadCoreMul;     // core radius addend
extern float OrbRadiusMax;      // largest orb radius
extern float OrbRadiusExp;      // fall-off exponent of the orb radii
extern int32_t StarPattern;     // pattern code 0..22
extern int32_t ColorScheme;     // 0..2
extern int32_t OrbDistType;     // shape type 0..13 of the burst velocities
extern int32_t BlendMul;        // 0..100 (blur factor BlendMul + 720)
extern int32_t BurstFrames;     // frames of the burst and of the collapse
extern float BurstSpeed;
extern float BurstBiasCore;
extern int32_t VisitUniOrbs;    // orbs the camera visits per scene
extern int32_t HaloPercent;     // 0..32768
extern float HaloRadExp;
extern int32_t HaloBright;      // brightness level 0..63
extern int32_t HaloHueOff;      // hue steps 0..1024
extern float HaloRadMul;
extern float HaloVelocity;
extern int32_t SplineCtrlPts;   // travel paths, 4..99
extern int32_t SplineCtrlStp;   // frames per travel-path step
extern int32_t SplineBiasPts;
extern float SplineBiasExp;
extern float SplineBiasSpd;     // SplinePhase step per frame
extern int32_t SplineNebArcs;
extern int32_t ControlVector;   // camera control points between orbs
extern int32_t ControlOrbs;     // camera control points through an orb
extern int32_t ControlFrames;   // frames per camera control point
extern float TravelZRotAng;     // roll in radians per frame
extern int16_t DidorCycleProps; // property cycling on (-1) / off (0)

// Fills EffectUser (and the filter, hue-cone and cycle-range settings) from
// built-in theme 1..28, or from the stored settings for theme 0.
// starMultiplier scales the stored star count only. Nothing is clamped.
void LoadEffectSettings(int32_t theme, float starMultiplier);

// The opening step of every run: the cycle ranges into their bounds, then
// the run copy := EffectUser clamped and converted to engine units.
void ClampEffectSettings();

// The last three clamps of a run, once the one-scene flag is known: with
// themes cycling the visit count comes from EffectFPC; the burst is narrowed
// to one camera visit; the visits to the orbs there are.
void FinishEffectClamps(bool themesCycle);

// Degrees to 1024-step hue units: the Single 2.8444445 as a double.
constexpr double kDegreesToHueSteps = 2.844444513320923;
// One degree in radians.
constexpr double kRadiansPerDegree = 0.017453292519943278;

}  // namespace qz
