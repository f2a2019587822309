#!/usr/bin/env python3
"""The score board against a real starvolley-board on 127.0.0.1 (a free port): runs posted,
verified and ranked, and every hostile case: oversized and compressed bodies, recordings that are
none, names with markup (also in Chromium), SQL, a flood, slow clients, and kill -9 while it takes
runs. The commands too: submit, hide, unhide, reverify.

    board_test.py --board build/starvolley-board --sim build/starvolley-sim [--no-browser]
    board_test.py --board build/starvolley-board --sim build/starvolley-sim --site build-web

With --site, only the game's page served by the board: its "Submit this run" sends the page's
latest recording and shows the verdict, and a replay offers no submitting.
"""
import argparse
import concurrent.futures
import http.client
import json
import os
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what, flush=True)


def swaying_run(seed, frames, wiggle=0):
    """The game started at once, the ship firing and swaying under the enemies, then Escape."""
    lines = [f"# starvolley recording: seed {seed}", "-250 -200 1 0 0", "250 400 1 0 0"]
    for i in range(2, frames - 1):
        lines.append(f"{3 if (i // 100) % 2 == 0 else -3} {wiggle if i == 2 else 0} 1 0 0")
    lines.append("0 0 0 0 1")
    return ("\n".join(lines) + "\n").encode()


class Board:
    """One server process on a free port of 127.0.0.1."""

    def __init__(self, program, db, *extra):
        self.program, self.db, self.extra = program, db, extra
        self.start()

    def start(self):
        self.process = subprocess.Popen(
            [self.program, "--listen", "127.0.0.1:0", "--db", self.db, *self.extra],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("listening on http://127.0.0.1:"):
            raise SystemExit(f"the board did not start: {line!r} {self.process.stderr.read()}")
        self.port = int(line.rsplit(":", 1)[1].strip().rstrip("/"))

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode

    def request(self, method, path, body=None, headers=None, source="127.0.0.1", timeout=10):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout,
                                          source_address=(source, 0))
        try:
            conn.request(method, path, body=body, headers=headers or {})
            response = conn.getresponse()
            data = response.read()
            return response.status, data, response
        finally:
            conn.close()

    def json(self, method, path, body=None, headers=None, source="127.0.0.1"):
        status, data, _ = self.request(method, path, body, headers, source)
        return status, json.loads(data)

    def post(self, name, recording, token=None, source="127.0.0.1", extra=None):
        headers = {"Content-Type": "text/plain"}
        if token:
            headers["X-Starvolley-Token"] = token
        headers.update(extra or {})
        return self.json("POST", "/api/runs?name=" + urllib.parse.quote(name), recording, headers,
                         source)

    def wait_verified(self, run_id, seconds=30):
        deadline = time.time() + seconds
        while time.time() < deadline:
            status, run = self.json("GET", f"/api/runs/{run_id}")
            if status == 200 and run["status"] != "pending":
                return run
            time.sleep(0.05)
        raise AssertionError(f"run {run_id} still pending after {seconds} s")


def sim_result(sim, recording, folder):
    path = os.path.join(folder, "sim.rec")
    with open(path, "wb") as f:
        f.write(recording)
    line = subprocess.run([sim, "--input", path, "--result"], check=True, capture_output=True,
                          text=True).stdout
    check(line.startswith("RESULT "), f"starvolley-sim --result printed {line!r}")
    fields = dict(word.split("=", 1) for word in line.split()[1:] if "=" in word)
    return fields


