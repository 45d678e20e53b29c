// A plain, statement-by-statement model of the Vorlan shell effect, written
// from the effect's description and sharing no code with the library: its own
// random table and generators, shape points, rotation, spline, plot list and
// every shell state. Tests run it beside the library on the same scene and
// compare every record, pixel and random cursor after every frame.
//
// Arithmetic follows the library's rules: reals are worked in double and
// rounded to float where a float is stored (records, statics, outputs, float
// arguments); every conversion to an integer truncates toward zero; integer
// sums wrap at 32 bits. The level of a colour lookup is held to 0..63.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "vorlan_scene.h"

namespace vorlanref {

using vorlantest::VorlanFrameArgs;
using vorlantest::VorlanProps;

// Converts a double to int32 by truncating toward zero, so -2.7 gives -2. Values outside the int32
// range, and NaN (which fails both comparisons), give INT32_MIN: 3e9 and an infinite quotient both
// come back as INT32_MIN.
inline int32_t Trunc(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}
// Reduces a 64-bit sum to its low 32 bits through the unsigned types, so model sums wrap like the
// library's: Wrap(2147483647 + 1) is -2147483648.
inline int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// One shell's eight 32-bit words. state is 0 while rising, 1 to 8 for the burst kinds, 999 while
// twinkling and -1 once retired by EndShell. delay counts the start wait, frame counts turns since
// the phase began, and kind is the code picked from the state by UpdateShell.
struct ShellRec {
  int32_t state, delay, live, group, frame, kind, countdown, unused;
};
// Per-shell motion: the current centre, the centre before the last climb step, the velocity, and
// the pinwheel fall speed and offset. UpdateShell zeroes the last three words at each new phase.
struct Motion {
  float cx, cy, cz, px, py, pz, vx, vy, vz, fallSpeed, fallOffset, spare;
};
// alive is a flag and age counts turns, except for glints, whose age counts down their remaining
// life. For glitter, split, points and glint leaders, hue holds a finished colour from the table
// and level holds its brightness.
struct StarI {
  int32_t alive, age, hue, level;
};
struct StarF {
  float x, y, z, vx, vy, vz, f6, f7;  // a pinwheel leader: x, y, z, angleA, angleB, spin, arm, radialSpeed
};
// Copy and Same treat these vectors as flat word arrays laid over the library's buffers, so any
// padding would shift every later field.
static_assert(sizeof(ShellRec) == 32 && sizeof(Motion) == 48 && sizeof(StarI) == 16 && sizeof(StarF) == 32,
              "records are packed 32-bit fields");

// SetProps stores raw pointers into pathX/Y/Z, so those vectors must be filled before SetProps and
// not resized afterwards. Frame then runs one frame per call over the copied shells, stars and
// pixels.
struct Model {
  // Random table and its generators.
  std::vector<int32_t> table = std::vector<int32_t>(16384, 0);
  // Three read positions in the one shared table: Draw uses cursorA, U uses cursorB and Plain uses
  // cursorC. Draw and U rewrite table entries; Plain only reads.
  int32_t cursorA = 0, cursorB = 0, cursorC = 0;
  uint32_t lcg = 1;

  // Moves cursorA on by one, wrapping at 16384, and XORs the slot it leaves with the slot it
  // reaches, which it returns unchanged. A zero table therefore yields 0 forever. With 15-bit
  // entries, the XOR keeps every entry within 0..32767.
  int32_t Draw() {
    const int32_t a = cursorA, c = (a + 1) & 16383;
    cursorA = c;
    table[a] = table[a] ^ table[c];
    return table[c];
  }
  // Works like Draw on cursorB, but scales the entry by 2^-15 in double and rounds to float,
  // giving a value in [0, 1) for 15-bit entries: 16384 becomes 0.5.
  float U() {
    const int32_t a = cursorB, c = (a + 1) & 16383;
    cursorB = c;
    table[a] = table[a] ^ table[c];
    return static_cast<float>(table[c] * 0.000030517578125);
  }
  // Advances cursorC before reading, so the first call returns table[1].
  int32_t Plain() {
    cursorC = (cursorC + 1) & 16383;
    return table[cursorC];
  }
  // Steps the 32-bit state, which wraps, and returns bits 16 to 30 (0..32767). From a state of 1,
  // the first step gives 214013 + 2531011 = 2745024.
  int32_t Lcg() {
    lcg = lcg * 214013u + 2531011u;
    return static_cast<int32_t>((lcg >> 16) & 0x7FFF);
  }

  // Settings and what is derived from them.
  VorlanProps p;
  // Values derived once per SetProps and read by every frame until SetProps is called again.
  float riseVelocityFactor = 0, burstRadiusScale = 0, centerRangeX = 0, centerRangeY = 0, depthSparkleScale = 0;
  // Half of fadeFloor, by arithmetic shift. Spark fades comet and pinwheel sparks only while they
  // are above it.
  int32_t sparkFadeFloor = 0;
  // limitX and limitY are exclusive plot bounds, never negative. stride is the pixel pitch of one
  // frame row.
  int32_t limitX = 0, limitY = 0, stride = 0;
  // These point into pathX/Y/Z. NewPath writes indices 0 to pathPoints through them and Spline
  // reads up to index pathPoints, so each path vector needs at least pathPoints + 1 floats.
  float* splineX = nullptr;
  float* splineY = nullptr;
  float* splineZ = nullptr;

  // Per-frame values.
  VorlanFrameArgs f;
  // SetProps reads this value, which the last Frame call left behind. Before any frame it is 0,
  // which makes the split quotient 0.
  int32_t lastStarsPerShell = 0;
  // The caller's colour table, which is not owned here. Colour reads it at (hue & 1023) * 64 +
  // level, so it must hold 65536 entries.
  const int32_t* colours = nullptr;
  // Set each frame to Trunc((starKeep + 98304) / 4). A starKeep of 32767 gives Trunc(32767.75) =
  // 32767, so a 15-bit draw never kills a twinkle or glitter star.
  int32_t twinkleKillLimit = 0;
  // (drag + 3) / 4, which is nearer 1 than drag: a drag of 0.9 gives 0.975. Comet leaders and
  // mode-0 pinwheel arms slow by this gentler factor.
  float leaderDrag = 0;

  // Burst scratch.
  int32_t shapeFamily = 0, shapeVariant = 0;
  // Set by the burst branch of UpdateShell and read by the shape routines in the same call. A
  // climb leaves it unchanged.
  float shellSize = 0;
  // One pair of rotation angles per ring. UpdateShell clamps ringCount to 1..99 so it stays within
  // these arrays.
  float ringA[99] = {}, ringB[99] = {};

  // The caller's data (copies).
  std::vector<ShellRec> shells;
  std::vector<Motion> motions;
  std::vector<StarI> si;
  std::vector<StarF> sf;
  // The caller's pixel buffer, changed only at the end of Frame.
  std::vector<int32_t> frame;
  std::vector<float> pathX, pathY, pathZ;
  // EndShell lowers this count by one each time it retires a shell under finishMode 1.
  int32_t activeShells = 0;

  // A candidate pixel: an offset from the plot origin, the brightness it must beat, and the colour
  // to write.
  struct Record {
    int32_t offset, brightness, colour;
  };
  // Cleared at the start of each Frame and applied only after every shell has had its turn.
  std::vector<Record> plots;

