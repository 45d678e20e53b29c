#!/usr/bin/env bash
# Builds every configuration and runs every test: the native tests (under
# AddressSanitizer and UndefinedBehaviorSanitizer), the library's tests as
# 32-bit code under qemu-i386, every fuzz target for 20 seconds from its
# seeds, then the Windows build's tests under Wine. Also builds the
# benchmarks (they are run by hand).
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh || exit 1
jobs=$(nproc)
status=0

echo "== native build and tests"
cmake --preset native >/dev/null && cmake --build --preset native -j "$jobs" || exit 1
log_dir=build/test-logs; mkdir -p "$log_dir"
ctest --preset native --timeout 600 2>&1 | tee "$log_dir/native.txt"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1

echo "== the library and its tests as 32-bit code (g++ -m32, under qemu-i386)"
start=$SECONDS
cmake --preset native32 >/dev/null && cmake --build --preset native32 -j "$jobs" || exit 1
ctest --preset native32 --timeout 600 2>&1 | tee "$log_dir/native32.txt"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
echo "32-bit library step: $((SECONDS - start)) s"

echo "== fuzz targets of the readers of outside input (libFuzzer, 20 s each)"
bash tools/fuzz.sh all 20s 2>&1 | tee "$log_dir/fuzz.txt"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1

echo "== benchmarks (build only)"
cmake --preset bench >/dev/null && cmake --build --preset bench -j "$jobs" || status=1

echo "== Windows deliverables (i686)"
cmake --preset windows >/dev/null && cmake --build --preset windows -j "$jobs" || exit 1
file build/windows/bin/KELDRA.dll "build/windows/bin/QORV Zavad.scr"

source tools/wine-env.sh
windows_logs="$log_dir/windows.txt"
if [ "$QZ_WINDOWS_TEST_PRESET" != windows ]; then
  # Wine runs the other build's tests here; the checks of the shipped files
  # that need no Wine still run on them.
  echo "== checks of the i686 deliverables that need no Wine"
  ctest --preset windows -L '^host$' --timeout 600 2>&1 | tee "$log_dir/windows-i686.txt"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  windows_logs="$log_dir/windows-i686.txt $windows_logs"
  echo "== the Windows build Wine tests ($QZ_WINDOWS_TEST_PRESET)"
  cmake --preset "$QZ_WINDOWS_TEST_PRESET" >/dev/null && cmake --build --preset "$QZ_WINDOWS_TEST_PRESET" -j "$jobs" || exit 1
fi
echo "== Windows tests under Wine ($QZ_WINEARCH, preset $QZ_WINDOWS_TEST_PRESET)"
bash tools/wine-session.sh "build/$QZ_WINDOWS_TEST_PRESET" ctest --preset "$QZ_WINDOWS_TEST_PRESET" --timeout 600 </dev/null 2>&1 | tee "$log_dir/windows.txt"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1

# One closing line over every run (test programs, as ctest counts them).
total=0; failed=0
for f in "$log_dir/native.txt" "$log_dir/native32.txt" $windows_logs; do
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$f" | tail -1)
  if [ -z "$line" ]; then status=1; continue; fi
  n=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line"); k=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
  total=$((total + n)); failed=$((failed + k))
done
[ $failed -eq 0 ] || status=1
echo "Tests: $((total - failed)) passed, $failed failed"
grep -E '^Fuzz: ' "$log_dir/fuzz.txt" || status=1
exit $status
