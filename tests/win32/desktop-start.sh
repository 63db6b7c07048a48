#!/usr/bin/env bash
# The Windows program under Wine on a private X display, with a pet made by the scenario
# runner of the build machine:
#   desktop-start.sh BUILD-FOLDER HOST-RUNNER SOURCE-FOLDER
# "ログイン時に起動する" in the pet's pop-up menu (the sixth entry that can be chosen) writes
# the Run value myuruka, the quoted path of this myuruka.exe (read back with wine reg query);
# choosing it again removes it. Then fullscreen-window.exe puts a window without a caption over
# the pet's monitor and makes it the foreground window: the pet window loses WS_EX_TOPMOST and
# gets it back when that window closes (the pet put on top by the menu's "手前表示切り替え"
# first).
set -uo pipefail
build="$1" runner="$2" source="$3"
here="$source/tests/win32"
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed (scripts/deps test)"; exit 77; }
[ -x "$runner" ] || { echo "SKIP: no scenario runner of the build machine at $runner"; exit 77; }
work=$(mktemp -d /tmp/myuruka-win-desktop.XXXXXX)
export MYURUKA_WINEPREFIX="$build/wineprefix-desktop-start"
# shellcheck source=../../cmake/wine-xvfb.sh
source "$source/cmake/wine-xvfb.sh"
finish() {
  wine_xvfb_stop
  [ -n "${MYURUKA_KEEP_DESKTOP_TEST:-}" ] || rm -rf "$work"
}
trap finish EXIT
wine_xvfb_start || exit 1
wine() { "$source/cmake/wine-run.sh" "$@"; }
readonly run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
wine reg delete "$run_key" /v myuruka /f >/dev/null 2>&1

# The pet: made through the first profile, in the full panel, now.
mkdir -p "$work/pet"
cp -prL "$build/myuruka/." "$work/pet/"
{ echo "folder $work/pet"
  echo "clock $(date '+%Y/%m/%d %H:%M:%S')"
  cat <<'SCRIPT'
answer 1 1
start
type frmFirstProfile.Text1 たろう
type frmFirstProfile.Text3 25
type frmFirstProfile.Text4 ぴよ
answer 6
random 15 16 17 18 19 20 21 22 23 15 16 17 18 50 60 2 80 90
click frmFirstProfile.Command1
dblclick frmKivoMain.Picture1
expect frmKivoMain.Me.width 5725
answer 1
close frmKivoMain
SCRIPT
} | "$runner" - >"$work/runner.out" 2>&1 || { echo "the runner could not make the pet:"; cat "$work/runner.out"; exit 1; }

(cd "$work/pet" && wine ./myuruka.exe >"$work/program.out" 2>&1) &
program=$!
fail=0
check() {  # check WHAT COMMAND...
  local what="$1"
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}
pet=""
for _ in $(seq 300); do
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F '"ミュルカ"' | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || continue
    [ "$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')" -ge 300 ] && pet=$id && break
  done
  [ -n "$pet" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
[ -n "$pet" ] || { echo "the pet window did not show:"; cat "$work/program.out"; exit 1; }
echo "pet window $pet"
sleep 1

choose_entry() {  # choose_entry N: the pet picture's pop-up menu, its Nth entry
  xdotool mousemove --window "$pet" 60 60 click 3
  sleep 1
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  sleep 1
}
run_value() { wine reg query "$run_key" /v myuruka 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
choose_entry 6
value=$(run_value)
echo "Run value myuruka: $value"
expected="\"$(wine winepath -w "$work/pet/myuruka.exe" 2>/dev/null | tr -d '\r')\""
check "ticking writes the Run value, the quoted path of this myuruka.exe ($expected)" \
  test "$value" = "$expected"
choose_entry 6
check "clearing removes it" test -z "$(run_value)"

# "手前表示切り替え", the fourth entry: the pet on top, as its owner chose.
choose_entry 4
wine "$build/tests/win32/fullscreen-window.exe" >"$work/fullscreen.out" 2>&1
status=$?
tr -d '\r' <"$work/fullscreen.out"
check "a window without a caption over the pet's monitor takes the pet out of the band, and back" \
  test "$status" -eq 0
exit $fail
