#!/usr/bin/env python3
"""The real-window test: plays the game like a player on a virtual X screen.

Starts Xvfb (on a free display it picks itself) with openbox, runs the game, waits for its
window, and then, with xdotool and screenshots from `import -window root`, checks what a player
sees: the title screen's two bands and its picture and buttons; the mouse moved onto the start
button and clicked starts the game; the status display shows its text and the shot-power bar
while the ship fires; Escape ends the program with status 0. Everything is bounded in time.

With --desktop it checks what surrounds the game instead: the statuses of --help, --version and
a bad option; --windowed opens a window called "Starvolley" at the largest whole multiple of
800 x 600 that fits with its frame (on a smaller screen the largest size of that shape), frame
and all on the screen; F11 and Alt+Enter switch to full screen and back; P pauses (the picture
dims, and comes back on P); another window in front pauses it the same way, and it stays paused
when it comes back; the pause menu's keys change the mouse speed and save it; F12 writes a PNG
into the pictures folder; F1 shows the controls and Escape puts them away, the game going on;
Escape in the pause ends the program with status 0; started with
standard error closed, the game still shows its title and ends on Escape.

    real_window_test.py --game PATH [--size 1024x768] [--shots DIR] [--desktop]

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

# Generous: the machine may be busy with parallel builds.
OVERALL_SECONDS = 120
SKIPPED = 77
BACK_BUFFER = (800, 600)

# Colours the game draws (RGB); the bars are opaque, so they show exactly.
LEFT_BAND = (0x77, 0x77, 0x99)
TOP_BAND = (0x99, 0x99, 0xAA)
SHOT_POWER_BAR = (0xFF, 0xAA, 0xAA)

# The title cursor starts at world (0, 100); the start button's centre is (-250, -100).
TO_START_BUTTON = (-250, -200)


# What every session needs on the machine.
SESSION_TOOLS = ("Xvfb", "openbox", "xdotool", "import", "xdpyinfo", "xprop", "xwininfo")


class Failure(Exception):
    pass


def session_arguments(doc, more=None):
    """The command line every real-window script takes (--game, --size, --shots), with what
    more(parser) adds; doc is the script's docstring, whose first line describes it."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--size", default="1024x768")
    parser.add_argument("--shots", help="keep every screenshot here (PPM)")
    if more:
        more(parser)
    args = parser.parse_args()
    if args.shots and os.path.isdir(args.shots):
        shutil.rmtree(args.shots)
    return args


def missing_tools():
    """True, with the reason on standard error, when a tool the session needs is missing: the
    script is then skipped (SKIPPED)."""
    missing = [tool for tool in SESSION_TOOLS if not shutil.which(tool)]
    if missing:
        print("skipped: missing " + ", ".join(missing), file=sys.stderr)
    return bool(missing)


def run_checks(session, checks, label=""):
    """Runs checks(session), then stops whatever the session started: 0 when every check
    passed, 1 with the failure on standard error (and where the screenshots are)."""
    shots = session.args.shots
    try:
        checks(session)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED{label}: {failure}", file=sys.stderr)
        if shots:
            print(f"screenshots in {shots}", file=sys.stderr)
        return 1
    finally:
        session.stop_all()
    print(f"passed{label}")
    return 0


class Screen:
    """One screenshot, read as raw RGB, with the mapping from back-buffer pixels to the screen:
    the 800 x 600 picture is scaled to fit with its aspect kept and centred."""

    def __init__(self, width, height, rgb, area=None):
        self.width, self.height, self.rgb = width, height, rgb
        # The picture fills the screen, or (windowed) the window's area x, y, w, h.
        ax, ay, aw, ah = area or (0, 0, width, height)
        self.scale = min(aw / BACK_BUFFER[0], ah / BACK_BUFFER[1])
        self.left = ax + (aw - BACK_BUFFER[0] * self.scale) / 2
        self.top = ay + (ah - BACK_BUFFER[1] * self.scale) / 2

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def to_screen(self, bx, by):
        """The screen pixel showing the centre of back-buffer pixel (bx, by)."""
        return (int(self.left + (bx + 0.5) * self.scale),
                int(self.top + (by + 0.5) * self.scale))

    def back(self, bx, by):
        return self.at(*self.to_screen(bx, by))

    def pixels_in(self, bx0, by0, bx1, by1):
        """Every screen pixel showing the back-buffer rectangle [bx0, bx1) x [by0, by1)."""
        x0, y0 = self.to_screen(bx0, by0)
        x1, y1 = self.to_screen(bx1 - 1, by1 - 1)
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                yield self.at(x, y)


