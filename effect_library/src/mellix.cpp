// Sibling effect Mellix (export 10, SetBrightMellix): one frame of a field of
// star systems. Each orb is a system of one of eight kinds (spiral or plain
// disk around a bulge, bulge, flattened bulge with jets, fading shell, stars
// around rotating ring points, stars on a spline loop or on spiral arms)
// whose plane wobbles with two turning tilt angles. Stars are born at orbs
// picked by their apparent size, orbit, drift or fade, and are drawn with
// their mirror image through the shared plot list.
#include "mellix.h"

#include <math.h>
#include <string.h>

#include "keldra.h"
#include "keldra_internal.h"

namespace keldra {

MellixState Mellix;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = 1.5707963267949;
constexpr float kLifeExponentF = 0.3f;  // the single-precision 0.3 (0.30000001), a double exponent
constexpr double kDiskHeight = 0.1;     // disk thickness in orb radii
constexpr double kBulgeCore = 0.2;      // disk births this near the centre join the bulge
constexpr double kArmJitter = 0.1666;   // spread of a disk star around its arm
constexpr double kFlatBulge = 0.25;
constexpr double kJetSpeed = 0.003;
constexpr double kJetCone = 0.32;
constexpr double kShellDrift = 0.002;
constexpr double kSplineCore = 0.35;
constexpr double kSplineBase = 0.15;

// The arguments a birth needs.
struct MellixCall {
  int32_t orbCount;
  const float* orbRadius;
  const float* orbRecords;
  const int32_t* orbKind;
  const int32_t* orbHue;
  const float* orbRate;
  const float* coreTable;
  const int32_t* colourTable;
  float orbitSpeed;  // angular speed factor of disk and bulge stars
  float driftSpeed;  // speed factor of shell, spline and arm stars
  int32_t armCount;  // spiral arms of kind 7
  int32_t ringCount;
  const int32_t* ringIndex;
  const float* ringHueDistance;
  const float* ringScatter;
};

// Kinds outside 0..7 behave as a plain bulge.
inline int32_t KindOf(const MellixCall& a, int32_t orb) {
  const int32_t kind = a.orbKind[orb];
  return kind >= kSpiralDisk && kind <= kSpiralArms ? kind : kBulge;
}

// Colour of a hue and level; a level outside 0..63 (which only arguments
// out of range give) is clamped and the hue masked, so the lookup stays in the
// table.
inline int32_t MellixColour(const int32_t* table, int32_t hue, int32_t level) {
  return table[(hue & 0x3FF) * 64 + ClampInt(level, 0, 63)];
}

inline void SetColour(int32_t* si, int32_t colour) {
  si[2] = colour;
  si[3] = ColourBrightness(colour);
}

// out := q * v, q a tilt matrix (row by row).
inline void Tilt(const float* q, double vx, double vy, double vz, float* out) {
  out[0] = static_cast<float>(q[0] * vx + q[1] * vy + q[2] * vz);
  out[1] = static_cast<float>(q[3] * vx + q[4] * vy + q[5] * vz);
  out[2] = static_cast<float>(q[6] * vx + q[7] * vy + q[8] * vz);
}

// An orbiting star's offset from its orbit angle, radius and height.
inline void OrbitOffset(const float* q, float* sf) {
  const double angle = sf[7], radius = sf[6];
  Tilt(q, cos(angle) * radius, sf[4], sin(angle) * radius, sf);
}

// angle + speed, less a turn when the sum is above (or, with orTurn, equal to) a turn.
inline float TurnAngle(float angle, float speed, bool orTurn) {
  const float a = static_cast<float>(static_cast<double>(angle) + speed);
  const bool wrap = orTurn ? a >= kTwoPiF : a > kTwoPiF;
  return wrap ? static_cast<float>(static_cast<double>(a) - kTwoPiF) : a;
}

// Rotation by angle b about the unit axis (cos a, 0, -sin a), rows first.
void TiltMatrix(double a, double b, float* q) {
  const double c = cos(a), s = sin(a), cb = cos(b), sb = sin(b);
  const double m[9] = {c * c + s * s * cb, s * sb,  c * s * (cb - 1.0),  //
                       -s * sb,            cb,      -c * sb,             //
                       c * s * (cb - 1.0), c * sb,  s * s + c * c * cb};
  for (int32_t i = 0; i < 9; ++i) q[i] = static_cast<float>(m[i]);
}

// A bulge star of radius rho: a sphere point gives its height (times
// heightScale), orbit radius and, with a random angle, its orbit.
void BulgeStar(float* sf, double rho, double heightScale) {
  float p[3] = {0.0f, 0.0f, 0.0f};
  ParticleShapePoint(&p[0], &p[1], &p[2], static_cast<float>(rho), 0);
  sf[4] = static_cast<float>(p[1] * heightScale);
  sf[6] = static_cast<float>(sqrt(static_cast<double>(p[2]) * p[2] + static_cast<double>(p[0]) * p[0]));
  sf[7] = static_cast<float>(static_cast<double>(NextParticleRandomUnit()) * kTwoPiF);
}

// A jet of a kind-3 system: from the centre along the tilted axis, fading
// from level 63 to 0.
void JetStar(const MellixCall& a, int32_t o, double radius, int32_t* si, float* sf) {
  sf[0] = sf[1] = sf[2] = 0.0f;
  const double u = NextParticleRandomUnit();
  const double v = 1.0 - u;
  const double d = (4.0 * v + 1.0) * radius * kJetSpeed;
  const double r = kJetCone * u * d;
  const double phi = static_cast<double>(NextParticleRandomUnit()) * kTwoPiF;
  Tilt(Mellix.tilt[o], r * cos(phi), sqrt(d * d - r * r), r * sin(phi), sf + 3);
  const int32_t life = static_cast<int32_t>(0u - static_cast<uint32_t>(TruncInt(v * 63.0 + 16.0)));
  si[0] = life;
  sf[6] = 63.0f;
  sf[7] = static_cast<float>(63.0 / life);
  si[4] = a.orbHue[o];
  SetColour(si, MellixColour(a.colourTable, si[4], 63));
}

// A star of the fading shell: starts inside the orb and drifts outward.
void ShellStar(const MellixCall& a, int32_t o, double radius, double rho, double invRadius, double lifeScale,
               int32_t* si, float* sf) {
  float p[3] = {0.0f, 0.0f, 0.0f};
  ParticleShapePoint(&p[0], &p[1], &p[2], static_cast<float>(radius), 0);
  const double e2 = (radius - rho) * invRadius;
  const int32_t n = TruncInt((5.0 * sin(e2 * kPi) + 2.0) * lifeScale);
  si[0] = static_cast<int32_t>(0u - static_cast<uint32_t>(n));
  sf[6] = static_cast<float>(63.0 * e2);
  sf[7] = static_cast<float>(-63.0 * e2 / n);
  si[4] = a.orbHue[o];
  SetColour(si, MellixColour(a.colourTable, si[4], 63));
  for (int32_t i = 0; i < 3; ++i) {
    sf[3 + i] = static_cast<float>(p[i] * (radius - rho) * a.driftSpeed * kShellDrift);
    sf[i] = static_cast<float>(p[i] * rho * invRadius);
  }
}

// A star scattered around a ring point; returns its level, writes its hue.
int32_t RingStar(const MellixCall& a, int32_t o, double radius, float* sf, int32_t* hue) {
  const int32_t index = a.ringIndex[NextParticleRandom()];
  // Without ring points the star scatters around the centre with no radius.
  double ring[3] = {0.0, 0.0, 0.0}, hueDistance = 0.0, scatter = 0.0;
  if (a.ringCount >= 1) {
    const int32_t q = ClampInt(index, 0, a.ringCount - 1);
    ring[0] = Mellix.ringX[q];
    ring[1] = Mellix.ringY[q];
    ring[2] = Mellix.ringZ[q];
    hueDistance = a.ringHueDistance[q];
    scatter = a.ringScatter[q];
  }
  const double s = static_cast<double>(NextParticleRandomUnit()) * scatter;
  float p[3] = {0.0f, 0.0f, 0.0f};
  ParticleShapePoint(&p[0], &p[1], &p[2], static_cast<float>(s), 0);
  for (int32_t i = 0; i < 3; ++i) {
    sf[i] = static_cast<float>((ring[i] + p[i]) * radius);
    sf[3 + i] = 0.0f;
  }
  *hue = WrapHue(TruncInt(static_cast<double>(a.orbRate[o]) * hueDistance), a.orbHue[o]);
  return TruncInt((scatter - s) * 63.0 / scatter);
}

// Birth of a star at an orb picked by apparent size.
void BirthOfStar(const MellixCall& a, int32_t* si, float* sf) {
  MellixState& st = Mellix;
  const int32_t o = st.pick[NextParticleRandom()];
  si[1] = o;
  const double radius = a.orbRadius[o];
  const double invRadius = OrbStateBlock[o].inverseRadius;
  const double lifeScale = st.lifeScale[o];
  const double rho = static_cast<double>(a.coreTable[NextParticleRandom() & 0xFFF]) * radius;
  const double e = (radius - rho) * invRadius;  // 1 at the centre, 0 at the rim
  const int32_t kind = KindOf(a, o);

  int32_t hue = 0, level = 0;
  double distance = rho;
  bool orbiting = true;  // kinds 0 to 3 except jets
  switch (kind) {
    case kSpiralDisk:
    case kPlainDisk: {
      const double u = NextParticleRandomUnit();
      const double h = (sin(kPi * pow(1.0 - e, e) + kHalfPi) + 1.0) * pow(u, 1.5) * radius * kDiskHeight;
      const double d = sqrt(h * h + rho * rho);
      if (d < kBulgeCore * radius) {
        BulgeStar(sf, rho, 1.0);
        break;
      }
      sf[6] = static_cast<float>(rho);
      sf[4] = static_cast<float>(h);
      distance = d;
      double angle;
      if (kind == kSpiralDisk) {
        const float* record = a.orbRecords + 8 * static_cast<intptr_t>(o);
        const double arms = record[6];
        const double t = ((NextParticleRandomUnit() - 0.5) * kArmJitter + record[7]) * e;
        const int32_t n = TruncInt(NextParticleRandomUnit() * arms);
        angle = kTwoPiF * (n / arms + t);
      } else {
        angle = static_cast<double>(NextParticleRandomUnit()) * kTwoPiF;
      }
      sf[7] = static_cast<float>(angle);
      break;
    }
    case kBulge:
      BulgeStar(sf, rho, 1.0);
      break;
    case kBulgeWithJets:
      if ((NextParticleRandom() & 1) == 0) {
        BulgeStar(sf, rho, kFlatBulge);
      } else {
        JetStar(a, o, radius, si, sf);
        return;
      }
      break;
    case kFadingShell:
      ShellStar(a, o, radius, rho, invRadius, lifeScale, si, sf);
      return;
    case kRingScatter:
      level = RingStar(a, o, radius, sf, &hue);
      orbiting = false;
      break;
    case kSplineLoop:
    case kSpiralArms:
      if (kind == kSplineLoop) {
        EmitMellixOnSpline(&sf[0], &sf[1], &sf[2], static_cast<float>(radius), &hue, &level, a.orbHue[o]);
      } else {
        PlaceOnSpiralArm(a.armCount, &sf[0], &sf[1], &sf[2], static_cast<float>(radius), &hue, &level,
                         a.orbHue[o]);
      }
      for (int32_t i = 0; i < 3; ++i) sf[3 + i] = static_cast<float>(static_cast<double>(sf[i]) * a.driftSpeed);
      orbiting = false;
      break;
  }

  if (orbiting) {
    sf[3] = static_cast<float>(pow(1.0 / distance, 1.5) * a.orbitSpeed);
    OrbitOffset(st.tilt[o], sf);
    si[0] = TruncInt((NextParticleRandomUnit() * 6.0 + 2.0) * lifeScale);
    hue = WrapHue(TruncInt(rho * a.orbRate[o]), a.orbHue[o]);
    level = distance > radius ? 0 : TruncInt((radius - distance) * invRadius * 63.0);
    // Now and then an inner star sparkles.
    const int32_t r = NextParticleRandom();
    if ((r & 15) == 15) {
      const double u = NextParticleRandomUnit();
      if (u * radius > rho) level = (r & 63) == 63 ? level / 4 + 48 : level / 2 + 32;
    }
  } else {
    si[0] = TruncInt((NextParticleRandomUnit() * 5.0 + 2.0) * lifeScale);
  }
  SetColour(si, MellixColour(a.colourTable, hue, level));
}

}  // namespace

