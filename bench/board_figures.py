#!/usr/bin/env python3
"""Figures of the score board, side by side in one run (a benchmark: it prints, it never fails
on a slow machine). Everything on loopback, bounded in count and time:

- verification in-process (bench verify_figures): frames a second on one core, a 30-minute run's
  time, 1-minute runs a second with 1, 2 and 4 threads;
- the server on 4 cores (taskset), 4 verifier threads: 1-minute runs posted by wrk at 90 % of four
  times the one-core verifier's rate; runs accepted a second and the p99 from the POST's arrival
  to its result written (the store keeps both times);
- board reads (GET /api/boards/all) by wrk, paced at about 10,000 a second (three rounds, the
  first one straight after the submissions, with the board not yet made) and flat out, with p99;
- the server's memory with 100,000 runs in its store, after the boards and pages were read.

    bench/board_figures.py --board build/starvolley-board --verify build/verify_figures
                           [--seconds 10]
"""
import argparse
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import time

SERVER_CORES = "0-3"
CLIENT_CORES = "4-7"
VERIFY_CORES = "8-11"

POST_SCRIPT = r"""
local frames = {}
for i = 2, 3598 do
  frames[#frames + 1] = (math.floor(i / 100) % 2 == 0) and "3 0 1 0 0" or "-3 0 1 0 0"
end
local body = "-250 -200 1 0 0\n250 400 1 0 0\n" .. table.concat(frames, "\n") .. "\n0 0 0 0 1\n"
local threads = 0
function setup(thread)
  thread:set("tid", threads)
  threads = threads + 1
end
local n = 0
function request()
  n = n + 1
  local seed = tid * 10000000 + n
  return wrk.format("POST", "/api/runs?name=p" .. seed,
                    {["Content-Type"] = "text/plain"},
                    "# starvolley recording: seed " .. seed .. "\n" .. body)
end
function delay() return DELAY end
"""

READ_SCRIPT = "function delay() return DELAY end\n"


def start_board(program, db, *extra):
    process = subprocess.Popen(["taskset", "-c", SERVER_CORES, program, "--listen", "127.0.0.1:0",
                                "--db", db, "--post-limit", "0", *extra],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = process.stdout.readline()
    if not line.startswith("listening on"):
        sys.exit(f"the board did not start: {line!r}")
    return process, int(line.rsplit(":", 1)[1].strip().rstrip("/"))


def stop(process):
    process.terminate()
    process.wait(30)


def wrk(port, path, script, seconds, connections, latency=True):
    command = ["taskset", "-c", CLIENT_CORES, "wrk", "-t4", f"-c{connections}", f"-d{seconds}s",
               "-s", script, f"http://127.0.0.1:{port}{path}"]
    if latency:
        command.insert(4, "--latency")
    out = subprocess.run(command, capture_output=True, text=True, timeout=seconds + 60).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    p99 = re.search(r"99%\s+([\d.]+)(us|ms|s)\b", out)
    p99ms = None
    if p99:
        p99ms = float(p99.group(1)) * {"us": 0.001, "ms": 1, "s": 1000}[p99.group(2)]
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    return rate, p99ms, int(errors.group(1)) if errors else 0


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * p))] if ordered else 0


