// The shared plot list: append limits, capacity, the brightest-wins flush and
// the sized-star patterns.
#include <gtest/gtest.h>

#include <vector>

#include "keldra_internal.h"

using namespace keldra;

namespace {

class KeldraPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStaticsForTests();
    // Points the cursor at the start of the list; AddPlotPoint drops every point while the cursor
    // is null, as AppendPastCapacityIsDropped checks.
    PlotCursor = PlotList;
    PlotLimitX = 10;
    PlotLimitY = 5;
    PlotStride = 16;
  }
  void TearDown() override { ResetStaticsForTests(); }
  // Records appended so far, measured as the cursor's distance from the start of PlotList.
  int32_t Count() const { return static_cast<int32_t>(PlotCursor - PlotList); }
};

TEST_F(KeldraPlot, AppendKeepsPointsInsideTheLimits) {
  // A point is kept only when 0 <= x < 10 and 0 <= y < 5. The INT32_MIN and INT32_MAX cases check
  // that an extreme coordinate is rejected rather than wrapping into range through the offset
  // arithmetic.
  struct Case {
    int32_t x, y;
    bool kept;
  } cases[] = {{0, 0, true},   {9, 4, true},         {-1, 0, false},       {10, 0, false},
               {0, -1, false}, {0, 5, false},        {INT32_MIN, 0, false}, {3, INT32_MAX, false}};
  for (const Case& c : cases) {
    // Each case starts from an empty list, so the count is 0 or 1 for that case alone.
    PlotCursor = PlotList;
    AddPlotPoint(c.x, c.y, 0x123456, 99);
    ASSERT_EQ(Count(), c.kept ? 1 : 0) << c.x << "," << c.y;
    if (c.kept) {
      // Offset is y times the stride of 16 plus x; for (9, 4) that is 73.
      EXPECT_EQ(PlotList[0].offset, c.y * 16 + c.x);
      EXPECT_EQ(PlotList[0].brightness, 99);
      EXPECT_EQ(PlotList[0].colour, 0x123456);
    }
  }
}

TEST_F(KeldraPlot, AppendPastCapacityIsDropped) {
  // One slot is left: the first append fills it and moves the cursor to PlotListEnd, the second is
  // dropped, so the last slot keeps colour 7.
  PlotCursor = PlotListEnd - 1;
  AddPlotPoint(1, 1, 7, 7);
  AddPlotPoint(2, 1, 8, 8);
  EXPECT_EQ(PlotCursor, PlotListEnd);
  EXPECT_EQ(PlotList[kPlotListCapacity - 1].colour, 7);
  // A cursor that no effect has set yet drops the point too.
  PlotCursor = nullptr;
  AddPlotPoint(1, 1, 7, 7);
  EXPECT_EQ(PlotCursor, nullptr);
}

// The origin is element 33, pixel (1, 2) of a 16-wide frame. A record replaces a pixel only when
// its brightness is strictly greater than the channel sum the pixel holds at that moment, so a
// later equal record loses and a later brighter one wins.
TEST_F(KeldraPlot, FlushKeepsTheBrightestAndTheFirstOfEqualOnes) {
  std::vector<int32_t> frame(16 * 8, 0);
  frame[2 * 16 + 1] = 0x0A0A0A;  // sum 30, at the origin
  int32_t* origin = frame.data() + 2 * 16 + 1;
  AddPlotPoint(0, 0, 0x00001E, 30);   // equal to the pixel: stays
  AddPlotPoint(1, 0, 0x000050, 80);   // first of two equal
  AddPlotPoint(1, 0, 0x005000, 80);   // second equal: loses
  AddPlotPoint(2, 0, 0x000064, 100);  // bright first
  AddPlotPoint(2, 0, 0x000032, 50);   // dimmer later: loses
  AddPlotPoint(3, 1, 0x000010, 16);
  AddPlotPoint(3, 1, 0x000020, 32);  // brighter later: wins
  FlushPlotList(origin, PlotCursor);
  EXPECT_EQ(frame[2 * 16 + 1], 0x0A0A0A);
  // The record at (1, 0) lands one element right of the origin, at 2 * 16 + 2.
  EXPECT_EQ(frame[2 * 16 + 2], 0x000050);
  EXPECT_EQ(frame[2 * 16 + 3], 0x000064);
  // (3, 1) is offset 16 + 3 = 19 from element 33, giving element 52 = 3 * 16 + 4.
  EXPECT_EQ(frame[3 * 16 + 4], 0x000020);
  // The flush does not rewind the cursor; a caller must reset PlotCursor itself before plotting
  // the next frame.
  EXPECT_EQ(Count(), 7);  // the flush leaves the cursor
  int nonzero = 0;
  for (int32_t p : frame) nonzero += p != 0;
  // The three pixels written plus the pre-lit origin pixel; no record touches anything else.
  EXPECT_EQ(nonzero, 4);
}

TEST_F(KeldraPlot, FlushWithNoRecordsWritesNothing) {
  std::vector<int32_t> frame(16 * 8, 0);
  PlotList[0] = {0, 765, 0xFFFFFF};  // stale record before the end
  // The end pointer equals the list start, so no record is read, including the bright stale one in
  // slot 0.
  FlushPlotList(frame.data(), PlotList);
  for (int32_t p : frame) EXPECT_EQ(p, 0);
}

