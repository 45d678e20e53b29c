// The soak run's Windows side (built and started by tools/soak.sh under
// Wine): sets the run's settings, starts "QORV Zavad.scr /S", reads the
// saver process's memory and object counts at the start, once a minute and
// at the end, ends the saver with a key and prints the performance record
// when one was written.
//
// Usage: soak_probe <bin folder> <minutes> <theme 0 = all cycling> <DX_WriteLog> [Adv_TimeDelay]
//
// GDI objects: Wine keeps a process's GDI handles in a table that the
// process's PEB points to (GdiSharedHandleTable); the used entries are
// counted there. USER objects: the process's windows (top-level and child).
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One entry of the GDI handle table (the system's 64-bit layout).
#pragma pack(push, 1)
struct GdiHandleEntry {
  unsigned long long object;
  unsigned int owner;
  unsigned short unique;
  unsigned char type;
  unsigned char flags;
  unsigned long long user;
};
#pragma pack(pop)
constexpr int kGdiTableSize = 0x10000;
constexpr size_t kPebGdiTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;

bool SetValue(const std::string& section, const char* name, const std::string& value) {
  HKEY key;
  const std::string path = "SOFTWARE\\QORV\\Zavad\\" + section;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LONG rc = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

int GdiObjects(HANDLE process) {
  using QueryFn = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  auto query = reinterpret_cast<QueryFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION info{};
  if (!query || query(process, ProcessBasicInformation, &info, sizeof info, nullptr) != 0) return -1;
  void* table = nullptr;
  SIZE_T got = 0;
  if (!ReadProcessMemory(process, static_cast<char*>(static_cast<void*>(info.PebBaseAddress)) + kPebGdiTableOffset,
                         &table, sizeof table, &got) ||
      !table)
    return -1;
  std::vector<GdiHandleEntry> entries(kGdiTableSize);
  if (!ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(GdiHandleEntry), &got)) return -1;
  int used = 0;
  for (const GdiHandleEntry& e : entries) used += e.type != 0;
  return used;
}

struct WindowCount {
  DWORD pid;
  int count;
};
BOOL CALLBACK CountChild(HWND hwnd, LPARAM lp);
BOOL CALLBACK CountTop(HWND hwnd, LPARAM lp) {
  auto* c = reinterpret_cast<WindowCount*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == c->pid) {
    ++c->count;
    EnumChildWindows(hwnd, CountChild, lp);
  }
  return TRUE;
}
BOOL CALLBACK CountChild(HWND, LPARAM lp) {
  ++reinterpret_cast<WindowCount*>(lp)->count;
  return TRUE;
}

void Sample(const char* when, HANDLE process, DWORD pid, DWORD startTick) {
  PROCESS_MEMORY_COUNTERS mem{};
  mem.cb = sizeof mem;
  GetProcessMemoryInfo(process, &mem, sizeof mem);
  WindowCount windows{pid, 0};
  EnumWindows(CountTop, reinterpret_cast<LPARAM>(&windows));
  std::printf("%-6s %4lu s  working set %7.1f MB  private %7.1f MB  GDI objects %4d  USER objects (windows) %3d\n",
              when, (GetTickCount() - startTick) / 1000, mem.WorkingSetSize / 1048576.0,
              mem.PagefileUsage / 1048576.0, GdiObjects(process), windows.count);
  std::fflush(stdout);
}

HWND FindSaver(DWORD pid) {
  HWND w = nullptr;
  while ((w = FindWindowExA(nullptr, w, nullptr, "ZAVI:QORV Zavad 4.2")) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner == pid) return w;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: soak_probe <bin folder> <minutes> <theme> <DX_WriteLog> [Adv_TimeDelay]\n");
    return 2;
  }
  const std::string bin = argv[1];
  const double minutes = std::atof(argv[2]);
  const int theme = std::atoi(argv[3]);
  const int perfLog = std::atoi(argv[4]);
  const char* delay = argc > 5 ? argv[5] : nullptr;

  // Not the first full-screen run of these settings (which plays theme 1
  // throughout); themes cycle, one scene each, a new theme after every orb
  // visited.
  SetValue("General", "UseCountSaver", "1");
  SetValue("Advanced", "Adv_ZaviCycle", "1");
  SetValue("Advanced", "Adv_ThemeFlags", theme > 0 ? std::to_string(1L << (theme - 1)) : "268435455");
  SetValue("Advanced", "Adv_EffectFPC", theme > 0 ? "10" : "1");
  SetValue("DirectX", "DX_WriteLog", std::to_string(perfLog));
  if (delay) SetValue("Advanced", "Adv_TimeDelay", delay);
  DeleteFileA("QORVPerf.log");

  std::string cmd = "\"" + bin + "\\QORV Zavad.scr\" /S";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::fprintf(stderr, "could not start %s\n", cmd.c_str());
    return 1;
  }
  const DWORD start = GetTickCount();
  HWND saver = nullptr;
  while (!saver && GetTickCount() - start < 30000) {
    Sleep(100);
    saver = FindSaver(pi.dwProcessId);
  }
  if (!saver) {
    std::fprintf(stderr, "no saver window\n");
    TerminateProcess(pi.hProcess, 1);
    return 1;
  }
  Sleep(5000);  // the first themes set up
  Sample("start", pi.hProcess, pi.dwProcessId, start);
  const DWORD runMs = static_cast<DWORD>(minutes * 60000.0);
  DWORD nextSample = 60000;
  while (GetTickCount() - start < runMs) {
    if (WaitForSingleObject(pi.hProcess, 1000) == WAIT_OBJECT_0) {
      std::fprintf(stderr, "the saver ended by itself\n");
      return 1;
    }
    if (GetTickCount() - start >= nextSample) {
      Sample("", pi.hProcess, pi.dwProcessId, start);
      nextSample += 60000;
    }
  }
  Sample("end", pi.hProcess, pi.dwProcessId, start);

  // A key ends the saver through its exit sequence.
  PostMessageA(saver, WM_KEYDOWN, 'Q', 0);
  if (WaitForSingleObject(pi.hProcess, 15000) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "the saver did not end on a key\n");
    TerminateProcess(pi.hProcess, 1);
    return 1;
  }
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  std::printf("the saver ended on a key, exit code %lu\n", code);
  std::ifstream log("QORVPerf.log", std::ios::binary);
  if (log) {
    std::stringstream text;
    text << log.rdbuf();
    std::printf("QORVPerf.log:\n%s", text.str().c_str());
  }
  return code == 0 ? 0 : 1;
}