def test_runs_and_tokens(board, sim, folder):
    rec = swaying_run(1, 4000)
    status, answer = board.post("Ace", rec)
    check(status == 202 and answer["status"] == "pending" and "token" in answer,
          f"first run: {status} {answer}")
    token, first = answer["token"], answer["id"]
    run = board.wait_verified(first)
    expected = sim_result(sim, rec, folder)
    check(run["status"] == "accepted", f"accepted: {run}")
    for key in ("wave", "level", "frames", "seed"):
        check(str(run[key]) == expected[key], f"{key}: server {run[key]}, simulator {expected[key]}")
    status, data, response = board.request("GET", f"/api/runs/{first}/rec")
    check(status == 200 and data == rec, "the recording comes back as it was sent")
    check(response.getheader("Content-Type", "").startswith("text/plain"), "recording as text")

    status, again = board.post("Ace", rec, token)
    check(status == 200 and again["id"] == first and again["duplicate"], f"same twice: {again}")
    status, other = board.post("Bee", rec)
    check(status == 409 and other["id"] == first, f"another name's recording: {status} {other}")
    status, answer = board.post("ace", swaying_run(2, 300))
    check(status == 401, f"a taken name without its token: {status} {answer}")
    status, answer = board.post("ACE", swaying_run(2, 300), "0" * 32)
    check(status == 403, f"a wrong token: {status} {answer}")
    status, answer = board.post("  ACE ", swaying_run(2, 300), token)
    check(status == 202 and "token" not in answer, f"the right token: {status} {answer}")
    board.wait_verified(answer["id"])

    status, entries = board.json("GET", "/api/boards/all")
    names = [e["name"] for e in entries["entries"]]
    check(names.count("Ace") == 1, f"one best per player: {entries}")
    check(entries["entries"][0]["rank"] == 1 and entries["entries"][0]["id"] == first,
          f"the best run first: {entries}")
    status, week = board.json("GET", "/api/week")
    check(status == 200 and set(week) >= {"seed", "starts", "ends"}, f"the week: {week}")
    status, weekly = board.json("GET", "/api/boards/week")
    check(status == 200 and weekly["entries"] == [], f"no run on this week's seed yet: {weekly}")
    status, answer = board.post("Cat", swaying_run(week["seed"], 3000))
    board.wait_verified(answer["id"])
    status, weekly = board.json("GET", "/api/boards/week")
    # The cache of boards lasts a second at most.
    deadline = time.time() + 3
    while not weekly["entries"] and time.time() < deadline:
        time.sleep(0.2)
        status, weekly = board.json("GET", "/api/boards/week")
    check([e["name"] for e in weekly["entries"]] == ["Cat"], f"this week's board: {weekly}")
    for query in ("limit=0", "limit=101", "limit=1%3BDROP%20TABLE%20runs", "offset=-1", "limit=x"):
        status, _ = board.json("GET", "/api/boards/all?" + query)
        check(status == 400, f"bad {query}: {status}")
    status, _ = board.json("GET", "/api/runs/999999")
    check(status == 404, "an unknown run is 404")
    return token


def test_not_recordings(board):
    cases = {
        "binary": (bytes(range(256)) * 4, "not a recording: it holds binary data"),
        "empty": (b"", "not a recording: it is empty"),
        "seed only": (b"# starvolley recording: seed 5\n", "the game never started"),
        "garbage": (b"# starvolley recording: seed 5\n1 2 three 4 5\n", "not a recording"),
        "no seed": (b"0 0 0 0 0\n", "no seed line"),
        "rules": (b"# starvolley recording: seed 5\n# starvolley rules: 9\n0 0 0 0 0\n",
                  "rules version 9"),
        "title only": (b"# starvolley recording: seed 5\n" + b"0 0 0 0 0\n" * 50 + b"0 0 0 0 1\n",
                       "the game never started"),
    }
    for what, (body, reason) in cases.items():
        status, answer = board.post("Junk", body, JUNK_TOKEN[0])
        if "token" in answer:
            JUNK_TOKEN[0] = answer["token"]
        check(status == 202, f"{what}: posted {status} {answer}")
        run = board.wait_verified(answer["id"])
        check(run["status"] == "rejected" and run["reason"].startswith(reason),
              f"{what}: {run['status']} {run['reason']!r}")
    status, runs = board.json("GET", "/api/players?name=junk")
    check(len(runs["runs"]) == len(cases) and all(r["status"] == "rejected" for r in runs["runs"]),
          "rejected runs stay in the player's list")
    status, _ = board.json("GET", "/api/week")
    check(status == 200, "the server is unharmed")


JUNK_TOKEN = [None]


