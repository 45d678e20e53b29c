// The light-orb engine's whole call against a plain statement of its steps
// (every dead star respawned in one pass, every star moved and projected in
// a second, all records in one list flushed in the order appended) on random
// scenes: crowded frames where many stars of equal and of different
// brightness meet on one pixel, a full-screen sized frame, a tall frame, an
// orb whose stars all land on a few pixels, a row pitch wider than the frame
// and a list that reaches its capacity. The frame, the star arrays and every
// library static must come out the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "orb_scene.h"
#include "simd_paths.h"

using namespace orbtest;
using namespace keldra;

namespace {

// Re-seed of one orb: arm state, then the 64 cluster points moved by a
// sphere point of their spread and the spread shrunk.
void ReferenceReseed(int32_t i, float radius) {
  OrbEmitterState& st = OrbStateBlock[i];
  st.inverseRadius = static_cast<float>(1.0 / radius);
  const int32_t arms = (NextParticleRandom() & 7) + 1;
  st.armCount = arms;
  st.armPhase = 1.0f;
  st.armSpacing = static_cast<float>(3.14159265358979 / arms);
  st.armTwist = static_cast<float>(6.28318530717958 / arms);
  for (ClusterPoint& c : st.clusters) {
    int32_t level = 0;
    EmitFromClusters(&c.x, &c.y, &c.z, &c.spread, &c.hue, &level, i, 1);
    float dx = 0.0f, dy = 0.0f, dz = 0.0f;
    ParticleShapePoint(&dx, &dy, &dz, c.spread, 0);
    c.x = static_cast<float>(static_cast<double>(c.x) + dx);
    c.y = static_cast<float>(static_cast<double>(c.y) + dy);
    c.z = static_cast<float>(static_cast<double>(c.z) + dz);
    c.spread = static_cast<float>(c.spread * 0.33);
  }
}

// The call in the order its steps are stated, with plotMaxX, pitch and
// plotMaxY given. Returns the number of records made, those past the
// list's capacity included; the records kept go to *kept when given.
size_t ReferenceRender(OrbScene& s, int32_t plotMaxX, int32_t pitch, int32_t plotMaxY,
                       std::vector<PlotRecord>* kept = nullptr) {
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(s.orbX.size()), kMaxOrbs);
  const int32_t m = s.Stars();
  if (n < 1) return 0;
  SetOrbEngineConstants(s.orbRadius.data(), s.orbHue.data(), s.orbRate.data(), s.coreTable.data(), s.coreAddend,
                        s.hueWedge, s.ctrlPts, s.biasPts, s.phase, s.arcs, s.splineX.data(), s.splineY.data(),
                        s.splineZ.data());
  BuildFalloffTable(FalloffTable, &s.rebuildCounter, s.biasExp);
  const int32_t limitX = plotMaxX < 1 ? 0 : plotMaxX - 1;
  const int32_t limitY = plotMaxY < 2 ? 0 : plotMaxY - 2;

