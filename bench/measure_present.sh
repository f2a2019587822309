#!/usr/bin/env bash
# measure_present.sh: what showing the game's frames costs, in a fight, on a virtual X screen
# (Xvfb with openbox, no GPU), for one or more builds of the game side by side.
#
#     bench/measure_present.sh [--game NAME=PATH[@PATHS]]... [--sizes "1024x768 1920x1080 3840x2160"]
#                              [--paths "default cpu gpu"] [--seconds 10] [--rounds 1] [--starts 7]
#                              [--startup-size 1920x1080] [--settle 0.2] [--build DIR] [--shots DIR]
#
# For each screen size, each game and each present path (default: the game's own choice; cpu
# and gpu: forced with STARVOLLEY_PRESENT) it starts the game, clicks START, holds the fire
# button and sways the mouse, and over --seconds prints: frames shown per second, the game
# process's CPU share (from /proc/PID/stat, 100 % = one core, all threads), the X server's CPU
# share over the same time, the 99th percentile of the gaps between frames shown, the time from
# reading a frame's input to showing it (median and 99th percentile), the game's peak resident
# memory (VmHWM), and the share of the
# machine's time its host stole from it (a virtual machine on a busy host: figures with much
# stolen are slow for that reason). Then, at
# --startup-size, it times --starts start-ups of each game and path to the first frame shown,
# interleaved
# with the bare SDL program (bench/bare_window.cpp) showing one black frame on the same path,
# and prints the medians and their ratio. Each start-up waits --settle seconds first, so that it
# begins as a player's would, with the X server and the window manager done with the last
# program's window. With --rounds N every fight is measured N times, the
# rounds one after another so that a slow spell of a shared machine hits all alike, and the
# medians follow. With --shots, a screenshot of each fight (after its
# measuring) goes to DIR as a check that the fight was on.
#
# Frames are counted by bench/present_counter.cpp, preloaded into every program, so a build
# without any measuring of its own (an older one) is measured exactly the same way. A game whose
# build has no CPU path ignores STARVOLLEY_PRESENT: give it its own paths, NAME=PATH@default
# (comma-separated paths after @ replace --paths for that game). Needs Xvfb, openbox,
# xdotool and x11-utils. It prints figures; it never fails on a slow machine.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
games=()
sizes="1024x768 1920x1080 3840x2160"
paths="default cpu gpu"
seconds=10
starts=7
rounds=1
shots=""
startup_size=1920x1080
settle=0.2
while (($#)); do
  case $1 in
    --game) games+=("$2"); shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --paths) paths=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    --startup-size) startup_size=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    -h | --help) sed -n '2,32p' "$0"; exit 0 ;;
    *) echo "measure_present.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
