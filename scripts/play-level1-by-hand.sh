#!/usr/bin/env bash
# Plays level 1 to its win in a 1280 x 720 window under Xvfb with nothing but the mouse, as a
# player would: xdotool drags the on-screen joystick and clicks the ATTACK button and the pop-ups'
# buttons. Nothing of the game's own player runs. The game prints a status line every frame
# (`play --status`: game clock, the leader's place, the button a player would tap now), and the
# driver below steers by it: it walks the leader to each place of the plan by short drags aimed
# at where the leader is now, waits on the game's clock rather than the wall's, and taps a button
# where the game draws it. So a slow or loaded machine only makes the run longer.
#
# Usage: scripts/play-level1-by-hand.sh [BUILD_DIR] [SCREENSHOT.png]   (needs Xvfb and xdotool)
# Exits 0 when level 1 was won; the screenshot, if asked for, is the level-complete screen.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build}"
shot="${2:-}"
work="$(mktemp -d)"
display=":$((300 + RANDOM % 300))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

python3 - "$build/turfline" "$work" "$shot" <<'PY'
import math, subprocess, sys, threading, time

turfline, work, shot = sys.argv[1:4]
WIDTH, HEIGHT = 1280, 720
SCALE = min(WIDTH / 1080, HEIGHT / 1920)  # the canvas's scale at this window
REACH = 150 * SCALE                       # the joystick's full deflection on screen
BASE = (WIDTH * 0.5, HEIGHT * 0.16)       # low in the middle: in the joystick's area, on no button

game = subprocess.Popen([turfline, "play", "--level", "1", "--no-menu", "--window", f"{WIDTH}x{HEIGHT}",
                         "--data-dir", f"{work}/data", "--config-dir", f"{work}/config", "--status",
                         "--dump", f"{work}/hand.json"],
                        stdout=subprocess.PIPE, stderr=open(f"{work}/game.err", "w"), text=True)
latest = {}
seen = threading.Condition()


def read_status():
    for line in game.stdout:
        f = line.split()
        if len(f) < 14 or f[0] != "status":
            continue
        s = {"time": float(f[2]), "scale": float(f[4]), "scene": int(f[6]), "state": f[8],
             "leader": (float(f[10]), float(f[11])),
             "tap": None if f[13] == "none" else (float(f[13]), float(f[14]))}
        with seen:
            latest.clear()
            latest.update(s)
            seen.notify_all()


threading.Thread(target=read_status, daemon=True).start()


def status(newer_than=None):
    """The game's latest status line; with newer_than, waits for one past that game time."""
    deadline = time.monotonic() + 60
    with seen:
        while not latest or (newer_than is not None and latest["time"] <= newer_than and latest["scale"] > 0):
            if game.poll() is not None or time.monotonic() > deadline:
                sys.exit("hand-play: the game stopped talking")
            seen.wait(1)
        return dict(latest)


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=False)


def to_x(x, y):  # the status line's lower-left origin to X's upper-left one
    return round(x), round(HEIGHT - y)


held = [False]


def press():
    """Puts the finger down low in the middle, and holds it still until the game has seen the
    press (a move in the same frame would become the press point)."""
    xdo("mousemove", *to_x(*BASE))
    xdo("mousedown", 1)
    held[0] = True
    s = status()
    for _ in range(3):
        s = status(newer_than=s["time"])


def release():
    if held[0]:
        xdo("mouseup", 1)
        held[0] = False


def log(what):
    s = status()
    print("hand-play: %6.2f s  leader (%6.2f, %6.2f)  %s" % (s["time"], *s["leader"], what), flush=True)


def won(s):
    return s["state"] == "LevelComplete" or s["scene"] > 1


def tap_popup(s):
    """A pop-up that stops the game is closed by tapping its button; True when one was."""
    if s["scale"] > 0 or not s["tap"]:
        return False
    release()
    log("a pop-up: tapping its button")
    xdo("mousemove", *to_x(*s["tap"]))
    xdo("click", 1)
    time.sleep(0.3)
    return True


def walk_to(x, z, within=0.8, give_up=40.0):
    """Drags the joystick toward (x, z), re-aimed at every status line, and lets go on arrival."""
    start = status()["time"]
    aimed = None
    last = status()
    stuck_since, stuck_at = start, last["leader"]
    while True:
        s = status(newer_than=last["time"])
        last = s
        if won(s):
            return
        if tap_popup(s):
            aimed = None
            continue
        lx, lz = s["leader"]
        dx, dz = x - lx, z - lz
        d = math.hypot(dx, dz)
        if d < within:
            release()
            return
        if s["time"] - start > give_up:
            release()
            log("could not reach (%.1f, %.1f)" % (x, z))
            return
        # Held by something: a short step to the side, then aim again.
        if math.hypot(lx - stuck_at[0], lz - stuck_at[1]) > 0.5:
            stuck_since, stuck_at = s["time"], (lx, lz)
        elif s["time"] - stuck_since > 1.5:
            dx, dz = -dz, dx
            stuck_since = s["time"]
        # Full deflection far off, less near the place so a slow frame does not overshoot it.
        ax, ay = stick_for(dx, dz)
        k = min(1.0, max(0.35, d / 3.0)) / max(math.hypot(ax, ay), 1e-6)
        point = to_x(BASE[0] + ax * k * REACH, BASE[1] + ay * k * REACH)
        if not held[0]:
            press()
            aimed = None
        if point != aimed:
            xdo("mousemove", *point)
            aimed = point


