#!/usr/bin/env bash
# What `scripts/web` serves: the site's six files, and nothing of the build beside them (its
# cache, makefiles, the CMakeFiles listing, the static libraries). Run after `scripts/web
# --build`; serves on a free port of 127.0.0.1 and stops its server by its process.
set -euo pipefail
cd "$(dirname "$0")/../.."
site=(glyphs.bin index.html page.js starvolley.js starvolley.wasm test.bmp)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log=$(mktemp)
scripts/web --port "$port" > "$log" 2>&1 &
server=$!
stop() {
  kill "$server" 2> /dev/null || true
  wait "$server" 2> /dev/null || true
  rm -f "$log"
}
trap stop EXIT

held=$(ls -A build-web | sort | xargs)
[ "$held" = "${site[*]}" ] || { echo "FAIL: build-web/ holds $held, not the site's six files" >&2; exit 1; }

if ! python3 - "$port" "${site[@]}" << 'CHECK'; then
import sys
import time
import urllib.error
import urllib.request

port, site = sys.argv[1], sys.argv[2:]


def status(path):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/{path}", timeout=5) as answer:
            answer.read()
            return answer.status
    except urllib.error.HTTPError as error:
        return error.code


deadline = time.monotonic() + 120  # the script checks the build before it serves
while True:
    try:
        status("")
        break
    except OSError:
        if time.monotonic() > deadline:
            sys.exit("FAIL: the server did not answer")
        time.sleep(0.2)
wrong = [f"{name}: {status(name)}" for name in site if status(name) != 200]
wrong += [f"{name}: {status(name)}" for name in ("CMakeCache.txt", "Makefile", "CMakeFiles/",
                                                 "cmake_install.cmake", "libsv_shell.a")
          if status(name) != 404]
if wrong:
    sys.exit("FAIL: served " + ", ".join(wrong))
print(f"served: the {len(site)} site files, nothing of the build")
CHECK
  cat "$log" >&2
  exit 1
fi
