// Where frames go: the bitmap header that describes a frame buffer, a
// window surface a frame is stretched onto, and the render target (the
// picture box a loop animates in). Plain interfaces: the Windows shells
// (runtime/form_targets.h) implement them over real windows, tests over
// memory.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// The 40-byte bitmap information header (the system's BITMAPINFOHEADER
// layout) that describes a frame buffer to StretchDIBits.
struct FrameBitmapHeader {
  uint32_t biSize = 0;
  int32_t biWidth = 0;
  int32_t biHeight = 0;  // negative: rows top-down
  uint16_t biPlanes = 0;
  uint16_t biBitCount = 0;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};
static_assert(sizeof(FrameBitmapHeader) == 40, "the system's 40-byte bitmap information header");

// A window surface a frame is stretched onto (a picture box, the saver
// window). Forgotten as the present target when it is destroyed.
class FrameSurface {
 public:
  virtual ~FrameSurface();
  // Stretches srcW x srcH pixels from the top-left of bits (described by
  // header) onto the rectangle (x, y, w, h) of the surface: StretchDIBits,
  // DIB_RGB_COLORS, SRCCOPY. False when nothing could be drawn.
  virtual bool StretchFrame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH,
                            const int32_t* bits, const FrameBitmapHeader& header) = 0;
};

// The picture box a loop animates in, as the render-surface set-up reads and
// sizes it. Sizes are floats as the box reports them; a failing access
// returns false and changes nothing.
class RenderTarget : public FrameSurface {
 public:
  ~RenderTarget() override;
  // The inner size in pixels.
  virtual float ScaleWidth() const = 0;
  virtual float ScaleHeight() const = 0;
  // The outer size in the units of the box's container (twips, or pixels
  // where the container measures in pixels).
  virtual float Width() const = 0;
  virtual bool SetWidth(float width) = 0;
  virtual bool SetHeight(float height) = 0;
  // Cls, and the box's picture emptied.
  virtual bool Clear() = 0;
  // The settings dialog's trail field (txtBlendMult) for a box on the
  // settings dialog or the video dialog; false for every other box.
  virtual bool TrailFieldText(std::string& /*text*/) const { return false; }
};

}  // namespace qz
