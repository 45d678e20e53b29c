// Orb emitter shapes: the spline loop, the spiral-arm clusters, the inward
// spiral and the chaos game. Each writes a star's offset from its orb's centre
// and returns a hue and a level for the colour table. Intermediate arithmetic
// is double; values are rounded to float where they are stored.
#include <math.h>

#include "keldra_internal.h"
#include "orb_state.h"

namespace keldra {

OrbEmitterState OrbStateBlock[kMaxOrbs];
OrbEngineConstants OrbConstants;

namespace {

constexpr double kClusterSpread = 0.4;
constexpr double kChaosSize = 0.63;

// Segment m (0..C-1) and the parameter in it for loop position s. A position
// past the end goes round the closed loop once, as it does in every call;
// one further off (a phase, bias count or exponent outside its range) wraps
// onto the loop too. There is no point (false) for a position that is not a
// number or lies beyond the 32-bit range, nor for a loop of no control points
// or of more than a 32-bit index reaches with its three followers.
bool LoopSegment(double s, int32_t ctrlCount, int32_t* m, double* frac) {
  if (ctrlCount < 1 || ctrlCount > INT32_MAX - 3) return false;
  if (!(s > -2147483648.0 && s < 2147483648.0)) return false;
  int32_t seg = static_cast<int32_t>(s);  // toward zero
  double f = s - seg;
  if (seg >= ctrlCount) seg -= ctrlCount;
  if (seg < 0 || seg >= ctrlCount || f < 0.0) {
    const double whole = floor(s);
    f = s - whole;
    const int64_t w = static_cast<int64_t>(whole) % ctrlCount;
    seg = static_cast<int32_t>(w < 0 ? w + ctrlCount : w);
  }
  *m = seg;
  *frac = f;
  return true;
}

}  // namespace

bool SplineLoopPoint(float* p, double* position) {
  const OrbEngineConstants& k = OrbConstants;
  // Segment and a position inside it from the falloff table.
  const int32_t seg = TruncInt(NextParticleRandom() * static_cast<double>(k.biasScale));
  const double t = FalloffTable[NextParticleRandom() & 0x7FF];
  const double s = (seg + t + k.splinePhase) * static_cast<double>(k.segmentScale);
  int32_t m;
  double frac;
  if (!LoopSegment(s, k.ctrlCount, &m, &frac)) return false;
  EvalSplinePoint(&p[0], &p[1], &p[2], static_cast<float>(frac), m, m + 1, m + 2, m + 3);
  *position = m + frac;
  return true;
}

int32_t WedgeHue(double position, int32_t orbHue) {
  const double hw = OrbConstants.halfWedge;
  return WrapHue(TruncInt(hw - hw * cos(position * OrbConstants.arcStep)), orbHue);
}

void EmitOnSplinePath(float* x, float* y, float* z, int32_t* hue, int32_t* level, float orbRadius,
                      int32_t orbHue, int32_t normalise) {
  const OrbEngineConstants& k = OrbConstants;
  float p[3];
  double loop;  // position along the loop, control-point units
  if (!SplineLoopPoint(p, &loop)) return;
  int32_t r;
  if (k.arcCount == 0) {
    r = NextParticleRandom();
  } else {
    r = TruncInt(loop * k.inverseCtrlCount * k.arcCount * 4095.0);
  }
  double rho = (static_cast<double>(k.coreAddend) + k.coreRadiusTable[r & 0xFFF]) * orbRadius;
  if (normalise == 1) rho = rho / (VectorLength(p) + kNormaliseEps);

  *x = static_cast<float>(p[0] * rho);
  *y = static_cast<float>(p[1] * rho);
  *z = static_cast<float>(p[2] * rho);

  *hue = WedgeHue(loop, orbHue);
  *level = 63 - ((r & 0xFFF) >> 6);
}

void EmitFromClusters(float* x, float* y, float* z, float* spread, int32_t* hue, int32_t* level,
                      int32_t orb, int32_t mode) {
  const OrbEngineConstants& k = OrbConstants;
  OrbEmitterState& st = OrbStateBlock[orb];
  if (mode == 1) {
    const double radius = k.orbRadius[orb];
    const int32_t arm = TruncInt(static_cast<double>(NextParticleRandomUnit()) * st.armCount);
    const double base = arm * static_cast<double>(st.armSpacing);
    const double rho = static_cast<double>(k.coreRadiusTable[NextParticleRandom() & 0xFFF]) * radius;
    const double theta = static_cast<double>(st.armTwist) * st.inverseRadius * rho + st.armPhase + base;
    const double b = rho * sin(theta);
    const double ax = rho * cos(theta);
    const double ay = b * cos(static_cast<double>(kHalfPiF));
    const double az = b * sin(static_cast<double>(kHalfPiF));

    const double q = radius - rho;
    const double e = q * st.inverseRadius;
    const double s0 = q * e * kClusterSpread;
    const double u = NextParticleRandomUnit();
    const double s = u * s0;
    *spread = static_cast<float>(s0 - s);

    float dx = 0.0f, dy = 0.0f, dz = 0.0f;
    ParticleShapePoint(&dx, &dy, &dz, static_cast<float>(s), 0);
    *x = static_cast<float>(ax + dx);
    *y = static_cast<float>(ay + dy);
    *z = static_cast<float>(az + dz);

    *hue = WrapHue(TruncInt(rho * k.orbRate[orb]), k.orbHue[orb]);
    const int32_t g = TruncInt(e * 64.0);
    *level = g - TruncInt(g * u);
    return;
  }
  const ClusterPoint& c = st.clusters[NextParticleRandom() & 63];
  const int32_t r2 = NextParticleRandom();
  const double s = r2 * 0.000030517578125 * c.spread;
  float dx = 0.0f, dy = 0.0f, dz = 0.0f;
  ParticleShapePoint(&dx, &dy, &dz, static_cast<float>(s), 0);
  *x = static_cast<float>(static_cast<double>(c.x) + dx);
  *y = static_cast<float>(static_cast<double>(c.y) + dy);
  *z = static_cast<float>(static_cast<double>(c.z) + dz);
  *hue = c.hue;
  *level = 63 - (r2 >> 9);
}

void EmitOnInwardSpiral(float* x, float* y, float* z, int32_t* hue, int32_t* level, int32_t orb) {
  const OrbEngineConstants& k = OrbConstants;
  OrbEmitterState& st = OrbStateBlock[orb];
  const double radius = k.orbRadius[orb];
  if (st.spiralCounter == 0) {
    st.spiralRadius = static_cast<float>(radius * k.coreRadiusTable[4095]);
    ParticleShapePoint(&st.spiralX, &st.spiralY, &st.spiralZ, st.spiralRadius, 0);
  } else {
    const double f = k.shrinkFactor;
    st.spiralRadius = static_cast<float>(st.spiralRadius * f);
    const double px = st.spiralX * f;
    const double pz = st.spiralZ * f;
    const float sx = static_cast<float>(px);
    const float sz = static_cast<float>(pz);
    st.spiralY = static_cast<float>(st.spiralY * f);
    st.spiralX = static_cast<float>(static_cast<double>(sx) * k.spiralCos - static_cast<double>(sz) * k.spiralSin);
    st.spiralZ = static_cast<float>(static_cast<double>(sx) * k.spiralSin + static_cast<double>(sz) * k.spiralCos);
  }
  st.spiralCounter =
      st.spiralCounter > k.restartLimit ? 0 : static_cast<int32_t>(static_cast<uint32_t>(st.spiralCounter) + 1u);

  *x = st.spiralX;
  *y = st.spiralY;
  *z = st.spiralZ;
  const double sr = st.spiralRadius;
  *hue = WrapHue(TruncInt(static_cast<double>(k.orbRate[orb]) * sr), k.orbHue[orb]);
  *level = TruncInt((radius - sr) * st.inverseRadius * 64.0);
}

void EmitChaosGame(float* x, float* y, float* z, int32_t* hue, int32_t* level, int32_t orb) {
  const OrbEngineConstants& k = OrbConstants;
  OrbEmitterState& st = OrbStateBlock[orb];
  const double radius = k.orbRadius[orb];
  if (st.chaosCount == 0) {
    const int32_t n = (NextParticleRandom() & 3) + 4;
    const float a = static_cast<float>(radius * k.coreRadiusTable[4095] * kChaosSize);
    const float h = static_cast<float>(a * 0.5);  // a / 2
    st.chaosCount = n;
    // Vertex tables of the four figures, as multiples of a (h = a / 2).
    struct V {
      float x, y, z;
    };
    const V v4[4] = {{0, 0, a}, {0, a, 0}, {a, -h, 0}, {-a, -h, 0}};
    const V v5[5] = {{0, 0, a}, {a, 0, 0}, {-a, 0, 0}, {0, a, 0}, {0, -a, 0}};
    const V v6[6] = {{0, 0, a}, {a, 0, 0}, {-a, 0, 0}, {0, a, 0}, {0, -a, 0}, {0, 0, -h}};
    const V v7[7] = {{0, 0, a}, {a, a, 0}, {-a, a, 0}, {a, -a, 0}, {-a, -a, 0}, {0, 0, -a}, {0, 0, 0}};
    const V* v = n == 4 ? v4 : n == 5 ? v5 : n == 6 ? v6 : v7;
    st.chaosStep = n == 4 ? 0.5f : n == 5 ? 0.55f : n == 6 ? 0.6f : 0.66666f;
    for (int32_t i = 0; i < 7; ++i) {
      st.chaosVX[i] = i < n ? v[i].x : 0.0f;
      st.chaosVY[i] = i < n ? v[i].y : 0.0f;
      st.chaosVZ[i] = i < n ? v[i].z : 0.0f;
    }
    st.chaosX = st.chaosVX[0];
    st.chaosY = st.chaosVY[0];
    st.chaosZ = st.chaosVZ[0];
  }
  const int32_t vi = NextParticleRandom() % st.chaosCount;
  const double f = st.chaosStep;
  st.chaosX = static_cast<float>(st.chaosX + (static_cast<double>(st.chaosVX[vi]) - st.chaosX) * f);
  st.chaosY = static_cast<float>(st.chaosY + (static_cast<double>(st.chaosVY[vi]) - st.chaosY) * f);
  st.chaosZ = static_cast<float>(st.chaosZ + (static_cast<double>(st.chaosVZ[vi]) - st.chaosZ) * f);

  *x = st.chaosX;
  *y = st.chaosY;
  *z = st.chaosZ;
  const float p[3] = {st.chaosX, st.chaosY, st.chaosZ};
  const double d = VectorLength(p);
  *hue = WrapHue(TruncInt(d * k.orbRate[orb]), k.orbHue[orb]);
  *level = TruncInt((radius - d) * st.inverseRadius * 64.0);
}

}  // namespace keldra