  // ---------------------------------------------------------------- settings
  void SetProps(const VorlanProps& props) {
    p = props;
    // riseVelocityFactor is 1 / (1 + d + ... + d^(N-1)), with d = riseDrag and N = riseFrames,
    // because a - d^(N-1) (a - 1) equals (1 - d^N) / (1 - d) when a = 1 / (1 - d). N steps whose
    // velocity shrinks by d each step therefore cover the whole distance. With d = 0.5 and N = 2
    // the sum is 1.5 and the factor is 2/3. The 1e-9f keeps the division finite when d is 1.
    const double d = p.riseDrag;
    const double a = 1.0 / (1.0 - d + static_cast<double>(1e-9f));
    riseVelocityFactor = static_cast<float>(1.0 / (a - std::pow(d, p.riseFrames - 1.0) * (a - 1.0)));
    // The quotient is 0 with fewer than two stars per shell.
    double q = 0.0;
    // Needs at least two stars per shell, because log(1) would make the quotient's divisor 0. A
    // splitGroups below 1 counts as 1.
    if (lastStarsPerShell >= 2) q = std::log(p.splitGroups < 1 ? 1.0 : p.splitGroups) / std::log(lastStarsPerShell);
    // Worked case: splitGroups 2 and 200 stars give q = ln 2 / ln 200 ≈ 0.131, so the scale is
    // 0.869² × 0.0025 ≈ 0.00189.
    burstRadiusScale = static_cast<float>((1.0 - q) * (1.0 - q) * 0.0025);
    // The world half-width at depth 1 that maps onto the plot centre offset: 20 / 100 gives 0.2.
    centerRangeX = static_cast<float>(static_cast<double>(p.plotCenterX) / p.projectionScale);
    centerRangeY = static_cast<float>(static_cast<double>(p.plotCenterY) / p.projectionScale);
    // ByDepth multiplies this scale by a glint's remaining life and divides it by depth.
    depthSparkleScale = static_cast<float>(static_cast<double>(p.depthSparkleSize) * p.depthSparkleGain /
                                           p.glintLifeRange * 0.001);
    sparkFadeFloor = p.fadeFloor >> 1;
    // A width of 41 gives limitX 40. A height of 30 with a top of 1 gives limitY 28.
    limitX = p.plotWidth - 1 < 0 ? 0 : p.plotWidth - 1;
    limitY = p.plotHeight - p.plotTop - 1 < 0 ? 0 : p.plotHeight - p.plotTop - 1;
    stride = p.plotPitch;
    splineX = pathX.data();
    splineY = pathY.data();
    splineZ = pathZ.data();
  }

  // ------------------------------------------------------------ shared maths
  void ShapePoint(float& x, float& y, float& z, float r, int32_t type) {
    // Picks a point on a sphere pattern of radius r. Type 0 uses a random height and angle. Types
    // 1–5 use an n × n lattice of latitudes and longitudes. Types 6–10 pick, at even odds, a point
    // on a latitude ring or on a meridian. Types 11–13 pick a point on a disk in the xz, yz or xy
    // plane, and type 13 chooses the plane per point. Any other type leaves x, y and z unchanged.
    // The constant is 2π / 32768, which turns a draw into an angle.
    const double angle = 0.0001917476f;
    auto ringPoint = [&](double theta) {
      // Uses the y already set, so that the point sits on the sphere at that height.
      const double rho = std::sqrt(static_cast<double>(r) * r - static_cast<double>(y) * y);
      x = static_cast<float>(rho * std::cos(theta));
      z = static_cast<float>(rho * std::sin(theta));
    };
    if (type == 0) {
      // Spans [-r, r): a draw of 0 gives -r and a draw of 16384 gives 0.
      y = static_cast<float>(Draw() * static_cast<double>(r) / 16384.0 - r);
      ringPoint(Draw() * angle);
    } else if (type >= 1 && type <= 5) {
      const int32_t counts[5] = {8, 12, 16, 24, 32};
      const int32_t n = counts[type - 1];
      const double e = static_cast<float>(2.0 * 3.14159265358979323846 / n);
      // Maps a draw onto 0..n-1. With n = 8, a draw of 20000 gives Trunc(4.88) = 4, so y = r sin(π
      // + π/2) = -r.
      const int32_t k = Trunc(Draw() * (n / 32768.0));
      y = static_cast<float>(r * std::sin(k * e + 1.5707963267949));
      const int32_t m = Trunc(Draw() * (n / 32768.0));
      ringPoint(m * e);
    } else if (type >= 6 && type <= 10) {
      const int32_t counts[5] = {4, 6, 10, 16, 24};
      const int32_t n = counts[type - 6];
      const double e = static_cast<float>(2.0 * 3.14159265358979323846 / n);
      if (Draw() < 16384) {
        const int32_t k = Trunc(Draw() * (n / 32768.0));
        y = static_cast<float>(r * std::sin(k * e + 1.5707963267949));
        ringPoint(Draw() * angle);
      } else {
        y = static_cast<float>(Draw() * static_cast<double>(r) / 16384.0 - r);
        const int32_t m = Trunc(Draw() * (n / 32768.0));
        ringPoint(m * e);
      }
    } else if (type >= 11 && type <= 13) {
      // The radius grows linearly with the draw, so points lie denser near the disk centre.
      const double s = Draw() * static_cast<double>(r) / 32768.0;
      const double theta = Draw() * angle;
      const float c = static_cast<float>(s * std::cos(theta));
      const float sn = static_cast<float>(s * std::sin(theta));
      int32_t plane = type;
      // The first Plain read sends about a third of the points to plane 11. A second read, made
      // only when the first fails, splits the rest between planes 12 and 13.
      if (type == 13) plane = Plain() < 10922 ? 11 : (Plain() < 16384 ? 12 : 13);
      if (plane == 11) {
        x = c, y = 0.0f, z = sn;
      } else if (plane == 12) {
        x = 0.0f, y = c, z = sn;
      } else {
        x = c, y = sn, z = 0.0f;
      }
    }
  }

  // Rotates about the x axis by a, mixing y and z, then about the y axis by b, mixing x and the
  // new z. The work is done in double and each output is rounded to float.
  static void Rotate(float x, float y, float z, float a, float b, float& ox, float& oy, float& oz) {
    const double y1 = y * std::cos(static_cast<double>(a)) - z * std::sin(static_cast<double>(a));
    const double z1 = y * std::sin(static_cast<double>(a)) + z * std::cos(static_cast<double>(a));
    ox = static_cast<float>(x * std::cos(static_cast<double>(b)) - z1 * std::sin(static_cast<double>(b)));
    oy = static_cast<float>(y1);
    oz = static_cast<float>(z1 * std::cos(static_cast<double>(b)) + x * std::sin(static_cast<double>(b)));
  }

  // Evaluates one uniform cubic B-spline segment over control points k to k+3 for t in [0, 1].
  // 0.16666667f is 1/6, so t = 0 gives (p0 + 4 p1 + p2) / 6.
  static float Spline(const float* v, double t, int32_t k) {
    const double p0 = v[k], p1 = v[k + 1], p2 = v[k + 2], p3 = v[k + 3];
    const double sum = (-p0 + 3 * p1 - 3 * p2 + p3) * (t * t * t) + (3 * p0 - 6 * p1 + 3 * p2) * (t * t) +
                       (-3 * p0 + 3 * p2) * t + (p0 + 4 * p1 + p2);
    return static_cast<float>(sum * static_cast<double>(0.16666667f));
  }

  // Clamps the level to 0..63 and wraps the hue to 0..1023. Hue 100 at level 63 reads entry 6463.
  int32_t Colour(int32_t hue, int32_t level) {
    if (level < 0) level = 0;
    if (level > 63) level = 63;
    return colours[(hue & 1023) * 64 + level];
  }
  // The sum of the three colour bytes, 0..765. White gives 765, the level that rising sparks
  // carry.
  static int32_t Bright(int32_t c) { return (c & 255) + ((c >> 8) & 255) + ((c >> 16) & 255); }

  // The unsigned comparisons reject negative coordinates as well, because -1 becomes 4294967295.
  // Only a record is made here; the frame is written at the end of Frame.
  void AddPoint(int32_t x, int32_t y, int32_t colour, int32_t brightness) {
    if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(limitX)) return;
    if (static_cast<uint32_t>(y) >= static_cast<uint32_t>(limitY)) return;
    plots.push_back({Wrap(static_cast<int64_t>(y) * stride + x), brightness, colour});
  }

  // ----------------------------------------------------------- shape routines
  double ShellRadius(float s) {
    // Blends from shellInner to 1 by u, then scales by shellRadius and s. The U draw is made even
    // when shellInner is 1: then -40 × 0.0025 gives -0.1 whatever u is.
    const double u = U();
    return ((1.0 - f.shellInner) * u + f.shellInner) * f.shellRadius * s;
  }

