// KELDRA internals: the library's static state and the shared routines that
// every effect calls (random table, clamps, vector maths, shape points,
// falloff table, B-spline evaluators, plot list, hue-cone helpers).
//
// Precision rules of the whole library:
// - Long arguments and table entries are int32_t, Single values are float.
// - Every float-to-integer conversion goes through TruncInt (toward zero).
// - Intermediate real arithmetic is done in double; a value is rounded to
//   float only where it is stored in a float (outputs, tables, statics).
#pragma once
#include <stdint.h>

namespace keldra {

// ---------------------------------------------------------------------------
// Truncation toward zero.
//
// Returns the x86 "integer indefinite" value INT32_MIN for NaN, infinities and
// values outside the int32 range, as the processor's conversion instruction
// does, so that "too large counts as outside" and "mask with 0x3FF" rules
// behave the same on every build. Takes double: floats convert exactly.
int32_t TruncInt(double value);

// ---------------------------------------------------------------------------
// Angles as Singles: a quarter turn, a full turn and one step of the
// 32768-step circle.
constexpr float kHalfPiF = 1.5707964f;
constexpr float kTwoPiF = 6.2831855f;
constexpr float kAngleStepF = 0.0001917476f;  // 2 pi / 32768

// ---------------------------------------------------------------------------
// Random table and generators.

constexpr int32_t kParticleRandomCount = 16384;  // entries of ParticleRandomTable
constexpr int32_t kParticleRandomMask = 0x3FFF;

// 16,384 entries, each 0..32767; zero until the first InitRandomArray.
extern int32_t ParticleRandomTable[kParticleRandomCount];
// The three cursors (0..16383, start at 0, never reset).
extern int32_t ParticleRandomCursorA;  // NextParticleRandom
extern int32_t ParticleRandomCursorB;  // NextParticleRandomUnit
extern int32_t ParticleRandomCursorC;  // NextParticleRandomPlain
// State of LcgRandom, 1 when the library is loaded.
extern uint32_t LcgRandomState;

// state := state * 214013 + 2531011; result (state >> 16) & 0x7FFF.
int32_t LcgRandom();
// Cursor A, mixes entry[a] ^= entry[a + 1]; returns 0..32767.
int32_t NextParticleRandom();
// Cursor B, same mixing; returns entry * 2^-15, in [0, 1).
float NextParticleRandomUnit();
// Cursor C, no mixing; returns 0..32767.
int32_t NextParticleRandomPlain();

// ---------------------------------------------------------------------------
// Clamps (the low bound is tested first; NaN gives low). ClampFloat works on
// unrounded reals: its caller rounds the result where it stores it.
int32_t ClampInt(int32_t value, int32_t low, int32_t high);
double ClampFloat(double value, double low, double high);

// ---------------------------------------------------------------------------
// Vector maths. Results are returned unrounded (double); callers round them
// to float where they store them.

// Angle of (x, y) in radians, [0, 2*pi). (0, 0) gives 0.
double AngleOfVector(float x, float y);

// Rotates (x, y, z) about the x axis by angleA, then about the y axis by
// angleB; writes the three floats.
void RotateTwoAxes(float x, float y, float z, float angleA, float angleB, float* outX, float* outY,
                   float* outZ);

// sqrt(x*x + y*y + z*z) of the three floats at v.
double VectorLength(const float* v);

// Random point of shape type 0..13 of radius r around the origin, drawn from
// the random table (see the shape-type list: 0 sphere, 1-5 grids, 6-10 rings
// and meridians, 11-13 disks). Types 14 and above (and negative types) write
// nothing.
void ParticleShapePoint(float* outX, float* outY, float* outZ, float r, int32_t type);

// World point (x, y, z) in the camera space of a camera at (cx, cy, cz) with
// the world-to-camera matrix m (9 floats, row by row); each coordinate is
// rounded to float.
inline void ToCameraSpace(const float* m, float cx, float cy, float cz, float x, float y, float z, float* outX,
                          float* outY, float* outZ) {
  const double dx = static_cast<double>(x) - cx, dy = static_cast<double>(y) - cy, dz = static_cast<double>(z) - cz;
  *outX = static_cast<float>(m[0] * dx + m[1] * dy + m[2] * dz);
  *outY = static_cast<float>(m[3] * dx + m[4] * dy + m[5] * dz);
  *outZ = static_cast<float>(m[6] * dx + m[7] * dy + m[8] * dz);
}

// ---------------------------------------------------------------------------
// Falloff table.

constexpr int32_t kFalloffTableSize = 2048;
extern float FalloffTable[kFalloffTableSize];

// When *counter is 0: table pairs (1 - f/2, f/2), f = (i/1024)^exponent for
// i = 1..1024. Then *counter := (*counter + 1) & 3 in every case (wrapping at
// the integer limit).
void BuildFalloffTable(float* table, int32_t* counter, float exponent);

// ---------------------------------------------------------------------------
// Uniform cubic B-spline evaluators: one segment over control points
// i0..i3 at parameter t in [0, 1); x, y, z written in that order. Indexes are
// not checked.

// Control-point arrays of EvalSplinePoint, set by each effect at the start of
// its call.
extern const float* SplinePointX;
extern const float* SplinePointY;
extern const float* SplinePointZ;
// Second set, for EvalMellixSpline.
extern const float* MellixSplineX;
extern const float* MellixSplineY;
extern const float* MellixSplineZ;
// Control points of EvalDravonSpline (camera-space path of the Dravon effect).
constexpr int32_t kDravonPathSize = 1003;
extern float DravonPathX[kDravonPathSize];
extern float DravonPathY[kDravonPathSize];
extern float DravonPathZ[kDravonPathSize];

void EvalSplinePoint(float* outX, float* outY, float* outZ, float t, int32_t i0, int32_t i1, int32_t i2,
                     int32_t i3);
void EvalDravonSpline(float* outX, float* outY, float* outZ, float t, int32_t i0, int32_t i1, int32_t i2,
                      int32_t i3);
void EvalMellixSpline(float* outX, float* outY, float* outZ, float t, int32_t i0, int32_t i1, int32_t i2,
                      int32_t i3);

// ---------------------------------------------------------------------------
// Plot list.

struct PlotRecord {
  int32_t offset;      // y * stride + x, relative to the flush origin
  int32_t brightness;  // R + G + B of colour, 0..765
  int32_t colour;      // 0x00RRGGBB
};
static_assert(sizeof(PlotRecord) == 12, "PlotRecord is three 32-bit fields");

// Pixel offset y * stride + x as a 32-bit number that wraps, as the 32-bit
// build's address arithmetic does: no argument value overflows.
inline int32_t PixelOffset(int32_t y, int32_t stride, int32_t x) {
  return static_cast<int32_t>(static_cast<uint32_t>(y) * static_cast<uint32_t>(stride) + static_cast<uint32_t>(x));
}

// The flush origin's offset: column 1 of the row below rowsAbove rows,
// (rowsAbove + 1) * stride + 1, wrapping like PixelOffset.
inline int32_t PlotOriginOffset(int32_t rowsAbove, int32_t stride) {
  return PixelOffset(static_cast<int32_t>(static_cast<uint32_t>(rowsAbove) + 1u), stride, 1);
}

constexpr int32_t kPlotListCapacity = 200000;
extern PlotRecord PlotList[kPlotListCapacity];
// One past the last record of PlotList: effects that keep their own cursor
// stop appending there.
constexpr PlotRecord* PlotListEnd = PlotList + kPlotListCapacity;

// Statics of AddPlotPoint / PlotSizedStar / LookupHueLevel.
extern PlotRecord* PlotCursor;           // next free record (null until an effect resets it)
extern int32_t PlotLimitX;               // exclusive x bound
extern int32_t PlotLimitY;               // exclusive y bound
extern int32_t PlotStride;               // row stride in pixels
extern const int32_t* PlotColourTable;   // 1024 hues x 64 levels (HueConeTable layout)

// A plot limit: bound - less, never below 0 (a negative limit read as an
// unsigned number would let every point through).
inline int32_t PlotBound(int32_t bound, int64_t less) {
  const int64_t limit = bound - less;
  return limit < 0 ? 0 : limit > INT32_MAX ? INT32_MAX : static_cast<int32_t>(limit);
}

// Appends {y * PlotStride + x, brightness, colour} when x and y, read as
// unsigned, are below the limits. A record past the list's capacity (or with
// no valid cursor) is dropped.
void AddPlotPoint(int32_t x, int32_t y, int32_t colour, int32_t brightness);

// Writes every record from PlotList up to end: the pixel at origin + offset
// takes the record's colour when the record's brightness is greater than the
// pixel's R + G + B. Does not move PlotCursor.
void FlushPlotList(int32_t* origin, const PlotRecord* end);

// One star as a cross pattern that grows as depth falls below 0.9, colours
// from hue row (colourIndex & 0xFFC0) of PlotColourTable.
void PlotSizedStar(int32_t x, int32_t y, float depth, int32_t colourIndex);

// R + G + B of a 0x00RRGGBB colour.
inline int32_t ColourBrightness(int32_t colour) {
  return (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF);
}

// Writes the record {y * stride + x, R + G + B of colour, colour} at cursor
// (for effects that keep their own cursor and limits); returns the next one.
inline PlotRecord* PutPlotRecord(PlotRecord* cursor, int32_t x, int32_t y, int32_t stride, int32_t colour) {
  cursor->offset = PixelOffset(y, stride, x);
  cursor->brightness = ColourBrightness(colour);
  cursor->colour = colour;
  return cursor + 1;
}

// ---------------------------------------------------------------------------
// Hue-cone colour table.

constexpr int32_t kHueCount = 1024;
constexpr int32_t kHueLevels = 64;
constexpr int32_t kHueConeTableSize = kHueCount * kHueLevels;

// Integer part of the bubble position at the last build, 0 at load.
extern int32_t HueConeCacheKey;

// Each channel c -> (c * p) >> 8 (masked; channels never mix for p <= 256).
int32_t ScaleColour(int32_t colour, int32_t p);
// Each channel c -> c + ((255 - c) * p) >> 8.
int32_t WhitenColour(int32_t colour, int32_t p);
// PlotColourTable[(hue & 0x3FF) * 64 + level].
int32_t LookupHueLevel(int32_t hue, int32_t level);

// ---------------------------------------------------------------------------
// Tests only (not exported from the DLL): puts every static above back to its
// load-time value (zeroed tables, cursors and pointers; LcgRandom state 1).
void ResetStaticsForTests();

}  // namespace keldra
