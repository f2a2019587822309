#!/usr/bin/env python3
"""The browser test: the page played in Debian's Chromium (headless), driven by Selenium.

Serves the built site (build-web/) with the stored replays on 127.0.0.1 and, in one browser:
- replays every tests/replays/ script on the page with tracing on (?replay=...&fast=1&trace=1,
  with the script's --seed or --rnd) and compares the page's trace with starvolley-sim's: they
  must be the same line for line, apart from the number of the frames-per-second text (the
  page's clock);
- loads the page and sees the title's bands, picture and buttons in the canvas; moves the pointer
  onto START, clicks, holds fire and sees the game's frames change; leaves with Escape and sees
  the page offer to play again;
- hands that game's recording to starvolley-sim and compares its trace with the page's;
- reloads and finds the volume and the best kept in the page's storage; a damaged stored value
  is one warning and the default; a malformed recording is one clear message on the page;
- keeps the visit's games below the picture (Download, Copy link, Watch), a refused clipboard's
  link in a field, and in the page's storage over a reload, the last 50; redraws the pause at
  each key; marks a replay and holds its end;
- plays an hour's recording and refuses longer ones, huge files and links, binary files (as
  the simulator does) and other origins' files, each on an error screen that leads back; opens
  a recording past sessionStorage's quota, and says so when the storage refuses;
- sees the canvas crisp at whole and fractional sizes and device pixel ratios, the first
  seconds on a slow link (everything asked for at once, a loading line, the atlas the
  desktop's), touch (Chromium's emulation) and the cursor under the pointer before the lock.

    page_test.py --site build-web --sim build/starvolley-sim --replays tests/replays [--only NAME]

Exit status 0 when every check passes, 1 when one fails, 77 (skipped) when the browser or
Selenium is missing.
"""
import argparse
import base64
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"

# Colours the game draws (RGB); the bars are opaque, so they show exactly.
LEFT_BAND = (0x77, 0x77, 0x99)
TOP_BAND = (0x99, 0x99, 0xAA)
SHOT_POWER_BAR = (0xFF, 0xAA, 0xAA)

FPS_LINE = re.compile(r"^(S 600 5 AAAAAAFF FPS: )\d+$", re.M)


class Failure(Exception):
    pass


def without_clock(trace):
    """The trace with the frames-per-second counter's number taken out."""
    return FPS_LINE.sub(r"\1N", trace)


def first_difference(a, b):
    la, lb = a.split("\n"), b.split("\n")
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return f"line {i + 1}: simulator {x!r}, page {y!r}"
    return f"the simulator's trace has {len(la)} lines, the page's {len(lb)}"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Site:
    """The built site and the replays in a folder of links, served on 127.0.0.1."""

    def __init__(self, site, replays, folder):
        self.folder = folder
        for name in os.listdir(site):
            if name.endswith((".html", ".js", ".wasm", ".gz", ".png", ".bin")):
                os.symlink(os.path.abspath(os.path.join(site, name)), os.path.join(folder, name))
        os.symlink(os.path.abspath(replays), os.path.join(folder, "replays"))
        self.port = free_port()
        self.server = subprocess.Popen(
            ["/usr/bin/python3", "-m", "http.server", str(self.port), "--bind", "127.0.0.1",
             "--directory", folder], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while time.time() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.port), 0.2).close()
                return
            except OSError:
                time.sleep(0.05)
        raise Failure("the test's web server did not start")

    def url(self, path):
        return f"http://127.0.0.1:{self.port}/{path}"

    def add(self, name, text):
        with open(os.path.join(self.folder, name), "w") as f:
            f.write(text)

    def stop(self):
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()


def open_browser(profile):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for arg in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={profile}",
                "--window-size=1000,800"):
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(DRIVER), options=options)


class Page:
    def __init__(self, driver, site):
        self.driver = driver
        self.site = site

    def load(self, path):
        self.driver.get(self.site.url(path))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, what, script, seconds, error_fails=True):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.js(script)
            if value:
                return value
            error = error_fails and self.js("return window.starvolley && starvolley.error")
            if error:
                raise Failure(f"{what}: the page says: {error}")
            time.sleep(0.05)
        raise Failure(f"{what}: not within {seconds} s")

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def picture(self):
        """The 800 x 600 picture last put on the canvas, as RGBA bytes, whatever the canvas's
        size."""
        data = self.js("const d = Module.svPicture().data;"
                       "let s = ''; for (let i = 0; i < d.length; i += 32768)"
                       "  s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));"
                       "return btoa(s);")
        return base64.b64decode(data)

    def frames_shown(self):
        return self.js("return starvolley.shown.length")

    def recording(self):
        return self.js("return starvolley.recording &&"
                       " Module.FS.readFile(starvolley.recording, {encoding: 'utf8'})")


def at(picture, x, y):
    i = (y * 800 + x) * 4
    return tuple(picture[i:i + 3])


def close(colour, wanted, tolerance=3):
    return all(abs(c - w) <= tolerance for c, w in zip(colour, wanted))


def share_not_black(picture, x0, y0, x1, y1):
    pixels = [at(picture, x, y) for y in range(y0, y1) for x in range(x0, x1)]
    return sum(max(p) > 8 for p in pixels) / len(pixels)


def title_bands(picture):
    return (all(close(at(picture, x, y), LEFT_BAND) for x, y in ((10, 400), (30, 450), (50, 520)))
            and all(close(at(picture, x, y), TOP_BAND) for x, y in ((10, 60), (25, 80), (45, 110))))


def simulate(sim, replays, args, script, out):
    """starvolley-sim's trace of script (a path) with args, run from the replays folder."""
    subprocess.run([sim, "--input", script, *args, "--trace", out], cwd=replays, check=True,
                   timeout=120)
    with open(out) as f:
        return f.read()


def query_for(args):
    """The page's address options for a replay's simulator options."""
    query = []
    it = iter(args)
    for option in it:
        value = next(it)
        if option == "--seed":
            query.append(f"seed={value}")
        elif option == "--rnd":
            query.append(f"rnd=replays/{value}")
        else:
            raise Failure(f"a replay option the page does not take: {option}")
    return "&".join(query)


def check_replays(page, sim, replays, tmp, only):
    names = sorted(n[:-6] for n in os.listdir(replays) if n.endswith(".input"))
    for name in names:
        if only and name not in only:
            continue
        with open(os.path.join(replays, name + ".args")) as f:
            args = f.read().split()
        expected = simulate(sim, replays, args, name + ".input", os.path.join(tmp, name + ".trace"))
        started = time.time()
        page.load(f"index.html?replay=replays/{name}.input&{query_for(args)}&fast=1&trace=1")
        page.wait(f"replay {name}", "return starvolley.done", 120)
        trace = page.js("return starvolley.trace")
        if trace is None:
            raise Failure(f"replay {name}: the page kept no trace")
        if without_clock(trace) != without_clock(expected):
            with open(os.path.join(tmp, name + ".page.trace"), "w") as f:
                f.write(trace)
            raise Failure(f"replay {name}: the page's trace differs from the simulator's at "
                          + first_difference(without_clock(expected), without_clock(trace)))
        print(f"replay {name}: the page's trace is the simulator's "
              f"({trace.count(chr(10))} lines, {time.time() - started:.1f} s)")


