#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine on a private X display (an Xvfb of its
# own, no window manager, in Japanese: cmake/wine-xvfb.sh), for the tests of the windows. The
# Wine prefix is one of its own (wineprefix-display/ beside the build's CMakeCache.txt, or
# MYURUKA_WINEPREFIX): a prefix whose desktop was once opened without a display keeps it so.
# Wine's server and its desktop are ended with the display. The prefix has a drive M: whose
# folder is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${MYURUKA_WINEPREFIX:-}" ]; then
  dir=$PWD
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ -f "$dir/CMakeCache.txt" ] || dir=${TMPDIR:-/tmp}/myuruka-wine-$(id -u)
  export MYURUKA_WINEPREFIX=$dir/wineprefix-display
fi
# shellcheck source=wine-xvfb.sh
source "$here/wine-xvfb.sh"
trap wine_xvfb_stop EXIT
wine_xvfb_start || { echo "wine-xvfb-run: the private display did not start" >&2; exit 1; }
# A drive whose folder is missing, as a network drive that is not connected or a card reader
# without its card: the tests' drive M:.
ln -sfn "$MYURUKA_WINEPREFIX/missing-drive-folder" "$MYURUKA_WINEPREFIX/dosdevices/m:" 2>/dev/null || true
status=0
"$here/wine-run.sh" "$@" || status=$?
exit "$status"