def raw_exchange(port, head, body=b"", wait=5.0):
    """Sends head (and body), returns what the server answers before wait seconds pass."""
    with socket.create_connection(("127.0.0.1", port), timeout=wait) as s:
        try:
            s.sendall(head + body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # refused before all was sent: the answer is still there to read
        data = b""
        try:
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                data += chunk
        except (socket.timeout, ConnectionResetError):
            pass
        return data


def test_limits(board):
    big = b"# starvolley recording: seed 1\n" + b"0 0 0 0 0\n" * 110000
    status, answer = board.post("Big", big)
    check(status == 413, f"a body over 1 MiB: {status} {answer}")
    # Only the headers go out: the refusal comes without the body being sent at all.
    head = (b"POST /api/runs?name=Big HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
            b"Content-Length: 50000000\r\n\r\n")
    answer = raw_exchange(board.port, head)
    check(answer.startswith(b"HTTP/1.1 413"), f"a declared 50 MB body: {answer[:60]!r}")
    chunked = (b"POST /api/runs?name=Big HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
               b"Transfer-Encoding: chunked\r\n\r\n")
    piece = b"0 0 0 0 0\n" * 10000
    chunks = (b"%x\r\n" % len(piece) + piece + b"\r\n") * 110 + b"0\r\n\r\n"
    answer = raw_exchange(board.port, chunked, chunks)
    check(answer.startswith(b"HTTP/1.1 413"), f"a chunked body over 1 MiB: {answer[:60]!r}")
    long = b"# starvolley recording: seed 1\n" + b"0 0 0 0 0\n" * 72001
    status, answer = board.post("Big", long)
    check(status == 413 and "72000" in answer["error"], f"over the frame cap: {status} {answer}")
    gzip_head = (b"POST /api/runs?name=Zip HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
                 b"Content-Encoding: gzip\r\nContent-Length: 900000\r\n\r\n")
    answer = raw_exchange(board.port, gzip_head)
    check(answer.startswith(b"HTTP/1.1 415"), f"a compressed body, unsent: {answer[:60]!r}")
    status, answer = board.post("Zip", b"\x1f\x8b" + b"\0" * 100, extra={"Content-Encoding": "br"})
    check(status == 415, f"a compressed body: {status}")
    status, answer = board.post("Form", b"a=b", extra={"Content-Type": "application/json"})
    check(status == 415, f"not text/plain: {status}")
    status, answer = board.json("GET", "/api/players?name=Big")
    check(status == 200 and answer["runs"] == [], f"nothing of the refused runs kept: {answer}")


NAMES_REFUSED = {
    "control": "Ace\x07", "newline": "Ace\nBee", "right-to-left mark": "\u200fAce",
    "override": "\u202eecA", "10,000 characters": "x" * 10000, "empty": "   ",
}
MARKUP_NAMES = ["<script>pwned=1</script>", "<svg onload=pwned=2>", "\"'><b>bold</b>",
                "x'); DROP TABLE runs; --"]


def test_names(board):
    for what, name in NAMES_REFUSED.items():
        status, answer = board.post(name, swaying_run(3, 200))
        # A name too long for any address line may be refused as such (414).
        check(status in (400, 414) and "error" in answer, f"name with {what}: {status} {answer}")
    ids = []
    for i, name in enumerate(MARKUP_NAMES):
        status, answer = board.post(name, swaying_run(10 + i, 400),
                                    extra={"X-Starvolley-Token": "'; DROP TABLE names; --"})
        check(status == 202, f"name {name!r}: {status} {answer}")
        ids.append(answer["id"])
    for run_id, name in zip(ids, MARKUP_NAMES):
        run = board.wait_verified(run_id)
        check(run["name"] == name, f"the name is kept as text: {run['name']!r}")
    time.sleep(1.1)  # past the board cache
    status, page, response = board.request("GET", "/board")
    page = page.decode()
    check(status == 200 and "<script>pwned" not in page and "<svg" not in page
          and "&lt;script&gt;pwned=1&lt;/script&gt;" in page, "names escaped on /board")
    check("script-src" not in response.getheader("Content-Security-Policy", "x")
          and "default-src 'none'" in response.getheader("Content-Security-Policy", ""),
          "the page allows no script")
    status, page, _ = board.request("GET", "/board/player?name=" + urllib.parse.quote(MARKUP_NAMES[1]))
    check(status == 200 and "<svg" not in page.decode(), "escaped on the player's page")
    status, page, _ = board.request("GET", "/board/player?name=%3Cb%3E%07")
    check(status == 400 and "<b>" not in page.decode(), "a refused name asked for is escaped")


def browser_for(folder):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", f"--user-data-dir={folder}/page-profile"):
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def test_in_chromium(board, folder):
    from selenium.webdriver.common.by import By
    browser = browser_for(folder)
    try:
        browser.get(f"http://127.0.0.1:{board.port}/board")
        shown = [a.text for a in browser.find_elements(By.CSS_SELECTOR, "a.name")]
        for name in MARKUP_NAMES:
            check(name in shown, f"Chromium shows {name!r} as text: {shown}")
        check(browser.execute_script("return window.pwned === undefined"), "no name ran as script")
        check(not browser.find_elements(By.CSS_SELECTOR, "td svg, td b, td script"),
              "no name became an element")
        watch = browser.find_elements(By.LINK_TEXT, "Watch")
        check(watch and "/?replay=%2Fapi%2Fruns%2F" in watch[0].get_attribute("href"),
              "each entry has a Watch link to the game page on its recording")
        weekly = browser.find_element(By.ID, "weekly").get_attribute("href")
        check("/?seed=" in weekly, f"This week's seed links the game page: {weekly}")
        browser.get(f"http://127.0.0.1:{board.port}/board/player?name="
                    + urllib.parse.quote(MARKUP_NAMES[0]))
        check(browser.execute_script("return window.pwned === undefined"),
              "the player's page runs no name either")
    finally:
        browser.quit()


def test_page_submits(program, site, folder):
    """The page served by a board offers its latest run, asks the name once, keeps the token."""
    from selenium.webdriver.common.by import By
    board = Board(program, os.path.join(folder, "page.db"), "--site", site, "--post-limit", "0")
    browser = browser_for(folder)
    try:
        browser.get(f"http://127.0.0.1:{board.port}/")
        button = browser.find_element(By.ID, "submit")
        deadline = time.time() + 30
        while (not browser.execute_script("return !!(window.Module && Module.FS &&"
                                          " starvolley.games.length)")
               and time.time() < deadline):
            time.sleep(0.2)
        # Stand in for a game that ended with this recording, after the page's own first game,
        # so it is the latest.
        browser.execute_script(
            "Module.FS.writeFile('/page-test.rec', arguments[0]);"
            "Module.svRecording('/page-test.rec'); Module.svRunOver(null);",
            swaying_run(5, 2000).decode())
        while not button.is_displayed() and time.time() < deadline:
            time.sleep(0.2)
        check(button.is_displayed(), "a page served by a board offers Submit this run")
        browser.execute_script("window.prompt = () => 'Web Player'; window.alert = () => {};")
        button.click()
        # The page's own lines stand below the picture, in its note.
        message = browser.find_element(By.ID, "note")
        deadline = time.time() + 30
        while "Accepted" not in message.text and time.time() < deadline:
            time.sleep(0.2)
        check("Accepted: wave" in message.text, f"the verdict shows: {message.text!r}")
        kept = browser.execute_script("return localStorage.getItem('starvolley/board-token/web player')")
        check(kept and len(kept) == 32, "the name's token is kept in the page's storage")
        status, runs = board.json("GET", "/api/players?name=Web%20Player")
        check(len(runs["runs"]) == 1 and runs["runs"][0]["status"] == "accepted",
              f"the board has the page's run: {runs}")
        browser.get(f"http://127.0.0.1:{board.port}/?replay=%2Fapi%2Fruns%2F1%2Frec")
        time.sleep(2)
        check(not browser.find_element(By.ID, "submit").is_displayed(), "a replay offers no submit")
    finally:
        browser.quit()
        board.stop()


def test_flood(program, folder):
    board = Board(program, os.path.join(folder, "flood.db"), "--post-limit", "3")
    try:
        answers = [board.post(f"F{i}", swaying_run(100 + i, 150))[0] for i in range(5)]
        check(answers[:3] == [202] * 3 and answers[3:] == [429, 429], f"past the limit: {answers}")
        status, _ = board.post("Other", swaying_run(200, 150), source="127.0.0.2")
        check(status == 202, f"another address is still served: {status}")
        status, _ = board.json("GET", "/api/boards/all")
        check(status == 200, "reads are never limited")
    finally:
        board.stop()


def test_slow_clients(board):
    """A byte a second: dropped at the request deadline (2 s here), others served meanwhile."""
    slow = []
    for _ in range(20):
        s = socket.create_connection(("127.0.0.1", board.port))
        s.sendall(b"G")
        slow.append(s)
    start = time.time()
    served = []

    def drip(s):
        try:
            for byte in b"ET /api/week HTTP/1.1\r\nHost: x\r\n\r\n":
                time.sleep(1)
                s.sendall(bytes([byte]))
            return "finished"
        except OSError:
            return "dropped"
    with concurrent.futures.ThreadPoolExecutor(len(slow)) as pool:
        drips = [pool.submit(drip, s) for s in slow]
        for _ in range(5):
            t = time.time()
            status, _ = board.json("GET", "/api/week")
            served.append((status, time.time() - t))
            time.sleep(0.2)
        results = [d.result() for d in drips]
    for s in slow:
        s.close()
    check(all(r == "dropped" for r in results), f"slow clients dropped: {results}")
    check(time.time() - start < 12, "dropped within the deadline")
    check(all(status == 200 and took < 0.5 for status, took in served),
          f"others served while they drip: {served}")


def test_kill_during_posts(program, folder):
    db = os.path.join(folder, "crash.db")
    board = Board(program, db, "--post-limit", "0", "--verify-threads", "1")
    accepted = []
    lock = threading.Lock()
    stop = threading.Event()

    def poster(worker):
        i = 0
        while not stop.is_set():
            try:
                status, answer = board.post(f"K{worker}", swaying_run(1000 * worker + i, 600),
                                            TOKENS.get(worker))
            except (OSError, http.client.HTTPException, ValueError):
                return
            if status == 202:
                TOKENS.setdefault(worker, answer.get("token"))
                with lock:
                    accepted.append(answer["id"])
            i += 1
    TOKENS = {}
    threads = [threading.Thread(target=poster, args=(w,)) for w in range(6)]
    for t in threads:
        t.start()
    while len(accepted) < 150:
        time.sleep(0.01)
    board.process.kill()
    board.process.wait()
    stop.set()
    for t in threads:
        t.join()
    check(len(accepted) >= 150, "runs were posted")
    with sqlite3.connect(db) as c:
        check(c.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "the file is not damaged")
    board.start()
    try:
        for run_id in accepted:
            run = board.wait_verified(run_id, 60)
            check(run["status"] in ("accepted", "rejected"), f"run {run_id} after the restart")
    finally:
        board.stop()
    print(f"kill -9: {len(accepted)} runs answered 202 before the kill, all kept and verified")


def test_commands(program, board, folder, db):
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(folder, "state"))
    path = os.path.join(folder, "mine.rec")
    with open(path, "wb") as f:
        f.write(swaying_run(7, 2500))
    url = f"http://127.0.0.1:{board.port}"
    first = subprocess.run([program, "submit", path, "--to", url, "--name", "Shell"], env=env,
                           capture_output=True, text=True, timeout=60)
    check(first.returncode == 0 and "accepted: wave" in first.stdout and "token" in first.stdout,
          f"submit: {first.returncode} {first.stdout} {first.stderr}")
    with open(path, "wb") as f:
        f.write(swaying_run(8, 2500))
    second = subprocess.run([program, "submit", path, "--to", url, "--name", "shell"], env=env,
                            capture_output=True, text=True, timeout=60)
    check(second.returncode == 0 and "token is" not in second.stdout,
          f"a second submit uses the kept token: {second.stdout} {second.stderr}")
    unreachable = subprocess.run([program, "submit", path, "--to", "http://127.0.0.1:9", "--name",
                                  "Shell"], env=env, capture_output=True, text=True, timeout=60)
    check(unreachable.returncode == 1 and "could not be reached" in unreachable.stderr,
          f"an unreachable board: {unreachable.stderr}")
    status, runs = board.json("GET", "/api/players?name=Shell")
    target = runs["runs"][0]["id"]
    hide = subprocess.run([program, "hide", str(target), "a test's reason", "--db", db],
                          capture_output=True, text=True)
    check(hide.returncode == 0, f"hide: {hide.stderr}")
    status, run = board.json("GET", f"/api/runs/{target}")
    check(run["status"] == "hidden" and run["reason"] == "a test's reason", f"hidden: {run}")
    time.sleep(1.1)
    status, entries = board.json("GET", "/api/boards/all")
    check(target not in [e["id"] for e in entries["entries"]], "a hidden run leaves the boards")
    unhide = subprocess.run([program, "unhide", str(target), "--db", db], capture_output=True,
                            text=True)
    check(unhide.returncode == 0, f"unhide: {unhide.stderr}")
    status, run = board.json("GET", f"/api/runs/{target}")
    check(run["status"] == "accepted", f"shown again: {run}")
    missing = subprocess.run([program, "hide", "999999", "why", "--db", db], capture_output=True,
                             text=True)
    check(missing.returncode == 1 and "no run 999999" in missing.stderr, "hiding no run")
    reverify = subprocess.run([program, "reverify", "--db", db, "--threads", "2"],
                              capture_output=True, text=True, timeout=300)
    check(reverify.returncode == 0 and reverify.stdout.strip().endswith(" 0 changed"),
          f"reverify: {reverify.stdout[-300:]} {reverify.stderr}")
    # A result changed behind the board's back is found and put right.
    with sqlite3.connect(db) as c:
        c.execute("UPDATE runs SET wave = 99 WHERE id = ?", (target,))
    reverify = subprocess.run([program, "reverify", "--db", db], capture_output=True, text=True,
                              timeout=300)
    check(f"run {target}: accepted, wave 99" in reverify.stdout and "1 changed" in reverify.stdout,
          f"reverify reports a changed result: {reverify.stdout[-300:]}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--board", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--no-browser", action="store_true")
    parser.add_argument("--site", help="only the game's page served by the board, from this site")
    args = parser.parse_args()
    if args.site:
        with tempfile.TemporaryDirectory() as folder:
            print("== the page's Submit this run", flush=True)
            test_page_submits(args.board, args.site, folder)
        print(f"{len(FAILURES)} check(s) failed" if FAILURES else "board page: every check passed")
        return 1 if FAILURES else 0
    with tempfile.TemporaryDirectory() as folder:
        db = os.path.join(folder, "board.db")
        board = Board(args.board, db, "--post-limit", "0", "--request-seconds", "2")
        try:
            for name, test in (("runs and tokens", lambda: test_runs_and_tokens(board, args.sim, folder)),
                               ("not recordings", lambda: test_not_recordings(board)),
                               ("limits", lambda: test_limits(board)),
                               ("names", lambda: test_names(board)),
                               ("chromium", None if args.no_browser else lambda: test_in_chromium(board, folder)),
                               ("slow clients", lambda: test_slow_clients(board)),
                               ("commands", lambda: test_commands(args.board, board, folder, db))):
                if test:
                    print("==", name, flush=True)
                    test()
        finally:
            code = board.stop()
            check(code == 0, f"the board stops on SIGTERM with status 0, not {code}")
        print("== flood", flush=True)
        test_flood(args.board, folder)
        print("== kill -9", flush=True)
        test_kill_during_posts(args.board, folder)
    if FAILURES:
        print(f"{len(FAILURES)} check(s) failed")
        return 1
    print("board: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
