// The settings dialog's hue panel in memory: a picture box that keeps its
// pixels, an image that counts its copies, and marker lines.
#pragma once

#include <map>
#include <vector>

#include "runtime/hue_cone.h"

namespace qz::test {

// The pixels start at -1, so a test can tell untouched pixels from cleared ones (0) and painted
// ones. The counters record how often each call was made.
class FakeHuePicture : public HueConePicture {
 public:
  // The pixel count is w × h, truncated to a whole number.
  FakeHuePicture(float w, float h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), -1) {}
  bool InnerSize(float& w, float& h) const override {
    w = width;
    h = height;
    return true;
  }
  bool Clear() override {
    ++clears;
    std::fill(pixels.begin(), pixels.end(), 0);
    return true;
  }
  bool PaintPixels(int32_t count, const int32_t* xs, const int32_t* ys, const int32_t* colours) override {
    ++paints;
    // Holds the number of pixels asked for, including those skipped below for lying outside the
    // box.
    painted = count;
    for (int32_t i = 0; i < count; ++i) {
      if (xs[i] < 0 || ys[i] < 0 || xs[i] >= width || ys[i] >= height) continue;  // outside the box
      pixels[static_cast<std::size_t>(ys[i] * width + xs[i])] = colours[i];
    }
    return true;
  }
  bool CopyToImage() override {
    ++copies;
    return true;
  }
  // Rows are stored one after another: with a width of 4, pixel (1, 2) is element 9.
  int32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

  float width, height;
  std::vector<int32_t> pixels;
  int clears = 0, paints = 0, copies = 0, painted = 0;
};

// Marker lines in memory: the first SetLine or SetLineVisible for an index creates its entry,
// visible by default. The field placed counts that line's SetLine calls.
class FakeMarkers : public HueMarkerLines {
 public:
  struct Line {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = true;
    int placed = 0;
  };
  bool ImageRect(float& l, float& t, float& w, float& h) const override {
    l = left, t = top, w = width, h = height;
    return true;
  }
  bool DynamicsPanelCurrent() const override { return dynamics; }
  bool SetLine(int i, float x1, float y1, float x2, float y2) override {
    Line& l = lines[i];
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    ++l.placed;
    return true;
  }
  bool SetLineVisible(int i, bool v) override {
    lines[i].visible = v;
    return true;
  }
  // The image rectangle that ImageRect reports; a test can change it before the call.
  float left = 3270, top = 180, width = 1650, height = 1650;
  bool dynamics = false;
  std::map<int, Line> lines;
};

}  // namespace qz::test