  void PathPoint(float& x, float& y, float& z, float cx, float cy, float cz, float s, int32_t half) {
    // Draws the segment, 0..pathPoints-3, then t, evaluates the closed path and measures the point
    // from the centre. Comets pass half = 1 to halve the offset.
    const int32_t k = Trunc(static_cast<double>(U()) * (p.pathPoints - 2.0));
    const float t = U();
    const float px = Spline(splineX, t, k), py = Spline(splineY, t, k), pz = Spline(splineZ, t, k);
    double fx = (static_cast<double>(px) - cx) * f.shellRadius * s;
    double fy = (static_cast<double>(py) - cy) * f.shellRadius * s;
    double fz = (static_cast<double>(pz) - cz) * f.shellRadius * s;
    if (half == 1) fx *= 0.5, fy *= 0.5, fz *= 0.5;
    x = static_cast<float>(fx), y = static_cast<float>(fy), z = static_cast<float>(fz);
  }

  void NewPath(float cx, float cy, float cz) {
    // Places pathPoints-2 control points within ±2 of the centre, drawing x, y and z per point,
    // then copies points 0, 1 and 2 to the last three slots so the loop closes. With pathPoints 4,
    // slots 0 and 1 are drawn, then 2 ← 0, 3 ← 1, and 4 ← slot 2, which by then holds point 0.
    const int32_t n = p.pathPoints;
    for (int32_t i = 0; i <= n - 3; ++i) {
      splineX[i] = static_cast<float>(cx + 4.0 * U() - 2.0);
      splineY[i] = static_cast<float>(cy + 4.0 * U() - 2.0);
      splineZ[i] = static_cast<float>(cz + 4.0 * U() - 2.0);
    }
    splineX[n - 2] = splineX[0], splineY[n - 2] = splineY[0], splineZ[n - 2] = splineZ[0];
    splineX[n - 1] = splineX[1], splineY[n - 1] = splineY[1], splineZ[n - 1] = splineZ[1];
    splineX[n] = splineX[2], splineY[n] = splineY[2], splineZ[n] = splineZ[2];
  }

  void BoxPoint(float& x, float& y, float& z, int32_t variant, float s) {
    // h is two-thirds of a fresh shell radius, and the U draw that makes it comes before any shape
    // draw. Variant 0 puts the point on a cube face chosen by Trunc(6U). Variants 1 and 2 give
    // pyramids whose cross-section grows toward +y and toward -y. Variant 3 gives a double cone
    // over [-2h, 2h). Any other variant leaves the point unchanged.
    const double h = ShellRadius(s) * static_cast<double>(0.6666667f);
    const double w = 2 * h;
    if (variant == 0) {
      const int32_t face = Trunc(6.0 * U());
      // Within each face the y draw comes before the z draw, because the comma operator runs left
      // to right.
      if (face == 0) x = static_cast<float>(h), y = static_cast<float>(w * U() - h), z = static_cast<float>(w * U() - h);
      if (face == 1) x = static_cast<float>(-h), y = static_cast<float>(w * U() - h), z = static_cast<float>(w * U() - h);
      if (face == 2) x = static_cast<float>(w * U() - h), y = static_cast<float>(h), z = static_cast<float>(w * U() - h);
      if (face == 3) x = static_cast<float>(w * U() - h), y = static_cast<float>(-h), z = static_cast<float>(w * U() - h);
      if (face == 4) x = static_cast<float>(w * U() - h), y = static_cast<float>(w * U() - h), z = static_cast<float>(h);
      if (face == 5) x = static_cast<float>(w * U() - h), y = static_cast<float>(w * U() - h), z = static_cast<float>(-h);
    } else if (variant == 1) {
      y = static_cast<float>(w * U() - h);
      x = static_cast<float>((w * U() - h) * (h + y) / w);
      z = static_cast<float>((w * U() - h) * (h + y) / w);
    } else if (variant == 2) {
      y = static_cast<float>(w * U() - h);
      x = static_cast<float>((w * U() - h) * (h - y) / w);
      z = static_cast<float>((w * U() - h) * (h - y) / w);
    } else if (variant == 3) {
      y = static_cast<float>(4 * h * U() - 2 * h);
      const double theta = Draw() * static_cast<double>(0.0001917476f);
      x = static_cast<float>((2 * h - std::fabs(static_cast<double>(y))) * std::cos(theta) * 0.5);
      // Bit 1 of a draw picks the sign: (d & 2) - 1 is -1 or 1.
      const int32_t sign = (Draw() & 2) - 1;
      z = static_cast<float>(sign * (2 * h - std::fabs(static_cast<double>(y))) * std::sin(theta) * 0.5);
    }
  }

  void SpherePoint(float& x, float& y, float& z, float r) {
    // Draws from the LCG, not the table, two steps per call. Taking the height uniform in [-r, r)
    // and the angle uniform puts points uniformly on the sphere surface. An r of 0 gives a zero
    // vector.
    const double a = Lcg() / 32768.0;
    y = static_cast<float>(2 * r * a - r);
    const double rho = std::sqrt(static_cast<double>(r) * r - static_cast<double>(y) * y);
    const double phi = Lcg() / 32768.0 * 6.28318530717958;
    x = static_cast<float>(rho * std::cos(phi));
    z = static_cast<float>(rho * std::sin(phi));
  }

  void ShellPoint(float& x, float& y, float& z, float cx, float cy, float cz, float radius, int32_t family,
                  int32_t variant, float s, int32_t half, int32_t sphere) {
    // The radius is used only by family 0. Path points ignore it, and box points draw their own
    // radius through ShellRadius.
    if (family == 0) ShapePoint(x, y, z, radius, sphere);
    if (family == 1) PathPoint(x, y, z, cx, cy, cz, s, half);
    if (family == 2) BoxPoint(x, y, z, variant, s);
  }

  // ---------------------------------------------------------------- sparkles
  // Each pattern as a list of offsets; the plotter adds them to (sx, sy).
  using Offsets = std::vector<std::pair<int32_t, int32_t>>;
  // Plus adds the four axis points at distance a, Cross adds the four diagonal points, and Four
  // adds the corners of an a × b rectangle.
  static void Plus(Offsets& o, int32_t a) { o.insert(o.end(), {{-a, 0}, {a, 0}, {0, -a}, {0, a}}); }
  static void Cross(Offsets& o, int32_t a) { o.insert(o.end(), {{-a, -a}, {a, -a}, {-a, a}, {a, a}}); }
  static void Four(Offsets& o, int32_t a, int32_t b) { o.insert(o.end(), {{-a, -b}, {a, -b}, {-a, b}, {a, b}}); }
  // Scales an offset by the sparkle size and truncates: with s = 0.7, A(1) is 0 and A(2) is 1, so
  // small sparkles stack their points on the centre.
  static int32_t A(int32_t k, float s) { return Trunc(k * static_cast<double>(s)); }

  // Callers ignore the result of ProjectStar, so this check alone rejects an off-plot centre.
  // Offsets that leave the plot are dropped one by one in AddPoint.
  void Sparkle(int32_t sx, int32_t sy, const Offsets& o, int32_t colour, int32_t brightness) {
    if (static_cast<uint32_t>(sx) >= static_cast<uint32_t>(limitX)) return;
    if (static_cast<uint32_t>(sy) >= static_cast<uint32_t>(limitY)) return;
    for (const auto& d : o) AddPoint(Wrap(int64_t{sx} + d.first), Wrap(int64_t{sy} + d.second), colour, brightness);
  }

  // The glitter pattern. The class is the group size, 5, 9, 13 and so on. Every class has the
  // centre and the pixel above it; larger classes add rings. A class above 37, such as 41 from a
  // glitterClassRange of 10, gets only those two base points.
  static Offsets BySize(float s, int32_t cls) {
    Offsets o{{0, 0}, {0, -1}};
    if (cls <= 5) {
      Plus(o, A(1, s));
    } else if (cls <= 9) {
      Plus(o, A(1, s)), Plus(o, A(2, s));
    } else if (cls <= 13) {
      Plus(o, A(1, s)), Plus(o, A(2, s)), Cross(o, A(4, s));
    } else if (cls <= 17) {
      Plus(o, A(1, s)), Plus(o, A(2, s)), Cross(o, A(4, s)), Plus(o, A(6, s));
    } else if (cls <= 37) {
      Plus(o, A(1, s)), Plus(o, A(2, s)), Cross(o, A(4, s)), Plus(o, A(6, s)), Plus(o, A(10, s));
      if (cls >= 22) Cross(o, A(7, s));
      if (cls >= 26 && cls <= 29) Plus(o, A(12, s));
      if (cls >= 30) Cross(o, A(11, s)), Four(o, A(2, s), A(7, s));
      if (cls >= 34) Four(o, A(7, s), A(2, s));
    }
    return o;
  }

