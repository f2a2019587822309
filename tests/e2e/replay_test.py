#!/usr/bin/env python3
"""The replay test: a game played in the real window replays to the same frames.

On a virtual X screen (the real-window test's session), the game is played for some seconds
with --record and --trace: START clicked, the ship swayed while firing, then Escape. The
recording is replayed by the simulator, whose trace must equal the game's line for line, except
the frames-per-second counter's text, which comes from the real clock in the game: the lines
"S 600 5 AAAAAAFF FPS: N", which must stand at the same places in both with only N differing.
The game is kept among the recent runs, the same as its recording, and --replay last watches it.
Then, in the window: --replay --fast --trace prints its time-demo line, ends by itself and
traces the same frames again; a plain --replay stops at the end with "End of replay" over the
last frame and stays until Escape; SIGTERM during a recording ends the game cleanly with the
recording written out.

    replay_test.py --game PATH --sim PATH [--size 1024x768] [--shots DIR]

Exit status 0 when every check passes, 1 when one fails, 77 (skipped) when a tool is missing.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window_test import (SKIPPED, TO_START_BUTTON, Failure, Session,  # noqa: E402
                              missing_tools, run_checks, session_arguments, title_bands)

# The one line whose text the real clock decides.
FPS_LINE = re.compile(r"^S 600 5 AAAAAAFF FPS: [0-9]+$")
RECORDING_LINE = re.compile(r"^# starvolley recording: seed [0-9]+$")
TIME_DEMO = re.compile(r"^([0-9]+) frames in [0-9]+\.[0-9]{2} s: [0-9]+\.[0-9] frames per second$")


def read_lines(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        return f.read().split("\n")


def compare_traces(game, sim):
    """None when the traces agree but for the counter's number; else where they part."""
    a, b = read_lines(game), read_lines(sim)
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y and not (FPS_LINE.match(x) and FPS_LINE.match(y)):
            return f"line {i + 1}: game {x!r}, simulator {y!r}"
    if len(a) != len(b):
        return f"the game's trace has {len(a)} lines, the simulator's {len(b)}"
    return None


def wait_for_exit(session, what, seconds):
    try:
        status = session.game.wait(min(seconds, session.left()))
    except subprocess.TimeoutExpired:
        raise Failure(f"the game did not end {what}")
    err = session.game.stderr.read().decode(errors="replace").strip()
    if status != 0:
        raise Failure(f"the game ended with status {status} {what}: {err}")
    return err


def title_shown(session):
    session.poll("the title screen", lambda: title_bands(session.window_screenshot("title")), 20,
                 interval=0.3)


def play_recorded(session, work):
    record, trace = os.path.join(work, "play.rec"), os.path.join(work, "play.trace")
    session.start_game("--record", record, "--trace", trace)
    title_shown(session)
    session.move(*TO_START_BUTTON)
    time.sleep(0.3)
    session.button(True)
    time.sleep(0.15)
    session.button(False)
    time.sleep(0.5)
    # Sway left and right while firing, about three seconds.
    session.button(True)
    for dx in (150, -300, 300, -300, 150):
        session.move(dx, 0, steps=12)
        time.sleep(0.1)
    session.button(False)
    session.move(0, -80)
    session.key("Escape")
    wait_for_exit(session, "on Escape", 20)

    lines = read_lines(record)
    if not RECORDING_LINE.match(lines[0]):
        raise Failure(f"the recording starts {lines[0]!r}")
    frames = [line for line in lines[1:] if line]
    # About three seconds of play: 180 frames at full speed, far fewer in a sanitizer build,
    # which is slow; enough to hold the start, the sway and the fire either way.
    if len(frames) < 30:
        raise Failure(f"the recording holds only {len(frames)} frames")
    if not any(line.split()[2] == "1" for line in frames):
        raise Failure("the recording holds no frame with the button down")

    replayed = os.path.join(work, "sim.trace")
    done = session.run(session.args.sim, "--input", record, "--trace", replayed, timeout=60)
    if done.returncode != 0:
        raise Failure(f"the simulator failed on the recording: {done.stderr.decode().strip()}")
    differs = compare_traces(trace, replayed)
    if differs:
        raise Failure("the game's trace and the simulator's differ at " + differs)
    last = read_lines(trace)[-2]
    if last != "END ended":
        raise Failure(f"the game's trace ends {last!r}")
    print(f"recorded {len(frames)} frames; the simulator's trace is the game's "
          f"({len(read_lines(trace))} lines)")
    return record, replayed, len(frames)


def time_demo(session, record, replayed, frames, work):
    trace = os.path.join(work, "fast.trace")
    session.game = subprocess.Popen([session.args.game, "--replay", record, "--fast", "--trace",
                                     trace], env=session.env, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE)
    try:
        out, err = session.game.communicate(timeout=min(60, session.left()))
    except subprocess.TimeoutExpired:
        raise Failure("--replay --fast did not end by itself")
    if session.game.returncode != 0:
        raise Failure(f"--replay --fast ended with status {session.game.returncode}: "
                      f"{err.decode().strip()}")
    line = out.decode().strip()
    match = TIME_DEMO.match(line)
    if not match or int(match.group(1)) != frames:
        raise Failure(f"--replay --fast printed {line!r}, not the line for {frames} frames")
    differs = compare_traces(trace, replayed)
    if differs:
        raise Failure("the fast replay's trace and the simulator's differ at " + differs)
    print("time demo: " + line)


