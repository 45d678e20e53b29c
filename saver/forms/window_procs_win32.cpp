// The toolkit's window procedures: subclassed controls, frames, picture
// boxes and forms, and the registration of the toolkit's window classes.
#include <windows.h>

#include <functional>

#include "forms/forms_internal_win32.h"
#include "forms/pump_win32.h"

namespace qz::forms {

// Window procedure for subclassed controls. It finds the Control from the window, raises its
// events, and passes messages on to the procedure the control had before, or to DefWindowProcA
// when none was saved. A window with no Control goes straight to DefWindowProcA.
LRESULT CALLBACK Internals::ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Control* c = Internals::FromHwnd(hwnd);
  if (!c) return DefWindowProcA(hwnd, msg, wp, lp);
  WNDPROC old = c->oldProc_;
  if (!old) old = DefWindowProcA;
  ControlEvents& on = c->On();
  int index = c->Index();
  switch (msg) {
    // GotFocus and LostFocus are raised only after the original procedure has handled the focus
    // change.
    case WM_SETFOCUS: {
      LRESULT r = CallWindowProcA(old, hwnd, msg, wp, lp);
      if (on.GotFocus) on.GotFocus(index);
      return r;
    }
    case WM_KILLFOCUS: {
      LRESULT r = CallWindowProcA(old, hwnd, msg, wp, lp);
      if (on.LostFocus) on.LostFocus(index);
      return r;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
      // A KeyDown or KeyUp handler may change the key code. A code of 0 swallows the key, and any
      // other code is what the original procedure receives as wp. If the handler destroyed the
      // window, nothing more is sent to it.
      auto& h = msg == WM_KEYDOWN ? on.KeyDown : on.KeyUp;
      if (h) {
        int16_t code = static_cast<int16_t>(wp);
        h(index, code, Internals::ShiftState());
        if (!IsWindow(hwnd)) return 0;
        if (code == 0) return 0;
        wp = static_cast<WPARAM>(static_cast<uint16_t>(code));
      }
      break;
    }
    case WM_CHAR:
      if (on.KeyPress) {
        // Only the low byte of wp reaches KeyPress. A key set to 0 drops the character, and a
        // changed key is passed on cut to one byte, so -1 becomes 255.
        int16_t key = static_cast<int16_t>(wp & 0xFF);
        on.KeyPress(index, key);
        if (!IsWindow(hwnd)) return 0;
        if (key == 0) return 0;
        wp = static_cast<WPARAM>(static_cast<uint8_t>(key));
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE: {
      // WM_LBUTTONDBLCLK is not in this list; it has its own case below.
      const auto step = Internals::StepOf(msg);
      auto& h = step == Internals::MouseStep::Move ? on.MouseMove
                : step == Internals::MouseStep::Up ? on.MouseUp
                                                   : on.MouseDown;
      if (h) {
        // A picture box reports coordinates in its own scale. Other controls use UnitX and UnitY.
        // The signed casts keep positions left of or above the window negative.
        int ux = 1, uy = 1;
        if (c->Type() == ControlType::PictureBox) {
          auto* p = static_cast<PictureBox*>(c);
          ux = p->TwipsPerUnitX();
          uy = p->TwipsPerUnitY();
        } else {
          ux = Internals::UnitX(c);
          uy = Internals::UnitY(c);
        }
        Internals::RaiseMouse(h, index, msg, wp, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)),
                              ux, uy);
        if (!IsWindow(hwnd)) return 0;
      }
      break;
    }
    case WM_LBUTTONDBLCLK:
      // For list boxes, and when there is no DblClick handler, the message only goes to the
      // original procedure. Otherwise that procedure runs first and DblClick follows if the window
      // still exists.
      if (c->Type() != ControlType::ListBox && on.DblClick) {
        LRESULT r = CallWindowProcA(old, hwnd, msg, wp, lp);
        if (IsWindow(hwnd)) on.DblClick(index);
        return r;
      }
      break;
    case WM_DESTROY:
      c->CaptureNative();
      break;
    // The last message a window gets. The property is removed, the original procedure is put back,
    // and the Control's handle and saved procedure are cleared. The message is then passed on
    // through the local copy taken before the clearing.
    case WM_NCDESTROY: {
      RemovePropA(hwnd, kCtlProp);
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      c->hwnd_ = nullptr;
      c->oldProc_ = nullptr;
      return CallWindowProcA(old, hwnd, msg, wp, lp);
    }
    default: break;
  }
  return CallWindowProcA(old, hwnd, msg, wp, lp);
}

