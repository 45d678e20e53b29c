// Labels that size themselves to their caption (AutoSize): with WordWrap the
// height follows the text wrapped at the label's width, without it width
// and height follow the unwrapped lines.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "forms/forms.h"
#include "support/forms_support.h"

using namespace qz::forms;

namespace {

// The text's size in the label's font, in pixels (DrawText's own measure).
SIZE Measured(const Label& l, const std::string& text, int wrapWidth) {
  HDC dc = GetDC(nullptr);
  LOGFONTA lf{};
  lf.lfHeight = -MulDiv(static_cast<int>(l.Font().size * 100), GetDeviceCaps(dc, LOGPIXELSY), 7200);
  lf.lfWeight = l.Font().bold ? FW_BOLD : FW_NORMAL;
  lstrcpynA(lf.lfFaceName, l.Font().name.c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, wrapWidth, 0};
  DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | (wrapWidth ? DT_WORDBREAK : 0));
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return {r.right, r.bottom};
}

class SizingForm : public Form {
 public:
  Label wrapped, single;
  SizingForm() {
    SetScaleMode(vbPixels);
    DesignClientWidth = 400;
    DesignClientHeight = 300;
    Add(wrapped, nullptr, 10, 10, 120, 20);
    wrapped.AutoSize = true;
    Add(single, nullptr, 10, 200, 50, 20);
    single.AutoSize = true;
    single.WordWrap = false;
  }
};

TEST(FormsLabelAutoSize, CaptionSizesTheLabel) {
  SizingForm f;
  ASSERT_TRUE(f.Show());
  const std::string text = "A caption long enough to wrap over several lines of this narrow label.";
  f.wrapped.SetCaption(text);
  const SIZE w = Measured(f.wrapped, text, 120);
  EXPECT_FLOAT_EQ(f.wrapped.Width(), 120);
  EXPECT_FLOAT_EQ(f.wrapped.Height(), static_cast<float>(w.cy));
  EXPECT_GT(w.cy, 3 * 10);  // several lines
  f.single.SetCaption("One line\r\nand a second, longer line");
  const SIZE s = Measured(f.single, "One line\r\nand a second, longer line", 0);
  EXPECT_FLOAT_EQ(f.single.Width(), static_cast<float>(s.cx));
  EXPECT_FLOAT_EQ(f.single.Height(), static_cast<float>(s.cy));
  // A label without AutoSize keeps its size.
  Label& plain = f.single;
  plain.AutoSize = false;
  plain.SetCaption("x");
  EXPECT_FLOAT_EQ(plain.Width(), static_cast<float>(s.cx));
  f.Unload();
}

}  // namespace
