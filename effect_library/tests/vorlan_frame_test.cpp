// Vorlan shell effect, frame call: a tiny scene worked out by hand (first
// start of a zero-filled shell, the climb, its trail and the burst that ends
// it), the start delays, and long scenes of every burst kind run beside the
// plain model of vorlan_reference.h, compared field by field and pixel by
// pixel after every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <set>

#include "vorlan_reference.h"
#include "vorlan_scene.h"

using namespace vorlantest;

namespace {

class VorlanFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
};

// Zero random table (every draw and every u is 0), one shell of four stars,
// a climb of two frames with a still trail, then a plain burst of stars
// falling straight down.
struct HandScene : VorlanScene {
  HandScene() {
    props = VorlanProps{};
    props.plotCenterX = 20;
    props.plotCenterY = 10;
    props.plotWidth = 41;   // x limit 40
    props.plotPitch = 44;
    props.plotTop = 1;
    props.plotHeight = 30;  // y limit 28
    props.projectionScale = 100.0f;
    props.riseFrames = 2;
    props.riseDrag = 0.5f;
    props.trailKeepStart = 1.0f;  // keep = 32768: every spark keeps flying
    props.trailKeepEnd = 1.0f;
    props.pathPoints = 4;
    props.fadeFloor = 10;
    args = VorlanFrameArgs{};
    args.shellCount = 1;
    args.starsPerShell = 4;
    args.minStarAge = 0;
    args.sizeSpread = 1;
    args.hueJitter = 0;
    args.shellInner = 1.0f;
    args.shellRadius = -40.0f;  // a radius of -0.1: the zero draws point the stars down
    args.starKeep = 32767;
    args.fallAccel = 0.0f;
    args.drag = 1.0f;
    args.hueBase = 100;
    args.hueRange = 0;
    args.launchChance = 1;  // the zero draw climbs
    args.trailStars = 2;
    args.trailSpeed = 0.0f;
    frameRows = 32;
    Allocate();
    ApplyProps();
  }
};

