#!/usr/bin/env bash
# Window screenshots of the curved world, one a town, for tuning the bend of each level
# (scripts/curved_world.py): copies of the shipped levels whose leader starts in the town, 40 units
# up the main street from the home. docs/screenshots/curved-town.png is level 9's.
#
# Usage: scripts/curved-world-screenshots.sh [BUILD_DIR [OUT_DIR [LEVEL...]]]   (needs Xvfb; writes
# OUT_DIR/curved-town-NN.png, default OUT_DIR a new temporary folder, default levels 1 to 10)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
. "$repo/scripts/screenshot-common.sh"
build="${1:-$repo/build}"
out="${2:-$(mktemp -d)}"
shift $(( $# < 2 ? $# : 2 ))
levels=("${@:-1 2 3 4 5 6 7 8 9 10}")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

content="$work/content"
content_copy "$repo" "$content"
python3 - "$content/scenes" <<'PY'
import glob, json, sys
for path in glob.glob(sys.argv[1] + "/Level*.json"):
    level = json.load(open(path))
    for o in level["objects"]:
        if o.get("name") == "Leader":
            o["transform"]["position"] = [0, 0, 40]
    json.dump(level, open(path, "w"))
PY
mkdir -p "$out"
for n in ${levels[*]}; do
  window_shot "$build" --content "$content" --level "$n" --data-dir "$work/data-$n" --no-menu \
    --screenshot "$out/curved-town-$(printf %02d "$n").png" --frames "${TOWN_FRAMES:-30}" > /dev/null 2>&1 &
done
wait
echo "$out"