def move_pointer(page, dx, dy, steps=10):
    """Relative motion over the canvas, in CSS pixels, as a player's hand moves the mouse."""
    from selenium.webdriver.common.action_chains import ActionChains
    chain = ActionChains(page.driver, duration=10)
    for i in range(steps):
        sx = dx * (i + 1) // steps - dx * i // steps
        sy = dy * (i + 1) // steps - dy * i // steps
        chain.move_by_offset(sx, sy)
    chain.perform()


def download_recording(page, downloads):
    """Clicks Download, with the browser saving into the new folder downloads; the text saved."""
    from selenium.webdriver.common.by import By
    os.mkdir(downloads)
    page.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                {"behavior": "allow", "downloadPath": downloads})
    page.driver.find_element(By.ID, "download").click()
    saved = os.path.join(downloads, "starvolley.rec")
    deadline = time.time() + 5
    while not os.path.exists(saved) and time.time() < deadline:
        time.sleep(0.05)
    time.sleep(0.2)
    with open(saved) as f:
        return f.read()


def check_play(page, sim, replays, tmp):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    page.load("index.html?trace=1")
    page.wait("the first title frame", "return starvolley.shown.length > 2", 20)
    # The page's icon is the game's, and nothing it asks for is missing (a plain static server is
    # not asked for a score board's week).
    missing = [m for m in page.console() if "404" in m or "Failed to load" in m]
    icon = page.js("return document.querySelector('link[rel=icon]').href")
    if missing or not icon.endswith("/icon.png"):
        raise Failure(f"the page's load: missing {missing}, icon {icon!r}")
    picture = page.picture()
    problems = []
    if not title_bands(picture):
        problems.append(f"title bands: left {at(picture, 30, 450)}, top {at(picture, 25, 80)}")
    for what, rect, least in (("title picture", (80, 50, 520, 115), 0.1),
                              ("start button", (80, 212, 270, 246), 0.3),
                              ("quit button", (80, 284, 270, 316), 0.3)):
        share = share_not_black(picture, *rect)
        if share < least:
            problems.append(f"{what}: only {share:.0%} of its area drawn")
    if problems:
        raise Failure("title screen: " + "; ".join(problems))
    print("title: bands, picture and buttons are on the canvas")

    # The pointer onto the canvas where the title cursor is (picture (400, 400)), then onto
    # START (picture (150, 200)).
    canvas = page.driver.find_element(By.ID, "canvas")
    rect = page.js("const r = document.getElementById('canvas').getBoundingClientRect();"
                   "return [r.left, r.top, r.width / 800];")
    scale = rect[2]
    ActionChains(page.driver).move_to_element_with_offset(
        canvas, round(400 * scale - rect[2] * 400), round(400 * scale - rect[2] * 300)).perform()
    move_pointer(page, round(-250 * scale), round(-200 * scale))
    time.sleep(0.3)
    ActionChains(page.driver).click().perform()
    time.sleep(0.5)
    # Hold fire a while, moving: the status display shows and the frames change.
    ActionChains(page.driver).click_and_hold().perform()
    before = page.picture()
    move_pointer(page, round(100 * scale), round(150 * scale), steps=20)
    # Long enough for the first wave to come, so that the game leaves a best behind.
    time.sleep(4)
    after = page.picture()
    ActionChains(page.driver).release().perform()
    if not all(close(at(after, x, y), SHOT_POWER_BAR) for x, y in ((128, 30), (140, 32), (160, 34))):
        raise Failure(f"game screen: shot-power bar {at(after, 140, 32)}, not {SHOT_POWER_BAR}")
    # "Player HP: 100/100" at (5, 5) in AAFFAAAA, in the baked glyphs: reddish text.
    text = [p for p in (at(after, x, y) for y in range(5, 18) for x in range(5, 150))
            if p[0] > 60 and p[0] > p[1] + 20]
    if len(text) < 40:
        raise Failure(f"game screen: only {len(text)} text pixels of the hit-point line")
    if close(at(after, 30, 450), LEFT_BAND):
        raise Failure("game screen: the title's left band is still drawn")
    if before == after:
        raise Failure("game screen: the frames do not change while the ship fires")
    print("game: START chosen with the pointer; the ship fires and the frames change")

    # Escape: with the pointer held, the first lets it go and the game plays on; the next is
    # the game's and ends the run.
    locked = page.js("return document.pointerLockElement === document.getElementById('canvas')")
    if not locked:
        raise Failure("the click on the canvas did not give the game the pointer")
    ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
    page.wait("the pointer let go on Escape", "return document.pointerLockElement === null", 3)
    shown = page.frames_shown()
    time.sleep(1)
    if page.frames_shown() < shown + 30:
        raise Failure(f"the game stopped after the first Escape ({page.frames_shown() - shown} "
                      f"frames in a second; run over: {page.js('return starvolley.done')})")
    if page.js("return starvolley.done"):
        raise Failure("the first Escape, which lets the pointer go, ended the run")
    ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
    page.wait("the end of the run on the second Escape", "return starvolley.done", 5)
    print("escape: the first let the pointer go, the second ended the run")
    trace = page.js("return starvolley.trace")
    recording = page.recording()
    if not recording or not recording.startswith("# starvolley recording: seed "):
        raise Failure(f"the page's recording does not start as a recording: {recording[:60]!r}")
    rec = os.path.join(tmp, "page.rec")
    with open(rec, "w") as f:
        f.write(recording)
    expected = simulate(sim, replays, [], rec, os.path.join(tmp, "page-rec.trace"))
    if without_clock(trace) != without_clock(expected):
        with open(os.path.join(tmp, "page-live.trace"), "w") as f:
            f.write(trace)
        raise Failure("the page's recording replays in starvolley-sim to another game: "
                      + first_difference(without_clock(expected), without_clock(trace)))
    if " G\n" not in trace or not trace.endswith("END ended\n"):
        raise Failure("the recorded game did not reach the game loop and end on Escape")
    print(f"recording: {recording.count(chr(10)) - 1} frames, replayed by starvolley-sim to the "
          "page's own trace")

    # "Download recording" saves the same text as a file.
    if download_recording(page, os.path.join(tmp, "downloads")) != recording:
        raise Failure("the downloaded recording is not the game's recording")
    print("download: the recording saved as starvolley.rec, the same text")

    # The page stays, offering another run below the picture; Enter starts it at the title.
    shown = page.js("return document.getElementById('note').textContent")
    if shown != "Press Enter or click to play again":
        raise Failure(f"after the run the page says {shown!r}")
    ActionChains(page.driver).send_keys(Keys.ENTER).perform()
    page.wait("a new run on Enter", "return !starvolley.done && starvolley.recording &&"
              " starvolley.recording.includes('run-2')", 5)
    # The shared link below is the first run's.
    page.js("starvolley.recording = starvolley.recording.replace('run-2', 'run-1')")
    frames = page.frames_shown()
    page.wait("the new run's frames", f"return starvolley.shown.length > {frames + 10}", 5)
    if not title_bands(page.picture()):
        raise Failure("the new run does not start at the title")
    print("run over: the page offers to play again, and Enter starts at the title")

    # The visit's games stay on offer below the picture, never over it; Watch plays one in a
    # tab of its own.
    offered = page.js("const g = document.getElementById('games'), b = document.getElementById("
                      "'bar').getBoundingClientRect(), c = document.getElementById('canvas')"
                      ".getBoundingClientRect(); return [Array.from(g.options).map((o) => o.value),"
                      " b.top >= c.bottom, b.bottom <= innerHeight,"
                      " ['download', 'share', 'watch'].map((id) =>"
                      " document.getElementById(id).offsetParent !== null)]")
    if len(offered[0]) < 2 or not offered[1] or not offered[2] or offered[3] != [True] * 3:
        raise Failure(f"the games on offer: {offered}")
    page.js("document.getElementById('games').value = arguments[0]", offered[0][0])
    tabs = len(page.driver.window_handles)
    page.driver.find_element(By.ID, "watch").click()
    deadline = time.time() + 5
    while len(page.driver.window_handles) == tabs and time.time() < deadline:
        time.sleep(0.05)
    if len(page.driver.window_handles) == tabs:
        raise Failure("Watch opened no tab")
    home = page.driver.current_window_handle
    page.driver.switch_to.window(page.driver.window_handles[-1])
    watched = page.driver.current_url
    page.driver.close()
    page.driver.switch_to.window(home)
    if "#replay=" not in watched:
        raise Failure(f"Watch opened {watched[:80]}")
    print(f"games: {len(offered[0])} of the visit offered below the picture; Download, Copy link "
          "and Watch, which opens the game in a tab of its own")
    return trace


