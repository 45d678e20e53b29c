#!/usr/bin/env bash
# Builds both configurations and runs every test: the native tests (under
# AddressSanitizer and UndefinedBehaviorSanitizer), then the Windows build's
# tests under Wine. Also builds the benchmarks (they are run by hand).
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh || exit 1
jobs=$(nproc)
status=0

echo "== native build and tests"
cmake --preset native >/dev/null && cmake --build --preset native -j "$jobs" || exit 1
ctest --preset native --timeout 600 || status=1

echo "== benchmarks (build only)"
cmake --preset bench >/dev/null && cmake --build --preset bench -j "$jobs" || status=1

echo "== Windows deliverables (i686)"
cmake --preset windows >/dev/null && cmake --build --preset windows -j "$jobs" || exit 1
file build/windows/bin/KELDRA.dll "build/windows/bin/QORV Zavad.scr"

source tools/wine-env.sh
echo "== Windows tests under Wine ($QZ_WINEARCH, preset $QZ_WINDOWS_TEST_PRESET)"
if [ "$QZ_WINDOWS_TEST_PRESET" != windows ]; then
  cmake --preset "$QZ_WINDOWS_TEST_PRESET" >/dev/null && cmake --build --preset "$QZ_WINDOWS_TEST_PRESET" -j "$jobs" || exit 1
fi
bash tools/wine-session.sh "build/$QZ_WINDOWS_TEST_PRESET" ctest --preset "$QZ_WINDOWS_TEST_PRESET" --timeout 600 </dev/null || status=1

if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "SOME TESTS FAILED"; fi
exit $status
