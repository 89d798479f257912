#!/usr/bin/env bash
# Window screenshots for docs/mines-and-wrecks.md, on copies of the shipped levels: a mine
# blowing up under the leader (level 3 with one more mine where the leader starts) and the home
# building shrunk while the leader stands behind it (level 1 with the leader's start moved just
# north of the building).
#
# Usage: scripts/mines-screenshots.sh [BUILD_DIR]   (needs Xvfb; writes docs/screenshots/mine-blast.png
# and docs/screenshots/prop-shrunk.png)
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
d = sys.argv[1]
l3 = json.load(open(os.path.join(d, "Level03.json")))
l3["objects"].append({"template": "templates/Mine.json", "name": "ShotMine", "transform": {"position": [0, 0, 0]}})
json.dump(l3, open(os.path.join(d, "Level03.json"), "w"))
l1 = json.load(open(os.path.join(d, "Level01.json")))
for o in l1["objects"]:
    if o.get("name") == "Leader":
        o["transform"]["position"] = [-9, 0, -4.2]
json.dump(l1, open(os.path.join(d, "Level01.json"), "w"))
PY
shoot() {  # level, frames, file
  window_shot "$build" --content "$content" --level "$1" --data-dir "$work/data-$1" --no-menu \
    --screenshot "$3" --frames "$2"
}
mkdir -p "$repo/docs/screenshots"
shoot 3 "${MINE_FRAMES:-48}" "$repo/docs/screenshots/mine-blast.png"
shoot 1 "${PROP_FRAMES:-150}" "$repo/docs/screenshots/prop-shrunk.png"