((${#games[@]})) || games=("this=$build/starvolley")
counter_lib=$build/bench/libpresent_counter.so
bare=$build/bare_window
for tool in Xvfb openbox xdotool xdpyinfo xprop; do
  command -v "$tool" > /dev/null || { echo "measure_present.sh: $tool is missing" >&2; exit 2; }
done
for file in "$counter_lib" "$bare"; do
  [[ -e $file ]] || { echo "measure_present.sh: build $file first (cmake --build $build)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/measure-present.XXXXXX)
xvfb_pid="" wm_pid="" game_pid="" sway_pid=""
stop() {
  local pid
  for pid in $sway_pid $game_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  sway_pid="" game_pid="" wm_pid="" xvfb_pid=""
}
trap 'stop; rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

start_screen() {
  local size=$1 n
  for n in $(seq 150 199); do
    [[ -e /tmp/.X$n-lock ]] || break
  done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp > /dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.05; done
  openbox > /dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && break
    sleep 0.05
  done
}

# The gaps between the frames first..last-1 shown and their input-to-show times, from the counter
# file's ring (bench/present_counter.cpp): "p99-gap median-input-to-show p99-input-to-show", in ms.
frame_times() {
  local file=$1 first=$2 last=$3 ring=16384
  od -An -v -t d8 -w16 -j 32 -N $((ring * 16)) "$file" | awk -v first="$first" -v last="$last" \
    -v ring="$ring" '
    { shown[NR - 1] = $1; latency[NR - 1] = $2 }
    function pct(a, n, p,   i, j, x) {
      for (i = 2; i <= n; ++i) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; --j) a[j + 1] = a[j]; a[j + 1] = x }
      return n ? a[int((n - 1) * p / 100) + 1] : 0
    }
    END {
      g = 0; l = 0
      for (f = first; f < last; ++f) {
        k = f % ring
        if (f > first) gaps[++g] = shown[k] - shown[(f - 1) % ring]
        if (latency[k] >= 0) lat[++l] = latency[k]
      }
      gap99 = pct(gaps, g, 99); lat50 = pct(lat, l, 50); lat99 = pct(lat, l, 99)
      printf "%.2f %.2f %.2f\n", gap99 / 1000, lat50 / 1000, lat99 / 1000 }'
}

# The counter file's three numbers: frames, first and latest frame's wall clock in microseconds.
read_counts() {
  if [[ -s $1 ]]; then od -An -v -t d8 -w24 -N 24 "$1" | tr -s ' ' | sed 's/^ //'; else echo "0 0 0"; fi
}
# The whole machine's ticks, and those stolen from it by the host of a virtual machine.
machine_ticks() { awk '/^cpu / { print $2 + $3 + $4 + $5 + $6 + $7 + $8 + $9, $9 }' /proc/stat; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2> /dev/null || echo 0; }
now_micros() { echo "${EPOCHREALTIME/./}"; }

# Starts a program with the counter preloaded; sets game_pid, start_micros and counter.
launch() {
  local path=$1; shift
  counter=$work/counter.$RANDOM
  rm -f "$counter"
  local env=(SV_PRESENT_COUNTER="$counter" LD_PRELOAD="$counter_lib" SDL_MOUSE_RELATIVE_SCALING=0
             STARVOLLEY_PRESENT_STATS=1)
  [[ $path == default ]] || env+=(STARVOLLEY_PRESENT="$path")
  start_micros=$(now_micros)
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER "${env[@]}" "$@" \
    > /dev/null 2> "$work/stderr" &
  game_pid=$!
}

wait_first_frame() {
  local frames
  for _ in $(seq 400); do
    read -r frames _ < <(read_counts "$counter")
    ((frames > 0)) && return 0
    kill -0 "$game_pid" 2> /dev/null || return 1
    sleep 0.025
  done
  return 1
}

# Waits until the game's window is visible and as large as the screen (full screen).
wait_full_screen() {
  local wid geometry
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --pid "$game_pid" 2> /dev/null | head -1 || true)
    if [[ -n $wid ]]; then
      geometry=$(xdotool getwindowgeometry "$wid" 2> /dev/null | awk '/Geometry/ { print $2 }')
      [[ $geometry == "$1" ]] && return 0
    fi
    sleep 0.1
  done
  return 1
}

move() {  # relative motion in ten small steps, as a hand moves it
  local dx=$1 dy=$2 i
  for i in $(seq 10); do xdotool mousemove_relative -- $((dx / 10)) $((dy / 10)); sleep 0.02; done
}

fight() {
  local name=$1 game=$2 path=$3 size=$4
  launch "$path" "$game"
  if ! wait_first_frame; then
    printf '%-8s %-10s %-8s no frame shown: %s\n' "$name" "$size" "$path" "$(tail -1 "$work/stderr")"
    stop_game
    return
  fi
  if ! wait_full_screen "$size"; then
    printf '%-8s %-10s %-8s the window did not fill the screen\n' "$name" "$size" "$path"
    stop_game
    return
  fi
  sleep 1.5
  move -250 -200  # the title cursor onto START
  sleep 0.5
  xdotool mousedown 1; sleep 0.3; xdotool mouseup 1
  sleep 1
  xdotool mousedown 1
  (while :; do move 200 0; move -200 0; done) > /dev/null 2>&1 &
  sway_pid=$!
  sleep 2
  local f0 t0 f1 t1 c0 c1 x0 x1 w0 w1
  local m0 s0 m1 s1
  read -r m0 s0 < <(machine_ticks)
  c0=$(cpu_ticks "$game_pid"); x0=$(cpu_ticks "$xvfb_pid"); w0=$(now_micros)
  read -r f0 _ t0 < <(read_counts "$counter")
  sleep "$seconds"
  c1=$(cpu_ticks "$game_pid"); x1=$(cpu_ticks "$xvfb_pid"); w1=$(now_micros)
  read -r m1 s1 < <(machine_ticks)
  read -r f1 _ t1 < <(read_counts "$counter")
  local hwm gap99 lat50 lat99
  hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$game_pid/status" 2> /dev/null || echo 0)
  read -r gap99 lat50 lat99 < <(frame_times "$counter" "$f0" "$f1")
  kill "$sway_pid"; wait "$sway_pid" 2> /dev/null || true; sway_pid=""
  if [[ -n $shots ]] && command -v import > /dev/null; then
    mkdir -p "$shots"
    import -window root -depth 8 "$shots/$name-$size-$path.png" 2> /dev/null || true
  fi
  xdotool mouseup 1
  local shown
  shown=$(grep -o 'path [a-z]*' "$work/stderr" | head -1 | cut -d' ' -f2 || true)
  awk -v n="$name" -v s="$size" -v p="$path" -v shown="${shown:--}" \
    -v f="$((f1 - f0))" -v ft="$((t1 - t0))" -v c="$((c1 - c0))" -v x="$((x1 - x0))" \
    -v w="$((w1 - w0))" -v tk="$ticks" -v hwm="$hwm" -v m="$((m1 - m0))" -v st="$((s1 - s0))" \
    -v gap99="$gap99" -v lat50="$lat50" -v lat99="$lat99" 'BEGIN {
      printf "%s %s %s %s %.1f %.0f %.0f %.0f %.0f %s %s %s\n", n, s, p, shown,
             (ft > 0 ? (f - 1) * 1e6 / ft : 0), c / tk / (w / 1e6) * 100,
             x / tk / (w / 1e6) * 100, hwm / 1024, (m > 0 ? st / m * 100 : 0), gap99, lat50,
             lat99 }' | tee -a "$work/results" | print_fight
  stop_game
}