  // The split pattern, classed by the group size. 200 stars in 2 groups give class 100, the full
  // pattern.
  static Offsets Diagonal(float s, int32_t cls) {
    Offsets o{{0, 0}};
    const int32_t a1 = A(1, s);
    if (cls <= 2) {
      o.push_back({a1, 0});
    } else if (cls <= 4) {
      o.push_back({a1, 0}), o.push_back({-a1, 0});
    } else {
      Plus(o, a1);
      if (cls >= 9) Cross(o, a1);
      if (cls >= 13) Plus(o, A(2, s));
      if (cls >= 17) Plus(o, A(3, s));
      if (cls >= 21) Plus(o, A(4, s));
      if (cls >= 25) Cross(o, A(3, s));
      if (cls >= 33) Plus(o, A(5, s)), Plus(o, A(8, s));
    }
    return o;
  }

  // The twinkle pattern, classed by pointsGroup. A class above 30 gets the centre alone.
  static Offsets ByShape(float s, int32_t cls) {
    Offsets o{{0, 0}};
    const int32_t a1 = A(1, s);
    if (cls <= 2) {
      o.push_back({2 * a1, 0});
    } else if (cls == 3) {
      o.push_back({-a1, a1}), o.push_back({a1, a1});
    } else if (cls <= 5) {
      Plus(o, A(2, s));
    } else if (cls <= 7) {
      Cross(o, a1), o.push_back({-2 * a1, 0}), o.push_back({2 * a1, 0});
    } else if (cls <= 10) {
      Cross(o, a1), Plus(o, A(4, s));
    } else if (cls <= 12) {
      Cross(o, a1), o.push_back({-A(5, s), 0}), o.push_back({A(5, s), 0}), Four(o, A(2, s), A(3, s));
    } else if (cls <= 14) {
      Cross(o, A(2, s)), Plus(o, A(6, s)), Cross(o, A(4, s));
    } else if (cls <= 18) {
      Cross(o, A(2, s)), Plus(o, A(5, s)), Cross(o, A(3, s)), Cross(o, A(6, s));
    } else if (cls <= 22) {
      Cross(o, A(2, s)), Plus(o, A(5, s)), Cross(o, A(3, s)), Cross(o, A(6, s)), Plus(o, A(8, s));
    } else if (cls <= 26) {
      Cross(o, A(2, s)), Plus(o, A(5, s)), Cross(o, A(3, s)), Cross(o, A(5, s)), Cross(o, A(6, s));
      Plus(o, A(9, s));
    } else if (cls <= 30) {
      Cross(o, A(2, s)), Plus(o, A(5, s)), Plus(o, A(7, s)), Cross(o, A(3, s)), Cross(o, A(5, s));
      Cross(o, A(7, s)), Plus(o, A(11, s));
    }
    return o;
  }

  Offsets ByDepth(float z, int32_t life) {
    // The size falls with depth and with remaining life. The final Plus always adds four points:
    // with b = 0 they fall on the centre. A size of 0.1 gives b = 3, which adds Plus at distance 1
    // and then Plus at distance 3.
    const float size = static_cast<float>(static_cast<double>(depthSparkleScale) / z * life);
    const int32_t b = A(32, size);
    Offsets o{{0, 0}};
    if (b >= 8) Plus(o, A(1, size)), Plus(o, A(4, size));
    if (b >= 4) Cross(o, A(8, size)), Cross(o, A(12, size));
    if (b >= 2) Plus(o, A(16, size));
    Plus(o, b);
    return o;
  }

  // ------------------------------------------------------------ star motion
  static void MoveStar(StarF& s) {
    // Moves the star by one velocity step, each axis summed in double and rounded to float.
    s.x = static_cast<float>(static_cast<double>(s.x) + s.vx);
    s.y = static_cast<float>(static_cast<double>(s.y) + s.vy);
    s.z = static_cast<float>(static_cast<double>(s.z) + s.vz);
  }
  void SlowStar(StarF& s, float d) {
    s.vx = static_cast<float>(static_cast<double>(s.vx) * d);
    // Gravity is added before drag, so vy becomes (vy + fallAccel) × d.
    s.vy = static_cast<float>((static_cast<double>(s.vy) + f.fallAccel) * d);
    s.vz = static_cast<float>(static_cast<double>(s.vz) * d);
  }
  bool ProjectStar(const StarF& s, int32_t& sx, int32_t& sy) {
    // A perspective divide by depth, then truncation. With a scale of 100, depth 0.9 and y 0.01,
    // sy is Trunc(1.11 + 10) = 11. Truncation toward zero sends -0.5 to column 0, inside the plot.
    // A depth of 0 makes the product infinite or NaN, which Trunc maps to INT32_MIN, out of
    // bounds.
    const double q = static_cast<double>(p.projectionScale) / s.z;
    sx = Trunc(q * s.x + p.plotCenterX);
    sy = Trunc(q * s.y + p.plotCenterY);
    return static_cast<uint32_t>(sx) < static_cast<uint32_t>(limitX) &&
           static_cast<uint32_t>(sy) < static_cast<uint32_t>(limitY);
  }
  void PlotStar(int32_t sx, int32_t sy, int32_t colour, int32_t brightness) {
    // No bounds check is made here; each caller reaches this only after ProjectStar returned true.
    plots.push_back({Wrap(static_cast<int64_t>(sy) * stride + sx), brightness, colour});
  }

  // ------------------------------------------------------------------ shells
  int32_t n = 0;  // stars per shell this frame
  // Stars are stored shell by shell, n per shell, so star j of shell i is at i × n + j.
  StarI& I(int32_t shell, int32_t j) { return si[static_cast<size_t>(shell) * n + j]; }
  StarF& F(int32_t shell, int32_t j) { return sf[static_cast<size_t>(shell) * n + j]; }
  // Adds a jitter of ±hueJitter/2 without masking; Colour masks the hue later. A U draw is made
  // even when hueJitter is 0.
  int32_t Jitter(int32_t hueA) { return Wrap(int64_t{hueA} + Trunc((U() - 0.5) * f.hueJitter)); }
  // Kept at least 1 so that the loops stepping by the group always advance.
  static int32_t Group(const ShellRec& r) { return r.group < 1 ? 1 : r.group; }
  int32_t Trail() {
    // Clamps trailStars to [1, n]: 2 trail stars with 4 stars per shell gives 2, and n = 0 gives
    // 0.
    const int32_t t = f.trailStars < 1 ? 1 : f.trailStars;
    return t < n ? t : n;
  }

  void ChooseFamily() {
    // One draw picks the family. Below pathShapeChance it is the path family; below the 64-bit sum
    // of both chances it is the box family, and a second draw then sets the variant to 0..3. With
    // chances 6000 and 9000, a draw of 7000 picks a box. Other families leave shapeVariant
    // unchanged.
    const int32_t d = Draw();
    if (d < p.pathShapeChance) {
      shapeFamily = 1;
    } else if (d < int64_t{p.pathShapeChance} + p.boxShapeChance) {
      shapeFamily = 2;
      shapeVariant = Draw() & 3;
    } else {
      shapeFamily = 0;
    }
  }

