#!/usr/bin/env bash
# Usage: tools/soak.sh [minutes] [--theme N] [--screen WxH] [--perf-log FRAMES] [--delay MS]
#
# Runs "QORV Zavad.scr /S" under Wine on a virtual display for the given
# number of minutes (default 10) and prints the saver process's memory, GDI
# objects and USER objects (its windows) at the start, once a minute and at
# the end; then ends the saver with a key. By default every built-in theme
# cycles, a new one after each orb visit; --theme N plays only theme N.
# --screen sets the virtual screen (default 1280x1024); --perf-log N turns
# the performance log on (DX_WriteLog N) and prints the record the run
# appends to QORVPerf.log; --delay sets the frame delay (Adv_TimeDelay,
# default 10 ms; 0 shows the unpaced frame rate). Not part of the test
# command.
#
# The frame rate of the heaviest built-in theme (24, Elements of Heaven) at
# 1920x1080:  tools/soak.sh 1 --theme 24 --screen 1920x1080 --perf-log 30
set -uo pipefail
cd "$(dirname "$0")/.."

minutes=10 theme=0 screen=1280x1024 perf_log=0 delay=
while [ $# -gt 0 ]; do
  case "$1" in
    --theme) theme=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --perf-log) perf_log=$2; shift 2 ;;
    --delay) delay=$2; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    *) minutes=$1; shift ;;
  esac
done

bash tools/install-deps.sh || exit 1
source tools/wine-env.sh
preset=$QZ_WINDOWS_TEST_PRESET
cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$(nproc)" --target KELDRA qorv_zavad || exit 1
bin="$PWD/build/$preset/bin"
work="$PWD/build/soak"
mkdir -p "$work"
if [ "$QZ_WINEARCH" = win64 ]; then cxx=x86_64-w64-mingw32-g++; else cxx=i686-w64-mingw32-g++; fi
$cxx -O2 -static -o "$work/soak_probe.exe" tools/soak_probe.cpp -lpsapi || exit 1

# A virtual display of its own size; wine-session.sh uses it.
fifo=$(mktemp -u); mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid >/dev/null 2>&1 || true' EXIT INT TERM
read -r -t 30 num <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
rm -f "$fifo"
export DISPLAY=":$num"

echo "Soak: $minutes min, theme ${theme/#0/all (cycling)}, screen $screen, Wine $QZ_WINEARCH"
bash tools/wine-session.sh "$work" bash -c "cd '$work' && \"\$QZ_WINE\" soak_probe.exe 'Z:${bin//\//\\}' $minutes $theme $perf_log $delay" </dev/null
