// Scenes of the credits star flight and the sibling effects: every argument
// of one export, its arrays guarded and of the sizes a caller passes, with
// small defaults that the tests change. Frame() calls the library code linked
// into the test, or another entry (the DLL's export).
#pragma once

#include <cstdint>
#include <vector>

#include "keldra.h"
#include "keldra_reference.h"
#include "mellix.h"

namespace keldratest {

// Holds every argument of one credits flight call. Each star takes eight floats in stars and one
// int in hues, and both are sized from the same constructor count.
struct CreditsScene {
  int32_t width = 40, height = 30;
  int32_t halfW = 20, halfH = 15;
  float speed = 0.1f;
  // Passed by pointer, so whatever the flight writes into these two values carries over to the
  // next Frame() call on this scene.
  float accumulator = 43253.76f, angle = 1.5707964f;
  Guarded<int32_t> frame, table, hues;
  Guarded<float> stars;

  explicit CreditsScene(int32_t count) {
    // Sizes the frame to the default 40 by 30. A later SetFrame replaces this buffer, but halfW
    // and halfH stay as they are.
    SetFrame(width, height);
    // The colour table always has 65536 entries and is filled from NamedColourTable, so expected
    // pixels can be looked up with NamedColour.
    table.Assign(65536);
    const std::vector<int32_t> named = NamedColourTable();
    table.Set(named);
    // Eight floats per star, the same stride Star(k) uses. A count of 3 gives 24 floats.
    stars.Assign(8 * static_cast<size_t>(count));
    hues.Assign(count);
  }
  void SetFrame(int32_t w, int32_t h) {
    width = w;
    height = h;
    frame.Assign(static_cast<size_t>(w) * h);
  }
  // The star count passed to the flight comes from the size of hues, so the constructor argument
  // alone decides it.
  int32_t Count() const { return static_cast<int32_t>(hues.size()); }
  float* Star(int32_t k) { return stars.data() + 8 * k; }
  // Reads the frame row by row with width as the row stride. Width must match the size last given
  // to SetFrame.
  int32_t Pixel(int32_t x, int32_t y) const { return frame[static_cast<size_t>(y) * width + x]; }
  // The default target is the linked DisplayCreditsQuessa. A test can pass any entry with the same
  // signature to compare the two.
  void Frame(decltype(&DisplayCreditsQuessa) flight = &DisplayCreditsQuessa) {
    // width is passed twice and height shrinks by 2. With the defaults that is 40, 40, 28.
    flight(halfW, halfH, width, width, height - 2, frame.data(), table.data(), Count(), stars.data(), hues.data(),
           speed, &accumulator, &angle);
  }
  // True only if all four guarded arrays pass their own Intact check.
  bool Intact() const { return frame.Intact() && table.Intact() && hues.Intact() && stars.Intact(); }
};

// Holds every argument of one attractor field call. Attractors are records of four floats (x, y,
// z, strength), and particles are records of eight floats.
struct TirrowScene {
  int32_t width = 48, height = 36;
  int32_t centerX = 20, centerY = 10;
  float projScale = 20.0f;
  // The source and wrap selectors are passed straight through. The scene never checks their
  // ranges, so tests can hand in out-of-range selectors.
  int32_t baseHue = 1, hueScale = 3, levelScale = 40, hueSource = 1, levelSource = 1, levelWrap = 1;
  int32_t attractorSize = 1, drawTwice = 0, secondHue = 10;
  float secondX = 1.0f;
  Guarded<int32_t> frame, table;
  Guarded<float> attractors, particles;

