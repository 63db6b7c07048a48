#!/usr/bin/env bash
# Signs one Windows program in place (Authenticode, SHA-256) with osslsigncode:
#   sign.sh FILE
# The certificate and its key come from the PKCS#12 file MYURUKA_SIGN_PKCS12, its password
# from MYURUKA_SIGN_PASSWORD (never on a command line); with MYURUKA_SIGN_TIMESTAMP set, an
# RFC 3161 timestamp server countersigns, so that the signature outlives the certificate.
# make-packages.sh calls it for myuruka.exe, and NSIS (!uninstfinalize, !finalize) for the
# uninstaller and the installer.
set -euo pipefail
file=$1
: "${MYURUKA_SIGN_PKCS12:?names no PKCS#12 file}"
[ -r "$MYURUKA_SIGN_PKCS12" ] || { echo "sign.sh: cannot read $MYURUKA_SIGN_PKCS12" >&2; exit 1; }
signed=$(mktemp "$file.signed.XXXXXX")
secret=$(mktemp)
trap 'rm -f "$signed" "$secret"' EXIT
chmod 600 "$secret"
printf '%s' "${MYURUKA_SIGN_PASSWORD:-}" >"$secret"
args=(sign -pkcs12 "$MYURUKA_SIGN_PKCS12" -readpass "$secret" -h sha256 -n "ミュルカ")
[ -z "${MYURUKA_SIGN_TIMESTAMP:-}" ] || args+=(-ts "$MYURUKA_SIGN_TIMESTAMP")
# osslsigncode will not write over an existing file.
rm -f "$signed"
osslsigncode "${args[@]}" -in "$file" -out "$signed" >/dev/null
mv -f "$signed" "$file"
