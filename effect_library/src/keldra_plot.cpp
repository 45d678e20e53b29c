// The shared plot list: effects append one record per lit pixel, then flush
// the list into the frame keeping the brightest colour at each pixel.
#include <stdint.h>
#include <string.h>

#include "keldra_internal.h"

namespace keldra {

PlotRecord PlotList[kPlotListCapacity];
PlotRecord* PlotCursor;
int32_t PlotLimitX;
int32_t PlotLimitY;
int32_t PlotStride;
const int32_t* PlotColourTable;

void AddPlotPoint(int32_t x, int32_t y, int32_t colour, int32_t brightness) {
  if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(PlotLimitX) ||
      static_cast<uint32_t>(y) >= static_cast<uint32_t>(PlotLimitY)) {
    return;
  }
  // A full list (or a cursor no effect has set) drops the point.
  const uintptr_t at = reinterpret_cast<uintptr_t>(PlotCursor);
  if (at < reinterpret_cast<uintptr_t>(PlotList) || at >= reinterpret_cast<uintptr_t>(PlotListEnd)) return;
  PlotCursor->offset = PixelOffset(y, PlotStride, x);
  PlotCursor->brightness = brightness;
  PlotCursor->colour = colour;
  ++PlotCursor;
}

// How many records ahead the flush asks for its pixel: the stars of one
// frame lie all over it, so nearly every pixel is a cache miss, and asking
// early keeps many of them under way at once.
constexpr intptr_t kFlushAhead = 48;

void FlushPlotList(int32_t* origin, const PlotRecord* end) {
  for (const PlotRecord* r = PlotList; r < end; ++r) {
    if (end - r > kFlushAhead) __builtin_prefetch(origin + r[kFlushAhead].offset, 1);
    int32_t* p = origin + r->offset;
    const uint32_t v = static_cast<uint32_t>(*p);
    const int32_t s = static_cast<int32_t>((v & 0xFF) + ((v >> 8) & 0xFF) + (v >> 16));
    if (r->brightness > s) *p = r->colour;
  }
}

namespace {

struct StarRing {
  double below;  // appended while depth < below
  int32_t level;
  int32_t count;
  int8_t dx[4];
  int8_t dy[4];
};

constexpr StarRing kStarRings[8] = {
    {0.9, 45, 2, {-1, 1, 0, 0}, {0, 0, 0, 0}},
    {0.8, 45, 2, {0, 0, 0, 0}, {-1, 1, 0, 0}},
    {0.6, 30, 4, {-2, 2, 0, 0}, {0, 0, -2, 2}},
    {0.5, 20, 4, {-4, 4, 0, 0}, {0, 0, -4, 4}},
    {0.4, 15, 4, {-2, -2, 2, 2}, {-2, 2, -2, 2}},
    {0.3, 10, 4, {-6, 6, 0, 0}, {0, 0, -6, 6}},
    {0.2, 0, 4, {-4, -4, 4, 4}, {-4, 4, -4, 4}},
    {0.1, 0, 4, {-8, 8, 0, 0}, {0, 0, -8, 8}},
};

}  // namespace

void PlotSizedStar(int32_t x, int32_t y, float depth, int32_t colourIndex) {
  const int32_t* row = PlotColourTable + (colourIndex & 0xFFC0);
  const int32_t centre = row[63];
  AddPlotPoint(x, y, centre, ColourBrightness(centre));
  for (const StarRing& ring : kStarRings) {
    if (!(static_cast<double>(depth) < ring.below)) return;
    const int32_t colour = row[ring.level];
    const int32_t brightness = ColourBrightness(colour);
    for (int32_t i = 0; i < ring.count; ++i) {
      // Wrapping adds: a point past the int range is simply outside.
      AddPlotPoint(static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(ring.dx[i])),
                   static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(ring.dy[i])), colour,
                   brightness);
    }
  }
}

}  // namespace keldra
