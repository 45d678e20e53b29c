// The keyboard interface of forms: Tab, Enter (Default), Esc (Cancel),
// access keys (Alt and the "&" letter of a caption), F1 and KeyPreview, run
// on every message before it is dispatched.
#include <windows.h>

#include "forms/access_keys.h"
#include "forms/app.h"
#include "forms/forms_internal_win32.h"

namespace qz::forms {

namespace {
bool EffectivelyUsable(HWND h) {
  for (HWND w = h; w; w = GetParent(w)) {
    if (!IsWindowVisible(w) || !IsWindowEnabled(w)) return false;
    if (!(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) break;
  }
  return true;
}
// Whether a windowless control and its containers are shown and enabled.
bool WindowlessUsable(const Control* c) {
  if (!c->Visible() || !c->Enabled()) return false;
  const Control* k = c->Container();
  if (k) return k->hWnd() && EffectivelyUsable(k->hWnd());
  return c->Parent() && c->Parent()->hWnd() && EffectivelyUsable(c->Parent()->hWnd());
}
bool Usable(const Control* c) {
  if (c->hWnd()) return EffectivelyUsable(c->hWnd());
  const ControlType t = c->Type();
  return (t == ControlType::Label || t == ControlType::Image || t == ControlType::Line) && WindowlessUsable(c);
}
// Whether the control can take the focus (frames cannot, nor can controls
// without a window).
bool Focusable(const Control* c) { return c->hWnd() && c->Type() != ControlType::Frame && Usable(c); }

// The caption that carries a control's access key ("" when it cannot have one).
std::string AccessCaption(Control* c) {
  switch (c->Type()) {
    case ControlType::CommandButton: return static_cast<CommandButton*>(c)->Caption();
    case ControlType::CheckBox: return static_cast<CheckBox*>(c)->Caption();
    case ControlType::Label: return static_cast<Label*>(c)->Caption();
    case ControlType::Frame: return static_cast<Frame*>(c)->Caption();
    default: return std::string();
  }
}

CommandButton* FindButton(Form* f, bool wantDefault) {
  for (Control* c : Internals::AllControls(f)) {
    if (c->Type() != ControlType::CommandButton) continue;
    auto* b = static_cast<CommandButton*>(c);
    if ((wantDefault ? b->Default() : b->Cancel()) && b->hWnd() && EffectivelyUsable(b->hWnd())) return b;
  }
  return nullptr;
}
}  // namespace

bool Internals::PreTranslate(MSG& m) {
  if (m.message != WM_KEYDOWN && m.message != WM_CHAR && m.message != WM_SYSCHAR) return false;
  HWND root = GetAncestor(m.hwnd, GA_ROOT);
  Form* f = FormFromHwnd(root);
  if (!f) return false;
  // Alt and a letter: a control's access key first, else the menu bar's.
  if (m.message == WM_SYSCHAR) return AccessKey(f, static_cast<char>(m.wParam));
  if (f->KeyPreview && m.hwnd != root) {
    if (m.message == WM_KEYDOWN && f->On.KeyDown) {
      int16_t code = static_cast<int16_t>(m.wParam);
      f->On.KeyDown(code, ShiftState());
      if (code == 0) return true;
      m.wParam = static_cast<uint16_t>(code);
    } else if (m.message == WM_CHAR && f->On.KeyPress) {
      int16_t key = static_cast<int16_t>(m.wParam & 0xFF);
      f->On.KeyPress(key);
      if (key == 0) return true;
      m.wParam = static_cast<uint8_t>(key);
    }
    if (!IsWindow(root)) return true;
  }
  if (m.message != WM_KEYDOWN) return false;
  HWND focus = GetFocus();
  Control* fc = FromHwnd(focus);
  // Every list that drops down (combo boxes and the drive list) keeps Enter
  // and Esc while it is open: they pick or close the list.
  bool comboOpen = dynamic_cast<ComboBox*>(fc) && SendMessageA(focus, CB_GETDROPPEDSTATE, 0, 0);
  switch (m.wParam) {
    case VK_TAB: {
      if (GetKeyState(VK_CONTROL) < 0) return false;
      HWND next = GetNextDlgTabItem(root, focus && IsChild(root, focus) ? focus : nullptr, GetKeyState(VK_SHIFT) < 0);
      if (next) ::SetFocus(next);
      return true;
    }
    case VK_RETURN: {
      if (comboOpen) return false;
      if (fc && fc->Type() == ControlType::CommandButton) {
        static_cast<CommandButton*>(fc)->PressByKey();
        return true;
      }
      // A multi-line box: Ctrl+Enter starts a new line; Enter presses the
      // default button, and starts a new line only on a form without one.
      const bool multiLine = fc && fc->Type() == ControlType::TextBox && static_cast<TextBox*>(fc)->MultiLine;
      if (multiLine && GetKeyState(VK_CONTROL) < 0) return false;
      if (CommandButton* b = FindButton(f, true)) {
        b->PressByKey();
        return true;
      }
      return false;
    }
    case VK_ESCAPE: {
      if (comboOpen) return false;
      if (CommandButton* b = FindButton(f, false)) {
        b->PressByKey();
        return true;
      }
      return false;
    }
    case VK_F1:
      HelpForFocus(f, focus);
      return true;
    default: return false;
  }
}

bool Internals::AccessKey(Form* f, char typed) {
  const std::vector<Control*>& all = AllControls(f);
  const size_t n = all.size();
  if (n == 0) return false;
  // Start after the focused control, so that a key shared by several
  // controls reaches them in turn.
  size_t start = 0;
  if (Control* fc = FromHwnd(GetFocus())) {
    for (size_t i = 0; i < n; ++i)
      if (all[i] == fc) start = i + 1;
  }
  for (size_t k = 0; k < n; ++k) {
    const size_t at = (start + k) % n;
    Control* c = all[at];
    if (!MatchesAccessKey(AccessCaption(c), typed) || !Usable(c)) continue;
    switch (c->Type()) {
      case ControlType::CommandButton:
        c->SetFocus();
        static_cast<CommandButton*>(c)->PressByKey();
        return true;
      case ControlType::CheckBox: {
        auto* box = static_cast<CheckBox*>(c);
        c->SetFocus();
        box->SetValue(box->Value() == vbUnchecked ? vbChecked : vbUnchecked);
        return true;
      }
      default:
        // A label or a frame: the next control in the form's order that can
        // take the focus (the text box a label stands before).
        for (size_t j = at + 1; j < n; ++j) {
          if (Focusable(all[j])) {
            all[j]->SetFocus();
            return true;
          }
        }
        return true;
    }
  }
  return false;
}

void Internals::OpenHelpContext(HWND owner, int32_t context) {
  if (context == 0 || App::HelpFile().empty()) return;
  ShowHelp(owner, HELP_CONTEXT, static_cast<uintptr_t>(context));
}

void Internals::HelpForFocus(Form* f, HWND focus) {
  Control* c = nullptr;
  for (HWND w = focus; w && !c && w != f->hWnd(); w = GetParent(w)) c = FromHwnd(w);
  int32_t id = 0;
  for (Control* k = c; k && !id; k = k->container_) id = k->HelpContextID;
  if (!id) id = f->HelpContextID;
  OpenHelpContext(f->hWnd(), id);
}

void Internals::HelpForMenuItem(Form* f, int commandId) {
  int32_t id = 0;
  for (Menu* m : f->menuItems_) {
    if (m->commandId_ != commandId) continue;
    id = m->HelpContextID;
    if (!id && m->parent_) id = m->parent_->HelpContextID;
  }
  if (!id) id = f->HelpContextID;
  OpenHelpContext(f->hWnd(), id);
}

}  // namespace qz::forms
