#!/usr/bin/env python3
"""Figures of the score board on PostgreSQL, side by side in one run (a benchmark: it prints, it
never fails on a slow machine), on a durable PostgreSQL of its own (test-postgres --durable),
everything on loopback, bounded in count and time:

- verified 1-minute runs a second with 1, 2 and 4 verifier processes of 2 threads each, and the
  same for runs that need no replay (rejected at once), which is the database's own ceiling
  for claims and results;
- board reads (GET /api/boards/all) a second and their p99, with one server and with two;
- submissions a second and their p99 to the 202, SQLite and PostgreSQL side by side;
- the plans of the two boards' queries over 1,000,000 runs, as PostgreSQL ran them for a server
  (auto_explain), and their times.

    bench/board_postgres_figures.py --board build/starvolley-board --cluster build/test-postgres
                                    [--seconds 8] [--runs 1000000]
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.request

PSQL = "/usr/lib/postgresql/15/bin/psql"

# The wrk script for posts: every request a new 1-minute run under a new name.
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
  local seed = TAG * 100000000 + tid * 10000000 + n
  return wrk.format("POST", "/api/runs?name=p" .. seed, {["Content-Type"] = "text/plain"},
                    "# starvolley recording: seed " .. seed .. "\n" .. body)
end
"""

# A 1-minute run (3,600 frames) as SQL makes it, its seed from the row: i.
ONE_MINUTE = ("'# starvolley recording: seed ' || i || E'\\n-250 -200 1 0 0\\n250 400 1 0 0\\n' "
              "|| repeat(E'3 0 1 0 0\\n', 3597) || E'0 0 0 0 1\\n'")
# A run that is rejected before any frame runs: the game never starts.
NO_REPLAY = "'# starvolley recording: seed ' || i || E'\\n0 0 0 0 1\\n'"