def memory_of(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields.get("VmRSS"), fields.get("VmHWM")


def fill(db, runs):
    """runs accepted runs of 10,000 players, with small recordings, straight into the store."""
    with sqlite3.connect(db) as c:
        c.execute("BEGIN")
        c.executemany("INSERT INTO names (name_key, display, token_hash, created_ms) "
                      "VALUES (?, ?, 'x', 0)", ((f"n{i}", f"N{i}") for i in range(10000)))
        first = c.execute("SELECT min(id) FROM names").fetchone()[0]
        now = int(time.time() * 1000)
        c.executemany(
            "INSERT INTO runs (name_id, hash, address, submitted_ms, state, seed, frames,"
            " wave, level, ended, verified_ms) VALUES (?, ?, '127.0.0.1', ?, 'accepted', ?, 3600,"
            " ?, ?, 'ended', ?)",
            ((first + i % 10000, f"h{i}", now - i * 1000, i, 1 + i * 7919 % 9, i * 104729 % 60,
              now) for i in range(runs)))
        c.execute("INSERT INTO recordings (run_id, bytes) SELECT id, '# starvolley recording: "
                  "seed ' || seed || char(10) || '0 0 0 0 1' || char(10) FROM runs")
        c.commit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--board", required=True)
    parser.add_argument("--verify", required=True)
    parser.add_argument("--seconds", type=int, default=10)
    args = parser.parse_args()

    with open("/proc/loadavg") as f:
        print(f"== load average before the run: {f.read().split()[0]} on {os.cpu_count()} cores")
    print("== verification in-process (cores " + VERIFY_CORES + ")", flush=True)
    out = subprocess.run(["taskset", "-c", VERIFY_CORES, args.verify], capture_output=True,
                         text=True, check=True).stdout
    print(out, end="")
    one_core = float(re.search(r"1 core: (\d+)", out).group(1))

    with tempfile.TemporaryDirectory(dir=os.environ.get("BOARD_BENCH_DIR")) as folder:
        scripts = {}
        for name, text in (("post", POST_SCRIPT), ("read", READ_SCRIPT)):
            scripts[name] = text

        def script(name, delay):
            path = os.path.join(folder, f"{name}-{delay}.lua")
            with open(path, "w") as f:
                f.write(scripts[name].replace("DELAY", str(delay)))
            return path

        db = os.path.join(folder, "board.db")
        board, port = start_board(args.board, db, "--verify-threads", "4")
        try:
            offered = 0.9 * 4 * one_core
            connections = 32
            # Each connection waits `delay` between its answer and its next post.
            delay = max(1, round(connections * 1000 / offered) - 3)
            print(f"== submissions: the server on cores {SERVER_CORES}, 4 verifier threads; "
                  f"wrk offers about {offered:.0f} 1-minute runs a second for {args.seconds} s "
                  f"({connections} connections, {delay} ms apart)", flush=True)
            started = time.time() * 1000
            rate, p99_202, errors = wrk(port, "/", script("post", delay), args.seconds, connections)
            deadline = time.time() + 120
            with sqlite3.connect(db) as c:
                while time.time() < deadline:
                    if c.execute("SELECT count(*) FROM runs WHERE state = 'pending'").fetchone()[0] == 0:
                        break
                    time.sleep(0.2)
                rows = c.execute("SELECT submitted_ms, verified_ms, state FROM runs "
                                 "WHERE submitted_ms >= ?", (int(started),)).fetchall()
            done = [r for r in rows if r[2] != "pending"]
            accepted = sum(1 for r in done if r[2] == "accepted")
            span = (max(r[1] for r in done) - min(r[0] for r in done)) / 1000
            waits = [r[1] - r[0] for r in done]
            print(f"submissions: {rate:.0f} posts a second answered, p99 to 202 {p99_202:.1f} ms, "
                  f"{errors} not 2xx")
            print(f"submissions: {accepted} of {len(rows)} accepted, {len(done) / span:.0f} verified "
                  f"a second ({100 * len(done) / span / (4 * one_core):.0f}% of 4 x one core's "
                  f"{one_core:.0f}); from POST to the result: median {percentile(waits, 0.5)} ms, "
                  f"p99 {percentile(waits, 0.99)} ms, most {max(waits)} ms")

            time.sleep(2)
            # Three paced rounds: on a machine shared with other work one round can be unlucky.
            for label, connections, delay in (("paced at about 10,000 a second (1)", 40, 3),
                                              ("paced at about 10,000 a second (2)", 40, 3),
                                              ("paced at about 10,000 a second (3)", 40, 3),
                                              ("flat out", 32, 0)):
                rate, p99, errors = wrk(port, "/api/boards/all", script("read", delay),
                                        min(args.seconds, 5), connections)
                print(f"board reads {label}: {rate:.0f} a second, p99 {p99:.2f} ms, "
                      f"{errors} not 2xx")
        finally:
            stop(board)

        big = os.path.join(folder, "big.db")
        board, port = start_board(args.board, big, "--verify-threads", "4")
        stop(board)
        fill(big, 100000)
        board, port = start_board(args.board, big, "--verify-threads", "4")
        try:
            for path in ("/api/boards/all", "/api/boards/week", "/board",
                         "/board/player?name=N1", "/api/runs/5"):
                subprocess.run(["curl", "-s", "-o", "/dev/null", f"http://127.0.0.1:{port}{path}"],
                               check=True)
            rate, p99, errors = wrk(port, "/api/boards/all", script("read", 3), 5, 40)
            rss, peak = memory_of(board.pid)
            print(f"100,000 runs in the store: server memory {rss} (peak {peak}); board reads "
                  f"paced at about 10,000 a second: {rate:.0f} a second, p99 {p99:.2f} ms")
        finally:
            stop(board)
    return 0


if __name__ == "__main__":
    sys.exit(main())
