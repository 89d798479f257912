#!/usr/bin/env bash
# Window screenshots of a rocket strike for docs/rocket.md: the aiming circle over two guards, and
# the blast. The strike is played in the rocket range of the tests (tests/attacks/RocketRange.json,
# the game's own home area) by an input script on the fixed frame time, so both pictures show the
# same moments every time: the leader buys pub 0 with 100 guns (the range's gun money in
# development mode), which opens the launcher, walks onto the launcher's pad and lets go, steers
# the circle 10 units forward and lets go again.
#
# Usage: scripts/rocket-screenshots.sh [BUILD_DIR]   (needs Xvfb; writes docs/screenshots/rocket-*.png)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
. "$repo/scripts/screenshot-common.sh"
build="${1:-$repo/build}"
work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

content="$work/content"
content_copy "$repo" "$content" boot
python3 - "$repo/tests/attacks/RocketRange.json" "$content/scenes/RocketRange.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
for o in scene["objects"]:
    if o.get("name") == "LevelRules":
        for c in o["components"]:
            if c["type"] == "GunMoneySystem":
                c["fields"].update({"isGameDevMod": True, "currentMoneyAmount": 100})
    if o.get("name") == "Leader":
        o["transform"]["position"] = [5, 0, -4]  # on pub 0's zone
json.dump(scene, open(sys.argv[2], "w"), indent=1)
PY
echo '{"scenes": ["scenes/Boot.json", "scenes/RocketRange.json", "scenes/RocketRange.json"]}' > "$content/build.json"

# From pub 0's zone to the launcher's pad: (23, 0, -2) at 8.5 units a second.
cat > "$work/strike.json" <<'JSON'
{"screen": [1280, 720],
 "events": [
  {"frame": 20, "axes": [0, 0], "frames": 2},
  {"frame": 240, "axes": [0.9962, -0.0866], "frames": 163},
  {"frame": 440, "axes": [0, 1], "frames": 120}]}
JSON

shoot() {  # frames, file
  window_shot "$build" --content "$content" --level 2 --data-dir "$work/data-$1" \
    --input "$work/strike.json" --screenshot "$2" --frames "$1"
}
mkdir -p "$repo/docs/screenshots"
shoot 555 "$repo/docs/screenshots/rocket-aiming.png"   # the finger still down, the circle on the guards
shoot 685 "$repo/docs/screenshots/rocket-blast.png"    # 2.08 s after the launch, 0.33 s into the blast
