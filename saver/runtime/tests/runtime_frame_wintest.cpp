// Under Wine, the frame pipeline on real windows with KELDRA.dll: frames
// rendered and presented into a picture box and read back (lit where the
// stars are, black elsewhere); the desktop captured into memory (no file)
// and shown through by the full-screen blend, and left out when its size
// does not fit the frame; the message rasterised with a real font and
// plotted inside the frame; the hue cone drawn into a picture box and its
// image with the marker lines placed. Screenshots of the presented frames
// and of the hue panel are saved beside the test programs.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/screen_metrics.h"
#include "base/vb.h"
#include "forms/app.h"
#include "forms/forms.h"
#include "runtime/blend_present.h"
#include "runtime/colour_filters.h"
#include "runtime/desktop_capture.h"
#include "runtime/display_modes.h"
#include "runtime/effect_settings.h"
#include "runtime/form_targets.h"
#include "runtime/globals.h"
#include "runtime/hue_cone.h"
#include "runtime/hue_wheel.h"
#include "runtime/keldra_binding.h"
#include "runtime/on_screen_message.h"
#include "runtime/render_surface.h"
#include "settings/registry.h"
#include "support/forms_support.h"
#include "support/light_scene.h"
#include "support/window_pixels.h"
#include "support/wine_support.h"

namespace qz {
namespace {

using test::Pump;

using test::ReadWindow;
using test::SaveWindow;

// A form with the picture box a loop animates in.
class PreviewForm : public forms::Form {
 public:
  forms::PictureBox picPreview;
  explicit PreviewForm(int w, int h) {
    SetCaption("Frame pipeline");
    SetScaleMode(forms::vbPixels);
    DesignClientWidth = static_cast<float>(w + 20);
    DesignClientHeight = static_cast<float>(h + 20);
    DesignLeft = DesignTop = 0;
    Add(picPreview, nullptr, 10, 10, static_cast<float>(w), static_cast<float>(h));
    picPreview.SetScaleMode(forms::vbPixels);
    picPreview.BorderStyle = 0;
    picPreview.SetBackColor(0x000000);
  }
};

test::LightScene g_scene;

// A scene of theme 1 with `orbs` orbs and 10 x `stars` stars, 40 frames into its burst.
void PrepareScene(int32_t orbs, int32_t stars) {
  FramePitch = FrameWidth;
  ASSERT_TRUE(g_scene.Prepare(1, orbs, stars, 40, 5));
}

void RunFrames(int frames) {
  for (int f = 0; f < frames; ++f) {
    g_scene.Render();
    zDX8_BlendBlit_Surface(-1, -1);
    g_scene.HueStep();
    forms::DoEvents();
  }
}

class FramePipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ResetQorvRegistry());
    const int32_t tx = forms::Screen::TwipsPerPixelX(), ty = forms::Screen::TwipsPerPixelY();
    SetScreenMetrics(tx, ty, GetSystemMetrics(SM_CXSCREEN) * tx, GetSystemMetrics(SM_CYSCREEN) * ty);
    RunMode = 0;
    BitsPerPixel = 32;
    G_bCancel = 0;
  }
  void TearDown() override {
    RunMode = 0;
    SaverSurface = nullptr;
    StoreDesktopPicture({});
    DesktopPercent = DesktopFrames = 0;
    FilterMode = FilterMask = 0;
    test::ResetQorvRegistry();
  }
};