  void UpdateShell(int32_t i) {
    // Starts a new phase for shell i. It places a centre, decides between a climb and a burst,
    // fills the record and seeds the stars. The random draws come in the order of the numbered
    // steps, which the library's draws must match.
    ShellRec& r = shells[i];
    Motion& m = motions[i];
    // 1.
    if (r.state != 0) {
      // A shell that has just finished a climb (state 0) bursts where the climb ended. Any other
      // shell gets a new centre: u = 0 gives -0.9 times each range, with y spanning [-0.9, 0.6)
      // and z spanning [0.9, 1.2).
      m.cx = static_cast<float>((1.8 * U() - 0.9) * centerRangeX);
      m.cy = static_cast<float>((1.5 * U() - 0.9) * centerRangeY);
      m.cz = static_cast<float>(0.3 * U() + 0.9);
    }
    // 2.
    r.frame = 0;
    // 3.
    bool climb = false;
    // Only a shell entering with state 1 can climb, so a finished climb never climbs again. A zero
    // random table climbs whenever launchChance is above 0. The record's frame is already reset to
    // 0, and Frame adds 1 before the first Turn, so a phase's first turn sees k = 1.
    if (r.state == 1) climb = Draw() < f.launchChance;
    if (climb) {
      r.state = 0;
      r.live = Trail();
      r.group = n / (f.trailStars < 1 ? 1 : f.trailStars);
      // The jitter of ±0.125 is added to the centre already scaled by the range, then clamped to
      // ±0.9 and scaled again. With u = 0 and cx = -0.18, this gives (-0.305) × 0.2 = -0.061.
      const double clamped = [](double v) { return v < -0.9 ? -0.9 : (v > 0.9 ? 0.9 : v); }(0.25 * U() - 0.125 + m.cx);
      const float x0 = static_cast<float>(clamped * centerRangeX);
      // Sets the velocity so that the riseFrames decaying steps land on the target; the start
      // becomes the current centre.
      m.vx = static_cast<float>((static_cast<double>(m.cx) - x0) * riseVelocityFactor);
      m.cx = x0;
      // The climb aims at a new height, (1.2u - 0.9) × rangeY, rather than the centre's y. The
      // climb starts at y = rangeY: a zero u aims at -0.09 from 0.1.
      const double yt = (1.2 * U() - 0.9) * centerRangeY;
      m.vy = static_cast<float>((yt - centerRangeY) * riseVelocityFactor);
      m.cy = centerRangeY;
      m.vz = static_cast<float>((static_cast<double>(m.cz) - 1.0) * riseVelocityFactor);
      m.cz = 1.0f;
      // trailSpeed 0 gives 1 / 0.00025 = 4000, so the stored value is -4000. trailSpeed 0.004
      // gives Trunc(235.3), which stores -235.
      int32_t c = Trunc(1.0 / (static_cast<double>(f.trailSpeed) + 0.00025));
      c = c < 0 ? 0 : (c > 9999 ? 9999 : c);
      r.countdown = -c;
    } else {
      // 4.
      const int32_t A = Draw();
      int64_t t = p.glitterChance;
      int32_t kind;
      if (A < t) {
        kind = 2;
      } else if (A < (t += p.splitChance)) {
        kind = 3;
      } else if (A < (t += p.cometChance)) {
        kind = 4;
      } else if (A < (t += p.pointsChance)) {
        kind = 5;
      } else if (A < (t += p.ringsChance)) {
        kind = 6;
      } else if (A < (t += p.pinwheelChance)) {
        kind = 7;
      } else if (A < (t += p.glintChance)) {
        kind = 8;
      } else {
        kind = 1;
      }
      // live counts only what the kind tracks. Glitter, split, points and glints count leaders,
      // since only every G-th star is seeded. Comets and pinwheels count sparks: 200 stars in
      // groups of 40 give 5 × 39 = 195. Glitter's group is 5 + 4 × Trunc(U × glitterClassRange),
      // and only glitter draws that U.
      auto atLeast1 = [](int32_t v) { return v < 1 ? 1 : v; };
      int32_t G = 1, live = n;
      if (kind == 2) {
        G = atLeast1(Trunc(static_cast<double>(U()) * p.glitterClassRange) * 4 + 5);
        live = n / G;
      } else if (kind == 3) {
        G = atLeast1(n / atLeast1(p.splitGroups));
        live = n / G;
      } else if (kind == 4) {
        G = atLeast1(n / atLeast1(p.cometGroups));
        live = (n / G) * (G - 1);
      } else if (kind == 5) {
        G = atLeast1(p.pointsGroup);
        live = n / G;
      } else if (kind == 7) {
        G = atLeast1(n / atLeast1(p.pinwheelGroups));
        live = (n / G) * (G - 1);
      } else if (kind == 8) {
        G = atLeast1(n / atLeast1(p.glintGroups));
        live = n / G;
      }
      r.group = G;
      r.live = live;
      r.state = kind;
      ChooseFamily();
      // The size spans [0.0025, 0.0025 × sizeSpread); a sizeSpread of 1 gives exactly 0.0025.
      shellSize = static_cast<float>((static_cast<double>(U()) * (f.sizeSpread - 1.0) + 1.0) * 0.0025);
      // sizeSpread 1 gives 0, stored as 0. sizeSpread 2 with u = 0 gives (0.0025 - 0.00125) ×
      // 640000 = 800, stored as -800.
      int32_t c = Trunc((0.0025 - static_cast<double>(shellSize) / f.sizeSpread) * 640000.0);
      c = c < 0 ? 0 : (c > 9999 ? 9999 : c);
      r.countdown = -c;
      // The path is rebuilt around the new centre before any star reads it.
      if (shapeFamily == 1) NewPath(m.cx, m.cy, m.cz);
    }
    // 5.
    const int32_t hueA = Wrap(int64_t{Trunc((U() - 0.5) * f.hueRange)} + f.hueBase) & 1023;
    // 6.
    const int32_t codes[9] = {0, 1, 4, 2, 3, 5, 6, 7, 8};
    // The code comes from the state before the switch, so a ring shell keeps code 6 after case 6
    // turns its state to plain. Glitter, split and comet states map to codes 4, 2 and 3.
    r.kind = codes[r.state];
    m.fallSpeed = 0, m.fallOffset = 0, m.spare = 0;
    // 7.
    const int32_t G = Group(r);
    // Sets the star's velocity from the shape, then its position at centre + u × velocity, so
    // stars start spread along their paths. The radius U draw is made even for families that
    // ignore it.
    auto plainStar = [&](int32_t j) {
      StarF& s = F(i, j);
      const float radius = static_cast<float>(ShellRadius(shellSize));
      ShellPoint(s.vx, s.vy, s.vz, m.cx, m.cy, m.cz, radius, shapeFamily, shapeVariant, shellSize, 0, p.sphereShape);
      const double u = U();
      s.x = static_cast<float>(m.cx + u * s.vx);
      s.y = static_cast<float>(m.cy + u * s.vy);
      s.z = static_cast<float>(m.cz + u * s.vz);
      I(i, j).alive = 1;
      I(i, j).age = 0;
    };
    switch (r.state) {
      // Trail sparks start at the climb's start point. Turn plots their hue word directly as the
      // colour and their level as the brightness, so white is paired with its brightness of 765.
      case 0:
        for (int32_t j = 0; j < Trail(); ++j) {
          StarF& s = F(i, j);
          s.x = m.cx, s.y = m.cy, s.z = m.cz;
          SpherePoint(s.vx, s.vy, s.vz, f.trailSpeed);
          I(i, j) = {1, 0, 0xFFFFFF, 765};
        }
        break;
      case 1:
        for (int32_t j = 0; j < n; ++j) {
          plainStar(j);
          I(i, j).hue = Jitter(hueA);
          I(i, j).level = 63;
        }
        break;
      // Only leaders, every G-th star, are seeded; the stars between them keep old data. Each
      // leader stores a looked-up colour and its brightness. Glitter jitters the hue per leader;
      // split and points share hueA.
      case 2:
      case 3:
      case 5:
        for (int32_t j = 0; j + G <= n; j += G) {
          plainStar(j);
          int32_t c;
          if (r.state == 2) {
            c = Colour(Jitter(hueA), p.glitterLevel);
          } else if (r.state == 3) {
            c = Colour(hueA, p.splitLevel);
          } else {
            c = Colour(hueA, p.pointsLevel);
          }
          I(i, j).hue = c;
          I(i, j).level = Bright(c);
        }
        break;
      // A comet leader's radius runs over a quarter to three quarters of the shell blend, and the
      // leader starts one velocity step out. Its level of 0 never shows, because Turn plots only
      // the sparks, in the leader's hue.
      case 4:
        for (int32_t j = 0; j + G <= n; j += G) {
          StarF& s = F(i, j);
          const double u = U();
          const float radius = static_cast<float>(
              (((1.0 - f.shellInner) * u + f.shellInner) * 0.5 + 0.25) * f.shellRadius * shellSize);
          ShellPoint(s.vx, s.vy, s.vz, m.cx, m.cy, m.cz, radius, shapeFamily, shapeVariant, shellSize, 1,
                     p.sphereShape);
          s.x = static_cast<float>(static_cast<double>(m.cx) + s.vx);
          s.y = static_cast<float>(static_cast<double>(m.cy) + s.vy);
          s.z = static_cast<float>(static_cast<double>(m.cz) + s.vz);
          I(i, j).hue = Jitter(hueA);
          I(i, j).level = 0;
          I(i, j).alive = 1, I(i, j).age = 0;
          for (int32_t k = j + 1; k < j + G; ++k) {
            StarF& t = F(i, k);
            t.x = s.x, t.y = s.y, t.z = s.z;
            SpherePoint(t.vx, t.vy, t.vz, p.cometSparkSpeed);
            I(i, k).alive = 1, I(i, k).age = 0, I(i, k).level = p.cometSparkLevel;
          }
        }
        break;
      case 6: {
        // A ring shell then runs as a plain shell.
        r.state = 1;
        const int32_t rings = p.ringCount < 1 ? 1 : (p.ringCount > 99 ? 99 : p.ringCount);
        for (int32_t k = 0; k < rings; ++k) {
          ringA[k] = static_cast<float>(6.2831855f * static_cast<double>(U()));
          ringB[k] = static_cast<float>(6.2831855f * static_cast<double>(U()));
        }
        // Converts ringWidthDeg to radians (1/180 × π). Each star picks a ring, an angle round it
        // and a tilt within ±band/2, and is then turned by that ring's two angles. Path-family
        // shells use path points and no rings.
        const double band = p.ringWidthDeg * static_cast<double>(0.0055555557f) * static_cast<double>(3.1415927f);
        for (int32_t j = 0; j < n; ++j) {
          StarF& s = F(i, j);
          if (shapeFamily == 1) {
            PathPoint(s.vx, s.vy, s.vz, m.cx, m.cy, m.cz, shellSize, 0);
          } else {
            const int32_t ring = Trunc(static_cast<double>(U()) * rings);
            const double rr = ShellRadius(shellSize);
            const double phi = 6.2831855f * static_cast<double>(U());
            const double t = (U() - 0.5) * band;
            Rotate(static_cast<float>(rr * std::cos(t) * std::cos(phi)), static_cast<float>(rr * std::sin(t)),
                   static_cast<float>(rr * std::cos(t) * std::sin(phi)), ringA[ring], ringB[ring], s.vx, s.vy, s.vz);
          }
          s.x = static_cast<float>(static_cast<double>(m.cx) + s.vx);
          s.y = static_cast<float>(static_cast<double>(m.cy) + s.vy);
          s.z = static_cast<float>(static_cast<double>(m.cz) + s.vz);
          I(i, j) = {1, 0, Jitter(hueA), 63};
        }
        break;
      }
      case 7:
        for (int32_t j = 0; j + G <= n; j += G) {
          StarF& s = F(i, j);
          s.x = m.cx, s.y = m.cy, s.z = m.cz;
          // A pinwheel leader's velocity words hold two orientation angles and a spin angle, each
          // in [0, 2π).
          s.vx = static_cast<float>(6.2831855f * static_cast<double>(U()));
          s.vy = static_cast<float>(6.2831855f * static_cast<double>(U()));
          s.vz = static_cast<float>(6.2831855f * static_cast<double>(U()));
          s.f6 = 0;
          // f7 is the arm's growth per turn, half the shell radius unless pinwheelRingMode is set.
          s.f7 = static_cast<float>(ShellRadius(shellSize) * (p.pinwheelRingMode != 0 ? 1.0 : 0.5));
          I(i, j).hue = Jitter(hueA);
          I(i, j).level = 0;
          I(i, j).alive = 1, I(i, j).age = 0;
          for (int32_t k = j + 1; k < j + G; ++k) {
            StarF& t = F(i, k);
            t.x = s.x, t.y = s.y, t.z = s.z;
            SpherePoint(t.vx, t.vy, t.vz, p.pinwheelSparkSpeed);
            I(i, k).alive = 1, I(i, k).age = 0, I(i, k).level = 63;
          }
        }
        break;
      case 8:
        for (int32_t j = 0; j + G <= n; j += G) {
          plainStar(j);
          // Here age is the remaining life, 5 more than Trunc(U × glintLifeRange), and it counts
          // down in Turn.
          I(i, j).age = Wrap(int64_t{Trunc(static_cast<double>(U()) * p.glintLifeRange)} + 5);
          const int32_t c = Colour(hueA, p.glintLevel);
          I(i, j).hue = c;
          I(i, j).level = Bright(c);
        }
        break;
    }
  }