class Cluster:
    def __init__(self, program):
        self.process = subprocess.Popen([program, "--durable"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("ready "):
            sys.exit(f"no PostgreSQL: {line!r}")
        self.url = line[len("ready "):].strip()
        self.folder = re.search(r"host=(\S+)", self.url).group(1)

    def sql(self, statement, database=None):
        url = self.url if database is None else self.url.replace("dbname=board",
                                                                 f"dbname={database}")
        out = subprocess.run([PSQL, url, "-At", "-v", "ON_ERROR_STOP=1", "-c", statement],
                             check=True, capture_output=True, text=True).stdout
        return [line.split("|") for line in out.splitlines() if line]

    def createdb(self, name):
        self.process.stdin.write(f"createdb {name}\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if answer != "ok":
            sys.exit(answer)
        return self.url.replace("dbname=board", f"dbname={name}")

    def close(self):
        self.process.stdin.close()
        self.process.wait(60)


def start(args, first, cores):
    process = subprocess.Popen(["taskset", "-c", cores, *args], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    line = process.stdout.readline()
    if not line.startswith(first):
        sys.exit(f"{args[1:3]} did not start: {line!r}")
    return process, line


def server(board, store, cores):
    process, line = start([board, *store, "--listen", "127.0.0.1:0", "--verify-threads", "0",
                           "--post-limit", "0"], "listening on", cores)
    return process, int(line.rsplit(":", 1)[1].strip().rstrip("/"))


def stop(process):
    process.terminate()
    process.wait(30)


def wrk(port, path, script, seconds, connections, cores):
    out = subprocess.run(["taskset", "-c", cores, "wrk", "-t2", f"-c{connections}",
                          f"-d{seconds}s", "--latency", "-s", script,
                          f"http://127.0.0.1:{port}{path}"],
                         capture_output=True, text=True, timeout=seconds + 60).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    p99 = re.search(r"99%\s+([\d.]+)(us|ms|s)\b", out)
    p99ms = float(p99.group(1)) * {"us": 0.001, "ms": 1, "s": 1000}[p99.group(2)] if p99 else 0
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    return rate, p99ms, int(errors.group(1)) if errors else 0


def verifier_rates(board, cluster, url, recording, count_per_process):
    """Runs a second through 1, 2 and 4 verifier processes of 2 threads each."""
    rates = {}
    for processes in (1, 2, 4):
        count = count_per_process * processes
        cluster.sql("TRUNCATE runs, names CASCADE", url_database(url))
        cluster.sql("INSERT INTO names (name_key, display, token_hash, created_ms) "
                    "VALUES ('v', 'v', 'x', 0)", url_database(url))
        cluster.sql("INSERT INTO runs (name_id, hash, recording, address, submitted_ms) "
                    f"SELECT (SELECT id FROM names), 'h' || i, convert_to({recording}, 'UTF8'), "
                    f"'127.0.0.1', 0 FROM generate_series(1, {count}) i", url_database(url))
        began = time.time()
        verifiers = [start([board, "verify", "--postgres", url, "--threads", "2"], "verifying",
                           f"{2 * k + 4}-{2 * k + 5}")[0] for k in range(processes)]
        while cluster.sql("SELECT count(*) FROM runs WHERE queued",
                          url_database(url))[0][0] != "0":
            time.sleep(0.05)
        rates[processes] = count / (time.time() - began)
        for v in verifiers:
            stop(v)
    return rates


def url_database(url):
    return re.search(r"dbname=(\S+)", url).group(1)


def fill_million(cluster, url, runs):
    """runs runs of 100,000 players, 90 % accepted, one in 52 on this week's seed this week."""
    db = url_database(url)
    now = int(time.time() * 1000)
    week = now - (now - 4 * 86400000) % (7 * 86400000)  # Monday 00:00 UTC
    cluster.sql("INSERT INTO names (name_key, display, token_hash, created_ms) "
                "SELECT 'n' || i, 'N' || i, 'x', 0 FROM generate_series(1, 100000) i", db)
    cluster.sql(f"INSERT INTO weeks VALUES ({week}, 4242, {week})", db)
    cluster.sql(
        "INSERT INTO runs (name_id, hash, recording, address, submitted_ms, state, queued, seed, "
        "frames, wave, level, ended) SELECT 1 + (i * 7919) % 100000, 'h' || i, '\\x00', "
        f"'127.0.0.1', CASE WHEN i % 52 = 0 THEN {week} + i ELSE {week} - i * 1000 END, "
        "CASE WHEN i % 10 = 0 THEN 'rejected' ELSE 'accepted' END, false, "
        "CASE WHEN i % 52 = 0 THEN 4242 ELSE i % 5000 END, 3600, 1 + (i * 31) % 12, "
        f"(i * 104729) % 60, 'ended' FROM generate_series(1::bigint, {runs}) i", db)
    cluster.sql("VACUUM ANALYZE runs", db)
    cluster.sql("VACUUM ANALYZE names", db)


def plans(board, cluster, url):
    """The boards' queries as a server runs them, their plans from auto_explain's log."""
    db = url_database(url)
    for setting in ("session_preload_libraries = 'auto_explain'",
                    "auto_explain.log_min_duration = 0", "auto_explain.log_analyze = on",
                    "auto_explain.log_buffers = on"):
        cluster.sql(f"ALTER DATABASE {db} SET {setting}", db)
    log = os.path.join(cluster.folder, "server.log")
    start_at = os.path.getsize(log)
    process, port = server(board, ["--postgres", url], "0-3")
    times = {}
    for which in ("all", "week"):
        began = time.time()
        urllib.request.urlopen(f"http://127.0.0.1:{port}/api/boards/{which}?limit=100").read()
        times[which] = (time.time() - began) * 1000
    stop(process)
    cluster.sql(f"ALTER DATABASE {db} RESET ALL", db)
    with open(log, encoding="utf-8", errors="replace") as f:
        f.seek(start_at)
        text = f.read()
    shown = [block for block in re.split(r"\n(?=\S)", text)
             if "DISTINCT ON" in block or "Unique" in block]
    return times, shown


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--board", required=True)
    parser.add_argument("--cluster", required=True)
    parser.add_argument("--seconds", type=int, default=8)
    parser.add_argument("--runs", type=int, default=1000000)
    args = parser.parse_args()
    cluster = Cluster(args.cluster)
    folder = tempfile.mkdtemp(prefix="svbench-")
    try:
        print(f"machine: {os.cpu_count()} cores; PostgreSQL 15 durable (fsync on), Unix socket")
        # Submissions to 202: SQLite and PostgreSQL, one server on 4 cores each, in turns.
        for tag, store in ((1, ["--db", os.path.join(folder, "board.db")]),
                           (2, ["--postgres", cluster.createdb("posts")])):
            process, port = server(args.board, store, "0-3")
            script = os.path.join(folder, "post.lua")
            with open(script, "w") as f:
                f.write(POST_SCRIPT.replace("TAG", str(tag)))
            rate, p99, errors = wrk(port, "/", script, args.seconds, 16, "8-11")
            print(f"submissions to 202, {'SQLite' if tag == 1 else 'PostgreSQL'}: "
                  f"{rate:.0f}/s, p99 {p99:.1f} ms, {errors} not 202 (16 connections, "
                  f"{args.seconds} s, 1-minute runs of 36 KB)")
            stop(process)

        # Verifiers: 1, 2 and 4 processes of 2 threads, on cores of their own.
        url = cluster.createdb("verify")
        # Any command that opens the store makes its schema; reverify of no runs does no more.
        subprocess.run([args.board, "reverify", "--postgres", url], capture_output=True)
        for what, recording, each in (("1-minute runs", ONE_MINUTE, 1500),
                                      ("runs needing no replay", NO_REPLAY, 6000)):
            rates = verifier_rates(args.board, cluster, url, recording, each)
            line = ", ".join(f"{k} x 2 threads {r:.0f}/s" for k, r in rates.items())
            print(f"verified {what}: {line} (x{rates[4] / rates[1]:.2f} from 1 to 4)")

        # Board reads: one server, then two, wrk on cores of its own for each.
        url = cluster.createdb("reads")
        subprocess.run([args.board, "reverify", "--postgres", url], capture_output=True)
        fill_million(cluster, url, 10000)
        script = os.path.join(folder, "read.lua")
        with open(script, "w") as f:
            f.write("")
        one, port1 = server(args.board, ["--postgres", url], "0-1")
        rate, p99, errors = wrk(port1, "/api/boards/all", script, args.seconds, 32, "8-9")
        print(f"board reads, one server (2 cores): {rate:.0f}/s, p99 {p99:.2f} ms, "
              f"{errors} errors")
        two, port2 = server(args.board, ["--postgres", url], "2-3")
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            futures = [pool.submit(wrk, port, "/api/boards/all", script, args.seconds, 32, cores)
                       for port, cores in ((port1, "8-9"), (port2, "10-11"))]
            results = [f.result() for f in futures]
        print(f"board reads, two servers (2 cores each): "
              f"{sum(r[0] for r in results):.0f}/s, p99 {max(r[1] for r in results):.2f} ms, "
              f"{sum(r[2] for r in results)} errors")
        stop(one)
        stop(two)

        # The plans over 1,000,000 runs.
        url = cluster.createdb("million")
        subprocess.run([args.board, "reverify", "--postgres", url], capture_output=True)
        began = time.time()
        fill_million(cluster, url, args.runs)
        print(f"{args.runs} runs of 100,000 players made in {time.time() - began:.0f} s")
        times, shown = plans(args.board, cluster, url)
        for which, ms in times.items():
            print(f"board {which} over {args.runs} runs, first read (uncached): {ms:.0f} ms")
        for block in shown:
            print(block)
    finally:
        cluster.close()
        subprocess.run(["rm", "-rf", folder])


if __name__ == "__main__":
    main()