// Mouse on a container: the windowless control under the pointer gets the
// event, else the container itself.
bool Internals::ContainerMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const std::vector<Control*>& children,
                    ControlEvents* own, int ownIndex, int ux, int uy) {
  // ReleaseClicks is consulted for every mouse message before any handler runs, and its result
  // decides whether an Up also raises Click.
  const bool click = ReleaseClicks(hwnd, msg);
  int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
  Control* hit = Internals::HitWindowless(children, x, y);
  ControlEvents* ev = hit ? &hit->On() : own;
  int index = hit ? hit->Index() : ownIndex;
  // Nothing is hit and the container has no events of its own (FormMouse passes nullptr), so the
  // message is not handled.
  if (!ev) return false;
  int hx = hit ? Internals::UnitX(hit) : ux, hy = hit ? Internals::UnitY(hit) : uy;
  int lx = x, ly = y;
  // For a hit, the coordinates become relative to the windowless control, by subtracting its Left
  // and Top converted to pixels in its own units.
  if (hit) {
    lx -= Internals::ToPx(hit->Left(), hx);
    ly -= Internals::ToPx(hit->Top(), hy);
  }
  switch (StepOf(msg)) {
    case MouseStep::Move: RaiseMouse(ev->MouseMove, index, msg, wp, lx, ly, hx, hy); break;
    case MouseStep::Down: RaiseMouse(ev->MouseDown, index, msg, wp, lx, ly, hx, hy); break;
    case MouseStep::Up:
      RaiseMouse(ev->MouseUp, index, msg, wp, lx, ly, hx, hy);
      if (click && IsWindow(hwnd) && ev->Click) ev->Click(index);
      break;
    case MouseStep::DblClick:
      if (ev->DblClick) ev->DblClick(index);
      break;
    default: return false;
  }
  return true;
}

// Frames are the toolkit's own class, not a subclass. ContainerMessage gets the first chance at
// each message. Mouse messages go to the frame or to a windowless child. Painting draws the frame
// and then the windowless children over it, and erasing is reported done without drawing.
LRESULT CALLBACK Internals::FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  if (Internals::ContainerMessage(hwnd, msg, wp, lp, r)) return r;
  Control* c = Internals::FromHwnd(hwnd);
  if (!c) return DefWindowProcA(hwnd, msg, wp, lp);
  if (IsMouseMessage(msg)) {
    ContainerMouse(hwnd, msg, wp, lp, Internals::Children(c), &c->On(), c->Index(), Internals::UnitX(c),
                   Internals::UnitY(c));
    return 0;
  }
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Internals::PaintFrame(static_cast<Frame*>(c), dc);
      Internals::PaintWindowless(dc, Internals::Children(c));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY: c->CaptureNative(); break;
    // No original procedure to restore here: only the property and the handle are cleared.
    case WM_NCDESTROY:
      RemovePropA(hwnd, kCtlProp);
      c->hwnd_ = nullptr;
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Like FrameProc, but it paints the picture's canvas and resizes the canvas on WM_SIZE. Paint is
// raised after EndPaint and only when AutoRedraw is off. Key, character and focus messages raise
// their events and stop there, and handlers cannot change the key here.
LRESULT CALLBACK Internals::PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  if (Internals::ContainerMessage(hwnd, msg, wp, lp, r)) return r;
  Control* c = Internals::FromHwnd(hwnd);
  if (!c) return DefWindowProcA(hwnd, msg, wp, lp);
  auto* p = static_cast<PictureBox*>(c);
  if (IsMouseMessage(msg)) {
    ContainerMouse(hwnd, msg, wp, lp, Internals::Children(c), &c->On(), c->Index(), p->TwipsPerUnitX(),
                   p->TwipsPerUnitY());
    return 0;
  }
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Internals::Canvas_Paint(p, dc);
      Internals::PaintWindowless(dc, Internals::Children(c));
      EndPaint(hwnd, &ps);
      if (!p->AutoRedraw() && c->On().Paint) c->On().Paint(c->Index());
      return 0;
    }
    case WM_SIZE: Internals::Canvas_Resize(p); break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (auto& h = msg == WM_KEYDOWN ? c->On().KeyDown : c->On().KeyUp) {
        int16_t code = static_cast<int16_t>(wp);
        h(c->Index(), code, Internals::ShiftState());
      }
      return 0;
    case WM_CHAR:
      if (c->On().KeyPress) {
        int16_t key = static_cast<int16_t>(wp & 0xFF);
        c->On().KeyPress(c->Index(), key);
      }
      return 0;
    case WM_SETFOCUS:
      if (c->On().GotFocus) c->On().GotFocus(c->Index());
      return 0;
    case WM_KILLFOCUS:
      if (c->On().LostFocus) c->On().LostFocus(c->Index());
      return 0;
    case WM_DESTROY: c->CaptureNative(); break;
    case WM_NCDESTROY:
      RemovePropA(hwnd, kCtlProp);
      c->hwnd_ = nullptr;
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

