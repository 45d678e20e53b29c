// The toolkit's form: a top-level window with its controls and menus,
// modal and modeless showing, unloading; and the application-wide window
// services (active form and control, the message loop, the help file).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/canvas.h"
#include "forms/control.h"
#include "forms/control_array.h"
#include "forms/menu.h"

namespace qz::forms {

struct FormEvents {
  std::function<void()> Load, Activate, Deactivate, Resize, Paint, Click, DblClick;
  std::function<void(int16_t& cancel, int16_t unloadMode)> QueryUnload;
  std::function<void(int16_t& cancel)> Unload;
  std::function<void(int16_t& keyCode, int16_t shift)> KeyDown, KeyUp;
  std::function<void(int16_t& keyAscii)> KeyPress;
  std::function<void(int16_t button, int16_t shift, float x, float y)> MouseDown, MouseMove, MouseUp;
};

class Form : public Canvas {
 public:
  Form();
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  FormEvents On;

  // ---- design-time properties (before Load) ----
  int16_t BorderStyle = vbSizable;
  bool ControlBox = true;
  bool MinButton = true;
  bool MaxButton = true;
  bool ShowInTaskbar = true;
  bool KeyPreview = false;
  // The help context of the form: F1 opens it when neither the focused
  // control nor its containers (nor a highlighted menu item) carry one.
  int32_t HelpContextID = 0;
  // The client size the form is built with (scale units) and its start
  // position in twips (negative: let the system place it).
  float DesignClientWidth = 4800, DesignClientHeight = 3600;
  float DesignLeft = -1, DesignTop = -1;

  // ---- building ----
  template <class T>
  T& Add(T& c, Control* container, float left, float top, float width, float height) {
    Register(c, container, left, top, width, height);
    return c;
  }
  template <class T>
  T& Add(ControlArray<T>& a, int index, Control* container, float left, float top, float width, float height) {
    T& c = a.Create(index);
    Register(c, container, left, top, width, height);
    return c;
  }
  // A top-level menu of the menu bar.
  Menu& AddMenu(Menu& menu, const std::string& caption);
  // An element of a menu array under a top-level menu ("-" = separator).
  Menu& AddMenuItem(ControlArray<Menu>& items, int index, Menu& parent, const std::string& caption);

  // ---- run time ----
  // Creates the window and its controls and raises Load (once).
  bool Load();
  bool Loaded() const { return hwnd_ != nullptr; }
  // Loads when needed and shows; vbModal runs a nested message loop that
  // disables the other top-level windows and ends on Hide or Unload.
  bool Show(int16_t modal = vbModeless, Form* owner = nullptr);
  bool Hide();
  // Raises QueryUnload(cancel, mode) and Unload(cancel); destroys the
  // window unless cancelled. Returns false when cancelled or not loaded.
  // When the Windows session ends, every loaded form is asked with
  // vbAppWindows and, unless one refuses, unloaded.
  bool Unload(int16_t mode = vbFormCode);

  std::string Caption() const { return caption_; }
  bool SetCaption(const std::string& c);
  bool Visible() const;
  bool Enabled() const;
  bool SetEnabled(bool on);
  int32_t BackColor() const { return backColor_; }
  bool SetBackColor(int32_t c);
  int32_t ForeColor() const { return foreColor_; }
  bool SetForeColor(int32_t c);
  const FontSpec& Font() const { return font_; }
  bool SetFont(const FontSpec& f);

  // Outer geometry in twips.
  float Left() const;
  float Top() const;
  float Width() const;
  float Height() const;
  bool SetLeft(float v);
  bool SetTop(float v);
  bool SetWidth(float v);
  bool SetHeight(float v);
  bool Move(float left, float top, float width = -1, float height = -1);
  // Client size in scale units.
  float ScaleWidth() const override;
  float ScaleHeight() const override;
  int16_t WindowState() const;
  bool SetWindowState(int16_t s);

  // The control with the focus (nullptr when none of this form's).
  Control* ActiveControl() const;
  // Every control of the form, in the order they were added (VB's
  // Controls collection).
  const std::vector<Control*>& Controls() const { return all_; }
  HWND hWnd() const { return hwnd_; }
  bool ZOrder(int position = 0);
  bool SetFocus();
  bool Refresh();

 protected:
  HWND CanvasHwnd() const override { return hwnd_; }
  const FontSpec& CanvasFont() const override { return font_; }
  int32_t CanvasBack() const override { return backColor_; }
  int32_t CanvasFore() const override { return foreColor_; }

 private:
  friend class Control;
  friend class Menu;
  friend struct Internals;
  void Register(Control& c, Control* container, float l, float t, float w, float h);
  void CreateControls(const std::vector<Control*>& list, HWND parent);
  void RebuildMenus();
  // Unload with or without raising QueryUnload first.
  bool UnloadAs(int16_t mode, bool askFirst);

  std::string caption_;
  int32_t backColor_ = vbButtonFace;
  int32_t foreColor_ = vbButtonText;
  FontSpec font_;
  std::vector<HWND> disabled_;  // windows disabled by this form's modal loop
  std::vector<Control*> top_;   // controls directly on the form, in order
  std::vector<Control*> all_;   // every control, in order
  std::vector<Menu*> menus_;
  std::vector<Menu*> menuItems_;
  HWND hwnd_ = nullptr;
  HMENU menuBar_ = nullptr;
  HWND lastFocus_ = nullptr;
  int16_t pendingState_ = vbNormal;
  bool loaded_ = false;
  bool created_ = false;
  bool shownOnce_ = false;
  bool unloading_ = false;
  bool sessionAsked_ = false;  // QueryUnload raised for the ending session
  int modalDepth_ = 0;
  int nextMenuId_ = 1000;
};

// ---------------------------------------------------------------------------
// Application-wide window services.

// The active form of the application (nullptr when none).
Form* ActiveForm();
// The control with the focus anywhere in the application (nullptr when none).
Control* ActiveControl();
// How many forms are loaded.
int LoadedFormCount();
// Runs the message loop until no form is loaded (or WM_QUIT).
void RunMessageLoop();

// The application's help file (App::HelpFile, kept for older callers).
void SetHelpFile(const std::string& path);
std::string HelpFile();

// One call into the Windows help engine.
struct HelpCall {
  HWND owner = nullptr;
  std::string file;
  uint32_t command = 0;  // HELP_CONTEXT, HELP_CONTENTS, HELP_FINDER, HELP_QUIT ...
  uintptr_t data = 0;
};
// Calls the help engine (WinHelpA) on the application's help file with the
// owner window, command and data. A missing help file is reported by the
// help engine itself.
void ShowHelp(HWND owner, uint32_t command, uintptr_t data);
// With a handler installed, ShowHelp calls it instead of the help engine
// (a test seam); an empty function restores the help engine.
void SetHelpHandler(std::function<void(const HelpCall&)> handler);

}  // namespace qz::forms
