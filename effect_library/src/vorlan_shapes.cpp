// Vorlan shell effect: the shapes that give a burst's stars their starting
// velocities (sphere shapes, the closed shell path, boxes, pyramids, double
// cones, the random sphere of the sparks) and the four sparkle patterns of
// the leaders. Intermediate arithmetic is double; outputs are stored as
// floats.
#include <math.h>

#include "keldra_internal.h"
#include "vorlan_state.h"

namespace keldra {

namespace {

constexpr float kTwoThirdsF = 0.6666667f;
constexpr double kLcgUnit = 1.0 / 32768.0;
constexpr double kTwoPiD = 6.28318530717958;

// The closed path needs three points and its three arrays.
bool PathUsable() {
  return VorlanStateBlock.settings.pathPoints >= 3 && SplinePointX && SplinePointY && SplinePointZ;
}

// Sum and negation that wrap like the 32-bit registers (an arm length of
// TruncInt's INT32_MIN simply lands far outside).
inline int32_t AddWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t NegWrap(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

// The points of one sparkle: all carry the same colour and brightness.
struct Sparkle {
  int32_t sx, sy, colour, brightness;
  float size;

  // a_k = trunc(k * size).
  int32_t Arm(int32_t k) const { return TruncInt(k * static_cast<double>(size)); }
  void Point(int32_t dx, int32_t dy) const { AddPlotPoint(AddWrap(sx, dx), AddWrap(sy, dy), colour, brightness); }
  // (-a, 0), (a, 0), (0, -a), (0, a).
  void Plus(int32_t a) const {
    Point(NegWrap(a), 0);
    Point(a, 0);
    Point(0, NegWrap(a));
    Point(0, a);
  }
  // (+-a, +-b).
  void Corners(int32_t a, int32_t b) const {
    Point(NegWrap(a), NegWrap(b));
    Point(a, NegWrap(b));
    Point(NegWrap(a), b);
    Point(a, b);
  }
  void Cross(int32_t a) const { Corners(a, a); }
};

// A sparkle whose centre is outside the plot limits draws nothing.
bool CentreInside(int32_t sx, int32_t sy) {
  return static_cast<uint32_t>(sx) < static_cast<uint32_t>(PlotLimitX) &&
         static_cast<uint32_t>(sy) < static_cast<uint32_t>(PlotLimitY);
}

}  // namespace

// ---------------------------------------------------------------------------
// Shapes.

double RandomShellRadius(float s) {
  const VorlanFrameValues& f = VorlanStateBlock.frame;
  const double u = NextParticleRandomUnit();
  return ((1.0 - f.shellInner) * u + f.shellInner) * f.shellRadius * s;
}

void RandomShellPoint(float* outX, float* outY, float* outZ, float cx, float cy, float cz, float radius,
                      int32_t family, int32_t variant, float s, int32_t half, int32_t sphereShape) {
  switch (family) {
    case 0:
      ParticleShapePoint(outX, outY, outZ, radius, sphereShape);
      break;
    case 1:
      RandomSplinePathPoint(outX, outY, outZ, cx, cy, cz, s, half);
      break;
    case 2:
      RandomBoxShapePoint(outX, outY, outZ, variant, s);
      break;
    default:
      break;
  }
}

void RandomSplinePathPoint(float* outX, float* outY, float* outZ, float cx, float cy, float cz, float s,
                           int32_t half) {
  const int32_t points = VorlanStateBlock.settings.pathPoints;
  const int32_t k = TruncInt(static_cast<double>(NextParticleRandomUnit()) * (points - 2.0));
  const float t = NextParticleRandomUnit();
  if (!PathUsable()) {
    // Too few points for a path: the shape shrinks to its centre.
    *outX = *outY = *outZ = 0.0f;
    return;
  }
  float p[3];
  EvalSplinePoint(&p[0], &p[1], &p[2], t, k, k + 1, k + 2, k + 3);
  // (P - c) * shellRadius * s, factors in this order, then halved.
  const double radius = VorlanStateBlock.frame.shellRadius;
  const double h = half == 1 ? 0.5 : 1.0;
  *outX = static_cast<float>((static_cast<double>(p[0]) - cx) * radius * s * h);
  *outY = static_cast<float>((static_cast<double>(p[1]) - cy) * radius * s * h);
  *outZ = static_cast<float>((static_cast<double>(p[2]) - cz) * radius * s * h);
}

void RandomizeSplinePath(float cx, float cy, float cz) {
  if (!PathUsable()) return;
  const int32_t points = VorlanStateBlock.settings.pathPoints;
  // The path belongs to the caller; the shared pointers only read it elsewhere.
  float* xs = const_cast<float*>(SplinePointX);
  float* ys = const_cast<float*>(SplinePointY);
  float* zs = const_cast<float*>(SplinePointZ);
  for (int32_t i = 0; i <= points - 3; ++i) {
    xs[i] = static_cast<float>(cx + 4.0 * NextParticleRandomUnit() - 2.0);
    ys[i] = static_cast<float>(cy + 4.0 * NextParticleRandomUnit() - 2.0);
    zs[i] = static_cast<float>(cz + 4.0 * NextParticleRandomUnit() - 2.0);
  }
  // The last three points repeat the first three: the B-spline closes.
  for (int32_t i = 0; i < 3; ++i) {
    xs[points - 2 + i] = xs[i];
    ys[points - 2 + i] = ys[i];
    zs[points - 2 + i] = zs[i];
  }
}

void RandomBoxShapePoint(float* outX, float* outY, float* outZ, int32_t variant, float s) {
  const double h = RandomShellRadius(s) * static_cast<double>(kTwoThirdsF);
  const double w = 2.0 * h;
  auto side = [&]() { return w * NextParticleRandomUnit() - h; };
  switch (variant) {
    case 0: {  // cube surface of half-side h
      const int32_t face = TruncInt(6.0 * NextParticleRandomUnit());
      double v[3];
      const int32_t axis = face >> 1;  // x, y or z is the fixed one
      for (int32_t i = 0; i < 3; ++i) v[i] = i == axis ? (face & 1 ? -h : h) : side();
      *outX = static_cast<float>(v[0]);
      *outY = static_cast<float>(v[1]);
      *outZ = static_cast<float>(v[2]);
      break;
    }
    case 1:  // pyramid, apex at the top of the screen
    case 2: {  // upside down
      *outY = static_cast<float>(side());
      const double y = *outY;
      const double reach = variant == 1 ? h + y : h - y;
      *outX = static_cast<float>(side() * reach / w);
      *outZ = static_cast<float>(side() * reach / w);
      break;
    }
    case 3: {  // double cone
      *outY = static_cast<float>(4.0 * h * NextParticleRandomUnit() - 2.0 * h);
      const double theta = NextParticleRandom() * static_cast<double>(kAngleStepF);
      const double width = 2.0 * h - fabs(static_cast<double>(*outY));
      *outX = static_cast<float>(width * cos(theta) * 0.5);
      const int32_t sign = (NextParticleRandom() & 2) - 1;
      *outZ = static_cast<float>(sign * width * sin(theta) * 0.5);
      break;
    }
    default:
      break;
  }
}

void RandomSpherePointRand(float* outX, float* outY, float* outZ, float r) {
  const double a = LcgRandom() * kLcgUnit;
  *outY = static_cast<float>(2.0 * r * a - r);
  const double y = *outY;
  const double rho = sqrt(static_cast<double>(r) * r - y * y);
  const double phi = LcgRandom() * kLcgUnit * kTwoPiD;
  *outX = static_cast<float>(rho * cos(phi));
  *outZ = static_cast<float>(rho * sin(phi));
}

// ---------------------------------------------------------------------------
// Sparkles.

void PlotSparkleBySize(int32_t sx, int32_t sy, float s, int32_t cls, int32_t colour, int32_t brightness) {
  if (!CentreInside(sx, sy)) return;
  const Sparkle p{sx, sy, colour, brightness, s};
  p.Point(0, 0);
  p.Point(0, -1);
  if (cls >= 38) return;
  // Size steps of four classes: 5 or less, 6-9, 10-13, ... 34-37.
  const int32_t step = cls <= 5 ? 0 : (cls - 2) / 4;
  p.Plus(p.Arm(1));
  if (step >= 1) p.Plus(p.Arm(2));
  if (step >= 2) p.Cross(p.Arm(4));
  if (step >= 3) p.Plus(p.Arm(6));
  if (step >= 4) p.Plus(p.Arm(10));
  if (step >= 5) p.Cross(p.Arm(7));
  if (step == 6) p.Plus(p.Arm(12));
  if (step >= 7) {
    p.Cross(p.Arm(11));
    p.Corners(p.Arm(2), p.Arm(7));
  }
  if (step == 8) p.Corners(p.Arm(7), p.Arm(2));
}

void PlotSparkleDiagonal(int32_t sx, int32_t sy, float s, int32_t cls, int32_t colour, int32_t brightness) {
  if (!CentreInside(sx, sy)) return;
  const Sparkle p{sx, sy, colour, brightness, s};
  p.Point(0, 0);
  const int32_t a1 = p.Arm(1);
  if (cls <= 2) {
    p.Point(a1, 0);
    return;
  }
  if (cls <= 4) {
    p.Point(a1, 0);
    p.Point(NegWrap(a1), 0);
    return;
  }
  p.Plus(a1);
  if (cls >= 9) p.Cross(a1);
  if (cls >= 13) p.Plus(p.Arm(2));
  if (cls >= 17) p.Plus(p.Arm(3));
  if (cls >= 21) p.Plus(p.Arm(4));
  if (cls >= 25) p.Cross(p.Arm(3));
  if (cls >= 33) {
    p.Plus(p.Arm(5));
    p.Plus(p.Arm(8));
  }
}

void PlotSparkleByShape(int32_t sx, int32_t sy, float s, int32_t colour, int32_t brightness) {
  if (!CentreInside(sx, sy)) return;
  const int32_t cls = VorlanStateBlock.settings.pointsGroup;
  const Sparkle p{sx, sy, colour, brightness, s};
  p.Point(0, 0);
  const int32_t a1 = p.Arm(1);
  const int32_t twiceA1 = AddWrap(a1, a1);  // twice the truncated size, not a_2
  if (cls <= 2) {
    p.Point(twiceA1, 0);
  } else if (cls == 3) {
    p.Point(NegWrap(a1), a1);
    p.Point(a1, a1);
  } else if (cls <= 5) {
    p.Plus(p.Arm(2));
  } else if (cls <= 7) {
    p.Cross(a1);
    p.Point(NegWrap(twiceA1), 0);
    p.Point(twiceA1, 0);
  } else if (cls <= 10) {
    p.Cross(a1);
    p.Plus(p.Arm(4));
  } else if (cls <= 12) {
    p.Cross(a1);
    p.Point(NegWrap(p.Arm(5)), 0);
    p.Point(p.Arm(5), 0);
    p.Corners(p.Arm(2), p.Arm(3));
  } else if (cls <= 14) {
    p.Cross(p.Arm(2));
    p.Plus(p.Arm(6));
    p.Cross(p.Arm(4));
  } else if (cls <= 22) {
    p.Cross(p.Arm(2));
    p.Plus(p.Arm(5));
    p.Cross(p.Arm(3));
    p.Cross(p.Arm(6));
    if (cls >= 19) p.Plus(p.Arm(8));
  } else if (cls <= 26) {
    p.Cross(p.Arm(2));
    p.Plus(p.Arm(5));
    p.Cross(p.Arm(3));
    p.Cross(p.Arm(5));
    p.Cross(p.Arm(6));
    p.Plus(p.Arm(9));
  } else if (cls <= 30) {
    p.Cross(p.Arm(2));
    p.Plus(p.Arm(5));
    p.Plus(p.Arm(7));
    p.Cross(p.Arm(3));
    p.Cross(p.Arm(5));
    p.Cross(p.Arm(7));
    p.Plus(p.Arm(11));
  }
}

void PlotSparkleByDepth(int32_t sx, int32_t sy, float z, int32_t life, int32_t colour, int32_t brightness) {
  if (!CentreInside(sx, sy)) return;
  const float f = static_cast<float>(static_cast<double>(VorlanStateBlock.settings.depthSparkleScale) / z * life);
  const Sparkle p{sx, sy, colour, brightness, f};
  p.Point(0, 0);
  const int32_t b = p.Arm(32);
  if (b >= 8) {
    p.Plus(p.Arm(1));
    p.Plus(p.Arm(4));
  }
  if (b >= 4) {
    p.Cross(p.Arm(8));
    p.Cross(p.Arm(12));
  }
  if (b >= 2) p.Plus(p.Arm(16));
  p.Plus(b);
}

}  // namespace keldra