# How the stick's two directions move the leader on the ground, found by trying them (the view
# decides it): columns are the ground moves for the stick pushed right and pushed up.
stick = [[1.0, 0.0], [0.0, 1.0]]


def stick_for(dx, dz):
    """The stick direction that walks the leader along (dx, dz)."""
    (a, b), (c, d) = stick  # [[x of right, x of up], [z of right, z of up]]
    det = a * d - b * c
    if abs(det) < 1e-6:
        return dx, dz
    return (d * dx - b * dz) / det, (-c * dx + a * dz) / det


def try_stick(ax, ay, seconds=0.5):
    s = status()
    x0, z0 = s["leader"]
    press()
    xdo("mousemove", *to_x(BASE[0] + ax * REACH, BASE[1] + ay * REACH))
    s = wait_until(seconds=seconds)
    release()
    s = wait_until(seconds=0.4)
    x1, z1 = s["leader"]
    return x1 - x0, z1 - z0


def calibrate():
    rx, rz = try_stick(1, 0)
    ux, uz = try_stick(0, 1)
    stick[0][:] = [rx, ux]
    stick[1][:] = [rz, uz]
    log("the stick pushed right walks (%.2f, %.2f), up (%.2f, %.2f)" % (rx, rz, ux, uz))


def wait_until(game_time=None, seconds=None, until=None):
    """Waits on the game's clock (pop-ups tapped away meanwhile)."""
    s = status()
    end = game_time if game_time is not None else s["time"] + seconds
    while s["time"] < end and not won(s) and not (until and until(s)):
        tap_popup(s)
        s = status(newer_than=s["time"])
    return s


def tap_button(what):
    """Taps the button the game shows (the ATTACK button) until it is gone."""
    s = wait_until(seconds=5, until=lambda s: s["tap"] is not None)
    for _ in range(5):
        if not s["tap"]:
            return True
        log("tapping %s at (%.0f, %.0f)" % (what, *s["tap"]))
        xdo("mousemove", *to_x(*s["tap"]))
        xdo("click", 1)
        s = wait_until(seconds=0.5)
    return not s["tap"]


def save_window(path):
    """What the screen shows, as PNG (xwd's 32-bit true-colour picture, rewritten by hand)."""
    import struct, zlib
    raw = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True).stdout
    h = struct.unpack(">25I", raw[:100])
    header, width, height, order, bpp, line = h[0], h[4], h[5], h[7], h[11], h[12]
    masks, colours = h[13:16], h[19]
    if bpp != 32:
        sys.exit("hand-play: xwd gave %d bits a pixel, not 32" % bpp)
    pixels = raw[header + colours * 12:]
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    fmt = "<%dI" % width if order == 0 else ">%dI" % width
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for p in struct.unpack_from(fmt, pixels, y * line):
            rows += bytes(((p & m) >> s) & 255 for m, s in zip(masks, shifts))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    print("hand-play: saved " + path, flush=True)


# Wait for the window and its first frames.
for _ in range(200):
    if subprocess.run(["xdotool", "search", "--name", "Turfline"], capture_output=True).stdout.strip():
        break
    time.sleep(0.1)
wait_until(seconds=0.5)

calibrate()
log("to the starter cache")
walk_to(-6, -3)
log("to pub 0's pay zone: the cache's guns buy the pub, which sends out its five units")
walk_to(5, -4, within=0.6)
wait_until(seconds=15)
log("to the attack zone")
walk_to(7, 5, within=0.6)
if not tap_button("ATTACK"):
    sys.exit("hand-play: the ATTACK button did not take the tap")
log("the army is sent: waiting at home while it takes the outpost")
wait_until(seconds=30)
log("to the outpost's pay point for its income")
walk_to(0, 20)
for _ in range(3):
    walk_to(0, 36.5, within=0.6)
    wait_until(seconds=2.0)
    walk_to(0, 33, within=0.8)
log("home to the count pad")
walk_to(0, 10)
walk_to(-9, -12, within=0.6)
wait_until(seconds=12)
log("through the flag's gate to the flag")
walk_to(-10, 2)
walk_to(-10, 10, within=0.6)
s = wait_until(seconds=40)
release()
if won(s):
    log("level 1 won")
    time.sleep(2.0)  # the level-complete screen grows in
    if shot:
        save_window(shot)
game.terminate()
game.wait()
sys.exit(0 if won(s) else 1)
PY
