// The toolkit's form over Win32: building, loading, showing (modal and
// modeless), unloading, geometry; and the application-wide window services.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "forms/app.h"
#include "forms/forms_internal_win32.h"
#include "forms/pump_win32.h"
#include "forms/units.h"

namespace qz::forms {

namespace {
void AddToolTips(HWND form, const std::vector<Control*>& controls);
}  // namespace

// ---------------------------------------------------------------------------
// Form

Form::Form() { scaleMode_ = vbTwips; }

Form::~Form() {
  // The windows that a modal Show disabled are enabled again. The window's user data and property
  // are cleared before it is destroyed, so messages sent during destruction no longer reach this
  // object.
  if (hwnd_ && IsWindow(hwnd_)) {
    for (HWND w : disabled_)
      if (IsWindow(w)) EnableWindow(w, TRUE);
    disabled_.clear();
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    RemovePropA(hwnd_, kFormProp);
    HWND h = hwnd_;
    DestroyWindow(h);
  }
  auto& v = Internals::LoadedForms();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (Internals::ActiveFormSlot() == this) Internals::ActiveFormSlot() = nullptr;
  DropImage();
}

void Form::Register(Control& c, Control* container, float l, float t, float w, float h) {
  c.form_ = this;
  c.container_ = container;
  c.left_ = l;
  c.top_ = t;
  c.width_ = w;
  c.height_ = h;
  // Controls are kept in three lists: their container's children or the form's top level for
  // creation, and all_ in the order they were added.
  if (container) container->children_.push_back(&c);
  else top_.push_back(&c);
  all_.push_back(&c);
  // A control added after Load is created at once, under its container's window or the form's.
  if (created_ && hwnd_) {
    HWND parent = container ? container->hwnd_ : hwnd_;
    if (parent) CreateControls({&c}, parent);
  }
}

void Form::CreateControls(const std::vector<Control*>& list, HWND parent) {
  for (Control* c : list) {
    c->AdoptFormFont();
    // Windowless controls only take on the form's font; windowed ones are created, and containers
    // then create their own children inside their new window.
    if (c->Windowed()) {
      c->CreateNative(parent);
      if (c->IsContainer() && c->hwnd_) CreateControls(c->children_, c->hwnd_);
    }
  }
  // Containers stack their windowed children in tab order; windowless ones
  // are painted by the container.
}

bool Form::Load() {
  if (hwnd_) return true;
  Internals::RegisterClasses();
  DWORD style = WS_CLIPCHILDREN, ex = WS_EX_CONTROLPARENT;
  // No control box and no caption: no title bar, whatever the border (an
  // overlapped window always has one, so such a form is a pop-up).
  const bool titleBar = BorderStyle != vbBSNone && (ControlBox || !caption_.empty());
  style |= titleBar ? WS_CAPTION : WS_POPUP;
  switch (BorderStyle) {
    case vbBSNone: break;
    case vbFixedSingle: style |= WS_BORDER; break;
    case vbFixedDialog:
      style |= WS_DLGFRAME;
      ex |= WS_EX_DLGMODALFRAME;
      break;
    case vbFixedToolWindow:
      style |= WS_BORDER;
      ex |= WS_EX_TOOLWINDOW;
      break;
    // Any other border style, including vbSizable, gets a sizing frame.
    default: style |= WS_THICKFRAME; break;
  }
  if (titleBar && ControlBox) {
    style |= WS_SYSMENU;
    // Minimise and maximise boxes are only added for the single and sizable borders.
    if (BorderStyle == vbFixedSingle || BorderStyle == vbSizable) {
      if (MinButton) style |= WS_MINIMIZEBOX;
      if (MaxButton) style |= WS_MAXIMIZEBOX;
    }
  }
  if (ShowInTaskbar && BorderStyle != vbFixedToolWindow) ex |= WS_EX_APPWINDOW;
  int ux = TwipsPerUnitX();
  int uy = TwipsPerUnitY();
  // The designed client size is turned into pixels, rounded up, then grown to an outer size that
  // allows for the frame and a menu bar if there is one.
  const int wantW = SizeToPixelsUp(DesignClientWidth, ux), wantH = SizeToPixelsUp(DesignClientHeight, uy);
  RECT r{0, 0, wantW, wantH};
  AdjustWindowRectEx(&r, style, menus_.empty() ? FALSE : TRUE, ex);
  int x = DesignLeft >= 0 ? Internals::ToPx(DesignLeft, Internals::TppX()) : CW_USEDEFAULT;
  int y = DesignTop >= 0 ? Internals::ToPx(DesignTop, Internals::TppY()) : CW_USEDEFAULT;
  // With x at CW_USEDEFAULT the system reads y as a show command, and 0 keeps the new window
  // hidden until Show.
  if (x == CW_USEDEFAULT) y = 0;
  HWND h = CreateWindowExA(ex, kFormClass, caption_.c_str(), style, x, y, r.right - r.left, r.bottom - r.top,
                           nullptr, nullptr, GetModuleHandleA(nullptr), this);
  if (!h) return false;
  hwnd_ = h;
  RebuildMenus();
  // A wrapped menu bar takes client height: keep the designed client size.
  RECT cr;
  GetClientRect(h, &cr);
  if (cr.right != wantW || cr.bottom != wantH) {
    RECT wr;
    GetWindowRect(h, &wr);
    SetWindowPos(h, nullptr, 0, 0, (wr.right - wr.left) + wantW - cr.right, (wr.bottom - wr.top) + wantH - cr.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Controls and tool tips are made, then the form is recorded as loaded, and only then is Load
  // raised, so its handler already sees every control.
  CreateControls(top_, hwnd_);
  AddToolTips(h, all_);
  created_ = true;
  loaded_ = true;
  Internals::LoadedForms().push_back(this);
  if (On.Load) On.Load();
  // A Load handler may unload the form again, and then Load returns false.
  return hwnd_ != nullptr;
}

namespace {
// Tool tips of the controls that have a tip text.
void AddToolTips(HWND form, const std::vector<Control*>& controls) {
  HWND tip = nullptr;
  for (Control* c : controls) {
    // Windowless controls and controls without tip text are skipped. One tool-tip window is
    // created for the form on the first control that needs one, and the common controls are
    // initialised once per process.
    if (c->ToolTipText.empty() || !c->hWnd()) continue;
    if (!tip) {
      static bool init = false;
      if (!init) {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        init = true;
      }
      tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, GetModuleHandleA(nullptr),
                            nullptr);
      if (!tip) return;
    }
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // With TTF_IDISHWND the tool is the control's whole window. TTF_SUBCLASS lets the tool tip
    // watch that window's mouse messages itself.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = form;
    ti.uId = reinterpret_cast<UINT_PTR>(c->hWnd());
    ti.lpszText = const_cast<char*>(c->ToolTipText.c_str());
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

struct DisableCtx {
  HWND self;
  std::vector<HWND>* out;
};
BOOL CALLBACK DisableProc(HWND w, LPARAM lp) {
  auto* ctx = reinterpret_cast<DisableCtx*>(lp);
  // Only visible, enabled windows other than the form are disabled and recorded, so windows that
  // were already disabled stay disabled when the list is given back.
  if (w != ctx->self && IsWindowVisible(w) && IsWindowEnabled(w)) {
    EnableWindow(w, FALSE);
    ctx->out->push_back(w);
  }
  return TRUE;
}
}  // namespace

bool Form::Show(int16_t modal, Form* owner) {
  if (!Load()) return false;
  if (!hwnd_) return false;
  HWND prevActive = GetActiveWindow();
  if (modal == vbModal || owner) {
    // The owner is the given form. Failing that, it is the active form if that is another form,
    // and otherwise whichever window was active before.
    HWND own = owner ? owner->hwnd_ : (Internals::ActiveFormSlot() && Internals::ActiveFormSlot() != this ? Internals::ActiveFormSlot()->hwnd_ : prevActive);
    if (own && own != hwnd_) SetWindowLongPtrA(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(own));
  }
  // Resize is raised once before the form first becomes visible. Its handler may unload the form,
  // which ends Show.
  if (!shownOnce_) {
    shownOnce_ = true;
    if (On.Resize) On.Resize();
    if (!hwnd_) return false;
  }
  // Modal: the other top-level windows are disabled before the form shows
  // (its Activate handler may run a loop of its own).
  std::vector<HWND> mine;
  if (modal == vbModal) {
    DisableCtx ctx{hwnd_, &mine};
    EnumThreadWindows(GetCurrentThreadId(), DisableProc, reinterpret_cast<LPARAM>(&ctx));
    // disabled_ collects the windows of every nested modal Show, while mine keeps just this call's
    // windows, so giveBack re-enables only those.
    disabled_.insert(disabled_.end(), mine.begin(), mine.end());
  }
  auto giveBack = [&]() {
    for (HWND w : mine) {
      if (IsWindow(w)) EnableWindow(w, TRUE);
      disabled_.erase(std::remove(disabled_.begin(), disabled_.end(), w), disabled_.end());
    }
  };
  if (!IsWindowVisible(hwnd_)) {
    // A WindowState set before showing decides how the form first appears.
    int cmd = pendingState_ == vbMaximized ? SW_SHOWMAXIMIZED : pendingState_ == vbMinimized ? SW_SHOWMINIMIZED : SW_SHOW;
    ShowWindow(hwnd_, cmd);
  } else {
    SetForegroundWindow(hwnd_);
  }
  if (hwnd_) UpdateWindow(hwnd_);
  if (modal != vbModal) return hwnd_ != nullptr;

  // Run a nested loop until this form is hidden or unloaded.
  ++modalDepth_;
  while (hwnd_ && IsWindowVisible(hwnd_)) {
    MSG m;
    BOOL r = GetMessageA(&m, nullptr, 0, 0);
    // WM_QUIT ends the modal loop and is posted again, so the outer message loop also sees it and
    // stops.
    if (r == 0) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (r < 0) break;
    DispatchOne(m);
  }
  --modalDepth_;
  giveBack();
  // Activation returns to the window that was active before the modal form.
  if (prevActive && IsWindow(prevActive)) SetActiveWindow(prevActive);
  return true;
}

bool Form::Hide() {
  if (!hwnd_) return false;
  // Give the other windows back first, so that activation can pass to them.
  for (HWND w : disabled_)
    if (IsWindow(w)) EnableWindow(w, TRUE);
  ShowWindow(hwnd_, SW_HIDE);
  return true;
}

bool Form::Unload(int16_t mode) { return UnloadAs(mode, true); }

bool Form::UnloadAs(int16_t mode, bool askFirst) {
  // unloading_ refuses a nested Unload while the window is being destroyed.
  if (!hwnd_ || unloading_) return false;
  int16_t cancel = 0;
  if (askFirst && On.QueryUnload) On.QueryUnload(cancel, mode);
  // When a handler cancels, the result is false. If the handler unloaded the form itself, hwnd_ is
  // already null and the result is true.
  if (cancel || !hwnd_) return !hwnd_;
  cancel = 0;
  if (On.Unload) On.Unload(cancel);
  if (cancel || !hwnd_) return !hwnd_;
  unloading_ = true;
  for (HWND w : disabled_)
    if (IsWindow(w)) EnableWindow(w, TRUE);
  HWND h = hwnd_;
  DestroyWindow(h);  // WM_NCDESTROY clears hwnd_
  hwnd_ = nullptr;
  created_ = false;
  loaded_ = false;
  shownOnce_ = false;
  // The state is reset so a later Load starts over, and the next Show raises Resize again.
  pendingState_ = vbNormal;
  unloading_ = false;
  auto& v = Internals::LoadedForms();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (Internals::ActiveFormSlot() == this) Internals::ActiveFormSlot() = nullptr;
  return true;
}

bool Form::SetCaption(const std::string& c) {
  caption_ = c;
  if (hwnd_) SetWindowTextA(hwnd_, c.c_str());
  return true;
}
bool Form::Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
// An unloaded form reports itself as enabled.
bool Form::Enabled() const { return !hwnd_ || IsWindowEnabled(hwnd_); }
bool Form::SetEnabled(bool on) {
  if (!hwnd_) return false;
  EnableWindow(hwnd_, on ? TRUE : FALSE);
  return true;
}
bool Form::SetBackColor(int32_t c) {
  backColor_ = c;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}
bool Form::SetForeColor(int32_t c) {
  foreColor_ = c;
  return true;
}
bool Form::SetFont(const FontSpec& f) {
  // Before the form loads, also the font of every control without one of
  // its own; after, only what the form itself prints.
  font_ = f;
  return true;
}

namespace {
RECT OuterRect(HWND h) {
  RECT r{0, 0, 0, 0};
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  // A minimised window reports its restored rectangle from the window placement; otherwise the
  // live window rectangle is used.
  if (IsIconic(h) || IsZoomed(h)) {
    if (IsIconic(h)) {
      GetWindowPlacement(h, &wp);
      return wp.rcNormalPosition;
    }
  }
  GetWindowRect(h, &r);
  return r;
}
}  // namespace

float Form::Left() const {
  if (!hwnd_) return DesignLeft < 0 ? 0 : DesignLeft;
  // Pixels become twips by multiplying by twips per pixel. Before Load, the design values are
  // returned instead.
  return static_cast<float>(OuterRect(hwnd_).left * Internals::TppX());
}
float Form::Top() const {
  if (!hwnd_) return DesignTop < 0 ? 0 : DesignTop;
  return static_cast<float>(OuterRect(hwnd_).top * Internals::TppY());
}
float Form::Width() const {
  if (!hwnd_) return DesignClientWidth;
  RECT r = OuterRect(hwnd_);
  return static_cast<float>((r.right - r.left) * Internals::TppX());
}
float Form::Height() const {
  if (!hwnd_) return DesignClientHeight;
  RECT r = OuterRect(hwnd_);
  return static_cast<float>((r.bottom - r.top) * Internals::TppY());
}
// Only the position changes: Move is called without sizes, which keeps the current size.
bool Form::SetLeft(float v) { return Move(v, Top()); }
bool Form::SetTop(float v) { return Move(Left(), v); }
bool Form::SetWidth(float v) { return Move(Left(), Top(), v, Height()); }
bool Form::SetHeight(float v) { return Move(Left(), Top(), Width(), v); }
bool Form::Move(float left, float top, float width, float height) {
  if (!hwnd_) return false;
  if (!std::isfinite(left) || !std::isfinite(top)) return false;
  // A minimised or maximised window is not moved or resized.
  if (IsIconic(hwnd_) || IsZoomed(hwnd_)) return false;
  int x = Internals::ToPx(left, Internals::TppX()), y = Internals::ToPx(top, Internals::TppY());
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  int w = 0, h = 0;
  // With both sizes negative only the position changes; with one negative, that side keeps its
  // current size.
  if (width < 0 && height < 0) {
    flags |= SWP_NOSIZE;
  } else {
    RECT r;
    GetWindowRect(hwnd_, &r);
    // Sizes round up to whole pixels: a form is never smaller than asked.
    w = width >= 0 && std::isfinite(width) ? SizeToPixelsUp(width, Internals::TppX()) : r.right - r.left;
    h = height >= 0 && std::isfinite(height) ? SizeToPixelsUp(height, Internals::TppY()) : r.bottom - r.top;
  }
  return SetWindowPos(hwnd_, nullptr, x, y, w, h, flags) != 0;
}
float Form::ScaleWidth() const {
  int unit = TwipsPerUnitX();
  if (!hwnd_) return DesignClientWidth;
  RECT r;
  GetClientRect(hwnd_, &r);
  // The client size in pixels times the scale units per pixel.
  return static_cast<float>(r.right * unit);
}
float Form::ScaleHeight() const {
  int unit = TwipsPerUnitY();
  if (!hwnd_) return DesignClientHeight;
  RECT r;
  GetClientRect(hwnd_, &r);
  return static_cast<float>(r.bottom * unit);
}
int16_t Form::WindowState() const {
  // While hidden or unloaded, the state set last is reported; the next Show applies it.
  if (!hwnd_ || !IsWindowVisible(hwnd_)) return pendingState_;
  if (IsIconic(hwnd_)) return vbMinimized;
  if (IsZoomed(hwnd_)) return vbMaximized;
  return vbNormal;
}
bool Form::SetWindowState(int16_t s) {
  if (s < 0 || s > 2) return false;
  pendingState_ = s;
  if (!hwnd_ || !IsWindowVisible(hwnd_)) return true;
  ShowWindow(hwnd_, s == vbMaximized ? SW_MAXIMIZE : s == vbMinimized ? SW_MINIMIZE : SW_RESTORE);
  return true;
}

Control* Form::ActiveControl() const {
  // The focused window is mapped back to a control, and only a control of this form is returned.
  Control* c = Internals::FromHwnd(GetFocus());
  if (c && c->form_ == this) return c;
  return nullptr;
}
bool Form::ZOrder(int position) {
  if (!hwnd_) return false;
  // Position 0 brings the form to the top; any other value sends it to the bottom.
  SetWindowPos(hwnd_, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}
bool Form::SetFocus() {
  if (!hwnd_ || !IsWindowVisible(hwnd_)) return false;
  SetActiveWindow(hwnd_);
  return true;
}
bool Form::Refresh() {
  if (!hwnd_) return false;
  InvalidateRect(hwnd_, nullptr, TRUE);
  UpdateWindow(hwnd_);
  return true;
}

// ---------------------------------------------------------------------------
// Application-wide services

Form* ActiveForm() { return Internals::ActiveFormSlot(); }
Control* ActiveControl() { return Internals::FromHwnd(GetFocus()); }
int LoadedFormCount() { return static_cast<int>(Internals::LoadedForms().size()); }
void RunMessageLoop() {
  while (!Internals::LoadedForms().empty()) {
    MSG m;
    BOOL r = GetMessageA(&m, nullptr, 0, 0);
    // The loop stops at WM_QUIT (0) or an error (-1), or once no form is loaded.
    if (r <= 0) break;
    DispatchOne(m);
  }
}
void SetHelpFile(const std::string& path) { App::SetHelpFile(path); }
std::string HelpFile() { return App::HelpFile(); }

namespace {
std::function<void(const HelpCall&)>& HelpHandler() {
  // A single handler for the process, empty until SetHelpHandler installs one.
  static std::function<void(const HelpCall&)> h;
  return h;
}
}  // namespace

void SetHelpHandler(std::function<void(const HelpCall&)> handler) { HelpHandler() = std::move(handler); }

void ShowHelp(HWND owner, uint32_t command, uintptr_t data) {
  const HelpCall call{owner, App::HelpFile(), command, data};
  if (HelpHandler()) {
    HelpHandler()(call);
    return;
  }
  WinHelpA(owner, call.file.c_str(), command, data);
}

}  // namespace qz::forms
