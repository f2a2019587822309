#!/usr/bin/env python3
"""The score board on PostgreSQL with two servers and three verifiers over one database (a
PostgreSQL of the test's own, from test-postgres), and the faults it must survive with nothing
lost: kill -9 of a verifier in the middle of a replay, a verifier thought dead that comes back,
kill -9 of a server while runs are posted to both, and PostgreSQL stopped for a few seconds under
load. Every run a server answered 202 must be in the database and verified exactly once.

    postgres_faults_test.py --board build/starvolley-board --cluster build/test-postgres
"""
import argparse
import http.client
import json
import os
import signal
import subprocess
import sys
import threading
import time
import urllib.parse

FAILURES = []
PSQL = "/usr/lib/postgresql/15/bin/psql"
FRAME_CAP = 72000


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what, flush=True)


def run_of(seed, frames, tag=""):
    """The game started at once, the ship swaying, then Escape: frames frames in all. The tag,
    a comment, makes recordings of one seed differ."""
    lines = [f"# starvolley recording: seed {seed}", f"# {tag}", "-250 -200 1 0 0",
             "250 400 1 0 0"]
    lines += [f"{3 if (i // 100) % 2 == 0 else -3} 0 1 0 0" for i in range(2, frames - 1)]
    lines.append("0 0 0 0 1")
    return ("\n".join(lines) + "\n").encode()


class Cluster:
    """test-postgres: the cluster lives while its standard input is open."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)
        line = self.process.stdout.readline()
        if not line.startswith("ready "):
            raise SystemExit(f"no PostgreSQL for the test: {line!r}")
        self.url = line[len("ready "):].strip()

    def command(self, what):
        self.process.stdin.write(what + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if answer != "ok":
            raise SystemExit(f"test-postgres {what}: {answer}")

    def sql(self, statement):
        out = subprocess.run([PSQL, self.url, "-At", "-v", "ON_ERROR_STOP=1", "-c", statement],
                             check=True, capture_output=True, text=True).stdout
        return [line.split("|") for line in out.splitlines() if line]

    def createdb(self, name):
        self.command(f"createdb {name}")

    def close(self):
        self.process.stdin.close()
        self.process.wait(60)


class Process:
    """A starvolley-board process, its first line awaited and its errors kept."""

    def __init__(self, args, first):
        self.args = args
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True)
        self.line = self.process.stdout.readline()
        if not self.line.startswith(first):
            raise SystemExit(f"{args[1:3]} did not start: {self.line!r} "
                             f"{self.process.stderr.read()}")
        self.errors = []
        threading.Thread(target=self._keep_errors, daemon=True).start()

    def _keep_errors(self):
        for line in self.process.stderr:
            self.errors.append(line.rstrip())

    def signal(self, number):
        if self.process.poll() is None:
            os.kill(self.process.pid, number)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode


class Server(Process):
    def __init__(self, board, url):
        super().__init__([board, "--postgres", url, "--listen", "127.0.0.1:0",
                          "--verify-threads", "0", "--post-limit", "0"], "listening on ")
        self.port = int(self.line.rsplit(":", 1)[1].strip().rstrip("/"))

    def post(self, name, body, timeout=10):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            conn.request("POST", "/api/runs?name=" + urllib.parse.quote(name), body,
                         {"Content-Type": "text/plain"})
            response = conn.getresponse()
            return response.status, response.read()
        finally:
            conn.close()

    def get(self, path):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            conn.request("GET", path)
            response = conn.getresponse()
            return response.status, response.read()
        finally:
            conn.close()


class Verifier(Process):
    def __init__(self, board, url):
        super().__init__([board, "verify", "--postgres", url, "--threads", "2",
                          "--lease-seconds", "2", "--poll-seconds", "1"], "verifying")
        self.owner_prefix = f"%:{self.process.pid}/%"


def install_write_count(cluster):
    """Counts every write of a result, so a run verified twice shows."""
    cluster.sql("""
        CREATE TABLE IF NOT EXISTS result_writes (run_id BIGINT NOT NULL, by TEXT NOT NULL);
        CREATE OR REPLACE FUNCTION count_result() RETURNS trigger AS $$
        BEGIN INSERT INTO result_writes VALUES (NEW.id, NEW.verified_by); RETURN NEW; END
        $$ LANGUAGE plpgsql;
        DROP TRIGGER IF EXISTS result_written ON runs;
        CREATE TRIGGER result_written AFTER UPDATE ON runs FOR EACH ROW
          WHEN (OLD.queued AND NOT NEW.queued) EXECUTE FUNCTION count_result();""")


def catch_holding(cluster, victim, others):
    """Stops victim while it holds a claim: the others stopped meanwhile so that the queued runs
    are the victim's to take. The ids it holds, or [] if it never was caught holding one."""
    for v in others:
        v.signal(signal.SIGSTOP)
    held = []
    try:
        for _ in range(300):
            victim.signal(signal.SIGSTOP)
            held = cluster.sql("SELECT id FROM runs WHERE queued AND lease_owner LIKE "
                               f"'{victim.owner_prefix}'")
            if held:
                break
            victim.signal(signal.SIGCONT)
            time.sleep(0.02)
    finally:
        for v in others:
            v.signal(signal.SIGCONT)
    return [int(r[0]) for r in held]