  void BurstShell(int32_t i) {
    ShellRec& r = shells[i];
    Motion& m = motions[i];
    // Leaders are copied before the loop overwrites their slots, up to 99 of them, alive or not.
    std::vector<StarF> leaders;
    const int32_t G = Group(r);
    for (int32_t j = 0; j <= n - G && leaders.size() < 99; j += G) leaders.push_back(F(i, j));
    const int32_t count = static_cast<int32_t>(leaders.size());
    // No leader fits when n is smaller than the group; the shell then restarts as a plain shell.
    if (count == 0) {
      r.state = 1;
      UpdateShell(i);
      return;
    }
    // The shell becomes one plain shell of n stars with code 1.
    r.state = 1, r.live = n, r.group = 1, r.frame = 0, r.kind = 1, r.countdown = 0;
    ChooseFamily();
    if (shapeFamily == 1) NewPath(m.cx, m.cy, m.cz);
    const int32_t hueA = Wrap(int64_t{Trunc((U() - 0.5) * f.hueRange)} + f.hueBase) & 1023;
    for (int32_t j = 0; j < n; ++j) {
      StarF& s = F(i, j);
      // Each star starts at a leader picked by Trunc(U × count), in 0..count-1.
      const StarF& from = leaders[Trunc(static_cast<double>(U()) * count)];
      s.x = from.x, s.y = from.y, s.z = from.z;
      if (shapeFamily == 0) {
        // burstRadiusScale replaces the shell size, so more split groups give smaller secondary
        // bursts.
        ShapePoint(s.vx, s.vy, s.vz, static_cast<float>(ShellRadius(burstRadiusScale)), p.sphereShape);
      } else if (shapeFamily == 1) {
        PathPoint(s.vx, s.vy, s.vz, m.cx, m.cy, m.cz, burstRadiusScale, 0);
      } else {
        BoxPoint(s.vx, s.vy, s.vz, shapeVariant, burstRadiusScale);
      }
      // Only the value 1 adds the leader's velocity.
      if (p.burstInheritVelocity == 1) {
        s.vx = static_cast<float>(static_cast<double>(s.vx) + from.vx);
        s.vy = static_cast<float>(static_cast<double>(s.vy) + from.vy);
        s.vz = static_cast<float>(static_cast<double>(s.vz) + from.vz);
      }
      I(i, j).alive = 1, I(i, j).age = 0, I(i, j).level = 63;
      I(i, j).hue = Jitter(hueA);
    }
  }

  void EndShell(int32_t i) {
    // Under finishMode 1 the shell retires; Turn's default case leaves it idle from then on.
    // Otherwise it restarts as state 1, which may climb.
    if (f.finishMode == 1) {
      shells[i].state = -1;
      activeShells = Wrap(int64_t{activeShells} - 1);
    } else {
      shells[i].state = 1;
      UpdateShell(i);
    }
  }

