// Helpers for tests that run under Wine against the real Win32 services.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <thread>

namespace qz::test {

// True when the program runs under Wine: ntdll exports wine_get_version.
bool RunningUnderWine();

// The Windows test programs delete HKCU\SOFTWARE\QORV (the family's
// QORV_ALL key included), write keys under HKLM, HKCR and HKU and change the
// user's number format: on a real Windows account they would destroy real
// settings. Every test program's main asks this first: 0 under Wine, else
// it prints why it refuses on stderr and gives the exit code to end with.
int RefuseUnlessWine(bool underWine);

// Deletes HKCU\SOFTWARE\QORV with everything below it, so that a test starts
// from an empty settings store. Returns true when the key is gone; outside
// Wine it deletes nothing and returns false.
bool ResetQorvRegistry();

// The folder of the running test program (where the deliverables are built),
// with a trailing backslash.
std::string BinDir();

// Starts "QORV Zavad.scr" from BinDir() with the given command-line tail and
// waits up to timeoutMs for it to end. Returns its exit code, or -1 when it
// could not be started and -2 when it was still running (it is then killed).
int RunProgram(const std::string& args, unsigned timeoutMs);

// A started program: its process and thread handles (the caller closes
// both) and its process id.
struct StartedProgram {
  void* process = nullptr;
  void* thread = nullptr;
  unsigned long id = 0;
};

// Starts "QORV Zavad.scr" from BinDir() with the given command-line tail and
// returns at once. False when it could not be started.
bool StartProgram(const std::string& args, StartedProgram& started);

// Waits up to timeoutMs for a visible top-level window of that caption.
void* WaitForVisibleWindow(const char* caption, unsigned timeoutMs);

// Reads a REG_SZ value under HKCU\SOFTWARE\QORV\<app>\<section>; returns
// false when the key or value is missing.
bool ReadQorvValue(const std::string& app, const std::string& section, const std::string& name, std::string& out);

// Writes a REG_SZ value under HKCU\SOFTWARE\QORV\<app>\<section>.
bool WriteQorvValue(const std::string& app, const std::string& section, const std::string& name, const std::string& value);

// Writes a value of any type (REG_SZ, REG_DWORD, REG_BINARY ...) with the
// given data bytes under HKCU\SOFTWARE\QORV\<app>\<section>.
bool WriteQorvRaw(const std::string& app, const std::string& section, const std::string& name, uint32_t type,
                  const std::string& data);

// Every value under HKCU\SOFTWARE\QORV, keyed "<key path below QORV>\<name>",
// as its type and data bytes.
struct RawValue {
  uint32_t type = 0;
  std::string data;
  bool operator==(const RawValue& o) const { return type == o.type && data == o.data; }
};
std::map<std::string, RawValue> SnapshotQorvRegistry();

// The names whose value differs between two snapshots (added, removed or
// changed), sorted.
std::string DiffNames(const std::map<std::string, RawValue>& before, const std::map<std::string, RawValue>& after);

// Switches the user's decimal and group separators (for example "," and
// ".") for its lifetime, and puts the old ones back.
class ScopedSeparators {
 public:
  ScopedSeparators(const char* decimal, const char* group);
  ~ScopedSeparators();
  ScopedSeparators(const ScopedSeparators&) = delete;
  ScopedSeparators& operator=(const ScopedSeparators&) = delete;
  // True when both separators were set.
  bool ok() const { return ok_; }

 private:
  char oldDecimal_[8] = ".";
  char oldGroup_[8] = ",";
  bool ok_ = false;
};

// Keeps the clipboard open from a thread of its own, as another program
// reading it would: open when the constructor returns (the calling thread's
// messages pumped while it waits), closed holdMs later (the destructor waits
// for that).
class ClipboardHeldElsewhere {
 public:
  explicit ClipboardHeldElsewhere(unsigned holdMs);
  ~ClipboardHeldElsewhere();
  ClipboardHeldElsewhere(const ClipboardHeldElsewhere&) = delete;
  ClipboardHeldElsewhere& operator=(const ClipboardHeldElsewhere&) = delete;
  // True when the thread opened the clipboard.
  bool ok() const { return opened_; }

 private:
  bool opened_ = false;
  std::thread thread_;
};

}  // namespace qz::test
