#!/usr/bin/env bash
# A window screenshot of the weapon reforger at work for docs/facilities.md, on a copy of level 2:
# the reforger stands bought (its pay zone left out), the leader starts on its feed zone with 60
# gun money (the level's gun wallet in development mode) and lets go, and the machine turns the
# gun money into reforged weapons on the stack.
#
# Usage: scripts/reforger-screenshot.sh [BUILD_DIR]   (needs Xvfb; writes docs/screenshots/reforger.png)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
. "$repo/scripts/screenshot-common.sh"
build="${1:-$repo/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

content="$work/content"
content_copy "$repo" "$content"
python3 - "$content/scenes/Level02.json" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
for o in level["objects"]:
    if o.get("name") == "Leader":
        o["transform"]["position"] = [-24, 0, 10]  # on the reforger's feed zone
    if o.get("name") == "LevelRules":
        for c in o["components"]:
            if c["type"] == "GunMoneySystem":
                c["fields"].update({"isGameDevMod": True, "currentMoneyAmount": 60})
    if o.get("name") == "HomeArea":
        o.setdefault("overrides", []).append({"object": "ReforgerSet/ReforgerZone", "active": False})
json.dump(level, open(sys.argv[1], "w"))
PY
cat > "$work/feed.json" <<'JSON'
{"screen": [1280, 720], "events": [{"frame": 20, "axes": [0, 0], "frames": 2}]}
JSON
mkdir -p "$repo/docs/screenshots"
window_shot "$build" --content "$content" --level 2 --data-dir "$work/data" --no-menu \
  --input "$work/feed.json" --screenshot "$repo/docs/screenshots/reforger.png" --frames "${FRAMES:-560}"