  TirrowScene(int32_t attractorCount, int32_t particleCount) {
    frame.Assign(static_cast<size_t>(width) * height);
    table.Assign(65536);
    table.Set(NamedColourTable());
    attractors.Assign(4 * static_cast<size_t>(attractorCount));
    // Only the first three floats of each particle record are set by SetParticle. Tests that need
    // the other five write them through Particle(i).
    particles.Assign(8 * static_cast<size_t>(particleCount));
  }
  void SetFrame(int32_t w, int32_t h) {
    width = w;
    height = h;
    frame.Assign(static_cast<size_t>(w) * h);
  }
  // Both counts come from array size divided by record stride. Changing Assign sizes is the only
  // way to change what Frame() reports.
  int32_t Attractors() const { return static_cast<int32_t>(attractors.size() / 4); }
  int32_t Particles() const { return static_cast<int32_t>(particles.size() / 8); }
  float* Particle(int32_t i) { return particles.data() + 8 * i; }
  void SetAttractor(int32_t k, float x, float y, float z, float strength) {
    float* a = attractors.data() + 4 * k;
    a[0] = x;
    a[1] = y;
    a[2] = z;
    a[3] = strength;
  }
  // Writes only the position of the particle and leaves the rest of its eight-float record
  // untouched.
  void SetParticle(int32_t i, float x, float y, float z) {
    float* p = Particle(i);
    p[0] = x;
    p[1] = y;
    p[2] = z;
  }
  int32_t Pixel(int32_t x, int32_t y) const { return frame[static_cast<size_t>(y) * width + x]; }
  void Frame(decltype(&SetBrightTirrow) effect = &SetBrightTirrow) {
    // Passes width - 1 and height - 2 as bounds and width as the row stride. The default 48 by 36
    // frame gives 47, 48, 34.
    effect(centerX, centerY, width - 1, width, height - 2, frame.data(), table.data(), Attractors(),
           attractors.data(), Particles(), particles.data(), baseHue, hueScale, levelScale, hueSource, levelSource,
           levelWrap, projScale, attractorSize, drawTwice, secondHue, secondX);
  }
  bool Intact() const { return frame.Intact() && table.Intact() && attractors.Intact() && particles.Intact(); }
};

// Holds every argument of one star call. Each star has four ints and eight floats, and the path
// arrays carry three entries beyond the point count.
struct QuessaScene {
  int32_t width = 64, height = 48;
  int32_t halfWidth = 30, halfHeight = 20, plotTop = 3, plotHeight = 40;
  float forwardSpeed = 1.0f, density = 0.5f, hueBase = 10.0f, fallAccel = 0.0f;
  int32_t hueSwing = 0, shapeType = 0, advanceFrames = 0, fadeStep = 100, falloffRebuild = 0;
  int32_t pathPoints = 4, respawnWindow = 2;
  float falloffExponent = 1.0f, pathOffset = 0.0f, spreadRadius = 0.0f, expansion = 0.0f;
  Guarded<int32_t> frame, table, ints;
  Guarded<float> floats, pathX, pathY, pathZ;

  explicit QuessaScene(int32_t stars) {
    frame.Assign(static_cast<size_t>(width) * height);
    table.Assign(65536);
    table.Set(NamedColourTable());
    SetStars(stars);
    // The default path is four points, all at (0.5, -0.25, 2).
    SetPath(4, 0.5f, -0.25f, 2.0f);
  }
  void SetStars(int32_t n) {
    ints.Assign(4 * static_cast<size_t>(n));
    floats.Assign(8 * static_cast<size_t>(n));
  }
  // A path of n points all at (x, y, z), three repeated points after them.
  void SetPath(int32_t n, float x, float y, float z) {
    pathPoints = n;
    // Every one of the n + 3 entries gets the same value, while pathPoints records only n. With n
    // = 4, each array holds 7 floats.
    pathX.Assign(n + 3, x);
    pathY.Assign(n + 3, y);
    pathZ.Assign(n + 3, z);
  }
  void SetFrame(int32_t w, int32_t h) {
    width = w;
    height = h;
    frame.Assign(static_cast<size_t>(w) * h);
  }
  // The star count is the int array size divided by four. SetStars therefore sets the count passed
  // to the effect.
  int32_t Stars() const { return static_cast<int32_t>(ints.size() / 4); }
  int32_t* Ints(int32_t j) { return ints.data() + 4 * j; }
  float* Floats(int32_t j) { return floats.data() + 8 * j; }
  int32_t Pixel(int32_t x, int32_t y) const { return frame[static_cast<size_t>(y) * width + x]; }
  void Frame(decltype(&SetBrightQuessa) effect = &SetBrightQuessa) {
    // The final argument is always 123.0f, whatever the scene's fields hold.
    effect(halfWidth, halfHeight, width, width, plotTop, plotHeight, frame.data(), table.data(), Stars(), ints.data(),
           floats.data(), pathX.data(), pathY.data(), pathZ.data(), forwardSpeed, density, hueBase, fallAccel,
           hueSwing, shapeType, advanceFrames, fadeStep, falloffRebuild, pathPoints, respawnWindow, falloffExponent,
           pathOffset, spreadRadius, expansion, 123.0f);
  }
  bool Intact() const {
    return frame.Intact() && table.Intact() && ints.Intact() && floats.Intact() && pathX.Intact() &&
           pathY.Intact() && pathZ.Intact();
  }
};

// Holds every argument of one stream call. The path arrays hold exactly pointCount entries, with
// no extra three, and each particle has one entry in each of the seven per-particle arrays.
struct DravonScene {
  int32_t width = 64, height = 48;
  int32_t centerX = 30, centerY = 20;
  float projectionScale = 50.0f, camX = 0, camY = 0, camZ = 0;
  // The identity matrix, passed as nine floats.
  float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t reset = 1, armCount = 3, drifterChance = 0;
  float tubeRadius = 2.0f, streamSpeed = 0.2f, armSpin = 0.0f, spreadExponent = 1.0f, spreadPulse = 0.0f;
  int32_t pointCount = 4;
  Guarded<int32_t> frame, table, brightness, fadeStep;
  Guarded<float> pointX, pointY, pointZ, pathPos, pathSpeed, offsetX, offsetY, offsetZ;

