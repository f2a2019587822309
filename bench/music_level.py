#!/usr/bin/env python3
"""The music's level beside a fight's, and how much of it a laptop's small speakers can give.

Runs the game on a virtual X screen (Xvfb with openbox, as the real-window test does) with SDL's
disk audio driver and the default settings: the title for a while, where only the music plays,
then a game, firing while the ship sways, so the waves come, fire and explode. For each part it
prints the RMS level in dBFS and the share of its energy above 150 Hz, below which small speakers
give little: what a second-order high-pass at 150 Hz lets through, as tests/audio/music_test.cpp
measures the music alone.

    bench/music_level.py --game build/starvolley [--title 60] [--fight 20] [--seed 7]
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import real_window_test as rw  # noqa: E402
import sound_test  # noqa: E402

import sound_cpu  # noqa: E402  (beside this file: the fight's sweep)

CUTOFF = 150.0


def share_above(mono, cutoff=CUTOFF, rate=sound_test.RATE):
    """The share of the energy a Butterworth high-pass at cutoff Hz lets through."""
    w = 2 * math.pi * cutoff / rate
    alpha = math.sin(w) / math.sqrt(2)
    a0 = 1 + alpha
    b0 = (1 + math.cos(w)) / 2 / a0
    b1 = -(1 + math.cos(w)) / a0
    a1 = -2 * math.cos(w) / a0
    a2 = (1 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    total = high = 0.0
    for x in mono:
        y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        total += x * x
        high += y * y
    return high / total if total else 0.0


def report(name, samples):
    """samples: interleaved stereo."""
    energy = sum(s * s for s in samples)
    rms = math.sqrt(energy / max(1, len(samples)))
    mono = [(samples[i] + samples[i + 1]) / 2 for i in range(0, len(samples) - 1, 2)]
    level = 20 * math.log10(rms) if rms > 0 else float("-inf")
    print(f"{name}: {level:.1f} dBFS RMS, {100 * share_above(mono):.0f} % of its energy above "
          f"{CUTOFF:.0f} Hz ({len(mono) / sound_test.RATE:.0f} s)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--title", type=float, default=60, help="seconds of the title")
    parser.add_argument("--fight", type=float, default=20, help="seconds of the fight")
    parser.add_argument("--seed", default="7")
    parser.add_argument("--size", default="1024x768")
    parser.add_argument("--shots", help=argparse.SUPPRESS)
    args = parser.parse_args()
    rw.OVERALL_SECONDS = args.title + args.fight + 90
    with tempfile.TemporaryDirectory(prefix="sv_music_level_") as folder:
        raw = os.path.join(folder, "sound.raw")
        session = rw.Session(args)
        try:
            session.start_display()
            session.env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
            session.start_game("--seed", args.seed)
            session.poll("the title screen", lambda: rw.title_bands(session.screenshot("t")), 15,
                         interval=0.3)
            # The music fades in over half a second; the first two seconds are left out.
            time.sleep(2)
            title_from = os.path.getsize(raw) // sound_test.FRAME_BYTES
            time.sleep(args.title)
            title_to = os.path.getsize(raw) // sound_test.FRAME_BYTES
            session.move(*rw.TO_START_BUTTON)
            time.sleep(0.3)
            session.button(True)
            time.sleep(2)
            fight_from = os.path.getsize(raw) // sound_test.FRAME_BYTES
            sound_cpu.sweep(session, args.fight)
            fight_to = os.path.getsize(raw) // sound_test.FRAME_BYTES
            session.button(False)
            session.game_alive()
        except (rw.Failure, subprocess.TimeoutExpired) as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
        finally:
            session.stop_all()
        samples = sound_test.Recording(raw).samples()
        report("title (the music)", samples[2 * title_from:2 * title_to])
        report("fight (effects and music)", samples[2 * fight_from:2 * fight_to])
    return 0


if __name__ == "__main__":
    sys.exit(main())
