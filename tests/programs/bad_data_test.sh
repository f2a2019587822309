#!/usr/bin/env bash
# The data files as a player's broken install has them. A missing or damaged glyph file: the
# game says so in one line and exits with status 1 before anything of the display starts (no
# display is given, so a later check would name the display instead), and the simulator refuses
# to run as it does for a damaged atlas, leaving no trace and an old one as it was. A missing or
# damaged window icon: one warning, and the game goes on (to the display, which is not there).
#     bad_data_test.sh GAME SIM INPUT
set -euo pipefail
game=$1 sim=$2 input=$3
data=$(dirname "$game")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$game" "$sim" "$data/test.bmp" "$data/icon.bmp" "$tmp/"
good=$data/glyphs.bin
size=$(stat -c %s "$good")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# expect PROGRAM STATUS WORDS [ARGS...]: the exit status, and one line on standard error that
# names the glyph file and says WORDS.
expect() {
  local program=$1 status=$2 words=$3
  shift 3
  local got=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$tmp/$program" "$@" > /dev/null 2> "$tmp/err" || got=$?
  [[ $got == "$status" ]] || fail "$program $case: status $got, not $status: $(cat "$tmp/err")"
  [[ $(wc -l < "$tmp/err") == 1 ]] || fail "$program $case: not one line: $(cat "$tmp/err")"
  grep -qF "$tmp/glyphs.bin" "$tmp/err" || fail "$program $case: file not named: $(cat "$tmp/err")"
  grep -qF "$words" "$tmp/err" || fail "$program $case: not \"$words\": $(cat "$tmp/err")"
}

for case in missing cut changed; do
  rm -f "$tmp/glyphs.bin"
  case $case in
    missing) words="No such file" ;;
    cut) head -c $((size / 2)) "$good" > "$tmp/glyphs.bin"; words="damaged" ;;
    changed)
      cp "$good" "$tmp/glyphs.bin"
      byte=$(od -An -tu1 -j $((size / 2)) -N1 "$good")
      printf "\\$(printf %03o $((byte ^ 0x55)))" |
        dd of="$tmp/glyphs.bin" bs=1 seek=$((size / 2)) conv=notrunc status=none
      words="damaged" ;;
  esac
  expect "$(basename "$game")" 1 "$words"
  expect "$(basename "$sim")" 1 "$words" --input "$input" --trace "$tmp/trace"
  [[ ! -e $tmp/trace ]] || fail "sim $case: left a trace behind"
  # A trace left from an earlier run is kept as it was.
  printf 'F 1 T\nK 0\nEND input\n' > "$tmp/old.trace"
  expect "$(basename "$sim")" 1 "$words" --input "$input" --trace "$tmp/old.trace"
  [[ $(cat "$tmp/old.trace") == $'F 1 T\nK 0\nEND input' ]] || fail "sim $case: emptied the old trace"
done
echo "bad glyph files: told in one line, before the display"

cp "$good" "$tmp/glyphs.bin"
for case in missing cut; do
  case $case in
    missing) rm "$tmp/icon.bmp" ;;
    cut) head -c 1000 "$data/icon.bmp" > "$tmp/icon.bmp" ;;
  esac
  got=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$tmp/$(basename "$game")" > /dev/null 2> "$tmp/err" || got=$?
  [[ $got == 1 ]] || fail "icon $case: status $got: $(cat "$tmp/err")"
  head -n 1 "$tmp/err" | grep -q "icon.bmp.*the window has no icon" ||
    fail "icon $case: no warning first: $(cat "$tmp/err")"
  [[ $(wc -l < "$tmp/err") == 2 ]] && tail -n 1 "$tmp/err" | grep -q display ||
    fail "icon $case: did not go on to the display: $(cat "$tmp/err")"
done
echo "bad window icons: one warning, and the game goes on"