TEST_F(VorlanFrameTest, HandSceneClimbsTrailsAndBursts) {
  HandScene s;
  const float rangeX = 0.2f, rangeY = 0.1f;  // 20 / 100, 10 / 100
  const float factor = keldra::VorlanStateBlock.settings.riseVelocityFactor;
  // 1 / (a - 0.5 (a - 1)) = 2 / (a + 1) with a = 1 / (0.5 + 1e-9).
  EXPECT_FLOAT_EQ(factor, 2.0f / 3.0f);

  // Frame 1: shell 0 (zero-filled, state 1) has no live star: it ends and
  // starts over at once, at the top-left centre (u = 0), and the zero draw
  // (below the launch chance 1) makes it climb.
  s.Frame();
  const int32_t* rec = s.Shell(0);
  EXPECT_EQ(rec[keldra::kShellState], keldra::kShellRising);
  EXPECT_EQ(rec[keldra::kShellDelay], 0);
  EXPECT_EQ(rec[keldra::kShellLive], 2);   // the trail
  EXPECT_EQ(rec[keldra::kShellGroup], 2);  // 4 / 2
  EXPECT_EQ(rec[keldra::kShellFrame], 0);
  EXPECT_EQ(rec[keldra::kShellKind], 0);
  // 1 / 0.00025 with the double 0.00025 is 4000 (the float nearest 0.00025
  // lies a little above it and would give 3999.9998).
  EXPECT_EQ(rec[keldra::kShellCountdown], -4000);
  // The new centre (u = 0): (1.8 * 0 - 0.9) times the ranges, in double.
  const float centreX = static_cast<float>(-0.9 * rangeX), centreY = static_cast<float>(-0.9 * rangeY);
  // The start: clamp(0.25 * 0 - 0.125 + x, -0.9, 0.9) * range, unrounded
  // before the product.
  const float x0 = static_cast<float>((-0.125 + centreX) * rangeX);
  const float* m = s.Motion(0);
  EXPECT_EQ(m[keldra::kMotionX], x0);
  EXPECT_FLOAT_EQ(m[keldra::kMotionY], rangeY);  // the bottom edge
  EXPECT_FLOAT_EQ(m[keldra::kMotionZ], 1.0f);
  EXPECT_FLOAT_EQ(m[keldra::kMotionVelX], (centreX - x0) * factor);
  EXPECT_FLOAT_EQ(m[keldra::kMotionVelY], (centreY - rangeY) * factor);  // target -0.9 * rangeY
  EXPECT_FLOAT_EQ(m[keldra::kMotionVelZ], (0.9f - 1.0f) * factor);
  for (int32_t j = 0; j < 2; ++j) {
    const int32_t* si = s.StarInts(0, j);
    EXPECT_EQ(si[0], 1);
    EXPECT_EQ(si[2], 0xFFFFFF);
    EXPECT_EQ(si[3], 765);
    const float* f = s.StarFloats(0, j);
    EXPECT_EQ(f[0], m[keldra::kMotionX]);
    EXPECT_EQ(f[3], 0.0f);  // a trail speed of 0: no spark velocity
  }
  EXPECT_EQ(s.StarInts(0, 2)[0], 0);  // not part of the trail
  for (size_t i = 0; i < s.frame.size(); ++i) ASSERT_EQ(s.frame[i], 0) << i;
  // Two sparks, two LcgRandom draws each.
  uint32_t lcg = 1;
  for (int i = 0; i < 4; ++i) lcg = lcg * 214013u + 2531011u;
  EXPECT_EQ(keldra::LcgRandomState, lcg);

  // Frame 2: the centre climbs one step, both sparks (still) are plotted
  // white at x = trunc(100 x0 + 20) = 13, y = trunc(100 * 0.1 + 10) = 20,
  // frame pixel (14, 22) from the origin (1, top + 1).
  s.Frame();
  EXPECT_EQ(rec[keldra::kShellFrame], 1);
  EXPECT_EQ(s.Pixel(14, 22), 0xFFFFFF);
  int32_t lit = 0;
  for (size_t i = 0; i < s.frame.size(); ++i) lit += s.frame[i] != 0;
  EXPECT_EQ(lit, 1);
  EXPECT_FLOAT_EQ(m[keldra::kMotionPrevX], x0);
  EXPECT_FLOAT_EQ(m[keldra::kMotionX], x0 + (centreX - x0) * factor);
  EXPECT_FLOAT_EQ(m[keldra::kMotionVelX], (centreX - x0) * factor * 0.5f);

  // Frame 3: the second move reaches the target (1 + 0.5 = 1 / factor); the
  // shell bursts there: draw 0 is below no chance (plain), family 0 (sphere),
  // size 0.0025, radius -40 * 0.0025 = -0.1, and the zero draws of shape 0
  // give the velocity (0, 0.1, 0) and the position at the centre.
  std::fill(s.frame.data(), s.frame.data() + s.frame.size(), 0);
  s.Frame();
  EXPECT_EQ(s.Pixel(14, 22), 0xFFFFFF);
  EXPECT_EQ(rec[keldra::kShellState], keldra::kShellPlain);
  EXPECT_EQ(rec[keldra::kShellLive], 4);
  EXPECT_EQ(rec[keldra::kShellGroup], 1);
  EXPECT_EQ(rec[keldra::kShellFrame], 0);
  EXPECT_EQ(rec[keldra::kShellKind], 1);
  EXPECT_EQ(rec[keldra::kShellCountdown], 0);
  EXPECT_NEAR(m[keldra::kMotionX], centreX, 1e-6);
  EXPECT_NEAR(m[keldra::kMotionY], centreY, 1e-6);
  EXPECT_NEAR(m[keldra::kMotionZ], 0.9f, 1e-6);
  for (int32_t j = 0; j < 4; ++j) {
    const int32_t* si = s.StarInts(0, j);
    EXPECT_EQ(si[0], 1);
    EXPECT_EQ(si[1], 0);
    EXPECT_EQ(si[2], 100);
    EXPECT_EQ(si[3], 63);
    const float* f = s.StarFloats(0, j);
    EXPECT_EQ(f[0], m[keldra::kMotionX]);
    EXPECT_EQ(f[1], m[keldra::kMotionY]);
    EXPECT_EQ(f[3], 0.0f);
    EXPECT_FLOAT_EQ(f[4], 0.1f);
    EXPECT_EQ(f[5], 0.0f);
  }

  // Frame 4: the stars move down by 0.1 to y = 0.01 at depth 0.9:
  // x = trunc(-20 + 20) = 0, y = trunc(111.1 * 0.01 + 10) = 11, frame pixel
  // (1, 13), hue 100 at level 63; each fades to 62.
  std::fill(s.frame.data(), s.frame.data() + s.frame.size(), 0);
  s.Frame();
  EXPECT_EQ(s.Pixel(1, 13), TestColour(100, 63));
  lit = 0;
  for (size_t i = 0; i < s.frame.size(); ++i) lit += s.frame[i] != 0;
  EXPECT_EQ(lit, 1);
  for (int32_t j = 0; j < 4; ++j) {
    EXPECT_EQ(s.StarInts(0, j)[1], 1);   // aged once
    EXPECT_EQ(s.StarInts(0, j)[3], 62);  // faded once
  }
  EXPECT_TRUE(s.GuardsIntact());
}

