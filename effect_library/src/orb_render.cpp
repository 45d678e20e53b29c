// Light-orb renderer (export 6, SetBrightDidor): one frame of the orb
// particle engine. Moves every star, respawns dead stars at orbs picked by
// their apparent size, projects every star and its mirror image through the
// camera and plots them into the frame through the plot list.
#include <immintrin.h>
#include <math.h>
#include <string.h>

#include <type_traits>

#include "keldra.h"
#include "keldra_internal.h"
#include "keldra_simd.h"
#include "orb_render.h"
#include "orb_state.h"

namespace keldra {

namespace {

// Working data of one call (nothing of it is used by a later call).
struct OrbFrameData {
  float camX[kMaxOrbs], camY[kMaxOrbs], camZ[kMaxOrbs];  // camera-space centres
  int32_t weight[kMaxOrbs];
  float lifeScale[kMaxOrbs];
  uint16_t pick[kOrbPickSlots];
};
OrbFrameData g_frame;

constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;
constexpr float kArmPhaseStepF = 0.0015707964f;
constexpr double kClusterShrink = 0.33;
constexpr double kTenthDegree = 0.0017453292780017623;

// Re-seed of one orb: arms, then the 64 cluster points.
void ReseedOrb(int32_t i, float radius) {
  OrbEmitterState& st = OrbStateBlock[i];
  st.inverseRadius = static_cast<float>(1.0 / radius);
  const int32_t arms = (NextParticleRandom() & 7) + 1;
  st.armCount = arms;
  st.armPhase = 1.0f;
  st.armSpacing = static_cast<float>(kPi / arms);
  st.armTwist = static_cast<float>(kTwoPi / arms);
  for (int32_t p = 0; p < kClusterPoints; ++p) {
    ClusterPoint& c = st.clusters[p];
    int32_t level = 0;
    EmitFromClusters(&c.x, &c.y, &c.z, &c.spread, &c.hue, &level, i, 1);
    float dx = 0.0f, dy = 0.0f, dz = 0.0f;
    ParticleShapePoint(&dx, &dy, &dz, c.spread, 0);
    c.x = static_cast<float>(static_cast<double>(c.x) + dx);
    c.y = static_cast<float>(static_cast<double>(c.y) + dy);
    c.z = static_cast<float>(static_cast<double>(c.z) + dz);
    c.spread = static_cast<float>(c.spread * kClusterShrink);
  }
}

// What the projection of one call measures every star's two points by.
struct Projection {
  const float *camX, *camY, *camZ;  // the orbs' camera-space centres
  int32_t orbs;                     // n
  double scale, x0, y0;             // projection distance and centre
  int32_t limitX, limitY, pitch;
};

// The four points that are ahead of the camera (z > 0) and inside the plot
// limits, as bits 0..3: x and y in (-1, limit), which for a limit of 1 or
// more is trunc(x) and trunc(y) in 0 .. limit - 1, as the one-star step
// tests them (-1 for a lower limit keeps nothing).
__attribute__((target("avx2"))) inline int Kept(__m256d z, __m256d x, __m256d y, __m256d limitX, __m256d limitY) {
  const __m256d minusOne = _mm256_set1_pd(-1.0);
  __m256d in = _mm256_cmp_pd(z, _mm256_setzero_pd(), _CMP_GT_OQ);
  in = _mm256_and_pd(in, _mm256_cmp_pd(x, minusOne, _CMP_GT_OQ));
  in = _mm256_and_pd(in, _mm256_cmp_pd(x, limitX, _CMP_LT_OQ));
  in = _mm256_and_pd(in, _mm256_cmp_pd(y, minusOne, _CMP_GT_OQ));
  in = _mm256_and_pd(in, _mm256_cmp_pd(y, limitY, _CMP_LT_OQ));
  return _mm256_movemask_pd(in);
}

// Motion and projection of stars j .. end - 1 with AVX2, four at a time
// while four are left, with the arithmetic of the one-star step in
// SetBrightDidor; returns the first star left to do. Each star's two records
// are appended at cursor in order, and a record is written at the cursor
// before it is known to be kept (the next one overwrites it), so the list
// must have room for two records a star from cursor on. The record past the
// last one kept is put back as it was: the list beyond its end is untouched.
__attribute__((target("avx2"))) int32_t MoveAndProjectAvx2(const Projection& p, int32_t* starInts,
                                                           float* starFloats, int32_t j, int32_t end,
                                                           PlotRecord*& cursor) {
  const __m256d scale = _mm256_set1_pd(p.scale), x0 = _mm256_set1_pd(p.x0), y0 = _mm256_set1_pd(p.y0);
  const __m256d limitX = _mm256_set1_pd(p.limitX >= 1 ? p.limitX : -1.0);
  const __m256d limitY = _mm256_set1_pd(p.limitY >= 1 ? p.limitY : -1.0);
  const __m128i flip = _mm_set1_epi32(INT32_MIN);  // unsigned order through signed compares
  const __m128i orbs = _mm_xor_si128(_mm_set1_epi32(p.orbs), flip);
  const __m128i pitch = _mm_set1_epi32(p.pitch);
  const __m128i age = _mm_setr_epi32(-1, 0, 0, 0);
  PlotRecord* rec = cursor;
  if (end - j < 4) return j;
  PlotRecord past = *rec;  // what the record at rec held before this call
  for (; end - j >= 4; j += 4) {
    float* const sf = starFloats + 8 * static_cast<intptr_t>(j);
    int32_t* const si = starInts + 4 * static_cast<intptr_t>(j);
    // Offset plus velocity and life less one, star by star (a float sum
    // rounds as the double sum rounded to float does); the fourth float
    // (velocity x) and the orb, colour and brightness go back unchanged.
    __m128 pos[4];
    __m128i ints[4];
    for (int k = 0; k < 4; ++k) {
      const __m128 a = _mm_loadu_ps(sf + 8 * k);
      pos[k] = _mm_blend_ps(_mm_add_ps(a, _mm_loadu_ps(sf + 8 * k + 3)), a, 8);
      _mm_storeu_ps(sf + 8 * k, pos[k]);
      ints[k] = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(si + 4 * k)), age);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(si + 4 * k), ints[k]);
    }
    _MM_TRANSPOSE4_PS(pos[0], pos[1], pos[2], pos[3]);
    const __m128i orb = _mm_unpackhi_epi64(_mm_unpacklo_epi32(ints[0], ints[1]), _mm_unpacklo_epi32(ints[2], ints[3]));
    const __m128i valid = _mm_cmpgt_epi32(orbs, _mm_xor_si128(orb, flip));
    const __m128i index = _mm_and_si128(orb, valid);  // orb 0 stands in for a star that names no orb
    const __m256d cx = _mm256_cvtps_pd(_mm_i32gather_ps(p.camX, index, 4));
    const __m256d cy = _mm256_cvtps_pd(_mm_i32gather_ps(p.camY, index, 4));
    const __m256d cz = _mm256_cvtps_pd(_mm_i32gather_ps(p.camZ, index, 4));
    const __m256d ox = _mm256_cvtps_pd(pos[0]), oy = _mm256_cvtps_pd(pos[1]), oz = _mm256_cvtps_pd(pos[2]);
    const __m256d z1 = _mm256_add_pd(cz, oz), z2 = _mm256_sub_pd(cz, oz);
    const __m256d f1 = _mm256_div_pd(scale, z1), f2 = _mm256_div_pd(scale, z2);
    const __m256d xv1 = _mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(cx, ox), f1), x0);
    const __m256d yv1 = _mm256_sub_pd(y0, _mm256_mul_pd(_mm256_add_pd(cy, oy), f1));
    const __m256d xv2 = _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(cx, ox), f2), x0);
    const __m256d yv2 = _mm256_sub_pd(y0, _mm256_mul_pd(_mm256_sub_pd(cy, oy), f2));
    const int named = _mm_movemask_ps(_mm_castsi128_ps(valid));
    const int in1 = Kept(z1, xv1, yv1, limitX, limitY) & named, in2 = Kept(z2, xv2, yv2, limitX, limitY) & named;
    // The group's writes reach no further than where the cursor ends up.
    PlotRecord* const next = rec + __builtin_popcount(in1) + __builtin_popcount(in2);
    if (next != rec && next != PlotListEnd) past = *next;
    int32_t off1[4], off2[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(off1),
                     _mm_add_epi32(_mm_mullo_epi32(_mm256_cvttpd_epi32(yv1), pitch), _mm256_cvttpd_epi32(xv1)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(off2),
                     _mm_add_epi32(_mm_mullo_epi32(_mm256_cvttpd_epi32(yv2), pitch), _mm256_cvttpd_epi32(xv2)));
    for (int k = 0; k < 4; ++k) {
      const int32_t brightness = si[4 * k + 3], colour = si[4 * k + 2];
      rec->offset = off1[k];
      rec->brightness = brightness;
      rec->colour = colour;
      rec += (in1 >> k) & 1;
      rec->offset = off2[k];
      rec->brightness = brightness;
      rec->colour = colour;
      rec += (in2 >> k) & 1;
    }
  }
  if (rec != PlotListEnd) *rec = past;
  cursor = rec;
  return j;
}

}  // namespace

