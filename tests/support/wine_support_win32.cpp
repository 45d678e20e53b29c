/*
 * Implements the Wine test helpers with Win32 calls: spotting Wine, refusing to run elsewhere,
 * resetting, reading, writing and snapshotting the HKCU\SOFTWARE\QORV tree, starting the saver
 * from the test program's folder, and changing the locale separators or holding the clipboard for
 * a while. Each registry helper opens its key per call and closes it before returning.
 * StartProgram hands both process handles to its caller, while RunProgram closes them itself.
 * SnapshotQorvRegistry is taken before and after the code under test, and DiffNames compares the
 * two snapshots.
 */
#include "support/wine_support.h"

#undef _WIN32_WINNT
// Set before windows.h so that declarations gated on Vista or later, such as RegDeleteTreeA, are
// visible.
#define _WIN32_WINNT 0x0600
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <future>

namespace qz::test {

bool RunningUnderWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  // wine_get_version is exported only by Wine's ntdll, so on Windows the lookup returns null.
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

int RefuseUnlessWine(bool underWine) {
  if (underWine) return 0;
  std::fputs(
      "Refusing to run: this test program runs only under Wine.\n"
      "It deletes HKEY_CURRENT_USER\\SOFTWARE\\QORV (the settings of every QORV saver, the\n"
      "family's QORV_ALL key included), writes keys under HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT\n"
      "and HKEY_USERS and changes the user's number format: on a real Windows account it would\n"
      "destroy real settings. Run the Windows tests with tools/wine-session.sh.\n",
      stderr);
  std::fflush(stderr);
  // A nonzero exit code, so main ends before any test runs.
  return 2;
}

bool ResetQorvRegistry() {
  // Checked again here so that a caller skipping main's refusal still cannot delete real settings.
  if (!RunningUnderWine()) return false;
  LONG rc = RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\QORV");
  // A key that was already missing counts as success: the store is empty either way.
  if (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND) return true;
  HKEY key;
  // After any other failure, the result depends only on whether the key can still be opened.
  return RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\QORV", 0, KEY_READ, &key) != ERROR_SUCCESS;
}

std::string BinDir() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  size_t slash = s.find_last_of("\\/");
  // Keeps everything up to and including the last separator, e.g. "C:\bin\t.exe" gives "C:\bin\";
  // with no separator it falls back to ".\".
  return slash == std::string::npos ? std::string(".\\") : s.substr(0, slash + 1);
}

bool StartProgram(const std::string& args, StartedProgram& started) {
  std::string exe = BinDir() + "QORV Zavad.scr";
  // Quoted because the file name contains a space; CreateProcessA may write into the command line,
  // so a writable buffer (&cmd[0]) is passed.
  std::string cmd = "\"" + exe + "\"";
  if (!args.empty()) cmd += " " + args;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, BinDir().c_str(), &si, &pi)) {
    return false;
  }
  started = {pi.hProcess, pi.hThread, pi.dwProcessId};
  return true;
}

void* WaitForVisibleWindow(const char* caption, unsigned timeoutMs) {
  HWND w = nullptr;
  // Counts 20 ms per sleep rather than measuring time, so a timeoutMs of 100 allows up to six
  // lookups.
  for (unsigned waited = 0; waited <= timeoutMs && !(w && IsWindowVisible(w)); waited += 20) {
    w = FindWindowA(nullptr, caption);
    if (!(w && IsWindowVisible(w))) Sleep(20);
  }
  return w && IsWindowVisible(w) ? w : nullptr;
}

int RunProgram(const std::string& args, unsigned timeoutMs) {
  StartedProgram p;
  if (!StartProgram(args, p)) return -1;
  DWORD wait = WaitForSingleObject(p.process, timeoutMs);
  int result;
  // A timeout or failed wait kills the process, then waits up to 5 s for it to end before its
  // handles are closed.
  if (wait != WAIT_OBJECT_0) {
    TerminateProcess(p.process, 1);
    WaitForSingleObject(p.process, 5000);
    result = -2;
  } else {
    DWORD code = 0;
    GetExitCodeProcess(p.process, &code);
    result = static_cast<int>(code);
  }
  CloseHandle(p.thread);
  CloseHandle(p.process);
  return result;
}

static std::string KeyPath(const std::string& app, const std::string& section) {
  return "SOFTWARE\\QORV\\" + app + "\\" + section;
}

