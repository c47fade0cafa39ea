#!/usr/bin/env python3
"""What the window costs: a core's share and frames per second on the title, the idle map, the idle
level screen and a busy level, next to a bare SDL window of the same size, all in one run under Xvfb.

Each screen is reached by presses as a player makes them, then measured for --seconds (20) with the
process's CPU time (all its threads) and the window's own frame counter (KITCHORA_FRAME_STATS). A shot
of each screen is kept in --out for comparing pictures (compare -metric AE).

    python3 bench/window_cpu.py [--build build/release] [--display :84] [--seconds 20] [--out DIR]

Needs Xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

from xwindow import cpu_seconds, need, shot, start_display


def counters(stats):
    try:
        with open(stats) as f:
            words = f.read().split()
        return int(words[1]), int(words[3])
    except (OSError, IndexError, ValueError):
        return 0, 0


def measure(pid, stats, seconds):
    # The counter file is rewritten once a second: start and end on a fresh line.
    time.sleep(1.1)
    f0, p0 = counters(stats)
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    f1, p1 = counters(stats)
    c1, t1 = cpu_seconds(pid), time.monotonic()
    wall = t1 - t0
    return {"cpu": 100 * (c1 - c0) / wall, "fps": (f1 - f0) / wall, "pps": (p1 - p0) / wall}


def press(env, x, y, settle):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=env, check=True)
    time.sleep(settle)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--display", default=":84")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--out", default=None, help="folder for the shots (default: a temporary one)")
    args = parser.parse_args()
    need(("Xvfb", "xdotool", "import"), "xvfb xdotool imagemagick")
    game = os.path.join(args.build, "src/frontend/kitchora")
    bare = os.path.join(args.build, "bench/bare_window")
    headless = os.path.join(args.build, "tools/kitchora_headless")
    work = tempfile.mkdtemp(prefix="kitchora_window_cpu_")
    out = args.out or work
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, DISPLAY=args.display, XDG_DATA_HOME=os.path.join(work, "data"))
    stats = os.path.join(work, "frames.txt")
    env["KITCHORA_FRAME_STATS"] = stats

    # A save past the first lessons: three levels won, the map's own tips seen; level 4 is next.
    save = os.path.join(work, "data", "kitchora", "save.db")
    os.makedirs(os.path.dirname(save))
    prep = (f"store {save}\nseed 1\nboot\nautoplay 1 full\nautoplay 2 full\nautoplay 3 full\n"
            "set TutorialMap1 int 1\nset TutorialMap2 int 1\nset TutorialUpgrade int 1\nquit\n")
    subprocess.run([headless], input=prep, text=True, capture_output=True, check=True)

    xvfb = start_display(args.display)
    rows = []
    try:
        ref = subprocess.Popen([bare], env=env, stderr=subprocess.DEVNULL)
        time.sleep(2)
        rows.append(("bare SDL window", measure(ref.pid, stats, args.seconds)))
        ref.terminate()
        ref.wait()
        os.remove(stats)

        proc = subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(5)
        shot(env, os.path.join(out, "title.png"))
        rows.append(("title", measure(proc.pid, stats, args.seconds)))
        press(env, 640, 530, 6)  # Play
        shot(env, os.path.join(out, "map.png"))
        rows.append(("idle map", measure(proc.pid, stats, args.seconds)))
        press(env, 295, 360, 3)  # level 4 on the road, a quarter in from the left on a desktop window
        shot(env, os.path.join(out, "level_screen.png"))
        rows.append(("idle level screen", measure(proc.pid, stats, args.seconds)))
        press(env, 666, 610, 8)  # the level screen's Play; customers come in
        shot(env, os.path.join(out, "level.png"))
        rows.append(("busy level", measure(proc.pid, stats, args.seconds)))
        shot(env, os.path.join(out, "level_later.png"))
        proc.terminate()
        proc.wait()
    finally:
        xvfb.terminate()
        xvfb.wait()

    base = rows[0][1]["cpu"]
    print(f"{'screen':<20} {'core %':>7} {'x bare':>7} {'frames/s':>9} {'presents/s':>11}")
    for name, r in rows:
        ratio = r["cpu"] / base if base > 0 else 0
        print(f"{name:<20} {r['cpu']:7.1f} {ratio:7.2f} {r['fps']:9.1f} {r['pps']:11.1f}")
    print(f"shots in {out}")
    # A press that missed leaves the "busy" level as still as the screen before it: say so rather
    # than report an idle screen as a busy one.
    idle, busy = dict(rows).get("idle level screen"), dict(rows).get("busy level")
    if idle and busy and busy["pps"] < 2 * idle["pps"]:
        print("warning: the busy level presents no more than the level screen; did a press miss? see the shots")
        sys.exit(1)


if __name__ == "__main__":
    main()
