# Sourced by the scripts that run Windows programs of the cross build under Wine on a private X
# display: cmake/wine-xvfb-run.sh and the desktop tests of tests/win32.
#
#   wine_xvfb_start   an Xvfb of its own (it picks a free display number; no window manager),
#                     exported as MYURUKA_WINE_DISPLAY and DISPLAY; Japanese (LANG=ja_JP.UTF-8:
#                     in the C locale Wine draws Japanese as empty boxes); the prefix of
#                     MYURUKA_WINEPREFIX told to leave its windows unmanaged
#   wine_xvfb_stop    ends Wine's server of that prefix and the display
#
# The caller sets MYURUKA_WINEPREFIX first, and calls wine_xvfb_stop on its way out.
wine_xvfb_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_xvfb_server=/usr/lib/wine/wineserver64
[ -x "$wine_xvfb_server" ] || wine_xvfb_server=$(command -v wineserver)
wine_xvfb_pid=""
wine_xvfb_numbers=""

wine_xvfb_start() {
  wine_xvfb_numbers=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$wine_xvfb_numbers" >/dev/null 2>&1 &
  wine_xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$wine_xvfb_numbers" ] && break
    sleep 0.1
  done
  [ -s "$wine_xvfb_numbers" ] || { echo "Xvfb did not start" >&2; return 1; }
  export MYURUKA_WINE_DISPLAY=":$(head -n1 "$wine_xvfb_numbers")"
  export DISPLAY=$MYURUKA_WINE_DISPLAY LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  # No window manager runs here: Wine draws the window frames itself, and hides a window at
  # once instead of waiting for a manager to take it off the screen.
  if [ ! -f "$MYURUKA_WINEPREFIX/.unmanaged" ]; then
    "$wine_xvfb_here/wine-run.sh" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
      >/dev/null 2>&1 || return 1
    touch "$MYURUKA_WINEPREFIX/.unmanaged"
  fi
}

wine_xvfb_stop() {
  WINEPREFIX=$MYURUKA_WINEPREFIX "$wine_xvfb_server" -k >/dev/null 2>&1 || true
  if [ -n "$wine_xvfb_pid" ]; then
    kill "$wine_xvfb_pid" 2>/dev/null || true
    wait "$wine_xvfb_pid" 2>/dev/null || true
  fi
  [ -z "$wine_xvfb_numbers" ] || rm -f "$wine_xvfb_numbers"
}