def recent_run(session, record, replayed, frames, work):
    """The game just played is kept among the recent runs, the same as its --record file, and
    --replay last watches it (as a time demo here, traced) without keeping a run of its own."""
    folder = os.path.join(session.env["XDG_STATE_HOME"], "starvolley", "runs")

    def runs():
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []

    kept = runs()
    if len(kept) != 1 or not re.match(r"^run-[0-9-]{23}\.rec$", kept[0]):
        raise Failure(f"the runs folder holds {kept}, not the one game played")
    with open(os.path.join(folder, kept[0]), "rb") as run, open(record, "rb") as recorded:
        if run.read() != recorded.read():
            raise Failure(f"the kept run {kept[0]} is not what --record wrote")
    trace = os.path.join(work, "last.trace")
    done = session.run(session.args.game, "--replay", "last", "--fast", "--trace", trace,
                       timeout=60)
    line = done.stdout.decode().strip()
    match = TIME_DEMO.match(line)
    if done.returncode != 0 or not match or int(match.group(1)) != frames:
        raise Failure(f"--replay last --fast: status {done.returncode}, printed {line!r}: "
                      f"{done.stderr.decode().strip()}")
    differs = compare_traces(trace, replayed)
    if differs:
        raise Failure("--replay last's trace and the simulator's differ at " + differs)
    if runs() != kept:
        raise Failure(f"watching a run kept another: the runs folder holds {runs()}")
    missing = session.run(session.args.game, "--replay", "last-2")
    said = missing.stderr.decode()
    if missing.returncode != 2 or said != f"starvolley: 'last-2': there is only 1 run in {folder}\n":
        raise Failure(f"--replay last-2 with one run kept: status {missing.returncode}, {said!r}")
    # A trace into the run watched would destroy it: refused before anything is written.
    run = os.path.join(folder, kept[0])
    before = os.stat(run)
    clash = session.run(session.args.game, "--replay", "last", "--trace", run)
    if clash.returncode != 2 or b"name the same file" not in clash.stderr:
        raise Failure(f"--replay last --trace into it: status {clash.returncode}, "
                      f"{clash.stderr.decode()!r}")
    if os.stat(run).st_size != before.st_size or os.stat(run).st_mtime_ns != before.st_mtime_ns:
        raise Failure("--replay last --trace into it changed the run")
    print(f"recent run {kept[0]} kept and watched with --replay last")


def end_of_replay(session, record, frames):
    session.start_game("--replay", record)
    started = time.monotonic()
    # The recording is played at 60 frames a second; then its last frame stays.
    time.sleep(frames / 60 + 2)
    session.game_alive()

    def message_shown():
        screen = session.window_screenshot("end_of_replay")
        # "End of replay" in white on its band above the middle of the picture.
        white = sum(all(c >= 240 for c in p) for p in screen.pixels_in(300, 185, 500, 215))
        return white > 150

    session.poll("\"End of replay\"", message_shown, 30, interval=0.5)
    time.sleep(1)
    session.game_alive()
    session.key("Escape", hold=0.1)
    wait_for_exit(session, "on Escape at the end of the replay", 20)
    print(f"end of replay held {time.monotonic() - started:.1f} s until Escape")


def terminated(session, work):
    record = os.path.join(work, "term.rec")
    session.start_game("--record", record)
    title_shown(session)
    session.move(40, 0)
    time.sleep(0.5)
    session.game.send_signal(signal.SIGTERM)
    wait_for_exit(session, "on SIGTERM", 20)
    lines = [line for line in read_lines(record) if line]
    if not RECORDING_LINE.match(lines[0]) or len(lines) < 10:
        raise Failure(f"the recording after SIGTERM holds {len(lines)} lines")
    done = session.run(session.args.sim, "--input", record, "--trace", os.devnull, timeout=60)
    if done.returncode != 0:
        raise Failure(f"the recording after SIGTERM does not replay: {done.stderr.decode()}")
    print(f"SIGTERM: {len(lines) - 1} frames recorded and replayable")


def main():
    args = session_arguments(__doc__,
                             lambda parser: parser.add_argument("--sim", required=True))
    if missing_tools():
        return SKIPPED

    # The folder outlives the session, so nothing the game still writes lands in a removed one.
    with tempfile.TemporaryDirectory(prefix="starvolley-replay.") as work:
        def checks(session):
            session.start_display()
            record, replayed, frames = play_recorded(session, work)
            recent_run(session, record, replayed, frames, work)
            time_demo(session, record, replayed, frames, work)
            end_of_replay(session, record, frames)
            terminated(session, work)

        return run_checks(Session(args), checks)


if __name__ == "__main__":
    sys.exit(main())