  std::vector<double> cx(n), cy(n), cz(n);
  std::vector<float> lifeScale(n);
  std::vector<int32_t> weight(n);
  const float* M = s.matrix;
  for (int32_t i = 0; i < n; ++i) {
    const double dx = static_cast<double>(s.orbX[i]) - s.camX, dy = static_cast<double>(s.orbY[i]) - s.camY,
                 dz = static_cast<double>(s.orbZ[i]) - s.camZ;
    cx[i] = static_cast<float>(M[0] * dx + M[1] * dy + M[2] * dz);
    cy[i] = static_cast<float>(M[3] * dx + M[4] * dy + M[5] * dz);
    cz[i] = static_cast<float>(M[6] * dx + M[7] * dy + M[8] * dz);
  }
  if (s.firstFrameFlag == 1) {
    s.firstFrameFlag = 0;
    for (int32_t i = 0; i < n; ++i) ReferenceReseed(i, s.orbRadius[i]);
  } else {
    for (int32_t i = 0; i < n; ++i) {
      OrbStateBlock[i].armPhase = static_cast<float>(static_cast<double>(OrbStateBlock[i].armPhase) - 0.0015707964f);
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    weight[i] = OrbWeight(s.orbRadius[i], cx[i] * cx[i] + cy[i] * cy[i] + cz[i] * cz[i]);
    lifeScale[i] = static_cast<float>(std::pow(static_cast<double>(weight[i]), static_cast<double>(s.lifeExponent)) + 1.0);
  }
  std::vector<uint16_t> pick(kOrbPickSlots);
  FillOrbPickTable(pick.data(), weight.data(), n);

  // Respawn pass.
  uint32_t halo = 0;
  int32_t clusterMode = 0;
  for (int32_t j = 0; j < m; ++j) {
    int32_t* si = &s.starInts[4 * static_cast<size_t>(j)];
    float* sf = &s.starFloats[8 * static_cast<size_t>(j)];
    if (si[0] != 0) continue;
    const int32_t o = pick[NextParticleRandom()];
    si[1] = o;
    si[0] = TruncInt((static_cast<double>(NextParticleRandomUnit()) + 1.0) * lifeScale[o]);
    halo += static_cast<uint32_t>(s.haloLevel);
    int32_t colour;
    if (static_cast<int32_t>(halo) >= 32768) {
      halo -= 32768u;
      const double r = static_cast<double>(s.haloTable[NextParticleRandom() & 0xFFF]) * s.orbRadius[o];
      colour = s.orbColor[o];
      const double theta = NextParticleRandom() * static_cast<double>(0.0001917476f);
      sf[0] = static_cast<float>(r * std::cos(theta));
      sf[1] = static_cast<float>(r * std::sin(theta));
      sf[2] = 0.0f;
      sf[3] = static_cast<float>(static_cast<double>(sf[0]) * s.haloSpeed);
      sf[4] = static_cast<float>(static_cast<double>(sf[1]) * s.haloSpeed);
      sf[5] = 0.0f;
    } else {
      const int32_t pattern = s.orbPattern[o];
      int32_t hue = 0, level = 0;
      float spread = 0.0f;
      if (pattern & 32) {
        EmitOnSplinePath(&sf[0], &sf[1], &sf[2], &hue, &level, s.orbRadius[o], s.orbHue[o], 1);
      } else if (pattern & 64) {
        EmitFromClusters(&sf[0], &sf[1], &sf[2], &spread, &hue, &level, o, clusterMode);
        clusterMode ^= 1;
      } else if (pattern & 128) {
        EmitOnInwardSpiral(&sf[0], &sf[1], &sf[2], &hue, &level, o);
      } else if (pattern & 256) {
        EmitChaosGame(&sf[0], &sf[1], &sf[2], &hue, &level, o);
      } else {
        const int32_t q = NextParticleRandom() & 0xFFF;
        const float r =
            static_cast<float>((static_cast<double>(s.coreAddend) + s.coreTable[q]) * s.orbRadius[o]);
        ParticleShapePoint(&sf[0], &sf[1], &sf[2], r, pattern);
        hue = WrapHue(TruncInt(static_cast<double>(r) * s.orbRate[o]), s.orbHue[o]);
        level = 63 - (q >> 6);
      }
      colour = CoreStarColour(s.hueCone.data(), hue, level);
      sf[3] = static_cast<float>(static_cast<double>(sf[0]) * s.coreSpeed);
      sf[4] = static_cast<float>(static_cast<double>(sf[1]) * s.coreSpeed);
      sf[5] = static_cast<float>(static_cast<double>(sf[2]) * s.coreSpeed);
    }
    si[2] = colour;
    si[3] = ColourBrightness(colour);
  }

  // Motion and projection pass into one list.
  std::vector<PlotRecord> list;
  size_t made = 0;
  for (int32_t j = 0; j < m; ++j) {
    int32_t* si = &s.starInts[4 * static_cast<size_t>(j)];
    float* sf = &s.starFloats[8 * static_cast<size_t>(j)];
    for (int32_t c = 0; c < 3; ++c) sf[c] = static_cast<float>(static_cast<double>(sf[c]) + sf[c + 3]);
    si[0] = static_cast<int32_t>(static_cast<uint32_t>(si[0]) - 1u);
    const int32_t o = si[1];
    if (o < 0 || o >= n) continue;
    for (double sign : {1.0, -1.0}) {
      const double pz = cz[o] + sign * sf[2];
      if (!(pz > 0.0)) continue;
      const double f = s.projScale / pz;
      const int32_t x = TruncInt((cx[o] + sign * sf[0]) * f + s.centerX);
      if (x < 0 || x >= limitX) continue;
      const int32_t y = TruncInt(s.centerY - (cy[o] + sign * sf[1]) * f);
      if (y < 0 || y >= limitY) continue;
      if (made++ < static_cast<size_t>(kPlotListCapacity)) list.push_back({PixelOffset(y, pitch, x), si[3], si[2]});
    }
  }

  // Flush, in the order appended.
  int32_t* origin = s.frame.data() + PlotOriginOffset(1, pitch);
  for (const PlotRecord& r : list) {
    int32_t& p = origin[r.offset];
    if (r.brightness > ColourBrightness(p)) p = r.colour;
  }
  if (kept) *kept = list;
  return made;
}

// The plot list holds a mark in every record before a call, so that the
// records past the ones appended show whether the call wrote there.
constexpr PlotRecord kUnwritten = {0x5A5A5A5A, -0x5A5A5A5B, 0x7A5A5A5A};

void MarkPlotList() { std::fill(PlotList, PlotList + kPlotListCapacity, kUnwritten); }

// The list holds the records stated, in their order, and nothing else was written.
void ExpectPlotList(const std::vector<PlotRecord>& stated) {
  for (size_t i = 0; i < static_cast<size_t>(kPlotListCapacity); ++i) {
    const PlotRecord& want = i < stated.size() ? stated[i] : kUnwritten;
    const PlotRecord& got = PlotList[i];
    ASSERT_TRUE(got.offset == want.offset && got.brightness == want.brightness && got.colour == want.colour)
        << "record " << i << " of " << stated.size();
  }
}

// Every static of the library that the call reads or writes.
struct LibraryState {
  RandomState random;
  std::vector<uint8_t> orbs = std::vector<uint8_t>(sizeof OrbStateBlock);
  std::vector<float> falloff = std::vector<float>(kFalloffTableSize);
  void Save() {
    random.Save();
    std::memcpy(orbs.data(), OrbStateBlock, sizeof OrbStateBlock);
    std::memcpy(falloff.data(), FalloffTable, sizeof FalloffTable);
  }
  void Restore() const {
    random.Restore();
    std::memcpy(OrbStateBlock, orbs.data(), sizeof OrbStateBlock);
    std::memcpy(FalloffTable, falloff.data(), sizeof FalloffTable);
  }
  bool operator==(const LibraryState& o) const {
    return std::memcmp(random.table, o.random.table, sizeof random.table) == 0 && random.a == o.random.a &&
           random.b == o.random.b && random.c == o.random.c && orbs == o.orbs && falloff == o.falloff;
  }
};

struct Rng {
  std::mt19937 gen;
  explicit Rng(uint32_t seed) : gen(seed) {}
  double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen); }
  int32_t Int(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(gen); }
};

