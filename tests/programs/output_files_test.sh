#!/usr/bin/env bash
# The recordings and traces the programs write, as a player's shell gives them, without a display:
# a start that fails keeps the old files; a file another game is writing is refused in one line;
# a file name with a line break or an escape stays one printable line; a trace meant for a closed
# standard output is refused; a trace piped into a reader that stops early, or cut short by a
# full disk (a file-size limit), ends the simulator with a clear status and leaves whole lines.
#     output_files_test.sh GAME SIM REPLAYS
set -euo pipefail
game=$1 sim=$2 replays=$3
tmp=$(mktemp -d)
holder=
cleanup() {
  if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
export XDG_CONFIG_HOME=$tmp/config XDG_STATE_HOME=$tmp/state
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }
# one_line WHAT STATUS WANTED WORDS: the status, and standard error one printable line with WORDS.
one_line() {
  local what=$1 status=$2 wanted=$3 words=$4
  [[ $status == "$wanted" ]] || fail "$what: status $status, not $wanted: $(cat "$tmp/err")"
  [[ $(wc -l < "$tmp/err") == 1 ]] || fail "$what: not one line: $(cat -A "$tmp/err")"
  LC_ALL=C grep -q '[^[:print:]]' "$tmp/err" && fail "$what: unprintable bytes: $(cat -A "$tmp/err")"
  grep -qF -- "$words" "$tmp/err" || fail "$what: not \"$words\": $(cat "$tmp/err")"
  return 0
}

echo "== a start that fails (no display) keeps the old files and leaves no new ones"
printf '# starvolley recording: seed 1\n0 0 0 0 0\n' > "$tmp/old.rec"
printf 'F 1 T\nK 0\nEND input\n' > "$tmp/old.trace"
cp "$tmp/old.rec" "$tmp/old.rec.before"
cp "$tmp/old.trace" "$tmp/old.trace.before"
status=0
nodisplay "$game" --record "$tmp/old.rec" --trace "$tmp/old.trace" 2> "$tmp/err" || status=$?
[[ $status == 1 ]] || fail "no display: status $status: $(cat "$tmp/err")"
cmp -s "$tmp/old.rec" "$tmp/old.rec.before" || fail "the failed start emptied the recording"
cmp -s "$tmp/old.trace" "$tmp/old.trace.before" || fail "the failed start emptied the trace"
nodisplay "$game" --record "$tmp/new.rec" --trace "$tmp/new.trace" 2> "$tmp/err" || true
[[ ! -e $tmp/new.rec && ! -e $tmp/new.trace ]] || fail "the failed start left empty files"

echo "== a file another game is writing: refused in one line, before the display"
# Another writer, as a game holds its recording: one process with the file locked.
python3 -c 'import fcntl, sys, time
f = open(sys.argv[1], "a")
fcntl.flock(f, fcntl.LOCK_EX)
time.sleep(60)' "$tmp/held.rec" &
holder=$!
for _ in $(seq 100); do
  flock -n "$tmp/held.rec" true || break
  sleep 0.05
done
flock -n "$tmp/held.rec" true && fail "the holder never took its lock"
status=0
nodisplay "$game" --record "$tmp/held.rec" 2> "$tmp/err" || status=$?
one_line "game --record held" "$status" 2 "another game is writing this recording"
status=0
nodisplay "$game" --trace "$tmp/held.rec" 2> "$tmp/err" || status=$?
one_line "game --trace held" "$status" 2 "another game is writing this trace"
status=0
"$sim" --input "$replays/title_idle.input" --trace "$tmp/held.rec" 2> "$tmp/err" || status=$?
one_line "sim --trace held" "$status" 2 "another program is writing this trace"
kill "$holder"
wait "$holder" 2>/dev/null || true
holder=

echo "== file names with a line break and an escape: one printable line"
bad=$tmp/$'two\nlines\e[2J.rec'
status=0
nodisplay "$game" --replay "$bad" 2> "$tmp/err" || status=$?
one_line "game --replay" "$status" 2 "lines?[2J.rec"
status=0
nodisplay "$game" --record "$tmp/gone/$(basename "$bad")" 2> "$tmp/err" || status=$?
one_line "game --record" "$status" 2 "cannot create the recording"
status=0
"$sim" --input "$bad" 2> "$tmp/err" || status=$?
one_line "sim --input" "$status" 2 "lines?[2J.rec"
status=0
"$sim" --input "$replays/title_idle.input" --trace "$tmp/gone/x"$'\e' 2> "$tmp/err" || status=$?
one_line "sim --trace" "$status" 2 "cannot create the trace"

echo "== a trace meant for a closed standard output"
status=0
"$sim" --input "$replays/title_idle.input" 2> "$tmp/err" >&- || status=$?
one_line "sim >&-" "$status" 2 "standard output is closed"
status=0
nodisplay "$game" --trace /dev/stdout 2> "$tmp/err" >&- || status=$?
one_line "game --trace /dev/stdout >&-" "$status" 2 "standard output is closed"

read -r -a fightArgs < "$replays/fight.args"
echo "== a trace piped into a reader that stops early"
set +e
"$sim" --input "$replays/fight.input" "${fightArgs[@]}" 2> "$tmp/err" | head -c 1000 > /dev/null
status=${PIPESTATUS[0]}
set -e
one_line "sim | head" "$status" 1 "standard output: cannot write the trace: Broken pipe"

echo "== a trace cut short by a full disk (a 64 KiB file-size limit)"
status=0
(ulimit -f 64 && exec "$sim" --input "$replays/fight.input" "${fightArgs[@]}" \
  --trace "$tmp/limited.trace") 2> "$tmp/err" || status=$?
one_line "sim under a file-size limit" "$status" 1 "cannot write the trace: File too large"
size=$(stat -c %s "$tmp/limited.trace")
((size > 0 && size <= 65536)) || fail "the cut trace is $size bytes"
[[ $(tail -c 1 "$tmp/limited.trace" | od -An -c | tr -d ' ') == '\n' ]] ||
  fail "the cut trace ends inside a line: $(tail -c 40 "$tmp/limited.trace" | cat -A)"
"$sim" --input "$replays/fight.input" "${fightArgs[@]}" --trace "$tmp/whole.trace"
cmp -s -n "$size" "$tmp/whole.trace" "$tmp/limited.trace" ||
  fail "the cut trace is not the start of the whole one"
echo "PASS"
