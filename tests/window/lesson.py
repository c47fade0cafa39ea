#!/usr/bin/env python3
"""Plays level 1's lesson in the real window under Xvfb with real X clicks, from an empty save.

A driver session plays the same steps first and reports, for every object a slide names, the window point
a press on it goes to, and renders each step at the window's size as a reference. The window is then
clicked at those points; before each click the test waits until the window's pixels around the slide's
text (or the object) look like the reference, and fails after a generous bound. After the lesson the
test serves by sight (a burger when a burger order shows and the plate holds one, a drink when a drink
order shows) until the win screen shows, presses Great, waits for the map, closes the window and checks
the save with the driver.

Usage: lesson.py GAME DRIVER [--keep] [--display :N]
  --keep leaves the temp folder with the shots for a look; --display (or KITCHORA_TEST_DISPLAY) runs Xvfb
  on that number instead of the first free one from :140.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

VIEW_W, VIEW_H = 1280, 720
CELL = 4  # pixels are compared as 4x4 averages: the window and the driver's software renderer differ at edges
MATCH = 8.0  # mean difference per channel (0-255) below which a region looks like its reference
APART = 1.5 * MATCH  # how far apart the references of two states that a check tells apart must be
WAIT = 90.0  # seconds any one wait may take before the test fails

R = "Restaurant1/"
T = R + "Tutorial/"
K = R + "Kitchen/"
COINS = R + "Counter/ListOrders/ListOrder0/Coins"
COIN_BOX = (72, 24)  # the pile's lower half: the lesson's hand is drawn just above it


class Failure(Exception):
    pass


def log(*words):
    print("window.lesson:", *words, flush=True)


# ---- The driver's session: points and reference pictures ----


def reference_script(folder):
    """The lesson as the driver plays it; ('where', NAME) and ('shot', LABEL) steps are collected."""
    steps = [
        "seed 1", "store memory", "boot", "wait 0.5",
        ("where", "Play"), ("shot", "title"),
        "tap Play", "wait 1.5",
        ("where", T + "Slide0/Text"), ("where", T + "Slide0/Next"), ("shot", "slide0"),
        "tap " + T + "Slide0/Next",
        ("where", T + "Slide1/Text"), ("where", T + "Slide1/Next"), ("shot", "slide1"),
        "tap " + T + "Slide1/Next",
        ("where", T + "Slide2/Text"), ("shot", "slide2"),
        "wait 4",
        ("where", K + "Meat"),
        "tap " + K + "Meat", "wait 6",
        # The first customer comes once the patty has cooked; its banner asks for a burger.
        ("where", K + "Bun1"), ("where", "Icon0"), ("shot", "patty cooked"),
        "tap " + K + "Bun1",
        ("where", K + "PanMeat0"), ("shot", "bun out"),
        "tap " + K + "PanMeat0",
        ("where", T + "Slide4/Text"), ("where", K + "ListDish_Bugger0"), ("shot", "slide4"),
        "tap " + K + "ListDish_Bugger0",
        ("where", T + "Slide5/Text"), ("shot", "slide5"),
        "wait 4",
        ("where", COINS), ("shot", "coins"),
        "tap " + COINS,
        ("where", T + "Slide6/Text"), ("shot", "slide6"),
        "wait 8",
        ("where", T + "Slide7/Text"), ("where", T + "Slide7/Cup"), ("where", "Icon0"), ("shot", "slide7"),
        "tap " + T + "Slide7/Cup",
        ("where", T + "Slide8/Text"), ("shot", "slide8"),
        "wait 6",
        ("where", T + "Slide9/Text"), ("shot", "slide9"),
        "wait 10", "expect get TutorialDay1 1", "expect hidden " + R + "Tutorial",
        ("where", K + "Bun1"), ("where", K + "ListDish_Bugger0"), ("where", K + "Coke/Soda/Cup0"),
        ("shot", "plate empty"),
        # Seed 1 orders a burger, a drink and a burger after the lesson.
        "tap " + K + "Bun1", "tap " + K + "Meat", "wait 5.5",
        ("where", K + "PanMeat0"),
        "tap " + K + "PanMeat0",
        ("shot", "plate burger"),
        "tap " + K + "ListDish_Bugger0",
        "tap " + K + "Bun1", "tap " + K + "Meat", "wait 1",
        "tap " + K + "Coke/Soda/Cup0", "wait 5",
        "tap " + K + "PanMeat0", "tap " + K + "ListDish_Bugger0",
        "tap " + COINS, "wait 8",
        "expect shown WinScreen",
        ("where", "btnGreat"), ("shot", "win"),
        "wait 3", "expect get Levels 2",
        "tap btnGreat", "wait 3", "expect scene 2",
        ("where", "Level2"), ("shot", "map"),
        "quit",
    ]
    lines, wanted, refs = [], [], {}
    for s in steps:
        if isinstance(s, str):
            lines.append(s)
            wanted.append(None)
        elif s[0] == "where":
            lines.append("where " + s[1])
            wanted.append(("where", s[1]))
        else:
            refs[s[1]] = os.path.join(folder, "ref-" + s[1].replace(" ", "-") + ".png")
            lines.append("shot %s %d %d" % (refs[s[1]], VIEW_W, VIEW_H))
            wanted.append(("shot", s[1]))
    return lines, wanted, refs


def run_reference(driver, folder):
    lines, wanted, refs = reference_script(folder)
    out = subprocess.run([driver], input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=300)
    answers = out.stdout.splitlines()
    if out.returncode != 0 or len(answers) != len(lines):
        raise Failure("the driver's session failed (exit %d):\n%s" % (out.returncode, out.stdout + out.stderr))
    points, seen = {}, {}
    for line, want, answer in zip(lines, wanted, answers):
        if not answer.startswith("ok"):
            raise Failure("driver: %s -> %s" % (line, answer))
        if want and want[0] == "where":
            # ok where PATH X Y; a name asked twice (Icon0) is kept by its order
            x, y = answer.split()[-2:]
            n = seen.get(want[1], 0)
            seen[want[1]] = n + 1
            points[want[1] if n == 0 else "%s#%d" % (want[1], n)] = (int(x), int(y))
    return points, {name: cells(path) for name, path in refs.items()}, refs


# ---- Pixels ----


def cells(png):
    raw = subprocess.run(["convert", png, "-filter", "box", "-resize", "%dx%d!" % (VIEW_W // CELL, VIEW_H // CELL),
                          "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    if len(raw) != (VIEW_W // CELL) * (VIEW_H // CELL) * 3:
        raise Failure("unexpected picture size from " + png)
    return raw


def difference(a, b, centre, size):
    """Mean difference per channel (0-255) between two looks in the box of that size around centre."""
    cw, ch = VIEW_W // CELL, VIEW_H // CELL
    x0 = max((centre[0] - size[0] // 2) // CELL, 0)
    y0 = max((centre[1] - size[1] // 2) // CELL, 0)
    x1 = min(x0 + max(size[0] // CELL, 1), cw)
    y1 = min(y0 + max(size[1] // CELL, 1), ch)
    total = n = 0
    for y in range(y0, y1):
        for i in range((y * cw + x0) * 3, (y * cw + x1) * 3):
            total += abs(a[i] - b[i])
            n += 1
    return total / n if n else 255.0


class Window:
    def __init__(self, display, folder):
        self.display = display
        self.folder = folder
        self.env = dict(os.environ, DISPLAY=display)
        self.shots = 0
        self.game = None

    def xdotool(self, *args, timeout=30):
        try:
            out = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("xdotool %s took longer than %d s" % (" ".join(args), timeout))
        if out.returncode != 0:
            raise Failure("xdotool %s: %s" % (" ".join(args), out.stderr.strip()))
        return out.stdout

    def click(self, point, what):
        log("click", what, "at", point[0], point[1])
        self.xdotool("mousemove", "--sync", str(point[0]), str(point[1]), "click", "1")

    def look(self):
        if self.game and self.game.poll() is not None:
            raise Failure("the game exited with %d; see %s" % (self.game.returncode,
                                                              os.path.join(self.folder, "game.log")))
        self.shots += 1
        path = os.path.join(self.folder, "window-%04d.png" % self.shots)
        subprocess.run(["import", "-display", self.display, "-window", "root", path], check=True, timeout=30)
        self.last = path
        return cells(path)

    def wait_for(self, what, test, limit=WAIT):
        """Looks at the window until test(pixels) holds; fails after `limit` seconds."""
        until = time.monotonic() + limit
        while True:
            if test(self.look()):
                log("shows", what, "(%s)" % os.path.basename(self.last))
                return
            if time.monotonic() > until:
                raise Failure("the window did not show %s within %.0f s (difference %.1f); last look: %s" %
                              (what, limit, getattr(test, "last", -1), self.last))
            time.sleep(0.2)


def looks_like(ref, centre, size):
    def test(px):
        test.last = difference(px, ref, centre, size)
        return test.last < MATCH

    return test


def coin_spot(p):
    return (p[COINS][0], p[COINS][1] + 8)


def check_distinct(refs, pairs):
    """Each check must tell its state from the one before it, or it would pass on the wrong screen."""
    for a, b, centre, size in pairs:
        d = difference(refs[a], refs[b], centre, size)
        if d < APART:
            raise Failure("the reference of %s is too close to %s (%.1f) to tell them apart" % (a, b, d))


# ---- Set-up ----


def free_display(first=140):
    for n in range(first, first + 260):
        if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            yield n


def start_xvfb(asked, folder):
    for n in ([int(asked.lstrip(":"))] if asked else free_display()):
        r, w = os.pipe()
        with open(os.path.join(folder, "xvfb-%d.log" % n), "w") as errors:
            proc = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "%dx%dx24" % (VIEW_W, VIEW_H), "-nolisten",
                                     "tcp", "-displayfd", str(w)], pass_fds=(w,), stdout=errors, stderr=errors)
        os.close(w)
        # Xvfb writes its display number once it takes connections, then a newline in a write of its own: the
        # pipe stays open until both came, or Xvfb dies of the broken pipe. It exits when the number is taken.
        got, until = b"", time.monotonic() + 30
        while not got.endswith(b"\n") and time.monotonic() < until:
            ready, _, _ = select.select([r], [], [], max(until - time.monotonic(), 0))
            part = os.read(r, 64) if ready else b""
            if not part:
                break
            got += part
        os.close(r)
        got = got.decode().strip()
        if got == str(n) and answers(":%d" % n, proc):
            return proc, ":%d" % n
        proc.kill()
        proc.wait()
        if asked:
            break
    raise Failure("no free display for Xvfb (its messages are in %s)" % folder)


def answers(display, proc):
    """Whether a client gets through to the new server, tried for a while."""
    until = time.monotonic() + 30
    while proc.poll() is None and time.monotonic() < until:
        if subprocess.run(["xdotool", "getmouselocation"], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, timeout=30).returncode == 0:
            return True
        time.sleep(0.2)
    return False


def stop(proc, sig=signal.SIGTERM, timeout=30):
    if proc and proc.poll() is None:
        proc.send_signal(sig)
        try:
            proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


# ---- The play ----


def play(game, driver, folder, asked_display):
    log("driver session for points and references")
    p, refs, pngs = run_reference(driver, folder)
    orders = Orders(pngs, p)
    text = (600, 80)  # the slide's text
    check_distinct(refs, [
        ("slide0", "title", p[T + "Slide0/Text"], text),
        ("slide1", "slide0", p[T + "Slide1/Text"], text),
        ("slide2", "slide1", p[T + "Slide2/Text"], text),
        ("patty cooked", "slide2", p[T + "Slide2/Text"], text),
        ("bun out", "patty cooked", p[K + "ListDish_Bugger0"], (80, 80)),
        ("slide4", "bun out", p[T + "Slide4/Text"], text),
        ("slide5", "slide4", p[T + "Slide5/Text"], text),
        ("coins", "slide4", coin_spot(p), COIN_BOX),
        ("slide6", "slide5", p[T + "Slide6/Text"], text),
        ("slide7", "slide6", p[T + "Slide7/Text"], text),
        ("slide8", "slide7", p[T + "Slide8/Text"], text),
        ("slide9", "slide8", p[T + "Slide9/Text"], text),
        ("plate burger", "plate empty", p[K + "ListDish_Bugger0"], (80, 80)),
        ("patty cooked", "slide7", p["Icon0"], (48, 32)),
        ("win", "slide9", p["btnGreat"], (200, 60)),
        ("map", "win", p["Level2"], (80, 80)),
    ])

    home = os.path.join(folder, "home")
    data = os.path.join(home, "data")
    os.makedirs(data)
    xvfb = game_proc = None
    try:
        xvfb, display = start_xvfb(asked_display, folder)
        log("Xvfb on", display)
        w = Window(display, folder)
        env = dict(os.environ, DISPLAY=display, HOME=home, XDG_DATA_HOME=data,
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                   SDL_AUDIODRIVER="dummy")
        # No session bus: the game must not reach the desktop's secret service of whoever runs the test.
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("WAYLAND_DISPLAY", None)
        game_proc = subprocess.Popen([game], env=env, cwd=folder, stdout=open(os.path.join(folder, "game.log"), "w"),
                                     stderr=subprocess.STDOUT)
        w.game = game_proc
        wid = w.xdotool("search", "--sync", "--name", "^Kitchora$", timeout=60).split()[0]
        geometry = w.xdotool("getwindowgeometry", wid)
        if "Position: 0,0" not in geometry or "%dx%d" % (VIEW_W, VIEW_H) not in geometry:
            raise Failure("the window is not the whole %dx%d screen:\n%s" % (VIEW_W, VIEW_H, geometry))

        def step(state, centre, size=text):
            w.wait_for(state, looks_like(refs[state], centre, size))

        step("title", p["Play"], (240, 80))
        w.click(p["Play"], "Play")
        for n in (0, 1):
            step("slide%d" % n, p[T + "Slide%d/Text" % n])
            w.click(p[T + "Slide%d/Next" % n], "Next")
        step("slide2", p[T + "Slide2/Text"])
        w.click(p[K + "Meat"], "the patties")
        # The player's own patty goes onto the bun the player sets out, and that burger is served.
        step("patty cooked", p[T + "Slide2/Text"])
        w.click(p[K + "Bun1"], "the buns")
        step("bun out", p[K + "ListDish_Bugger0"], (80, 80))
        w.click(p[K + "PanMeat0"], "the pan")
        step("slide4", p[T + "Slide4/Text"])
        w.click(p[K + "ListDish_Bugger0"], "the burger")
        step("slide5", p[T + "Slide5/Text"])
        step("coins", coin_spot(p), COIN_BOX)
        w.click(p[COINS], "the coin pile")
        step("slide6", p[T + "Slide6/Text"])
        step("slide7", p[T + "Slide7/Text"])
        w.click(p[T + "Slide7/Cup"], "the drink")
        step("slide8", p[T + "Slide8/Text"])
        step("slide9", p[T + "Slide9/Text"])
        serve_by_sight(w, p, refs, orders)
        w.click(p["btnGreat"], "Great")
        step("map", p["Level2"], (80, 80))

        # Closing the window sends the game the same quit as the window's close button.
        log("closing the window")
        game_proc.send_signal(signal.SIGTERM)
        try:
            code = game_proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not close within 60 s")
        if code != 0:
            raise Failure("the game exited with %d; see %s" % (code, os.path.join(folder, "game.log")))
    finally:
        stop(game_proc)
        stop(xvfb)

    save = os.path.join(data, "kitchora", "save.db")
    check = "store %s\nexpect get TutorialDay1 1\nexpect get Levels 2\nquit\n" % save
    out = subprocess.run([driver], input=check, capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        raise Failure("the save is not what the lesson's win writes:\n" + out.stdout + out.stderr)
    log("the save holds the lesson and level 2")


ICON = 48  # the width of an order banner's picture, in window pixels


def is_red(r, g, b):  # the drink's cup band
    return r > 190 and g < 110 and b < 110


def is_orange(r, g, b):  # the burger's bun
    return r > 200 and 120 < g < 185 and b < 110


def order_columns(png, row):
    """Per window column, how many drink-red and bun-orange pixels the order banners' row holds."""
    top, height = row - 20, 40
    raw = subprocess.run(["convert", png, "-crop", "%dx%d+0+%d" % (VIEW_W, height, top), "+repage", "-depth", "8",
                          "rgb:-"], capture_output=True, check=True).stdout
    red, orange = [0] * VIEW_W, [0] * VIEW_W
    for i in range(0, min(len(raw), VIEW_W * height * 3), 3):
        x = (i // 3) % VIEW_W
        r, g, b = raw[i], raw[i + 1], raw[i + 2]
        red[x] += is_red(r, g, b)
        orange[x] += is_orange(r, g, b)
    return red, orange


def most(counts):
    """The most pixels any banner-wide stretch of columns holds."""
    run = best = sum(counts[:ICON])
    for x in range(ICON, len(counts)):
        run += counts[x] - counts[x - ICON]
        best = max(best, run)
    return best


class Orders:
    """What the banners ask for, told by the colours of the two pictures as the driver's session drew them."""

    def __init__(self, refs_png, p):
        self.row = p["Icon0"][1]
        br, bo = (most(c) for c in order_columns(refs_png["patty cooked"], self.row))
        dr, do = (most(c) for c in order_columns(refs_png["slide7"], p["Icon0#1"][1]))
        # Each picture must show plenty of its own colour and little of the other's.
        if bo < 100 or dr < 50 or br > bo / 8 or do > dr / 8:
            raise Failure("the order pictures cannot be told apart by colour (burger %d/%d, drink %d/%d)" %
                          (bo, br, dr, do))
        self.burger, self.drink = bo / 2, dr / 2

    def wanted(self, png):
        red, orange = order_columns(png, self.row)
        return most(orange) >= self.burger, most(red) >= self.drink


def serve_by_sight(w, p, refs, orders):
    """The rest of day 1 by what the window shows, until the win screen."""
    plate, plate_box, cup = p[K + "ListDish_Bugger0"], (80, 80), p[K + "Coke/Soda/Cup0"]
    until = time.monotonic() + 4 * WAIT
    held = False  # a burger was pressed and nobody took it: no second press until the orders change
    while True:
        px = w.look()
        if difference(px, refs["win"], p["btnGreat"], (200, 60)) < MATCH:
            log("shows the win screen")
            return
        if time.monotonic() > until:
            raise Failure("the window did not show the win screen; last look: %s" % w.last)
        wants_burger, wants_drink = orders.wanted(w.last)
        held = held and wants_burger
        if difference(px, refs["coins"], coin_spot(p), COIN_BOX) < MATCH:
            w.click(p[COINS], "the coin pile")
        if wants_drink:
            # A press on the drink never throws it away, so it is pressed whenever a drink is ordered.
            w.click(cup, "the drink")
        if difference(px, refs["plate burger"], plate, plate_box) < MATCH:
            if wants_burger and not held:
                w.click(plate, "the burger")
                # Two quick presses on a burger nobody takes throw it in the bin.
                try:
                    w.wait_for("the burger served",
                               lambda q: difference(q, refs["plate burger"], plate, plate_box) >= MATCH, limit=10)
                except Failure:
                    held = True
        else:
            # The bun onto the plate, a cooked patty onto the bun (a raw one stays, a burnt one goes to the
            # bin), a new patty onto an empty pan: each press does nothing where its step is not due.
            w.click(p[K + "Bun1"], "the buns")
            w.click(p[K + "PanMeat0"], "the pan")
            w.click(p[K + "Meat"], "the patties")
        time.sleep(0.3)


def main():
    args, keep, display = [], False, os.environ.get("KITCHORA_TEST_DISPLAY")
    rest = sys.argv[1:]
    while rest:
        a = rest.pop(0)
        if a == "--keep":
            keep = True
        elif a == "--display" and rest:
            display = rest.pop(0)
        else:
            args.append(a)
    if len(args) != 2:
        print(__doc__)
        return 2
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print("window.lesson: %s is missing (scripts/deps.sh installs it)" % tool)
            return 1
    folder = tempfile.mkdtemp(prefix="kitchora-window-")
    try:
        play(os.path.abspath(args[0]), os.path.abspath(args[1]), folder, display)
    except Failure as e:
        log("FAILED:", e)
        log("shots and the game's log are kept in", folder)
        return 1
    if keep:
        log("kept", folder)
    else:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