TEST_F(FramePipeline, FramesPresentedIntoAPictureBoxAndReadBack) {
  PreviewForm form(477, 357);  // an odd width: the frame is 480 wide, the box grows
  ASSERT_TRUE(form.Show());
  Pump();
  PictureBoxTarget target(form.picPreview);
  InitRenderSurface(target, false, 1.0f);
  ASSERT_EQ(FrameWidth, 480);
  ASSERT_EQ(FrameHeight, 357);
  EXPECT_FLOAT_EQ(form.picPreview.ScaleWidth(), 480);
  PrepareScene(100, 600);  // 6,000 stars
  RunFrames(40);
  ASSERT_NE(GetModuleHandleA("KELDRA.dll"), nullptr);

  // The last frame as presented: the window shows GlowBuffer pixel for pixel.
  const std::vector<int32_t> shown = ReadWindow(form.picPreview.hWnd(), FrameWidth, FrameHeight);
  int lit = 0, litShown = 0, mismatched = 0;
  for (int i = 0; i < FrameWidth * FrameHeight; ++i) {
    const int32_t frame = GlowBuffer[i] & 0xFFFFFF;
    lit += frame != 0;
    litShown += shown[i] != 0;
    mismatched += shown[i] != frame;
  }
  EXPECT_GT(lit, 2000);  // stars and their glow
  EXPECT_LT(lit, FrameWidth * FrameHeight * 9 / 10);  // and black around them
  EXPECT_EQ(litShown, lit);
  EXPECT_EQ(mismatched, 0);
  SaveWindow(form.hWnd(), static_cast<int>(form.ScaleWidth()), static_cast<int>(form.ScaleHeight()),
             "runtime_frame_present.bmp");

  // With a filter the filtered picture is shown.
  SetFilterEffect(8, 3);  // Film Negative
  RunFrames(1);
  const std::vector<int32_t> negative = ReadWindow(form.picPreview.hWnd(), FrameWidth, FrameHeight);
  EXPECT_EQ(negative[10 * FrameWidth + 10], (GlowBuffer[10 * FrameWidth + 10] ^ 0xFFFFFF) & 0xFFFFFF);
  SaveWindow(form.hWnd(), static_cast<int>(form.ScaleWidth()), static_cast<int>(form.ScaleHeight()),
             "runtime_frame_present_negative.bmp");
  form.Unload();
}

// A full-screen window painted in eight colour bands: the user's desktop.
LRESULT CALLBACK BandsProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT r;
    GetClientRect(w, &r);
    const COLORREF bands[8] = {RGB(200, 40, 40),  RGB(40, 200, 40),  RGB(40, 40, 200),   RGB(200, 200, 40),
                               RGB(40, 200, 200), RGB(200, 40, 200), RGB(220, 220, 220), RGB(120, 80, 40)};
    for (int i = 0; i < 8; ++i) {
      RECT b{r.right * i / 8, 0, r.right * (i + 1) / 8, r.bottom};
      HBRUSH brush = CreateSolidBrush(bands[i]);
      FillRect(dc, &b, brush);
      DeleteObject(brush);
    }
    EndPaint(w, &ps);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

HWND FullScreenWindow(WNDPROC proc, const char* cls) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = cls;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(WS_EX_TOPMOST, cls, cls, WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                           GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, wc.hInstance, nullptr);
  UpdateWindow(w);
  Pump();
  return w;
}

// The saver window's hidden picture box.
class SaverForm : public forms::Form {
 public:
  forms::PictureBox picScreen;
  SaverForm() {
    SetScaleMode(forms::vbPixels);
    BorderStyle = forms::vbBSNone;
    DesignClientWidth = 100;
    DesignClientHeight = 100;
    Add(picScreen, nullptr, 0, 0, 100, 100);
    picScreen.SetScaleMode(forms::vbPixels);
    picScreen.BorderStyle = 0;
    picScreen.SetVisible(false);
  }
};

