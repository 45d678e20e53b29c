// Helpers for tests that run under Wine against the real Win32 services.
#pragma once
#include <string>

namespace qz::test {

// Deletes HKCU\SOFTWARE\QORV with everything below it, so that a test starts
// from an empty settings store. Returns true when the key is gone.
bool ResetQorvRegistry();

// The folder of the running test program (where the deliverables are built),
// with a trailing backslash.
std::string BinDir();

// Starts "QORV Zavad.scr" from BinDir() with the given command-line tail and
// waits up to timeoutMs for it to end. Returns its exit code, or -1 when it
// could not be started and -2 when it was still running (it is then killed).
int RunProgram(const std::string& args, unsigned timeoutMs);

// Reads a REG_SZ value under HKCU\SOFTWARE\QORV\<app>\<section>; returns
// false when the key or value is missing.
bool ReadQorvValue(const std::string& app, const std::string& section, const std::string& name, std::string& out);

// Writes a REG_SZ value under HKCU\SOFTWARE\QORV\<app>\<section>.
bool WriteQorvValue(const std::string& app, const std::string& section, const std::string& name, const std::string& value);

}  // namespace qz::test