void SetOrbSharedConstants(const float* orbRadius, const int32_t* orbHue, const float* orbRate,
                           const float* coreRadiusTable, float hueWedge, int32_t ctrlPts, int32_t biasPts,
                           float phase, const float* splineX, const float* splineY, const float* splineZ) {
  OrbEngineConstants& k = OrbConstants;
  SplinePointX = splineX;
  SplinePointY = splineY;
  SplinePointZ = splineZ;
  k.ctrlCount = ctrlPts;
  k.segmentScale = static_cast<float>(ctrlPts) / static_cast<float>(biasPts);
  k.biasScale = static_cast<float>(biasPts * 0.000030517578125);
  k.splinePhase = phase;
  k.arcStep = static_cast<float>(static_cast<double>(kTwoPiF) / ctrlPts);
  k.halfWedge = static_cast<float>(hueWedge * 0.5);
  k.orbRadius = orbRadius;
  k.orbHue = orbHue;
  k.orbRate = orbRate;
  k.coreRadiusTable = coreRadiusTable;
}

void SetOrbEngineConstants(const float* orbRadius, const int32_t* orbHue, const float* orbRate,
                           const float* coreRadiusTable, float coreAddend, float hueWedge, int32_t ctrlPts,
                           int32_t biasPts, float phase, int32_t arcs, const float* splineX, const float* splineY,
                           const float* splineZ) {
  OrbEngineConstants& k = OrbConstants;
  SetOrbSharedConstants(orbRadius, orbHue, orbRate, coreRadiusTable, hueWedge, ctrlPts, biasPts, phase, splineX,
                        splineY, splineZ);
  k.arcCount = arcs;
  k.inverseCtrlCount = static_cast<float>(1.0 / ctrlPts);
  k.coreAddend = coreAddend;
  k.shrinkFactor = static_cast<float>(1.0 - biasPts * static_cast<double>(0.001f));
  k.restartLimit = static_cast<int64_t>(ctrlPts) * 8 - 24;
  const double turn = arcs * kTenthDegree;
  k.spiralCos = static_cast<float>(cos(turn));
  k.spiralSin = static_cast<float>(sin(turn));
}

