/*
 * Flies the camera along a uniform cubic B-spline held in four control points per axis, and moves
 * the spline emitter's travel paths. MoveCamera evaluates the current segment at CameraSegT and
 * one step ahead, and turns CameraForward and CameraMatrix by the angle between the old and new
 * directions. AdvanceCameraPath then advances the travel paths and the segment. After
 * ControlFrames frames it slides the control window and appends one point: ControlVector approach
 * points, then ControlOrbs swing points for each target orb, after which the target moves to the
 * next orb. MoveCamera must read the window before AdvanceCameraPath slides it.
 */
#include "runtime/camera.h"

#include <algorithm>
#include <cmath>

#include "runtime/angles.h"
#include "runtime/effect_settings.h"
#include "runtime/orb_scene.h"
#include "runtime/random_table.h"
#include "runtime/render_call.h"

namespace qz {

float CamCtrlX[4] = {}, CamCtrlY[4] = {}, CamCtrlZ[4] = {};
double CameraSegT = 0;
double CameraSegStep = 0;
int32_t CameraSegFrame = 0;
int32_t CameraCtrlCount = 0;
int32_t CameraTargetOrb = 0;
float CameraPrevOrb[3] = {};
double CameraForward[3] = {0, 0, 1};
double CameraMatrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

PathControls PathCtrlX, PathCtrlY, PathCtrlZ;
std::vector<float> SplineX, SplineY, SplineZ;
double TravelPathT = 0;
float SplinePhase = 0;

namespace {

// One millionth of a full turn in radians; a direction change no larger than this leaves the basis
// unrotated, so rounding noise does not turn it.
constexpr double kMinTurn = 6.28318530717958e-6;

// Polynomial form of the uniform cubic B-spline; t = 0 gives (p0 + 4p1 + p2) / 6 and t = 1 gives
// (p1 + 4p2 + p3) / 6, so two segments sharing three points meet without a jump.
double BSpline(double t, double p0, double p1, double p2, double p3) {
  return 0.16666666666666666 * (t * t * t * (-p0 + 3 * p1 - 3 * p2 + p3) + t * t * (3 * p0 - 6 * p1 + 3 * p2) +
                                t * (-3 * p0 + 3 * p2) + (p0 + 4 * p1 + p2));
}

// Expanded Bernstein form: t = 0 gives p0 and t = 1 gives p3.
double Bezier(double t, double p0, double p1, double p2, double p3) {
  return p0 + t * (-3 * p0 + 3 * p1) + t * t * (3 * p0 - 6 * p1 + 3 * p2) + t * t * t * (-p0 + 3 * p1 - 3 * p2 + p3);
}

bool Finite3(double x, double y, double z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// The current position of orb i (the origin when there is no such orb).
void OrbPosition(int32_t i, double& x, double& y, double& z) {
  // A negative index or one past OrbX's end yields the origin instead of reading out of range.
  const bool ok = i >= 0 && static_cast<size_t>(i) < OrbX.size();
  x = ok ? OrbX[i] : 0.0;
  y = ok ? OrbY[i] : 0.0;
  z = ok ? OrbZ[i] : 0.0;
}

// Evaluates at most count paths, limited by the shortest of the six vectors, then copies entries
// 0..2 into count..count + 2; with count = 5, sx[5..7] become sx[0..2].
void EvaluatePaths(int32_t count, double t, std::vector<float>& sx, std::vector<float>& sy, std::vector<float>& sz,
                   const PathControls& px, const PathControls& py, const PathControls& pz) {
  const auto n = static_cast<int32_t>(std::min({sx.size(), sy.size(), sz.size(), px.size(), py.size(), pz.size()}));
  for (int32_t i = 0; i < count && i < n; ++i) EvaluateBSplineRow(sx[i], sy[i], sz[i], t, i, px, py, pz);
  for (int32_t i = count; i < count + 3 && i < n; ++i) {
    sx[i] = sx[i - count];
    sy[i] = sy[i - count];
    sz[i] = sz[i - count];
  }
}

}  // namespace

// Reads xs[index] through xs[index + 3], so the caller must supply four readable entries from
// index on.
void EvaluateBSpline(double& x, double& y, double& z, double t, int32_t index, const float* xs, const float* ys,
                     const float* zs) {
  const int32_t i = index;
  x = BSpline(t, xs[i], xs[i + 1], xs[i + 2], xs[i + 3]);
  y = BSpline(t, ys[i], ys[i + 1], ys[i + 2], ys[i + 3]);
  z = BSpline(t, zs[i], zs[i + 1], zs[i + 2], zs[i + 3]);
}

void EvaluateBSplineRow(float& x, float& y, float& z, double t, int32_t path, const PathControls& xs,
                        const PathControls& ys, const PathControls& zs) {
  const auto& a = xs[path];
  const auto& b = ys[path];
  const auto& c = zs[path];
  x = static_cast<float>(BSpline(t, a[0], a[1], a[2], a[3]));
  y = static_cast<float>(BSpline(t, b[0], b[1], b[2], b[3]));
  z = static_cast<float>(BSpline(t, c[0], c[1], c[2], c[3]));
}

void EvaluateBezier(float& x, float& y, float& z, double t, const float* xs, const float* ys, const float* zs) {
  x = static_cast<float>(Bezier(t, xs[0], xs[1], xs[2], xs[3]));
  y = static_cast<float>(Bezier(t, ys[0], ys[1], ys[2], ys[3]));
  z = static_cast<float>(Bezier(t, zs[0], zs[1], zs[2], zs[3]));
}

// Rodrigues' rotation matrix about the unit axis; renormalising the result keeps a vector rotated
// every frame from drifting in length.
void RotateAboutAxis(double& x, double& y, double& z, double ax, double ay, double az, double angle) {
  const double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
  const double len = std::sqrt(ax * ax + ay * ay + az * az);
  if (!(len > 0) || !std::isfinite(len)) return;
  ax /= len;
  ay /= len;
  az /= len;
  const double rx = (k * ax * ax + c) * x + (k * ax * ay - s * az) * y + (k * ax * az + s * ay) * z;
  const double ry = (k * ax * ay + s * az) * x + (k * ay * ay + c) * y + (k * ay * az - s * ax) * z;
  const double rz = (k * ax * az - s * ay) * x + (k * ay * az + s * ax) * y + (k * az * az + c) * z;
  const double rl = std::sqrt(rx * rx + ry * ry + rz * rz);
  if (!(rl > 0) || !std::isfinite(rl)) return;
  x = rx / rl;
  y = ry / rl;
  z = rz / rl;
}

// acos(c) is computed as atan(-c / sqrt(1 - c²)) + pi/2; at c = 0 this is pi/2. The 1e-12 keeps
// the root above zero at c = -1, giving about pi. A c pushed past ±1 by rounding makes the root
// NaN, and the finiteness test then returns 0.
double AngleBetweenVectors(double ax, double ay, double az, double bx, double by, double bz) {
  const double l = std::sqrt((ax * ax + ay * ay + az * az) * (bx * bx + by * by + bz * bz));
  if (!(l > 0) || !std::isfinite(l)) return 0;
  const double c = (ax * bx + ay * by + az * bz) / l;
  if (c == 1) return 0;
  const double theta = std::atan(-c / std::sqrt(1 + 1e-12 - c * c)) + kHalfPi;
  if (!std::isfinite(theta)) return 0;
  return theta < 1e-12 ? 0 : theta;
}

void MoveCamera(float& x, float& y, float& z) {
  double px, py, pz, qx, qy, qz;
  // Position at CameraSegT and a look-ahead one step on; their difference is the direction of
  // travel. Since CameraSegT resets after ControlFrames steps, the look-ahead reaches at most the
  // segment's end, t = 1.
  EvaluateBSpline(px, py, pz, CameraSegT, 0, CamCtrlX, CamCtrlY, CamCtrlZ);
  EvaluateBSpline(qx, qy, qz, CameraSegT + CameraSegStep, 0, CamCtrlX, CamCtrlY, CamCtrlZ);

  double dx = qx - px, dy = qy - py, dz = qz - pz;
  const double dl = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A camera that does not move has no direction of travel: it keeps its
  // orientation.
  if (dl > 0 && std::isfinite(dl)) {
    dx /= dl;
    dy /= dl;
    dz /= dl;
    double* F = CameraForward;
    // Turns only for an angle above kMinTurn and a finite direction; otherwise the basis and
    // CameraForward stay as they were.
    const double a = AngleBetweenVectors(dx, dy, dz, F[0], F[1], F[2]);
    if (a > kMinTurn && Finite3(dx, dy, dz)) {
      // The axis is old forward × new direction, so turning by a about it carries the old forward
      // onto the new one.
      double axX = F[1] * dz - F[2] * dy, axY = F[2] * dx - F[0] * dz, axZ = F[0] * dy - F[1] * dx;
      const double al = std::sqrt(axX * axX + axY * axY + axZ * axZ);
      if (al > 0 && std::isfinite(al)) {
        axX /= al;
        axY /= al;
        axZ /= al;
      } else {
        // The direction reversed exactly: any axis perpendicular to the old
        // direction will do; the camera's up axis is one.
        axX = CameraMatrix[1][0];
        axY = CameraMatrix[1][1];
        axZ = CameraMatrix[1][2];
      }
      // The new direction is stored directly instead of being rotated, so CameraForward takes on
      // no rotation error.
      F[0] = dx;
      F[1] = dy;
      F[2] = dz;
      double* r0 = CameraMatrix[0];
      double* r1 = CameraMatrix[1];
      double* r2 = CameraMatrix[2];
      // Forward and up rows are rotated; the right row is then rebuilt as up × forward, which
      // keeps it perpendicular to both.
      RotateAboutAxis(r2[0], r2[1], r2[2], axX, axY, axZ, a);
      RotateAboutAxis(r1[0], r1[1], r1[2], axX, axY, axZ, a);
      r0[0] = r1[1] * r2[2] - r1[2] * r2[1];
      r0[1] = r1[2] * r2[0] - r1[0] * r2[2];
      r0[2] = r1[0] * r2[1] - r1[1] * r2[0];
    }
  }

  // Roll: right and up turn about the forward row by TravelZRotAng every frame; zero or negative
  // values give no roll.
  if (EffectRun.TravelZRotAng > 0) {
    double* r2 = CameraMatrix[2];
    RotateAboutAxis(CameraMatrix[0][0], CameraMatrix[0][1], CameraMatrix[0][2], r2[0], r2[1], r2[2], EffectRun.TravelZRotAng);
    RotateAboutAxis(CameraMatrix[1][0], CameraMatrix[1][1], CameraMatrix[1][2], r2[0], r2[1], r2[2], EffectRun.TravelZRotAng);
  }

  // The returned position is the current point, not the look-ahead.
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  z = static_cast<float>(pz);
}

void MoveCameraAndRender() {
  float x, y, z;
  MoveCamera(x, y, z);
  RenderOrbFrame(x, y, z);
}

void AdvanceCameraPath() {
  // Travel paths use wrap 1 for the phase, size 2 (points drawn with half of it) and no z offset.
  AdvanceTravelPaths(EffectRun.SplineCtrlPts, EffectRun.SplineCtrlStp, TravelPathT, EffectRun.SplineBiasSpd, 1, SplinePhase, 2.0f, 0.0f, SplineX,
                     SplineY, SplineZ, PathCtrlX, PathCtrlY, PathCtrlZ);
  CameraSegT += CameraSegStep;
  SceneFrameIndex += 1;
  CameraSegFrame += 1;
  if (CameraSegFrame < EffectRun.ControlFrames) return;

  // Sliding the window drops the oldest point and frees slot 3; the three kept points make the new
  // segment start where the old one ended.
  CameraSegT = 0;
  CameraSegFrame = 0;
  for (int j = 0; j < 3; ++j) {
    CamCtrlX[j] = CamCtrlX[j + 1];
    CamCtrlY[j] = CamCtrlY[j + 1];
    CamCtrlZ[j] = CamCtrlZ[j + 1];
  }

  // k counts points appended for the current target: 0..cv - 1 are approach points, cv..cv + co -
  // 1 are swing points.
  const int32_t k = CameraCtrlCount;
  const int32_t cv = EffectRun.ControlVector, co = EffectRun.ControlOrbs;
  double tx, ty, tz;
  OrbPosition(CameraTargetOrb, tx, ty, tz);
  const double rx = CameraPrevOrb[0], ry = CameraPrevOrb[1], rz = CameraPrevOrb[2];
  if (k < cv) {
    // Approach: along the line from the previous orb towards the target
    // with a cosine ease, stopping short of it.
    const double s = (1 - std::cos((k + 1) * kPi / (cv + 1))) * 0.5;
    CamCtrlX[3] = static_cast<float>(rx + (tx - rx) * s);
    CamCtrlY[3] = static_cast<float>(ry + (ty - ry) * s);
    CamCtrlZ[3] = static_cast<float>(rz + (tz - rz) * s);
  } else {
    // Swing: an arc around the target from the side of the previous orb to
    // the side of the next one.
    double nx, ny, nz;
    // The orb after the target, taken modulo OrbTotal; orb 0 when there are no orbs.
    OrbPosition(EffectRun.OrbTotal > 0 ? (CameraTargetOrb + 1) % EffectRun.OrbTotal : 0, nx, ny, nz);
    // s is the last approach fraction (k = cv - 1), so the arc starts where the approach stopped;
    // s2 lies three quarters of the way from s to 1. With cv = 3, s ≈ 0.854 and s2 ≈ 0.963. This
    // pulls the inner Bezier points closer to the target.
    const double s = (1 - std::cos(cv * kPi / (cv + 1))) * 0.5;
    const double s2 = s + (1 - s) * 0.75;
    const float bx[4] = {static_cast<float>(rx + (tx - rx) * s), static_cast<float>(rx + (tx - rx) * s2),
                         static_cast<float>(nx + (tx - nx) * s2), static_cast<float>(nx + (tx - nx) * s)};
    const float by[4] = {static_cast<float>(ry + (ty - ry) * s), static_cast<float>(ry + (ty - ry) * s2),
                         static_cast<float>(ny + (ty - ny) * s2), static_cast<float>(ny + (ty - ny) * s)};
    const float bz[4] = {static_cast<float>(rz + (tz - rz) * s), static_cast<float>(rz + (tz - rz) * s2),
                         static_cast<float>(nz + (tz - nz) * s2), static_cast<float>(nz + (tz - nz) * s)};
    // The Bezier parameter (k - cv + 1) / (co + 1) stays strictly inside 0..1; with co = 3 it
    // takes 1/4, 1/2 and 3/4.
    EvaluateBezier(CamCtrlX[3], CamCtrlY[3], CamCtrlZ[3], static_cast<double>(k - cv + 1) / (co + 1), bx, by, bz);
  }

  CameraCtrlCount += 1;
  // After cv + co points, the target becomes the previous orb and the next orb becomes the target.
  if (CameraCtrlCount >= cv + co) {
    CameraCtrlCount = 0;
    CameraPrevOrb[0] = static_cast<float>(tx);
    CameraPrevOrb[1] = static_cast<float>(ty);
    CameraPrevOrb[2] = static_cast<float>(tz);
    CameraTargetOrb = EffectRun.OrbTotal > 0 ? (CameraTargetOrb + 1) % EffectRun.OrbTotal : 0;
  }
}

// Each path gets four fresh control points, shifted by zOffset in z; paths beyond the shortest of
// px, py and pz are skipped.
void InitTravelPaths(int32_t count, double& t, float& phase, float size, float zOffset, std::vector<float>& sx,
                     std::vector<float>& sy, std::vector<float>& sz, PathControls& px, PathControls& py,
                     PathControls& pz) {
  t = 0;
  phase = 0;
  const auto n = static_cast<int32_t>(std::min({px.size(), py.size(), pz.size()}));
  for (int32_t i = 0; i < count && i < n; ++i) {
    for (int j = 0; j < 4; ++j) {
      RandomShapePoint(px[i][j], py[i][j], pz[i][j], size * 0.5f, 0);
      pz[i][j] += zOffset;
    }
  }
  EvaluatePaths(count, t, sx, sy, sz, px, py, pz);
}

// t gains 1/steps per frame; a steps of zero or less freezes t, while phase still advances. With
// steps = 4, t runs 0.25, 0.5, 0.75, 1 and then back to 0.
void AdvanceTravelPaths(int32_t count, int32_t steps, double& t, float speed, int32_t wrap, float& phase, float size,
                        float zOffset, std::vector<float>& sx, std::vector<float>& sy, std::vector<float>& sz,
                        PathControls& px, PathControls& py, PathControls& pz) {
  if (steps > 0) t += 1.0 / steps;
  phase += speed;
  if (phase >= wrap) phase -= wrap;
  // Subtracting 1 keeps any overshoot. Each path drops its oldest control point and gets one new
  // random point, so the path runs on without a jump.
  if (t >= 1) {
    t -= 1;
    const auto n = static_cast<int32_t>(std::min({px.size(), py.size(), pz.size()}));
    for (int32_t i = 0; i < count && i < n; ++i) {
      for (int j = 0; j < 3; ++j) {
        px[i][j] = px[i][j + 1];
        py[i][j] = py[i][j + 1];
        pz[i][j] = pz[i][j + 1];
      }
      RandomShapePoint(px[i][3], py[i][3], pz[i][3], size * 0.5f, 0);
      pz[i][3] += zOffset;
    }
  }
  EvaluatePaths(count, t, sx, sy, sz, px, py, pz);
}

}  // namespace qz
