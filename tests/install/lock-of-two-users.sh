#!/usr/bin/env bash
# The real program under two users: another user who makes the files the lock once used (a
# lock of a known name in /tmp) or tries to put one into the pet folder cannot keep the owner's
# pet from starting, and the running pet holds the lock on the file in its own folder, so that
# a second copy of the pet is kept out.
#   lock-of-two-users.sh PROGRAM_FOLDER   (the folder of a built program, run as a portable copy)
# Needs root to act as two users (numeric ids with no account); skipped (77) otherwise.
set -euo pipefail
program_folder="$1"
[ "$(id -u)" = 0 ] || { echo "needs root to act as two users"; exit 77; }
command -v setpriv >/dev/null || { echo "setpriv is missing"; exit 77; }
owner=61000 other=61001
work=$(mktemp -d)
chmod 755 "$work"
pid=""
cleanup() {
  # The pet is stopped outright: its save at the end is not what this test looks at.
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
  [ -n "${old_lock:-}" ] && rm -f "$old_lock"
}
trap cleanup EXIT

# The owner's portable copy with a saved pet, in a folder only the owner may write.
pet="$work/pet"
mkdir -p "$pet" "$work/home" "$work/run"
cp "$program_folder/myuruka" "$pet/"
cp -r "$program_folder/Img" "$pet/" 2>/dev/null || true
cp "$(dirname "$0")/../data/full-save/user.ini" "$(dirname "$0")/../data/full-save/title.ini" "$pet/"
chown -R "$owner:$owner" "$pet" "$work/home" "$work/run"
chmod 700 "$work/run"

as() { local who=$1; shift; setpriv --reuid "$who" --regid "$who" --clear-groups "$@"; }

# The other user: the lock file of a known name the program once kept in /tmp, of mode 600,
# and an attempt at the pet folder's own lock file.
hash=$(printf '%s' "$pet" | sha1sum | cut -c1-16)
old_lock="/tmp/myuruka-$hash.lock"
as "$other" sh -c "umask 077; : > '$old_lock'"
if as "$other" sh -c ": > '$pet/myuruka.lock'" 2>/dev/null; then
  echo "another user could make the pet folder's lock file"
  exit 1
fi

setpriv --reuid "$owner" --regid "$owner" --clear-groups env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 TMPDIR=/tmp "$pet/myuruka" >"$work/out" 2>&1 &
pid=$!

# Held: a lock of the whole file by another process fails while the pet runs.
held() {
  /usr/bin/python3 - "$pet/myuruka.lock" <<'PY'
import fcntl, os, sys
try:
    fd = os.open(sys.argv[1], os.O_RDWR)
except OSError:
    sys.exit(2)
try:
    fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
except OSError:
    sys.exit(0)
sys.exit(1)
PY
}
for _ in $(seq 100); do
  held && break
  kill -0 "$pid" 2>/dev/null || { echo "the program ended:"; cat "$work/out"; exit 1; }
  sleep 0.1
done
held || { echo "the pet folder's lock is not held"; cat "$work/out"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "the program ended:"; cat "$work/out"; exit 1; }
[ "$(stat -c '%u %a' "$pet/myuruka.lock")" = "$owner 600" ] ||
  { echo "lock file: $(stat -c '%u %a' "$pet/myuruka.lock")"; exit 1; }
echo "the pet started beside another user's $old_lock and holds $pet/myuruka.lock"
