#!/usr/bin/env python3
"""The sound test: plays the game on a virtual X screen with SDL's disk audio driver, which writes
what the game plays to a file (48 kHz stereo float32, the device's format), and listens to it.

Checks that the title is silent until the cursor comes onto START (the empty enemy slots of the
first title frame make no sound), that the hover and the press are heard right after they happen,
that holding the button in the game gives one volley every 21 frames, and that with --mute the
file is exact silence. The moment of each action is marked by the file's length just before it:
the disk driver writes each buffer as it is played, in real time, so a cue asked for then must
start soon after that mark.

    sound_test.py --game PATH [--no-timing]

--no-timing (for a sanitizer build, whose game runs well under 60 frames a second) keeps the
checks of what is heard and of silence, and leaves out when.

Exit status 0 when every check passes, 1 when one fails, 77 (skipped) when a tool is missing.
"""
import array
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window_test as rw  # noqa: E402

RATE = 48000
FRAME_BYTES = 8  # two float32 channels
# A cue asked for in a frame starts within this long of the mark before the action: up to two
# game frames to see the input, a mixer buffer, and the disk driver's own buffering, with room for
# a busy machine (it is typically 10 to 130 ms).
REACTION_SECONDS = 0.4
# The ship fires every 21 frames at 60 frames a second.
VOLLEY_SECONDS = 21 / 60


class Recording:
    def __init__(self, path):
        self.path = path
        self.clock = {}  # mark -> the monotonic clock when it was taken

    def mark(self):
        """The frames written so far."""
        try:
            frames = os.path.getsize(self.path) // FRAME_BYTES
        except FileNotFoundError:
            frames = 0
        self.clock[frames] = time.monotonic()
        return frames

    def pace(self, start, end):
        """Seconds of the file written a second between two marks: the disk driver sleeps whole
        milliseconds between its 10.7 ms buffers, so its file runs a little ahead of the clock."""
        return (end - start) / RATE / (self.clock[end] - self.clock[start])

    def samples(self):
        data = array.array("f")
        with open(self.path, "rb") as f:
            data.frombytes(f.read())
        return data


def envelope(samples, window=240):
    """The loudest sample of each 5 ms window, both channels."""
    out = []
    for start in range(0, len(samples), window * 2):
        chunk = samples[start:start + window * 2]
        out.append(max((abs(s) for s in chunk), default=0.0))
    return out


def onsets(env, window=240, floor=0.01):
    """Frame positions where the sound jumps up from much quieter (a cue starting)."""
    found = []
    for i in range(4, len(env)):
        before = max(env[i - 4:i])
        if env[i] > floor and env[i] > 4 * before and (not found or i * window - found[-1] > 4800):
            found.append(i * window)
    return found


class TimingFailure(rw.Failure):
    """A cue late or a volley off its beat: what a stalled frame also causes."""


def first_sound(samples, start_frame=0):
    for i in range(start_frame * 2, len(samples)):
        if samples[i] != 0.0:
            return i // 2
    return None


