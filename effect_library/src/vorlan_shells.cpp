// Vorlan shell effect, frame call (export 7, SetBrightVorlan): every shell
// waits for its start, climbs with a trail of white sparks, bursts into stars
// of one of eight kinds, may burst a second time, ends and starts over. The
// shells and their stars live in the caller's records; the stars reach the
// frame through the shared plot list.
//
// Counts the caller passes are kept inside the effect's room: a group count
// or trail count below 1 counts as 1, a group size never falls below 1, a
// ring count is held to 1..99, and the plot list takes no record past its
// capacity.
#include <math.h>

#include "keldra.h"
#include "keldra_internal.h"
#include "vorlan_state.h"

namespace keldra {

namespace {

// A new burst centre is drawn from these spans: x in [-0.9, 0.9) times centerRangeX, y in [-0.9,
// 0.6) times centerRangeY, and depth in [0.9, 1.2).
constexpr double kCentreSpanX = 1.8;
constexpr double kCentreSpanY = 1.5;
constexpr double kCentreOffset = 0.9;  // also the bound of a climb's start
constexpr double kCentreDepthSpan = 0.3;
// A climb's start offset is 0.25 u - 0.125, so it is uniform in [-0.125, 0.125) around the value
// it is added to, before the clamp to ±kCentreOffset.
constexpr double kStartJitter = 0.25;
constexpr double kStartOffset = 0.125;
// The climb's target height is (1.2 u - 0.9) times centerRangeY, in [-0.9, 0.3) of the range.
constexpr double kTargetSpan = 1.2;
// This is added to trailSpeed before the reciprocal, so a trailSpeed of 0 gives trunc(1 / 0.00025)
// = 4000 rather than a division by zero.
constexpr double kTrailGuard = 0.00025;
// The base burst size: shellSize runs from 0.0025 at u = 0 up to 0.0025 times sizeSpread as u
// nears 1.
constexpr double kBurstSize = 0.0025;
constexpr float kFullTurnF = 6.2831855f;
constexpr float kDegreeF = 0.017453292f;
// Together with kPiF this turns ringWidthDeg into radians: 30 degrees gives 30 / 180 * pi ≈ 0.52,
// and a ring star's latitude lies within ±0.26 of that.
constexpr float kBandDegreeF = 0.0055555557f;  // 1 / 180
constexpr float kPiF = 3.1415927f;
// The trail stars store these two values as their hue and level, and TurnRising passes them
// straight to Plot as colour and brightness without a table lookup.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kWhiteBrightness = 765;

// The sum is done in unsigned arithmetic so that overflow wraps modulo 2^32 instead of being
// undefined: INT32_MAX + 1 gives INT32_MIN. Counters such as live, frame and age use it.
inline int32_t AddWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Counts used as divisors or loop steps pass through here, so a caller's 0 or negative value
// becomes 1 and never divides by zero or stalls a loop.
inline int32_t AtLeastOne(int32_t count) { return count < 1 ? 1 : count; }

// Everything one frame call hands to every shell's turn.
struct FrameContext {
  // A negative caller value becomes 0, so every star loop is skipped.
  int32_t n;  // stars per shell (0 when the caller passes less)
  // A draw from NextParticleRandom above starKeep can kill a star. minStarAge is the age below
  // which plain stars cannot die. A finishMode of 1 retires ended shells instead of restarting
  // them.
  int32_t minStarAge, starKeep, finishMode;
  // leaderDrag is (drag + 3) / 4, which is closer to 1 than drag: with drag 0.96 it is 0.99, so
  // leaders keep their speed longer than other stars.
  float fallAccel, drag, leaderDrag;
  // The kill bar for twinkling leaders is trunc((starKeep + 98304) / 4). For example, starKeep
  // 32000 gives 32576.
  int32_t twinkleKillLimit;
  // This points to the caller's count of active shells, which EndShell lowers by one each time a
  // shell retires.
  int32_t* activeShells;
};

// One shell's record, motion record and star block.
struct Shell {
  // rec is indexed by the kShell* slots and motion by the kMotion* slots. starInts and starFloats
  // point at this shell's block of n stars, with each star taking kStarIntsSize ints and
  // kStarFloatsSize floats.
  int32_t* rec;
  float* motion;
  int32_t* starInts;
  float* starFloats;

