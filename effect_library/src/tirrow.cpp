// Sibling effect Tirrow (export 9, SetBrightTirrow): one frame of an
// attractor field. Fixed attractors pull a cloud of particles; each particle
// is drawn as one pixel (optionally two) whose hue and level come from its
// distance, speed, change of speed or radial motion. Attractors are drawn as
// sized stars. The caller's arrays hold all state.
#include "tirrow.h"

#include <math.h>

#include "keldra.h"
#include "keldra_internal.h"

namespace keldra {

namespace {

// Hue and level sources.
enum TirrowSource : int32_t { kDistance = 0, kSpeed = 1, kSpeedChange = 2 };

// A particle's value by source, k being the scale of the speed source:
// distance x k / 64, speed x k, speed change x k x 8, or radial motion x k.
int32_t SourceValue(int32_t source, double k, const float* particle) {
  switch (source) {
    case kDistance:
      return DistanceLevel(static_cast<float>(k / 64.0), particle);
    case kSpeed:
      return TruncInt(particle[6] * k);
    case kSpeedChange:
      return TruncInt((static_cast<double>(particle[6]) - particle[7]) * k * 8.0);
    default:
      return RadialMotionLevel(static_cast<float>(k), particle);
  }
}

// Colour of hue h (1/64 hue steps) and level l: the row of h, the level
// clamped to the row (a negative level would index before it).
inline int32_t TirrowColour(const int32_t* table, uint32_t h, int32_t level) {
  return table[(h & 0xFFC0u) + static_cast<uint32_t>(ClampInt(level, 0, 63))];
}

}  // namespace

int32_t DistanceLevel(float scale, const float* particle) { return TruncInt(VectorLength(particle) * scale); }

int32_t RadialMotionLevel(float scale, const float* particle) {
  const double bx = static_cast<double>(particle[0]) - particle[3];
  const double by = static_cast<double>(particle[1]) - particle[4];
  const double bz = static_cast<double>(particle[2]) - particle[5];
  return TruncInt((VectorLength(particle) - sqrt(bx * bx + by * by + bz * bz)) * scale);
}

void MoveAttractedParticles(int32_t attractorCount, int32_t particleCount, const float* attractors,
                            float* particles) {
  for (int32_t i = 0; i < particleCount; ++i) {
    float* p = particles + kTirrowParticleFloats * static_cast<intptr_t>(i);
    for (int32_t k = 0; k < attractorCount; ++k) {
      const float* a = attractors + kAttractorFloats * static_cast<intptr_t>(k);
      const double dx = static_cast<double>(a[0]) - p[0];
      const double dy = static_cast<double>(a[1]) - p[1];
      const double dz = static_cast<double>(a[2]) - p[2];
      const double pull = a[3] / (dx * dx + dy * dy + dz * dz);
      p[3] = static_cast<float>(p[3] + pull * dx);
      p[4] = static_cast<float>(p[4] + pull * dy);
      p[5] = static_cast<float>(p[5] + pull * dz);
    }
    for (int32_t c = 0; c < 3; ++c) p[c] = static_cast<float>(static_cast<double>(p[c]) + p[3 + c]);
  }
  for (int32_t i = 0; i < particleCount; ++i) {
    float* p = particles + kTirrowParticleFloats * static_cast<intptr_t>(i);
    p[7] = p[6];
    p[6] = static_cast<float>(VectorLength(p + 3));
  }
}

}  // namespace keldra

using namespace keldra;

extern "C" void KELDRA_CALL SetBrightTirrow(int32_t centerX, int32_t centerY, int32_t plotMaxX, int32_t pitch,
                                            int32_t plotMaxY, int32_t* frame, const int32_t* colourTable,
                                            int32_t attractorCount, const float* attractors, int32_t particleCount,
                                            float* particles, int32_t baseHue, int32_t hueScale, int32_t levelScale,
                                            int32_t hueSource, int32_t levelSource, int32_t levelWrap,
                                            float projScale, int32_t attractorSize, int32_t drawTwice,
                                            int32_t secondHueOffset, float secondOffsetX) {
  // 1. Plot set-up.
  PlotStride = pitch;
  PlotColourTable = colourTable;
  PlotLimitX = PlotBound(plotMaxX, 1);
  PlotLimitY = PlotBound(plotMaxY, 2);
  PlotCursor = PlotList;
  int32_t* const origin = frame + PlotOriginOffset(1, pitch);
  const uint32_t baseRow = static_cast<uint32_t>(baseHue) * 64u;  // hue in 1/64 steps

  // 2. The attractors as sized stars.
  if (attractorSize > 0) {
    const float depthScale = 4.0f / static_cast<float>(attractorSize);
    for (int32_t k = 0; k < attractorCount; ++k) {
      const float* a = attractors + kAttractorFloats * static_cast<intptr_t>(k);
      const double z = a[2];
      PlotSizedStar(TruncInt(a[0] / z * projScale + centerX), TruncInt(a[1] / z * projScale + centerY),
                    static_cast<float>(depthScale / z), static_cast<int32_t>(baseRow));
    }
  }

  // 3. Every particle pulled and moved.
  MoveAttractedParticles(attractorCount, particleCount, attractors, particles);

  // 4. One pixel per particle ahead of the viewer (two when asked).
  const double hueK = hueScale * 64.0, levelK = levelScale;
  const uint32_t secondRow = static_cast<uint32_t>(secondHueOffset) * 64u;
  for (int32_t i = 0; i < particleCount; ++i) {
    const float* p = particles + kTirrowParticleFloats * static_cast<intptr_t>(i);
    if (p[2] <= 0.0f) continue;
    const float f = static_cast<float>(static_cast<double>(projScale) / p[2]);
    const int32_t y = TruncInt(static_cast<double>(f) * p[1] + centerY);
    if (static_cast<uint32_t>(y) >= static_cast<uint32_t>(PlotLimitY)) continue;
    const int32_t x = TruncInt(static_cast<double>(f) * p[0] + centerX);
    if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(PlotLimitX)) continue;

    const uint32_t h = static_cast<uint32_t>(SourceValue(hueSource, hueK, p));
    int32_t level = SourceValue(levelSource, levelK, p);
    if (level > 63) level = levelWrap == 1 ? level & 63 : 63;
    const int32_t colour = TirrowColour(colourTable, baseRow + h, level);
    AddPlotPoint(x, y, colour, ColourBrightness(colour));
    if (drawTwice == 1) {
      const int32_t x2 = TruncInt((static_cast<double>(p[0]) - secondOffsetX) * f + centerX);
      if (static_cast<uint32_t>(x2) < static_cast<uint32_t>(PlotLimitX)) {
        const int32_t second = TirrowColour(colourTable, baseRow + h + secondRow, level);
        AddPlotPoint(x2, y, second, ColourBrightness(second));
      }
    }
  }

  // 5. Flush.
  FlushPlotList(origin, PlotCursor);
}