def check_open(page, replays):
    """A recording chosen with "Open recording" plays on the page, as a replay."""
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.common.action_chains import ActionChains
    page.load("index.html")
    page.wait("the title", "return starvolley.shown.length > 2", 20)
    page.driver.find_element(By.ID, "open").send_keys(os.path.join(replays, "quit_button.input"))
    page.wait("the opened recording", "return location.search === '?replay=opened' &&"
              " starvolley.shown.length >= 2", 20)
    # Its end holds the last picture, dimmed, with "End of replay", until Escape.
    deadline = time.time() + 20
    while time.time() < deadline:
        band = at(page.picture(), 30, 450)
        if all(c < w * 0.6 for c, w in zip(band, LEFT_BAND)):
            break
        time.sleep(0.1)
    else:
        raise Failure(f"the replay's end is not held dimmed: the band is {band}")
    words = share_not_black(page.picture(), 250, 184, 550, 220)
    if words < 0.02 or page.js("return starvolley.done"):
        raise Failure(f"the replay's end: {words:.1%} of its words' place drawn, "
                      f"over: {page.js('return starvolley.done')}")
    ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
    page.wait("the replay over on Escape", "return starvolley.done", 5)

    # A replay looks like one while it plays: marked, and a click leaves the pointer free.
    page.load("index.html?replay=replays/fight.input&seed=7")
    page.wait("the fight replay", "return starvolley.shown.length > 20", 20)
    canvas = page.driver.find_element(By.ID, "canvas")
    ActionChains(page.driver).move_to_element(canvas).click().perform()
    time.sleep(0.3)
    if page.js("return document.pointerLockElement !== null ||"
               " document.getElementById('mark').offsetParent === null || starvolley.done"):
        raise Failure("a replay is not marked as one, or a click on it took the pointer")
    print("open: a recording chosen on the page plays, marked Replay, the pointer free; its end "
          "is held dimmed with End of replay until Escape")