print_fight() {
  awk '{ printf "%-8s %-10s %-8s %-5s %6.1f fps  game %5.0f %%  X server %4.0f %%  p99 gap %5.1f ms  input to show %4.1f ms (p99 %4.1f)  VmHWM %4.0f MB  stolen %3.0f %%\n",
                $1, $2, $3, $4, $5, $6, $7, $10, $11, $12, $8, $9 }'
}

# The median of each figure over the rounds, per game, screen and path, in the order first met.
print_medians() {
  awk '{ key = $1 " " $2 " " $3 " " $4
         if (!(key in n)) order[++keys] = key
         i = ++n[key]
         for (f = 5; f <= 12; ++f) v[key, f, i] = $f }
       END {
         for (k = 1; k <= keys; ++k) {
           key = order[k]; line = key
           for (f = 5; f <= 12; ++f) {
             m = n[key]
             for (i = 1; i <= m; ++i) a[i] = v[key, f, i]
             for (i = 2; i <= m; ++i) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; --j) a[j + 1] = a[j]; a[j + 1] = x }
             line = line " " a[int((m + 1) / 2)]
           }
           print line
         } }' "$1" | print_fight
}

stop_game() {
  if [[ -n $game_pid ]]; then
    xdotool key Escape 2> /dev/null || true
    for _ in $(seq 40); do kill -0 "$game_pid" 2> /dev/null || break; sleep 0.05; done
    kill "$game_pid" 2> /dev/null || true
    wait "$game_pid" 2> /dev/null || true
    game_pid=""
  fi
}

# Micro seconds from the start to the first frame shown, one start-up.
first_frame() {
  local path=$1; shift
  sleep "$settle"
  launch "$path" "$@"
  local first=0
  if wait_first_frame; then read -r _ first _ < <(read_counts "$counter"); fi
  stop_game
  ((first > 0)) && echo $((first - start_micros)) || echo -1
}

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{ a[NR] = $1 } END { print NR ? a[int((NR + 1) / 2)] : -1 }'; }

echo "frames shown, CPU (100 % = one core) and peak memory in a fight, over $seconds s"
printf '%-8s %-10s %-8s %-5s\n' game screen forced shown
game_name() { echo "${1%%=*}"; }
game_file() { local rest=${1#*=}; echo "${rest%@*}"; }
game_paths() { if [[ $1 == *@* ]]; then echo "${1##*@}" | tr ',' ' '; else echo "$paths"; fi; }
for round in $(seq "$rounds"); do
  ((rounds == 1)) || echo "round $round of $rounds"
  for size in $sizes; do
    start_screen "$size"
    for entry in "${games[@]}"; do
      for path in $(game_paths "$entry"); do
        fight "$(game_name "$entry")" "$(game_file "$entry")" "$path" "$size"
      done
    done
    stop
  done
done
if ((rounds > 1)) && [[ -s $work/results ]]; then
  echo
  echo "medians of $rounds rounds"
  print_medians "$work/results"
fi

first_size=$startup_size
echo
echo "start-up to the first frame shown at $first_size, medians of $starts, against the bare program"
start_screen "$first_size"
for entry in "${games[@]}"; do
  name=$(game_name "$entry") file=$(game_file "$entry")
  for path in $(game_paths "$entry"); do
    # The bare program takes the path the game takes.
    launch "$path" "$file"; wait_first_frame || true
    shown=$(grep -o 'path [a-z]*' "$work/stderr" | head -1 | cut -d' ' -f2 || true)
    stop_game
    bare_path=${shown:-gpu}
    game_times="" bare_times=""
    for _ in $(seq "$starts"); do
      game_times+=" $(first_frame "$path" "$file")"
      bare_times+=" $(first_frame default "$bare" "$bare_path")"
    done
    g=$(median <<< "$game_times"); b=$(median <<< "$bare_times")
    awk -v n="$name" -v p="$path" -v bp="$bare_path" -v g="$g" -v b="$b" 'BEGIN {
      printf "%-8s %-8s game %6.1f ms  bare (%s) %6.1f ms  ratio %.2f\n", n, p, g / 1000, bp,
             b / 1000, (b > 0 ? g / b : 0) }'
  done
done
stop
