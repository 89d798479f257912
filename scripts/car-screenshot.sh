#!/usr/bin/env bash
# A window screenshot of the player's car for docs/vehicles.md: the leader driving it through the
# home area of level 5 with its fuel bar over it. An input script on the fixed frame time plays the
# same moments every time: with the army rank at 9 (saved state) and 350 guns (the level's gun
# money in development mode, in a copy of the content), the leader buys pub 0 from its zone, walks
# to the garage's zone and buys the garage, steps onto the car's pad and lets go, then drives east.
#
# Usage: scripts/car-screenshot.sh [BUILD_DIR]   (needs Xvfb; writes docs/screenshots/car-driving.png)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
. "$repo/scripts/screenshot-common.sh"
build="${1:-$repo/build}"
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

content="$work/content"
content_copy "$repo" "$content"
python3 - "$content/scenes/Level05.json" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
for o in scene["objects"]:
    if o.get("name") == "LevelRules":
        for c in o["components"]:
            if c["type"] == "GunMoneySystem":
                c.setdefault("fields", {}).update({"isGameDevMod": True, "currentMoneyAmount": 350})
    if o.get("name") == "Leader":
        o.setdefault("transform", {})["position"] = [5, 0, -4]  # on pub 0's zone
json.dump(scene, open(path, "w"), indent=1)
PY
"$build/turfline" prefs set UpgradeCountTime int 9 --data-dir "$work/data" >/dev/null

# Pub 0's zone (5, 0, -4) -> the garage's zone (14, 0, -26) -> the car's pad (18, 0, -24), at 8.5
# units a second; each stick let go is a lifted finger. Pub 0 takes a step every other frame (100
# steps), the garage one a frame (250).
cat > "$work/drive.json" <<'JSON'
{"screen": [1280, 720],
 "events": [
  {"frame": 20, "axes": [0, 0], "frames": 2},
  {"frame": 240, "axes": [1, 0], "frames": 64},
  {"frame": 310, "axes": [0, -1], "frames": 155},
  {"frame": 740, "axes": [1, 0], "frames": 28},
  {"frame": 775, "axes": [0, 1], "frames": 14},
  {"frame": 830, "axes": [1, 0.2], "frames": 400}]}
JSON

mkdir -p "$repo/docs/screenshots"
window_shot "$build" --content "$content" --level 5 --data-dir "$work/data" \
  --input "$work/drive.json" --screenshot "${SHOT:-$repo/docs/screenshots/car-driving.png}" --frames "${FRAMES:-1100}" \
  ${DUMP:+--dump "$DUMP"}
