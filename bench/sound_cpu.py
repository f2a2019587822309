#!/usr/bin/env python3
"""The cost of sound: the processor time of the game's audio thread in a busy fight.

Runs the game on a virtual X screen (Xvfb with openbox, as the real-window test does) with SDL's
disk audio driver, starts a game, and fires while sweeping the ship from side to side, so the
waves come, fire, are hit and explode. Over the measured seconds it reads utime + stime of the
audio thread (the thread SDL names "SDLAudioP..." or "SDLAudio...") and of the whole process from
/proc/PID/task/TID/stat and prints both as a share of one core.

    bench/sound_cpu.py --game build/starvolley [--warmup 8] [--seconds 20]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import real_window_test as rw  # noqa: E402
import sound_test  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_ticks(stat_path):
    with open(stat_path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)


def audio_thread(pid):
    for tid in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{tid}/comm") as f:
            name = f.read().strip()
        if name.startswith("SDLAudio"):
            return tid, name
    return None


def sweep(session, seconds):
    """Fires while moving the ship left and right across the field."""
    end = time.monotonic() + seconds
    direction = 1
    while time.monotonic() < end:
        session.move(300 * direction, 0, steps=15)
        direction = -direction


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--warmup", type=float, default=8)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--size", default="1024x768")
    parser.add_argument("--shots", help=argparse.SUPPRESS)
    args = parser.parse_args()
    rw.OVERALL_SECONDS = args.warmup + args.seconds + 60
    with tempfile.TemporaryDirectory(prefix="sv_sound_cpu_") as folder:
        session = rw.Session(args)
        try:
            session.start_display()
            session.env.update(SDL_AUDIODRIVER="disk",
                               SDL_DISKAUDIOFILE=os.path.join(folder, "sound.raw"),
                               XDG_CONFIG_HOME=folder, XDG_STATE_HOME=folder)
            session.start_game()
            session.poll("the title screen", lambda: rw.title_bands(session.screenshot("t")), 15,
                         interval=0.3)
            session.move(*rw.TO_START_BUTTON)
            time.sleep(0.3)
            session.button(True)
            time.sleep(0.2)
            session.button(False)
            session.button(True)
            sweep(session, args.warmup)
            found = audio_thread(session.game.pid)
            if not found:
                print("no audio thread found", file=sys.stderr)
                return 1
            tid, name = found
            pid = session.game.pid
            thread_stat = f"/proc/{pid}/task/{tid}/stat"
            raw = os.path.join(folder, "sound.raw")
            first_frame = os.path.getsize(raw) // 8
            start = time.monotonic()
            thread0, process0 = cpu_ticks(thread_stat), cpu_ticks(f"/proc/{pid}/stat")
            sweep(session, args.seconds)
            elapsed = time.monotonic() - start
            thread1, process1 = cpu_ticks(thread_stat), cpu_ticks(f"/proc/{pid}/stat")
            session.game_alive()
            size = os.path.getsize(raw)
            samples = sound_test.Recording(raw).samples()[first_frame * 2:]
            env = sound_test.envelope(samples)
            sounding = sum(e > 0.001 for e in env) / max(1, len(env))
            cues = len(sound_test.onsets(env))
            print(f"audio thread {name} (tid {tid}): {(thread1 - thread0) / TICKS:.2f} s of CPU in "
                  f"{elapsed:.1f} s = {100 * (thread1 - thread0) / TICKS / elapsed:.2f} % of a core")
            print(f"whole game: {(process1 - process0) / TICKS:.2f} s of CPU = "
                  f"{100 * (process1 - process0) / TICKS / elapsed:.1f} % of a core")
            print(f"audio written: {size / 8 / 48000:.1f} s; in the measured part "
                  f"{cues} cue onsets, sound in {100 * sounding:.0f} % of it")
        except (rw.Failure, subprocess.TimeoutExpired) as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
        finally:
            session.button(False) if session.env else None
            session.stop_all()
    return 0


if __name__ == "__main__":
    sys.exit(main())