bool ReadQorvValue(const std::string& app, const std::string& section, const std::string& name, std::string& out) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char buf[4096];
  // One byte is held back so the terminator written below always fits.
  DWORD size = sizeof buf - 1, type = 0;
  LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return false;
  buf[size] = 0;
  // A stored string may or may not include its terminating NULs, so trailing NULs are stripped to
  // make both forms compare equal.
  out.assign(buf, size);
  while (!out.empty() && out.back() == '\0') out.pop_back();
  return true;
}

bool WriteQorvValue(const std::string& app, const std::string& section, const std::string& name, const std::string& value) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  // size + 1 stores the terminating NUL along with the REG_SZ text.
  LONG rc = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

bool WriteQorvRaw(const std::string& app, const std::string& section, const std::string& name, uint32_t type,
                  const std::string& data) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  // Data is stored exactly as given, with no terminator added.
  LONG rc = RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                           static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

static void SnapshotKey(HKEY parent, const std::string& path, const std::string& prefix,
                        std::map<std::string, RawValue>& out) {
  HKEY key;
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  // Enumeration stops at the first failure, which includes running out of values.
  for (DWORD i = 0;; ++i) {
    char name[512];
    DWORD nameLen = sizeof name, type = 0, size = 0;
    // This first call passes no buffer and only learns the data size.
    if (RegEnumValueA(key, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    std::string data(size, '\0');
    // Reset because the first call overwrote nameLen with the length of the name.
    nameLen = sizeof name;
    if (RegEnumValueA(key, i, name, &nameLen, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size) != ERROR_SUCCESS)
      break;
    data.resize(size);
    // The key is the path below QORV plus the value name, e.g. "Zavad\General\UseCountSaver".
    out[prefix + name] = RawValue{type, data};
  }
  for (DWORD i = 0;; ++i) {
    char sub[512];
    DWORD subLen = sizeof sub;
    if (RegEnumKeyExA(key, i, sub, &subLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // Recurses with the child's path relative to the open key, extending the prefix.
    SnapshotKey(key, sub, prefix + sub + "\\", out);
  }
  RegCloseKey(key);
}

std::map<std::string, RawValue> SnapshotQorvRegistry() {
  std::map<std::string, RawValue> out;
  SnapshotKey(HKEY_CURRENT_USER, "SOFTWARE\\QORV", "", out);
  return out;
}

std::string DiffNames(const std::map<std::string, RawValue>& before, const std::map<std::string, RawValue>& after) {
  std::string out;
  auto add = [&](const std::string& n) { out += (out.empty() ? "" : " ") + n; };
  // Added and changed names come first, in map order, followed by names that were removed.
  for (const auto& [name, value] : after) {
    auto it = before.find(name);
    if (it == before.end() || !(it->second == value)) add(name);
  }
  for (const auto& [name, value] : before)
    if (!after.count(name)) add(name);
  return out;
}

ScopedSeparators::ScopedSeparators(const char* decimal, const char* group) {
  // The current separators are saved so the destructor can put them back.
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, oldDecimal_, sizeof oldDecimal_);
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, oldGroup_, sizeof oldGroup_);
  // The group separator is set first; if that fails, the && skips the decimal separator and ok_
  // stays false.
  ok_ = SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, group) &&
        SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal);
}

ScopedSeparators::~ScopedSeparators() {
  // Restores both separators even when the constructor's change failed.
  SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, oldDecimal_);
  SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, oldGroup_);
}

ClipboardHeldElsewhere::ClipboardHeldElsewhere(unsigned holdMs) {
  std::promise<bool> open;
  std::future<bool> opened = open.get_future();
  thread_ = std::thread([holdMs, open = std::move(open)]() mutable {
    const bool ok = OpenClipboard(nullptr) != 0;
    // Reports the outcome before sleeping, so the constructor can return while the clipboard is
    // still held.
    open.set_value(ok);
    if (!ok) return;
    Sleep(holdMs);
    CloseClipboard();
  });
  // This thread's messages are answered meanwhile, as they would be while
  // another program opens the clipboard: under Wine an open can wait (up to
  // five seconds) for the thread of the clipboard's owner window to answer.
  while (opened.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  opened_ = opened.get();
}

// Blocks until the thread has held the clipboard for holdMs and closed it.
ClipboardHeldElsewhere::~ClipboardHeldElsewhere() { thread_.join(); }

}  // namespace qz::test
