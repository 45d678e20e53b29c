#!/usr/bin/env bash
# Builds the Windows deliverables and runs the screen saver full screen
# under Wine. Without a display it runs on a virtual one for a few seconds
# and saves a screenshot to build/windows/run-screenshot.png.
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh || exit 1
cmake --preset windows >/dev/null && cmake --build --preset windows -j "$(nproc)" --target KELDRA qorv_zavad || exit 1
bin="$PWD/build/windows/bin"
if [ -n "${DISPLAY:-}" ]; then
  source tools/wine-env.sh
  if [ "$QZ_WINEARCH" = win64 ]; then
    cmake --preset windows64 >/dev/null && cmake --build --preset windows64 -j "$(nproc)" --target KELDRA qorv_zavad || exit 1
    bin="$PWD/build/windows64/bin"
  fi
  export WINEARCH=$QZ_WINEARCH WINEPREFIX="$PWD/build/wineprefix-run-$QZ_WINEARCH" WINEDEBUG=-all
  cd "$bin" && exec "$QZ_WINE" "QORV Zavad.scr" /S
fi
source tools/wine-env.sh
if [ "$QZ_WINEARCH" = win64 ]; then
  cmake --preset windows64 >/dev/null && cmake --build --preset windows64 -j "$(nproc)" --target KELDRA qorv_zavad || exit 1
  bin="$PWD/build/windows64/bin"
fi
shot="$PWD/build/windows/run-screenshot.png"
mkdir -p build/run
bash tools/wine-session.sh build/run bash -c '
  cd "'"$bin"'"
  "$QZ_WINE" "QORV Zavad.scr" /S </dev/null >/dev/null 2>&1 &
  sleep 8
  import -window root "'"$shot"'"
  wineserver -k
'
echo "Screenshot: $shot"
