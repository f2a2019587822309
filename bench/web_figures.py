#!/usr/bin/env python3
"""Figures of the page in headless Chromium beside the desktop program, in one run; a benchmark:
it prints, it never fails on a slow machine.

- load: from the navigation to the first title frame on the canvas, over fresh loads;
- frame: the fight replay played on the page at its own pace, and what each frame shown cost:
  the page's whole main-thread work (Chrome's Performance.getMetrics TaskDuration: the step,
  the picture's conversion and copy to the canvas, the sound's mixing), the renderer process's
  CPU and the whole browser's CPU (every Chromium process, from /proc), against the desktop
  program's own whole frame on the same replay watched the same way (starvolley --replay under
  Xvfb at its own pace, in its theatre: its whole process's CPU, every thread, a frame), each
  the best of three; the desktop's fast replay (--fast, unpaced and without the theatre, its
  "N frames in S s" line) is shown beside it; then the shell's step alone on the page (fast
  replay) against bench shell_frame, as before;
- pace: a game played on the page for some seconds: frames shown a second, and the gaps between
  frames (median, p99, largest);
- size: every file the page transfers, as stored and gzip-compressed;
- theatre: a 30-minute recording watched: from a click on the timeline to the sought frame on
  the canvas, at ten points visited from anywhere to anywhere (median, worst).

    bench/web_figures.py --site build-web --desktop build/starvolley
                         --shell-frame build/shell_frame --replays tests/replays
                         [--compare OTHER-SITE] [--loads 5] [--seconds 10]
"""
import argparse
import gzip
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_test  # noqa: E402


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def process_tree(root):
    """The ids of root and every process under it."""
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(name))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def cpu_seconds(pids):
    """User and system CPU of the processes (those still there), and of the renderers alone."""
    tick = os.sysconf("SC_CLK_TCK")
    total = renderer = 0.0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read()
        except OSError:
            continue
        seconds = (int(fields[11]) + int(fields[12])) / tick
        total += seconds
        if b"--type=renderer" in command:
            renderer += seconds
    return total, renderer


def page_frame_costs(driver, page, seconds):
    """ms a frame shown of the page's main thread, its renderer's CPU and the whole browser's,
    over seconds of the fight replay at its own pace."""
    page.load("index.html?replay=replays/fight.input&seed=7")
    page.wait("the fight replay", "return starvolley.shown.length > 30", 20)
    driver.execute_cdp_cmd("Performance.enable", {})
    pids = process_tree(driver.service.process.pid)

    def sample():
        metrics = {m["name"]: m["value"] for m in
                   driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
        return metrics["TaskDuration"], cpu_seconds(pids), page.frames_shown()
    task0, (all0, renderer0), shown0 = sample()
    time.sleep(seconds)
    task1, (all1, renderer1), shown1 = sample()
    frames = max(shown1 - shown0, 1)
    return ((task1 - task0) * 1000 / frames, (renderer1 - renderer0) * 1000 / frames,
            (all1 - all0) * 1000 / frames, frames)


def desktop_frame(desktop, replays, seconds=6):
    """ms a frame of the desktop program's whole work watching the fight at its own pace, as a
    player watches it (in its theatre, as the page shows it): the CPU of the whole process,
    every thread (the game's and the sound's), over seconds of frames at its 60 a second."""
    watch = ('"$@" & pid=$!; sleep 2; cat /proc/$pid/stat; date +%s.%N; sleep ' + str(seconds) +
             '; cat /proc/$pid/stat; date +%s.%N; kill $pid; wait $pid; true')
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "sh", "-c", watch,
                          "sh", "env", "SDL_AUDIODRIVER=dummy", desktop, "--windowed", "--mute",
                          "--replay", os.path.join(replays, "fight.input"), "--seed", "7"],
                         capture_output=True, text=True, check=True, timeout=120)
    lines = run.stdout.splitlines()
    stats = [line for line in lines if ")" in line]
    times = [float(line) for line in lines if line.replace(".", "", 1).isdigit()]
    tick = os.sysconf("SC_CLK_TCK")

    def cpu(stat):
        fields = stat.rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / tick
    frames = (times[-1] - times[-2]) * 60
    return (cpu(stats[1]) - cpu(stats[0])) * 1000 / frames