TEST_F(VorlanFrameTest, ShellsWaitTheirTurnByStarsPerShell) {
  VorlanScene s;
  s.args.shellCount = 4;
  s.args.starsPerShell = 640;  // shell i waits 10 i frames
  s.args.launchChance = 0;
  s.Allocate();
  s.ApplyProps();
  for (int32_t frame = 1; frame <= 31; ++frame) {
    s.Frame();
    EXPECT_EQ(s.Shell(3)[keldra::kShellDelay], frame < 30 ? frame : 30) << frame;
    // Shell 3's first burst is set up on frame 30 and takes its first turn on frame 31.
    EXPECT_EQ(s.Shell(3)[keldra::kShellFrame], frame < 31 ? 0 : 1) << frame;
    EXPECT_EQ(s.Shell(0)[keldra::kShellDelay], 0);  // shell 0 never waits
  }
  EXPECT_EQ(s.Shell(1)[keldra::kShellDelay], 10);
  EXPECT_EQ(s.Shell(2)[keldra::kShellDelay], 20);
  EXPECT_TRUE(s.GuardsIntact());
}

// The library and the model on one scene.
struct Twin {
  VorlanScene scene;
  vorlanref::Model model;
  uint32_t seed;
  std::set<int32_t> statesSeen, kindsSeen;
  int32_t phases = 0;  // times a shell started a new phase (frame back to 0)
  int64_t records = 0;  // plot records of all frames

  explicit Twin(uint32_t seedValue) : seed(seedValue) {}

  void Start() {
    ResetLibrary();
    std::mt19937 gen(seed);
    for (int32_t i = 0; i < 16384; ++i) keldra::ParticleRandomTable[i] = static_cast<int32_t>(gen() & 0x7FFF);
    keldra::LcgRandomState = gen();
    model.table.assign(keldra::ParticleRandomTable, keldra::ParticleRandomTable + 16384);
    model.lcg = keldra::LcgRandomState;
    scene.Allocate();
    for (size_t i = 0; i < scene.pathX.size(); ++i) {
      scene.pathX[i] = static_cast<float>(i) * 0.1f;
      scene.pathY[i] = 0.05f - static_cast<float>(i) * 0.02f;
      scene.pathZ[i] = 1.0f;
    }
    Copy(model.shells, scene.shells);
    Copy(model.motions, scene.motions);
    Copy(model.si, scene.starInts);
    Copy(model.sf, scene.starFloats);
    model.pathX = scene.pathX.Contents();
    model.pathY = scene.pathY.Contents();
    model.pathZ = scene.pathZ.Contents();
    model.activeShells = scene.activeShells[0];
    scene.ApplyProps();
    model.SetProps(scene.props);
  }

