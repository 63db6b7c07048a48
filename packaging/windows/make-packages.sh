#!/usr/bin/env bash
# Makes the portable zip and the installer from a program folder of a Windows build (the
# program myuruka.exe with Img/, the help page, the notes and the sample food files):
#   make-packages.sh PROGRAM_FOLDER OUT_FOLDER VERSION [ICON.ico]
# writes OUT_FOLDER/myuruka-VERSION-windows-x64.zip (a folder myuruka/ holding the program
# folder and LICENSE.txt) and OUT_FOLDER/myuruka-VERSION-windows-x64-setup.exe (Debian's NSIS,
# packaging/windows/myuruka.nsi). scripts/package windows calls it on the windows-release
# build; the Windows tests call it on the windows build. The installer and its uninstaller
# wear the program's icon when one is given.
#
# With MYURUKA_SIGN_PKCS12 naming a PKCS#12 file (MYURUKA_SIGN_PASSWORD, MYURUKA_SIGN_TIMESTAMP:
# sign.sh), myuruka.exe, the uninstaller and the installer are signed; without it they are
# not, and one line says so.
set -euo pipefail
built=$1 out=$2 version=$3 icon=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
name=myuruka-$version-windows-x64
mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$out/myuruka

for f in myuruka.exe お助けぺーじ.html 注意事項.txt Img; do
  [ -e "$built/$f" ] || { echo "$built/$f is missing" >&2; exit 1; }
done
compgen -G "$built/*.krp" >/dev/null || { echo "no sample food files in $built" >&2; exit 1; }

# The unpacked portable copy: what the zip holds and what the installer installs. Only the
# files we ship: a program folder that a test ran in may hold a pet.
rm -rf "$stage" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$stage/Img"
cp "$built/myuruka.exe" "$built/お助けぺーじ.html" "$built/注意事項.txt" "$built"/*.krp "$stage/"
cp "$built"/Img/*.bmp "$stage/Img/"
# Symbols are for debugging the build, not for the owner.
x86_64-w64-mingw32-strip --strip-all "$stage/myuruka.exe"
sign_define=()
if [ -n "${MYURUKA_SIGN_PKCS12:-}" ]; then
  "$here/sign.sh" "$stage/myuruka.exe"
  sign_define=(-DSIGN="$here/sign.sh")
else
  echo "make-packages: not signed (MYURUKA_SIGN_PKCS12 names no certificate; docs/windows.md)" >&2
fi
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
# The names in UTF-8, flagged so (zipfolder.py says why not Debian's zip).
python3 "$here/zipfolder.py" "$out/$name.zip" "$stage"

# The uninstaller removes exactly the files installed, then their folders when empty; a sample
# food file only when it is still as installed.
list=$out/uninstall-files.nsh
samples=$out/sample-files.nsh
(cd "$stage" && find . -type f ! -name '*.krp' | sort |
   sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
 find . -maxdepth 1 -type f -name '*.krp' | sort | sed 's|^\./||; s|.*|  !insertmacro RemoveSample "&"|'
 find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|') \
  >"$list"
(cd "$stage" && find . -maxdepth 1 -type f -name '*.krp' | sort |
   sed 's|^\./||; s|.*|  !insertmacro InstallSample "&"|') >"$samples"
icon_define=()
[ -n "$icon" ] && icon_define=(-DICON="$(cd "$(dirname "$icon")" && pwd)/$(basename "$icon")")
makensis -V2 -WX -INPUTCHARSET UTF8 "${icon_define[@]}" "${sign_define[@]}" \
  -DVERSION="$version" -DSTAGE="$stage" \
  -DOUTFILE="$out/$name-setup.exe" -DSIZE_KB="$(du -sk "$stage" | cut -f1)" \
  -DUNINSTALL_FILES="$list" -DSAMPLE_FILES="$samples" "$here/myuruka.nsi"
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