struct FrameCase {
  const char* name;
  int32_t width, height, pad;  // the row pitch is width + pad
  int32_t orbs, stars;
  double spread;         // orb centres within +-spread / 2 of the camera's axis
  int32_t brightnesses;  // distinct hue-cone colours: few make many equal ones
  double radius;         // largest orb radius
};

const FrameCase kCases[] = {
    {"crowded small frame, few colours", 40, 30, 0, 30, 6000, 60.0, 3, 200.0},
    {"crowded small frame, many colours", 37, 23, 5, 12, 5000, 40.0, 400, 200.0},
    {"full-screen sized frame", 800, 600, 0, 300, 30000, 1500.0, 50, 200.0},
    {"tall frame, pitch wider than the frame", 90, 1500, 70, 60, 20000, 3000.0, 8, 200.0},
    {"one orb, its stars on a few pixels", 1000, 400, 0, 1, 60000, 0.0, 4, 2.0},
};

// Orbs ahead of the camera, stars of every emitter, and a frame that already
// holds glow of every brightness.
void MakeScene(OrbScene& s, const FrameCase& c, Rng& rng) {
  s.SetOrbs(c.orbs);
  s.SetStars(c.stars);
  s.width = c.width;
  s.height = c.height;
  s.frame.resize(static_cast<size_t>(c.width + c.pad) * c.height);
  for (int32_t& p : s.frame) p = rng.Int(0, 0x00FFFFFF) & (rng.Int(0, 1) ? 0x003F3F3F : 0x00FFFFFF);
  s.centerX = c.width / 2;
  s.centerY = c.height / 2;
  s.projScale = static_cast<float>(c.width);
  s.lifeExponent = static_cast<float>(rng.Unit() * 0.6);
  s.coreSpeed = static_cast<float>((rng.Unit() - 0.3) * 0.05);
  s.haloSpeed = static_cast<float>(-rng.Unit() * 0.05);
  s.haloLevel = rng.Int(0, 20000);
  s.coreAddend = static_cast<float>(rng.Unit());
  s.hueWedge = static_cast<float>(rng.Unit() * 1023.0);
  s.SetSpline(rng.Int(4, 30));
  s.biasPts = rng.Int(1, 20);
  s.arcs = rng.Int(0, 20);
  for (size_t i = 0; i < s.splineX.size(); ++i) {
    s.splineX[i] = static_cast<float>(rng.Unit() * 2 - 1);
    s.splineY[i] = static_cast<float>(rng.Unit() * 2 - 1);
    s.splineZ[i] = static_cast<float>(rng.Unit() * 2 - 1);
  }
  double x = 0;
  for (int32_t i = 0; i < 4096; ++i) {
    x += 1.0 / 4096;
    s.coreTable[i] = static_cast<float>(x * x + 1e-12);
    s.haloTable[i] = static_cast<float>(std::pow(1 - x, 0.1) * 1.5 + 1e-12);
  }
  for (int32_t i = 0; i < 65536; ++i) {
    const int32_t k = (i * 7919) % c.brightnesses;
    s.hueCone[i] = (k * 0x010305) & 0x00FFFFFF;
  }
  const int32_t patterns[] = {0, 3, 7, 11, 13, 32, 64, 128, 256};
  for (int32_t i = 0; i < c.orbs; ++i) {
    s.orbX[i] = static_cast<float>((rng.Unit() - 0.5) * c.spread);
    s.orbY[i] = static_cast<float>((rng.Unit() - 0.5) * c.spread);
    s.orbZ[i] = static_cast<float>(1000.0 + rng.Unit() * 2000.0);
    s.orbRadius[i] = static_cast<float>(c.radius * (0.1 + rng.Unit() * 0.9));
    s.orbPattern[i] = patterns[rng.Int(0, 8)];
    s.orbRate[i] = static_cast<float>(rng.Unit() * 5.0);
    s.orbHue[i] = rng.Int(0, 1023);
    s.orbColor[i] = s.hueCone[rng.Int(0, 65535)];
  }
  s.firstFrameFlag = 1;
  s.rebuildCounter = 0;
}

