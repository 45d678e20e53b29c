#!/usr/bin/env bash
# Usage: tools/wine-session.sh <build dir> <command...>
# Runs a command with a fresh Wine prefix (32-bit, or 64-bit where this
# machine cannot run 32-bit Wine: see wine-env.sh) under <build dir>, one
# persistent wineserver for it, and an Xvfb display when none is set.
# Everything it started is stopped when the command ends, also on failure.
set -uo pipefail
build_dir=$(realpath "$1"); shift

source "$(dirname "$0")/wine-env.sh"
export WINEARCH=$QZ_WINEARCH
export WINEPREFIX="$build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

xvfb_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT INT TERM

if [ -z "${DISPLAY:-}" ]; then
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 30 num <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$num"
fi

rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
# The persistent server first, then warm the prefix up, so that Wine's
# service processes never inherit the test runner's output.
wineserver -p </dev/null >/dev/null 2>&1 &
"$QZ_WINE" cmd /c exit </dev/null >/dev/null 2>&1
# Wine's own faces (package fonts-wine) into the prefix's font folder, where
# Wine looks for the faces a Windows program names: "MS Sans Serif" (the
# forms' default font, metric-compatible with the Windows face), "MS Shell
# Dlg" / Tahoma (message boxes), Marlett (the glyphs of scroll bars and
# check boxes). Without them Wine maps every one of them to a wider Linux face.
if ls /usr/share/wine/fonts/*.fon >/dev/null 2>&1; then
  ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
else
  echo "wine-session: Wine's fonts are missing (package fonts-wine): controls get a substitute face" >&2
fi
# No window manager runs on the test display: unmanaged windows close at
# once instead of waiting for one on every close.
"$QZ_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
"$@"
