#!/usr/bin/env bash
# Builds the Windows deliverables and runs the screen saver full screen
# under Wine on the current display; a key, a click or a clear movement of
# the mouse ends it. Without a display it runs on a virtual one for a few
# seconds, saves a screenshot to build/windows/run-screenshot.png and ends
# the saver with a key.
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh || exit 1
cmake --preset windows >/dev/null && cmake --build --preset windows -j "$(nproc)" --target KELDRA qorv_zavad || exit 1
source tools/wine-env.sh
bin="$PWD/build/windows/bin"
if [ "$QZ_WINEARCH" = win64 ]; then
  cmake --preset windows64 >/dev/null && cmake --build --preset windows64 -j "$(nproc)" --target KELDRA qorv_zavad || exit 1
  bin="$PWD/build/windows64/bin"
fi

if [ -n "${DISPLAY:-}" ]; then
  export WINEARCH=$QZ_WINEARCH WINEPREFIX="$PWD/build/wineprefix-run-$QZ_WINEARCH" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  cd "$bin" && exec "$QZ_WINE" "QORV Zavad.scr" /S
fi

shot="$PWD/build/windows/run-screenshot.png"
mkdir -p build/run
bash tools/wine-session.sh build/run bash -c '
  cd "'"$bin"'"
  "$QZ_WINE" "QORV Zavad.scr" /S </dev/null >/dev/null 2>&1 &
  saver=$!
  sleep 8
  import -window root "'"$shot"'"
  xdotool key q
  for _ in $(seq 50); do kill -0 $saver 2>/dev/null || break; sleep 0.2; done
  if kill -0 $saver 2>/dev/null; then echo "The saver did not end on a key"; else echo "The saver ended on a key"; fi
'
echo "Screenshot: $shot"
