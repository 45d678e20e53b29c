// The light effect's settings: what the user edits and what the engine runs.
//
// The effect never reads the registry or a dialog while it runs. The loaders
// fill EffectUser, the settings in the units the user edits (whole numbers as
// stored, degrees, percent). ClampEffectSettings derives the run copy
// EffectRun (the same structure, StarCount in place of OrbStars) from
// EffectUser afresh at the start of every run: it clamps each value to its
// range (the settings catalogue's) and converts it to the unit the engine
// uses. EffectUser itself is never scaled, so running the same settings twice
// never scales them twice.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// One set of effect settings (types as the engine keeps them: Long, Single,
// Boolean 0 / -1). The notes give the run copy's engine unit.
struct EffectSettings {
  int32_t OrbTotal = 0;         // orbs in the scene, 10..999
  int32_t StarCount = 0;        // stars, 100..99,990 (user unit: OrbStars)
  float OrbBiasCore = 0;        // exponent of the core radius table
  float OrbStarLife = 0;        // life exponent
  float OrbHueWedge = 0;        // hue wedge in 1024-step hue units
  float OrbStarVeloc = 0;       // speed factor of core stars
  float OrbRadCoreMul = 0;      // core radius addend
  float OrbRadiusMax = 0;       // largest orb radius
  float OrbRadiusExp = 0;       // fall-off exponent of the orb radii
  int32_t StarPattern = 0;      // pattern code 0..22
  int32_t ColorScheme = 0;      // 0..2
  int32_t OrbDistType = 0;      // shape type 0..13 of the burst velocities
  int32_t BlendMul = 0;         // 0..100 (blur factor BlendMul + 720)
  int32_t BurstFrames = 0;      // frames of the burst and of the collapse
  float BurstSpeed = 0;
  float BurstBiasCore = 0;
  int32_t VisitUniOrbs = 0;     // orbs the camera visits per scene
  int32_t HaloPercent = 0;      // 0..32768
  float HaloRadExp = 0;
  int32_t HaloBright = 0;       // brightness level 0..63
  int32_t HaloHueOff = 0;       // hue steps 0..1024
  float HaloRadMul = 0;
  float HaloVelocity = 0;
  int32_t SplineCtrlPts = 0;    // travel paths, 4..99
  int32_t SplineCtrlStp = 0;    // frames per travel-path step
  int32_t SplineBiasPts = 0;
  float SplineBiasExp = 0;
  float SplineBiasSpd = 0;      // SplinePhase step per frame
  int32_t SplineNebArcs = 0;
  int32_t ControlVector = 0;    // camera control points between orbs
  int32_t ControlOrbs = 0;      // camera control points through an orb
  int32_t ControlFrames = 0;    // frames per camera control point
  float TravelZRotAng = 0;      // roll in radians per frame
  int16_t DidorCycleProps = 0;  // property cycling on (-1) / off (0)
};

// The settings as the user edits them; filled by LoadEffectSettings (and by
// the settings dialog's preview), read by ClampEffectSettings.
extern EffectSettings EffectUser;

// The run copy in engine units (valid after ClampEffectSettings).
extern EffectSettings EffectRun;

// Fills EffectUser (and the filter, hue-cone and cycle-range settings) from
// built-in theme 1..28, or from the stored settings for theme 0.
// starMultiplier scales the stored star count only. Nothing is clamped.
void LoadEffectSettings(int32_t theme, float starMultiplier);

// Sets [Zavad] value `name` of s to a whole number in user units, as the
// settings dialog's preview fills EffectUser from its fields: OrbStars sets
// StarCount, DidorCycleProps the Boolean (not 0 is on). False, s
// untouched, for a name that is no effect value.
bool SetEffectValue(EffectSettings& s, const std::string& name, int32_t value);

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
