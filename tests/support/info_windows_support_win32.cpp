/*
 * Test helpers that reach into windows from outside the form code. FindWelcomeWindow walks
 * top-level windows with EnumWindows and checks each candidate's class, caption and direct
 * children. WelcomeCloser polls for that window on its own thread and posts a click to its OK
 * button. UiScript runs its steps from one thread timer, finding itself through a map keyed by
 * timer id. ClientPixels and SetKeyWriteDenied stand on their own.
 */
#include "support/info_windows_support.h"

#include <map>
#include <string>

#include "support/window_pixels.h"

namespace qz::test {

namespace {

struct WelcomeSearch {
  DWORD pid;
  HWND found = nullptr;
};

// EnumChildWindows reaches descendants at any depth. Keeping only windows whose parent is the
// top-level window counts direct children alone, so a button nested in a frame is not counted.
BOOL CALLBACK CountChild(HWND child, LPARAM lp) {
  auto* children = reinterpret_cast<std::vector<HWND>*>(lp);
  if (GetParent(child) == GetAncestor(child, GA_ROOT)) children->push_back(child);
  return TRUE;
}

// Matches a visible QzForm window of the wanted process with an empty caption and exactly one
// direct child, a Button captioned "OK". Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK FindWelcome(HWND h, LPARAM lp) {
  auto* s = reinterpret_cast<WelcomeSearch*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != s->pid || !IsWindowVisible(h)) return TRUE;
  char cls[32] = "", text[64] = "";
  GetClassNameA(h, cls, sizeof cls);
  GetWindowTextA(h, text, sizeof text);
  if (std::string(cls) != "QzForm" || text[0] != '\0') return TRUE;
  std::vector<HWND> children;
  EnumChildWindows(h, CountChild, reinterpret_cast<LPARAM>(&children));
  if (children.size() != 1) return TRUE;
  char childClass[32] = "", caption[16] = "";
  GetClassNameA(children[0], childClass, sizeof childClass);
  GetWindowTextA(children[0], caption, sizeof caption);
  if (std::string(childClass) != "Button" || std::string(caption) != "OK") return TRUE;
  s->found = h;
  return FALSE;
}

// Thread timers created without a window get an id chosen by the system, so Tick maps that id back
// to its UiScript.
std::map<UINT_PTR, UiScript*>& Scripts() {
  static std::map<UINT_PTR, UiScript*> scripts;
  return scripts;
}

}  // namespace

HWND FindWelcomeWindow(DWORD processId) {
  WelcomeSearch s{processId};
  EnumWindows(FindWelcome, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

void PostClick(HWND button) {
  PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

WelcomeCloser::WelcomeCloser(DWORD processId) : pid_(processId), thread_([this] { Run(); }) {}

WelcomeCloser::~WelcomeCloser() {
  stop_ = true;
  thread_.join();
}

// Remembers the window it last clicked so that one still shown after the posted click is not
// clicked and counted twice. When no welcome window is found, the memory is cleared, so the next
// one is counted even if its handle is reused. It polls every 20 ms until the destructor sets
// stop_.
void WelcomeCloser::Run() {
  HWND last = nullptr;
  while (!stop_) {
    HWND w = FindWelcomeWindow(pid_);
    if (w && w != last) {
      HWND ok = FindWindowExA(w, nullptr, "Button", "OK");
      if (ok) {
        PostClick(ok);
        last = w;
        ++closed_;
      }
    }
    if (!w) last = nullptr;
    Sleep(20);
  }
}

// The first step is due at once. Each later tick, every 15 ms, checks whether the next step is
// due.
UiScript::UiScript(std::vector<Step> steps) : steps_(std::move(steps)) {
  due_ = GetTickCount();
  timer_ = SetTimer(nullptr, 0, 15, Tick);
  Scripts()[timer_] = this;
}

UiScript::~UiScript() {
  KillTimer(nullptr, timer_);
  Scripts().erase(timer_);
}

void CALLBACK UiScript::Tick(HWND, UINT, UINT_PTR id, DWORD) {
  auto it = Scripts().find(id);
  if (it != Scripts().end()) it->second->OnTick();
}

// The signed difference keeps the due-time test right when the tick count wraps. For example, if
// due_ is 0xFFFFFFF0 and the count has wrapped to 0x10, the difference is 0x20, which is positive.
void UiScript::OnTick() {
  // A step that pumps messages must not run the next one inside itself.
  if (running_ || Done() || static_cast<LONG>(GetTickCount() - due_) < 0) return;
  running_ = true;
  const int wait = steps_[next_]();
  // A retried step runs again 20 ms later. Any other negative wait is treated as 0, so the next
  // step is due on the next tick.
  if (wait == kAgain) {
    due_ = GetTickCount() + 20;
  } else {
    ++next_;
    due_ = GetTickCount() + static_cast<DWORD>(wait < 0 ? 0 : wait);
  }
  running_ = false;
}

std::vector<uint32_t> ClientPixels(HWND window, int& width, int& height) {
  RECT r;
  // Returns nothing for a null window, an unreadable client rectangle or an empty client area;
  // width and height are then left as they were.
  if (!window || !GetClientRect(window, &r) || r.right <= 0 || r.bottom <= 0) return {};
  width = r.right;
  height = r.bottom;
  const std::vector<int32_t> px = ReadWindow(window, width, height);
  return std::vector<uint32_t>(px.begin(), px.end());
}

bool SetKeyWriteDenied(HKEY root, const char* path, bool denied) {
  HKEY key;
  if (RegOpenKeyExA(root, path, 0, KEY_READ | WRITE_DAC, &key) != ERROR_SUCCESS) return false;
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
  char buffer[512];
  auto* acl = reinterpret_cast<PACL>(buffer);
  InitializeAcl(acl, sizeof buffer, ACL_REVISION);
  // The deny entry comes before the allow entry, so denied writes win over the full access granted
  // after it. With denied false, only the allow entry is set, which restores write access.
  if (denied) AddAccessDeniedAce(acl, ACL_REVISION, KEY_SET_VALUE | KEY_CREATE_SUB_KEY | DELETE, everyone);
  AddAccessAllowedAce(acl, ACL_REVISION, KEY_ALL_ACCESS, everyone);
  SECURITY_DESCRIPTOR sd;
  InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
  SetSecurityDescriptorDacl(&sd, TRUE, acl, FALSE);
  const bool ok = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
  RegCloseKey(key);
  FreeSid(everyone);
  return ok;
}

}  // namespace qz::test
