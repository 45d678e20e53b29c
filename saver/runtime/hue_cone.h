// The hue cone: the nine settings that shape HueConeTable and drive the
// per-frame hue step, and its drawing for the user: a disk (angle = hue,
// radius = brightness level) in a dialog's picture box copied into its image
// control, and on the settings dialog five marker lines over that image.
//
// The runtime never reaches into a dialog: the dialogs hand their picture,
// boxes and lines over as the interfaces below (Windows adaptors in
// runtime/form_targets.h), and the settings dialog registers its hue panel
// in SettingsDialogHuePanel while it is loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/dialog_fields.h"

namespace qz {

// ---- Settings (section "GenColor") ----------------------------------------

extern int32_t HWC_ConeBright;  // 0..100, passed to the library
extern int32_t HWC_ConeBlack;   // 0..100
extern int32_t HWC_ConeBBias;   // 0..999
extern int32_t HWC_ConeTwist;   // -999..999
extern int32_t HWC_WedgeMin;    // hue steps (from 0..360 degrees)
extern int32_t HWC_WedgeMax;    // hue steps
extern int32_t HWC_WedgeFra;    // frames per swing of the wedge, 1..99999
extern float HWC_StartFra;      // frames per turn of the wheel, 1..99999
extern int32_t HWC_StartAng;    // hue steps (from 0..360 degrees)

// From the registry (defaults of the catalogue).
void LoadHueConeProps();
// From a theme preset line: fields first..first+3 the cone values,
// first+5..first+9 the wedge and wheel values (first+4 is not read).
void LoadHueConeProps(const std::string& line, int32_t firstField);
// From the settings dialog's txtColorProps boxes 0..3 and 10..14.
void LoadHueConeProps(const DialogTextFields& colorProps);

// ---- What the drawing draws into ------------------------------------------

// A picture box (persistent image, pixel scale) and the image control its
// picture is copied into.
class HueConePicture {
 public:
  virtual ~HueConePicture() = default;
  // The box's inner size in pixels.
  virtual bool InnerSize(float& width, float& height) const = 0;
  // Cls.
  virtual bool Clear() = 0;
  // Sets count pixels (xs[i], ys[i]) to colours[i] (window order).
  virtual bool PaintPixels(int32_t count, const int32_t* xs, const int32_t* ys, const int32_t* colours) = 0;
  // The image control's picture := the box's persistent image.
  virtual bool CopyToImage() = 0;
};

// The settings dialog's marker lines linWedge(0..4) over imgHueWheel, and
// whether its "Hue Dynamics" panel is current (cmdHueProps(1) bold).
class HueMarkerLines {
 public:
  virtual ~HueMarkerLines() = default;
  // imgHueWheel's left, top, width and height (twips).
  virtual bool ImageRect(float& left, float& top, float& width, float& height) const = 0;
  virtual bool DynamicsPanelCurrent() const = 0;
  virtual bool SetLine(int index, float x1, float y1, float x2, float y2) = 0;
  virtual bool SetLineVisible(int index, bool visible) = 0;
};

// The settings dialog's hue panel; any member may be missing.
struct HueWheelPanel {
  HueConePicture* picture = nullptr;        // picHueWheel and imgHueWheel
  DialogTextFields* colorProps = nullptr;   // txtColorProps
  HueMarkerLines* markers = nullptr;        // linWedge, imgHueWheel, cmdHueProps
};

// Set by the settings dialog while it is loaded (nullptr otherwise): the
// per-frame hue step of a run from its controls redraws it, and the cone
// disk of either dialog takes its four cone boxes.
extern const HueWheelPanel* SettingsDialogHuePanel;

// ---- Disk geometry ---------------------------------------------------------

// One pixel of the disk: its place in the box and its index hue x 64 +
// level into a hue-cone table.
extern std::vector<int32_t> HueConePixelX, HueConePixelY, HueConePixelIndex;
extern int32_t HueConePixelCount;
extern bool HueConeGeometryReady;

struct HueConeDisk {
  std::vector<int32_t> x, y, index;
};
// The disk of a box of that inner size (pixels): sized from the box, so any
// size or resolution fits.
HueConeDisk BuildHueConeDisk(float innerWidth, float innerHeight);

// ---- Drawing -----------------------------------------------------------------

// Draws the cone disk into picture and its image: a working wheel with the
// bubble painted (which moves HWB_Start on as a frame would), the library's
// cone built from it with the settings dialog's four cone boxes (colorProps
// 0..3, each truncated; held to the library's ranges), the box cleared and
// every disk pixel set. The disk geometry is listed once per process, from
// the first box drawn. Without the boxes or the library the disk is black.
void DrawHueCone(HueConePicture& picture, const DialogTextFields* colorProps);
// The same with the registered settings dialog's boxes.
void DrawHueCone(HueConePicture& picture);

// Where the five marker lines go (twips) and which maximum-wedge lines show.
struct HueMarkerLayout {
  float x1[5] = {}, y1[5] = {}, x2[5] = {}, y2[5] = {};
  bool showMaximum = false;  // lines 3 and 4 visible
  bool maximumPlaced = false;  // lines 3 and 4 positioned
};
HueMarkerLayout ComputeHueMarkers(float a, float b, float c, bool inDegrees, bool showMaximum, float imageLeft,
                                  float imageTop, float imageWidth, float imageHeight, bool dynamicsCurrent);

// Positions the marker lines: the median at a, the minimum wedge b and the
// maximum wedge c around it (hue steps, or degrees when inDegrees); lines 3
// and 4 show only with showMaximum while "Hue Dynamics" is current.
void DrawHueWheelMarkers(HueMarkerLines& lines, float a, float b, float c, bool inDegrees, bool showMaximum);

// The settings dialog's hue panel afresh: the wheel settings from the
// registry, the disk, and the markers at boxes 14, 10 and 11 (degrees).
void RefreshHueWheelPanel(const HueWheelPanel& panel);

// The wheel settings from the registry, then the disk into picture (with
// the registered settings dialog's cone boxes).
void RefreshHueWheelPreview(HueConePicture& picture);

}  // namespace qz
