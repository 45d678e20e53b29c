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
  // What a mouse message raises, as the VB runtime raises it: a left
  // double-click raises DblClick in place of a second MouseDown, and the
  // release that ends it raises MouseUp only (no second Click); a right or
  // middle double-click is a second press (MouseDown).
  enum class MouseStep { None, Move, Down, Up, DblClick };
  static MouseStep StepOf(UINT msg);
  static bool IsMouseMessage(UINT msg) { return StepOf(msg) != MouseStep::None; }
  // Whether this release raises Click: a left release that does not end a
  // double-click on the same window (press and double-click update the
  // state it reads).
  static bool ReleaseClicks(HWND hwnd, UINT msg);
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
  static LRESULT CALLBACK ControlProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK FrameProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK PictureProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT FormMessage(Form* f, HWND, UINT, WPARAM, LPARAM);
  static void FormMouse(Form* f, HWND, UINT, WPARAM, LPARAM);
  static bool ContainerMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const std::vector<Control*>& children,
                             ControlEvents* own, int ownIndex, int ux, int uy);
  static const std::vector<Control*>& AllControls(Form* f) { return f->all_; }
  static bool PreTranslate(MSG& msg);
  // F1 on a form: the help context of the focused control, else of its
  // containers, else of the form; none (or no help file): nothing happens.
  static void HelpForFocus(Form* f, HWND focus);
  // F1 on a highlighted menu item (its command id): the item's context,
  // else its menu's, else the form's.
  static void HelpForMenuItem(Form* f, int commandId);
  // Opens a help context of the application's help file over owner; 0 does
  // nothing.
  static void OpenHelpContext(HWND owner, int32_t context);
  // Alt and an access key on a form: the control whose caption carries it
  // (after the focused one, round the form) is pressed (a button), toggled
  // (a check box) or gives the focus to the next control that can take it
  // (a label or a frame). False when no usable control carries the key.
  static bool AccessKey(Form* f, char typed);
};

extern const char kFormClass[];
extern const char kFrameClass[];
extern const char kPictureClass[];
// Window properties that lead from a window to its control or form.
extern const char kCtlProp[];
extern const char kFormProp[];

}  // namespace qz::forms