namespace {
// The first control in the form's tab order: GetNextDlgTabItem starting from no control.
HWND FirstTabStop(HWND form) { return GetNextDlgTabItem(form, nullptr, FALSE); }
}  // namespace

// Mouse on a form: a windowless control under the pointer gets the event,
// else the form itself.
void Internals::FormMouse(Form* f, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // If a top-level windowless control is under the pointer, ContainerMouse gets the message with
  // no events of the form's own, so the form raises nothing. Otherwise the form's handlers, which
  // take no index, are wrapped into the indexed signature RaiseMouse calls, with index -1.
  const int ux = f->TwipsPerUnitX(), uy = f->TwipsPerUnitY();
  const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
  if (HitWindowless(f->top_, x, y)) {
    ContainerMouse(hwnd, msg, wp, lp, f->top_, nullptr, -1, ux, uy);
    return;
  }
  auto raise = [&](const std::function<void(int16_t, int16_t, float, float)>& h) {
    if (!h) return;
    RaiseMouse([&h](int, int16_t b, int16_t s, float fx, float fy) { h(b, s, fx, fy); }, -1, msg, wp, x, y, ux, uy);
  };
  const bool click = ReleaseClicks(hwnd, msg);
  switch (StepOf(msg)) {
    case MouseStep::Move: raise(f->On.MouseMove); break;
    case MouseStep::Down: raise(f->On.MouseDown); break;
    case MouseStep::Up:
      raise(f->On.MouseUp);
      if (click && f->On.Click && IsWindow(hwnd)) f->On.Click();
      break;
    case MouseStep::DblClick:
      if (f->On.DblClick) f->On.DblClick();
      break;
    default: break;
  }
}

LRESULT CALLBACK Internals::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The Form pointer passed as the creation parameter is stored as a window property on
  // WM_NCCREATE. Messages that arrive before this find no form and go to DefWindowProcA.
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    SetPropA(hwnd, kFormProp, cs->lpCreateParams);
  }
  Form* f = Internals::FormFromHwnd(hwnd);
  if (!f) return DefWindowProcA(hwnd, msg, wp, lp);
  return Internals::FormMessage(f, hwnd, msg, wp, lp);
}