TEST_F(FramePipeline, FullScreenDesktopBlendShowsTheCapturedDesktop) {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  DisplayModes = DisplayModesForScreen(ScreenWidthPx, ScreenHeightPx);
  RunMode = 1;
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwd);
  const std::string snapshot = std::string(cwd) + "\\ScreenCapture.bmp";
  DeleteFileA(snapshot.c_str());

  HWND desktop = FullScreenWindow(BandsProc, "QzBands");
  SaverForm saver;
  ASSERT_TRUE(saver.Load());
  PictureBoxTarget screen(saver.picScreen);
  CaptureDesktopToBuffer(screen);
  DestroyWindow(desktop);
  Pump();
  // Into memory, at the frame's size; nothing written to disk.
  EXPECT_EQ(GetFileAttributesA(snapshot.c_str()), INVALID_FILE_ATTRIBUTES);
  int32_t fw, fh;
  FullScreenFrameSize(fw, fh);
  ASSERT_EQ(DesktopByteCount, 3 * fw * fh);
  const uint8_t* topLeft = &DesktopOriginal24[3 * static_cast<size_t>(fh - 1) * fw];  // bottom row first
  EXPECT_EQ(topLeft[2], 200);  // red band: B, G, R = 40, 40, 200
  EXPECT_EQ(topLeft[0], 40);

  HWND window = FullScreenWindow(DefWindowProcA, "QzSaver");
  WindowSurface surface(window);
  SaverSurface = &surface;
  ASSERT_TRUE(SaveZavadSetting("DirectX", "DX_DesktopPercent", "50"));
  InitRenderSurface(screen, false, 1.0f);
  FramePitch = FrameWidth;
  ASSERT_TRUE(DesktopMatchesFrame());
  PrepareScene(40, 100);  // the theme's load takes the blend settings
  ASSERT_EQ(DesktopPercent, 50);
  ASSERT_EQ(DesktopFrames, 0);
  RunFrames(15);
  const std::vector<int32_t> shown = ReadWindow(window, sw, sh);
  // Each band darkened to half where no star is: 200 -> 100, 40 -> 20.
  const int32_t expectBands[8] = {0x641414, 0x146414, 0x141464, 0x646414, 0x146464, 0x641464, 0x6E6E6E, 0x3C2814};
  for (int band = 0; band < 8; ++band) {
    int hits = 0, total = 0;
    for (int y = 5; y < sh; y += 37) {
      const int x = sw * band / 8 + sw / 16;
      const int i = y * sw + x;
      if (GlowBuffer[static_cast<size_t>(y) * FrameWidth + x] != 0) continue;  // a star lies on it
      ++total;
      hits += shown[i] == expectBands[band];
    }
    EXPECT_GT(total, 5);
    EXPECT_EQ(hits, total) << "band " << band;
  }
  SaveWindow(window, sw, sh, "runtime_frame_desktop_blend.bmp");

  // A picture of another size (the display changed): presented without it.
  std::vector<uint8_t> other(3 * static_cast<size_t>(FrameWidth - 4) * FrameHeight, 0x80);
  StoreDesktopPicture(other);
  RunFrames(1);
  const std::vector<int32_t> plain = ReadWindow(window, sw, sh);
  int mismatched = 0;
  for (int y = 0; y < sh; y += 7)
    for (int x = 0; x < sw; x += 7) mismatched += plain[y * sw + x] != (GlowBuffer[y * FrameWidth + x] & 0xFFFFFF);
  EXPECT_EQ(mismatched, 0);
  SaverSurface = nullptr;
  DestroyWindow(window);
  saver.Unload();
}

TEST_F(FramePipeline, MessageWithARealFont) {
  RunMode = 1;
  FrameWidth = FramePitch = 320, FrameHeight = 240;
  GlowBuffer.assign(320 * 240 + 1, 0);
  FontTOff = 20;
  RenderMessagePixels("QORV Zavad", "Arial", 24, HueColorFromDegrees(180));
  ASSERT_GT(MessagePointCount, 200);
  const auto [minX, maxX] = std::minmax_element(MessagePointX.begin(), MessagePointX.end());
  EXPECT_GT(*minX, 40);  // centred
  EXPECT_LT(*maxX, 280);
  EXPECT_LT(std::abs((*minX + *maxX) - 320), 12);
  ASSERT_TRUE(PlotMessagePoints(0x00FFFFFF));
  int lit = 0;
  for (int32_t p : GlowBuffer) lit += p == 0x00FFFFFF;
  EXPECT_EQ(lit, MessagePointCount);

  // A long text in a large font on the smallest frame: nothing outside it.
  FrameWidth = FramePitch = 16, FrameHeight = 12;
  FontTOff = 2;
  GlowBuffer.assign(16 * 12 + 16 * 100, 0x00ABCDEF);
  std::fill(GlowBuffer.begin(), GlowBuffer.begin() + 16 * 12, 0);
  RenderMessagePixels(std::string(100, 'W'), "Arial", 60, HueColorFromDegrees(0));
  EXPECT_EQ(MessagePointCount, kMaxMessagePoints);
  ASSERT_TRUE(PlotMessagePoints(0x0000FF00));
  for (size_t i = 16 * 12; i < GlowBuffer.size(); ++i) ASSERT_EQ(GlowBuffer[i], 0x00ABCDEF) << i;
  RunMode = 0;
}

