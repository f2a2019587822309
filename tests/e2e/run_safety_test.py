#!/usr/bin/env python3
"""The game's run where its surroundings turn against it, on a virtual X screen.

On the real-window test's session: a second game given the recording a first game is writing
is refused in one line before its window, and the first plays on and writes a recording that
plays; a trace piped into a reader that stops after 1000 bytes stops with one warning while the
game plays on and ends with status 0 on Escape; the error box of a game that could not go on (a
damaged atlas) ends with the game on SIGTERM, SIGINT or SIGHUP and leaves the game's standard
output and error closed behind it, so a pipe reading them ends; relative XDG folders (and no
XDG_RUNTIME_DIR) leave nothing in the folder the game was started from, sound and all.

    run_safety_test.py --game PATH --sim PATH [--size 1024x768] [--shots DIR]

Exit status 0 when every check passes, 1 when one fails, 77 (skipped) when a tool is missing.
"""
import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_window_test import SKIPPED, Failure, Session, title_bands  # noqa: E402


def title_shown(session, name):
    session.poll("the title screen", lambda: title_bands(session.window_screenshot(name)), 20,
                 interval=0.3)


def ends_on_escape(session, what):
    session.key("Escape", hold=0.1)
    try:
        status = session.game.wait(min(20, session.left()))
    except subprocess.TimeoutExpired:
        raise Failure(f"the game did not end on Escape {what}")
    if status != 0:
        raise Failure(f"the game ended with status {status} on Escape {what}: "
                      f"{session.game_said()}")