def close(colour, wanted, tolerance=3):
    return all(abs(c - w) <= tolerance for c, w in zip(colour, wanted))


def is_black(colour):
    return max(colour) <= 8


class Session:
    def __init__(self, args):
        self.args = args
        self.deadline = time.monotonic() + OVERALL_SECONDS
        self.procs = []
        self.game = None
        self.shot_count = 0
        self.env = None
        self.wid = None
        self.saves = None

    # --- time and processes -------------------------------------------------------------

    def left(self):
        remaining = self.deadline - time.monotonic()
        if remaining <= 0:
            raise Failure(f"the test ran out of its {OVERALL_SECONDS} s")
        return remaining

    def run(self, *command, timeout=10):
        return subprocess.run(list(command), env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=min(timeout, self.left()))

    def poll(self, what, check, seconds, interval=0.1):
        """Calls check until it returns something true, at most seconds long."""
        end = time.monotonic() + min(seconds, self.left())
        while True:
            result = check()
            if result:
                return result
            if time.monotonic() >= end:
                raise Failure(f"timed out waiting for {what}")
            time.sleep(interval)

    def game_said(self):
        """What the game wrote on standard error (nothing when it was started with it closed)."""
        if self.game.stderr is None:
            return ""
        return self.game.stderr.read().decode(errors="replace").strip()

    def game_alive(self):
        if self.game.poll() is not None:
            err = self.game_said()
            raise Failure(f"the game ended early with status {self.game.returncode}: {err}")

    def stuck_game_report(self):
        """For a game that is running but shows nothing: where each of its threads stands (when
        gdb is installed), then what it said, once it is ended."""
        report = ""
        if self.game.poll() is None and shutil.which("gdb"):
            stacks = subprocess.run(["gdb", "-p", str(self.game.pid), "-batch", "-ex",
                                     "thread apply all bt 12"], stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, timeout=60, check=False)
            report += "\n--- the game's threads:\n" + stacks.stdout.decode(errors="replace")[-6000:]
        if self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        err = self.game_said()
        return report + (f"\n--- the game said: {err}" if err else "")

    def start_display(self):
        # Xvfb picks a free display number itself and writes it to the pipe.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.args.size}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        os.close(write_end)
        number = b""
        try:
            while not number.endswith(b"\n"):
                if not select.select([read_end], [], [], min(10, self.left()))[0]:
                    raise Failure("Xvfb did not report its display")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise Failure("Xvfb did not start")
                number += chunk
        finally:
            os.close(read_end)
        env = dict(os.environ, DISPLAY=f":{number.decode().strip()}",
                   SDL_MOUSE_RELATIVE_SCALING="0")
        for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"):
            env.pop(name, None)
        self.env = env
        self.poll("the X screen", lambda: self.run("xdpyinfo").returncode == 0, 60)

        self.start_window_manager(xvfb)

    def start_window_manager(self, xvfb):
        """Full-screen needs a window manager: starts openbox and waits until it has taken the
        screen. Once in a while openbox ends or stalls at start on a busy machine, so it gets
        three tries; a failure says what openbox said and whether the X server still runs."""
        for attempt in range(1, 4):
            with tempfile.TemporaryFile() as said:
                openbox = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                           stderr=said)
                if self.screen_taken(openbox, xvfb, 20):
                    self.procs.append(openbox)
                    return
                if openbox.poll() is None:
                    openbox.kill()
                openbox.wait()
                said.seek(0)
                words = said.read().decode(errors="replace").strip() or "nothing"
            if xvfb.poll() is not None:
                raise Failure(f"the X server ended with status {xvfb.returncode} before openbox "
                              f"took the screen (openbox said: {words})")
            print(f"openbox try {attempt} did not take the screen (status {openbox.returncode}, "
                  f"said: {words})", file=sys.stderr)
        raise Failure("openbox did not take the screen in three tries")

    def screen_taken(self, openbox, xvfb, seconds):
        """Whether openbox takes the screen within seconds; gives up early if it or the X
        server ends."""
        end = time.monotonic() + min(seconds, self.left())
        while time.monotonic() < end:
            if b"window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout:
                return True
            if openbox.poll() is not None or xvfb.poll() is not None:
                return False
            time.sleep(0.1)
        return False

    def start_game(self, *options, stderr_closed=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE, cwd=None, env_changes=None):
        # Settings and the best go to a folder of the test's own, never the user's.
        self.saves = tempfile.TemporaryDirectory(prefix="starvolley-e2e.")
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.saves.name, "config")
        self.env["XDG_STATE_HOME"] = os.path.join(self.saves.name, "state")
        self.env["XDG_PICTURES_DIR"] = os.path.join(self.saves.name, "pictures")
        env = dict(self.env)
        # env_changes: variables set for this game only, None to leave one out.
        for name, value in (env_changes or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        # stderr_closed: as "2>&-" in a shell, the game starts with descriptor 2 closed.
        self.game = subprocess.Popen([self.args.game, *options], env=env, stdout=stdout,
                                     stderr=None if stderr_closed else stderr, cwd=cwd,
                                     preexec_fn=(lambda: os.close(2)) if stderr_closed else None)

        def window():
            self.game_alive()
            found = self.run("xdotool", "search", "--onlyvisible", "--pid",
                             str(self.game.pid)).stdout.split()
            return found[0].decode() if found else None

        try:
            wid = self.poll("the game's window", window, 30)
        except Failure as failure:
            raise Failure(f"{failure}{self.stuck_game_report()}") from None
        self.wid = wid
        # Make sure keys and the pointer go to the game (openbox normally does this already).
        try:
            self.run("xdotool", "windowactivate", "--sync", wid, timeout=5)
        except subprocess.TimeoutExpired:
            pass

    def stop_all(self):
        if self.game and self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        if self.saves:
            self.saves.cleanup()
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(3)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()

    # --- the player's hands and eyes ----------------------------------------------------

    def geometry(self):
        """The game window's inside: x, y, width, height on the screen. (xwininfo: xdotool's
        position is off by the window manager's frame.)"""
        out = self.run("xwininfo", "-id", self.wid).stdout.decode()
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                                "Width", "Height"))

    def frame_extents(self):
        """What openbox's frame adds on each side (left, right, top, bottom), once it has
        framed the window."""
        out = self.run("xprop", "-id", self.wid, "_NET_FRAME_EXTENTS").stdout.decode()
        _, equals, values = out.partition("=")
        return tuple(int(v) for v in values.split(",")) if equals else None

    def window_screenshot(self, name):
        """A screenshot mapped to the picture inside the game's window."""
        screen = self.screenshot(name)
        return Screen(screen.width, screen.height, screen.rgb, self.geometry())

    def screenshot(self, name):
        done = self.run("import", "-window", "root", "-depth", "8", "ppm:-")
        if done.returncode != 0:
            raise Failure("import could not take a screenshot: " + done.stderr.decode().strip())
        data = done.stdout
        # A binary PPM: "P6", width, height, maximum, one whitespace byte, then the pixels.
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        pos += 1
        width, height = int(fields[1]), int(fields[2])
        if self.args.shots:
            os.makedirs(self.args.shots, exist_ok=True)
            self.shot_count += 1
            with open(os.path.join(self.args.shots, f"{self.shot_count:02d}_{name}.ppm"),
                      "wb") as f:
                f.write(data)
        return Screen(width, height, data[pos:pos + width * height * 3])

    def move(self, dx, dy, steps=10):
        """Relative mouse motion in small steps, as a hand moves it."""
        done_x = done_y = 0
        for i in range(1, steps + 1):
            tx, ty = round(dx * i / steps), round(dy * i / steps)
            self.run("xdotool", "mousemove_relative", "--", str(tx - done_x), str(ty - done_y))
            done_x, done_y = tx, ty
            time.sleep(0.02)

    def button(self, down):
        self.run("xdotool", "mousedown" if down else "mouseup", "1")

    def key(self, name, hold=0.3):
        # Held over several frames: the keyboard is read once a frame.
        self.run("xdotool", "keydown", name)
        time.sleep(hold)
        self.run("xdotool", "keyup", name)