def play(session, recording, extra_args, slow=False):
    """Title, hover, click START, fire for two seconds, Escape; returns the marks."""
    session.game = subprocess.Popen([session.args.game] + extra_args, env=session.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def window():
        session.game_alive()
        found = session.run("xdotool", "search", "--onlyvisible", "--pid",
                            str(session.game.pid)).stdout.split()
        return found[0].decode() if found else None

    wid = session.poll("the game's window", window, 20)
    try:
        session.run("xdotool", "windowactivate", "--sync", wid, timeout=5)
    except subprocess.TimeoutExpired:
        pass
    session.poll("the title screen", lambda: rw.title_bands(session.screenshot("title")), 15,
                 interval=0.3)
    time.sleep(0.5)
    marks = {"title": recording.mark()}
    session.move(*rw.TO_START_BUTTON)
    marks["moved"] = recording.mark()
    time.sleep(0.5)
    marks["click"] = recording.mark()
    session.button(True)
    time.sleep(0.2)
    session.button(False)
    session.poll("the status display", lambda: rw.game_status(session.screenshot("game")), 10,
                 interval=0.3)
    # Past the wave's announcement and the ship's first readiness to fire (game frame 102): under
    # 2 s at full speed, several times that in a sanitizer build.
    time.sleep(8 if slow else 2.5)
    marks["fire"] = recording.mark()
    session.button(True)
    time.sleep(1.2)
    if os.environ.get("SOUND_TEST_KEEP"):
        session.screenshot("firing")
    time.sleep(1.3)
    marks["release"] = recording.mark()
    session.button(False)
    time.sleep(0.5)
    session.key("Escape")
    try:
        status = session.game.wait(min(10, session.left()))
    except subprocess.TimeoutExpired:
        raise rw.Failure("the game did not end on Escape")
    err = session.game.stderr.read().decode(errors="replace").strip()
    if status != 0:
        raise rw.Failure(f"the game ended with status {status}: {err}")
    if "no sound" in err:
        raise rw.Failure(f"the disk driver did not open: {err}")
    return marks


def check_heard(recording, marks, timing=True):
    samples = recording.samples()
    seconds = lambda frames: frames / RATE  # noqa: E731
    report = []
    # Silence on the title screen until the cursor reaches START.
    first = first_sound(samples)
    if first is None:
        raise rw.Failure("the whole recording is silent")
    if first < marks["title"]:
        raise rw.Failure(f"sound at {seconds(first):.3f} s on the quiet title screen "
                         f"(the cursor moved at {seconds(marks['title']):.3f} s)")
    if not timing:
        after = first_sound(samples, marks["fire"])
        if after is None:
            raise rw.Failure("nothing was heard while the ship fired")
        return [f"heard from {seconds(first):.3f} s on, and while firing; timing not checked"]
    if first > marks["moved"] + REACTION_SECONDS * RATE:
        raise TimingFailure(f"the hover was heard at {seconds(first):.3f} s, the cursor arrived "
                         f"by {seconds(marks['moved']):.3f} s")
    report.append(f"hover heard {seconds(first - marks['title']) * 1000:.0f} ms after the move began")
    press = first_sound(samples, marks["click"])
    if press is None or press > marks["click"] + REACTION_SECONDS * RATE:
        raise TimingFailure("the press of START was not heard after the click")
    report.append(f"press heard {seconds(press - marks['click']) * 1000:.0f} ms after the click")

    env = envelope(samples)
    volleys = [o for o in onsets(env) if marks["fire"] <= o <= marks["release"]]
    if not volleys or volleys[0] > marks["fire"] + REACTION_SECONDS * RATE:
        heard = [round(seconds(o - marks["fire"]), 3) for o in onsets(env)]
        raise TimingFailure(f"no volley within {REACTION_SECONDS} s of holding the button; cues "
                         f"began at {heard} s from it")
    pace = recording.pace(marks["fire"], marks["release"])
    gaps = sorted(seconds(b - a) / pace for a, b in zip(volleys, volleys[1:]))
    expected = int(seconds(marks["release"] - volleys[0]) / VOLLEY_SECONDS)
    # The volleys keep the game's frames: 21 apart, 0.35 s at 60 frames a second. A machine busy
    # with other work slows the frames a little (a gap then grows by a late frame or two), so
    # the middle gap may come out up to a third longer, never shorter, and no two volleys are
    # much closer than 21 frames: a cue that close is no volley. A lost volley doubles a gap.
    median = gaps[len(gaps) // 2] if gaps else 0
    steady = VOLLEY_SECONDS - 0.02 <= median <= VOLLEY_SECONDS * 4 / 3
    if (len(gaps) < max(3, expected * 2 // 3) or not steady
            or gaps[0] < VOLLEY_SECONDS - 0.06 or gaps[-1] > 1.8 * median):
        raise TimingFailure(f"volleys at {[round(seconds(v), 3) for v in volleys]} s: gaps "
                         f"{[round(g, 3) for g in gaps]} sorted, wanted every {VOLLEY_SECONDS:.3f} s")
    report.append(f"{len(volleys)} volleys, first {seconds(volleys[0] - marks['fire']) * 1000:.0f}"
                  f" ms after the button, gaps {gaps[0]:.3f}..{gaps[-1]:.3f} s, median "
                  f"{gaps[len(gaps) // 2]:.3f} s (the file written at {pace:.3f} s a second)")
    peak = max(abs(s) for s in samples)
    if peak > 1.0:
        raise rw.Failure(f"the recording leaves full scale: {peak}")
    return report


def main():
    args = rw.session_arguments(__doc__, lambda parser: parser.add_argument(
        "--no-timing", dest="timing", action="store_false"))
    if rw.missing_tools():
        return rw.SKIPPED

    with tempfile.TemporaryDirectory(prefix="sv_sound_") as folder:
        folder = os.environ.get("SOUND_TEST_KEEP", folder)
        # The player's settings: full volume, no music, so the cues alone are in the file.
        config = os.path.join(folder, "config")
        os.makedirs(os.path.join(config, "starvolley"), exist_ok=True)
        with open(os.path.join(config, "starvolley", "settings.ini"), "w") as f:
            f.write("[window]\nmode = fullscreen\n[sound]\nvolume = 100\nmute = false\n"
                    "music = false\n")
        # The timing checks need the game at its full frame rate; a machine busy with other work
        # can stall it for a moment, so a run whose timing failed is tried once more.
        runs = [("sound", []), ("sound", []), ("muted", ["--mute"])]
        heard = False
        # Each session's deadline, read when it is made.
        rw.OVERALL_SECONDS = 60
        for name, extra in runs:
            if name == "sound" and heard:
                continue
            path = os.path.join(folder, name + ".raw")
            session = rw.Session(args)
            try:
                session.start_display()
                session.env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=path,
                                   XDG_CONFIG_HOME=config, XDG_STATE_HOME=folder)
                recording = Recording(path)
                marks = play(session, recording, extra, slow=not args.timing)
                if name == "sound":
                    print("marks (s): " + ", ".join(f"{k} {v / RATE:.3f}" for k, v in marks.items()))
                    try:
                        for line in check_heard(recording, marks, args.timing):
                            print(line)
                        heard = True
                    except TimingFailure as failure:
                        print(f"timing ({name}): {failure}", file=sys.stderr)
                else:
                    if not heard:
                        raise rw.Failure("the cues were not heard at their moments in two runs")
                    samples = recording.samples()
                    if len(samples) < 2 * RATE * 3:
                        raise rw.Failure(f"only {len(samples) / 2 / RATE:.1f} s written muted")
                    if any(s != 0.0 for s in samples):
                        raise rw.Failure("--mute: the recording is not silent")
                    print(f"--mute: {len(samples) / 2 / RATE:.1f} s of exact silence")
            except (rw.Failure, subprocess.TimeoutExpired) as failure:
                print(f"FAILED ({name}): {failure}", file=sys.stderr)
                return 1
            finally:
                session.stop_all()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