TEST(OrbFrame, WholeCallMatchesThePlainStatementOfItsSteps) {
  for (SimdPath path : simdtest::SimdPaths()) {
    SCOPED_TRACE(static_cast<int>(path));
    const simdtest::ScopedSimdPath scoped(path);
    uint32_t seed = 1;
    for (const FrameCase& c : kCases) {
      SCOPED_TRACE(c.name);
      ResetLibrary();
      InitRandomArray();
      Rng rng(seed++);
      OrbScene s(1, 1);
      MakeScene(s, c, rng);
      const int32_t pitch = c.width + c.pad;
      for (int32_t frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        s.camX = static_cast<float>((rng.Unit() - 0.5) * 50);
        s.camZ = static_cast<float>(rng.Unit() * 200);
        s.phase = static_cast<float>(rng.Unit());
        LibraryState before;
        before.Save();
        OrbScene want = s;
        MarkPlotList();
        s.RenderWith(static_cast<int32_t>(s.orbX.size()), c.width - 1, pitch, c.height - 2);
        LibraryState got;
        got.Save();
        before.Restore();
        std::vector<PlotRecord> stated;
        ReferenceRender(want, c.width - 1, pitch, c.height - 2, &stated);
        ExpectPlotList(stated);
        LibraryState wanted;
        wanted.Save();
        ASSERT_EQ(s.frame, want.frame);
        ASSERT_EQ(s.starInts, want.starInts);
        ASSERT_EQ(0, std::memcmp(s.starFloats.data(), want.starFloats.data(), 4 * s.starFloats.size()));  // bit for bit
        ASSERT_TRUE(got == wanted);
        ASSERT_EQ(s.firstFrameFlag, want.firstFrameFlag);
        ASSERT_EQ(s.rebuildCounter, want.rebuildCounter);
        got.Restore();
      }
    }
  }
}