int32_t OrbWeight(float radius, double d2) {
  const double q = static_cast<double>(radius) * radius * 32768.0 / d2;
  if (!(q < 16384.0)) return 16384;  // also infinite (camera at the centre)
  const int32_t w = TruncInt(q);
  return w < 1 ? 1 : w;
}

int32_t FillOrbPickTable(uint16_t* pick, const int32_t* weights, int32_t n) {
  int32_t sum = 0;
  for (int32_t i = 0; i < n; ++i) sum += weights[i];
  const float s = static_cast<float>(32768.0 / sum);
  int32_t slot = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t k = TruncInt(weights[i] * static_cast<double>(s));
    if (k > kOrbPickSlots - slot) k = kOrbPickSlots - slot;
    for (int32_t j = 0; j < k; ++j) pick[slot + j] = static_cast<uint16_t>(i);
    slot += k;
  }
  for (; slot < kOrbPickSlots; ++slot) pick[slot] = static_cast<uint16_t>(n - 1);
  return sum;
}

void ResetOrbStateForTests() {
  memset(OrbStateBlock, 0, sizeof(OrbStateBlock));
  memset(&OrbConstants, 0, sizeof(OrbConstants));
}

}  // namespace keldra

using namespace keldra;

extern "C" void KELDRA_CALL SetBrightDidor(
    int32_t centerX, int32_t centerY, int32_t plotMaxX, int32_t framePitch, int32_t plotMaxY, int32_t* glowBuffer,
    const int32_t* hueConeTable, int32_t orbTotal, const float* orbX, const float* orbY, const float* orbZ,
    const float* orbRadius, const int32_t* orbPattern, const int32_t* orbColor, const int32_t* orbHue,
    const float* orbRate, const float* coreRadiusTable, const float* haloRadiusTable, int32_t starCount,
    int32_t* starInts, float* starFloats, float projScale, float lifeExponent, float coreSpeed, float haloSpeed,
    int32_t haloLevel, float coreAddend, float hueWedge, float cameraX, float cameraY, float cameraZ,
    const float* cameraMatrix, int32_t splineCtrlPts, int32_t splineBiasPts, float splineBiasExp,
    float splinePhase, int32_t splineNebArcs, int32_t* splineRebuildCounter, const float* splineX,
    const float* splineY, const float* splineZ, int32_t* firstFrameFlag) {
  // No orb, nothing to draw; the orb state holds kMaxOrbs orbs.
  if (orbTotal < 1) return;
  const int32_t n = orbTotal < kMaxOrbs ? orbTotal : kMaxOrbs;
  const int32_t m = starCount;
  OrbFrameData& fd = g_frame;

  // 1. Engine constants.
  SetOrbEngineConstants(orbRadius, orbHue, orbRate, coreRadiusTable, coreAddend, hueWedge, splineCtrlPts,
                        splineBiasPts, splinePhase, splineNebArcs, splineX, splineY, splineZ);

  // 2. Falloff table.
  BuildFalloffTable(FalloffTable, splineRebuildCounter, splineBiasExp);

  // 3. Plot frame. A bound of 1 (2 for y) or less keeps no point; the
  // origin's offset wraps like every pixel offset.
  const int32_t limitX = plotMaxX < 1 ? 0 : plotMaxX - 1;
  const int32_t limitY = plotMaxY < 2 ? 0 : plotMaxY - 2;
  int32_t* const origin = glowBuffer + PlotOriginOffset(1, framePitch);
  PlotRecord* cursor = PlotList;
  uint32_t haloAcc = 0;

  // 4. Orb centres in camera space.
  const double m0 = cameraMatrix[0], m1 = cameraMatrix[1], m2 = cameraMatrix[2];
  const double m3 = cameraMatrix[3], m4 = cameraMatrix[4], m5 = cameraMatrix[5];
  const double m6 = cameraMatrix[6], m7 = cameraMatrix[7], m8 = cameraMatrix[8];
  for (int32_t i = 0; i < n; ++i) {
    const double dx = static_cast<double>(orbX[i]) - cameraX;
    const double dy = static_cast<double>(orbY[i]) - cameraY;
    const double dz = static_cast<double>(orbZ[i]) - cameraZ;
    fd.camX[i] = static_cast<float>(m0 * dx + m1 * dy + m2 * dz);
    fd.camY[i] = static_cast<float>(m3 * dx + m4 * dy + m5 * dz);
    fd.camZ[i] = static_cast<float>(m6 * dx + m7 * dy + m8 * dz);
  }

  // 5. Re-seed (only the flag value 1) or turn the arms.
  if (*firstFrameFlag == 1) {
    *firstFrameFlag = 0;
    for (int32_t i = 0; i < n; ++i) ReseedOrb(i, orbRadius[i]);
  } else {
    for (int32_t i = 0; i < n; ++i) {
      OrbEmitterState& st = OrbStateBlock[i];
      st.armPhase = static_cast<float>(static_cast<double>(st.armPhase) - kArmPhaseStepF);
    }
  }

  // 6. Weights and life scales.
  for (int32_t i = 0; i < n; ++i) {
    const double cx = fd.camX[i], cy = fd.camY[i], cz = fd.camZ[i];
    const int32_t w = OrbWeight(orbRadius[i], cx * cx + cy * cy + cz * cz);
    fd.weight[i] = w;
    fd.lifeScale[i] = static_cast<float>(pow(static_cast<double>(w), static_cast<double>(lifeExponent)) + 1.0);
  }

  // 7. Pick table.
  FillOrbPickTable(fd.pick, fd.weight, n);

  // 8. Respawn pass.
  int32_t clusterMode = 0;  // the first cluster respawn of a frame scatters (mode 0)
  for (int32_t j = 0; j < m; ++j) {
    int32_t* si = starInts + 4 * static_cast<intptr_t>(j);
    if (si[0] != 0) continue;
    float* sf = starFloats + 8 * static_cast<intptr_t>(j);
    const int32_t o = fd.pick[NextParticleRandom()];
    si[1] = o;
    si[0] = TruncInt((static_cast<double>(NextParticleRandomUnit()) + 1.0) * fd.lifeScale[o]);
    haloAcc += static_cast<uint32_t>(haloLevel);
    int32_t colour;
    if (static_cast<int32_t>(haloAcc) >= 32768) {
      haloAcc -= 32768u;
      const double r = static_cast<double>(haloRadiusTable[NextParticleRandom() & 0xFFF]) * orbRadius[o];
      colour = orbColor[o];
      const double theta = NextParticleRandom() * static_cast<double>(kAngleStepF);
      sf[0] = static_cast<float>(r * cos(theta));
      sf[1] = static_cast<float>(r * sin(theta));
      sf[2] = 0.0f;
      sf[3] = static_cast<float>(static_cast<double>(sf[0]) * haloSpeed);
      sf[4] = static_cast<float>(static_cast<double>(sf[1]) * haloSpeed);
      sf[5] = 0.0f;
    } else {
      const int32_t pattern = orbPattern[o];
      int32_t hue = 0, level = 0;
      if (pattern & 32) {
        EmitOnSplinePath(&sf[0], &sf[1], &sf[2], &hue, &level, orbRadius[o], orbHue[o], 1);
      } else if (pattern & 64) {
        float spread = 0.0f;  // not used here
        EmitFromClusters(&sf[0], &sf[1], &sf[2], &spread, &hue, &level, o, clusterMode);
        clusterMode ^= 1;
      } else if (pattern & 128) {
        EmitOnInwardSpiral(&sf[0], &sf[1], &sf[2], &hue, &level, o);
      } else if (pattern & 256) {
        EmitChaosGame(&sf[0], &sf[1], &sf[2], &hue, &level, o);
      } else {
        const int32_t q = NextParticleRandom() & 0xFFF;
        const float r = static_cast<float>((static_cast<double>(coreAddend) + coreRadiusTable[q]) * orbRadius[o]);
        ParticleShapePoint(&sf[0], &sf[1], &sf[2], r, pattern);
        hue = WrapHue(TruncInt(static_cast<double>(r) * orbRate[o]), orbHue[o]);
        level = 63 - (q >> 6);
      }
      // Persisting spiral and chaos state (or a tiny core) can give a level
      // outside 0..63: clamp it here, at the one lookup.
      colour = CoreStarColour(hueConeTable, hue, level);
      sf[3] = static_cast<float>(static_cast<double>(sf[0]) * coreSpeed);
      sf[4] = static_cast<float>(static_cast<double>(sf[1]) * coreSpeed);
      sf[5] = static_cast<float>(static_cast<double>(sf[2]) * coreSpeed);
    }
    si[2] = colour;
    si[3] = ColourBrightness(colour);
  }

  // 9. Motion and projection of every star and its mirror image. Two records
  // a star: the list fills only after its first kPlotListCapacity / 2 stars,
  // so only the stars after them test for a full list.
  const double scale = projScale;
  const double px0 = centerX;
  const double py0 = centerY;
  auto moveAndPlot = [&](int32_t j, auto mayFill) {
    int32_t* si = starInts + 4 * static_cast<intptr_t>(j);
    float* sf = starFloats + 8 * static_cast<intptr_t>(j);
    sf[0] = static_cast<float>(static_cast<double>(sf[0]) + sf[3]);
    sf[1] = static_cast<float>(static_cast<double>(sf[1]) + sf[4]);
    sf[2] = static_cast<float>(static_cast<double>(sf[2]) + sf[5]);
    si[0] = static_cast<int32_t>(static_cast<uint32_t>(si[0]) - 1u);
    // A star whose orb index names no orb of this call (a stale or garbage
    // star array) moves and ages, but has no centre to be drawn around.
    const int32_t o = si[1];
    if (static_cast<uint32_t>(o) >= static_cast<uint32_t>(n)) return;
    const double cx = fd.camX[o], cy = fd.camY[o], cz = fd.camZ[o];
    const double ox = sf[0], oy = sf[1], oz = sf[2];
    // The star, then its mirror image through the orb's centre. Both
    // divisions are made up front (a point not ahead of the camera is
    // skipped whatever its quotient).
    const double z1 = cz + oz, z2 = cz - oz;
    const double f1 = scale / z1, f2 = scale / z2;
    if (z1 > 0.0 && (!mayFill || cursor != PlotListEnd) &&
        PlotProjected(cx + ox, cy + oy, f1, px0, py0, limitX, limitY, framePitch, si, cursor)) {
      ++cursor;
    }
    if (z2 > 0.0 && (!mayFill || cursor != PlotListEnd) &&
        PlotProjected(cx - ox, cy - oy, f2, px0, py0, limitX, limitY, framePitch, si, cursor)) {
      ++cursor;
    }
  };
  const int32_t roomy = m < kPlotListCapacity / 2 ? m : kPlotListCapacity / 2;
  int32_t j = 0;
  if (UseAvx2()) {
    const Projection p = {fd.camX, fd.camY, fd.camZ, n, scale, px0, py0, limitX, limitY, framePitch};
    j = MoveAndProjectAvx2(p, starInts, starFloats, 0, roomy, cursor);
  }
  for (; j < roomy; ++j) moveAndPlot(j, std::false_type{});
  for (; j < m; ++j) moveAndPlot(j, std::true_type{});

  // 10. Flush.
  FlushPlotList(origin, cursor);
}