  template <class R, class T>
  static void Copy(std::vector<R>& to, const Guarded<T>& from) {
    to.resize(from.size() * sizeof(T) / sizeof(R));
    if (!to.empty()) memcpy(to.data(), from.data(), from.size() * sizeof(T));
  }
  template <class R, class T>
  static ::testing::AssertionResult Same(const char* what, const std::vector<R>& model, const Guarded<T>& lib) {
    if (model.size() * sizeof(R) != lib.size() * sizeof(T)) return ::testing::AssertionFailure() << what << " size";
    const uint32_t* a = reinterpret_cast<const uint32_t*>(model.data());
    const uint32_t* b = reinterpret_cast<const uint32_t*>(lib.data());
    for (size_t i = 0; i < lib.size() * sizeof(T) / 4; ++i) {
      if (a[i] != b[i]) {
        float fa, fb;
        memcpy(&fa, &a[i], 4);
        memcpy(&fb, &b[i], 4);
        return ::testing::AssertionFailure() << what << " word " << i << ": model " << std::hex << a[i] << " ("
                                             << fa << ") library " << b[i] << " (" << fb << ")";
      }
    }
    return ::testing::AssertionSuccess();
  }

  // A dim backdrop that changes every frame: most stars outshine it, some do not.
  void Backdrop(int32_t frame) {
    for (size_t i = 0; i < scene.frame.size(); ++i) {
      const uint32_t h = static_cast<uint32_t>(i * 2654435761u + frame * 40503u);
      scene.frame[i] = static_cast<int32_t>((h >> 8) & 0x3F1F3F);
    }
    model.frame = scene.frame.Contents();
  }

  ::testing::AssertionResult Step(int32_t frame) {
    Backdrop(frame);
    scene.Frame();
    model.Frame(scene.args, scene.colourTable.data());
    records += static_cast<int64_t>(model.plots.size());
    for (int32_t i = 0; i < scene.args.shellCount; ++i) {
      statesSeen.insert(scene.Shell(i)[keldra::kShellState]);
      kindsSeen.insert(scene.Shell(i)[keldra::kShellKind]);
      phases += scene.Shell(i)[keldra::kShellFrame] == 0;
    }
    if (!scene.GuardsIntact()) return ::testing::AssertionFailure() << "guard words overwritten";
    auto r = Same("shells", model.shells, scene.shells);
    if (r) r = Same("motions", model.motions, scene.motions);
    if (r) r = Same("star ints", model.si, scene.starInts);
    if (r) r = Same("star floats", model.sf, scene.starFloats);
    if (r) r = Same("frame", model.frame, scene.frame);
    if (r) r = Same("path x", model.pathX, scene.pathX);
    if (r) r = Same("path y", model.pathY, scene.pathY);
    if (r) r = Same("path z", model.pathZ, scene.pathZ);
    if (!r) return r;
    if (model.activeShells != scene.activeShells[0]) return ::testing::AssertionFailure() << "active shells";
    if (model.cursorA != keldra::ParticleRandomCursorA || model.cursorB != keldra::ParticleRandomCursorB ||
        model.lcg != keldra::LcgRandomState) {
      return ::testing::AssertionFailure() << "random cursors";
    }
    if (memcmp(model.table.data(), keldra::ParticleRandomTable, sizeof keldra::ParticleRandomTable) != 0) {
      return ::testing::AssertionFailure() << "random table";
    }
    return ::testing::AssertionSuccess();
  }
};

// Every burst kind by chance, all three shape families.
void MixedKinds(VorlanScene& s) {
  VorlanProps& p = s.props;
  p.glitterChance = 2800;
  p.splitChance = 2800;
  p.cometChance = 3000;
  p.pointsChance = 2800;
  p.ringsChance = 2800;
  p.pinwheelChance = 3000;
  p.glintChance = 2800;
  p.pathShapeChance = 6000;
  p.boxShapeChance = 9000;
}

struct TwinCase {
  const char* name;
  void (*configure)(VorlanScene&);
  int32_t frames;
};

