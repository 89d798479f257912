#!/usr/bin/env bash
# A window screenshot of the weapon reforger at work for docs/facilities.md, on a copy of level 2:
# the reforger stands bought (its pay zone left out), the leader starts on its feed zone with 60
# gun money (the level's gun wallet in development mode) and lets go, and the machine turns the
# gun money into reforged weapons on the stack.
#
# Usage: scripts/reforger-screenshot.sh [BUILD_DIR]   (needs Xvfb; writes docs/screenshots/reforger.png)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

content="$work/content"
mkdir -p "$content/scenes"
for sub in animation materials meshes settings sounds templates input ui; do ln -s "$repo/content/$sub" "$content/$sub"; done
cp "$repo/content/project.json" "$repo/content/build.json" "$content/"
cp "$repo"/content/scenes/*.json "$content/scenes/"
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
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/turfline" play --content "$content" --level 2 --data-dir "$work/data" --no-menu \
  --input "$work/feed.json" --screenshot "$repo/docs/screenshots/reforger.png" --frames "${FRAMES:-560}"
