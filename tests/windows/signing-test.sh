#!/usr/bin/env bash
# The packages signed: a throwaway self-signed code-signing certificate made here (openssl), the
# packages made with it (make-packages.sh with MYURUKA_SIGN_PKCS12 and MYURUKA_SIGN_PASSWORD),
# and osslsigncode verify on myuruka.exe (in the unpacked copy and in the zip), the uninstaller
# (as NSIS packed it: a stand-in osslsigncode first in PATH keeps a copy of every file signed)
# and the installer. Without a certificate nothing is signed and the build says so.
#   signing-test.sh PROGRAM_FOLDER VERSION SOURCE_FOLDER
set -uo pipefail
built=$1 version=$2 source=$3
for tool in osslsigncode openssl makensis; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed (scripts/deps windows)"; exit 1; }
done
work=$(mktemp -d /tmp/myuruka-signing.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # check WHAT COMMAND...
  local what="$1"
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}

# The certificate: RSA 3072, one day, for code signing only; its key in a PKCS#12 file with a
# password.
openssl req -x509 -newkey rsa:3072 -sha256 -days 1 -nodes -subj "/CN=myuruka test signer" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null || { echo "FAILED: openssl req"; exit 1; }
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout pass:"kami-sama 42" \
  -out "$work/signer.p12" 2>/dev/null || { echo "FAILED: openssl pkcs12"; exit 1; }

# Every file osslsigncode signs is kept: the uninstaller exists only inside the installer.
mkdir -p "$work/bin" "$work/signed"
real=$(command -v osslsigncode)
cat >"$work/bin/osslsigncode" <<SHIM
#!/usr/bin/env bash
"$real" "\$@" || exit
[ "\$1" = sign ] || exit 0
out=""
while [ \$# -gt 0 ]; do [ "\$1" = -out ] && out=\$2; shift; done
[ -z "\$out" ] || cp "\$out" "$work/signed/\$(date +%s%N)-\$(basename "\$out")"
SHIM
chmod +x "$work/bin/osslsigncode"

name=myuruka-$version-windows-x64
PATH="$work/bin:$PATH" MYURUKA_SIGN_PKCS12="$work/signer.p12" MYURUKA_SIGN_PASSWORD="kami-sama 42" \
  "$source/packaging/windows/make-packages.sh" "$built" "$work/out" "$version" \
  >"$work/make.out" 2>&1 || { echo "FAILED: make-packages.sh with a certificate"; cat "$work/make.out"; exit 1; }
ls "$work/signed"

verify() {  # verify FILE: a valid signature by the test certificate
  osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.out" 2>&1 ||
    { cat "$work/verify.out"; return 1; }
  grep -q "myuruka test signer" "$work/verify.out" || { cat "$work/verify.out"; return 1; }
}
python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read("myuruka/myuruka.exe"))' \
  "$work/out/$name.zip" >"$work/zipped.exe"
check "myuruka.exe of the unpacked copy is signed" verify "$work/out/myuruka/myuruka.exe"
check "myuruka.exe in the zip is signed" verify "$work/zipped.exe"
uninstaller=$(find "$work/signed" -name '*makensis*' | head -n1)
check "the uninstaller is signed before NSIS packs it ($uninstaller)" \
  test -n "$uninstaller" -a -f "$uninstaller"
[ -z "$uninstaller" ] || check "its signature verifies" verify "$uninstaller"
check "the installer is signed" verify "$work/out/$name-setup.exe"
check "a byte changed in the installer breaks its signature" bash -c '
  cp "$1" "$2" && printf "\x00" | dd of="$2" bs=1 seek=$(( $(stat -c %s "$2") / 2 )) conv=notrunc 2>/dev/null
  ! osslsigncode verify -CAfile "$3" -in "$2" >/dev/null 2>&1' _ \
  "$work/out/$name-setup.exe" "$work/broken.exe" "$work/cert.pem"

# Without a certificate: unsigned, and one line says so.
env -u MYURUKA_SIGN_PKCS12 "$source/packaging/windows/make-packages.sh" "$built" "$work/plain" \
  "$version" >"$work/plain.out" 2>&1 || { echo "FAILED: make-packages.sh without a certificate"; cat "$work/plain.out"; exit 1; }
check "without a certificate the build says it is not signed" grep -q "not signed" "$work/plain.out"
check "and the installer carries no signature" bash -c '! osslsigncode verify -in "$1" >/dev/null 2>&1' _ \
  "$work/plain/$name-setup.exe"
exit $fail
