#!/usr/bin/env bash
# Window screenshots of how a fight reads: the built-in player in a fight in level 2 (health bars
# over the hurt fighters, muzzle flashes, tracers, soft shadows), and level 5 seen from high above
# (its camera offset raised on a copy of the level).
#
# Usage: scripts/fight-screenshots.sh [BUILD_DIR]   (needs Xvfb; writes docs/screenshots/fight-level2.png
# and docs/screenshots/level5-from-above.png)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
. "$repo/scripts/screenshot-common.sh"
build="${1:-$repo/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

content="$work/content"
content_copy "$repo" "$content"
python3 - "$content/scenes" <<'PY'
import json, sys, os
path = os.path.join(sys.argv[1], "Level05.json")
level = json.load(open(path))
for o in level["objects"]:
    if o.get("name") == "MainCamera":
        o["transform"] = {"position": [0, 70, -28], "rotation": [68, 0, 0]}
        o["overrides"].append({"object": "", "component": "CameraFollowing", "field": "offset", "value": [0, 70, -28]})
json.dump(level, open(path, "w"))
PY
mkdir -p "$repo/docs/screenshots"
window_shot "$build" --content "$content" --level 2 --data-dir "$work/data-2" --no-menu --autoplay --seed 1 \
  --screenshot "$repo/docs/screenshots/fight-level2.png" --frames "${FIGHT_FRAMES:-1800}"
window_shot "$build" --content "$content" --level 5 --data-dir "$work/data-5" --no-menu \
  --screenshot "$repo/docs/screenshots/level5-from-above.png" --frames "${ABOVE_FRAMES:-90}"
