// Frame capture on Windows: the frame drawn into the caller's picture box,
// whose persistent image goes onto the clipboard, into the next file of the
// bitmap ring and onto the desktop as its wallpaper.
#include <windows.h>

#include <vector>

#include "base/screen_metrics.h"
#include "forms/forms.h"
#include "runtime/globals.h"
#include "settings/helpers.h"
#include "settings/registry.h"
#include "settings/scratch_file.h"
#include "video/frame_capture.h"
#include "video/output_folders.h"
#include "video/video_dialog.h"

namespace qz::video {

namespace {

bool SaveBoxPicture(forms::PictureBox& box, const std::string& path) { return box.SavePicture(path); }

CaptureFileWriter& FileWriter() {
  static CaptureFileWriter writer = &SaveBoxPicture;
  return writer;
}

// The box's picture saved as file: written beside it and put in its place
// only when complete, so a failed write keeps the earlier capture.
bool SaveWhole(forms::PictureBox& box, const std::string& file) {
  return WriteWholeOrNothing(file, [&box](const std::string& scratch) { return FileWriter()(box, scratch); });
}

// The clipboard emptied and given the box's image.
void PutImageOnClipboard(forms::PictureBox& box) {
  forms::ClipboardClear();
  forms::ClipboardSetBitmap(box.Image());
}

// The box's border in pixels (outer size less inner size).
SIZE BorderPixels(forms::PictureBox& box) {
  RECT outer{}, inner{};
  if (!box.hWnd() || !GetWindowRect(box.hWnd(), &outer) || !GetClientRect(box.hWnd(), &inner)) return SIZE{0, 0};
  return SIZE{(outer.right - outer.left) - inner.right, (outer.bottom - outer.top) - inner.bottom};
}

// Sizes the box so that its inner size is width x height pixels, in the
// units of its container (pixels, or twips).
void SizeBoxInside(forms::PictureBox& box, int32_t width, int32_t height, bool pixelUnits) {
  const SIZE border = BorderPixels(box);
  const float ux = pixelUnits ? 1.0f : static_cast<float>(TwipsPerPixelX);
  const float uy = pixelUnits ? 1.0f : static_cast<float>(TwipsPerPixelY);
  box.SetWidth(static_cast<float>(static_cast<int64_t>(width) + border.cx) * ux);
  box.SetHeight(static_cast<float>(static_cast<int64_t>(height) + border.cy) * uy);
}

// The current frame into the box's persistent image.
void DrawFrameInto(forms::PictureBox& box) {
  std::vector<uint32_t> pixels;
  if (!CaptureFramePixels(pixels)) return;
  HDC dc = box.hDC();
  if (!dc) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = FrameWidth;
  info.bmiHeader.biHeight = -FrameHeight;  // top row first, as the frame
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(FrameWidth), static_cast<DWORD>(FrameHeight), 0, 0, 0,
                    static_cast<UINT>(FrameHeight), pixels.data(), &info, DIB_RGB_COLORS);
  box.Refresh();
}

// The box's image stretched over the whole screen and saved to file; the
// box then gets its size back.
bool SaveScreenSizedCopy(forms::PictureBox& box, const std::string& file, bool pixelUnits) {
  HBITMAP frame = static_cast<HBITMAP>(CopyImage(box.Image(), IMAGE_BITMAP, 0, 0, 0));
  if (!frame) return false;
  const float width = box.Width(), height = box.Height();
  SizeBoxInside(box, ScreenWidthPx, ScreenHeightPx, pixelUnits);
  bool saved = false;
  if (HDC dc = box.hDC()) {
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(src, frame);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, ScreenWidthPx, ScreenHeightPx, src, 0, 0, FrameWidth, FrameHeight, SRCCOPY);
    SelectObject(src, old);
    DeleteDC(src);
    saved = SaveWhole(box, file);
  }
  DeleteObject(frame);
  box.SetWidth(width);
  box.SetHeight(height);
  return saved;
}

}  // namespace

void SetCaptureFileWriterForTests(CaptureFileWriter writer) { FileWriter() = writer ? writer : &SaveBoxPicture; }

void CopyFrameToClipboard(forms::PictureBox& box, bool containerInPixels) {
  // The capture's four to six clipboard opens wait a second in all for a
  // program holding the clipboard: the caller also reads the keys that end
  // the saver.
  forms::ClipboardWaitScope oneWait;
  PutImageOnClipboard(box);
  const int32_t passes = NextCapturePassCount(CapturePasses, FrameWidth, FrameHeight);
  CapturePasses.passCount = passes;
  for (int32_t pass = 1; pass <= passes; ++pass) {
    box.Cls();
    box.SetAutoRedraw(true);
    SizeBoxInside(box, FrameWidth, FrameHeight, containerInPixels);
    CapturePasses.width = FrameWidth;
    CapturePasses.height = FrameHeight;
    // The frame is drawn once the box has its new size and image.
    if (pass == passes) DrawFrameInto(box);
    PutImageOnClipboard(box);
  }
}

void SaveCaptureBitmap(forms::PictureBox& box, bool containerInPixels, bool setWallpaper) {
  const int32_t n = GetZavadLong("Advanced", "Adv_ImageBufferIndex", 0);
  const std::string file = JoinFolder(CaptureFolder(), CaptureFileName(n));
  // The next position is stored first: a failed save still moves the ring on.
  SaveZavadSetting("Advanced", "Adv_ImageBufferIndex",
                   NextCaptureIndex(n, GetZavadLong("Advanced", "Adv_ImageBufferMax", 100)));
  CopyFrameToClipboard(box, containerInPixels);
  bool saved = SaveWhole(box, file);
  if (!setWallpaper) return;
  // Since Windows Vista the wallpaper is not stretched for us: the file gets
  // the screen's size.
  if (LOBYTE(LOWORD(GetVersion())) >= 6) saved = SaveScreenSizedCopy(box, file, containerInPixels) && saved;
  // Only a bitmap that is really there becomes the wallpaper.
  if (!saved || !FileExists(file)) return;
  std::string path = file;
  SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, path.data(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
}

}  // namespace qz::video
