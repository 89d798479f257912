#!/usr/bin/env bash
# Level 1 won by hand in a 1280 x 720 window under Xvfb: the mouse drags the on-screen joystick
# and taps the screen's buttons through xdotool, as a player would. The route is the built-in
# player's, recorded first in the same window (`play --autoplay --record`); the second run has
# no built-in player and is played only by the xdotool mouse. Prints the outcome the run's dump
# shows and exits 0 when level 1 was won.
#
# Usage: scripts/hand-play-level1.sh [BUILD_DIR]   (needs Xvfb and xdotool)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build}"
work="$(mktemp -d)"
display=":$((300 + RANDOM % 300))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

echo "hand-play: recording the built-in player's route"
"$build/turfline" play --level 1 --no-menu --window 1280x720 --autoplay --frames "${RECORD_FRAMES:-2400}" \
  --record "$work/route.json" --data-dir "$work/data-route" >"$work/route.log" 2>&1
grep -q "won" "$work/route.log" || { echo "hand-play: the built-in player did not win"; cat "$work/route.log"; exit 1; }

echo "hand-play: playing it with the mouse"
"$build/turfline" play --level 1 --no-menu --window 1280x720 --data-dir "$work/data-hand" \
  --dump "$work/hand.json" >"$work/hand.log" 2>&1 &
game=$!
python3 - "$work/route.json" <<'PY'
import json, subprocess, sys, time

route = json.load(open(sys.argv[1]))
frame_times = route["replay"]["frameTimes"]
width, height = route["screen"]
# The joystick's full deflection is half its range rectangle (300 reference pixels) on screen.
scale = min(width / 1080, height / 1920)
reach = 150 * scale
base = (width * 0.5, height * 0.2)  # low in the middle: inside the joystick's area, on no button


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=False)


def at(x, y):  # from the lower-left origin of the recording to X's upper-left one
    return round(x), round(height - y)


# Wait for the window, then follow the recording on its own clock.
for _ in range(100):
    if subprocess.run(["xdotool", "search", "--name", "Turfline"], capture_output=True).stdout.strip():
        break
    time.sleep(0.1)
time.sleep(0.5)
start = time.monotonic()
clock = [0.0]
for t in frame_times:
    clock.append(clock[-1] + t)
held = False
for e in route["events"]:
    wait = clock[min(e["frame"], len(clock) - 1)] - (time.monotonic() - start)
    if wait > 0:
        time.sleep(wait)
    if "axes" in e:
        if e["axes"] is None:
            if held:
                xdo("mouseup", 1)
            held = False
            continue
        if not held:
            xdo("mousemove", *at(*base))
            xdo("mousedown", 1)
            held = True
        ax, ay = e["axes"]
        xdo("mousemove", *at(base[0] + ax * reach, base[1] + ay * reach))
    elif e.get("pointer") == "down":
        if held:
            xdo("mouseup", 1)
            held = False
        xdo("mousemove", *at(*e["position"]))
        xdo("mousedown", 1)
    elif e.get("pointer") == "up":
        xdo("mouseup", 1)
time.sleep(3)
PY
kill -TERM "$game" 2>/dev/null || true
wait "$game" || true
python3 - "$work/hand.json" <<'PY'
import json, sys
summary = json.load(open(sys.argv[1]))["summary"]
won = summary["buildIndex"] > 1 or summary["gameState"] == "LevelComplete"
print("hand-play: level 1 %s (scene %d, %s, game time %.1f s)" % ("won" if won else "NOT won", summary["buildIndex"],
                                                                 summary["gameState"], summary["gameTime"]))
sys.exit(0 if won else 1)
PY