// The settings dialog's hue panel: picture, image, lines and buttons.
class HuePanelForm : public forms::Form {
 public:
  forms::PictureBox picHueWheel;
  forms::Image imgHueWheel;
  forms::ControlArray<forms::LineShape> linWedge;
  forms::ControlArray<forms::CommandButton> cmdHueProps;
  forms::ControlArray<forms::TextBox> txtColorProps, txtFilterRGB;
  HuePanelForm() {
    SetCaption("Hue panel");
    DesignClientWidth = 5400;
    DesignClientHeight = 2600;
    DesignLeft = DesignTop = 0;
    Add(imgHueWheel, nullptr, 120, 120, 1650, 1650);
    imgHueWheel.Stretch = true;
    Add(picHueWheel, nullptr, 1920, 120, 1650, 1650);
    picHueWheel.SetScaleMode(forms::vbPixels);
    picHueWheel.BorderStyle = 0;
    picHueWheel.SetBackColor(0x000000);
    const int32_t colours[5] = {0, 0xFF0000, 0xFF0000, 0xFF, 0xFF};
    const int16_t widths[5] = {1, 2, 2, 3, 3};
    for (int i = 0; i < 5; ++i) {
      Add(linWedge, i, nullptr, 0, 0, 0, 0);
      linWedge(i).BorderColor = colours[i];
      linWedge(i).BorderWidth = widths[i];
    }
    Add(cmdHueProps, 0, nullptr, 120, 1900, 1200, 360).SetCaption("Hue Cone");
    Add(cmdHueProps, 1, nullptr, 1400, 1900, 1200, 360).SetCaption("Hue Dynamics");
    const int boxes[] = {0, 1, 2, 3, 10, 11, 12, 13, 14};
    const char* texts[] = {"100", "25", "200", "45", "20", "40", "7200", "30000", "90"};
    for (int k = 0; k < 9; ++k) Add(txtColorProps, boxes[k], nullptr, 3700, 120 + 240 * k, 800, 240).SetText(texts[k]);
    for (int k = 0; k < 3; ++k) Add(txtFilterRGB, k, nullptr, 4600, 120 + 300 * k, 600, 285);
  }
};

TEST_F(FramePipeline, HueConeAndMarkersDrawnIntoTheDialogsControls) {
  HuePanelForm form;
  ASSERT_TRUE(form.Show());
  Pump();
  form.cmdHueProps(1).SetFontBold(true);
  PictureBoxHueCone picture(form.picHueWheel, form.imgHueWheel);
  TextBoxArrayFields colorProps(form.txtColorProps);
  FormHueMarkerLines markers(form.imgHueWheel, form.linWedge, form.cmdHueProps);
  HueWheelPanel panel{&picture, &colorProps, &markers};
  HueConeGeometryReady = false;
  RefreshHueWheelPanel(panel);
  Pump();

  const int w = static_cast<int>(form.picHueWheel.ScaleWidth());
  ASSERT_GT(w, 50);
  EXPECT_GT(HueConePixelCount, 2000);
  // The centre is the lightest level of hue 512 (cyan), window order.
  std::vector<int32_t> wheel(1024), cone(65536);
  for (int i = 0; i < 1024; ++i) wheel[i] = HueWheelColor(i);
  lib::CalcHueConeBrightness(wheel.data(), cone.data(), 1, 100, 25, 200, 45, 0.0f, 0.0f, 0.0f);
  HDC dc = form.picHueWheel.hDC();
  const int cx = vb::CLngOr(w * 0.5, 0);
  const int cy = vb::CLngOr(form.picHueWheel.ScaleHeight() * 0.5 - 1, 0);
  EXPECT_EQ(static_cast<int32_t>(GetPixel(dc, cx - 1, cy)), cone[512 * 64 + 62]);
  EXPECT_EQ(static_cast<int32_t>(GetPixel(dc, 0, 0)), 0);  // outside the disk
  EXPECT_NE(form.imgHueWheel.Picture(), nullptr);
  // The marker lines over the image, in twips.
  const float x0 = 120 + 825, y0 = 120 + 825;
  EXPECT_NEAR(form.linWedge(0).X2(), x0, 0.5);  // 90 degrees: straight up
  EXPECT_NEAR(form.linWedge(0).Y2(), y0 - 0.475 * 1650, 0.5);
  EXPECT_TRUE(form.linWedge(3).Visible());
  form.cmdHueProps(1).SetFontBold(false);
  RefreshHueWheelPanel(panel);
  EXPECT_FALSE(form.linWedge(3).Visible());
  form.cmdHueProps(1).SetFontBold(true);
  RefreshHueWheelPanel(panel);
  Pump();
  SaveWindow(form.hWnd(), static_cast<int>(form.ScaleWidth() / TwipsPerPixelX),
             static_cast<int>(form.ScaleHeight() / TwipsPerPixelY), "runtime_hue_panel.bmp");

  // The filter boxes through the same adaptor.
  TextBoxArrayFields rgb(form.txtFilterRGB);
  SetFilterEffect(1, kMaskShowInFields, &rgb);
  EXPECT_EQ(form.txtFilterRGB(0).Text(), "255");
  EXPECT_EQ(form.txtFilterRGB(2).Text(), "0");
  form.txtFilterRGB(1).SetText("12.5");
  SetFilterEffect(6, kMaskFromFields, &rgb);
  EXPECT_EQ(FilterMask, 0xFF0C00);
  form.Unload();
}

}  // namespace
}  // namespace qz