def wait_drained(cluster, seconds=240):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if cluster.sql("SELECT count(*) FROM runs WHERE queued")[0][0] == "0":
            return True
        time.sleep(0.2)
    print("still queued:", cluster.sql(
        "SELECT id, lease_owner, lease_until, claims, clock_timestamp() FROM runs WHERE queued "
        "ORDER BY id LIMIT 10"), flush=True)
    print("sessions:", cluster.sql(
        "SELECT pid, application_name, state, xact_start, wait_event_type, left(query, 60) "
        "FROM pg_stat_activity WHERE datname = 'board'"), flush=True)
    return False


def check_every_run_once(cluster, answered, what):
    """Every run answered 202 is there, verified, and its result was written exactly once."""
    rows = cluster.sql("SELECT r.id, r.state, count(w.run_id) FROM runs r "
                       "LEFT JOIN result_writes w ON w.run_id = r.id GROUP BY r.id, r.state")
    stored = {int(r[0]): (r[1], int(r[2])) for r in rows}
    missing = [i for i in answered if i not in stored]
    check(not missing, f"{what}: runs answered 202 but not stored: {missing[:10]}")
    unverified = [i for i in answered if i in stored and stored[i][0] == "pending"]
    check(not unverified, f"{what}: runs never verified: {unverified[:10]}")
    twice = [i for i in answered if i in stored and stored[i][1] != 1]
    check(not twice, f"{what}: results written other than once: "
                     f"{[(i, stored[i][1]) for i in twice[:10]]}")


def test_verifier_killed_mid_replay(cluster, servers, verifiers, board):
    """Runs at the frame cap; one verifier stopped while it holds a claim, then killed."""
    answered = []
    for i in range(16):
        status, body = servers[i % 2].post(f"long{i}", run_of(1000 + i, FRAME_CAP))
        check(status == 202, f"long run {i}: {status} {body[:200]!r}")
        if status == 202:
            answered.append(json.loads(body)["id"])
    victim = verifiers[0]
    held = catch_holding(cluster, victim, verifiers[1:])
    check(bool(held), "the verifier was never caught holding a claim")
    victim.signal(signal.SIGKILL)
    victim.process.wait()
    check(wait_drained(cluster), "runs still queued after a verifier was killed")
    check_every_run_once(cluster, answered, "verifier killed")
    for run_id in held:
        claims = int(cluster.sql(f"SELECT claims FROM runs WHERE id = {run_id}")[0][0])
        check(claims >= 2, f"run {run_id}: claimed {claims} times, not again")
    verifiers[0] = Verifier(board, cluster.url)
    return answered


def test_verifier_that_comes_back(cluster, servers, verifiers):
    """A verifier stopped past its lease; the others verify its run; woken, it writes nothing."""
    answered = []
    for i in range(8):
        status, body = servers[i % 2].post(f"back{i}", run_of(2000 + i, FRAME_CAP))
        if status == 202:
            answered.append(json.loads(body)["id"])
    sleeper = verifiers[1]
    held = catch_holding(cluster, sleeper, [verifiers[0], verifiers[2]])
    check(bool(held), "the sleeping verifier was never caught holding a claim")
    check(wait_drained(cluster), "runs still queued while a verifier slept")
    sleeper.signal(signal.SIGCONT)
    # Woken, it ends the replay it was in (slowly in a sanitizer's build) and finds its lease gone.
    deadline = time.time() + 60
    while (time.time() < deadline and
           not any("lease passed to another verifier" in line for line in sleeper.errors)):
        time.sleep(0.1)
    check_every_run_once(cluster, answered, "verifier came back")
    check(any("lease passed to another verifier" in line for line in sleeper.errors),
          f"the verifier that came back said nothing of its lost lease: {sleeper.errors[-3:]}")
    check(sleeper.process.poll() is None, "the verifier that came back went on")


