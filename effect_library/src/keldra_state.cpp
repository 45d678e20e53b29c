// Load-time values of the library's statics, for tests that need a fresh
// library without a fresh process.
#include <string.h>

#include "keldra_internal.h"

namespace keldra {

void ResetStaticsForTests() {
  memset(ParticleRandomTable, 0, sizeof ParticleRandomTable);
  ParticleRandomCursorA = 0;
  ParticleRandomCursorB = 0;
  ParticleRandomCursorC = 0;
  LcgRandomState = 1;
  memset(FalloffTable, 0, sizeof FalloffTable);
  SplinePointX = SplinePointY = SplinePointZ = nullptr;
  MellixSplineX = MellixSplineY = MellixSplineZ = nullptr;
  memset(DravonPathX, 0, sizeof DravonPathX);
  memset(DravonPathY, 0, sizeof DravonPathY);
  memset(DravonPathZ, 0, sizeof DravonPathZ);
  memset(PlotList, 0, sizeof PlotList);
  PlotCursor = nullptr;
  PlotLimitX = PlotLimitY = PlotStride = 0;
  PlotColourTable = nullptr;
  HueConeCacheKey = 0;
}

}  // namespace keldra