// Stars placed on the edges of what is drawn, enough of them that every
// path takes them in its groups of several stars: one orb 100 ahead of the
// camera with a unit projection, so that a star at offset (ox, oy) lands on
// (trunc(ox + 20), trunc(15 - oy)) and its mirror image on
// (trunc(20 - ox), trunc(15 + oy)).
TEST(OrbFrame, StarsOnTheEdgesOfTheFrameAndOfTheCamera) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Star {
    float ox, oy, oz;
    int32_t orb;
  } stars[] = {
      {-21.0f, 1, 0, 0},     {-20.5f, 2, 0, 0},    {-20.0f, 3, 0, 0},     {-20.000002f, 4, 0, 0},
      {41.0f, 5, 0, 0},      {41.99999f, 6, 0, 0}, {42.0f, 7, 0, 0},      {43.0f, 8, 0, 0},
      {1, 16.0f, 0, 0},      {2, 15.5f, 0, 0},     {3, 15.0f, 0, 0},      {4, -28.0f, 0, 0},
      {5, -28.5f, 0, 0},     {6, -29.0f, 0, 0},    {7, -30.0f, 0, 0},     {8, 1, -100.0f, 0},
      {9, 1, 100.0f, 0},     {10, 1, -99.5f, 0},   {11, 1, -100.5f, 0},   {3.0e9f, 1, 0, 0},
      {-3.0e9f, 2, 0, 0},    {3, -3.0e9f, 0, 0},   {inf, 3, 0, 0},        {nan, 4, 0, 0},
      {5, nan, 0, 0},        {6, 2, nan, 0},       {7, 2, -inf, 0},       {12, 3, 0, 1},
      {13, 3, 0, -1},        {14, 3, 0, INT32_MIN}, {15, 3, 0, INT32_MAX}, {-2.5f, -3.5f, 50.0f, 0},
      {2.25f, 3.75f, -50.0f, 0}, {0, 0, 0, 0},     {-19.0f, 13.0f, 0, 0}, {40.0f, -27.0f, 0, 0},
      {1e-30f, -1e-30f, 99.99999f, 0}};
  struct Limits {
    int32_t maxX, maxY;
  } limits[] = {{63, 46}, {1, 46}, {2, 3}, {63, 2}, {0, 0}, {INT32_MIN, 46}, {63, INT32_MAX}};
  for (SimdPath path : simdtest::SimdPaths()) {
    SCOPED_TRACE(static_cast<int>(path));
    const simdtest::ScopedSimdPath scoped(path);
    for (const Limits& l : limits) {
      SCOPED_TRACE(testing::Message() << l.maxX << " " << l.maxY);
      ResetLibrary();
      const int32_t count = static_cast<int32_t>(sizeof stars / sizeof stars[0]);
      OrbScene s(1, count);
      s.firstFrameFlag = 0;
      for (int32_t j = 0; j < count; ++j) {
        s.SetStar(j, 5, stars[j].orb, 0x00100000 | j, stars[j].ox, stars[j].oy, stars[j].oz);
        // A velocity of -0 keeps its sign only where it is not summed; the
        // star's last two floats belong to no step and must stay as they are.
        s.starFloats[8 * j + 3] = -0.0f;
        s.starFloats[8 * j + 6] = 1.5f + j;
        s.starFloats[8 * j + 7] = -2.0f;
      }
      OrbScene want = s;
      MarkPlotList();
      s.RenderWith(1, l.maxX, s.width, l.maxY);
      std::vector<PlotRecord> stated;
      ReferenceRender(want, l.maxX, s.width, l.maxY, &stated);
      ExpectPlotList(stated);
      ASSERT_EQ(s.frame, want.frame);
      ASSERT_EQ(s.starInts, want.starInts);
      ASSERT_EQ(0, std::memcmp(s.starFloats.data(), want.starFloats.data(), 4 * s.starFloats.size()));  // NaNs too
    }
  }
}

TEST(OrbFrame, FullListKeepsTheFirstRecordsAppended) {
  // 100,050 stars, each drawn twice, spread over a wide frame: the records
  // past the list's capacity are the last ones appended, wherever they fall.
  ResetLibrary();
  InitRandomArray();
  Rng rng(77);
  const FrameCase c = {"", 1200, 900, 0, 200, kPlotListCapacity / 2 + 50, 200.0, 9, 40.0};
  OrbScene s(1, 1);
  MakeScene(s, c, rng);
  s.coreAddend = 0.0f;
  for (int32_t frame = 0; frame < 2; ++frame) {
    LibraryState before;
    before.Save();
    OrbScene want = s;
    s.RenderWith(c.orbs, c.width - 1, c.width, c.height - 2);
    before.Restore();
    ASSERT_GT(ReferenceRender(want, c.width - 1, c.width, c.height - 2), static_cast<size_t>(kPlotListCapacity));
    ASSERT_EQ(s.frame, want.frame);
    ASSERT_EQ(s.starInts, want.starInts);
  }
}

}  // namespace