const TwinCase kTwinCases[] = {
    {"mixed kinds, sphere shells, secondary bursts that inherit",
     [](VorlanScene& s) {
       MixedKinds(s);
       s.props.sphereShape = 0;
       s.props.cometEndBurst = 1;
       s.props.burstInheritVelocity = 1;
       s.props.splitFrame = 14;
       s.props.pointsTwinkleFrame = 12;
       s.args.shellCount = 5;
       s.args.starsPerShell = 200;  // shell i waits 3 i frames
     },
     420},
    {"mixed kinds, grid and ring shapes, ring-mode pinwheels, retiring shells",
     [](VorlanScene& s) {
       MixedKinds(s);
       s.props.sphereShape = 7;
       s.props.pinwheelRingMode = 1;
       s.props.ringCount = 99;
       s.props.fadeFloor = 0;  // pinwheel sparks fade to level -1 and below
       s.props.glitterClassRange = 9;
       s.props.pointsGroup = 13;
       s.props.splitGroups = 3;
       s.args.finishMode = 1;
       s.args.shellCount = 9;
       s.args.starsPerShell = 96;
       s.args.starKeep = 30000;
       s.args.minStarAge = 3;
     },
     400},
    {"climbs only then plain bursts on disks, short lives",
     [](VorlanScene& s) {
       s.props.sphereShape = 13;
       s.props.riseFrames = 6;
       s.props.riseDrag = 1.0f;
       s.props.boxShapeChance = 12000;
       s.args.launchChance = 32768;
       s.args.trailStars = 40;
       s.args.trailSpeed = 0.004f;
       s.args.starKeep = 28000;
       s.args.shellCount = 6;
       s.args.starsPerShell = 64;
       s.args.drag = 0.9f;
     },
     300},
    {"glints, points and splits with big sparkles, every class",
     [](VorlanScene& s) {
       s.props.glintChance = 8000;
       s.props.pointsChance = 8000;
       s.props.splitChance = 8000;
       s.props.glitterChance = 8000;
       s.props.glitterClassRange = 10;
       s.props.splitGroups = 2;
       s.props.pointsGroup = 27;
       s.props.splitSparkleSize = 9.0f;
       s.props.twinkleSparkleSize = 9.0f;
       s.props.glitterSparkleSize = 9.0f;
       s.props.depthSparkleSize = 600.0f;
       s.props.splitFrame = 30;
       s.props.pointsTwinkleFrame = 20;
       s.args.shellCount = 6;
       s.args.starsPerShell = 120;
       s.args.launchChance = 4000;
     },
     300},
};

TEST_F(VorlanFrameTest, LibraryMatchesTheModelFrameByFrame) {
  std::set<int32_t> states, kinds;
  int32_t phases = 0;
  uint32_t seed = 11;
  for (const TwinCase& c : kTwinCases) {
    SCOPED_TRACE(c.name);
    Twin t(seed++);
    c.configure(t.scene);
    t.Start();
    for (int32_t frame = 1; frame <= c.frames; ++frame) {
      ASSERT_TRUE(t.Step(frame)) << "frame " << frame;
    }
    states.insert(t.statesSeen.begin(), t.statesSeen.end());
    kinds.insert(t.kindsSeen.begin(), t.kindsSeen.end());
    phases += t.phases;
    EXPECT_GT(t.records, 10 * c.frames) << t.records;  // the scene is seen, not just computed
    if (t.scene.args.finishMode == 1) {
      EXPECT_LT(t.scene.activeShells[0], t.scene.args.shellCount);
      EXPECT_TRUE(t.statesSeen.count(keldra::kShellRetired));
    }
  }
  // The scenes went through every state and every kind code, many times over.
  for (int32_t st : {-1, 0, 1, 2, 3, 4, 5, 7, 8, 999}) EXPECT_TRUE(states.count(st)) << "state " << st;
  for (int32_t k = 0; k <= 8; ++k) EXPECT_TRUE(kinds.count(k)) << "kind " << k;
  EXPECT_GT(phases, 200);
}

}  // namespace
