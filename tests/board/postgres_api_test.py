#!/usr/bin/env python3
"""The board's API and hostile-input checks of board_test.py, run against a server whose store is
PostgreSQL (a database of the test's own, from test-postgres) with verifier threads of its own:
runs, tokens and duplicates, recordings that are none (a rules' version no verifier knows among
them), names with markup (also in Chromium), slow clients. The limits on
sizes and compression are screened before any store is asked, and the checks that read the
SQLite file itself are the SQLite store's: both stay in board_test.py alone.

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
    finally:
        cluster.close()
    if board_test.FAILURES:
        print(f"{len(board_test.FAILURES)} check(s) failed")
        return 1
    print("board on PostgreSQL: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