  // The index is widened to intptr_t so the product is formed at pointer width.
  int32_t* Ints(int32_t j) const { return starInts + kStarIntsSize * static_cast<intptr_t>(j); }
  float* Floats(int32_t j) const { return starFloats + kStarFloatsSize * static_cast<intptr_t>(j); }
  // The group size as a step: never below 1, whatever the record holds.
  int32_t Group() const { return AtLeastOne(rec[kShellGroup]); }
  // This lowers the live count, which the per-state turns test for 0 to end the shell.
  void LoseOne() const { rec[kShellLive] = AddWrap(rec[kShellLive], -1); }
};

// The kind code written for the caller, by state.
int32_t KindCode(int32_t state) {
  // Only glitter, split and comets are written as codes different from their state values (4, 2
  // and 3). Every other state passes through unchanged.
  switch (state) {
    case kShellGlitter: return 4;
    case kShellSplit: return 2;
    case kShellComets: return 3;
    default: return state;  // 0 rising, 1 plain, 5 points, 6 rings, 7 pinwheels, 8 glints
  }
}

// Stars per shell for the frame's loops.
int32_t StarsPerShell() {
  const int32_t n = VorlanStateBlock.frame.starsPerShell;
  return n < 0 ? 0 : n;
}

// A shell's star colour: the level is held to the table's 64 levels (the hue
// is masked by the lookup).
inline int32_t StarColour(int32_t hue, int32_t level) { return LookupHueLevel(hue, ClampInt(level, 0, 63)); }

// Each axis is summed in double and stored back as a float, so position advances by exactly one
// velocity step per call.
inline void Move(float* f) {
  f[kStarX] = static_cast<float>(static_cast<double>(f[kStarX]) + f[kStarVX]);
  f[kStarY] = static_cast<float>(static_cast<double>(f[kStarY]) + f[kStarVY]);
  f[kStarZ] = static_cast<float>(static_cast<double>(f[kStarZ]) + f[kStarVZ]);
}

// Drag on every axis and the fall on y.
inline void Slow(float* f, float drag, float fallAccel) {
  // Fall acceleration is added to vy before the drag multiplies it. For example, vy 0, fallAccel
  // 0.001 and drag 0.9 give 0.0009.
  f[kStarVX] = static_cast<float>(static_cast<double>(f[kStarVX]) * drag);
  f[kStarVY] = static_cast<float>((static_cast<double>(f[kStarVY]) + fallAccel) * drag);
  f[kStarVZ] = static_cast<float>(static_cast<double>(f[kStarVZ]) * drag);
}

// Screen position of a point; returns whether it is inside the plot limits
// (negative coordinates and ones that fit no 32-bit integer are outside).
inline bool Project(const float* p, int32_t* sx, int32_t* sy) {
  // Perspective divide: q = projectionScale / z, so x 0.5 at z 1 with scale 200 and centre 320
  // lands at sx = 420. Some callers check z > 0 first, and others use only the bounds result.
  const VorlanSettings& s = VorlanStateBlock.settings;
  const double q = static_cast<double>(s.projectionScale) / p[kStarZ];
  *sx = TruncInt(q * p[kStarX] + s.plotCenterX);
  *sy = TruncInt(q * p[kStarY] + s.plotCenterY);
  // The unsigned casts make a negative coordinate huge, so one comparison per axis rejects both
  // sides.
  return static_cast<uint32_t>(*sx) < static_cast<uint32_t>(PlotLimitX) &&
         static_cast<uint32_t>(*sy) < static_cast<uint32_t>(PlotLimitY);
}

// A single star goes straight into the plot list (while it has room).
inline void Plot(int32_t sx, int32_t sy, int32_t colour, int32_t brightness) {
  // A cursor outside [PlotList, PlotListEnd) drops the point, so the list never grows past its
  // capacity. The cursor is reset once per frame call.
  if (PlotCursor < PlotList || PlotCursor >= PlotListEnd) return;
  PlotCursor->offset = PixelOffset(sy, PlotStride, sx);
  PlotCursor->brightness = brightness;
  PlotCursor->colour = colour;
  ++PlotCursor;
}

// The level is held to 0..63 and the hue masked by StarColour. The brightness is then derived from
// the looked-up colour rather than passed in.
inline void PlotHue(int32_t sx, int32_t sy, int32_t hue, int32_t level) {
  const int32_t colour = StarColour(hue, level);
  Plot(sx, sy, colour, ColourBrightness(colour));
}

// Burst hue and the hues of its stars.
struct HueSource {
  // The hue drawn once per burst, in 0..1023 after NewBurstHue's mask.
  int32_t burstHue;
  // Each call makes a new draw and adds trunc((u - 0.5) * hueJitter) without masking: hueJitter
  // 100 and u 0.9 give burstHue + 40.
  int32_t Jittered() const {
    const double u = NextParticleRandomUnit();
    return AddWrap(burstHue, TruncInt((u - 0.5) * VorlanStateBlock.frame.hueJitter));
  }
};

// Offsets hueBase by trunc((u - 0.5) * hueRange) and wraps into 0..1023: hueBase 1000, hueRange
// 200 and u 0.75 give 1050 & 1023 = 26.
HueSource NewBurstHue() {
  const VorlanFrameValues& f = VorlanStateBlock.frame;
  const double u = NextParticleRandomUnit();
  return HueSource{AddWrap(TruncInt((u - 0.5) * f.hueRange), f.hueBase) & 1023};
}

// Chooses the shape family of a burst (one draw, a second for a box variant).
void ChooseShapeFamily() {
  // One draw is compared against cumulative chances, with the sum formed in int64 so two large
  // chances cannot overflow. For example, path 8000 and box 4000 give a path below 8000, a box
  // from 8000 to 11999, and a sphere otherwise.
  const VorlanSettings& s = VorlanStateBlock.settings;
  VorlanBurst& b = VorlanStateBlock.burst;
  const int32_t d = NextParticleRandom();
  if (d < s.pathShapeChance) {
    b.shapeFamily = 1;
  } else if (d < static_cast<int64_t>(s.pathShapeChance) + s.boxShapeChance) {
    b.shapeFamily = 2;
    // A second draw masked to 0..3 selects the box variant. Other families leave shapeVariant as
    // it was.
    b.shapeVariant = NextParticleRandom() & 3;
  } else {
    b.shapeFamily = 0;
  }
}

// Velocity from a shape point of a plain radius, position := centre + u v.
void ShapeStar(const float* centre, float* f) {
  // The velocity is the shape point at this burst's size, and the start lies a random fraction u
  // of that offset out from the centre, so stars do not all begin on the centre.
  const VorlanBurst& b = VorlanStateBlock.burst;
  const float radius = static_cast<float>(RandomShellRadius(b.shellSize));
  RandomShellPoint(&f[kStarVX], &f[kStarVY], &f[kStarVZ], centre[0], centre[1], centre[2], radius, b.shapeFamily,
                   b.shapeVariant, b.shellSize, 0, VorlanStateBlock.settings.sphereShape);
  const double u = NextParticleRandomUnit();
  f[kStarX] = static_cast<float>(centre[0] + u * f[kStarVX]);
  f[kStarY] = static_cast<float>(centre[1] + u * f[kStarVY]);
  f[kStarZ] = static_cast<float>(centre[2] + u * f[kStarVZ]);
}

// The hue slot receives a full colour and the level slot its brightness. Grouped kinds later hand
// both straight to Plot or a sparkle routine.
void SetColour(int32_t* si, int32_t colour) {
  si[kStarHue] = colour;
  si[kStarLevel] = ColourBrightness(colour);
}

// Glints overwrite the age right after this call, so this call must come first.
void StartStar(int32_t* si) {
  si[kStarAlive] = 1;
  si[kStarAge] = 0;
}

// A spark thrown from (x, y, z) with a random velocity of the given speed.
void ThrowSpark(const float* from, float* f, float speed) {
  // The spark starts at its leader's current position and gets a velocity of length speed in a
  // random direction on the sphere.
  f[kStarX] = from[kStarX];
  f[kStarY] = from[kStarY];
  f[kStarZ] = from[kStarZ];
  RandomSpherePointRand(&f[kStarVX], &f[kStarVY], &f[kStarVZ], speed);
}

// How many of a block's first stars form the trail.
int32_t TrailCount(int32_t n) {
  // The trail is the first max(trailStars, 1) stars, capped at n: trailStars 0 with n 50 gives 1,
  // and trailStars 80 gives 50.
  const int32_t t = AtLeastOne(VorlanStateBlock.frame.trailStars);
  return t < n ? t : n;
}

void UpdateShell(const FrameContext& ctx, const Shell& sh);

// The stars of a new phase, by state.
void SetUpStars(const FrameContext& ctx, const Shell& sh, const HueSource& hue) {
  // Sets up a phase's stars from the shell's current state, its group size and the centre in its
  // motion record. It runs after UpdateShell has chosen state, group, shape family and size.
  const VorlanSettings& s = VorlanStateBlock.settings;
  const VorlanFrameValues& fv = VorlanStateBlock.frame;
  VorlanBurst& b = VorlanStateBlock.burst;
  const int32_t n = ctx.n;
  const float* centre = &sh.motion[kMotionX];
  const int32_t state = sh.rec[kShellState];
  const int32_t g = sh.Group();
  switch (state) {
    // Only the trail stars are set up, all at the centre with a random velocity of length
    // trailSpeed. The rest of the block is left untouched.
    case kShellRising:
      for (int32_t j = 0, trail = TrailCount(n); j < trail; ++j) {
        int32_t* si = sh.Ints(j);
        float* f = sh.Floats(j);
        f[kStarX] = centre[0];
        f[kStarY] = centre[1];
        f[kStarZ] = centre[2];
        RandomSpherePointRand(&f[kStarVX], &f[kStarVY], &f[kStarVZ], fv.trailSpeed);
        si[kStarHue] = kWhite;
        si[kStarLevel] = kWhiteBrightness;
        StartStar(si);
      }
      break;
    // Every star of the block is a plain star.
    case kShellPlain:
      for (int32_t j = 0; j < n; ++j) {
        int32_t* si = sh.Ints(j);
        ShapeStar(centre, sh.Floats(j));
        si[kStarHue] = hue.Jittered();
        si[kStarLevel] = 63;
        StartStar(si);
      }
      break;
    // Only the first star of each full group is a leader. Because j stops at n - g, a partial
    // group at the end is skipped: n 50 and g 8 give leaders 0, 8, …, 40, six in all, matching
    // live = n / g.
    case kShellGlitter:
    case kShellSplit:
    case kShellPoints:
      for (int32_t j = 0; j <= n - g; j += g) {
        int32_t* si = sh.Ints(j);
        ShapeStar(centre, sh.Floats(j));
        if (state == kShellGlitter) {
          // Glitter leaders each get their own jittered hue. Split and points leaders share the
          // burst hue at their kind's level.
          SetColour(si, StarColour(hue.Jittered(), s.glitterLevel));
        } else {
          SetColour(si, StarColour(hue.burstHue, state == kShellSplit ? s.splitLevel : s.pointsLevel));
        }
        StartStar(si);
      }
      break;
    case kShellComets:
      for (int32_t j = 0; j <= n - g; j += g) {
        int32_t* si = sh.Ints(j);
        float* f = sh.Floats(j);
        const double u = NextParticleRandomUnit();
        // The radius fraction runs from (inner * 0.5 + 0.25) to 0.75: inner 0.5 gives 0.5 to 0.75
        // of shellRadius times shellSize. The half flag passed below halves a path point.
        const double fraction = ((1.0 - fv.shellInner) * u + fv.shellInner) * 0.5 + 0.25;
        const float radius = static_cast<float>(fraction * fv.shellRadius * b.shellSize);
        RandomShellPoint(&f[kStarVX], &f[kStarVY], &f[kStarVZ], centre[0], centre[1], centre[2], radius,
                         b.shapeFamily, b.shapeVariant, b.shellSize, 1, s.sphereShape);
        // Unlike ShapeStar, the leader starts at the full offset from the centre.
        f[kStarX] = static_cast<float>(static_cast<double>(centre[0]) + f[kStarVX]);
        f[kStarY] = static_cast<float>(static_cast<double>(centre[1]) + f[kStarVY]);
        f[kStarZ] = static_cast<float>(static_cast<double>(centre[2]) + f[kStarVZ]);
        si[kStarHue] = hue.Jittered();
        si[kStarLevel] = 0;
        StartStar(si);
        // The group's other stars are sparks thrown from the leader's fresh position. The leader's
        // level of 0 is not plotted, and its hue colours the sparks.
        for (int32_t k = j + 1; k < j + g; ++k) {
          ThrowSpark(f, sh.Floats(k), s.cometSparkSpeed);
          StartStar(sh.Ints(k));
          sh.Ints(k)[kStarLevel] = s.cometSparkLevel;
        }
      }
      break;
    case kShellRings: {
      // The stars behave as plain from here on. The kind code, written before this call, still
      // reports rings.
      sh.rec[kShellState] = kShellPlain;
      // The clamp keeps every ring index drawn below inside b.rings.
      const int32_t rings = ClampInt(s.ringCount, 1, kVorlanMaxRings);
      for (int32_t i = 0; i < rings; ++i) {
        b.rings[i].angleA = static_cast<float>(kFullTurnF * static_cast<double>(NextParticleRandomUnit()));
        b.rings[i].angleB = static_cast<float>(kFullTurnF * static_cast<double>(NextParticleRandomUnit()));
      }
      // The band is the ring's full angular width in radians. Each star's latitude is (u - 0.5)
      // times band.
      const double band = s.ringWidthDeg * static_cast<double>(kBandDegreeF) * kPiF;
      for (int32_t j = 0; j < n; ++j) {
        int32_t* si = sh.Ints(j);
        float* f = sh.Floats(j);
        // In the path family the rings are replaced by points of the closed path.
        if (b.shapeFamily == 1) {
          RandomSplinePathPoint(&f[kStarVX], &f[kStarVY], &f[kStarVZ], centre[0], centre[1], centre[2],
                                b.shellSize, 0);
        } else {
          // (r cos t cos phi, r sin t, r cos t sin phi) is a point at latitude t and longitude phi
          // on a sphere of radius r. A band around its equator is then tilted by the chosen ring's
          // two angles.
          const int32_t ring = TruncInt(static_cast<double>(NextParticleRandomUnit()) * rings);
          const double r = RandomShellRadius(b.shellSize);
          const double phi = kFullTurnF * static_cast<double>(NextParticleRandomUnit());
          const double t = (NextParticleRandomUnit() - 0.5) * band;
          RotateTwoAxes(static_cast<float>(r * cos(t) * cos(phi)), static_cast<float>(r * sin(t)),
                        static_cast<float>(r * cos(t) * sin(phi)), b.rings[ring].angleA, b.rings[ring].angleB,
                        &f[kStarVX], &f[kStarVY], &f[kStarVZ]);
        }
        f[kStarX] = static_cast<float>(static_cast<double>(centre[0]) + f[kStarVX]);
        f[kStarY] = static_cast<float>(static_cast<double>(centre[1]) + f[kStarVY]);
        f[kStarZ] = static_cast<float>(static_cast<double>(centre[2]) + f[kStarVZ]);
        si[kStarHue] = hue.Jittered();
        si[kStarLevel] = 63;
        StartStar(si);
      }
      break;
    }
    case kShellPinwheels:
      for (int32_t j = 0; j <= n - g; j += g) {
        int32_t* si = sh.Ints(j);
        float* f = sh.Floats(j);
        f[kStarX] = centre[0];
        f[kStarY] = centre[1];
        f[kStarZ] = centre[2];
        // Each leader gets two tilt angles for its wheel plane, a starting spin, an arm of 0 and a
        // radial speed. In ring mode that radial speed is the full shell radius, otherwise half of
        // it.
        f[kPinAngleA] = static_cast<float>(kFullTurnF * static_cast<double>(NextParticleRandomUnit()));
        f[kPinAngleB] = static_cast<float>(kFullTurnF * static_cast<double>(NextParticleRandomUnit()));
        f[kPinSpin] = static_cast<float>(kFullTurnF * static_cast<double>(NextParticleRandomUnit()));
        f[kPinArm] = 0.0f;
        f[kPinRadialSpeed] =
            static_cast<float>(RandomShellRadius(b.shellSize) * (s.pinwheelRingMode != 0 ? 1.0 : 0.5));
        si[kStarHue] = hue.Jittered();
        si[kStarLevel] = 0;
        StartStar(si);
        // Sparks start at the centre with a random velocity and full level 63.
        for (int32_t k = j + 1; k < j + g; ++k) {
          ThrowSpark(f, sh.Floats(k), s.pinwheelSparkSpeed);
          StartStar(sh.Ints(k));
          sh.Ints(k)[kStarLevel] = 63;
        }
      }
      break;
    case kShellGlints:
      for (int32_t j = 0; j <= n - g; j += g) {
        int32_t* si = sh.Ints(j);
        ShapeStar(centre, sh.Floats(j));
        StartStar(si);
        // The age becomes a countdown of 5 + trunc(u * glintLifeRange) frames, which TurnGlints
        // counts down.
        si[kStarAge] = AddWrap(TruncInt(static_cast<double>(NextParticleRandomUnit()) * s.glintLifeRange), 5);
        SetColour(si, StarColour(hue.burstHue, s.glintLevel));
      }
      break;
    default:
      break;
  }
}

// Group size and live count of a burst kind.
void SetGroups(const Shell& sh, int32_t kind, int32_t n) {
  // Sets the step between leaders and the live count that ends the shell.
  const VorlanSettings& s = VorlanStateBlock.settings;
  // The group size is n divided by the number of groups, with both held at 1 or more: n 100 and 8
  // groups give g 12 and live 100 / 12 = 8.
  auto groupsOf = [n](int32_t count) { return AtLeastOne(n / AtLeastOne(count)); };
  int32_t g = 1;
  int32_t live = n;
  switch (kind) {
    case kShellGlitter: {
      // The glitter group size is 4 * steps + 5, such as 13 for steps 2. TurnTwinkling also passes
      // g as the sparkle class, so it sets the sparkle's shape too.
      const int32_t steps = TruncInt(static_cast<double>(NextParticleRandomUnit()) * s.glitterClassRange);
      g = AtLeastOne(AddWrap(static_cast<int32_t>(static_cast<uint32_t>(steps) * 4u), 5));
      live = n / g;
      break;
    }
    case kShellSplit:
      g = groupsOf(s.splitGroups);
      live = n / g;
      break;
    case kShellComets:
      g = groupsOf(s.cometGroups);
      // For comets and pinwheels live counts only the sparks, (n / g) groups times (g - 1) sparks,
      // so a leader's death never ends the shell by itself.
      live = (n / g) * (g - 1);
      break;
    case kShellPoints:
      // TurnTwinkling's shape sparkle reads pointsGroup directly as its class.
      g = AtLeastOne(s.pointsGroup);
      live = n / g;
      break;
    case kShellPinwheels:
      g = groupsOf(s.pinwheelGroups);
      live = (n / g) * (g - 1);
      break;
    case kShellGlints:
      g = groupsOf(s.glintGroups);
      live = n / g;
      break;
    default:  // plain and rings
      break;
  }
  sh.rec[kShellGroup] = g;
  sh.rec[kShellLive] = live;
}

// Kind of a burst from one draw, by cumulative chances.
int32_t ChooseKind() {
  const VorlanSettings& s = VorlanStateBlock.settings;
  // The draw walks seven cumulative chances in int64. With 3000 each, a draw of 7000 passes
  // glitter (3000) and split (6000) and stops at comets (9000). kShellGlitter + i needs the seven
  // states numbered consecutively in this order.
  const int32_t d = NextParticleRandom();
  const int32_t chances[7] = {s.glitterChance, s.splitChance,     s.cometChance, s.pointsChance,
                              s.ringsChance,   s.pinwheelChance, s.glintChance};
  int64_t below = 0;
  for (int32_t i = 0; i < 7; ++i) {
    below += chances[i];
    if (d < below) return kShellGlitter + i;
  }
  // A draw at or above the sum of all chances gives a plain burst.
  return kShellPlain;
}

// Starts a shell's next phase, either a climb or a burst, and finishes by setting up its stars.
// Callers set the state first: plain lets a climb be chosen, and rising makes the risen shell
// burst in place.
void UpdateShell(const FrameContext& ctx, const Shell& sh) {
  const VorlanSettings& s = VorlanStateBlock.settings;
  const VorlanFrameValues& fv = VorlanStateBlock.frame;
  VorlanBurst& b = VorlanStateBlock.burst;
  int32_t* rec = sh.rec;
  float* m = sh.motion;
  const int32_t n = ctx.n;

  // A shell that has just risen keeps the centre it rose to.
  if (rec[kShellState] != kShellRising) {
    m[kMotionX] = static_cast<float>((kCentreSpanX * NextParticleRandomUnit() - kCentreOffset) * s.centerRangeX);
    m[kMotionY] = static_cast<float>((kCentreSpanY * NextParticleRandomUnit() - kCentreOffset) * s.centerRangeY);
    m[kMotionZ] = static_cast<float>(kCentreDepthSpan * NextParticleRandomUnit() + kCentreOffset);
  }
  // The frame count restarts, so the next turn sees k = 1.
  rec[kShellFrame] = 0;

  // A climb can only start from the plain state, which EndShell and BurstShell set before calling
  // here.
  if (rec[kShellState] == kShellPlain && NextParticleRandom() < fv.launchChance) {
    // A climb from the bottom edge to the centre, arriving after riseFrames moves.
    rec[kShellState] = kShellRising;
    // The trail's live count is TrailCount(n). The group is n / max(trailStars, 1), and the trail
    // loops themselves use TrailCount.
    rec[kShellLive] = TrailCount(n);
    rec[kShellGroup] = n / AtLeastOne(fv.trailStars);
    const double factor = s.riseVelocityFactor;
    // The climb's x starts near the chosen centre, clamped to ±0.9 before scaling. The velocity
    // covers the remaining distance times riseVelocityFactor, and TurnRising shrinks it by
    // riseDrag at each step.
    const double start =
        ClampFloat(kStartJitter * NextParticleRandomUnit() - kStartOffset + m[kMotionX], -kCentreOffset, kCentreOffset);
    const float x0 = static_cast<float>(start * s.centerRangeX);
    m[kMotionVelX] = static_cast<float>((static_cast<double>(m[kMotionX]) - x0) * factor);
    m[kMotionX] = x0;
    const double target = (kTargetSpan * NextParticleRandomUnit() - kCentreOffset) * s.centerRangeY;
    // y starts at centerRangeY and aims at a freshly drawn target, not at the centre y drawn
    // above. z starts at 1.
    m[kMotionVelY] = static_cast<float>((target - s.centerRangeY) * factor);
    m[kMotionY] = s.centerRangeY;
    m[kMotionVelZ] = static_cast<float>((static_cast<double>(m[kMotionZ]) - 1.0) * factor);
    m[kMotionZ] = 1.0f;
    // The countdown is stored negated: trailSpeed 0.01 gives -trunc(1 / 0.01025) = -97.
    rec[kShellCountdown] = -ClampInt(TruncInt(1.0 / (static_cast<double>(fv.trailSpeed) + kTrailGuard)), 0, 9999);
  } else {
    // A burst in place.
    const int32_t kind = ChooseKind();
    SetGroups(sh, kind, n);
    rec[kShellState] = kind;
    ChooseShapeFamily();
    // The countdown below depends on how far shellSize / sizeSpread falls short of 0.0025.
    // sizeSpread 2 and u 0.5 give shellSize 0.00375, 0.000625 short, for a countdown of -400.
    b.shellSize = static_cast<float>((NextParticleRandomUnit() * (fv.sizeSpread - 1.0) + 1.0) * kBurstSize);
    rec[kShellCountdown] =
        -ClampInt(TruncInt((kBurstSize - static_cast<double>(b.shellSize) / fv.sizeSpread) * 640000.0), 0, 9999);
    // The path is redrawn around the centre only when the chosen family uses it, so SetUpStars
    // reads fresh points.
    if (b.shapeFamily == 1) RandomizeSplinePath(m[kMotionX], m[kMotionY], m[kMotionZ]);
  }

  const HueSource hue = NewBurstHue();
  // The kind code is written before SetUpStars, which may turn rings into plain.
  rec[kShellKind] = KindCode(rec[kShellState]);
  // The pinwheel fall is cleared at every new phase.
  m[kMotionFallSpeed] = 0.0f;
  m[kMotionFallOffset] = 0.0f;
  m[kMotionSpare] = 0.0f;
  SetUpStars(ctx, sh, hue);
}

// The second burst: plain stars from the leaders' positions.
void BurstShell(const FrameContext& ctx, const Shell& sh) {
  // The second burst: each leader's position and velocity are saved, then every star of the block
  // restarts as a plain star at one of them.
  const VorlanSettings& s = VorlanStateBlock.settings;
  VorlanBurst& b = VorlanStateBlock.burst;
  int32_t* rec = sh.rec;
  const float* centre = &sh.motion[kMotionX];
  const int32_t n = ctx.n;
  const int32_t g = sh.Group();

  int32_t m = 0;
  // Leaders are saved whether alive or not, up to kVorlanMaxLeaders.
  for (int32_t j = 0; j <= n - g && m < kVorlanMaxLeaders; j += g, ++m) {
    const float* f = sh.Floats(j);
    b.leaders[m] = {f[kStarX], f[kStarY], f[kStarZ], f[kStarVX], f[kStarVY], f[kStarVZ]};
  }
  // With no full group there is no leader to burst from, so the shell starts over.
  if (m == 0) {
    rec[kShellState] = kShellPlain;
    UpdateShell(ctx, sh);
    return;
  }
  rec[kShellState] = kShellPlain;
  // From now on every star counts, in groups of 1, with kind code 1 and a zero countdown.
  rec[kShellLive] = n;
  rec[kShellGroup] = 1;
  rec[kShellFrame] = 0;
  rec[kShellKind] = 1;
  rec[kShellCountdown] = 0;
  ChooseShapeFamily();
  // The path is drawn around the shell's centre, not around the leaders, and path points are
  // offsets from that centre.
  if (b.shapeFamily == 1) RandomizeSplinePath(centre[0], centre[1], centre[2]);
  const HueSource hue = NewBurstHue();

  const float scale = s.burstRadiusScale;
  for (int32_t j = 0; j < n; ++j) {
    int32_t* si = sh.Ints(j);
    float* f = sh.Floats(j);
    // The leader index trunc(u * m) lies in 0..m-1.
    const VorlanBurst::Leader& from = b.leaders[TruncInt(static_cast<double>(NextParticleRandomUnit()) * m)];
    f[kStarX] = from.x;
    f[kStarY] = from.y;
    f[kStarZ] = from.z;
    if (b.shapeFamily == 0) {
      // The second burst is sized by burstRadiusScale instead of the shell size.
      const float radius = static_cast<float>(RandomShellRadius(scale));
      ParticleShapePoint(&f[kStarVX], &f[kStarVY], &f[kStarVZ], radius, s.sphereShape);
    } else if (b.shapeFamily == 1) {
      RandomSplinePathPoint(&f[kStarVX], &f[kStarVY], &f[kStarVZ], centre[0], centre[1], centre[2], scale, 0);
    } else {
      RandomBoxShapePoint(&f[kStarVX], &f[kStarVY], &f[kStarVZ], b.shapeVariant, scale);
    }
    // With the flag set to 1, stars also carry on with their leader's velocity.
    if (s.burstInheritVelocity == 1) {
      f[kStarVX] = static_cast<float>(static_cast<double>(f[kStarVX]) + from.vx);
      f[kStarVY] = static_cast<float>(static_cast<double>(f[kStarVY]) + from.vy);
      f[kStarVZ] = static_cast<float>(static_cast<double>(f[kStarVZ]) + from.vz);
    }
    StartStar(si);
    si[kStarLevel] = 63;
    si[kStarHue] = hue.Jittered();
  }
}

// The end of a shell: retired, or started over.
void EndShell(const FrameContext& ctx, const Shell& sh) {
  // In finishMode 1 the shell retires for good and the caller's count drops. Otherwise the shell
  // restarts as plain, where it may launch a new climb.
  if (ctx.finishMode == 1) {
    sh.rec[kShellState] = kShellRetired;
    *ctx.activeShells = AddWrap(*ctx.activeShells, -1);
  } else {
    sh.rec[kShellState] = kShellPlain;
    UpdateShell(ctx, sh);
  }
}

void TurnRising(const FrameContext& ctx, const Shell& sh, int32_t k) {
  const VorlanSettings& s = VorlanStateBlock.settings;
  const VorlanFrameValues& fv = VorlanStateBlock.frame;
  float* m = sh.motion;
  const double frames = s.riseFrames;
  // The survival bar for trail stars moves linearly from trailKeepStart at k = 0 to trailKeepEnd
  // at k = riseFrames, scaled by 32768. Start 0.9, end 0.5, 40 frames and k 10 give 0.8, a bar of
  // 26214.
  const int32_t keep =
      TruncInt((s.trailKeepEnd + (frames - k) * (static_cast<double>(s.trailKeepStart) - s.trailKeepEnd) / frames) *
               32768.0);
  // The shell keeps its previous centre and moves only until riseFrames. The saved point is where
  // re-emitted stars are placed.
  if (k <= s.riseFrames) {
    for (int32_t a = 0; a < 3; ++a) {
      m[kMotionPrevX + a] = m[kMotionX + a];
      m[kMotionX + a] = static_cast<float>(static_cast<double>(m[kMotionX + a]) + m[kMotionVelX + a]);
      m[kMotionVelX + a] = static_cast<float>(static_cast<double>(m[kMotionVelX + a]) * s.riseDrag);
    }
  }
  const int32_t trail = TrailCount(ctx.n);
  for (int32_t j = 0; j < trail; ++j) {
    int32_t* si = sh.Ints(j);
    if (si[kStarAlive] == 0) continue;
    float* f = sh.Floats(j);
    // A surviving star moves on. A failing star is re-emitted during the climb and dies from
    // riseFrames on.
    if (NextParticleRandom() <= keep) {
      Move(f);
    } else if (k < s.riseFrames) {
      // Re-emitted somewhere on the last step of the climb.
      const double u = NextParticleRandomUnit();
      for (int32_t a = 0; a < 3; ++a) {
        const double c = m[kMotionX + a];
        // The re-emitted star lies a fraction u of the way back along the last step and is not
        // moved this frame.
        f[kStarX + a] = static_cast<float>(c + u * (m[kMotionPrevX + a] - c));
      }
      RandomSpherePointRand(&f[kStarVX], &f[kStarVY], &f[kStarVZ], fv.trailSpeed);
    } else {
      si[kStarAlive] = 0;
      sh.LoseOne();
      continue;
    }
    int32_t sx, sy;
    // The white hue and level go to Plot unchanged.
    if (Project(f, &sx, &sy)) Plot(sx, sy, si[kStarHue], si[kStarLevel]);
    Slow(f, ctx.drag, ctx.fallAccel);
  }
  // At the end of the climb the state is still rising, so UpdateShell bursts in place at the risen
  // centre.
  if (k >= s.riseFrames) UpdateShell(ctx, sh);
}

void TurnPlain(const FrameContext& ctx, const Shell& sh) {
  const int32_t fadeFloor = VorlanStateBlock.settings.fadeFloor;
  for (int32_t j = 0; j < ctx.n; ++j) {
    int32_t* si = sh.Ints(j);
    if (si[kStarAlive] == 0) continue;
    si[kStarAge] = AddWrap(si[kStarAge], 1);
    // A star dies only when it is at least minStarAge old and its draw is above starKeep.
    if (NextParticleRandom() > ctx.starKeep && si[kStarAge] >= ctx.minStarAge) {
      si[kStarAlive] = 0;
      sh.LoseOne();
      continue;
    }
    float* f = sh.Floats(j);
    Move(f);
    int32_t sx, sy;
    if (f[kStarZ] > 0.0f && Project(f, &sx, &sy)) {
      const int32_t level = si[kStarLevel];
      // The level falls by 1 per visible frame while above fadeFloor. The plot uses the level from
      // before the drop.
      if (level > fadeFloor) si[kStarLevel] = level - 1;
      PlotHue(sx, sy, si[kStarHue], level);
    }
    Slow(f, ctx.drag, ctx.fallAccel);
  }
  // When no star is left the shell ends.
  if (sh.rec[kShellLive] == 0) EndShell(ctx, sh);
}

// Glitter (state 2) and twinkling points (state 999): leaders that show only
// in frames that pass the twinkle test.
void TurnTwinkling(const FrameContext& ctx, const Shell& sh, int32_t k, bool glitter) {
  const VorlanSettings& s = VorlanStateBlock.settings;
  const int32_t g = sh.Group();
  // All products below wrap modulo 2^32.
  const uint32_t uk = static_cast<uint32_t>(k);
  const uint32_t keep = static_cast<uint32_t>(ctx.starKeep);
  // T = r * (k * 1024 + keep) * 32 (glitter) or r * (k * 512 + keep) * 64,
  // against k * 32768, all modulo 2^32 and compared as signed.
  const uint32_t factor = glitter ? uk * 1024u + keep : uk * 512u + keep;
  const uint32_t scale = glitter ? 32u : 64u;
  // A star shows only in frames where T > bar. With k 1, keep 32000 and glitter, factor is 33024
  // and scale 32, so r = 1 gives T = 1056768 > 32768.
  const int32_t bar = static_cast<int32_t>(uk * 32768u);
  for (int32_t j = 0; j <= ctx.n - g; j += g) {
    int32_t* si = sh.Ints(j);
    if (si[kStarAlive] == 0) continue;
    // The kill test comes first and uses twinkleKillLimit instead of starKeep.
    if (NextParticleRandom() > ctx.twinkleKillLimit) {
      si[kStarAlive] = 0;
      sh.LoseOne();
      continue;
    }
    const uint32_t r = static_cast<uint32_t>(NextParticleRandom());
    // A star that fails the test is neither moved nor slowed, so it stays where it was until a
    // frame it shows.
    if (static_cast<int32_t>(r * factor * scale) <= bar) continue;
    float* f = sh.Floats(j);
    Move(f);
    if (f[kStarZ] > 0.0f) {
      int32_t sx, sy;
      // The bounds result is not needed: the sparkle routines skip a centre outside the plot
      // themselves.
      Project(f, &sx, &sy);
      const double z = f[kStarZ];
      if (glitter) {
        // Glitter passes its group size as the sparkle class. The size shrinks with depth.
        PlotSparkleBySize(sx, sy, static_cast<float>(s.glitterSparkleSize / z), g, si[kStarHue], si[kStarLevel]);
      } else {
        PlotSparkleByShape(sx, sy, static_cast<float>(s.twinkleSparkleSize / z), si[kStarHue], si[kStarLevel]);
      }
    }
    Slow(f, ctx.drag, ctx.fallAccel);
  }
  if (sh.rec[kShellLive] == 0) EndShell(ctx, sh);
}

void TurnSplit(const FrameContext& ctx, const Shell& sh, int32_t k) {
  const VorlanSettings& s = VorlanStateBlock.settings;
  const int32_t g = sh.Group();
  // Split leaders have no alive check and never die here. They fly and draw as diagonal sparkles
  // until the split frame.
  for (int32_t j = 0; j <= ctx.n - g; j += g) {
    int32_t* si = sh.Ints(j);
    float* f = sh.Floats(j);
    Move(f);
    if (f[kStarZ] > 0.0f) {
      int32_t sx, sy;
      Project(f, &sx, &sy);
      PlotSparkleDiagonal(sx, sy, static_cast<float>(s.splitSparkleSize / static_cast<double>(f[kStarZ])), g,
                          si[kStarHue], si[kStarLevel]);
    }
    Slow(f, ctx.drag, ctx.fallAccel);
  }
  // At splitFrame the leaders' positions seed the second burst.
  if (k == s.splitFrame) BurstShell(ctx, sh);
}

// A spark of a comet or pinwheel group: kept, re-emitted while its leader
// lives, or lost; a spark still alive flies, fades by `fade` above the spark
// floor and is plotted in its leader's hue. `reEmit` sets a re-emitted
// spark's position, velocity and level.
template <class ReEmit>
void TurnSpark(const FrameContext& ctx, const Shell& sh, int32_t j, int32_t keepLimit, bool leaderAlive,
               int32_t leaderHue, int32_t fade, ReEmit reEmit) {
  // A failing draw kills the spark if its leader is dead. Otherwise reEmit renews it, and it still
  // moves and plots this frame.
  int32_t* si = sh.Ints(j);
  if (si[kStarAlive] == 0) return;
  float* f = sh.Floats(j);
  if (NextParticleRandom() > keepLimit) {
    if (!leaderAlive) {
      si[kStarAlive] = 0;
      sh.LoseOne();
      return;
    }
    reEmit(si, f);
  }
  Move(f);
  int32_t sx, sy;
  if (f[kStarZ] > 0.0f && Project(f, &sx, &sy)) {
    const int32_t level = si[kStarLevel];
    // The level drops by fade while above sparkFadeFloor, so it can end below the floor: floor 10,
    // fade 2 and level 11 give 9.
    if (level > VorlanStateBlock.settings.sparkFadeFloor) si[kStarLevel] = AddWrap(level, -fade);
    // The leader's hue colours the spark, and its own hue slot is not used.
    PlotHue(sx, sy, leaderHue, level);
  }
  Slow(f, ctx.drag, ctx.fallAccel);
}

void TurnComets(const FrameContext& ctx, const Shell& sh, int32_t k) {
  const VorlanSettings& s = VorlanStateBlock.settings;
  const int32_t g = sh.Group();
  for (int32_t j = 0; j <= ctx.n - g; j += g) {
    int32_t* li = sh.Ints(j);
    float* lf = sh.Floats(j);
    // A leader is never plotted itself. It dies when off the plot, or by a random draw once k
    // reaches leaderMinAge, and is slowed by leaderDrag otherwise.
    if (li[kStarAlive] != 0) {
      Move(lf);
      int32_t sx, sy;
      if (!Project(lf, &sx, &sy)) {
        li[kStarAlive] = 0;
      } else if (NextParticleRandom() > ctx.starKeep && k >= s.leaderMinAge) {
        li[kStarAlive] = 0;
      } else {
        Slow(lf, ctx.leaderDrag, ctx.fallAccel);
      }
    }
    for (int32_t spark = j + 1; spark < j + g; ++spark) {
      // Sparks see the leader's state after this frame's test, so a leader that just died stops
      // re-emitting at once.
      TurnSpark(ctx, sh, spark, s.cometSparkKeep, li[kStarAlive] != 0, li[kStarHue], 1, [&](int32_t* si, float* f) {
        ThrowSpark(lf, f, s.cometSparkSpeed);
        si[kStarLevel] = s.cometSparkLevel;
      });
    }
  }
  // Leaders do not count in live, so the shell ends when its last spark is gone. If cometEndBurst
  // is 1 and the shell is not retiring, the leaders, dead or alive, seed a second burst.
  if (sh.rec[kShellLive] == 0) {
    if (ctx.finishMode != 1 && s.cometEndBurst == 1) {
      BurstShell(ctx, sh);
    } else {
      EndShell(ctx, sh);
    }
  }
}

void TurnPoints(const FrameContext& ctx, const Shell& sh, int32_t k) {
  const int32_t g = sh.Group();
  for (int32_t j = 0; j <= ctx.n - g; j += g) {
    int32_t* si = sh.Ints(j);
    if (si[kStarAlive] == 0) continue;
    float* f = sh.Floats(j);
    Move(f);
    int32_t sx, sy;
    // Points die when they leave the plot. Each one's hue slot holds a full colour from SetColour.
    if (Project(f, &sx, &sy)) {
      Plot(sx, sy, si[kStarHue], si[kStarLevel]);
      Slow(f, ctx.drag, ctx.fallAccel);
    } else {
      si[kStarAlive] = 0;
      sh.LoseOne();
    }
  }
  // At pointsTwinkleFrame the leaders left start twinkling. If none are left the shell ends
  // instead. Before that frame an empty shell does not end.
  if (k == VorlanStateBlock.settings.pointsTwinkleFrame) {
    if (sh.rec[kShellLive] > 0) {
      sh.rec[kShellState] = kShellTwinkle;  // the frame count runs on
    } else {
      EndShell(ctx, sh);
    }
  }
}

void TurnPinwheels(const FrameContext& ctx, const Shell& sh, int32_t k) {
  const VorlanSettings& s = VorlanStateBlock.settings;
  float* m = sh.motion;
  // The burst centre falls.
  m[kMotionFallSpeed] = static_cast<float>((static_cast<double>(ctx.fallAccel) + m[kMotionFallSpeed]) * ctx.drag);
  m[kMotionFallOffset] = static_cast<float>(static_cast<double>(m[kMotionFallOffset]) + m[kMotionFallSpeed]);
  const int32_t g = sh.Group();
  for (int32_t j = 0; j <= ctx.n - g; j += g) {
    int32_t* li = sh.Ints(j);
    float* lf = sh.Floats(j);
    // These zeros are never used for a spark: re-emission only happens while the leader is alive,
    // and an alive leader sets the point above.
    float ex = 0.0f, ey = 0.0f, ez = 0.0f;  // the emission point
    if (li[kStarAlive] != 0) {
      if (NextParticleRandom() > ctx.starKeep && k >= s.leaderMinAge) {
        li[kStarAlive] = 0;
      } else {
        // The spin advances by pinwheelSpinDeg in radians per frame, and the arm distance grows by
        // the radial speed.
        lf[kPinSpin] = static_cast<float>(static_cast<double>(lf[kPinSpin]) + s.pinwheelSpinDeg * static_cast<double>(kDegreeF));
        lf[kPinArm] = static_cast<float>(static_cast<double>(lf[kPinArm]) + lf[kPinRadialSpeed]);
        double arm;
        if (s.pinwheelRingMode == 0) {
          float rx, ry, rz;
          // In wheel mode the leader moves outward from the centre along its tilted y axis.
          RotateTwoAxes(0.0f, lf[kPinArm], 0.0f, lf[kPinAngleA], lf[kPinAngleB], &rx, &ry, &rz);
          lf[kStarX] = static_cast<float>(static_cast<double>(m[kMotionX]) + rx);
          lf[kStarY] = static_cast<float>(static_cast<double>(m[kMotionY]) + ry + m[kMotionFallOffset]);
          lf[kStarZ] = static_cast<float>(static_cast<double>(m[kMotionZ]) + rz);
          lf[kPinRadialSpeed] = static_cast<float>(static_cast<double>(lf[kPinRadialSpeed]) * ctx.leaderDrag);
          // The arm length is pinwheelArmSize * min(k, 48) / (k + 16). It is half the size at k
          // 16, 0.75 at k 48 and back to half at k 80, rising and then shrinking.
          arm = static_cast<double>(s.pinwheelArmSize) * (k < 48 ? k : 48) / (k + 16.0);
        } else {
          // Ring mode: the centre stays over the burst and the arm is its radius.
          lf[kStarY] = static_cast<float>(static_cast<double>(m[kMotionY]) + m[kMotionFallOffset]);
          lf[kPinRadialSpeed] = static_cast<float>(static_cast<double>(lf[kPinRadialSpeed]) * ctx.drag);
          // In ring mode the accumulated distance itself is the arm, so the circle widens as the
          // radial speed decays by drag. Only y is reset, and x and z keep their starting centre.
          arm = lf[kPinArm];
        }
        const double spin = lf[kPinSpin];
        float dx, dy, dz;
        // The emission point circles the leader at the arm's length in the plane tilted by the
        // leader's two angles.
        RotateTwoAxes(static_cast<float>(arm * cos(spin)), 0.0f, static_cast<float>(arm * sin(spin)), lf[kPinAngleA],
                      lf[kPinAngleB], &dx, &dy, &dz);
        ex = static_cast<float>(static_cast<double>(lf[kStarX]) + dx);
        ey = static_cast<float>(static_cast<double>(lf[kStarY]) + dy);
        ez = static_cast<float>(static_cast<double>(lf[kStarZ]) + dz);
      }
    }
    for (int32_t spark = j + 1; spark < j + g; ++spark) {
      TurnSpark(ctx, sh, spark, s.pinwheelSparkKeep, li[kStarAlive] != 0, li[kStarHue], 2, [&](int32_t* si, float* f) {
        f[kStarX] = ex;
        f[kStarY] = ey;
        f[kStarZ] = ez;
        RandomSpherePointRand(&f[kStarVX], &f[kStarVY], &f[kStarVZ], s.pinwheelSparkSpeed);
        // A re-emitted pinwheel spark restarts at full level 63 and fades by 2 per visible frame.
        si[kStarLevel] = 63;
      });
    }
  }
  if (sh.rec[kShellLive] == 0) EndShell(ctx, sh);
}

void TurnGlints(const FrameContext& ctx, const Shell& sh) {
  const int32_t g = sh.Group();
  for (int32_t j = 0; j <= ctx.n - g; j += g) {
    int32_t* si = sh.Ints(j);
    if (si[kStarAlive] == 0) continue;
    // The age counts down, and the star dies on the turn it finds 0: an age of 5 gives five
    // visible frames.
    if (si[kStarAge] == 0) {
      si[kStarAlive] = 0;
      sh.LoseOne();
      continue;
    }
    si[kStarAge] = AddWrap(si[kStarAge], -1);
    float* f = sh.Floats(j);
    Move(f);
    if (f[kStarZ] > 0.0f) {
      int32_t sx, sy;
      Project(f, &sx, &sy);
      // The remaining age is passed as the sparkle's life, so the sparkle shrinks as the glint
      // ages.
      PlotSparkleByDepth(sx, sy, f[kStarZ], si[kStarAge], si[kStarHue], si[kStarLevel]);
    }
    Slow(f, ctx.drag, ctx.fallAccel);
  }
  if (sh.rec[kShellLive] == 0) EndShell(ctx, sh);
}

}  // namespace

}  // namespace keldra