  explicit DravonScene(int32_t particles) {
    frame.Assign(static_cast<size_t>(width) * height);
    table.Assign(65536);
    table.Set(NamedColourTable());
    SetParticles(particles);
    SetPath(4, 0.0f, 0.0f, 10.0f);
  }
  void SetParticles(int32_t n) {
    // Gives two int arrays and five float arrays n entries each, so all seven per-particle arrays
    // stay the same length.
    for (Guarded<int32_t>* a : {&brightness, &fadeStep}) a->Assign(n);
    for (Guarded<float>* a : {&pathPos, &pathSpeed, &offsetX, &offsetY, &offsetZ}) a->Assign(n);
  }
  void SetPath(int32_t n, float x, float y, float z) {
    pointCount = n;
    pointX.Assign(n, x);
    pointY.Assign(n, y);
    pointZ.Assign(n, z);
  }
  void SetFrame(int32_t w, int32_t h) {
    width = w;
    height = h;
    frame.Assign(static_cast<size_t>(w) * h);
  }
  // The particle count passed to the effect is the size of brightness. SetParticles keeps it equal
  // to the other six arrays.
  int32_t Particles() const { return static_cast<int32_t>(brightness.size()); }
  int32_t Pixel(int32_t x, int32_t y) const { return frame[static_cast<size_t>(y) * width + x]; }
  void Frame(decltype(&SetBrightDravonC) effect = &SetBrightDravonC) {
    // The nine trailing integers 1 to 9 are fixed in every call.
    effect(centerX, centerY, width - 1, width, height - 2, frame.data(), table.data(), pointCount, pointX.data(),
           pointY.data(), pointZ.data(), projectionScale, camX, camY, camZ, matrix, reset, Particles(), armCount,
           drifterChance, tubeRadius, streamSpeed, armSpin, spreadExponent, spreadPulse, brightness.data(),
           fadeStep.data(), pathPos.data(), pathSpeed.data(), offsetX.data(), offsetY.data(), offsetZ.data(), 1, 2,
           3, 4, 5, 6, 7, 8, 9);
  }
  bool Intact() const {
    return frame.Intact() && table.Intact() && brightness.Intact() && fadeStep.Intact() && pointX.Intact() &&
           pointY.Intact() && pointZ.Intact() && pathPos.Intact() && pathSpeed.Intact() && offsetX.Intact() &&
           offsetY.Intact() && offsetZ.Intact();
  }
};

// Holds every argument of one call to the effect with orbs, stars, a spline loop, arms and rings.
// Counts are kept apart from array sizes, and empty arrays are passed as null pointers.
struct MellixScene {
  int32_t width = 64, height = 48;
  int32_t centerX = 20, centerY = 15;
  float projScale = 100.0f, orbitSpeed = 0.5f, driftSpeed = 0.01f, hueWedge = 0.0f;
  float camX = 0, camY = 0, camZ = 0;
  float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int32_t ctrlPts = 4, segments = 2;
  float falloffExponent = 1.0f, splinePhase = 0.0f;
  int32_t falloffCounter = 0;
  int32_t armCount = 1;
  int32_t orbCount = 0, starCount = 0, ringCount = 0;  // counts passed (arrays may differ)
  Guarded<int32_t> frame, table, orbKind, orbHue, starInts, ringIndex;
  Guarded<float> orbX, orbY, orbZ, orbRadius, orbRecords, orbRate, coreTable, starFloats;
  Guarded<float> splineX, splineY, splineZ, armX, armY, armZ;
  Guarded<float> ringHueDistance, ringScatter, ringHeight, ringAngle, ringSpeed, ringRadius;
  // The spline loop as passed: copies of exactly the loop arrays' entries, so
  // that AddressSanitizer sees a read past them (the effect only reads them).
  std::vector<float> loopX, loopY, loopZ;

