// The camera's flight from orb to orb and the travel paths of the spline
// emitter.
//
// The camera follows a uniform cubic B-spline whose control points are
// appended one at a time (a cosine-eased approach to the next orb, then a
// Bezier swing around it towards the orb after it). Its basis is carried
// along the path by the smallest rotation from the old direction of travel
// to the new one, plus an optional constant roll. The travel paths are
// independent points wandering on endless B-splines through random points of
// the unit sphere.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qz {

// ---- Camera state (reset at each scene start) ------------------------------

extern float CamCtrlX[4], CamCtrlY[4], CamCtrlZ[4];  // current segment's control points
extern double CameraSegT;                            // 0..1 within the segment
extern double CameraSegStep;                         // 1 / ControlFrames
extern int32_t CameraSegFrame;                       // frames played in the segment
extern int32_t CameraCtrlCount;                      // points appended for the current target
extern int32_t CameraTargetOrb;                      // orb the camera is heading for
extern float CameraPrevOrb[3];                       // where the previous target was
extern double CameraForward[3];                      // unit direction of travel
extern double CameraMatrix[3][3];                    // rows: right, up, forward

// ---- Travel paths ----------------------------------------------------------

// Control points of path i (0..SplineCtrlPts + 2), j = 0..3.
using PathControls = std::vector<std::array<float, 4>>;
extern PathControls PathCtrlX, PathCtrlY, PathCtrlZ;
// Current point of every path; entries count..count + 2 repeat 0..2.
extern std::vector<float> SplineX, SplineY, SplineZ;
extern double TravelPathT;  // common parameter of the paths, 0..1
extern float SplinePhase;   // 0..1, advanced by SplineBiasSpd per frame

// ---- Curves and rotations --------------------------------------------------

// Uniform cubic B-spline of entries index..index + 3 at t.
void EvaluateBSpline(double& x, double& y, double& z, double t, int32_t index, const float* xs, const float* ys,
                     const float* zs);
// The same for the four control points of one travel path.
void EvaluateBSplineRow(float& x, float& y, float& z, double t, int32_t path, const PathControls& xs,
                        const PathControls& ys, const PathControls& zs);
// Cubic Bezier of entries 0..3 at t.
void EvaluateBezier(float& x, float& y, float& z, double t, const float* xs, const float* ys, const float* zs);

// Rotates (x, y, z) about the axis (normalised here) by angle radians and
// normalises the result. An axis or a result without length leaves
// (x, y, z) unchanged.
void RotateAboutAxis(double& x, double& y, double& z, double ax, double ay, double az, double angle);

// Angle between two vectors, 0..pi. 0 when either has no length.
double AngleBetweenVectors(double ax, double ay, double az, double bx, double by, double bz);

// ---- Per frame -------------------------------------------------------------

// Camera position of this frame, and CameraForward / CameraMatrix turned
// along the path (and rolled). The matrix never takes an invalid number: a
// camera that does not move keeps its orientation, and an exact reversal
// turns about the camera's up axis.
void MoveCamera(float& x, float& y, float& z);

// MoveCamera, then the render call with that position.
void MoveCameraAndRender();

// After the frame: travel paths and their phase, the camera segment, the
// scene's frame index; a new camera control point when a segment ends.
void AdvanceCameraPath();

// New random travel paths (count of them) evaluated at t = 0; t and phase
// reset to 0.
void InitTravelPaths(int32_t count, double& t, float& phase, float size, float zOffset, std::vector<float>& sx,
                     std::vector<float>& sy, std::vector<float>& sz, PathControls& px, PathControls& py,
                     PathControls& pz);

// One frame of travel-path motion.
void AdvanceTravelPaths(int32_t count, int32_t steps, double& t, float speed, int32_t wrap, float& phase, float size,
                        float zOffset, std::vector<float>& sx, std::vector<float>& sy, std::vector<float>& sz,
                        PathControls& px, PathControls& py, PathControls& pz);

}  // namespace qz