  // A comet or pinwheel spark: a draw above its keep re-emits it (leader
  // alive) or ends it; alive, it moves, shows in its leader's hue at its
  // level, fades by `fade` above the spark floor, and slows.
  template <class ReEmit>
  void Spark(int32_t i, int32_t q, int32_t keep, const StarI& leader, int32_t fade, ReEmit reEmit) {
    StarI& a = I(i, q);
    StarF& s = F(i, q);
    if (!a.alive) return;
    // When a draw is above keep and the leader is dead, the spark dies and the shell's live count
    // falls, which is how comet and pinwheel shells reach 0. When the leader is alive, the spark
    // is re-emitted instead.
    if (Draw() > keep) {
      if (!leader.alive) {
        a.alive = 0;
        shells[i].live -= 1;
        return;
      }
      reEmit(s, a);
    }
    MoveStar(s);
    int32_t sx, sy;
    if (s.z > 0 && ProjectStar(s, sx, sy)) {
      const int32_t c = Colour(leader.hue, a.level);
      // The colour is taken before the fade, so a spark shows its starting level on its first
      // plot.
      if (a.level > sparkFadeFloor) a.level -= fade;
      PlotStar(sx, sy, c, Bright(c));
    }
    SlowStar(s, f.drag);
  }

  // k is the shell's turn count since its phase began, 1 on the first turn.
  void Turn(int32_t i, int32_t k) {
    ShellRec& r = shells[i];
    Motion& m = motions[i];
    const int32_t G = Group(r);
    switch (r.state) {
      case 0: {  // rising
        // The keep threshold goes straight from trailKeepStart at k = 0 to trailKeepEnd at k =
        // riseFrames, scaled to 32768. Both ends at 1 give 32768, which no 15-bit draw exceeds, so
        // every spark is kept.
        const int32_t keep = Trunc((p.trailKeepEnd + (p.riseFrames - static_cast<double>(k)) *
                                                         (static_cast<double>(p.trailKeepStart) - p.trailKeepEnd) /
                                                         p.riseFrames) *
                                   32768);
        // The centre moves only for the first riseFrames turns. The previous centre is kept so
        // that respawned sparks land along the last step.
        if (k <= p.riseFrames) {
          m.px = m.cx, m.py = m.cy, m.pz = m.cz;
          m.cx = static_cast<float>(static_cast<double>(m.cx) + m.vx);
          m.cy = static_cast<float>(static_cast<double>(m.cy) + m.vy);
          m.cz = static_cast<float>(static_cast<double>(m.cz) + m.vz);
          m.vx = static_cast<float>(static_cast<double>(m.vx) * p.riseDrag);
          m.vy = static_cast<float>(static_cast<double>(m.vy) * p.riseDrag);
          m.vz = static_cast<float>(static_cast<double>(m.vz) * p.riseDrag);
        }
        for (int32_t j = 0; j < Trail(); ++j) {
          StarI& a = I(i, j);
          StarF& s = F(i, j);
          if (!a.alive) continue;
          // A kept spark moves. Before the last turn a lost spark respawns at a random point on
          // the last step, with a new LCG velocity, and is plotted there without moving. On the
          // last turn or later it dies.
          if (Draw() <= keep) {
            MoveStar(s);
          } else if (k < p.riseFrames) {
            const double u = U();
            s.x = static_cast<float>(m.cx + u * (static_cast<double>(m.px) - m.cx));
            s.y = static_cast<float>(m.cy + u * (static_cast<double>(m.py) - m.cy));
            s.z = static_cast<float>(m.cz + u * (static_cast<double>(m.pz) - m.cz));
            SpherePoint(s.vx, s.vy, s.vz, f.trailSpeed);
          } else {
            a.alive = 0;
            r.live -= 1;
            continue;
          }
          int32_t sx, sy;
          if (ProjectStar(s, sx, sy)) PlotStar(sx, sy, a.hue, a.level);
          SlowStar(s, f.drag);
        }
        // At k = riseFrames the shell bursts where the climb ended. With riseFrames 2, the shell
        // bursts on the third frame after it was set up.
        if (k >= p.riseFrames) UpdateShell(i);
        break;
      }
      case 1: {  // plain
        for (int32_t j = 0; j < n; ++j) {
          StarI& a = I(i, j);
          StarF& s = F(i, j);
          if (!a.alive) continue;
          a.age += 1;
          const int32_t d = Draw();
          // A star can die only once its age reaches minStarAge; a starKeep of 32767 keeps every
          // star.
          if (d > f.starKeep && a.age >= f.minStarAge) {
            a.alive = 0;
            r.live -= 1;
            continue;
          }
          MoveStar(s);
          int32_t sx, sy;
          // A star at or behind depth 0 is not plotted but still slows.
          if (s.z > 0 && ProjectStar(s, sx, sy)) {
            const int32_t c = Colour(a.hue, a.level);
            // The plotted colour uses the old level, and then the level drops by 1 until it
            // reaches fadeFloor: a star plotted at 63 is stored as 62.
            if (a.level > p.fadeFloor) a.level -= 1;
            PlotStar(sx, sy, c, Bright(c));
          }
          SlowStar(s, f.drag);
        }
        if (r.live == 0) EndShell(i);
        break;
      }
      case 2:      // glitter
      case 999: {  // twinkle
        // Glitter comes from a burst; twinkle comes from points at pointsTwinkleFrame, and k keeps
        // counting, so its threshold uses the points phase's turns.
        const bool glitter = r.state == 2;
        for (int32_t j = 0; j <= n - G; j += G) {
          StarI& a = I(i, j);
          StarF& s = F(i, j);
          if (!a.alive) continue;
          if (Draw() > twinkleKillLimit) {
            a.alive = 0;
            r.live -= 1;
            continue;
          }
          const uint32_t rr = static_cast<uint32_t>(Draw());
          const uint32_t uk = static_cast<uint32_t>(k), keep = static_cast<uint32_t>(f.starKeep);
          // The product wraps in 32-bit unsigned and is compared as signed with k × 32768. A zero
          // draw gives T = 0 and hides the star for the turn. A hidden star neither moves nor
          // slows.
          const uint32_t T = glitter ? rr * (uk * 1024 + keep) * 32 : rr * (uk * 512 + keep) * 64;
          if (!(static_cast<int32_t>(T) > static_cast<int32_t>(uk * 32768))) continue;
          MoveStar(s);
          if (s.z > 0) {
            int32_t sx, sy;
            ProjectStar(s, sx, sy);
            if (glitter) {
              // Glitter is sized by its group and twinkle by pointsGroup, each shrinking with
              // depth.
              Sparkle(sx, sy, BySize(static_cast<float>(p.glitterSparkleSize / static_cast<double>(s.z)), G), a.hue,
                      a.level);
            } else {
              Sparkle(sx, sy, ByShape(static_cast<float>(p.twinkleSparkleSize / static_cast<double>(s.z)),
                                      p.pointsGroup),
                      a.hue, a.level);
            }
          }
          SlowStar(s, f.drag);
        }
        if (r.live == 0) EndShell(i);
        break;
      }
      case 3: {  // split
        // Every leader moves and sparkles until k equals splitFrame, when BurstShell makes plain
        // stars from the leaders' positions.
        for (int32_t j = 0; j <= n - G; j += G) {
          StarI& a = I(i, j);
          StarF& s = F(i, j);
          MoveStar(s);
          if (s.z > 0) {
            int32_t sx, sy;
            ProjectStar(s, sx, sy);
            Sparkle(sx, sy, Diagonal(static_cast<float>(p.splitSparkleSize / static_cast<double>(s.z)), G), a.hue,
                    a.level);
          }
          SlowStar(s, f.drag);
        }
        if (k == p.splitFrame) BurstShell(i);
        break;
      }
      case 4: {  // comets
        for (int32_t j = 0; j <= n - G; j += G) {
          StarI& la = I(i, j);
          StarF& ls = F(i, j);
          if (la.alive) {
            MoveStar(ls);
            int32_t sx, sy;
            // A leader that leaves the plot or loses a draw after leaderMinAge dies without
            // changing the live count, which counts sparks. Its sparks keep flying until their
            // next lost draw.
            if (!ProjectStar(ls, sx, sy)) {
              la.alive = 0;
            } else {
              const int32_t d = Draw();
              if (d > f.starKeep && k >= p.leaderMinAge) {
                la.alive = 0;
              } else {
                SlowStar(ls, leaderDrag);
              }
            }
          }
          for (int32_t q = j + 1; q < j + G; ++q) {
            // Comet sparks fade by 1 per turn and are re-emitted from the leader with
            // cometSparkLevel.
            Spark(i, q, p.cometSparkKeep, la, 1, [&](StarF& s, StarI& a) {
              s.x = ls.x, s.y = ls.y, s.z = ls.z;
              SpherePoint(s.vx, s.vy, s.vz, p.cometSparkSpeed);
              a.level = p.cometSparkLevel;
            });
          }
        }
        // A comet shell ends when its last spark dies. finishMode 1 retires it; otherwise
        // cometEndBurst 1 bursts from the leaders' last positions.
        if (r.live == 0) {
          if (f.finishMode == 1) {
            EndShell(i);
          } else if (p.cometEndBurst == 1) {
            BurstShell(i);
          } else {
            EndShell(i);
          }
        }
        break;
      }
      case 5: {  // points
        for (int32_t j = 0; j <= n - G; j += G) {
          StarI& a = I(i, j);
          StarF& s = F(i, j);
          if (!a.alive) continue;
          MoveStar(s);
          int32_t sx, sy;
          // Points plot their stored colour and brightness unchanged. A star that leaves the plot
          // dies, and only visible stars slow.
          if (ProjectStar(s, sx, sy)) {
            PlotStar(sx, sy, a.hue, a.level);
            SlowStar(s, f.drag);
          } else {
            a.alive = 0;
            r.live -= 1;
          }
        }
        // The switch keeps the kind code 5 while the state becomes twinkle.
        if (k == p.pointsTwinkleFrame) {
          if (r.live > 0) {
            r.state = 999;
          } else {
            EndShell(i);
          }
        }
        break;
      }
      case 7: {  // pinwheels
        // The fall is shared by all of the shell's leaders: the speed gains fallAccel under drag,
        // and the offset adds to each leader's y.
        m.fallSpeed = static_cast<float>((static_cast<double>(f.fallAccel) + m.fallSpeed) * f.drag);
        m.fallOffset = static_cast<float>(static_cast<double>(m.fallOffset) + m.fallSpeed);
        for (int32_t j = 0; j <= n - G; j += G) {
          StarI& la = I(i, j);
          StarF& L = F(i, j);
          float ex = 0, ey = 0, ez = 0;
          if (la.alive) {
            const int32_t d = Draw();
            if (d > f.starKeep && k >= p.leaderMinAge) {
              la.alive = 0;
            } else {
              // 0.017453292f is π/180, so the spin advances by pinwheelSpinDeg degrees per turn.
              L.vz = static_cast<float>(L.vz + p.pinwheelSpinDeg * static_cast<double>(0.017453292f));  // spin
              L.f6 = static_cast<float>(static_cast<double>(L.f6) + L.f7);                            // arm radius
              double arm;
              if (p.pinwheelRingMode == 0) {
                float rx, ry, rz;
                // In mode 0 the leader circles the centre at arm radius f6, oriented by its two
                // angles. The emission arm, pinwheelArmSize × min(k, 48) / (k + 16), peaks at 0.75
                // × size when k = 48: k = 16 gives 0.5 and k = 112 gives 0.375.
                Rotate(0, L.f6, 0, L.vx, L.vy, rx, ry, rz);
                L.x = static_cast<float>(static_cast<double>(m.cx) + rx);
                L.y = static_cast<float>(static_cast<double>(m.cy) + ry + m.fallOffset);
                L.z = static_cast<float>(static_cast<double>(m.cz) + rz);
                L.f7 = static_cast<float>(static_cast<double>(L.f7) * leaderDrag);
                arm = static_cast<double>(p.pinwheelArmSize) * std::min(k, 48) / (k + 16.0);
              } else {
                // In ring mode the leader keeps the centre's x and z from the burst; the emission
                // arm is f6 itself, growing more slowly under drag.
                L.y = static_cast<float>(static_cast<double>(m.cy) + m.fallOffset);
                L.f7 = static_cast<float>(static_cast<double>(L.f7) * f.drag);
                arm = L.f6;
              }
              float dx, dy, dz;
              Rotate(static_cast<float>(arm * std::cos(static_cast<double>(L.vz))), 0,
                     static_cast<float>(arm * std::sin(static_cast<double>(L.vz))), L.vx, L.vy, dx, dy, dz);
              // When the leader is dead the emission point stays at zero, but the re-emit runs
              // only for a live leader, so it is never used.
              ex = static_cast<float>(static_cast<double>(L.x) + dx);
              ey = static_cast<float>(static_cast<double>(L.y) + dy);
              ez = static_cast<float>(static_cast<double>(L.z) + dz);
            }
          }
          for (int32_t q = j + 1; q < j + G; ++q) {
            // Pinwheel sparks fade by 2 and restart at 63. With fadeFloor 0, a level of 1 falls to
            // -1, which Colour clamps to 0.
            Spark(i, q, p.pinwheelSparkKeep, la, 2, [&](StarF& s, StarI& a) {
              s.x = ex, s.y = ey, s.z = ez;
              SpherePoint(s.vx, s.vy, s.vz, p.pinwheelSparkSpeed);
              a.level = 63;
            });
          }
        }
        if (r.live == 0) EndShell(i);
        break;
      }
      case 8: {  // glints
        for (int32_t j = 0; j <= n - G; j += G) {
          StarI& a = I(i, j);
          StarF& s = F(i, j);
          if (!a.alive) continue;
          // The check comes before the countdown, so a glint with age 5 shows for five turns, the
          // last with life 0: a centre pixel plotted five times.
          if (a.age == 0) {
            a.alive = 0;
            r.live -= 1;
            continue;
          }
          a.age -= 1;
          MoveStar(s);
          if (s.z > 0) {
            int32_t sx, sy;
            ProjectStar(s, sx, sy);
            Sparkle(sx, sy, ByDepth(s.z, a.age), a.hue, a.level);
          }
          SlowStar(s, f.drag);
        }
        if (r.live == 0) EndShell(i);
        break;
      }
      // Retired shells (-1) do nothing. State 6 never lasts past UpdateShell.
      default:
        break;
    }
  }

