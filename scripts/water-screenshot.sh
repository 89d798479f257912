#!/usr/bin/env bash
# A window screenshot of the harbour's waving water for docs/scenery.md, on a copy of the shipped
# level 6 whose leader starts on the quay, looking out over the water.
#
# Usage: scripts/water-screenshot.sh [BUILD_DIR]   (needs Xvfb; writes docs/screenshots/docks-water.png)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
. "$repo/scripts/screenshot-common.sh"
build="${1:-$repo/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

content="$work/content"
content_copy "$repo" "$content"
python3 - "$content/scenes/Level06.json" <<'PY'
import json, sys
path = sys.argv[1]
level = json.load(open(path))
for o in level["objects"]:
    if o.get("name") == "Leader":
        o["transform"]["position"] = [8, 0, 86]
json.dump(level, open(path, "w"))
PY
mkdir -p "$repo/docs/screenshots"
window_shot "$build" --content "$content" --level 6 --data-dir "$work/data" --no-menu \
  --screenshot "$repo/docs/screenshots/docks-water.png" --frames "${WATER_FRAMES:-90}"