def post_many(server, names, answered, statuses, stop):
    """Posts short runs until stop is set, keeping each 202's id and every status seen."""
    for name in names:
        if stop.is_set():
            return
        try:
            status, body = server.post(name, run_of(7, 600, name), timeout=15)
        except (OSError, http.client.HTTPException):
            statuses.append("no answer")
            continue
        statuses.append(status)
        if status == 202:
            answered.append(json.loads(body)["id"])
        elif status == 503:
            check(b"store" in body and b"error" in body, f"a 503's body says why: {body!r}")
            # The database's own message (its socket's path, its host) stays in the server's log.
            check(b"/" not in body and b"socket" not in body,
                  f"a 503's body names nothing of the database: {body!r}")


def test_server_killed_while_posting(cluster, servers, board):
    answered_a, answered_b, statuses_a, statuses_b = [], [], [], []
    stop = threading.Event()
    a = threading.Thread(target=post_many,
                         args=(servers[0], [f"a{i}" for i in range(100000)], answered_a,
                               statuses_a, stop))
    b = threading.Thread(target=post_many,
                         args=(servers[1], [f"b{i}" for i in range(100000)], answered_b,
                               statuses_b, stop))
    a.start()
    b.start()
    time.sleep(1)
    servers[0].signal(signal.SIGKILL)
    servers[0].process.wait()
    killed_at = len(answered_b)
    time.sleep(1)
    stop.set()
    a.join()
    b.join()
    check(len(answered_b) > killed_at, "the other server served on after the kill")
    check(all(s == 202 for s in statuses_b), f"the other server answered other than 202: "
                                             f"{sorted(set(map(str, statuses_b)))}")
    check(wait_drained(cluster), "runs still queued after a server was killed")
    check_every_run_once(cluster, answered_a + answered_b, "server killed")
    servers[0] = Server(board, cluster.url)
    return answered_a + answered_b


def test_database_stopped_under_load(cluster, servers, verifiers):
    answered, statuses = [], []
    stop = threading.Event()
    posters = [threading.Thread(target=post_many,
                                args=(servers[k % 2], [f"d{k}{i:05d}" for i in range(100000)],
                                      answered, statuses, stop))
               for k in range(4)]
    for p in posters:
        p.start()
    time.sleep(1)
    cluster.command("stop")
    down = len(statuses)
    time.sleep(3)
    during = statuses[down:]
    cluster.command("start")
    up = len(statuses)
    back_at = None
    deadline = time.time() + 15
    while time.time() < deadline and back_at is None:
        if any(s == 202 for s in statuses[up:]):
            back_at = time.time()
        time.sleep(0.1)
    time.sleep(1)
    stop.set()
    for p in posters:
        p.join()
    check(during and all(s == 503 for s in during),
          f"while PostgreSQL was down the servers answered "
          f"{sorted(set(map(str, during)))} ({len(during)} posts)")
    check(back_at is not None, "the servers did not take runs again after PostgreSQL came back")
    check(wait_drained(cluster), "runs still queued after PostgreSQL came back")
    check_every_run_once(cluster, answered, "database stopped")
    for s in servers:
        status, _ = s.get("/api/boards/all")
        check(status == 200, f"a server's board after the outage: {status}")
    check(all(v.process.poll() is None for v in verifiers), "a verifier gave up in the outage")
    return answered


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--board", required=True)
    parser.add_argument("--cluster", required=True)
    args = parser.parse_args()
    cluster = Cluster(args.cluster)
    processes = []
    try:
        servers = [Server(args.board, cluster.url) for _ in range(2)]
        install_write_count(cluster)
        verifiers = [Verifier(args.board, cluster.url) for _ in range(3)]
        processes = lambda: servers + verifiers  # noqa: E731 (the lists change as processes die)
        started = time.time()
        for test in (lambda: test_verifier_killed_mid_replay(cluster, servers, verifiers,
                                                             args.board),
                     lambda: test_verifier_that_comes_back(cluster, servers, verifiers),
                     lambda: test_server_killed_while_posting(cluster, servers, args.board),
                     lambda: test_database_stopped_under_load(cluster, servers, verifiers)):
            before = len(FAILURES)
            t = time.time()
            test()
            print(f"{'ok' if len(FAILURES) == before else 'FAILED'} in {time.time() - t:.1f} s",
                  flush=True)
        total = cluster.sql("SELECT count(*), count(*) FILTER (WHERE state <> 'pending') "
                            "FROM runs")[0]
        print(f"{total[0]} runs stored, {total[1]} verified, in {time.time() - started:.1f} s")
    finally:
        for p in (processes() if callable(processes) else []):
            p.stop()
        cluster.close()
    if FAILURES:
        print(f"{len(FAILURES)} failures")
        sys.exit(1)
    print("every fault survived, nothing lost")


if __name__ == "__main__":
    main()
