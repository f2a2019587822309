#!/usr/bin/env bash
# Saving survives a kill at any moment and a full disk: the saved file is always the old version
# or the new one, whole, never damaged or missing; two games saving their bests at once both keep
# them. Usage: crash_test.sh PATH/TO/save_writer
set -euo pipefail
writer=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/starvolley-crash.XXXXXX")
mounted=
cleanup() {
  if [ -n "$mounted" ]; then umount "$work/tiny" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
leftovers() { find "$1" -maxdepth 1 -name '.*.tmp' | wc -l; }

echo "== kill -9 at random moments of saving"
file=$work/config/starvolley/settings.ini
"$writer" write "$file" 0 4096
previous=0
kills=0
torn=0
# At least 3 seconds and at least 20 kills, so a loaded machine still tests enough moments.
end=$((SECONDS + 3))
while [ "$SECONDS" -lt "$end" ] || { [ "$kills" -lt 20 ] && [ "$SECONDS" -lt $((end + 60)) ]; }; do
  kills=$((kills + 1))
  first=$((kills * 1000000))
  # Sizes up to 64 KiB: a longer write gives more moments to be killed in.
  "$writer" loop "$file" $(((RANDOM % 64 + 1) * 1024)) "$first" &
  pid=$!
  sleep "0.$(printf %03d $((RANDOM % 40)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  version=$("$writer" check "$file") || fail "after kill $kills the file is not one whole version"
  # The old version, or one of the versions the killed writer was saving: never an older one.
  if [ "$version" != "$previous" ] && [ "$version" -lt "$first" ]; then
    fail "after kill $kills the file went back to version $version"
  fi
  previous=$version
  if [ "$(leftovers "$(dirname "$file")")" -gt 0 ]; then torn=$((torn + 1)); fi
done
"$writer" write "$file" 1 4096
[ "$(leftovers "$(dirname "$file")")" -eq 0 ] || fail "killed writers' temporary files were left"
echo "$kills kills, $torn of them in the middle of a write; the file was whole every time"
[ "$kills" -ge 10 ] || fail "only $kills kills in the time given"

echo "== file-size limit (ulimit -f): the write fails, the old file stays"
file=$work/limited/settings.ini
"$writer" write "$file" 7 4096
if (ulimit -f 16 && "$writer" write "$file" 8 65536) 2>"$work/error"; then
  fail "a 64 KiB write passed a 16 KiB file-size limit"
fi
grep -q "File too large" "$work/error" || fail "unclear error: $(cat "$work/error")"
cat "$work/error"
[ "$("$writer" check "$file")" = 7 ] || fail "the old file did not survive the failed write"
[ "$(leftovers "$(dirname "$file")")" -eq 0 ] || fail "the failed write left its temporary file"

echo "== full disk (a 16 KiB tmpfs)"
mkdir "$work/tiny"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=16k tmpfs "$work/tiny" 2>/dev/null; then
  mounted=yes
  file=$work/tiny/best.ini
  "$writer" write "$file" 3 4096
  if "$writer" write "$file" 4 65536 2>"$work/error"; then fail "a 64 KiB write fitted in 16 KiB"; fi
  grep -q "No space left on device" "$work/error" || fail "unclear error: $(cat "$work/error")"
  cat "$work/error"
  [ "$("$writer" check "$file")" = 3 ] || fail "the old file did not survive the full disk"
  [ "$(leftovers "$work/tiny")" -eq 0 ] || fail "the failed write left its temporary file"
else
  echo "skipped: mounting a tmpfs needs root and the right to mount here"
fi

echo "== two games saving their bests at the same time"
for round in 1 2 3; do
  state=$work/state$round
  "$writer" best "$state" 50 3 &
  first=$!
  "$writer" best "$state" 4 70 &
  second=$!
  wait "$first" "$second"
  grep -qx "wave = 50" "$state/best.ini" || fail "round $round lost the first game's wave"
  grep -qx "level = 70" "$state/best.ini" || fail "round $round lost the second game's level"
done
echo "both games' bests kept in 3 rounds"
echo "PASS"