def check_theatre(page, site):
    """A recording watched on the page: End and a click on the timeline seek, T takes over."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    lines = ["# starvolley recording: seed 5", "-250 -200 1 0 0", "250 400 1 0 0"]
    lines += [f"{3 if (i // 100) % 2 == 0 else -3} 0 1 0 0" for i in range(2, 6000)]
    site.add("theatre.rec", "\n".join(lines) + "\n")
    page.load("index.html?replay=theatre.rec")
    page.wait("the theatre", "return Module.svTheatre && Module.svTheatre.length === 6000", 30)
    canvas = page.driver.find_element(By.ID, "canvas")
    ActionChains(page.driver).move_to_element(canvas).send_keys(Keys.END).perform()
    page.wait("End in the theatre", "return Module.svTheatre.position === 6000", 10)
    # A click on the timeline's middle (picture (420, 573)): about frame 3000.
    scale = page.js("return document.getElementById('canvas').getBoundingClientRect().width"
                    " / 800")
    ActionChains(page.driver).move_to_element_with_offset(
        canvas, round((420 - 400) * scale), round((573 - 300) * scale)).click().perform()
    position = page.wait("a click on the timeline",
                         "const t = Module.svTheatre; return t && Math.abs(t.position - 3000)"
                         " < 40 && t.position", 10)
    ActionChains(page.driver).send_keys("t").perform()
    page.wait("the game taken over", "return Module.svTheatre === null", 10)
    # The new game's recording: the watched records up to the frame shown, then the player's.
    recording = page.wait("the taken-over game's recording",
                          f"const r = starvolley.recording && Module.FS.readFile("
                          f"starvolley.recording, {{encoding: 'utf8'}});"
                          f" return r && r.split('\\n').length > {position + 30} && r", 20)
    got = recording.split("\n")
    if got[0] != lines[0] or got[1:position + 1] != lines[1:position + 1]:
        raise Failure("the taken-over game's recording does not begin with the watched records")
    print(f"theatre: End, a click on the timeline (frame {position}) and T, recorded as "
          f"{len(got) - 2} frames, the first {position} the watched ones")


# The page's kept games, oldest first: [key, of this visit, game number, recording's text].
KEPT_GAMES = """
const done = arguments[arguments.length - 1], visit = sessionStorage.getItem('starvolley/visit');
const open = indexedDB.open('starvolley', 2);
open.onerror = () => done(null);
open.onsuccess = () => {
  const db = open.result, t = db.transaction('games'), s = t.objectStore('games');
  const keys = s.getAllKeys(), values = s.getAll();
  t.oncomplete = () => {
    db.close();
    done(keys.result.map((k, i) => [k, values.result[i].visit === visit, values.result[i].number,
                                    new TextDecoder().decode(values.result[i].bytes)]));
  };
};"""


def kept_games(page):
    return page.driver.execute_async_script(KEPT_GAMES)


def check_kept_games(page, tmp):
    """The visit's games are kept in the page's storage: after a reload of the tab they are
    listed again and Download and Copy link give their recordings; the last 50 are kept, the
    oldest going first, also when the storage refuses; a storage that refuses still is said
    once, and the game plays on."""
    import zlib
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys

    def settled(what, wanted, seconds=5):
        """The kept games once wanted(games) holds."""
        deadline = time.time() + seconds
        while True:
            games = kept_games(page)
            if wanted(games):
                return games
            if time.time() > deadline:
                raise Failure(f"{what}: kept {[g[:3] for g in games]}")
            time.sleep(0.1)

    def start_game():
        """The pointer onto START (the game's cursor follows it before the lock), and fire."""
        canvas = page.driver.find_element(By.ID, "canvas")
        scale = page.js("const c = document.getElementById('canvas'); c.focus();"
                        " return c.getBoundingClientRect().width / 800")
        # From the middle, so that the pointer moves even when it was left on START.
        ActionChains(page.driver).move_to_element(canvas).move_to_element_with_offset(
            canvas, round((150 - 400) * scale), round((200 - 300) * scale)).perform()
        time.sleep(0.2)
        ActionChains(page.driver).send_keys(Keys.SPACE).perform()

    def play_game(number):
        """A short game from the title, ended with Escape once the store holds it."""
        start_game()
        settled(f"game {number} kept as it is played",
                lambda games: games and games[-1][1] and games[-1][2] == number)
        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
        page.wait("the end of a short game", "return starvolley.done", 5)

    def next_run():
        ActionChains(page.driver).send_keys(Keys.ENTER).perform()
        page.wait("the next run", "return !starvolley.done", 5)
        time.sleep(0.3)

    # A fresh visit, and an empty store.
    page.load("index.html")
    page.js("sessionStorage.clear()")
    page.driver.execute_async_script(
        "const done = arguments[0]; const o = indexedDB.open('starvolley', 2); o.onsuccess ="
        " () => { const t = o.result.transaction('games', 'readwrite');"
        " t.objectStore('games').clear(); t.oncomplete = () => { o.result.close(); done(); }; };")
    page.load("index.html")
    page.wait("the title", "return starvolley.shown.length > 30", 20)
    play_game(1)
    next_run()
    play_game(2)
    played = page.js("return starvolley.games.slice(0, 2).map((p) =>"
                     " Module.FS.readFile(p, {encoding: 'utf8'}))")
    stored = settled("the two games kept whole when they end",
                     lambda games: [g[1:] for g in games] == [[True, 1, played[0]],
                                                              [True, 2, played[1]]])

    # After a reload both are listed again; Download and Copy link give their recordings.
    page.load("index.html")
    page.wait("the title after a reload", "return starvolley.shown.length > 10", 20)
    offered = page.js("return Array.from(document.getElementById('games').options).map((o) =>"
                      " [o.value, o.textContent])")
    keys = [g[0] for g in stored]
    if offered[:2] != [[f"kept:{keys[0]}", "Game 1"], [f"kept:{keys[1]}", "Game 2"]] \
            or offered[2][1] != "Game 3":
        raise Failure(f"after a reload the games on offer are {offered}")
    page.js("document.getElementById('games').value = arguments[0]", offered[0][0])
    if download_recording(page, os.path.join(tmp, "kept-downloads")) != played[0]:
        raise Failure("the kept game downloaded after a reload is not its recording")
    page.js("document.getElementById('games').value = arguments[0]", offered[1][0])
    link = page.driver.execute_async_script(
        "const done = arguments[arguments.length - 1]; starvolley.shareLink().then(done);")
    packed = link[link.index("#replay=") + 8:]
    text = zlib.decompress(base64.urlsafe_b64decode(packed + "=" * (-len(packed) % 4)), -15)
    if text.decode() != played[1]:
        raise Failure("the kept game's link after a reload is not its recording")
    print("kept games: two games listed again after a reload; the first downloaded and the "
          "second's link are their recordings")

    # With 50 kept, the next game pushes out the oldest, and its line in the list goes (on a
    # fresh page: after Download's click the title's cursor no longer follows the pointer).
    page.load("index.html")
    page.wait("the title after a reload", "return starvolley.shown.length > 10", 20)
    page.driver.execute_async_script(
        "const done = arguments[0]; const o = indexedDB.open('starvolley', 2); o.onsuccess ="
        " () => { const t = o.result.transaction('games', 'readwrite');"
        " for (let i = 0; i < 48; i++) t.objectStore('games').add({visit: 'another', number: i,"
        " bytes: new Uint8Array([35, 10])}); t.oncomplete = () => { o.result.close(); done(); };"
        " };")
    play_game(3)
    settled("past 50 games, the oldest gone", lambda games: len(games) == 50
            and games[0][0] != keys[0] and games[-1][2] == 3)
    listed = page.js("return starvolley.games.filter((g) =>"
                     " document.querySelector(`#games option[value='${g}']`))")
    if listed[0] != f"kept:{keys[1]}":
        raise Failure(f"past 50 games, the oldest is still listed: {listed}")

    # A storage that refuses once: the oldest goes and the game is kept.
    page.js("const add = IDBObjectStore.prototype.add; window.refusals = 1;"
            "IDBObjectStore.prototype.add = function (...a) { if (window.refusals-- > 0)"
            " throw new DOMException('full', 'QuotaExceededError'); return add.apply(this, a); }")
    next_run()
    play_game(4)
    settled("a storage refusing once", lambda games: len(games) == 50
            and games[0][0] != keys[1] and games[-1][2] == 4)
    # A storage that refuses still: said once, and the games play on.
    page.js("window.refusals = 1e9")
    notes = []
    for _ in range(2):
        next_run()
        start_game()
        time.sleep(0.5)
        shown = page.frames_shown()
        page.wait("a game on a full storage", f"return starvolley.shown.length > {shown + 30}", 5)
        notes.append(page.js("return document.getElementById('note').textContent"))
        page.js("document.getElementById('note').textContent = ''")
        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
        page.wait("the end of a game on a full storage", "return starvolley.done", 5)
    # Each refused game made room by one old game, in vain.
    left = len(kept_games(page))
    if "refused" not in notes[0] or "quota" not in notes[0] or notes[1] or left != 48:
        raise Failure(f"a storage refusing still: the notes {notes}, {left} games kept")
    print(f"kept games: the last 50, the oldest going first, also when the storage refuses once;"
          f" refusing still: {notes[0]}")


def check_pause_and_sound(page):
    from selenium.webdriver.common.action_chains import ActionChains
    page.load("index.html")
    page.wait("the title", "return starvolley.shown.length > 30", 20)
    # A click is the gesture that lets the sound start.
    canvas = page.driver.find_element("id", "canvas")
    ActionChains(page.driver).move_to_element_with_offset(canvas, 300, 200).click().perform()
    page.wait("the sound pulling from the mixer", "return Module.svAudioPulls > 2", 5)
    kind = page.js("return Module.svAudio && Module.svAudio.kind")
    if kind != "worklet":
        raise Failure(f"the sound goes through the {kind}, not Chromium's AudioWorklet")
    # Fed once an animation frame, the worklet never runs dry: over two seconds it plays nearly
    # as many frames as the audio clock counts.
    page.wait("the worklet telling what it played", "return Module.svAudio.played > 0", 5)
    clock = "return [Module.svAudio.context.currentTime, Module.svAudio.played]"
    time0, played0 = page.js(clock)
    time.sleep(2)
    time1, played1 = page.js(clock)
    share = (played1 - played0) / ((time1 - time0) * 48000)
    if share < 0.9:
        raise Failure(f"the worklet played {share:.0%} of what the audio clock counted")
    # The right arrow held steers as the d-pad does (13 or 14 units a frame).
    from selenium.webdriver.common.keys import Keys
    before = len(page.recording().splitlines())
    ActionChains(page.driver).key_down(Keys.ARROW_RIGHT).perform()
    time.sleep(0.5)
    ActionChains(page.driver).key_up(Keys.ARROW_RIGHT).perform()
    time.sleep(0.1)
    lines = page.recording().splitlines()[before:]
    keyed = [line for line in lines if line.split()[0] in ("13", "14")]
    if len(keyed) < 10 or lines[-1].split()[0] != "0":
        raise Failure(f"the arrow key did not steer, or stuck: the last records {lines[-5:]}")
    print(f"keys: the right arrow steered {len(keyed)} frames and stopped when let go")

    # A standard gamepad, its stick held right: the frames' records move right by the pad's
    # steering at full deflection (13 or 14 units a frame, its fractions carried).
    add_test_pad(page, [1, 0, 0, 0])
    time.sleep(0.5)
    page.js("window.testPad.axes[0] = 0")
    lines = page.recording().splitlines()[1:]
    steered = [line for line in lines if line.split()[0] in ("13", "14")]
    if len(steered) < 10:
        raise Failure(f"the gamepad's stick did not steer: the last records {lines[-5:]}")
    print(f"gamepad: the stick steered {len(steered)} frames")

    # F switches to full screen and back.
    ActionChains(page.driver).send_keys("f").perform()
    page.wait("full screen on F", "return document.fullscreenElement === "
              "document.getElementById('canvas')", 3)
    ActionChains(page.driver).send_keys("f").perform()
    page.wait("the tab again on F", "return document.fullscreenElement === null", 3)
    # And so does the pause menu's line, chosen with the keys.
    ActionChains(page.driver).send_keys("p").perform()
    time.sleep(0.3)
    for key in (Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ENTER):
        ActionChains(page.driver).send_keys(key).perform()
        time.sleep(0.1)
    page.wait("full screen from the pause menu", "return document.fullscreenElement === "
              "document.getElementById('canvas')", 3)
    ActionChains(page.driver).send_keys(Keys.ENTER).perform()
    page.wait("the tab again from the pause menu", "return document.fullscreenElement === null", 3)
    ActionChains(page.driver).send_keys("p").perform()
    print("full screen: F switches to it and back, and so does the pause menu")

    # F1 shows the controls; Escape, held a while, puts them away and the game plays on: the
    # shell's Escape is never the game's in the frames after it.
    before = len(page.recording().splitlines())
    ActionChains(page.driver).send_keys(Keys.F1).perform()
    time.sleep(0.5)
    ActionChains(page.driver).key_down(Keys.ESCAPE).perform()
    time.sleep(0.3)
    ActionChains(page.driver).key_up(Keys.ESCAPE).perform()
    shown = page.frames_shown()
    page.wait("the game after the controls", f"return starvolley.shown.length > {shown + 10}", 5)
    escaped = [line for line in page.recording().splitlines()[before:] if line.split()[4] != "0"]
    if escaped:
        raise Failure(f"the Escape that put the controls away reached the game: {escaped[:3]}")
    print("controls: F1 shows them, Escape puts them away and the game plays on")

    # The window losing the focus pauses: the picture stays, dimmed, and no frame runs.
    page.js("window.dispatchEvent(new Event('blur'))")
    time.sleep(0.3)
    shown = page.frames_shown()
    time.sleep(0.5)
    still = page.picture()
    if page.frames_shown() != shown:
        raise Failure("the game went on while the page was away")
    band = at(still, 30, 450)
    if not all(c < w * 0.6 for c, w in zip(band, LEFT_BAND)):
        raise Failure(f"the pause's still is not dimmed: the band is {band}")
    # P resumes.
    ActionChains(page.driver).send_keys("p").perform()
    page.wait("the game after the pause", f"return starvolley.shown.length > {shown + 10}", 5)
    if not title_bands(page.picture()):
        raise Failure("after the pause the title is not back")
    print(f"sound: WebAudio's worklet plays the mixer; pause on leaving: still dimmed ({band}), "
          "P resumes")

    # A run quit from the pause menu (Escape there) ends while the menu waits; the page's offer
    # stands all the same: Enter plays again.
    ActionChains(page.driver).send_keys("p").perform()
    time.sleep(0.3)
    ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
    page.wait("the run quit from the pause menu", "return starvolley.done", 5)
    ActionChains(page.driver).send_keys(Keys.ENTER).perform()
    page.wait("a new run on Enter after quitting from the pause menu",
              "return !starvolley.done", 5)
    print("quit from the pause menu: the run ends, and Enter plays again")


def add_test_pad(page, axes):
    """A standard gamepad the page reads through navigator.getGamepads, as window.testPad."""
    page.js("""
        const buttons = Array.from({length: 17}, () => ({pressed: false, value: 0}));
        window.testPad = {axes: arguments[0], buttons, connected: true, id: 'test pad',
                          index: 0, mapping: 'standard', timestamp: performance.now()};
        navigator.getGamepads = () => [window.testPad];""", axes)


def press_pad(page, button):
    page.js(f"window.testPad.buttons[{button}] = {{pressed: true, value: 1}}")
    time.sleep(0.15)
    page.js(f"window.testPad.buttons[{button}] = {{pressed: false, value: 0}}")
    time.sleep(0.15)


def check_pad_works_the_shell(page):
    """The pad alone plays as on the desktop: Start starts the game on the title and pauses it;
    in the pause menu the d-pad moves and changes, A chooses; Back quits from the pause."""
    start, back, a, up, down, left = 9, 8, 0, 12, 13, 14
    page.load("index.html")
    page.wait("the title", "return starvolley.shown.length > 30", 20)
    add_test_pad(page, [0, 0, 0, 0])
    press_pad(page, start)
    time.sleep(0.3)
    if title_bands(page.picture()):
        raise Failure("the pad's Start on the title did not start the game")
    def stored_volume():
        found = re.search(r"volume = (\d+)",
                          page.js("return localStorage.getItem('starvolley/settings.ini') || ''"))
        return int(found.group(1)) if found else 80
    volume = stored_volume()
    press_pad(page, start)
    shown = page.frames_shown()
    for button in (down, left, left):
        press_pad(page, button)
    if stored_volume() != volume - 20:
        raise Failure(f"the pad's d-pad in the pause menu: the volume {volume} became "
                      f"{stored_volume()}, not {volume - 20}")
    frames = page.frames_shown()
    time.sleep(0.3)
    if page.frames_shown() != frames or frames == shown:
        raise Failure("the pause menu under the pad: the game ran on, or the menu was not drawn")
    press_pad(page, up)
    press_pad(page, a)
    page.wait("the game resumed by the pad's A on Resume",
              f"return starvolley.shown.length > {page.frames_shown() + 10}", 5)
    press_pad(page, start)
    press_pad(page, back)
    page.wait("the run quit by the pad's Back from the pause", "return starvolley.done", 5)
    # And the keyboard's Enter: the next run, then on its title the game, as on the desktop.
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    ActionChains(page.driver).send_keys(Keys.ENTER).perform()
    page.wait("the next run on Enter", "return !starvolley.done", 5)
    time.sleep(0.5)
    ActionChains(page.driver).send_keys(Keys.ENTER).perform()
    time.sleep(0.3)
    if title_bands(page.picture()):
        raise Failure("Enter on the page's title did not start the game")
    print(f"pad: Start starts the game and pauses it, the d-pad sets the volume ({volume} to "
          f"{volume - 20}, kept), A resumes, Back quits from the pause; Enter starts a game")


def check_pause_redraws(page):
    """The pause menu and the controls are drawn again at each change, as on the desktop."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    page.load("index.html")
    page.wait("the title", "return starvolley.shown.length > 30", 20)
    ActionChains(page.driver).send_keys(Keys.SPACE).perform()  # START, the cursor's choice
    ActionChains(page.driver).send_keys(Keys.ENTER).perform()
    time.sleep(0.5)
    pictures = []
    for key in ("p", Keys.ARROW_DOWN, Keys.ARROW_LEFT, Keys.ARROW_LEFT, Keys.F1, Keys.ESCAPE):
        ActionChains(page.driver).send_keys(key).perform()
        time.sleep(0.3)
        pictures.append(page.picture())
    same = [i for i in range(1, len(pictures)) if pictures[i] == pictures[i - 1]]
    volume = page.js("return localStorage.getItem('starvolley/settings.ini') || ''")
    if same or "volume = 60" not in volume:
        raise Failure(f"the pause did not redraw after keys {same} (P, Down, Left, Left, F1, "
                      f"Escape); stored: {volume!r}")
    ActionChains(page.driver).send_keys("p").perform()
    time.sleep(0.3)
    playing = page.picture()
    ActionChains(page.driver).send_keys(Keys.F1).perform()
    time.sleep(0.3)
    controls = page.picture()
    band = at(controls, 30, 450)
    if controls == playing:
        raise Failure("F1 in play did not show the controls")
    ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
    print("pause: the menu is drawn again at each key (volume 60 seen and kept), F1 from the "
          "pause and from play shows the controls")


def check_touch(page):
    """With touch (Chromium's emulation): a drag steers by its motion, a finger down fires, a
    tap of two fingers pauses, and the page neither scrolls nor zooms."""
    page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                {"enabled": True, "maxTouchPoints": 5})
    try:
        page.load("index.html")
        page.wait("the title", "return starvolley.shown.length > 30", 20)
        left, top, scale = page.js("const r = document.getElementById('canvas')"
                                   ".getBoundingClientRect(); return [r.left, r.top, r.width / 800];")

        def touch(kind, points):
            page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": kind, "touchPoints": [{"x": px, "y": py} for px, py in points]})
        # START tapped where it is (picture (150, 200)).
        touch("touchStart", [(left + 150 * scale, top + 200 * scale)])
        time.sleep(0.2)
        touch("touchEnd", [])
        time.sleep(0.5)
        if title_bands(page.picture()):
            raise Failure("touch: a tap on START did not start the game")
        x, y = left + 400 * scale, top + 300 * scale
        before = len(page.recording().splitlines())
        touch("touchStart", [(x, y)])
        for step in range(1, 21):
            touch("touchMove", [(x + step * 4, y + step * 2)])
            time.sleep(0.02)
        time.sleep(0.2)
        touch("touchEnd", [])
        time.sleep(0.2)
        lines = [line.split() for line in page.recording().splitlines()[before:]]
        dx = sum(int(f[0]) for f in lines)
        fired = sum(f[2] == "1" for f in lines)
        if not 60 <= dx <= 100 or fired < 5 or lines[-1][2] != "0":
            raise Failure(f"touch: a drag of 80 CSS pixels steered {dx} and fired {fired} frames")
        scrolled = page.js("return [scrollX, scrollY, visualViewport.scale]")
        touch("touchStart", [(x, y), (x + 60, y)])
        time.sleep(0.05)
        touch("touchEnd", [])
        time.sleep(0.3)
        shown = page.frames_shown()
        time.sleep(0.4)
        if page.frames_shown() != shown or scrolled != [0, 0, 1]:
            raise Failure(f"touch: a two-finger tap did not pause, or the page moved {scrolled}")
        print(f"touch: START tapped where it is; in play a drag of 80 CSS pixels steered {dx} "
              f"units and fired {fired} frames; two fingers pause; no scroll or zoom")
    finally:
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


def check_pointer_before_lock(page):
    """Before the lock the game's cursor is under the browser's pointer, so the first click on
    START both takes the pointer and starts the game."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    page.load("index.html")
    page.wait("the title", "return starvolley.shown.length > 30", 20)
    canvas = page.driver.find_element(By.ID, "canvas")
    width = page.js("return document.getElementById('canvas').getBoundingClientRect().width")
    scale = width / 800
    # Straight onto START, from outside the canvas: no motion across the picture to follow.
    ActionChains(page.driver).move_to_element_with_offset(
        canvas, round((150 - 400) * scale), round((200 - 300) * scale)).perform()
    time.sleep(0.3)
    ActionChains(page.driver).click().perform()
    time.sleep(0.5)
    locked = page.js("return document.pointerLockElement === document.getElementById('canvas')")
    if not locked or title_bands(page.picture()):
        raise Failure(f"the first click on START: pointer taken {locked}, game started "
                      f"{not title_bands(page.picture())}")
    print("pointer: before the lock the cursor is under the pointer; the first click on START "
          "takes the pointer and starts the game")


def check_shared_link(page, live_trace):
    link = page.driver.execute_async_script(
        "const done = arguments[arguments.length - 1]; starvolley.shareLink().then(done);")
    if not link or "#replay=" not in link:
        raise Failure(f"no link to share the recording: {link!r}")
    fragment = link[link.index("#"):]
    page.load("index.html?fast=1&trace=1" + fragment)
    page.wait("the shared replay", "return starvolley.done", 60)
    trace = page.js("return starvolley.trace")
    if without_clock(trace) != without_clock(live_trace):
        raise Failure("the shared link plays another game: "
                      + first_difference(without_clock(live_trace), without_clock(trace)))
    print(f"shared link: {len(link)} characters; it plays the recorded game to the same trace")


def check_saved(page, site):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    best = page.js("return localStorage.getItem('starvolley/best.ini')")
    page.load("index.html")
    # The sound, and with it its keys, comes up once its cues are made, one an animation frame.
    page.wait("the title", "return starvolley.shown.length > 30", 20)
    ActionChains(page.driver).send_keys("-").perform()
    page.wait("the volume saved", "return (localStorage.getItem('starvolley/settings.ini') || '')"
              ".includes('volume = 70')", 5)
    page.load("index.html")
    page.wait("the title after a reload", "return starvolley.shown.length > 30", 20)
    ActionChains(page.driver).send_keys("-").perform()
    page.wait("the volume kept over a reload",
              "return (localStorage.getItem('starvolley/settings.ini') || '')"
              ".includes('volume = 60')", 5)
    if best is None or "wave" not in best:
        raise Failure(f"the best was not kept in the page's storage: {best!r}")
    print("saved: the volume (80, 70, 60 over a reload) and the best are kept")

    page.console()
    page.js("localStorage.setItem('starvolley/settings.ini', '[sound]\\nvolume = loud\\n')")
    page.load("index.html")
    page.wait("the title with damaged settings", "return starvolley.shown.length > 2", 20)
    warnings = [m for m in page.console() if "settings.ini" in m]
    if len(warnings) != 1 or "volume" not in warnings[0]:
        stored = page.js("return localStorage.getItem('starvolley/settings.ini')")
        raise Failure(f"a damaged stored volume: expected one warning, got {warnings} "
                      f"(stored: {stored!r})")
    print(f"damaged settings: one warning: {warnings[0]}")

    site.add("bad.rec", "# starvolley recording: seed 1\n0 0 0 0\n")
    page.load("index.html?replay=bad.rec")
    message = page.wait("the malformed recording's message", "return starvolley.error", 10,
                        error_fails=False)
    shown = page.js("return document.getElementById('message').textContent")
    if "bad.rec:2" not in message or shown != message:
        raise Failure(f"a malformed recording: {message!r}, shown as {shown!r}")
    print(f"malformed recording: {message}")


STRIP = 36  # CSS pixels below the picture for the page's controls
TOO_LONG = ("{}: too long: a recording holds at most 216000 frames (an hour of play) in 8 MB")


def error_screen(page, what):
    """The error screen's message, once it shows the way back: the title and Open."""
    message = page.wait(what, "return starvolley.error", 20, error_fails=False)
    shown = page.js("return document.getElementById('message').textContent")
    ways = page.js("return ['totitle', 'open'].map((id) => { const e = document.getElementById(id);"
                   " const l = id === 'open' ? document.querySelector('label[for=open]') : e;"
                   " return l.offsetParent !== null; })")
    if shown != message or ways != [True, True]:
        raise Failure(f"{what}: the error screen shows {shown!r} for {message!r}, the title and "
                      f"Open shown: {ways}")
    return message


def check_refused_recordings(page, site, sim, tmp):
    """Recordings past the caps, binary ones and damaged links: one clear message each, on an
    error screen that leads back; a recording at the cap plays."""
    import zlib
    frames = "0 0 0 0 0\n"
    site.add("hour.rec", "# starvolley recording: seed 3\n" + frames * 216000)
    site.add("hour-and-one.rec", "# starvolley recording: seed 3\n" + frames * 216001)
    site.add("long-line.rec", "0 " * (5 * 1024 * 1024) + "\n")
    site.add("thirty.rec", "# " + "x" * (30 * 1024 * 1024) + "\n")
    with open(os.path.join(site.folder, "binary.rec"), "wb") as f:
        f.write(b"0 0 0 0 0\n\x00\x01\x02ELF\xff\xfe\n")
    page.load("index.html?replay=hour.rec&fast=1")
    page.wait("an hour's recording", "return starvolley.shown.length > 20", 30)
    print("long recording: 216000 frames play")
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    bomb = deflate.compress(b"0" * (400 * 1024 * 1024)) + deflate.flush()
    link = base64.urlsafe_b64encode(bomb).decode().rstrip("=")
    for what, path, wanted in (
            ("216001 frames", "index.html?replay=hour-and-one.rec", TOO_LONG.format("hour-and-one.rec")),
            ("a 10 MB line", "index.html?replay=long-line.rec", TOO_LONG.format("long-line.rec")),
            ("a 30 MB file", "index.html?replay=thirty.rec", TOO_LONG.format("thirty.rec")),
            ("a link inflating to 400 MB", "index.html#replay=" + link,
             TOO_LONG.format("the shared replay")),
            ("a damaged link", "index.html#replay=AAAA", "the shared replay: the link is damaged")):
        page.load("about:blank")
        page.load(path)
        message = error_screen(page, what)
        if message != wanted:
            raise Failure(f"{what}: the page says {message!r}, not {wanted!r}")
    print(f"refused: past the caps, and damaged links: {TOO_LONG.format('NAME')}")

    # On another origin that does not allow this page to read it: named, and why.
    port = free_port()
    other = subprocess.Popen(["/usr/bin/python3", "-m", "http.server", str(port), "--bind",
                              "127.0.0.1", "--directory", site.folder],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.time() + 10
        while time.time() < deadline:
            try:
                socket.create_connection(("127.0.0.1", port), 0.2).close()
                break
            except OSError:
                time.sleep(0.05)
        address = f"http://127.0.0.1:{port}/hour.rec"
        page.load(f"index.html?replay={address}")
        message = error_screen(page, "a recording on another origin")
    finally:
        other.terminate()
        other.wait(5)
    if not message.startswith(address + ": ") or "Access-Control-Allow-Origin" not in message:
        raise Failure(f"a recording on another origin: {message!r}")
    print(f"another origin: {message}")

    # A binary file: the simulator's own message.
    run = subprocess.run([sim, "--input", "binary.rec"], cwd=site.folder, capture_output=True,
                         text=True, errors="replace")
    wanted = run.stderr.strip().removeprefix("starvolley-sim: ")
    page.load("index.html?replay=binary.rec")
    message = error_screen(page, "a binary recording")
    if run.returncode == 0 or message.encode("utf-8", "replace") != wanted.encode("utf-8", "replace"):
        raise Failure(f"a binary recording: the page says {message!r}, the simulator {wanted!r}")
    # The way back: the title plays again.
    from selenium.webdriver.common.by import By
    page.driver.find_element(By.ID, "totitle").click()
    page.wait("the title from the error screen", "return location.search === '' &&"
              " starvolley.shown.length > 5 && !starvolley.error", 20)
    print(f"binary recording: {message}; Back to the title plays again")


def check_open_large(page, replays, tmp):
    """A recording over sessionStorage's few megabytes opens; a refusing storage is said."""
    from selenium.webdriver.common.by import By
    big = os.path.join(tmp, "big.rec")
    with open(big, "w") as f:
        f.write("# starvolley recording: seed 9\n# " + "x" * (5 * 1024 * 1024) + "\n")
        f.write("-1 1 0 0 0\n" * 2000)
    page.load("index.html?fast=1")
    page.wait("the title", "return starvolley.shown.length > 2", 20)
    page.driver.find_element(By.ID, "open").send_keys(big)
    page.wait("a 5 MB recording opened", "return location.search.startsWith('?replay=opened')"
              " && starvolley.done", 30)
    page.load("index.html")
    page.wait("the title", "return starvolley.shown.length > 2", 20)
    page.js("indexedDB.open = () => { throw new DOMException('full', 'QuotaExceededError'); }")
    page.driver.find_element(By.ID, "open").send_keys(big)
    message = error_screen(page, "a refusing storage")
    if "storage refused" not in message or "quota" not in message:
        raise Failure(f"a refusing storage: {message!r}")
    print(f"open: a {os.path.getsize(big) >> 20} MB recording plays; a full storage: {message}")


def check_clipboard_refused(page):
    """Where the browser will not copy, the link stays in a field to select, until closed."""
    from selenium.webdriver.common.by import By
    page.js("navigator.clipboard.writeText = () => Promise.reject(new Error('refused'))")
    page.driver.find_element(By.ID, "share").click()
    page.wait("the link's field", "return !document.getElementById('linkbox').hidden", 5)
    time.sleep(3.5)
    field = page.js("const f = document.querySelector('#linkbox input'); return [f.value,"
                    " f.selectionStart, f.selectionEnd, f.getBoundingClientRect().right <="
                    " innerWidth, document.getElementById('linkbox').hidden]")
    if not field[0].startswith("http") or "#replay=" not in field[0] or field[1] != 0 \
            or field[2] != len(field[0]) or not field[3] or field[4]:
        raise Failure(f"a refused clipboard: the field shows {field}")
    page.driver.find_element(By.ID, "closelink").click()
    if not page.js("return document.getElementById('linkbox').hidden"):
        raise Failure("the link's field stays after Close")
    print("clipboard refused: the link stays selected in a field on the screen until closed")


def check_crisp(page):
    """The canvas has the screen's own pixels: whole factors are the picture replicated by the
    browser without smoothing, other sizes are scaled by the program, every screen pixel inside
    one picture pixel exactly that pixel."""
    for width, height, ratio, whole in ((800, 600, 1, True), (1280, 960, 1, False),
                                        (1000, 750, 2, False), (800, 600, 2, True)):
        # The window is the picture's box and the page's strip of controls below it.
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height + STRIP, "deviceScaleFactor": ratio,
            "mobile": False})
        page.load("index.html")
        page.wait("the title", "return starvolley.shown.length > 10", 20)
        found = page.js("""
            const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
            const p = Module.svPicture(), d = c.getContext('2d').getImageData(0, 0, c.width,
                                                                              c.height).data;
            const f = c.width / 800;
            let pure = 0, wrong = 0;
            for (let y = 1; y < c.height; y += 5) for (let x = 3; x < c.width; x += 7) {
              const sx = Math.floor(x / f), sy = Math.floor(y / f);
              if (Math.floor((x + 1) / f - 1e-9) !== sx || Math.floor((y + 1) / f - 1e-9) !== sy)
                continue;
              ++pure;
              const i = (y * c.width + x) * 4, j = (sy * 800 + sx) * 4;
              if (d[i] !== p.data[j] || d[i + 1] !== p.data[j + 1] || d[i + 2] !== p.data[j + 2])
                ++wrong;
            }
            return [c.width, c.height, r.width * devicePixelRatio, c.classList.contains('whole'),
                    pure, wrong];""")
        device = width * ratio
        canvas_width = 800 if whole else device
        if found[:4] != [canvas_width, canvas_width * 3 // 4, device, whole] or found[5]:
            raise Failure(f"crisp at {width}x{height}, ratio {ratio}: canvas {found[0]}x{found[1]}"
                          f" shown {found[2]} device pixels wide, whole {found[3]}; {found[5]} of"
                          f" {found[4]} pixels inside one picture pixel are not that pixel")
        print(f"crisp: {width}x{height} at ratio {ratio}: canvas {found[0]}x{found[1]}"
              f"{' (replicated)' if whole else ''}, {found[4]} pixels exactly the picture's")
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def check_slow_link(page, sim):
    """On a slow link the program, the atlas and the glyphs are asked for together, a loading
    line counts the bytes, and the atlas, sent compressed, is the desktop's to the byte."""
    import hashlib
    page.load("about:blank")
    page.driver.execute_cdp_cmd("Network.enable", {})
    page.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": False, "latency": 40, "downloadThroughput": 200000,
        "uploadThroughput": 100000})
    try:
        page.load("index.html")
        lines = set()
        deadline = time.time() + 30
        while not page.js("return starvolley.shown.length > 0") and time.time() < deadline:
            lines.add(page.js("return document.getElementById('loading').hidden ? '' :"
                              " document.getElementById('loading').textContent"))
            time.sleep(0.05)
        entries = page.js("return performance.getEntriesByType('resource').map((e) =>"
                          " [e.name.split('/').pop(), e.startTime, e.responseEnd])")
    finally:
        page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        page.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
    times = {name: (start, end) for name, start, end in entries}
    program = times.get("starvolley.wasm")
    late = [n for n in ("test.bmp.gz", "glyphs.bin") if n not in times or program is None
            or times[n][0] > program[1]]
    middle = sorted(int(m.group(1)) for m in (re.search(r"(\d+)%", line) for line in lines) if m)
    if late or not any(0 < p < 100 for p in middle):
        raise Failure(f"slow link: asked for after the program: {late}; loading lines {sorted(lines)}")
    atlas = page.js("return Array.from(Module.FS.readFile('/test.bmp').slice(0, 0)).length === 0 &&"
                    " Module.FS.readFile('/test.bmp').length")
    digest = page.driver.execute_async_script(
        "const done = arguments[0]; crypto.subtle.digest('SHA-256', Module.FS.readFile('/test.bmp'))"
        ".then((d) => done(Array.from(new Uint8Array(d)).map((b) => b.toString(16)"
        ".padStart(2, '0')).join('')));")
    with open(os.path.join(os.path.dirname(sim), "test.bmp"), "rb") as f:
        desktop = f.read()
    if digest != hashlib.sha256(desktop).hexdigest() or atlas != len(desktop):
        raise Failure("the page's atlas is not the desktop's test.bmp")
    print(f"slow link: program, atlas and glyphs asked for together; loading lines "
          f"{middle[0]}% .. {middle[-1]}%; the atlas is the desktop's {len(desktop)} bytes")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--replays", required=True)
    parser.add_argument("--only", nargs="*", help="only these replays, and no play")
    parser.add_argument("--no-replays", action="store_true", help="play only, no replays")
    args = parser.parse_args()
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("skipped: python3-selenium is not installed")
        return SKIPPED
    for tool in (CHROMIUM, DRIVER):
        if not os.access(tool, os.X_OK):
            print(f"skipped: {tool} is not installed")
            return SKIPPED
    sim = os.path.abspath(args.sim)
    tmp = tempfile.mkdtemp(prefix="starvolley-page-")
    site = driver = None
    try:
        folder = os.path.join(tmp, "site")
        os.mkdir(folder)
        site = Site(args.site, args.replays, folder)
        driver = open_browser(os.path.join(tmp, "profile"))
        page = Page(driver, site)
        if not args.no_replays:
            check_replays(page, sim, os.path.abspath(args.replays), tmp, args.only)
        if not args.only:
            live = check_play(page, sim, os.path.abspath(args.replays), tmp)
            check_clipboard_refused(page)
            check_shared_link(page, live)
            check_pause_and_sound(page)
            check_open(page, os.path.abspath(args.replays))
            check_theatre(page, site)
            check_kept_games(page, tmp)
            check_saved(page, site)
            check_pause_redraws(page)
            check_pad_works_the_shell(page)
            check_touch(page)
            check_pointer_before_lock(page)
            check_refused_recordings(page, site, sim, tmp)
            check_open_large(page, os.path.abspath(args.replays), tmp)
            check_crisp(page)
            check_slow_link(page, sim)
    except Failure as e:
        print(f"FAILED: {e} (files in {tmp})")
        return 1
    finally:
        if driver:
            driver.quit()
        if site:
            site.stop()
    shutil.rmtree(tmp, ignore_errors=True)
    print("page test: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