# --- what the player should see ---------------------------------------------------------


def title_bands(screen):
    """The left band (back-buffer x 0..61) below the buttons, and the top band left of the
    title picture (x 0..55, y 47..118); True when both show their colours."""
    return (all(close(screen.back(x, y), LEFT_BAND) for x, y in ((10, 400), (30, 450), (50, 520)))
            and all(close(screen.back(x, y), TOP_BAND) for x, y in ((10, 60), (25, 80), (45, 110))))


def share_not_black(screen, rect):
    pixels = list(screen.pixels_in(*rect))
    return sum(not is_black(p) for p in pixels) / len(pixels)


def check_title(screen):
    problems = []
    if not title_bands(screen):
        problems.append(f"title bands: left {screen.back(30, 450)}, top {screen.back(25, 80)}")
    # The title picture and the two buttons are drawn over the bands and the enemies; the parts
    # right of the left band must mostly be picture, not background.
    # The picture is lettering, the buttons are panels.
    for name, rect, least in (("title picture", (80, 50, 520, 115), 0.1),
                              ("start button", (80, 212, 270, 246), 0.3),
                              ("quit button", (80, 284, 270, 316), 0.3)):
        share = share_not_black(screen, rect)
        if share < least:
            problems.append(f"{name}: only {share:.0%} of its area drawn")
    if screen.left >= 1:
        # Black bars beside a picture narrower than the screen.
        edge = [screen.at(x, screen.height // 2) for x in range(int(screen.left) - 1)]
        if not all(is_black(p) for p in edge):
            problems.append("the bar left of the picture is not black")
    return problems


def game_status(screen):
    """The shot-power bar, world x -290..-240 and y -378..-362: back-buffer x 120..168, y 26..37."""
    return all(close(screen.back(x, y), SHOT_POWER_BAR) for x, y in ((128, 30), (140, 32), (160, 34)))


def check_game(screen):
    problems = []
    if not game_status(screen):
        problems.append(f"shot-power bar: {screen.back(140, 32)} instead of {SHOT_POWER_BAR}")
    # "Player HP: 100/100" at (5, 5) in AAFFAAAA: reddish text on the dark field.
    text = [p for p in screen.pixels_in(5, 5, 150, 18) if p[0] > 60 and p[0] > p[1] + 20]
    if len(text) < 40 * screen.scale ** 2:
        problems.append(f"hit-point line: only {len(text)} text pixels near the top left")
    if close(screen.back(30, 450), LEFT_BAND):
        problems.append("the title's left band is still drawn during the game")
    return problems


def play(session):
    session.start_display()
    session.start_game()

    session.poll("the title screen", lambda: title_bands(session.screenshot("title_wait")), 15,
                 interval=0.3)
    problems = check_title(session.screenshot("title"))
    if problems:
        raise Failure("title screen: " + "; ".join(problems))

    # Onto the start button and click: the game begins.
    session.move(*TO_START_BUTTON)
    time.sleep(0.5)
    session.button(True)
    time.sleep(0.3)
    session.button(False)
    session.game_alive()
    session.poll("the status display",
                 lambda: game_status(session.screenshot("game_wait")), 10, interval=0.3)

    # Fire a while, then look at the status display.
    session.button(True)
    time.sleep(1.5)
    screen = session.screenshot("firing")
    session.button(False)
    session.game_alive()
    problems = check_game(screen)
    if problems:
        raise Failure("game screen: " + "; ".join(problems))

    session.key("Escape")
    try:
        status = session.game.wait(min(10, session.left()))
    except subprocess.TimeoutExpired:
        raise Failure("the game did not end on Escape")
    if status != 0:
        err = session.game.stderr.read().decode(errors="replace").strip()
        raise Failure(f"the game ended with status {status} on Escape: {err}")


def check_statuses(game):
    """--help and --version print on standard output and succeed; a bad option is refused, and
    so is a --record file that cannot be made, or a recent run when none is kept, before the
    display is looked for (there is none here). A script without a recording's seed line is told
    of, with the seed it gets."""
    with tempfile.TemporaryDirectory(prefix="starvolley-e2e.") as folder:
        bare = os.path.join(folder, "bare.input")
        with open(bare, "w") as f:
            f.write("0 0 0 0 0\n")
        cases = ((["--help"], 0, "stdout", "Usage: starvolley"),
                 (["--version"], 0, "stdout", "starvolley 1."),
                 (["--bogus"], 2, "stderr", "starvolley: unrecognized"),
                 (["--windowed", "--fullscreen"], 2, "stderr",
                  "starvolley: --windowed and --fullscreen"),
                 (["--record", os.path.join(folder, "gone", "run.rec")], 2, "stderr",
                  f"starvolley: {folder}/gone/run.rec: cannot create the recording"),
                 (["--replay", "last"], 2, "stderr",
                  f"starvolley: 'last': no recent runs in {folder}/starvolley/runs yet\n"),
                 (["--replay", bare], 1, "stderr",
                  f"starvolley: {bare} has no seed line; playing it with seed "))
        for args, status, stream, start in cases:
            done = subprocess.run([game, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  timeout=20, env=dict(os.environ, DISPLAY="",
                                                       XDG_CONFIG_HOME=folder,
                                                       XDG_STATE_HOME=folder))
            text = (done.stdout if stream == "stdout" else done.stderr).decode(errors="replace")
            if done.returncode != status or not text.startswith(start):
                raise Failure(f"{' '.join(args)}: status {done.returncode}, {stream} "
                              f"{text[:120]!r}")


def fitting_window(room):
    """The window's inside in room: the largest whole multiple of the picture, or below one
    picture the largest size of its shape."""
    pw, ph = BACK_BUFFER
    scale = min(room[0] // pw, room[1] // ph)
    if scale >= 1:
        return (pw * scale, ph * scale)
    width = min(room[0], room[1] * pw // ph)
    return (width, width * ph // pw)


def dimmed(colour, of, keep=90 / 256):
    return all(abs(c - w * keep) <= 4 for c, w in zip(colour, of))


def ends_on_escape(session, when):
    """Escape ends the game, with status 0."""
    session.key("Escape", hold=0.1)
    try:
        status = session.game.wait(min(20, session.left()))
    except subprocess.TimeoutExpired:
        raise Failure(f"the game did not end on Escape {when}")
    if status != 0:
        raise Failure(f"the game ended with status {status} on Escape {when}: "
                      f"{session.game_said()}")


def desktop(session):
    check_statuses(session.args.game)
    session.start_display()
    session.start_game("--windowed")
    sw, sh = (int(v) for v in session.args.size.split("x"))

    name = session.run("xdotool", "getwindowname", session.wid).stdout.decode().strip()
    if name != "Starvolley":
        raise Failure(f"the window is called {name!r}")
    left, right, top, bottom = session.poll("the window's frame", session.frame_extents, 15)
    wanted = fitting_window((sw - left - right, sh - top - bottom))
    session.poll(f"a window of {wanted[0]}x{wanted[1]}",
                 lambda: session.geometry()[2:] == wanted, 15, interval=0.3)
    x, y, w, h = session.geometry()
    if x - left < 0 or y - top < 0 or x + w + right > sw or y + h + bottom > sh:
        raise Failure(f"the window at {x},{y} {w}x{h} with its frame {left},{right},{top},"
                      f"{bottom} is not all on the {sw}x{sh} screen")
    session.poll("the title in the window",
                 lambda: title_bands(session.window_screenshot("windowed")), 20, interval=0.3)

    # Full screen and back, by both keys.
    for keys in ("F11", "alt+Return"):
        session.key(keys, hold=0.1)
        session.poll(f"full screen after {keys}",
                     lambda: title_bands(session.screenshot("fullscreen")) and
                     session.geometry()[2:] == (sw, sh), 20, interval=0.3)
        session.key(keys, hold=0.1)
        session.poll(f"the window again after {keys}",
                     lambda: session.geometry()[2:] == wanted and
                     title_bands(session.window_screenshot("windowed_again")), 20, interval=0.3)
    session.game_alive()

    # P pauses: the picture stays, dimmed; P again and it plays on.
    session.key("p", hold=0.1)
    session.poll("the paused picture",
                 lambda: dimmed(session.window_screenshot("paused").back(30, 450), LEFT_BAND),
                 15, interval=0.3)
    session.key("p", hold=0.1)
    session.poll("the picture after the pause",
                 lambda: title_bands(session.window_screenshot("resumed")), 15, interval=0.3)

    # The pause menu by its keys: down to the mouse speed, one step up, saved at once; P resumes.
    session.key("p", hold=0.1)
    session.poll("the pause menu", lambda: dimmed(session.window_screenshot("menu").back(30, 450),
                                                  LEFT_BAND), 15, interval=0.3)
    for key in ("Down", "Down", "Down", "Down", "Right"):
        session.key(key, hold=0.05)
    settings = os.path.join(session.saves.name, "config", "starvolley", "settings.ini")

    def speed_saved():
        try:
            with open(settings) as f:
                return "speed = 125" in f.read()
        except OSError:
            return False
    session.poll("the mouse speed saved from the menu", speed_saved, 10, interval=0.2)
    session.key("p", hold=0.1)
    session.poll("the picture after the menu",
                 lambda: title_bands(session.window_screenshot("after_menu")), 15, interval=0.3)

    # F12 saves the picture as a PNG in the pictures folder.
    session.key("F12", hold=0.1)
    shots = os.path.join(session.saves.name, "pictures", "Starvolley")

    def screenshot_written():
        try:
            names = os.listdir(shots)
        except OSError:
            return None
        for name in names:
            with open(os.path.join(shots, name), "rb") as f:
                if name.endswith(".png") and f.read(8) == b"\x89PNG\r\n\x1a\n":
                    return name
        return None
    session.poll("the screenshot's file", screenshot_written, 10, interval=0.2)

    # F1 shows the controls over the dimmed picture; Escape puts them away and the title plays
    # on: the key that closed them is not the game's Escape in the frames after.
    session.key("F1", hold=0.1)
    session.poll("the controls", lambda: dimmed(session.window_screenshot("controls").back(30, 450),
                                                LEFT_BAND), 15, interval=0.3)
    session.key("Escape", hold=0.3)

    def title_again():
        session.game_alive()
        return title_bands(session.window_screenshot("after_controls"))
    session.poll("the title after the controls", title_again, 15, interval=0.3)
    time.sleep(0.5)
    session.game_alive()

    # Another window taking the front pauses the game with the pause's dimmed still; coming back
    # it stays paused until P.
    if shutil.which("xmessage"):
        other = subprocess.Popen(["xmessage", "-geometry", "-0-0", "another window"],
                                 env=session.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            session.poll("the paused picture behind another window",
                         lambda: dimmed(session.window_screenshot("away").back(30, 450),
                                        LEFT_BAND), 15, interval=0.3)
        finally:
            other.kill()
            other.wait()
        session.run("xdotool", "windowactivate", "--sync", session.wid, timeout=5)
        # As a window manager does, the pointer comes back at the window's centre, which is over
        # the menu's Music line.
        _, _, w, h = session.geometry()
        session.run("xdotool", "mousemove", "--window", session.wid, str(w // 2), str(h // 2),
                    timeout=5)
        time.sleep(0.3)
        if not dimmed(session.window_screenshot("back").back(30, 450), LEFT_BAND):
            raise Failure("the game did not stay paused when its window came back to the front")
        # Resume is the chosen line, wherever the pointer was let go: Enter plays on, and the
        # line under the pointer (the music's) is left as it was.
        session.key("Return", hold=0.1)
        session.poll("the picture after the pause away",
                     lambda: title_bands(session.window_screenshot("resumed_away")), 15,
                     interval=0.3)
        with open(settings) as f:
            if "music = false" in f.read():
                raise Failure("Enter after coming back turned the music off")

    # Escape in the pause ends the program cleanly.
    session.key("p", hold=0.1)
    session.poll("the pause again",
                 lambda: dimmed(session.window_screenshot("paused_again").back(30, 450),
                                LEFT_BAND), 15, interval=0.3)
    ends_on_escape(session, "in the pause")

    # Started with standard error closed, the game still plays and quits: its warnings (here
    # the present path's figures) go nowhere, never into the X connection, which would leave it
    # waiting inside Xlib for ever.
    session.env["STARVOLLEY_PRESENT_STATS"] = "1"
    session.start_game("--windowed", "--mute", stderr_closed=True)
    del session.env["STARVOLLEY_PRESENT_STATS"]
    session.poll("the title with standard error closed",
                 lambda: title_bands(session.window_screenshot("stderr_closed")), 20, interval=0.3)
    ends_on_escape(session, "with standard error closed")


def main():
    args = session_arguments(__doc__, lambda parser: parser.add_argument(
        "--desktop", action="store_true",
        help="check the window modes, the pause and the command line"))
    if missing_tools():
        return SKIPPED
    return run_checks(Session(args), desktop if args.desktop else play, f" ({args.size})")


if __name__ == "__main__":
    sys.exit(main())