void EmitMellixOnSpline(float* x, float* y, float* z, float orbRadius, int32_t* hue, int32_t* level,
                        int32_t orbHue) {
  float p[3];
  double loop;
  const bool onLoop = SplineLoopPoint(p, &loop);
  const int32_t r = NextParticleRandom() & 0xFFF;
  *level = 63 - (r >> 6);
  if (!onLoop) {
    // No point on the loop (no control points, or a segment count or phase
    // that puts the place beyond reach): the star sits at the centre with the
    // orb's own hue.
    *x = *y = *z = 0.0f;
    *hue = WrapHue(0, orbHue);
    return;
  }
  double rho = (static_cast<double>(OrbConstants.coreRadiusTable[r]) * kSplineCore + kSplineBase) * orbRadius;
  rho = rho / (VectorLength(p) + kNormaliseEps);
  *x = static_cast<float>(p[0] * rho);
  *y = static_cast<float>(p[1] * rho);
  *z = static_cast<float>(p[2] * rho);
  *hue = WedgeHue(loop, orbHue);
}

void PlaceOnSpiralArm(int32_t armCount, float* x, float* y, float* z, float scale, int32_t* hue, int32_t* level,
                      int32_t orbHue) {
  const int32_t arm = TruncInt(static_cast<double>(NextParticleRandomUnit()) * armCount);
  const float u7 = NextParticleRandomUnit() * 7.0f;
  const int32_t j = TruncInt(u7);
  const float frac = u7 - static_cast<float>(j);
  float p[3] = {0.0f, 0.0f, 0.0f};
  if (armCount >= 1) {
    // Ten control points and seven segments per arm, one arm after another.
    const int32_t first = static_cast<int32_t>(10u * static_cast<uint32_t>(arm) + static_cast<uint32_t>(j));
    EvalMellixSpline(&p[0], &p[1], &p[2], frac, first, first + 1, first + 2, first + 3);
  }
  *x = static_cast<float>(static_cast<double>(p[0]) * scale);
  *y = static_cast<float>(static_cast<double>(p[1]) * scale);
  *z = static_cast<float>(static_cast<double>(p[2]) * scale);
  *hue = WedgeHue(u7, orbHue);
  *level = TruncInt(u7 * 9.0);
}

