#!/usr/bin/env bash
# A window screenshot of the camera's showcase for docs/facilities.md: in the rocket range of the
# tests (tests/attacks/RocketRange.json, the game's own home area at build index 2) the leader
# buys pub 0 with 100 guns (the range's gun money in development mode), which opens the rocket
# launcher, and the camera flies over to the launcher's zone and holds there.
#
# Usage: scripts/showcase-screenshot.sh [BUILD_DIR]   (needs Xvfb; writes docs/screenshots/showcase-launcher.png)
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

cat > "$work/still.json" <<'JSON'
{"screen": [1280, 720], "events": [{"frame": 20, "axes": [0, 0], "frames": 2}]}
JSON
mkdir -p "$repo/docs/screenshots"
window_shot "$build" --content "$content" --level 2 --data-dir "$work/data" --no-menu \
  --input "$work/still.json" --screenshot "$repo/docs/screenshots/showcase-launcher.png" --frames "${FRAMES:-330}"