// Colour table whose entries name their own hue row and level.
std::vector<int32_t> LevelTable() {
  std::vector<int32_t> t(kHueConeTableSize);
  // Entry i holds its row i >> 6 in bits 8 and up and its level i & 63 in the low six bits; entry
  // 0x1200 + 63 is (72 << 8) | 63.
  for (int32_t i = 0; i < kHueConeTableSize; ++i) t[i] = ((i >> 6) << 8) | (i & 63);
  return t;
}

// Each threshold that the depth falls below adds points: 1 at the centre, 2 for each of the next
// two thresholds, then 4 each, reaching 29; a depth of -1 still gives only 29.
TEST_F(KeldraPlot, SizedStarGrowsAsDepthFalls) {
  const std::vector<int32_t> table = LevelTable();
  PlotColourTable = table.data();
  PlotLimitX = PlotLimitY = 100;
  PlotStride = 100;
  struct Case {
    float depth;
    int32_t count;
  } cases[] = {  // 0.9f is 0.89999998 (passes < 0.9), 0.8f is 0.80000001 (does not)
      {0.95f, 1},  {0.9f, 3},   {0.85f, 3},  {0.8f, 3},   {0.79f, 5},  {0.55f, 9},
               {0.45f, 13}, {0.35f, 17}, {0.25f, 21}, {0.15f, 25}, {0.05f, 29}, {-1.0f, 29}};
  for (const Case& c : cases) {
    PlotCursor = PlotList;
    // At (50, 50) in a 100 by 100 area every point within 8 of the centre is inside, so the count
    // depends on depth alone.
    PlotSizedStar(50, 50, c.depth, 0x1234);
    EXPECT_EQ(Count(), c.count) << c.depth;
  }
}

TEST_F(KeldraPlot, NearestStarPatternAndLevels) {
  const std::vector<int32_t> table = LevelTable();
  PlotColourTable = table.data();
  PlotLimitX = PlotLimitY = 100;
  PlotStride = 100;
  // The index 0x1234 is masked to its row start 0x1200 = 72 * 64, so every colour is (72 << 8) |
  // level.
  PlotSizedStar(50, 50, 0.05f, 0x1234);  // hue row 0x1200 = hue 72
  struct Point {
    int dx, dy, level;
  } expect[29] = {{0, 0, 63},  {-1, 0, 45},  {1, 0, 45},   {0, -1, 45}, {0, 1, 45},  {-2, 0, 30},
                  {2, 0, 30},  {0, -2, 30},  {0, 2, 30},   {-4, 0, 20}, {4, 0, 20},  {0, -4, 20},
                  {0, 4, 20},  {-2, -2, 15}, {-2, 2, 15},  {2, -2, 15}, {2, 2, 15},  {-6, 0, 10},
                  {6, 0, 10},  {0, -6, 10},  {0, 6, 10},   {-4, -4, 0}, {-4, 4, 0},  {4, -4, 0},
                  {4, 4, 0},   {-8, 0, 0},   {8, 0, 0},    {0, -8, 0},  {0, 8, 0}};
  // Records must come in this order, ring by ring, for the per-index checks below.
  ASSERT_EQ(Count(), 29);
  for (int i = 0; i < 29; ++i) {
    const int32_t colour = (72 << 8) | expect[i].level;
    EXPECT_EQ(PlotList[i].offset, (50 + expect[i].dy) * 100 + 50 + expect[i].dx) << i;
    EXPECT_EQ(PlotList[i].colour, colour) << i;
    // Each record's brightness is recomputed from its colour, not passed in.
    EXPECT_EQ(PlotList[i].brightness, ColourBrightness(colour)) << i;
  }
}

TEST_F(KeldraPlot, SizedStarNearTheEdgeDropsOutsidePointsOneByOne) {
  const std::vector<int32_t> table = LevelTable();
  PlotColourTable = table.data();
  PlotLimitX = PlotLimitY = 100;
  PlotStride = 100;
  // Points with a negative coordinate are dropped one at a time; the rest of the pattern is still
  // appended.
  PlotSizedStar(1, 1, 0.05f, 0);
  // Inside: centre, (0,1), (2,1), (1,0), (1,2), (3,1), (1,3), (5,1), (1,5),
  // (3,3), (7,1), (1,7), (5,5), (9,1), (1,9).
  EXPECT_EQ(Count(), 15);
}

TEST_F(KeldraPlot, LookupHueLevelMasksTheHue) {
  const std::vector<int32_t> table = LevelTable();
  PlotColourTable = table.data();
  // The hue keeps only its low 10 bits and picks the 64-entry row, so 1024 + 72 reads row 72 and
  // -1 reads row 1023.
  EXPECT_EQ(LookupHueLevel(72, 5), (72 << 8) | 5);
  EXPECT_EQ(LookupHueLevel(1024 + 72, 63), (72 << 8) | 63);
  EXPECT_EQ(LookupHueLevel(-1, 0), 1023 << 8);
}

}  // namespace
