// Shared internals of the form toolkit's Win32 implementation.
#pragma once

#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "forms/forms.h"

namespace qz::forms {

struct Internals {
  // ---- units ----
  static int TppX();
  static int TppY();
  // Twips per unit of the coordinates that a control's Left/Top/... use.
  static int UnitX(const Control* c);
  static int UnitY(const Control* c);
  static int ToPx(float v, int unit) { return static_cast<int>(std::lround(static_cast<double>(v) / unit)); }

  // ---- objects from windows ----
  static Control* FromHwnd(HWND h);
  static Form* FormFromHwnd(HWND h);
  static void Attach(Control* c, HWND h);  // property + subclass

  // ---- resources ----
  static HFONT FontFor(const FontSpec& f);
  static COLORREF Color(int32_t c);
  static HBRUSH BrushFor(int32_t c);

  // ---- painting of windowless controls and frames ----
  static void PaintWindowless(HDC dc, const std::vector<Control*>& children);
  static void PaintFrame(Frame* f, HDC dc);
  static Control* HitWindowless(const std::vector<Control*>& children, int x, int y);

  // Shared handling of container windows (forms, frames, picture boxes).
  static bool ContainerMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  static std::vector<Control*>& Children(Control* c) { return c->children_; }
  static int16_t ShiftState();
  static void RaiseMouse(const std::function<void(int, int16_t, int16_t, float, float)>& h, int index, UINT msg,
                         WPARAM wp, int px, int py, int ux, int uy);
  static void Canvas_Paint(Canvas* c, HDC dc) { c->PaintCanvas(dc); }
  static void Canvas_Drop(Canvas* c) { c->DropImage(); }
  static void Canvas_Resize(Canvas* c) {
    if (c->memDC_) c->EnsureImage();
  }
  static void RegisterClasses();

  // ---- application-wide state ----
  static std::vector<Form*>& LoadedForms();  // in load order
  static Form*& ActiveFormSlot();            // the active form, nullptr when none
  static std::string& HelpFilePath();        // the application's help file
  static LRESULT CALLBACK ControlProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK FrameProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK PictureProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT FormMessage(Form* f, HWND, UINT, WPARAM, LPARAM);
  static bool ContainerMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const std::vector<Control*>& children,
                             ControlEvents* own, int ownIndex, int ux, int uy);
  static const std::vector<Control*>& AllControls(Form* f) { return f->all_; }
  static bool PreTranslate(MSG& msg);
  static void HelpFor(HWND focus);
};

extern const char kFormClass[];
extern const char kFrameClass[];
extern const char kPictureClass[];
// Window properties that lead from a window to its control or form.
extern const char kCtlProp[];
extern const char kFormProp[];

}  // namespace qz::forms
