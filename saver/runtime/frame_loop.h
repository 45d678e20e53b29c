// The light effect's frame loop: a run prepares the settings, arrays and
// radius tables of one theme, then plays scenes; each scene bursts the orbs
// out of the centre, holds while the camera flies from orb to orb, and
// collapses them again. Every frame re-evaluates the cycled properties,
// steps the hue wheel, colours the orbs, renders, presents and paces.
#pragma once

#include <cstdint>

namespace qz {

// What one run keeps between its frames (local to the run: a handler that
// starts another run inside this one's message pump gets its own).
struct DidorRunState {
  bool oneScene = false;   // themes cycle: the run plays one scene
  double wheelIndex = 0;   // position on the 1024-step hue wheel
  double phase = 0;        // 2 pi x frames played in the scene
  int32_t wedge = 0;       // hue-wedge width in hue steps
  bool firstFrame = true;  // the scene's first frame is still to come
  int32_t burstState = 0;  // 0 burst, 1 hold, 2 collapse
  int32_t burstStep = 0;   // 0..BurstFrames: how far the burst has gone
};

// The innermost run being played, nullptr when none (for observers such as
// tests; the run owns it).
const DidorRunState* ActiveDidorRun();
// How many runs are on the stack now, one inside the other (for observers).
int32_t DidorRunsOnStack();

constexpr int32_t kBurstOut = 0;
constexpr int32_t kBurstHold = 1;
constexpr int32_t kBurstCollapse = 2;

// Plays the loaded theme (the run copy must have been filled just before)
// into the current render surface until G_bCancel is set, or for exactly one
// scene when themes cycle. redrawHuePictures redraws the settings dialog's
// hue pictures every frame. Each scene that played to its end is reported
// to the video recorder (VideoSceneEnded).
void RunDidorEffect(bool redrawHuePictures);

// True (-1) while the video recorder records one file per theme of a cycle;
// set by the recorder.
extern int16_t VideoCycleThemes;

// Whether a run plays one scene: themes cycle (Adv_ZaviCycle not 0) in the
// full-screen run or the system preview, or the video dialog is the active
// form and records a theme cycle (VideoCycleThemes).
bool PlaysOneScene();

// ---- The steps of a run -----------------------------------------------------

// The value of cycled property `slot` at time t (2 pi x frames):
// scale x (middle + half range x sin(t / period)). False (out untouched)
// when the slot has no period or the value does not fit a Single.
bool TryCyclePropValue(int32_t slot, double t, float scale, float& out);
// The same as a value (0 when it cannot be worked out).
float CyclePropValue(int32_t slot, double t, float scale);

// Sets the cycled properties of the run copy at time t, slot by slot in
// engine units (the Long ones through CLng). A slot whose value cannot be
// worked out leaves its property as it was.
void ApplyCycledProperties(double t);

// The radial distributions of core and halo stars for the run copy.
void BuildRadiusTables();

// Every orb's hue (its hue position across the wedge, from the wheel
// position) and halo colour (from HueConeTable).
void ColourOrbs(const DidorRunState& run);

// HaloLevel of the frame: the full halo while holding, else growing with
// the burst and shrinking with the collapse.
void SetHaloLevel(const DidorRunState& run);

// One frame of a scene, from the cycled properties to the burst. False when
// the scene has ended or the pacing reports a stop.
bool PlayDidorFrame(DidorRunState& run, bool redrawHuePictures);

// The burst state machine at the end of a frame: moves the orbs out
// (burst) or back (collapse), switches from hold to collapse when the
// scene's end nears. True when the collapse is complete (the scene ends).
bool AdvanceBurst(DidorRunState& run);

}  // namespace qz
