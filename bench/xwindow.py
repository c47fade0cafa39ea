"""What the window scripts share: the display they start, a process's CPU time, shots."""
import os
import shutil
import subprocess
import sys
import time

TICK = os.sysconf("SC_CLK_TCK")


def need(tools, packages):
    for tool in tools:
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install {packages}")


def start_display(display):
    """Xvfb at 1280x720, given a moment to open; the caller terminates it."""
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    if xvfb.poll() is not None:
        sys.exit(f"Xvfb did not start on {display}")
    return xvfb


def cpu_seconds(pid):
    """User and system time of a running process; 0 once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime
    except (OSError, IndexError, ValueError):
        return 0.0


def shot(env, path):
    subprocess.run(["import", "-window", "root", path], env=env, check=False)
