#!/usr/bin/env bash
# A missing or damaged glyph file: the game says so in one line and exits with status 1 before
# anything of the display starts (no display is given, so a later check would name the display
# instead), and the simulator refuses to run as it does for a damaged atlas.
#     bad_glyphs_test.sh GAME SIM INPUT
set -euo pipefail
game=$1 sim=$2 input=$3
data=$(dirname "$game")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$game" "$sim" "$data/test.bmp" "$tmp/"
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
done
echo "bad glyph files: told in one line, before the display"
