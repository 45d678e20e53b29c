// Render targets and surfaces in memory for the frame-pipeline tests: a
// picture box with an inner size, a border and a container that measures
// in pixels or twips, and a surface that records every stretch.
#pragma once

#include <string>
#include <vector>

#include "runtime/frame_surface.h"

namespace qz::test {

// One stretch onto a surface, with a copy of the pixels it showed.
struct Stretch {
  int32_t x, y, w, h, srcW, srcH;
  const int32_t* bits;
  std::vector<int32_t> pixels;
  FrameBitmapHeader header;
};

class RecordingSurface : public FrameSurface {
 public:
  bool StretchFrame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH, const int32_t* bits,
                    const FrameBitmapHeader& header) override {
    const std::size_t n = static_cast<std::size_t>(srcW) * static_cast<std::size_t>(srcH);
    stretches.push_back({x, y, w, h, srcW, srcH, bits, std::vector<int32_t>(bits, bits + n), header});
    return true;
  }
  std::vector<Stretch> stretches;
};

// A picture box inside a container measuring in pixels or in twips (15 per
// pixel); its border takes `border` pixels of its outer width.
class FakeBox : public RenderTarget {
 public:
  FakeBox(float innerWidth, float innerHeight, bool pixelContainer, float border = 2)
      : inner_w(innerWidth), inner_h(innerHeight), pixels(pixelContainer), border_(border) {}
  bool StretchFrame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH, const int32_t* bits,
                    const FrameBitmapHeader& header) override {
    return surface.StretchFrame(x, y, w, h, srcW, srcH, bits, header);
  }
  float ScaleWidth() const override { return inner_w; }
  float ScaleHeight() const override { return inner_h; }
  float Width() const override { return (inner_w + border_) * Unit(); }
  bool SetWidth(float w) override {
    inner_w = w / Unit() - border_;
    return true;
  }
  bool SetHeight(float h) override {
    inner_h = h / Unit() - border_;
    return true;
  }
  bool Clear() override {
    ++clears;
    return true;
  }
  bool TrailFieldText(std::string& text) const override {
    if (!hasTrail) return false;
    text = trail;
    return true;
  }

  float inner_w, inner_h;
  bool pixels;
  int clears = 0;
  bool hasTrail = false;
  std::string trail;
  RecordingSurface surface;

 private:
  float Unit() const { return pixels ? 1.0f : 15.0f; }
  float border_;
};

}  // namespace qz::test