  // Copies this frame's arguments, then gives each shell in index order either a wait step or a
  // turn. The shared random cursors advance in that order, which the library's order must match.
  // Last, it merges the plot list into the frame.
  void Frame(const VorlanFrameArgs& args, const int32_t* colourTable) {
    f = args;
    lastStarsPerShell = args.starsPerShell;
    n = args.starsPerShell < 0 ? 0 : args.starsPerShell;
    colours = colourTable;
    plots.clear();
    twinkleKillLimit = Trunc((f.starKeep + 98304.0) * 0.25);
    leaderDrag = static_cast<float>((static_cast<double>(f.drag) + 3) * 0.25);
    for (int32_t i = 0; i < f.shellCount; ++i) {
      ShellRec& r = shells[i];
      // Shell i waits (n >> 6) × i frames. With 640 stars, shell 3 waits 30 frames and is set up
      // on frame 30 instead of taking a turn. Shell 0 has W = 0 and turns at once with whatever
      // its record holds.
      const int32_t W = (n >> 6) * i;
      if (r.delay < W) {
        r.delay += 1;
        if (r.delay == W) UpdateShell(i);
        continue;
      }
      r.frame += 1;
      Turn(i, r.frame);
    }
    // Plots land relative to the pixel at column 1, row plotTop + 1: plot point (13, 20) with a
    // top of 1 becomes frame pixel (14, 22).
    const size_t origin = static_cast<size_t>(p.plotTop + 1) * stride + 1;
    for (const Record& rec : plots) {
      int32_t& px = frame[origin + rec.offset];
      // A record writes its colour only when it is strictly brighter than the pixel as it stands,
      // including earlier records of this frame, so on a tie the earlier record stays.
      if (rec.brightness > Bright(px)) px = rec.colour;
    }
  }
};

}  // namespace vorlanref

