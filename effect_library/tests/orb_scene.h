// Test fixture of the light-orb engine: every argument of SetBrightDidor held
// in vectors of exactly the sizes the program passes, so that an access past
// any of them shows under AddressSanitizer.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "keldra.h"
#include "keldra_internal.h"
#include "orb_render.h"
#include "orb_state.h"

namespace orbtest {

// Hue-cone stand-in: the colour tells its own hue (low byte) and level
// (green byte / 4), and every entry is bright enough to be plotted.
inline int32_t TestColour(int32_t hue, int32_t level) { return (1 << 16) | ((level * 4) << 8) | (hue & 0xFF); }
inline int32_t ColourLevel(int32_t c) { return ((c >> 8) & 0xFF) / 4; }

struct OrbScene {
  int32_t width = 64, height = 48;
  int32_t centerX = 20, centerY = 15;
  float projScale = 100.0f;
  float lifeExponent = 1.0f, coreSpeed = 0.0f, haloSpeed = 0.0f;
  int32_t haloLevel = 0;
  float coreAddend = 0.0f, hueWedge = 0.0f;
  float camX = 0, camY = 0, camZ = 0;
  float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t ctrlPts = 4, biasPts = 1;
  float biasExp = 1.0f, phase = 0.0f;
  int32_t arcs = 0;
  int32_t rebuildCounter = 0;
  int32_t firstFrameFlag = 1;

  std::vector<int32_t> frame, hueCone;
  std::vector<float> orbX, orbY, orbZ, orbRadius, orbRate;
  std::vector<int32_t> orbPattern, orbColor, orbHue;
  std::vector<float> coreTable, haloTable;
  std::vector<int32_t> starInts;
  std::vector<float> starFloats;
  std::vector<float> splineX, splineY, splineZ;

  OrbScene(int32_t orbs, int32_t stars) {
    frame.assign(static_cast<size_t>(width) * height, 0);
    hueCone.resize(65536);
    for (int32_t i = 0; i < 65536; ++i) hueCone[i] = TestColour(i >> 6, i & 63);
    SetOrbs(orbs);
    SetStars(stars);
    coreTable.assign(4096, 0.0f);
    haloTable.assign(4096, 0.0f);
    SetSpline(ctrlPts);
  }
  void SetOrbs(int32_t n) {
    orbX.assign(n, 0.0f);
    orbY.assign(n, 0.0f);
    orbZ.assign(n, 100.0f);
    orbRadius.assign(n, 1.0f);
    orbRate.assign(n, 0.0f);
    orbPattern.assign(n, 0);
    orbColor.assign(n, 0x00ABCDEF);
    orbHue.assign(n, 5);
  }
  void SetStars(int32_t m) {
    starInts.assign(static_cast<size_t>(m) * 4, 0);
    starFloats.assign(static_cast<size_t>(m) * 8, 0.0f);
  }
  void SetSpline(int32_t c) {
    ctrlPts = c;
    splineX.assign(c + 3, 0.0f);
    splineY.assign(c + 3, 0.0f);
    splineZ.assign(c + 3, 1.0f);
  }
  void SetFrame(int32_t w, int32_t h) {
    width = w;
    height = h;
    frame.assign(static_cast<size_t>(w) * h, 0);
  }
  int32_t Stars() const { return static_cast<int32_t>(starInts.size() / 4); }
  int32_t Life(int32_t j) const { return starInts[4 * j]; }
  int32_t OrbOf(int32_t j) const { return starInts[4 * j + 1]; }
  int32_t ColourOf(int32_t j) const { return starInts[4 * j + 2]; }
  int32_t BrightnessOf(int32_t j) const { return starInts[4 * j + 3]; }
  const float* Floats(int32_t j) const { return &starFloats[8 * j]; }
  int32_t Pixel(int32_t x, int32_t y) const { return frame[y * width + x]; }
  int32_t LitPixels() const {
    int32_t k = 0;
    for (int32_t v : frame) k += v != 0;
    return k;
  }

  // Through the library code linked into the test, or through another entry
  // (the DLL's export).
  void Render(decltype(&SetBrightDidor) engine = &SetBrightDidor) {
    RenderWith(static_cast<int32_t>(orbX.size()), width - 1, width, height - 2, engine);
  }
  // The same call with the orb count and the plot frame given.
  void RenderWith(int32_t orbTotal, int32_t plotMaxX, int32_t pitch, int32_t plotMaxY,
                  decltype(&SetBrightDidor) engine = &SetBrightDidor) {
    engine(centerX, centerY, plotMaxX, pitch, plotMaxY, frame.data(), hueCone.data(), orbTotal, orbX.data(),
           orbY.data(), orbZ.data(), orbRadius.data(), orbPattern.data(), orbColor.data(), orbHue.data(),
           orbRate.data(), coreTable.data(), haloTable.data(), Stars(), starInts.data(), starFloats.data(),
           projScale, lifeExponent, coreSpeed, haloSpeed, haloLevel, coreAddend, hueWedge, camX, camY, camZ,
           matrix, ctrlPts, biasPts, biasExp, phase, arcs, &rebuildCounter, splineX.data(), splineY.data(),
           splineZ.data(), &firstFrameFlag);
  }
  // Star j alive for `life` frames at orb `orb`, with a colour and an offset.
  void SetStar(int32_t j, int32_t life, int32_t orb, int32_t colour, float ox, float oy, float oz) {
    starInts[4 * j] = life;
    starInts[4 * j + 1] = orb;
    starInts[4 * j + 2] = colour;
    starInts[4 * j + 3] = keldra::ColourBrightness(colour);
    starFloats[8 * j] = ox;
    starFloats[8 * j + 1] = oy;
    starFloats[8 * j + 2] = oz;
  }
};

// A copy of the random table and its cursors, to draw the same values twice.
struct RandomState {
  int32_t table[keldra::kParticleRandomCount];
  int32_t a, b, c;
  void Save() {
    std::memcpy(table, keldra::ParticleRandomTable, sizeof table);
    a = keldra::ParticleRandomCursorA;
    b = keldra::ParticleRandomCursorB;
    c = keldra::ParticleRandomCursorC;
  }
  void Restore() const {
    std::memcpy(keldra::ParticleRandomTable, table, sizeof table);
    keldra::ParticleRandomCursorA = a;
    keldra::ParticleRandomCursorB = b;
    keldra::ParticleRandomCursorC = c;
  }
};

// Every library static back to its load-time value.
inline void ResetLibrary() {
  keldra::ResetStaticsForTests();
  keldra::ResetOrbStateForTests();
}

}  // namespace orbtest
