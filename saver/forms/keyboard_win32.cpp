// The keyboard interface of forms: Tab, Enter (Default), Esc (Cancel), F1
// and KeyPreview, run on every message before it is dispatched.
#include <windows.h>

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
  if (m.message != WM_KEYDOWN && m.message != WM_CHAR) return false;
  HWND root = GetAncestor(m.hwnd, GA_ROOT);
  Form* f = FormFromHwnd(root);
  if (!f) return false;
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
  bool comboOpen = fc && fc->Type() == ControlType::ComboBox && SendMessageA(focus, CB_GETDROPPEDSTATE, 0, 0);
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
      if (fc && fc->Type() == ControlType::TextBox && static_cast<TextBox*>(fc)->MultiLine) return false;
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
      HelpFor(focus);
      return true;
    default: return false;
  }
}

void Internals::HelpFor(HWND focus) {
  if (Internals::HelpFilePath().empty()) return;
  int32_t id = 0;
  HWND owner = focus ? GetAncestor(focus, GA_ROOT) : nullptr;
  for (Control* c = FromHwnd(focus); c && !id; c = c->container_) id = c->HelpContextID;
  if (id) WinHelpA(owner, Internals::HelpFilePath().c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(id));
  else WinHelpA(owner, Internals::HelpFilePath().c_str(), HELP_FINDER, 0);
}

}  // namespace qz::forms
