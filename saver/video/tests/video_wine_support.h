// Shared by the video layer's Wine tests: answering the system's
// compression-options dialog, reading an AVI file back through AVIFile, and
// reading a bitmap file with a reader of the test's own, and the clipboard's
// bitmap.
#pragma once

#include <windows.h>
#include <vfw.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/screen_metrics.h"
#include "forms/app.h"

namespace qz::test {

// The screen metrics as the program's start-up sets them.
inline void UseScreenMetrics() {
  SetScreenMetrics(forms::Screen::TwipsPerPixelX(), forms::Screen::TwipsPerPixelY(), forms::Screen::Width(),
                   forms::Screen::Height());
}

// Answers every "Video Compression" dialog this process shows, from another
// thread, for its lifetime: OK (IDOK) or Cancel (IDCANCEL).
class CompressionDialogAnswer {
 public:
  explicit CompressionDialogAnswer(int button = IDOK) : button_(button), worker_([this] { Run(); }) {}
  ~CompressionDialogAnswer() {
    stop_ = true;
    worker_.join();
  }
  int Answered() const { return answered_; }

 private:
  // No call here may send a message to the program's thread, which may be
  // waiting for this one.
  static BOOL CALLBACK FindDialog(HWND h, LPARAM p) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    char cls[32] = {};
    wchar_t title[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    InternalGetWindowText(h, title, 64);
    if (pid == GetCurrentProcessId() && IsWindowVisible(h) && std::strcmp(cls, "#32770") == 0 &&
        std::wcscmp(title, L"Video Compression") == 0) {
      *reinterpret_cast<HWND*>(p) = h;
      return FALSE;
    }
    return TRUE;
  }
  void Run() {
    while (!stop_) {
      HWND found = nullptr;
      EnumWindows(&FindDialog, reinterpret_cast<LPARAM>(&found));
      if (found && found != last_) {
        last_ = found;
        ++answered_;
        PostMessageA(found, WM_COMMAND, static_cast<WPARAM>(button_), 0);
      }
      Sleep(20);
    }
  }
  int button_;
  HWND last_ = nullptr;
  std::atomic<bool> stop_{false};
  std::atomic<int> answered_{0};
  std::thread worker_;
};

// One AVI file's video stream as AVIFile reads it back.
struct AviContents {
  bool opened = false;
  DWORD rate = 0, scale = 0;
  BITMAPINFOHEADER format{};
  std::vector<std::vector<uint8_t>> frames;
};

inline AviContents ReadAvi(const std::string& path) {
  AviContents c;
  AVIFileInit();
  PAVIFILE file = nullptr;
  if (AVIFileOpenA(&file, path.c_str(), OF_READ, nullptr) == 0) {
    PAVISTREAM stream = nullptr;
    if (AVIFileGetStream(file, &stream, streamtypeVIDEO, 0) == 0) {
      c.opened = true;
      AVISTREAMINFOA info{};
      AVIStreamInfoA(stream, &info, sizeof info);
      c.rate = info.dwRate;
      c.scale = info.dwScale;
      LONG size = sizeof c.format;
      AVIStreamReadFormat(stream, 0, &c.format, &size);
      const LONG length = AVIStreamLength(stream);
      for (LONG i = 0; i < length; ++i) {
        std::vector<uint8_t> bytes(c.format.biSizeImage);
        LONG got = 0, samples = 0;
        AVIStreamRead(stream, i, 1, bytes.data(), static_cast<LONG>(bytes.size()), &got, &samples);
        bytes.resize(static_cast<size_t>(got));
        c.frames.push_back(bytes);
      }
      AVIStreamRelease(stream);
    }
    AVIFileRelease(file);
  }
  AVIFileExit();
  return c;
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A .bmp file read field by field (24 or 32 bits per pixel, either row
// order) into 0x00RRGGBB pixels, top row first.
struct BitmapFile {
  bool ok = false;
  int32_t width = 0, height = 0, bits = 0;
  std::vector<int32_t> pixels;
};

inline BitmapFile ReadBitmapFile(const std::string& path) {
  BitmapFile b;
  const std::string d = FileBytes(path);
  auto u32 = [&](size_t at) {
    return static_cast<int32_t>(static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8 |
                                static_cast<uint8_t>(d[at + 2]) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(d[at + 3])) << 24);
  };
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return b;
  const int32_t offset = u32(10);
  b.width = u32(18);
  const int32_t h = u32(22);
  b.height = h < 0 ? -h : h;
  b.bits = static_cast<uint8_t>(d[28]) | static_cast<uint8_t>(d[29]) << 8;
  if (b.bits != 24 && b.bits != 32) return b;
  const int32_t bpp = b.bits / 8;
  const int32_t stride = (b.width * bpp + 3) & ~3;
  if (static_cast<int64_t>(offset) + static_cast<int64_t>(stride) * b.height > static_cast<int64_t>(d.size()))
    return b;
  b.pixels.resize(static_cast<size_t>(b.width) * b.height);
  for (int32_t y = 0; y < b.height; ++y) {
    const int32_t fileRow = h < 0 ? y : b.height - 1 - y;
    const size_t row = static_cast<size_t>(offset) + static_cast<size_t>(fileRow) * stride;
    for (int32_t x = 0; x < b.width; ++x) {
      const size_t at = row + static_cast<size_t>(x) * bpp;
      b.pixels[static_cast<size_t>(y) * b.width + x] = static_cast<uint8_t>(d[at]) |
                                                        static_cast<uint8_t>(d[at + 1]) << 8 |
                                                        static_cast<uint8_t>(d[at + 2]) << 16;
    }
  }
  b.ok = true;
  return b;
}

// The clipboard's bitmap: its size and pixels.
inline BitmapFile ClipboardBitmap() {
  BitmapFile b;
  if (!OpenClipboard(nullptr)) return b;
  if (HBITMAP bmp = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
    BITMAP info{};
    GetObjectA(bmp, sizeof info, &info);
    b.width = info.bmWidth;
    b.height = info.bmHeight;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = b.width;
    bi.bmiHeader.biHeight = -b.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    b.pixels.resize(static_cast<size_t>(b.width) * b.height);
    HDC dc = GetDC(nullptr);
    b.ok = GetDIBits(dc, bmp, 0, b.height, b.pixels.data(), &bi, DIB_RGB_COLORS) == b.height;
    ReleaseDC(nullptr, dc);
    for (int32_t& p : b.pixels) p &= 0xFFFFFF;
  }
  CloseClipboard();
  return b;
}

}  // namespace qz::test
