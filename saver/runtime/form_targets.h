// The Windows side of the frame pipeline's interfaces: a window surface,
// a picture box as render target, a control array of text boxes as dialog
// fields, and the hue panel's picture, image and marker lines, all over the
// form toolkit. The dialogs and the saver window build these from their
// controls and hand them to the runtime. (Windows only.)
#pragma once

#include <windows.h>

#include <string>

#include "forms/forms.h"
#include "runtime/dialog_fields.h"
#include "runtime/frame_surface.h"
#include "runtime/hue_cone.h"

namespace qz {

// StretchDIBits of a frame onto a device context (DIB_RGB_COLORS, SRCCOPY).
bool StretchFrameToDc(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH,
                      const int32_t* bits, const FrameBitmapHeader& header);

// The client area of a window (the full-screen saver window).
class WindowSurface : public FrameSurface {
 public:
  explicit WindowSurface(HWND window) : window_(window) {}
  bool StretchFrame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH, const int32_t* bits,
                    const FrameBitmapHeader& header) override;

 private:
  HWND window_;
};

// A picture box (pixel scale) as the render target; trailField is the
// settings dialog's txtBlendMult when the box is on the settings dialog or
// the video dialog.
class PictureBoxTarget : public RenderTarget {
 public:
  explicit PictureBoxTarget(forms::PictureBox& box, const forms::TextBox* trailField = nullptr)
      : box_(box), trail_(trailField) {}
  bool StretchFrame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH, const int32_t* bits,
                    const FrameBitmapHeader& header) override;
  float ScaleWidth() const override { return box_.ScaleWidth(); }
  float ScaleHeight() const override { return box_.ScaleHeight(); }
  float Width() const override { return box_.Width(); }
  bool SetWidth(float width) override { return box_.SetWidth(width); }
  bool SetHeight(float height) override { return box_.SetHeight(height); }
  bool Clear() override;
  bool TrailFieldText(std::string& text) const override;

 private:
  forms::PictureBox& box_;
  const forms::TextBox* trail_;
};

// A control array of text boxes.
class TextBoxArrayFields : public DialogTextFields {
 public:
  explicit TextBoxArrayFields(forms::ControlArray<forms::TextBox>& boxes) : boxes_(boxes) {}
  bool GetText(int index, std::string& text) const override;
  bool SetText(int index, const std::string& text) override;

 private:
  forms::ControlArray<forms::TextBox>& boxes_;
};

// picHueWheel (pixel scale; given a persistent image) and imgHueWheel.
class PictureBoxHueCone : public HueConePicture {
 public:
  PictureBoxHueCone(forms::PictureBox& picture, forms::Image& image) : picture_(picture), image_(image) {}
  bool InnerSize(float& width, float& height) const override;
  bool Clear() override;
  bool PaintPixels(int32_t count, const int32_t* xs, const int32_t* ys, const int32_t* colours) override;
  bool CopyToImage() override;

 private:
  forms::PictureBox& picture_;
  forms::Image& image_;
};

// linWedge(0..4) over imgHueWheel, and cmdHueProps(1)'s bold font as the
// sign that the "Hue Dynamics" panel is current.
class FormHueMarkerLines : public HueMarkerLines {
 public:
  FormHueMarkerLines(forms::Image& image, forms::ControlArray<forms::LineShape>& lines,
                     forms::ControlArray<forms::CommandButton>& panelButtons)
      : image_(image), lines_(lines), buttons_(panelButtons) {}
  bool ImageRect(float& left, float& top, float& width, float& height) const override;
  bool DynamicsPanelCurrent() const override;
  bool SetLine(int index, float x1, float y1, float x2, float y2) override;
  bool SetLineVisible(int index, bool visible) override;

 private:
  forms::Image& image_;
  forms::ControlArray<forms::LineShape>& lines_;
  forms::ControlArray<forms::CommandButton>& buttons_;
};

}  // namespace qz