void ResetMellixStateForTests() { memset(&Mellix, 0, sizeof Mellix); }

}  // namespace keldra

using namespace keldra;

extern "C" void KELDRA_CALL SetBrightMellix(
    int32_t centerX, int32_t centerY, int32_t plotMaxX, int32_t pitch, int32_t plotMaxY, int32_t* frame,
    const int32_t* colourTable, int32_t orbCount, const float* orbX, const float* orbY, const float* orbZ,
    const float* orbRadius, float* orbRecords, const int32_t* orbKind, const int32_t* orbHue, const float* orbRate,
    const float* coreRadiusTable, int32_t starCount, int32_t* starInts, float* starFloats, float projScale,
    float orbitSpeed, float driftSpeed, float hueWedge, float cameraX, float cameraY, float cameraZ,
    const float* cameraMatrix, int32_t splineCtrlPts, int32_t splineSegments, float falloffExponent,
    float splinePhase, int32_t* falloffCounter, const float* splineX, const float* splineY, const float* splineZ,
    int32_t armCount, const float* armX, const float* armY, const float* armZ, int32_t ringCount,
    const int32_t* ringIndex, const float* ringHueDistance, const float* ringScatter, const float* ringHeight,
    float* ringAngle, const float* ringSpeed, const float* ringRadius) {
  MellixState& st = Mellix;
  // The orb and ring-point tables hold 1,024 and 1,000 entries: larger counts
  // are cut to them.
  const int32_t n = ClampInt(orbCount, 0, kMaxOrbs);
  const int32_t rings = ClampInt(ringCount, 0, kMellixRingPoints);

  // 1. Set-up: the shared orb constants, the arm splines, the plot frame and
  // the falloff table.
  SetOrbSharedConstants(orbRadius, orbHue, orbRate, coreRadiusTable, hueWedge, splineCtrlPts, splineSegments,
                        splinePhase, splineX, splineY, splineZ);
  MellixSplineX = armX;
  MellixSplineY = armY;
  MellixSplineZ = armZ;
  const int32_t limitX = static_cast<int32_t>(static_cast<uint32_t>(plotMaxX) - 1u);
  const int32_t limitY = static_cast<int32_t>(static_cast<uint32_t>(plotMaxY) - 2u);
  int32_t* const origin = frame + PlotOriginOffset(1, pitch);
  PlotRecord* cursor = PlotList;
  BuildFalloffTable(FalloffTable, falloffCounter, falloffExponent);

  // 2. Orbs: inverse radius, camera-space centre, turning angles, tilt.
  for (int32_t i = 0; i < n; ++i) {
    OrbStateBlock[i].inverseRadius = static_cast<float>(1.0 / orbRadius[i]);
    ToCameraSpace(cameraMatrix, cameraX, cameraY, cameraZ, orbX[i], orbY[i], orbZ[i], &st.camX[i], &st.camY[i],
                  &st.camZ[i]);
    float* record = orbRecords + 8 * static_cast<intptr_t>(i);
    for (int32_t k = 0; k < 6; k += 2) record[k] = TurnAngle(record[k], record[k + 1], false);
    TiltMatrix(record[0], record[2], st.tilt[i]);
  }

  // 3. Ring points, always tilted with orb 0's matrix.
  for (int32_t k = 0; k < rings; ++k) {
    ringAngle[k] = TurnAngle(ringAngle[k], ringSpeed[k], true);
    const double angle = ringAngle[k], radius = ringRadius[k];
    float p[3];
    Tilt(st.tilt[0], cos(angle) * radius, ringHeight[k], sin(angle) * radius, p);
    st.ringX[k] = p[0];
    st.ringY[k] = p[1];
    st.ringZ[k] = p[2];
  }

  // 4. Weights, life scales and the pick table.
  for (int32_t i = 0; i < n; ++i) {
    const double cx = st.camX[i], cy = st.camY[i], cz = st.camZ[i];
    const int32_t w = OrbWeight(orbRadius[i], cx * cx + cy * cy + cz * cz);
    st.weight[i] = w;
    st.lifeScale[i] = static_cast<float>(pow(static_cast<double>(w), static_cast<double>(kLifeExponentF)) + 2.0);
  }
  if (n >= 1) FillOrbPickTable(st.pick, st.weight, n);

  // 5. Star pass. A star whose orb is not one of this call's orbs (the caller
  // gave fewer orbs than before) is born again at once; without orbs no star
  // changes.
  const MellixCall call = {n,        orbRadius, orbRecords, orbKind,    orbHue,        orbRate,         coreRadiusTable,
                           colourTable, orbitSpeed, driftSpeed, armCount, rings, ringIndex, ringHueDistance, ringScatter};
  for (int32_t j = 0; n >= 1 && j < starCount; ++j) {
    int32_t* si = starInts + 8 * static_cast<intptr_t>(j);
    float* sf = starFloats + 8 * static_cast<intptr_t>(j);
    const int32_t o = si[1];
    if (si[0] == 0 || static_cast<uint32_t>(o) >= static_cast<uint32_t>(n)) {
      BirthOfStar(call, si, sf);
    } else if (si[0] < 0) {
      // Fading star: moves and dims along its level steps.
      ++si[0];
      for (int32_t i = 0; i < 3; ++i) sf[i] = static_cast<float>(static_cast<double>(sf[i]) + sf[3 + i]);
      sf[6] = static_cast<float>(static_cast<double>(sf[6]) + sf[7]);
      SetColour(si, MellixColour(colourTable, si[4], TruncInt(sf[6])));
    } else {
      --si[0];
      const int32_t kind = KindOf(call, o);
      if (kind <= kBulgeWithJets) {
        sf[7] = static_cast<float>(static_cast<double>(sf[7]) + sf[3]);
        OrbitOffset(st.tilt[o], sf);
      } else if (kind != kFadingShell) {
        for (int32_t i = 0; i < 3; ++i) sf[i] = static_cast<float>(static_cast<double>(sf[i]) + sf[3 + i]);
      }
    }
  }

  // 6. Every star and its mirror image through its orb's centre. The plot
  // list holds 200,000 records: a frame with more points drops the rest.
  for (int32_t j = 0; n >= 1 && j < starCount; ++j) {
    const int32_t* si = starInts + 8 * static_cast<intptr_t>(j);
    const float* sf = starFloats + 8 * static_cast<intptr_t>(j);
    const int32_t o = si[1];
    const double cx = st.camX[o], cy = st.camY[o], cz = st.camZ[o];
    const double ox = sf[0], oy = sf[1], oz = sf[2];
    const double z1 = cz + oz, z2 = cz - oz;
    if (z1 > 0.0 && cursor < PlotListEnd &&
        PlotProjected(cx + ox, cy + oy, projScale / z1, centerX, centerY, limitX, limitY, pitch, si, cursor)) {
      ++cursor;
    }
    if (z2 > 0.0 && cursor < PlotListEnd &&
        PlotProjected(cx - ox, cy - oy, projScale / z2, centerX, centerY, limitX, limitY, pitch, si, cursor)) {
      ++cursor;
    }
  }

  // 7. Flush.
  FlushPlotList(origin, cursor);
}
