#!/usr/bin/env python3
"""Figures of the page in headless Chromium, beside the native build (a benchmark: it prints, it
never fails on a slow machine).

- load: from the page's navigation to its first title frame on the canvas, over fresh loads;
- frame: the fight replay's frames on the page (fast, shell and recorder included, the canvas
  not) against the same frames natively (bench shell_frame), each the best of three runs, and
  their ratio;
- pace: a game played on the page for some seconds: frames shown a second, and the gaps between
  frames (median, p99, largest);
- size: every file the page transfers, as stored and gzip-compressed.

    bench/web_figures.py --site build-web --shell-frame build/shell_frame --replays tests/replays
                         [--loads 5] [--seconds 10]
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--shell-frame", required=True)
    parser.add_argument("--replays", required=True)
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10)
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
        print(f"frame: the fight, {steps['steps']} frames: page {wasm:.3f} ms a frame (runs {runs}), "
              f"native {native:.3f} ms a frame: {wasm / native:.2f} x")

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
    finally:
        if driver:
            driver.quit()
        site.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
