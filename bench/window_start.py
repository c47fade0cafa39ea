#!/usr/bin/env python3
"""How long the window takes to start: from launching the game to the first present that shows the
title ready (its loading done, its Play button shown), next to a bare SDL window of the same size from
launch to its tenth present, in one run under Xvfb.

Both write the steady clock at that present into KITCHORA_START_STATS=FILE; the wall time is taken
from just before the launch. The two are launched in turn --runs times (after one unmeasured start of
each, which warms the file cache and makes the save), and the medians are compared. The process's CPU
time up to that present is shown beside it. A shot of the title is kept in --out. --compare GAME
measures another build of the game in the same run (an older one, for a before and after).

    python3 bench/window_start.py [--build build/release] [--display :84] [--runs 9] [--out DIR]
                                  [--compare GAME]

Needs Xvfb and imagemagick (apt-get install xvfb imagemagick).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

from xwindow import cpu_seconds, need, shot, start_display

TIMEOUT = 60


def read_marker(path):
    try:
        with open(path) as f:
            words = f.read().split()
        return float(words[1]), int(words[3]), int(words[5])
    except (OSError, IndexError, ValueError):
        return None


def start_once(program, env, marker, shot_path=None):
    """Milliseconds from launch to the marked present, the CPU milliseconds by then, the frames and
    presents it took."""
    if os.path.exists(marker):
        os.remove(marker)
    t0 = time.monotonic() * 1000
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        got = None
        while got is None:
            if proc.poll() is not None:
                sys.exit(f"{program} ended ({proc.returncode}) before its start was marked")
            if time.monotonic() * 1000 - t0 > TIMEOUT * 1000:
                sys.exit(f"{program} did not mark its start within {TIMEOUT} s")
            time.sleep(0.002)
            got = read_marker(marker)
        cpu = cpu_seconds(proc.pid) * 1000
        if shot_path:
            time.sleep(1.5)
            shot(env, shot_path)
    finally:
        proc.terminate()
        proc.wait()
    ms, frames, presents = got
    return {"ms": ms - t0, "cpu": cpu, "frames": frames, "presents": presents}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--display", default=":84")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--out", default=None, help="folder for the title's shot (default: a temporary one)")
    parser.add_argument("--compare", default=None, help="another build of the game, measured in the same run")
    args = parser.parse_args()
    need(("Xvfb", "import"), "xvfb imagemagick")
    game = os.path.join(args.build, "src/frontend/kitchora")
    bare = os.path.join(args.build, "bench/bare_window")
    work = tempfile.mkdtemp(prefix="kitchora_window_start_")
    out = args.out or work
    os.makedirs(out, exist_ok=True)
    marker = os.path.join(work, "start.txt")
    env = dict(os.environ, DISPLAY=args.display, XDG_DATA_HOME=os.path.join(work, "data"),
               KITCHORA_START_STATS=marker)
    env.pop("KITCHORA_FRAME_STATS", None)

    xvfb = start_display(args.display)
    programs = {"bare SDL window": bare, "game": game}
    if args.compare:
        programs["compared game"] = args.compare
    rows = {name: [] for name in programs}
    try:
        for name, program in programs.items():
            path = os.path.join(out, "title.png" if name == "game" else "title_compared.png")
            start_once(program, env, marker, shot_path=None if name == "bare SDL window" else path)
        for _ in range(args.runs):
            for name, program in programs.items():
                rows[name].append(start_once(program, env, marker))
    finally:
        xvfb.terminate()
        xvfb.wait()

    def median(name, key):
        return statistics.median(r[key] for r in rows[name])

    base = median("bare SDL window", "ms")
    print(f"{args.runs} starts each, medians")
    print(f"{'window':<17} {'to title ms':>12} {'x bare':>7} {'cpu ms':>7} {'frames':>7} {'presents':>9}")
    for name in rows:
        ms = median(name, "ms")
        print(f"{name:<17} {ms:12.1f} {ms / base:7.2f} {median(name, 'cpu'):7.1f} "
              f"{median(name, 'frames'):7.0f} {median(name, 'presents'):9.0f}")
    ratios = sorted(g["ms"] / b["ms"] for g, b in zip(rows["game"], rows["bare SDL window"]))
    print(f"ratio of each pair: {ratios[0]:.2f} to {ratios[-1]:.2f}, median {statistics.median(ratios):.2f}")
    print(f"title shots in {out}")


if __name__ == "__main__":
    main()
