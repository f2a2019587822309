#!/usr/bin/env python3
"""The board's API and hostile-input checks of board_test.py, run against a server whose store is
PostgreSQL (a database of the test's own, from test-postgres) with verifier threads of its own:
runs, tokens and duplicates, recordings that are none (a rules' version no verifier knows among
them), names with markup (also in Chromium), slow clients. The limits on
sizes and compression are screened before any store is asked, and the checks that read the
SQLite file itself are the SQLite store's: both stay in board_test.py alone. Then a board on
SQLite is moved to PostgreSQL by starvolley-board migrate and served from there.

    postgres_api_test.py --board build/starvolley-board --sim build/starvolley-sim
                         --cluster build/test-postgres [--no-browser]
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board_test  # noqa: E402 (beside this file)
from postgres_faults_test import Cluster  # noqa: E402


class PostgresBoard(board_test.Board):
    """board_test's server, on PostgreSQL at url."""

    def start(self):
        self.process = subprocess.Popen(
            [self.program, "--listen", "127.0.0.1:0", "--postgres", self.db, *self.extra],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("listening on http://127.0.0.1:"):
            raise SystemExit(f"the board did not start: {line!r} {self.process.stderr.read()}")
        self.port = int(line.rsplit(":", 1)[1].strip().rstrip("/"))


def test_migrate(program, cluster, folder):
    """A board on SQLite moved to PostgreSQL by the command, then served from there."""
    db = os.path.join(folder, "moving.db")
    sqlite_board = board_test.Board(program, db, "--post-limit", "0")
    try:
        status, answer = sqlite_board.post("Mover", board_test.swaying_run(31, 1500))
        board_test.check(status == 202, f"a run for the move: {status} {answer}")
        before = sqlite_board.wait_verified(answer["id"])
    finally:
        sqlite_board.stop()
    cluster.createdb("moved")
    url = cluster.url.replace("dbname=board", "dbname=moved")
    moved = subprocess.run([program, "migrate", "--from", db, "--postgres", url],
                           capture_output=True, text=True, timeout=60)
    board_test.check(moved.returncode == 0 and moved.stdout.startswith("moved 1 runs"),
                     f"migrate: {moved.returncode} {moved.stdout} {moved.stderr}")
    wrong = subprocess.run([program, "migrate", "--postgres", url], capture_output=True,
                           text=True, timeout=60)
    board_test.check(wrong.returncode == 2 and "--from" in wrong.stderr,
                     f"migrate without --from: {wrong.returncode} {wrong.stderr}")
    board = PostgresBoard(program, url, "--post-limit", "0")
    try:
        status, after = board.json("GET", f"/api/runs/{answer['id']}")
        board_test.check(status == 200 and all(after[k] == before[k] for k in
                                               ("name", "status", "wave", "level", "frames")),
                         f"the moved run: {after} (was {before})")
        status, _ = board.post("Mover", board_test.swaying_run(32, 300))
        board_test.check(status == 401, f"the moved name keeps its token: {status}")
    finally:
        board.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--board", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--cluster", required=True)
    parser.add_argument("--no-browser", action="store_true")
    args = parser.parse_args()
    cluster = Cluster(args.cluster)
    try:
        with tempfile.TemporaryDirectory() as folder:
            board = PostgresBoard(args.board, cluster.url, "--post-limit", "0",
                                  "--request-seconds", "2", "--verify-threads", "2")
            try:
                for name, test in (
                        ("runs and tokens",
                         lambda: board_test.test_runs_and_tokens(board, args.sim, folder)),
                        ("not recordings", lambda: board_test.test_not_recordings(board)),
                        ("names", lambda: board_test.test_names(board)),
                        ("chromium", None if args.no_browser
                         else lambda: board_test.test_in_chromium(board, folder)),
                        ("slow clients", lambda: board_test.test_slow_clients(board))):
                    if test:
                        print("==", name, flush=True)
                        test()
            finally:
                code = board.stop()
                board_test.check(code == 0, f"the board stops on SIGTERM with status 0, not {code}")
            print("== migrate", flush=True)
            test_migrate(args.board, cluster, folder)
    finally:
        cluster.close()
    if board_test.FAILURES:
        print(f"{len(board_test.FAILURES)} check(s) failed")
        return 1
    print("board on PostgreSQL: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