  // SetRings must run before the loop below, because it gives ringIndex its 32768 entries.
  MellixScene(int32_t orbs, int32_t stars, int32_t rings = 0) {
    frame.Assign(static_cast<size_t>(width) * height);
    table.Assign(65536);
    table.Set(NamedColourTable());
    SetOrbs(orbs);
    SetStars(stars);
    SetRings(rings);
    // Always 4096 entries of 0.5. The array is passed with data() rather than At, so it is never
    // null.
    coreTable.Assign(4096, 0.5f);
    SetSpline(4);
    SetArms(1);
    // Entries cycle through 0 to rings - 1, for example 0, 1, 2, 0, ... for 3 rings. With no rings
    // every entry is 0, which avoids a modulo by zero.
    for (int32_t k = 0; k < 32768; ++k) ringIndex[k] = rings > 0 ? k % rings : 0;
  }
  void SetOrbs(int32_t n) {
    orbCount = n;
    orbX.Assign(n, 0.0f);
    orbY.Assign(n, 0.0f);
    orbZ.Assign(n, 100.0f);
    orbRadius.Assign(n, 10.0f);
    // Eight floats per orb record, while each other orb array holds one entry per orb.
    orbRecords.Assign(8 * static_cast<size_t>(n), 0.0f);
    // Every orb starts with kind keldra::kBulge, hue 100 and rate 2.
    orbKind.Assign(n, keldra::kBulge);
    orbHue.Assign(n, 100);
    orbRate.Assign(n, 2.0f);
  }
  void SetStars(int32_t m) {
    starCount = m;
    // Eight ints and eight floats per star, the same stride Ints(j) and Floats(j) use.
    starInts.Assign(8 * static_cast<size_t>(m));
    starFloats.Assign(8 * static_cast<size_t>(m));
  }
  void SetRings(int32_t k) {
    ringCount = k;
    // ringIndex is reassigned at 32768 entries whatever k is. Only the constructor fills it with
    // ring numbers afterwards; a later call leaves whatever Assign puts there.
    ringIndex.Assign(32768);
    for (Guarded<float>* a : {&ringHueDistance, &ringScatter, &ringHeight, &ringAngle, &ringSpeed, &ringRadius}) {
      a->Assign(k);
    }
  }
  // C control points: arrays of C + 3 entries, none without control points.
  void SetSpline(int32_t c) {
    ctrlPts = c;
    // With c = 4 each array has 7 entries. With zero or fewer control points the arrays are empty,
    // so At passes them as null.
    for (Guarded<float>* a : {&splineX, &splineY, &splineZ}) a->Assign(c > 0 ? c + 3 : 0);
  }
  void SetArms(int32_t a) {
    armCount = a;
    // Ten floats per arm on each axis, and a negative arm count gives empty arrays.
    for (Guarded<float>* p : {&armX, &armY, &armZ}) p->Assign(10 * static_cast<size_t>(a > 0 ? a : 0));
  }
  void SetFrame(int32_t w, int32_t h) {
    width = w;
    height = h;
    frame.Assign(static_cast<size_t>(w) * h);
  }
  int32_t* Ints(int32_t j) { return starInts.data() + 8 * j; }
  float* Floats(int32_t j) { return starFloats.data() + 8 * j; }
  int32_t Pixel(int32_t x, int32_t y) const { return frame[static_cast<size_t>(y) * width + x]; }
  // An empty array is passed as no array at all: any read of it faults.
  template <class T>
  static T* At(Guarded<T>& a) {
    return a.size() ? a.data() : nullptr;
  }
  static const float* At(const std::vector<float>& a) { return a.empty() ? nullptr : a.data(); }
  void Frame(decltype(&SetBrightMellix) effect = &SetBrightMellix) {
    // The loop copies are taken again on every call, so edits made to the spline arrays since the
    // last frame reach the effect.
    loopX = splineX.Values();
    loopY = splineY.Values();
    loopZ = splineZ.Values();
    // falloffCounter goes by pointer, so its value persists between frames. ringIndex and
    // coreTable skip At because they are never empty.
    effect(centerX, centerY, width - 1, width, height - 2, frame.data(), table.data(), orbCount, At(orbX), At(orbY),
           At(orbZ), At(orbRadius), At(orbRecords), At(orbKind), At(orbHue), At(orbRate), coreTable.data(),
           starCount, At(starInts), At(starFloats), projScale, orbitSpeed, driftSpeed, hueWedge, camX, camY, camZ,
           matrix, ctrlPts, segments, falloffExponent, splinePhase, &falloffCounter, At(loopX), At(loopY),
           At(loopZ), armCount, At(armX), At(armY), At(armZ), ringCount, ringIndex.data(), At(ringHueDistance),
           At(ringScatter), At(ringHeight), At(ringAngle), At(ringSpeed), At(ringRadius));
  }
  bool Intact() const {
    // The spline loop copies are plain vectors and are not checked here. Only the guarded arrays
    // are.
    for (const Guarded<int32_t>* a : {&frame, &table, &orbKind, &orbHue, &starInts, &ringIndex}) {
      if (!a->Intact()) return false;
    }
    for (const Guarded<float>* a : {&orbX, &orbY, &orbZ, &orbRadius, &orbRecords, &orbRate, &coreTable, &starFloats,
                                    &splineX, &splineY, &splineZ, &armX, &armY, &armZ, &ringHueDistance, &ringScatter,
                                    &ringHeight, &ringAngle, &ringSpeed, &ringRadius}) {
      if (!a->Intact()) return false;
    }
    return true;
  }
};

}  // namespace keldratest