def desktop_fast_frame(desktop, replays):
    """ms a frame of the desktop program's fast replay (--fast: unpaced, no theatre), from its
    "N frames in S s" line."""
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "env",
                          "SDL_AUDIODRIVER=dummy", desktop, "--windowed", "--mute", "--replay",
                          os.path.join(replays, "fight.input"), "--seed", "7", "--fast"],
                         capture_output=True, text=True, check=True, timeout=120)
    line = [w for w in (run.stdout + run.stderr).splitlines() if " frames in " in w][-1]
    frames, rest = line.split(" frames in ")
    return float(rest.split()[0]) * 1000 / int(frames)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True, help="the built site, build-web")
    parser.add_argument("--desktop", required=True, help="the desktop program, build/starvolley")
    parser.add_argument("--shell-frame", required=True, help="bench shell_frame, build/shell_frame")
    parser.add_argument("--replays", required=True, help="tests/replays, with fight.input")
    parser.add_argument("--compare", metavar="SITE",
                        help="another build of the site (an earlier one) whose frame is timed "
                             "in the same run, in turns with this one")
    parser.add_argument("--loads", type=int, default=5, help="fresh loads timed (5)")
    parser.add_argument("--seconds", type=float, default=10,
                        help="seconds of play for the pace (10)")
    args = parser.parse_args()

    files = [n for n in sorted(os.listdir(args.site))
             if n.endswith((".html", ".js", ".wasm", ".gz", ".png", ".bin"))]
    raw = packed = 0
    print("size: file, bytes stored, bytes gzip -9")
    for name in files:
        with open(os.path.join(args.site, name), "rb") as f:
            data = f.read()
        small = len(gzip.compress(data, 9))
        raw += len(data)
        packed += small
        print(f"  {name:18} {len(data):9} {small:9}")
    print(f"size: the page transfers {raw} bytes, {packed} compressed ({packed / 1e6:.2f} MB)")

    tmp = tempfile.mkdtemp(prefix="starvolley-figures-")
    folder = os.path.join(tmp, "site")
    os.mkdir(folder)
    site = page_test.Site(args.site, args.replays, folder)
    driver = None
    try:
        loads = []
        for i in range(args.loads):
            if driver:
                driver.quit()
            driver = page_test.open_browser(os.path.join(tmp, f"profile{i}"))
            page = page_test.Page(driver, site)
            page.load("index.html")
            page.wait("the first title frame", "return starvolley.shown.length > 0", 20)
            loads.append(page.js("return starvolley.shown[0]"))
        print(f"load: navigation to the first title frame, {len(loads)} fresh loads: median "
              f"{statistics.median(loads):.0f} ms (from {min(loads):.0f} to {max(loads):.0f})")

        # The page's whole frame against the desktop's, each the best of three, in turns (and
        # the other build's, when asked, in the same turns).
        pages = [("this site", page)]
        if args.compare:
            other_folder = os.path.join(tmp, "compared")
            os.mkdir(other_folder)
            other = page_test.Site(args.compare, args.replays, other_folder)
            pages.append((args.compare, page_test.Page(driver, other)))
        costs = {name: [] for name, _ in pages}
        desktop, fast = [], []
        for _ in range(3):
            for name, shown in pages:
                costs[name].append(page_frame_costs(driver, shown, 6))
            desktop.append(desktop_frame(args.desktop, args.replays))
            fast.append(desktop_fast_frame(args.desktop, args.replays))
        native = min(desktop)
        for name, runs in costs.items():
            main_ms = min(c[0] for c in runs)
            renderer_ms = min(c[1] for c in runs)
            browser_ms = min(c[2] for c in runs)
            print(f"frame ({name}): the fight at its own pace, {runs[0][3]} frames shown a run; a "
                  f"frame shown costs the page's main thread {main_ms:.3f} ms "
                  f"({main_ms / native:.2f} x the desktop), the renderer's CPU {renderer_ms:.3f} "
                  f"ms, the whole browser's CPU {browser_ms:.3f} ms ({browser_ms / native:.2f} x)")
        canvas = page.js("return canvas.width + ' x ' + canvas.height")
        print(f"frame: the desktop program's whole frame, watching the fight at its own pace, "
              f"{native:.3f} ms of its CPU (runs {', '.join(f'{d:.3f}' for d in desktop)}); "
              f"its fast replay (no theatre, unpaced) {min(fast):.3f} ms a frame; the page's "
              f"canvas is {canvas}")
        if args.compare:
            other.stop()

        # Each side's best of three runs, taken in turns: a single run of under a second is at
        # the mercy of whatever else the machine does meanwhile. The page's runs are shown too.
        page_runs, native_runs = [], []
        for _ in range(3):
            page.load("index.html?replay=replays/fight.input&seed=7&fast=1")
            page.wait("the fight replay", "return starvolley.done", 120)
            steps = page.js("return Module.svSteps")
            page_runs.append(steps["milliseconds"] / steps["steps"])
            line = subprocess.run([args.shell_frame, os.path.join(args.replays, "fight.input"), "7"],
                                  capture_output=True, text=True, check=True).stdout
            native_runs.append(float(line.split(":")[1].split()[0]))
        wasm, native = min(page_runs), min(native_runs)
        runs = ", ".join(f"{ms:.3f}" for ms in page_runs)
        print(f"step: the shell's step alone, the fight fast, {steps['steps']} frames: page "
              f"{wasm:.3f} ms a frame (runs {runs}), native (shell_frame) {native:.3f} ms: "
              f"{wasm / native:.2f} x")

        page.load("index.html")
        page.wait("the title", "return starvolley.shown.length > 30", 20)
        from selenium.webdriver.common.action_chains import ActionChains
        canvas = driver.find_element("id", "canvas")
        # Onto START (picture (150, 200)) from where the cursor starts (400, 400), and fire.
        rect = page.js("const r = document.getElementById('canvas').getBoundingClientRect();"
                       "return r.width / 800;")
        ActionChains(driver).move_to_element_with_offset(canvas, 0, round(100 * rect)).perform()
        page_test.move_pointer(page, round(-250 * rect), round(-200 * rect))
        ActionChains(driver).click().perform()
        ActionChains(driver).click_and_hold().perform()
        first = page.frames_shown()
        time.sleep(args.seconds)
        shown = page.js(f"return starvolley.shown.slice({first})")
        ActionChains(driver).release().perform()
        gaps = [b - a for a, b in zip(shown, shown[1:])]
        seconds = (shown[-1] - shown[0]) / 1000
        print(f"pace: {len(shown)} frames in {seconds:.1f} s of play: "
              f"{(len(shown) - 1) / seconds:.1f} frames a second; gaps: median "
              f"{statistics.median(gaps):.1f} ms, p99 {percentile(gaps, 99):.1f} ms, "
              f"largest {max(gaps):.1f} ms")
        theatre_seeks(page, site)
    finally:
        if driver:
            driver.quit()
        site.stop()
    return 0


