#!/usr/bin/env python3
"""Writes a driver script that wins a level by the automated player's taps.

The player plays the level once under `autoplay ... trace`; the script waits the same frames and taps the
same objects from a fresh seeded store, then checks the result screen and the saved keys it is given. The
written script is replayed at once: the recorder fails unless it runs without an error answer.

  record_level.py DRIVER OUT "HEADER" "SETUP;..." "LEVEL [MODE]" "EXPECT;..."
"""
import re
import subprocess
import sys


def main() -> int:
    driver, out, header, setup, level, expects = sys.argv[1:7]
    setup_lines = [s.strip() for s in setup.split(";") if s.strip()]
    words = level.split()
    set_up = " ".join([words[0], "base", *words[1:]])  # LEVEL base [MODE], for autoplay and stations alike
    auto = f"autoplay {set_up} trace"
    run = subprocess.run([driver], input="\n".join(["seed 1", "store memory", *setup_lines, auto, "quit"]) + "\n",
                         capture_output=True, text=True, check=False)
    presses = [(int(m.group(1)), m.group(2)) for m in re.finditer(r"^press (\d+) (\S+):", run.stdout, re.M)]
    if not presses or "ok won" not in run.stdout:
        sys.stderr.write(run.stdout + run.stderr)
        return 1
    lines = [f"# {h}" for h in header.split("\n")]
    lines += ["seed 1", "store memory", *setup_lines, f"stations {set_up}", f"play {level}"]
    at = 0
    for frame, path in presses:
        if frame > at:
            lines.append(f"frames {frame - at}")
        lines.append(f"tap {path}")
        at = frame + 1  # the tap takes a frame
    won = re.search(r"^ok won stars (\d+) .* seconds ([\d.]+)", run.stdout, re.M)
    stars = won.group(1)
    # The result screen came this many game seconds after the start; a second more lets it show.
    ended = round(float(won.group(2)) * 60)
    lines += [f"frames {max(ended - at, 0) + 60}", "expect shown WinScreen", "wait 3"]
    lines += [f"expect {e.strip().replace('{stars}', stars)}" for e in expects.split(";") if e.strip()]
    lines.append("quit")
    script = "\n".join(lines) + "\n"
    with open(out, "w", encoding="utf-8") as f:
        f.write(script)
    replay = subprocess.run([driver], input=script, capture_output=True, text=True, check=False)
    errors = [line for line in replay.stdout.splitlines() if line.startswith("error")]
    if replay.returncode != 0 or errors:
        sys.stderr.write(f"{out} does not replay to the recorded result:\n" + "\n".join(errors or [replay.stderr]) + "\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