LRESULT Internals::FormMessage(Form* f, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  if (ContainerMessage(hwnd, msg, wp, lp, r)) return r;
  if (IsMouseMessage(msg)) {
    FormMouse(f, hwnd, msg, wp, lp);
    return 0;
  }
  switch (msg) {
    case WM_COMMAND:
      // lp 0 with a high word of 0 is a menu command, not a control notification. The first menu
      // item whose commandId_ matches gets Click with its index, and the message stops there.
      if (lp == 0 && HIWORD(wp) == 0) {
        int id = LOWORD(wp);
        for (Menu* m : f->menuItems_) {
          if (m->commandId_ == id) {
            if (m->on_->Click) m->on_->Click(m->index_);
            return 0;
          }
        }
      }
      break;
    case WM_ACTIVATE:
      // On activation the form becomes the active form, and focus returns to the child that last
      // had it if that child is still a visible, enabled child. Otherwise focus goes to the first
      // tab stop, or to the form itself. On deactivation the focused child is remembered for next
      // time.
      if (LOWORD(wp) != WA_INACTIVE) {
        Internals::ActiveFormSlot() = f;
        HWND want = f->lastFocus_;
        if (!want || !IsWindow(want) || !IsChild(hwnd, want) || !IsWindowEnabled(want) || !IsWindowVisible(want))
          want = FirstTabStop(hwnd);
        if (want) ::SetFocus(want);
        else ::SetFocus(hwnd);
        if (f->On.Activate) f->On.Activate();
        return 0;
      } else {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) f->lastFocus_ = focus;
        if (f->On.Deactivate) f->On.Deactivate();
        return 0;
      }
    case WM_SIZE:
      // Resize is raised only once created_ is set, so sizing during creation raises nothing.
      if (f->created_) {
        Canvas_Resize(f);
        if (f->On.Resize) f->On.Resize();
      }
      return 0;
    case WM_CLOSE:
      // The close is not passed on to DefWindowProcA; Unload with the control-menu mode decides
      // what happens.
      f->Unload(vbFormControlMenu);
      return 0;
    case WM_HELP: {
      // F1 while a menu item is highlighted (the menu loop sends it).
      const auto* hi = reinterpret_cast<const HELPINFO*>(lp);
      if (hi && hi->iContextType == HELPINFO_MENUITEM) {
        HelpForMenuItem(f, hi->iCtrlId);
        return TRUE;
      }
      break;
    }
    case WM_QUERYENDSESSION: {
      // Log-off or shutdown: QueryUnload with the system's unload mode; a
      // form that cancels it keeps the session from ending.
      int16_t cancel = 0;
      if (f->On.QueryUnload) f->On.QueryUnload(cancel, vbAppWindows);
      f->sessionAsked_ = cancel == 0;
      return cancel ? FALSE : TRUE;
    }
    case WM_ENDSESSION: {
      // The session ends: unload the form now (its Unload handler stores
      // what it stores), asking first only when the query was skipped.
      const bool asked = f->sessionAsked_;
      f->sessionAsked_ = false;
      if (wp) f->UnloadAs(vbAppWindows, !asked);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Canvas_Paint(f, dc);
      PaintWindowless(dc, f->top_);
      EndPaint(hwnd, &ps);
      if (!f->AutoRedraw() && f->On.Paint) f->On.Paint();
      return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (auto& h = msg == WM_KEYDOWN ? f->On.KeyDown : f->On.KeyUp) {
        int16_t code = static_cast<int16_t>(wp);
        h(code, ShiftState());
      }
      return 0;
    case WM_CHAR:
      if (f->On.KeyPress) {
        int16_t key = static_cast<int16_t>(wp & 0xFF);
        f->On.KeyPress(key);
      }
      return 0;
    // Clears the form's handle, menu bar and remembered focus, and drops its image, so the Form
    // keeps nothing of the destroyed window.
    case WM_NCDESTROY:
      RemovePropA(hwnd, kFormProp);
      f->hwnd_ = nullptr;
      f->menuBar_ = nullptr;
      f->lastFocus_ = nullptr;
      f->DropImage();
      break;
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Registers the toolkit's window classes once per process, using a static flag. One WNDCLASSA is
// reused, so each field is changed before the next registration. Forms get their own DC and icon
// resource 1. Frames get neither, because hIcon is cleared after the form class. Picture boxes get
// an own DC again. The first call also installs the PreTranslate hook.
void Internals::RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  HINSTANCE inst = GetModuleHandleA(nullptr);
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS | CS_OWNDC;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpfnWndProc = FormProc;
  wc.lpszClassName = kFormClass;
  wc.hIcon = LoadIcon(inst, MAKEINTRESOURCE(1));
  RegisterClassA(&wc);
  wc.hIcon = nullptr;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = FrameProc;
  wc.lpszClassName = kFrameClass;
  RegisterClassA(&wc);
  wc.style = CS_DBLCLKS | CS_OWNDC;
  wc.lpfnWndProc = PictureProc;
  wc.lpszClassName = kPictureClass;
  RegisterClassA(&wc);
  SetPreTranslateHook(&Internals::PreTranslate);
}

}  // namespace qz::forms
