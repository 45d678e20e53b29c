// A form as the placement helpers (forms/placement.h) see it, with no
// window: it takes the states a form takes and records every move as
// "left,top" or "left,top,width,height" (whole twips).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz::test {

struct PlacementForm {
  int16_t state = 0;
  int16_t BorderStyle = 2;
  float l = 1000, t = 2000, w = 6000, h = 4000;
  std::vector<std::string> moves;
  int16_t WindowState() const { return state; }
  bool SetWindowState(int16_t s) {
    if (s < 0 || s > 2) return false;
    state = s;
    return true;
  }
  float Left() const { return l; }
  float Top() const { return t; }
  float Width() const { return w; }
  float Height() const { return h; }
  bool Move(float left, float top, float width = -1, float height = -1) {
    l = left;
    t = top;
    if (width >= 0) w = width;
    if (height >= 0) h = height;
    moves.push_back(Whole(left) + "," + Whole(top) + (width >= 0 ? "," + Whole(width) + "," + Whole(height) : ""));
    return true;
  }

 private:
  // The record keeps whole twips; a value no int holds is written as is.
  static std::string Whole(float v) {
    return v > -2147483648.0f && v < 2147483648.0f ? std::to_string(static_cast<int>(v)) : std::to_string(v);
  }
};

}  // namespace qz::test
