#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine on a private X display (an Xvfb of its
# own, which picks a free display number; no window manager), in Japanese (LANG=ja_JP.UTF-8: in the C locale Wine
# draws Japanese as empty boxes), for the tests of the windows. The Wine prefix is one of its
# own (wineprefix-display/ beside the build's CMakeCache.txt, or MYURUKA_WINEPREFIX): a prefix
# whose desktop was once opened without a display keeps it so. Wine's server and its desktop
# are ended with the display.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${MYURUKA_WINEPREFIX:-}" ]; then
  dir=$PWD
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ -f "$dir/CMakeCache.txt" ] || dir=${TMPDIR:-/tmp}/myuruka-wine-$(id -u)
  export MYURUKA_WINEPREFIX=$dir/wineprefix-display
fi
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
xvfb=$!
server=/usr/lib/wine/wineserver64
[ -x "$server" ] || server=$(command -v wineserver)
finish() {
  WINEPREFIX=$MYURUKA_WINEPREFIX "$server" -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -f "$numberfile"
}
trap finish EXIT
for _ in $(seq 100); do
  [ -s "$numberfile" ] && break
  sleep 0.1
done
[ -s "$numberfile" ] || { echo "wine-xvfb-run: Xvfb did not start" >&2; exit 1; }
export MYURUKA_WINE_DISPLAY=":$(head -n1 "$numberfile")"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
# No window manager runs here: Wine draws the window frames itself, and hides a window at once
# instead of waiting for a manager to take it off the screen.
if [ ! -f "$MYURUKA_WINEPREFIX/.unmanaged" ]; then
  "$here/wine-run.sh" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  touch "$MYURUKA_WINEPREFIX/.unmanaged"
fi
status=0
"$here/wine-run.sh" "$@" || status=$?
exit "$status"
