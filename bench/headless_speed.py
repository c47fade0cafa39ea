#!/usr/bin/env python3
"""How many times faster than real time the headless game plays a busy level as a whole process: a
process that boots and lets the automated player play restaurant 1's busy level (level 15, every
station at its top level) to its result screen, against the game seconds the level took, next to a
process that only boots and quits (what starting a game costs) and one that quits at once, making no
game (what starting the program costs on this machine), in the same run.

    python3 bench/headless_speed.py [--build build/release] [--runs 7]

Wall and CPU time are the medians over the runs; on a loaded machine the CPU figure is the steadier.
"""
import argparse
import os
import re
import resource
import statistics
import subprocess
import time

START = "quit\n"
BOOT = "store memory\nseed 1\nboot\nquit\n"
LEVEL = "store memory\nseed 1\nboot\nautoplay 15 full\nquit\n"


def run(driver, script):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    out = subprocess.run([driver], input=script, text=True, capture_output=True, check=True).stdout
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return out, wall, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    driver = os.path.join(args.build, "tools/kitchora_headless")
    rows = {"start only": [], "boot only": [], "busy level": []}
    seconds = 0.0
    for _ in range(args.runs):
        for name, script in (("start only", START), ("boot only", BOOT), ("busy level", LEVEL)):
            out, wall, cpu = run(driver, script)
            rows[name].append((wall, cpu))
            if m := re.search(r"^ok (?:won|lost) .* seconds ([0-9.]+)", out, re.M):
                seconds = float(m.group(1))
    if not seconds:
        raise SystemExit("the level did not reach its result screen")
    print(f"game seconds of the level: {seconds:.1f}")
    print(f"{'process':<12} {'wall s':>8} {'cpu s':>8} {'x real (wall)':>14} {'x real (cpu)':>13}")
    for name, samples in rows.items():
        wall = statistics.median(w for w, _ in samples)
        cpu = statistics.median(c for _, c in samples)
        game = seconds if name == "busy level" else 0
        print(f"{name:<12} {wall:8.3f} {cpu:8.3f} {game / wall:14.0f} {game / cpu:13.0f}")


if __name__ == "__main__":
    main()