def said_lines(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return [line for line in f.read().split("\n") if line]


def second_game(session, work):
    record = os.path.join(work, "shared.rec")
    session.start_game("--windowed", "--mute", "--record", record)
    title_shown(session, "first_game")
    try:
        second = session.run(session.args.game, "--windowed", "--mute", "--record", record,
                             timeout=15)
    except subprocess.TimeoutExpired:
        raise Failure("a second game given the recording the first is writing ran on")
    said = second.stderr.decode(errors="replace").strip()
    if (second.returncode != 2 or "\n" in said or
            not said.endswith("another game is writing this recording; give each game a file "
                              "of its own")):
        raise Failure(f"the second game: status {second.returncode}, said {said!r}")
    session.game_alive()
    ends_on_escape(session, "after the second game was refused")
    done = session.run(session.args.sim, "--input", record, "--trace", os.devnull, timeout=60)
    if done.returncode != 0:
        raise Failure(f"the first game's recording does not play: {done.stderr.decode()}")
    print("a second game on the same recording: refused before its window, the first unharmed")


def closed_pipe(session, work):
    said = os.path.join(work, "pipe.err")
    with open(said, "w") as errors:
        session.start_game("--windowed", "--mute", "--trace", "/dev/stdout",
                           stdout=subprocess.PIPE, stderr=errors)
    title_shown(session, "trace_piped")
    got = b""
    end = time.monotonic() + min(10, session.left())
    while len(got) < 1000 and time.monotonic() < end:
        if select.select([session.game.stdout], [], [], 0.5)[0]:
            chunk = os.read(session.game.stdout.fileno(), 1000 - len(got))
            if not chunk:
                break
            got += chunk
    if len(got) < 1000 or not got.startswith(b"R ") and not got.startswith(b"F "):
        raise Failure(f"the trace on standard output began {got[:40]!r}")
    session.game.stdout.close()  # the reader goes, as "| head -c 1000" does
    time.sleep(3)
    session.game_alive()
    title_shown(session, "trace_stopped")
    ends_on_escape(session, "after its trace's reader went")
    # Besides what it says of the sound's device (none here) and a sanitizer's report, one line
    # of the trace.
    lines = [line for line in said_lines(said)
             if line.startswith("starvolley: ") and "no sound" not in line]
    if len(lines) != 1 or "/dev/stdout: cannot write the trace: Broken pipe" not in lines[0]:
        raise Failure(f"the game said {lines!r} of its stopped trace")
    print("a trace whose reader went: one warning, and the game played on")


def broken_install(session, work):
    """The game in a folder of its own with a damaged atlas: it fails after the display."""
    folder = os.path.join(work, "broken")
    os.makedirs(folder)
    built = os.path.dirname(os.path.abspath(session.args.game))
    for name in ("glyphs.bin", "icon.bmp"):
        shutil.copy(os.path.join(built, name), folder)
    game = os.path.join(folder, "starvolley")
    shutil.copy(os.path.join(built, "starvolley"), game)
    with open(os.path.join(built, "test.bmp"), "rb") as f:
        atlas = f.read()
    with open(os.path.join(folder, "test.bmp"), "wb") as f:
        f.write(atlas[: len(atlas) // 3])
    return game


def read_to_end(stream, seconds):
    """Everything left on stream, or None when it is still open after seconds."""
    data = b""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if select.select([stream], [], [], 0.2)[0]:
            chunk = os.read(stream.fileno(), 4096)
            if not chunk:
                return data
            data += chunk
    return None


def error_box_ends(session, game, ending):
    session.game = subprocess.Popen([game, "--windowed", "--mute"], env=session.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def box():
        # The box's title is a UTF-8 name, which xwininfo shows and xdotool does not search.
        tree = session.run("xwininfo", "-root", "-tree").stdout.decode(errors="replace")
        return '"Starvolley"' in tree
    try:
        session.poll("the error box", box, 20)
        session.game.send_signal(ending)
        session.game.wait(min(10, session.left()))
        said = read_to_end(session.game.stdout, 5)
        if said is None:
            raise Failure(f"after {ending.name} the game's standard output stays open: the "
                          "error box holds it")
        if b"test.bmp" not in said:
            raise Failure(f"the game did not say what failed: {said!r}")
        session.poll(f"the error box to go with the game on {ending.name}", lambda: not box(), 5)
    finally:
        session.game.stdout.close()


def error_box(session, work):
    game = broken_install(session, work)
    for ending in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        error_box_ends(session, game, ending)
    print("the error box: gone with the game on SIGTERM, SIGINT and SIGHUP, holding none of "
          "its output")


def relative_folders(session, work):
    started_in = os.path.join(work, "started_in")
    home = os.path.join(work, "home")
    os.makedirs(started_in)
    os.makedirs(home)
    session.start_game("--windowed", "--mute", cwd=started_in,
                       env_changes={"XDG_CONFIG_HOME": "rel/cfg", "XDG_STATE_HOME": "rel/state",
                                    "XDG_RUNTIME_DIR": None, "HOME": home})
    title_shown(session, "relative_folders")
    time.sleep(2)  # the sound's device comes up after the first frame
    session.game_alive()
    ends_on_escape(session, "with relative XDG folders")
    left = sorted(os.listdir(started_in))
    if left:
        raise Failure(f"relative XDG folders made {left} in the folder the game started in")
    print("relative XDG folders: nothing made where the game was started")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--size", default="1024x768")
    parser.add_argument("--shots", help="keep every screenshot here (PPM)")
    args = parser.parse_args()
    # A game is started from a folder of its own below.
    args.game, args.sim = os.path.abspath(args.game), os.path.abspath(args.sim)

    missing = [tool for tool in ("Xvfb", "openbox", "xdotool", "import", "xdpyinfo", "xprop",
                                 "xwininfo")
               if not shutil.which(tool)]
    if missing:
        print("skipped: missing " + ", ".join(missing), file=sys.stderr)
        return SKIPPED
    if args.shots and os.path.isdir(args.shots):
        shutil.rmtree(args.shots)

    session = Session(args)
    with tempfile.TemporaryDirectory(prefix="starvolley-safety.") as work:
        try:
            session.start_display()
            second_game(session, work)
            closed_pipe(session, work)
            error_box(session, work)
            relative_folders(session, work)
        except (Failure, subprocess.TimeoutExpired) as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            if args.shots:
                print(f"screenshots in {args.shots}", file=sys.stderr)
            return 1
        finally:
            session.stop_all()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