using namespace keldra;

// Runs one frame. It stores the per-frame values, empties the plot list, gives each shell its turn
// and flushes the points into frameBuffer. The shells, motions and star arrays belong to the
// caller and keep all state between calls.
extern "C" void KELDRA_CALL SetBrightVorlan(int32_t* frameBuffer, const int32_t* colourTable, int32_t shellCount,
                                            int32_t starsPerShell, int32_t minStarAge, int32_t sizeSpread,
                                            int32_t hueJitter, float shellInner, float shellRadius, int32_t starKeep,
                                            float fallAccel, float drag, int32_t finishMode, int32_t hueBase,
                                            int32_t hueRange, int32_t launchChance, int32_t trailStars,
                                            float trailSpeed, int32_t* activeShells, int32_t* shells, float* motions,
                                            int32_t* starInts, float* starFloats) {
  // 1. The values the burst and shape routines read, an empty plot list.
  VorlanFrameValues& fv = VorlanStateBlock.frame;
  // Shape, hue and size routines read these from the shared state block rather than from
  // arguments.
  fv.starsPerShell = starsPerShell;
  fv.sizeSpread = sizeSpread;
  fv.hueJitter = hueJitter;
  fv.shellInner = shellInner;
  fv.shellRadius = shellRadius;
  fv.hueBase = hueBase;
  fv.hueRange = hueRange;
  fv.launchChance = launchChance;
  fv.trailStars = trailStars;
  fv.trailSpeed = trailSpeed;
  PlotColourTable = colourTable;
  // Resetting the cursor means the list holds only this frame's points.
  PlotCursor = PlotList;

  FrameContext ctx;
  ctx.n = StarsPerShell();
  ctx.minStarAge = minStarAge;
  ctx.starKeep = starKeep;
  ctx.finishMode = finishMode;
  ctx.fallAccel = fallAccel;
  ctx.drag = drag;
  // For example, drag 0.96 gives a leader drag of 0.99.
  ctx.leaderDrag = static_cast<float>((static_cast<double>(drag) + 3.0) * 0.25);
  // For example, starKeep 32000 gives a twinkle kill limit of 32576.
  ctx.twinkleKillLimit = TruncInt((starKeep + 98304.0) * 0.25);
  ctx.activeShells = activeShells;
  int32_t* const origin = frameBuffer + PlotOriginOffset(VorlanStateBlock.settings.plotTop, PlotStride);

  // 2. Every shell's turn.
  for (int32_t i = 0; i < shellCount; ++i) {
    // Each shell owns n consecutive stars. With n 0 every shell gets the same empty block.
    const intptr_t block = static_cast<intptr_t>(ctx.n) * i;
    const Shell sh{shells + kShellRecordSize * static_cast<intptr_t>(i),
                   motions + kShellMotionSize * static_cast<intptr_t>(i), starInts + kStarIntsSize * block,
                   starFloats + kStarFloatsSize * block};
    int32_t* rec = sh.rec;
    // Shell i first waits (n >> 6) * i frames.
    const int32_t wait = static_cast<int32_t>(static_cast<uint32_t>(ctx.n >> 6) * static_cast<uint32_t>(i));
    if (rec[kShellDelay] < wait) {
      rec[kShellDelay] += 1;
      // The first UpdateShell comes when the delay reaches the wait. After that the delay stays
      // equal to the wait and the branch is not entered again while n is unchanged.
      if (rec[kShellDelay] == wait) UpdateShell(ctx, sh);
      continue;
    }
    // The count is advanced before dispatch, so a phase's first turn sees k = 1.
    rec[kShellFrame] = AddWrap(rec[kShellFrame], 1);
    const int32_t k = rec[kShellFrame];
    switch (rec[kShellState]) {
      case kShellRising: TurnRising(ctx, sh, k); break;
      case kShellPlain: TurnPlain(ctx, sh); break;
      case kShellGlitter: TurnTwinkling(ctx, sh, k, true); break;
      case kShellSplit: TurnSplit(ctx, sh, k); break;
      case kShellComets: TurnComets(ctx, sh, k); break;
      case kShellPoints: TurnPoints(ctx, sh, k); break;
      case kShellPinwheels: TurnPinwheels(ctx, sh, k); break;
      case kShellGlints: TurnGlints(ctx, sh); break;
      case kShellTwinkle: TurnTwinkling(ctx, sh, k, false); break;
      // A retired shell keeps its record but takes no turn.
      default: break;  // retired, or a state of no meaning
    }
  }

  // 3. Into the frame.
  FlushPlotList(origin, PlotCursor);
}