def theatre_seeks(page, site, minutes=30):
    """The replay theatre on a 30-minute recording: from a click on its timeline to the sought
    frame on the canvas, at ten points, from anywhere to anywhere."""
    import random
    from selenium.webdriver.common.action_chains import ActionChains
    rng = random.Random(2024)
    lines = ["# starvolley recording: seed 1", "-250 -200 1 0 0"]
    dx = dy = 0
    for i in range(1, minutes * 3600):
        if i % 30 == 0:
            dx, dy = rng.randint(-10, 10), rng.randint(-5, 5)
        lines.append(f"{dx} {dy} {0 if rng.random() < 0.125 else 1} 0 0")
    site.add("theatre-long.rec", "\n".join(lines) + "\n")
    started = time.time()
    page.load("index.html?replay=theatre-long.rec")
    length = page.wait("the theatre", "return Module.svTheatre && Module.svTheatre.length", 120)
    opened = time.time() - started
    canvas = page.driver.find_element("id", "canvas")
    ActionChains(page.driver).move_to_element(canvas).send_keys(" ").perform()
    page.wait("the theatre paused", "return Module.svTheatre.paused", 10)
    xs = [150 + 540 * i // 9 for i in range(10)]
    order = []
    for _ in range(3):
        again = xs[:]
        rng.shuffle(again)
        order += again
    latencies = []
    # A picture pixel of the track is this many frames; the pointer lands within one.
    slack = length // 540 + 3
    for x in order:
        target = 1 + (length - 1) * (x - 150) // 540
        t0 = page.js(
            "const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
            f"const s = r.width / 800; const e = {{clientX: r.left + {x} * s, clientY: r.top +"
            " 573 * s, button: 0, bubbles: true};"
            "const t = performance.now(); c.dispatchEvent(new MouseEvent('mousedown', e));"
            "window.dispatchEvent(new MouseEvent('mouseup', e)); return t;")
        try:
            page.wait("the frame sought",
                      f"return Math.abs(Module.svTheatre.position - {target}) < {slack}", 10)
        except page_test.Failure:
            raise page_test.Failure(f"the click at {x} sought frame "
                                    f"{page.js('return Module.svTheatre.position')}, not {target}")
        shown = page.js(f"return starvolley.shown.find((t) => t > {t0})")
        latencies.append(shown - t0)
    print(f"theatre: {length} frames ({minutes} minutes), opened in {opened:.1f} s (page load "
          f"and scan); click to the sought frame shown, {len(latencies)} seeks among 10 points: "
          f"median {statistics.median(latencies):.1f} ms, worst {max(latencies):.1f} ms")


if __name__ == "__main__":
    sys.exit(main())
