// Library statics, the random table and the shared maths of every effect.
#include <math.h>
#include <string.h>

#include "keldra.h"
#include "keldra_internal.h"

namespace keldra {

// Holds the state that every effect shares and the maths built on it. InitRandomArray fills a
// random table from a linear congruential generator, and three cursors then draw from that table.
// Two of the draws rewrite the table as they read, so every draw changes what later draws see.
// ParticleShapePoint turns draws into points on spheres, grids, rings or disks. The B-spline
// evaluators read whichever control-point arrays an effect has set. TruncInt and the clamps pin
// out-of-range and NaN input to fixed results.
int32_t ParticleRandomTable[kParticleRandomCount];
int32_t ParticleRandomCursorA;
int32_t ParticleRandomCursorB;
int32_t ParticleRandomCursorC;
// Seed 1; InitRandomArray continues from whatever state earlier draws left.
uint32_t LcgRandomState = 1;

float FalloffTable[kFalloffTableSize];

const float* SplinePointX;
const float* SplinePointY;
const float* SplinePointZ;
const float* MellixSplineX;
const float* MellixSplineY;
const float* MellixSplineZ;
float DravonPathX[kDravonPathSize];
float DravonPathY[kDravonPathSize];
float DravonPathZ[kDravonPathSize];

// Truncates toward zero, so -2.7 gives -2; 3e9 or NaN gives INT32_MIN.
int32_t TruncInt(double value) {
  // Inside (-2^31 - 1, 2^31) the conversion is defined; NaN fails both tests.
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int32_t>(value);
  return INT32_MIN;
}

// ---------------------------------------------------------------------------
// Random table.

int32_t LcgRandom() {
  // Keeps bits 16 to 30, so results lie in 0..32767. From state 1 the state becomes 2745024, and
  // 2745024 >> 16 = 41.
  LcgRandomState = LcgRandomState * 214013u + 2531011u;
  return static_cast<int32_t>((LcgRandomState >> 16) & 0x7FFF);
}

int32_t NextParticleRandom() {
  const int32_t a = ParticleRandomCursorA;
  const int32_t c = (a + 1) & kParticleRandomMask;
  ParticleRandomCursorA = c;
  // XOR of two 15-bit entries stays within 0..32767, so the table keeps its range while it churns.
  // Cursors A and B both rewrite the same table.
  ParticleRandomTable[a] ^= ParticleRandomTable[c];
  return ParticleRandomTable[c];
}

float NextParticleRandomUnit() {
  const int32_t a = ParticleRandomCursorB;
  const int32_t c = (a + 1) & kParticleRandomMask;
  ParticleRandomCursorB = c;
  ParticleRandomTable[a] ^= ParticleRandomTable[c];
  // The factor is 1/32768, so entries in 0..32767 give values in [0, 1).
  return static_cast<float>(ParticleRandomTable[c]) * 0.000030517578125f;
}

// Reads without rewriting, so this cursor only sees the changes that A and B make.
int32_t NextParticleRandomPlain() {
  ParticleRandomCursorC = (ParticleRandomCursorC + 1) & kParticleRandomMask;
  return ParticleRandomTable[ParticleRandomCursorC];
}

// ---------------------------------------------------------------------------
// Clamps.

int32_t ClampInt(int32_t value, int32_t low, int32_t high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

double ClampFloat(double value, double low, double high) {
  if (!(value >= low)) return low;  // below low, or not a number
  if (value > high) return high;
  return value;
}

// ---------------------------------------------------------------------------
// Vector maths.

namespace {
constexpr double kHalfPiD = 1.5707963267949;
constexpr float kSixthF = 0.16666667f;
}  // namespace

double AngleOfVector(float x, float y) {
  const double ax = fabs(static_cast<double>(x));
  const double ay = fabs(static_cast<double>(y));
  if (ax == 0.0 && ay == 0.0) return 0.0;
  double a;
  if (ax > ay) {
    a = atan(ay / ax);
  } else {
    a = kHalfPiF - atan(ax / ay);
  }
  if (y < 0) a = kTwoPiF - a;
  // For x < 0 the angle becomes 3 pi - a, folded into [0, 2 pi). For example (-1, 1) gives pi/4
  // first, then 2.75 pi, then 0.75 pi.
  if (x < 0) {
    a = kTwoPiF - (a - kHalfPiF) + kHalfPiF;
    if (a >= kTwoPiF) {
      a = a - kTwoPiF;
    } else if (a < 0) {
      a = a + kTwoPiF;
    }
  }
  return a;
}

void RotateTwoAxes(float x, float y, float z, float angleA, float angleB, float* outX, float* outY,
                   float* outZ) {
  const double ca = cos(static_cast<double>(angleA));
  const double sa = sin(static_cast<double>(angleA));
  const double cb = cos(static_cast<double>(angleB));
  const double sb = sin(static_cast<double>(angleB));
  // Rotates about the x axis by angleA first, then about the y axis by angleB.
  const double y1 = y * ca - z * sa;
  const double z1 = y * sa + z * ca;
  *outX = static_cast<float>(x * cb - z1 * sb);
  *outY = static_cast<float>(y1);
  *outZ = static_cast<float>(z1 * cb + x * sb);
}

double VectorLength(const float* v) {
  const double x = v[0], y = v[1], z = v[2];
  return sqrt(x * x + y * y + z * z);
}

namespace {

// Grid, ring and meridian counts and their angle steps 2 pi / n as floats.
struct ShapeGrid {
  int32_t n;
  float step;
};
constexpr float StepOf(int32_t n) { return static_cast<float>(6.283185307179586 / n); }
constexpr ShapeGrid kGridShapes[5] = {{8, StepOf(8)}, {12, StepOf(12)}, {16, StepOf(16)}, {24, StepOf(24)},
                                      {32, StepOf(32)}};
constexpr ShapeGrid kRingShapes[5] = {{4, StepOf(4)}, {6, StepOf(6)}, {10, StepOf(10)}, {16, StepOf(16)},
                                      {24, StepOf(24)}};

// Index 0..n-1 from one draw: rnd times the exact constant n / 32768.
inline int32_t GridIndex(int32_t rnd, int32_t n) {
  // Maps a draw in 0..32767 to 0..n-1. For example 32767 * 8 / 32768 = 7.9998 truncates to 7.
  return TruncInt(rnd * (static_cast<double>(n) / 32768.0));
}

// Ring point at height y (already stored): rho = sqrt(r^2 - y^2).
inline void RingPoint(float* outX, float* outZ, float r, float y, double theta) {
  // y is expected within [-r, r], so rho is the radius of the sphere's circle at that height.
  const double rho = sqrt(static_cast<double>(r) * r - static_cast<double>(y) * y);
  *outX = static_cast<float>(rho * cos(theta));
  *outZ = static_cast<float>(rho * sin(theta));
}

}  // namespace

void ParticleShapePoint(float* outX, float* outY, float* outZ, float r, int32_t type) {
  // Types outside 0..13 leave all three outputs unwritten.
  if (type < 0 || type > 13) return;
  if (type == 0) {
    *outY = static_cast<float>(NextParticleRandom() * static_cast<double>(r) / 16384.0 - r);
    const double theta = NextParticleRandom() * static_cast<double>(kAngleStepF);
    RingPoint(outX, outZ, r, *outY, theta);
    return;
  }
  // Types 1 to 5 snap both latitude and longitude to a grid of n steps; type 1 uses n = 8, so the
  // steps are pi/4.
  if (type <= 5) {
    const ShapeGrid g = kGridShapes[type - 1];
    const int32_t k = GridIndex(NextParticleRandom(), g.n);
    *outY = static_cast<float>(r * sin(k * static_cast<double>(g.step) + kHalfPiD));
    const int32_t m = GridIndex(NextParticleRandom(), g.n);
    RingPoint(outX, outZ, r, *outY, m * static_cast<double>(g.step));
    return;
  }
  if (type <= 10) {
    const ShapeGrid g = kRingShapes[type - 6];
    double theta;
    // Half the draws pick a latitude ring with a free longitude, the rest a meridian with a free
    // height. Each point costs three draws either way.
    if (NextParticleRandom() < 16384) {
      const int32_t k = GridIndex(NextParticleRandom(), g.n);
      *outY = static_cast<float>(r * sin(k * static_cast<double>(g.step) + kHalfPiD));
      theta = NextParticleRandom() * static_cast<double>(kAngleStepF);
    } else {
      *outY = static_cast<float>(NextParticleRandom() * static_cast<double>(r) / 16384.0 - r);
      const int32_t m = GridIndex(NextParticleRandom(), g.n);
      theta = m * static_cast<double>(g.step);
    }
    RingPoint(outX, outZ, r, *outY, theta);
    return;
  }
  // Disks.
  const double s = NextParticleRandom() * static_cast<double>(r) / 32768.0;
  const double theta = NextParticleRandom() * static_cast<double>(kAngleStepF);
  const float a = static_cast<float>(s * cos(theta));
  const float b = static_cast<float>(s * sin(theta));
  int32_t plane = type;  // 11 x-z, 12 y-z, 13 x-y
  if (type == 13) {
    // 10922 is about a third of 32768. The second draw splits the remaining two thirds in half, so
    // each plane gets about a third.
    if (NextParticleRandomPlain() < 10922) {
      plane = 11;
    } else if (NextParticleRandomPlain() < 16384) {
      plane = 12;
    }
  }
  if (plane == 11) {
    *outX = a;
    *outY = 0.0f;
    *outZ = b;
  } else if (plane == 12) {
    *outX = 0.0f;
    *outY = a;
    *outZ = b;
  } else {
    *outX = a;
    *outY = b;
    *outZ = 0.0f;
  }
}

// ---------------------------------------------------------------------------
// Falloff table.

void BuildFalloffTable(float* table, int32_t* counter, float exponent) {
  // Rebuilds only when the counter is 0. The counter then cycles 0, 1, 2, 3, so every fourth call
  // rebuilds; any starting value folds into that cycle.
  if (*counter == 0) {
    for (int32_t i = 1; i <= 1024; ++i) {
      const double f = pow(i / 1024.0, static_cast<double>(exponent));
      const double g = (1.0 - f) * 0.5;
      // Each pair holds 1 - f/2 and f/2, which sum to 1. At i = 1024, f = 1, so both entries are
      // 0.5. The table spans 2048 floats.
      table[2 * (i - 1)] = static_cast<float>(g + 0.5);
      table[2 * (i - 1) + 1] = static_cast<float>(0.5 - g);
    }
  }
  *counter = static_cast<int32_t>((static_cast<uint32_t>(*counter) + 1u) & 3u);
}

// ---------------------------------------------------------------------------
// B-spline evaluators.

namespace {

inline float SplineValue(const float* p, double t, int32_t i0, int32_t i1, int32_t i2, int32_t i3) {
  const double p0 = p[i0], p1 = p[i1], p2 = p[i2], p3 = p[i3];
  const double t2 = t * t;
  const double t3 = t2 * t;
  // Uniform cubic B-spline basis, scaled by one sixth below. At t = 0 it gives (p0 + 4 p1 + p2) /
  // 6; for example points 0, 0, 6, 0 give 1.
  const double v = (-p0 + 3 * p1 - 3 * p2 + p3) * t3 + (3 * p0 - 6 * p1 + 3 * p2) * t2 + (-3 * p0 + 3 * p2) * t +
                   (p0 + 4 * p1 + p2);
  return static_cast<float>(v * static_cast<double>(kSixthF));
}

inline void EvalSpline(const float* xs, const float* ys, const float* zs, float* outX, float* outY, float* outZ,
                       float t, int32_t i0, int32_t i1, int32_t i2, int32_t i3) {
  *outX = SplineValue(xs, t, i0, i1, i2, i3);
  *outY = SplineValue(ys, t, i0, i1, i2, i3);
  *outZ = SplineValue(zs, t, i0, i1, i2, i3);
}

}  // namespace

void EvalSplinePoint(float* outX, float* outY, float* outZ, float t, int32_t i0, int32_t i1, int32_t i2,
                     int32_t i3) {
  // The pointers must be set before this call, and i0 to i3 must lie within the arrays they point
  // to.
  EvalSpline(SplinePointX, SplinePointY, SplinePointZ, outX, outY, outZ, t, i0, i1, i2, i3);
}

void EvalDravonSpline(float* outX, float* outY, float* outZ, float t, int32_t i0, int32_t i1, int32_t i2,
                      int32_t i3) {
  // Unlike the other two evaluators, this one reads arrays owned by this file, sized
  // kDravonPathSize.
  EvalSpline(DravonPathX, DravonPathY, DravonPathZ, outX, outY, outZ, t, i0, i1, i2, i3);
}

void EvalMellixSpline(float* outX, float* outY, float* outZ, float t, int32_t i0, int32_t i1, int32_t i2,
                      int32_t i3) {
  EvalSpline(MellixSplineX, MellixSplineY, MellixSplineZ, outX, outY, outZ, t, i0, i1, i2, i3);
}

}  // namespace keldra

// ---------------------------------------------------------------------------
// Export 15.

extern "C" void KELDRA_CALL InitRandomArray(void) {
  // The generator is not reseeded here and the cursors are not reset, so a second call fills a
  // different table.
  for (int32_t i = 0; i < keldra::kParticleRandomCount; ++i) keldra::ParticleRandomTable[i] = keldra::LcgRandom();
}
